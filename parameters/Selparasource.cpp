#include "parameters/Selparasource.h"

#include "app/FormDesign.h"
#include "components/gauges/Galed.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uigradient.h"
#include "components/ui/Uilabel.h"


TSelParaSourceForm* SelParaSourceForm = nullptr;

TSelParaSourceForm::TSelParaSourceForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SelParaSourceForm"));
    setWindowTitle(QStringLiteral("Select Parameter Source"));
    resize(380, 160);
    UiGradient1 = design::Place<TUiGradient>(this, "UiGradient1", {8, 8, 300, 30});
    UiLabel1 = design::Place<TUiLabel>(this, "UiLabel1", {8, 42, 220, 20});
    UiLabel1->SetCaption(QStringLiteral("Select Parameter Source to Write"));
    UiLabel1->Font().SetSize(10);
    DriveGaLED = design::Place<TGaLED>(this, "DriveGaLED", {8, 66, 220, 20});
    DriveGaLED->SetCaption(QStringLiteral("Source from Drive"));
    FileGaLED = design::Place<TGaLED>(this, "FileGaLED", {8, 90, 220, 20});
    FileGaLED->SetCaption(QStringLiteral("Source from File"));
    OKTransparentButton = design::Place<TTransparentButton>(this, "OKTransparentButton",
        {316, 8, 72, 48});
    OKTransparentButton->SetCaption(QStringLiteral("OK"));
}
