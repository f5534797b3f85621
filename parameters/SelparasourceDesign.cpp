#include "app/design/ChoiceDialog.h"
#include "app/design/DesignRows.h"
#include "parameters/Selparasource.h"

namespace {

using Form = TSelParaSourceForm;
using design::Glyph;

const design::ChoiceDesign kWindow = {"SelParaSourceForm", "Select Parameter Source",
                                      "Select Parameter Source to Write", {320, 150}, 12, 32};

const design::LedRow<Form> kLeds[] = {
    {&Form::DriveGaLED, "DriveGaLED", "Source from Drive", Glyph::None, &Form::GaLEDClick},
    {&Form::FileGaLED, "FileGaLED", "Source from File", Glyph::None, &Form::GaLEDClick},
};

const design::ButtonRow<Form> kButtons[] = {
    {&Form::OKTransparentButton, "OKTransparentButton", "OK", Glyph::Ok,
     &Form::OKTransparentButtonClick},
};

} // namespace

TSelParaSourceForm::TSelParaSourceForm(QWidget* parent)
    : ChoiceDialog(parent)
{
    // The choice is built before the buttons, so that it comes first in the tab order.
    QLayout* choice = design::Centred(design::Column(this, kLeds, 10));
    PlaceDesign(kWindow, choice, design::ButtonColumn(this, kButtons));
    DriveGaLED->SetChecked(true);
}
