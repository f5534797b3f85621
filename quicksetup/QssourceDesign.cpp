// The source dialog's design: the banner, the two lamps one above the other and the OK picture
// button beside them, at 438 x 128.
#include "quicksetup/Qssource.h"

#include "app/design/DesignRows.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/LanguageFile.h"
#include "components/gauges/controls/Galed.h"

namespace {

using design::Glyph;

const design::ChoiceDesign kQSsourceWindow = {"QSsourceForm", "Source of Parameter Settings",
                                      "Source of Parameter Settings", {438, 128}, 0, 16};

const design::ButtonRow<TQSsourceForm> kQSsourceButtons[] = {
    {&TQSsourceForm::OKTransparentButton, "OKTransparentButton", "OK", Glyph::Ok,
     &TQSsourceForm::OKTransparentButtonClick},
};

} // namespace

void TQSsourceForm::BuildDesign()
{
    // The lamps' captions are the language group's English, so they live with the texts.
    const FORMTEXTS& english = EnglishDesignTexts().QSourceText;
    const design::LedRow<TQSsourceForm> leds[] = {
        {&TQSsourceForm::FileGaLED, "FileGaLED", "", Glyph::None, &TQSsourceForm::FileGaLEDClick},
        {&TQSsourceForm::DriveGaLED, "DriveGaLED", "", Glyph::None, &TQSsourceForm::DriveGaLEDClick},
    };
    // The choice is built before the button, so that it comes first in the tab order.
    QLayout* choice = design::Centred(design::Column(this, leds, 6));
    PlaceDesign(kQSsourceWindow, choice, design::ButtonColumn(this, kQSsourceButtons));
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
