#include "advanced/Inputtimeout.h"



TInputTimeOutForm* InputTimeOutForm = nullptr;

TInputTimeOutForm::TInputTimeOutForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("InputTimeOutForm"));
    setWindowTitle(QStringLiteral("Input Time Out"));
    resize(300, 140);
}
