#include "diagnostics/Multistep.h"



TMultiStepForm* MultiStepForm = nullptr;

TMultiStepForm::TMultiStepForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MultiStepForm"));
    setWindowTitle(QStringLiteral("MultiStepForm"));
    resize(640, 480);
}
