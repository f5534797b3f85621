#include "parameters/Selreadkind.h"

#include "app/design/FormDesign.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uigradient.h"
#include "components/ui/Uilabel.h"


TSelReadKindForm* SelReadKindForm = nullptr;

TSelReadKindForm::TSelReadKindForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SelReadKindForm"));
    setWindowTitle(QStringLiteral("Select Read Kind"));
    resize(380, 150);
    UiGradient1 = design::Place<TUiGradient>(this, "UiGradient1", {8, 8, 300, 30});
    UiLabel1 = design::Place<TUiLabel>(this, "UiLabel1", {8, 42, 220, 20});
    UiLabel1->SetCaption(QStringLiteral("Select Read Kind"));
    UiLabel1->Font().SetSize(10);
    OKTransparentButton = design::Place<TTransparentButton>(this, "OKTransparentButton",
        {8, 66, 72, 48});
    OKTransparentButton->SetCaption(QStringLiteral("OK"));
}
