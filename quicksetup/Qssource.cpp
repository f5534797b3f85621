/*
 * Runs the choice between project file and drive: clicks keep two lamps opposite to each other,
 * and OK records the confirmation and closes. The constructor builds the controls first, because
 * caption editing and the language texts work on them. FromFile reads the lamp itself, so the
 * choice has no second copy that could drift.
 */
#include "quicksetup/Qssource.h"

#include "app/WindowTexts.h"
#include "app/design/ControlCaption.h"
#include "app/texts/LanguageFile.h"
#include "app/texts/Logo.h"
#include "components/gauges/controls/Galed.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uilabel.h"
#include "project/LangEdit.h"

TQSsourceForm* QSsourceForm = nullptr;

TQSsourceForm::TQSsourceForm(QWidget* parent)
    : ChoiceDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                               | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    BuildDesign();
    InstallCaptionEditing();
    Confirmed = 0;
    // The built-in English stays unless a language file has been read.
    if (LogoForm && LogoForm->LangLoaded)
        ApplyLanguage(LogoForm->QSourceText);
}

void TQSsourceForm::InstallCaptionEditing()
{
    // The casts give the braced list one element type. The pointer is captured by value, since the
    // loop variable is gone by the time a release comes.
    for (QWidget* control : {static_cast<QWidget*>(UiLabel1), static_cast<QWidget*>(FileGaLED),
                             static_cast<QWidget*>(DriveGaLED)})
        langedit::Install(control, [control](const QString& text) {
            controltext::SetCaption(control, text);
        });
    langedit::Install(OKTransparentButton,
                      [this](const QString& text) { OKTransparentButton->SetCaption(text); });
}

void TQSsourceForm::FileGaLEDClick(QObject*)
{
    // Both lamps are set outright, not toggled, so a click on the lit one keeps the choice.
    FileGaLED->SetChecked(true);
    DriveGaLED->SetChecked(false);
}

void TQSsourceForm::DriveGaLEDClick(QObject*)
{
    FileGaLED->SetChecked(false);
    DriveGaLED->SetChecked(true);
}

void TQSsourceForm::OKTransparentButtonClick(QObject*)
{
    // Set before closing, so that the flag is in place when the modal show returns.
    Confirmed = 1;
    Close();
}

bool TQSsourceForm::FromFile() const
{
    return FileGaLED->Checked();
}

windowtexts::WindowTexts TQSsourceForm::LanguageControls()
{
    // The banner's title is not part of the group: it keeps its text.
    return {this, {OKTransparentButton}, {FileGaLED, DriveGaLED}};
}

FORMTEXTS TQSsourceForm::LanguageTexts()
{
    return windowtexts::Gather(LanguageControls());
}

void TQSsourceForm::ApplyLanguage(const FORMTEXTS& t)
{
    windowtexts::Apply(t, LanguageControls());
}
