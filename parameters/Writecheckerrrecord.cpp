#include "parameters/Writecheckerrrecord.h"


TWriteCheckErrRecordForm* WriteCheckErrRecordForm = nullptr;

TWriteCheckErrRecordForm::TWriteCheckErrRecordForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("WriteCheckErrRecordForm"));
    setWindowTitle(QStringLiteral("Write Check Error Record"));
    resize(600, 400);
}
