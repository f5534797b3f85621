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
    RparaGaLED = design::Place<TGaLED>(this, "RparaGaLED", {8, 416, 220, 20});
    RparaGaLED->SetCaption(QStringLiteral("Reserved parameters opened"));
    FileNameLabel = design::Place<QLabel>(this, "FileNameLabel", {8, 440, 220, 20});
    FileNameLabel->setWordWrap(true);
    DriveProStringGrid = design::Place<TProStringGrid>(this, "DriveProStringGrid", {8, 464, 460, 200});
    DriveProStringGrid->SetColCount(13);
    DriveProStringGrid->SetRowCount(2);
    SubDriveProStringGrid = design::Place<TProStringGrid>(this, "SubDriveProStringGrid", {476, 8, 460, 200});
    SubDriveProStringGrid->SetColCount(13);
    SubDriveProStringGrid->SetRowCount(51);
    FileProStringGrid = design::Place<TProStringGrid>(this, "FileProStringGrid", {476, 212, 460, 200});
    FileProStringGrid->SetColCount(13);
    FileProStringGrid->SetRowCount(2);
    SubFileProStringGrid = design::Place<TProStringGrid>(this, "SubFileProStringGrid", {476, 416, 460, 200});
    SubFileProStringGrid->SetColCount(13);
    SubFileProStringGrid->SetRowCount(51);
    File2ProStringGrid = design::Place<TProStringGrid>(this, "File2ProStringGrid", {944, 8, 460, 200});
    File2ProStringGrid->SetColCount(12);
    File2ProStringGrid->SetRowCount(2);
    CompareProStringGrid = design::Place<TProStringGrid>(this, "CompareProStringGrid", {944, 212, 460, 200});
    CompareProStringGrid->SetColCount(11);
    CompareProStringGrid->SetRowCount(2);
    CompInfoProStringGrid = design::Place<TProStringGrid>(this, "CompInfoProStringGrid", {944, 416, 460, 200});
    CompInfoProStringGrid->SetColCount(6);
    CompInfoProStringGrid->SetRowCount(4);
    StatusLine = design::Place<TStatusBar>(this, "StatusLine", {0, 678, 1000, 22}, QList<int>{760, 70, 170});
    ReadfromKeypad = new TMenuItem(QStringLiteral("Read from Keypad"), this);
    ReadfromKeypad->setObjectName(QStringLiteral("ReadfromKeypad"));
    RxTimer = design::Timer(this, "RxTimer", 1);
    SystemTimer = design::Timer(this, "SystemTimer", 1000);
}
