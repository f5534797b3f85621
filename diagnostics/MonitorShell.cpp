// What the main window asks of the monitor window: the drive's identity and the per-series
// refill of its value lists.
#include "diagnostics/Monitor.h"

#include "app/WindowTexts.h"
#include "app/texts/LanguageFile.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uibuttons.h"
#include "components/ui/Uilabel.h"

#include <QComboBox>

void TMonitorForm::ShowDrive(const QString& caption)
{
    DriveUiLabel->SetCaption(caption);
}

void TMonitorForm::ShowVersion(const QString& version)
{
    VersionUiLabel->SetCaption(version);
}

void TMonitorForm::ShowRating(const QString& current, const QString& voltage,
                              const QString& power)
{
    RatedCurrentUiLabel->SetCaption(current);
    RatedVoltageUiLabel->SetCaption(voltage);
    HPUiLabel->SetCaption(power);
}

void TMonitorForm::EnableKeypadButton(bool enabled)
{
    KeypadTransparentButton->setEnabled(enabled);
}

void TMonitorForm::SetSeriesChannels(const QStringList& names)
{
    using Handler = void (TMonitorForm::*)(QObject*);
    const std::pair<QComboBox*, Handler> lists[] = {
        {ComboBox1st, &TMonitorForm::ComboBox1stCloseUp},
        {ComboBox2nd, &TMonitorForm::ComboBox2ndCloseUp},
        {UiMeterComboBox, &TMonitorForm::UiMeterComboBoxCloseUp},
        {Ch1ComboBox, &TMonitorForm::Ch1ComboBoxCloseUp}};
    for (int m = 0; m < 4; ++m) {
        // A list refilled keeps its selection by number, or takes a stored choice it could not
        // show so far; an index past the new list selects nothing (a stored one stays pending).
        const auto& [box, handler] = lists[m];
        const int keep = box->currentIndex() >= 0 ? box->currentIndex() : PendingChoices[size_t(m)];
        box->clear();
        box->addItems(names);
        box->setCurrentIndex(keep >= 0 && keep < box->count() ? keep : -1);
        (this->*handler)(this);
    }
}

std::array<int, 4> TMonitorForm::MeterChoices() const
{
    const QComboBox* const boxes[] = {ComboBox1st, ComboBox2nd, UiMeterComboBox, Ch1ComboBox};
    std::array<int, 4> choices {};
    for (int m = 0; m < 4; ++m) {
        const int shown = boxes[m] ? boxes[m]->currentIndex() : -1;
        choices[size_t(m)] = shown >= 0 ? shown : PendingChoices[size_t(m)];
    }
    return choices;
}

windowtexts::WindowTexts TMonitorForm::LanguageControls()
{
    return {this,
            {StartUiPowerButton, KeypadTransparentButton, ExitTransparentButton,
             OptionTransparentButton, ClearTransparentButton, CussorTransparentButton},
            {}};
}

FORMTEXTS TMonitorForm::LanguageTexts()
{
    return windowtexts::Gather(LanguageControls());
}

void TMonitorForm::ApplyLanguage(const FORMTEXTS& t, const QStringList& driveCaptions)
{
    windowtexts::Apply(t, LanguageControls());
    windowtexts::CopyCaptions(driveCaptions, {DispDriveUiLabel, DispVersionUiLabel, DispHPUiLabel,
                                              DispRatedVoltageUiLabel, DispRatedCurrentUiLabel});
}
