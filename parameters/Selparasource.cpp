/*
 * Builds the drive-or-file window at fixed positions and routes its clicks. Either LED goes
 * through GaLEDClick to ledchoice::Choose, and the OK button ends the window through Close. The
 * choice lives only in the LEDs, not in the dialog's result.
 */
#include "parameters/Selparasource.h"

#include "app/design/FormDesign.h"
#include "components/gauges/controls/Galed.h"
#include "components/ui/Transbtn.h"
#include "app/design/DialogBanner.h"
#include "app/design/DialogGlyphs.h"
#include "parameters/LedChoice.h"
#include "platform/DialogService.h"

TSelParaSourceForm* SelParaSourceForm = nullptr;

TSelParaSourceForm::TSelParaSourceForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SelParaSourceForm"));
    setWindowTitle(QStringLiteral("Select Parameter Source"));
    setFixedSize(320, 150);
    dialogbanner::Place(this, 320, QStringLiteral("Select Parameter Source to Write"),
                        UiGradient1, UiLabel1);
    DriveGaLED = design::Place<TGaLED>(this, "DriveGaLED", {24, 60, 180, 20});
    DriveGaLED->SetCaption(QStringLiteral("Source from Drive"));
    // One source is lit from the start, so pressing OK straight away still leaves a choice to
    // read.
    DriveGaLED->SetChecked(true);
    FileGaLED = design::Place<TGaLED>(this, "FileGaLED", {24, 90, 180, 20});
    FileGaLED->SetCaption(QStringLiteral("Source from File"));
    OKTransparentButton = design::Place<TTransparentButton>(this, "OKTransparentButton",
        {236, 56, 72, 56});
    OKTransparentButton->SetCaption(QStringLiteral("OK"));
    OKTransparentButton->SetGlyph(dialogglyphs::Of(dialogglyphs::Glyph::Ok));
    OKTransparentButton->SetTextAlign(ttaBottom);
    // Both LEDs share one handler, which tells them apart by the sender.
    for (TGaLED* led : {DriveGaLED, FileGaLED})
        led->OnClick = [this](QObject* sender) { GaLEDClick(sender); };
    OKTransparentButton->OnClick = [this](QObject* sender) { OKTransparentButtonClick(sender); };
}

void TSelParaSourceForm::GaLEDClick(QObject* Sender)
{
    ledchoice::Choose(Sender, {DriveGaLED, FileGaLED});
}

void TSelParaSourceForm::OKTransparentButtonClick(QObject* /*Sender*/)
{
    Close();
}

void TSelParaSourceForm::Close()
{
    // OK ends here too, so mrCancel does not mean that the user backed out.
    done(platform::mrCancel); // the class library's Close of a modal window
}
