#include "project/Initial.h"

#include "app/design/FormDesign.h"
#include "app/design/DialogIcon.h"

#include <QCloseEvent>
#include <QLabel>

TInitialForm* InitialForm = nullptr;

TInitialForm::TInitialForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("InitialForm"));
    setWindowTitle(QStringLiteral("Config the settings"));
    setFixedSize(330, 80);
    setCursor(Qt::WaitCursor);
    Image1 = design::PlaceIcon(this, "Image1", QStyle::SP_MessageBoxInformation, 16, 24);
    Label1 = design::Place<QLabel>(this, "Label1", {60, 20, 260, 40},
                                   QStringLiteral("Config the settings. Please wait a moment ..."));
    Label1->setWordWrap(true);
}

void TInitialForm::closeEvent(QCloseEvent* event)
{
    // close() from the program ends the wait.
    event->accept();
    done(QDialog::Rejected);
}
