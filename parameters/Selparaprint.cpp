#include "parameters/Selparaprint.h"

#include "app/FormDesign.h"
#include <QComboBox>

TSelParaPrintForm* SelParaPrintForm = nullptr;

TSelParaPrintForm::TSelParaPrintForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SelParaPrintForm"));
    setWindowTitle(QStringLiteral("Select"));
    resize(380, 150);
    ParameterComboBox = design::Combo(this, "ParameterComboBox", {8, 8, 180, 22}, {}, -1);
}
