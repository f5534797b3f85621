/*
 * Lets the user pick one of three file formats by LED and closes on OK. The lit LED is the only
 * record of the choice: a click moves the light, and closing leaves it where it is for the caller
 * to read.
 */
#include "parameters/Selfileformat.h"

#include "app/design/FormDesign.h"
#include "components/gauges/controls/Galed.h"
#include "components/ui/Transbtn.h"
#include "app/design/DialogBanner.h"
#include "app/design/DialogGlyphs.h"
#include "parameters/LedChoice.h"
#include "platform/DialogService.h"

TSelFileFormatForm* SelFileFormatForm = nullptr;

namespace {

struct LedDesign {
    TGaLED* TSelFileFormatForm::*member;
    const char* name;
    const char* caption;
};

const LedDesign kLeds[] = {
    {&TSelFileFormatForm::TxtGaLED, "TxtGaLED", "TXT Format"},
    {&TSelFileFormatForm::CsvGaLED, "CsvGaLED", "CSV Format"},
    {&TSelFileFormatForm::ExcelGaLED, "ExcelGaLED", "EXCEL Format"},
};

} // namespace

TSelFileFormatForm::TSelFileFormatForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SelFileFormatForm"));
    setWindowTitle(QStringLiteral("Select File Format"));
    setFixedSize(320, 170);
    dialogbanner::Place(this, 320, QStringLiteral("Select File Format"), UiGradient1, UiLabel1);
    int top = 58;
    for (const LedDesign& d : kLeds) {
        TGaLED* led = design::Place<TGaLED>(this, d.name, {24, top, 180, 20});
        led->SetCaption(QString::fromLatin1(d.caption));
        led->OnClick = [this](QObject* sender) { GaLEDClick(sender); };
        this->*d.member = led;
        top += 34;
    }
    // Gives the window a choice before the first click, since GaLEDClick runs only when an LED is
    // clicked.
    TxtGaLED->SetChecked(true);
    OKTransparentButton = design::Place<TTransparentButton>(this, "OKTransparentButton",
        {236, 70, 72, 56});
    OKTransparentButton->SetCaption(QStringLiteral("OK"));
    OKTransparentButton->SetGlyph(dialogglyphs::Of(dialogglyphs::Glyph::Ok));
    OKTransparentButton->SetTextAlign(ttaBottom);
    OKTransparentButton->OnClick = [this](QObject* sender) { OKTransparentButtonClick(sender); };
}

void TSelFileFormatForm::GaLEDClick(QObject* Sender)
{
    // All three LEDs are passed along with the clicked one; an LED added to the window must join
    // this list to take part in the exclusive choice.
    ledchoice::Choose(Sender, {TxtGaLED, CsvGaLED, ExcelGaLED});
}

void TSelFileFormatForm::OKTransparentButtonClick(QObject* /*Sender*/)
{
    Close();
}

void TSelFileFormatForm::Close()
{
    // OK ends here too, so the dialog's result is mrCancel even after OK, and a caller must go by
    // the LEDs and not by the result.
    done(platform::mrCancel); // the class library's Close of a modal window
}
