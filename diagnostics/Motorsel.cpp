#include "diagnostics/Motorsel.h"



TMotorSelForm* MotorSelForm = nullptr;

TMotorSelForm::TMotorSelForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MotorSelForm"));
    setWindowTitle(QStringLiteral("Motor Select"));
    resize(420, 260);
}
