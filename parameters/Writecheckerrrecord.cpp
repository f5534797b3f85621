#include "parameters/Writecheckerrrecord.h"

#include "app/design/FormDesign.h"


TWriteCheckErrRecordForm* WriteCheckErrRecordForm = nullptr;

TWriteCheckErrRecordForm::TWriteCheckErrRecordForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("WriteCheckErrRecordForm"));
    setWindowTitle(QStringLiteral("Write Check Error Record"));
    resize(600, 400);
    ErrRecordProStringGrid = design::Grid(this, "ErrRecordProStringGrid", {8, 8, 460, 200}, 5, 2);
}
