#include "parameters/Selparasource.h"


TSelParaSourceForm* SelParaSourceForm = nullptr;

TSelParaSourceForm::TSelParaSourceForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SelParaSourceForm"));
    setWindowTitle(QStringLiteral("Select Parameter Source"));
    resize(380, 160);
}
