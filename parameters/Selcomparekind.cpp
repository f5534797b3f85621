#include "parameters/Selcomparekind.h"

#include "app/FormDesign.h"
#include <QComboBox>

TSelCompKindForm* SelCompKindForm = nullptr;

TSelCompKindForm::TSelCompKindForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SelCompKindForm"));
    setWindowTitle(QStringLiteral("Select Compare Kind"));
    resize(380, 150);
    ParameterComboBox = design::Combo(this, "ParameterComboBox", {8, 8, 180, 22}, {}, -1);
}
