#include "parameters/Inputvalue.h"

#include "app/FormDesign.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uilabel.h"

#include <QComboBox>
#include <QLineEdit>

TInputValueForm* InputValueForm = nullptr;

TInputValueForm::TInputValueForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("InputValueForm"));
    setWindowTitle(QStringLiteral("Input Value"));
    resize(360, 160);
    PrInforUiLabel = design::Place<TUiLabel>(this, "PrInforUiLabel", {8, 8, 220, 20});
    PrInforUiLabel->SetCaption(QString());
    PrInforUiLabel->Font().SetSize(10);
    UiLabel2 = design::Place<TUiLabel>(this, "UiLabel2", {8, 32, 220, 20});
    UiLabel2->SetCaption(QStringLiteral("Input Value"));
    UiLabel2->Font().SetSize(10);
    UnitUiLabel = design::Place<TUiLabel>(this, "UnitUiLabel", {8, 56, 220, 20});
    UnitUiLabel->SetCaption(QString());
    UnitUiLabel->Font().SetSize(10);
    InputEdit = design::Place<QLineEdit>(this, "InputEdit", {8, 80, 160, 22});
    InputComboBox = design::Combo(this, "InputComboBox", {8, 106, 180, 22}, {}, -1);
    OKTransparentButton = design::Place<TTransparentButton>(this, "OKTransparentButton",
        {236, 8, 72, 48});
    OKTransparentButton->SetCaption(QStringLiteral("OK"));
}
