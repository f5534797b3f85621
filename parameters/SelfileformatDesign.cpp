/*
 * Lays out the file format window from constant tables, one for the window, one for the LEDs and
 * one for the button. Each LED row names GaLEDClick as its handler, so one method serves all
 * three, and PlaceDesign puts the finished column of LEDs and the button column into the window.
 */
#include "app/design/ChoiceDialog.h"
#include "app/design/DesignRows.h"
#include "parameters/Selfileformat.h"

namespace {

using design::Glyph;

const design::ChoiceDesign kSelFileFormatWindow = {"SelFileFormatForm", "Select File Format",
                                      "Select File Format", {320, 170}, 12, 32};

const design::LedRow<TSelFileFormatForm> kSelFileFormatLeds[] = {
    {&TSelFileFormatForm::TxtGaLED, "TxtGaLED", "TXT Format", Glyph::None, &TSelFileFormatForm::GaLEDClick},
    {&TSelFileFormatForm::CsvGaLED, "CsvGaLED", "CSV Format", Glyph::None, &TSelFileFormatForm::GaLEDClick},
    {&TSelFileFormatForm::ExcelGaLED, "ExcelGaLED", "EXCEL Format", Glyph::None, &TSelFileFormatForm::GaLEDClick},
};

const design::ButtonRow<TSelFileFormatForm> kSelFileFormatButtons[] = {
    {&TSelFileFormatForm::OKTransparentButton, "OKTransparentButton", "OK", Glyph::Ok,
     &TSelFileFormatForm::OKTransparentButtonClick},
};

} // namespace

TSelFileFormatForm::TSelFileFormatForm(QWidget* parent)
    : ChoiceDialog(parent)
{
    // The choice is built before the buttons, so that it comes first in the tab order.
    QLayout* choice = design::Centred(design::Column(this, kSelFileFormatLeds, 14));
    PlaceDesign(kSelFileFormatWindow, choice, design::ButtonColumn(this, kSelFileFormatButtons));
    // Has to follow design::Column, which creates the LED, and gives the window a choice before
    // any click.
    TxtGaLED->SetChecked(true);
}
