#include "parameters/Input.h"

#include "app/FormDesign.h"

#include <QLabel>
#include <QLineEdit>

TInputForm* InputForm = nullptr;

TInputForm::TInputForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("InputForm"));
    setWindowTitle(QStringLiteral("InputBox"));
    resize(340, 120);
    LabeledEdit1Label = design::Place<QLabel>(this, "LabeledEdit1Label", {8, 8, 220, 20},
        QStringLiteral("Please input command to send"));
    LabeledEdit1Label->setWordWrap(true);
    LabeledEdit1 = design::Place<QLineEdit>(this, "LabeledEdit1", {8, 32, 160, 22},
        QStringLiteral("FF0321010001"));
}
