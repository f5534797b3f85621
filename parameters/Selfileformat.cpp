#include "parameters/Selfileformat.h"

#include "app/FormDesign.h"
#include "components/gauges/Galed.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uigradient.h"
#include "components/ui/Uilabel.h"


TSelFileFormatForm* SelFileFormatForm = nullptr;

TSelFileFormatForm::TSelFileFormatForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SelFileFormatForm"));
    setWindowTitle(QStringLiteral("Select File Format"));
    resize(380, 180);
    UiGradient1 = design::Place<TUiGradient>(this, "UiGradient1", {8, 8, 300, 30});
    UiLabel1 = design::Place<TUiLabel>(this, "UiLabel1", {8, 42, 220, 20});
    UiLabel1->SetCaption(QStringLiteral("Select File Format"));
    UiLabel1->Font().SetSize(10);
    TxtGaLED = design::Place<TGaLED>(this, "TxtGaLED", {8, 66, 220, 20});
    TxtGaLED->SetCaption(QStringLiteral("TXT Format"));
    CsvGaLED = design::Place<TGaLED>(this, "CsvGaLED", {8, 90, 220, 20});
    CsvGaLED->SetCaption(QStringLiteral("CSV Format"));
    ExcelGaLED = design::Place<TGaLED>(this, "ExcelGaLED", {8, 114, 220, 20});
    ExcelGaLED->SetCaption(QStringLiteral("EXCEL Format"));
    OKTransparentButton = design::Place<TTransparentButton>(this, "OKTransparentButton",
        {316, 8, 72, 48});
    OKTransparentButton->SetCaption(QStringLiteral("OK"));
}
