#include "parameters/Selcomparekind.h"

#include "app/FormDesign.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uigradient.h"
#include "components/ui/Uilabel.h"

#include <QComboBox>

TSelCompKindForm* SelCompKindForm = nullptr;

TSelCompKindForm::TSelCompKindForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SelCompKindForm"));
    setWindowTitle(QStringLiteral("Select Compare Kind"));
    resize(380, 150);
    UiGradient1 = design::Place<TUiGradient>(this, "UiGradient1", {8, 8, 300, 30});
    UiLabel1 = design::Place<TUiLabel>(this, "UiLabel1", {8, 42, 220, 20});
    UiLabel1->SetCaption(QStringLiteral("Comparison Type"));
    UiLabel1->Font().SetSize(10);
    ParameterComboBox = design::Combo(this, "ParameterComboBox", {8, 66, 180, 22}, {}, -1);
    OKTransparentButton = design::Place<TTransparentButton>(this, "OKTransparentButton",
        {8, 92, 72, 48});
    OKTransparentButton->SetCaption(QStringLiteral("OK"));
}
