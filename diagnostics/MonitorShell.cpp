// What the main window asks of the monitor window: the drive's identity and the per-series
// refill of its value lists.
#include "diagnostics/Monitor.h"

#include "app/WindowTexts.h"
#include "app/design/WholeItems.h"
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

void TMonitorForm::PauseOnTimeout()
{
    if (!GetDataTimer->isActive())
        return;
    pausedByTimeout_ = true;
    GetDataTimer->stop();
    GaTrend1->SetStartRecording(false);
}

void TMonitorForm::ResumeAfterTimeout()
{
    // Only what the time-out paused: a Start that found the link off line samples nothing until
    // a later Start. The recording starts again with the next sample, behind a separator.
    if (!pausedByTimeout_ || !StartUiPowerButton->Active())
        return;
    pausedByTimeout_ = false;
    GetDataTimer->start();
}

void TMonitorForm::NewStatusRecord()
{
    statusNews_ = true;
}

QComboBox* TMonitorForm::ChoiceList(int m) const
{
    QComboBox* const lists[] = {ComboBox1st, ComboBox2nd, UiMeterComboBox, Ch1ComboBox};
    return lists[m];
}

void TMonitorForm::ChoiceCloseUp(int m)
{
    switch (m) {
    case 0: ComboBox1stCloseUp(this); break;
    case 1: ComboBox2ndCloseUp(this); break;
    case 2: UiMeterComboBoxCloseUp(this); break;
    case 3: Ch1ComboBoxCloseUp(this); break;
    default: break;
    }
}

void TMonitorForm::SetSeriesChannels(const QStringList& names)
{
    for (int m = 0; m < 4; ++m) {
        // A list refilled keeps its selection by number, or takes a stored choice it could not
        // show so far; an index past the new list selects nothing (a stored one stays pending).
        QComboBox* box = ChoiceList(m);
        const int keep = box->currentIndex() >= 0 ? box->currentIndex() : PendingChoices[size_t(m)];
        box->clear();
        box->addItems(names);
        box->setCurrentIndex(keep >= 0 && keep < box->count() ? keep : -1);
        ChoiceCloseUp(m);
    }
}

void TMonitorForm::RenameChannels(const QStringList& names)
{
    for (int m = 0; m < 4; ++m)
        design::RenameItems(ChoiceList(m), names);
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
