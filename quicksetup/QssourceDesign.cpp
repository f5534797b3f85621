// The source dialog's design: the banner, the two lamps one above the other and the OK picture
// button beside them, at 438 x 128.
#include "quicksetup/Qssource.h"

#include "app/design/DesignRows.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/LanguageFile.h"
#include "components/gauges/controls/Galed.h"

namespace {

using Form = TQSsourceForm;
using design::Glyph;

const design::ChoiceDesign kWindow = {"QSsourceForm", "Source of Parameter Settings",
                                      "Source of Parameter Settings", {438, 128}, 0, 16};

const design::ButtonRow<Form> kButtons[] = {
    {&Form::OKTransparentButton, "OKTransparentButton", "OK", Glyph::Ok,
     &Form::OKTransparentButtonClick},
};

} // namespace

void TQSsourceForm::BuildDesign()
{
    // The lamps' captions are the language group's English, so they live with the texts.
    const FORMTEXTS& english = EnglishDesignTexts().QSourceText;
    const design::LedRow<Form> leds[] = {
        {&Form::FileGaLED, "FileGaLED", "", Glyph::None, &Form::FileGaLEDClick},
        {&Form::DriveGaLED, "DriveGaLED", "", Glyph::None, &Form::DriveGaLEDClick},
    };
    // The choice is built before the button, so that it comes first in the tab order.
    QLayout* choice = design::Centred(design::Column(this, leds, 6));
    PlaceDesign(kWindow, choice, design::ButtonColumn(this, kButtons));
    FileGaLED->SetCaption(english.Label[0]);
    DriveGaLED->SetCaption(english.Label[1]);
    for (TGaLED* led : {FileGaLED, DriveGaLED}) {
        led->setCursor(Qt::PointingHandCursor);
        led->SetFrequency(ff2Hz);
        led->SetFlashing(true);
    }
    FileGaLED->SetChecked(false);
    DriveGaLED->SetChecked(true);
}
