/*
 * Describes the window as tables of LEDs and buttons and builds it from them. Each row names the
 * member to fill, its object name, caption, glyph and click handler; the constructor lays out both
 * columns and then lights the default source.
 */
#include "app/design/ChoiceDialog.h"
#include "app/design/DesignRows.h"
#include "parameters/Selparasource.h"

namespace {

using design::Glyph;

const design::ChoiceDesign kSelParaSourceWindow = {"SelParaSourceForm", "Select Parameter Source",
                                      "Select Parameter Source to Write", {320, 150}, 12, 32};

const design::LedRow<TSelParaSourceForm> kSelParaSourceLeds[] = {
    {&TSelParaSourceForm::DriveGaLED, "DriveGaLED", "Source from Drive", Glyph::None, &TSelParaSourceForm::GaLEDClick},
    {&TSelParaSourceForm::FileGaLED, "FileGaLED", "Source from File", Glyph::None, &TSelParaSourceForm::GaLEDClick},
};

const design::ButtonRow<TSelParaSourceForm> kSelParaSourceButtons[] = {
    {&TSelParaSourceForm::OKTransparentButton, "OKTransparentButton", "OK", Glyph::Ok,
     &TSelParaSourceForm::OKTransparentButtonClick},
};

} // namespace

TSelParaSourceForm::TSelParaSourceForm(QWidget* parent)
    : ChoiceDialog(parent)
{
    // The choice is built before the buttons, so that it comes first in the tab order.
    QLayout* choice = design::Centred(design::Column(this, kSelParaSourceLeds, 10));
    PlaceDesign(kSelParaSourceWindow, choice, design::ButtonColumn(this, kSelParaSourceButtons));
    // Has to follow the building of the LED column: until then DriveGaLED is still null.
    DriveGaLED->SetChecked(true);
}
