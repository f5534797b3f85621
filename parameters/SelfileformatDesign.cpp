#include "app/design/ChoiceDialog.h"
#include "app/design/DesignRows.h"
#include "parameters/Selfileformat.h"

namespace {

using Form = TSelFileFormatForm;
using design::Glyph;

const design::ChoiceDesign kWindow = {"SelFileFormatForm", "Select File Format",
                                      "Select File Format", {320, 170}, 12, 32};

const design::LedRow<Form> kLeds[] = {
    {&Form::TxtGaLED, "TxtGaLED", "TXT Format", Glyph::None, &Form::GaLEDClick},
    {&Form::CsvGaLED, "CsvGaLED", "CSV Format", Glyph::None, &Form::GaLEDClick},
    {&Form::ExcelGaLED, "ExcelGaLED", "EXCEL Format", Glyph::None, &Form::GaLEDClick},
};

const design::ButtonRow<Form> kButtons[] = {
    {&Form::OKTransparentButton, "OKTransparentButton", "OK", Glyph::Ok,
     &Form::OKTransparentButtonClick},
};

} // namespace

TSelFileFormatForm::TSelFileFormatForm(QWidget* parent)
    : ChoiceDialog(parent)
{
    // The choice is built before the buttons, so that it comes first in the tab order.
    QLayout* choice = design::Centred(design::Column(this, kLeds, 14));
    PlaceDesign(kWindow, choice, design::ButtonColumn(this, kButtons));
    TxtGaLED->SetChecked(true);
}
