#include "parameters/Inputvalue.h"

#include "app/FormDesign.h"
#include <QComboBox>
#include <QLineEdit>

TInputValueForm* InputValueForm = nullptr;

TInputValueForm::TInputValueForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("InputValueForm"));
    setWindowTitle(QStringLiteral("Input Value"));
    resize(360, 160);
    InputEdit = design::Place<QLineEdit>(this, "InputEdit", {8, 8, 160, 22});
    InputComboBox = design::Combo(this, "InputComboBox", {8, 34, 180, 22}, {}, -1);
}
