#include "parameters/Parameter.h"

#include "app/FormDesign.h"
#include <QLabel>
#include <QTabWidget>
#include <QTimer>

TParameterForm* ParameterForm = nullptr;

TParameterForm::TParameterForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ParameterForm"));
    setWindowTitle(QStringLiteral("Parameter Management"));
    resize(1000, 700);
    PageControl2 = design::Place<QTabWidget>(this, "PageControl2", {8, 8, 420, 200});
    FolderTabSheet = design::Page(PageControl2, "FolderTabSheet", QStringLiteral("Folder"));
    ParaTabSheet = design::Page(PageControl2, "ParaTabSheet", QStringLiteral("Parameter"));
    PageControl1 = design::Place<QTabWidget>(this, "PageControl1", {8, 212, 420, 200});
    DriveTabSheet = design::Page(PageControl1, "DriveTabSheet", QStringLiteral("Table from Drive"));
    FileTabSheet = design::Page(PageControl1, "FileTabSheet", QStringLiteral("Table from File"));
    File2TabSheet = design::Page(PageControl1, "File2TabSheet", QStringLiteral("Table from 2nd File"));
    CompareTabSheet = design::Page(PageControl1, "CompareTabSheet", QStringLiteral("Comparison Result"));
    PrintTabSheet = design::Page(PageControl1, "PrintTabSheet", QStringLiteral("Print Preview"));
    FileNameLabel = design::Place<QLabel>(this, "FileNameLabel", {8, 416, 220, 20});
    FileNameLabel->setWordWrap(true);
    StatusLine = design::Place<TStatusBar>(this, "StatusLine", {0, 678, 1000, 22}, QList<int>{760, 70, 170});
    ReadfromKeypad = new TMenuItem(QStringLiteral("Read from Keypad"), this);
    ReadfromKeypad->setObjectName(QStringLiteral("ReadfromKeypad"));
    RxTimer = design::Timer(this, "RxTimer", 1);
    SystemTimer = design::Timer(this, "SystemTimer", 1000);
}
