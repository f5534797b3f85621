// What the main window and its link ask of the trend window: the link's pauses, the drive's
// identity, and the per-series set-up of the channel lists, the status grid and the trend.
#include "diagnostics/Scope.h"

#include "app/WindowTexts.h"
#include "app/design/ControlCaption.h"
#include "app/design/WholeItems.h"
#include "app/texts/LanguageFile.h"
#include "components/gauges/controls/Galed.h"
#include "components/gauges/trend/Gatrend.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uibuttons.h"
#include "components/ui/Uilabel.h"
#include "drive/SeriesSetup.h"

#include <QComboBox>
#include <QGroupBox>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

namespace {

// A list refilled keeps its selection by number; an index past the new list selects nothing.
void ReplaceItems(QComboBox* box, const QStringList& items, int keep)
{
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(keep < box->count() ? keep : -1);
}

} // namespace

void TScopeForm::PauseOnTimeout()
{
    if (!StartUiPowerButton->Active())
        return;
    GetDataTimer->stop();
    GaTrend1->SetStartRecording(false);
}

void TScopeForm::ResumeAfterTimeout()
{
    if (!StartUiPowerButton->Active() || GetDataTimer->isActive())
        return;
    GetDataTimer->start();
    GaTrend1->SetFlow(true);
    GaTrend2->SetFlow(true);
    GaTrend1->SetStartRecording(true);
    GaTrend2->SetStartRecording(true);
    GaTrend2->SetStartRecording(false);
    TrendScrollBar->setEnabled(false);
}

void TScopeForm::NewStatusRecord()
{
    statusNews_ = true;
}

void TScopeForm::MarkRunCommand(bool running)
{
    GaTrend2->GetChannel1()->SetDigit(running ? 10 : 0);
}

void TScopeForm::MarkDirectionCommand(bool reverse)
{
    GaTrend2->GetChannel3()->SetDigit(reverse ? 50 : 40);
}

void TScopeForm::ShowDrive(const QString& caption)
{
    DriveUiLabel->SetCaption(caption);
}

void TScopeForm::ShowVersion(const QString& version)
{
    VersionUiLabel->SetCaption(version);
}

void TScopeForm::ShowRating(const QString& current, const QString& voltage, const QString& power)
{
    RatedCurrentUiLabel->SetCaption(current);
    RatedVoltageUiLabel->SetCaption(voltage);
    HPUiLabel->SetCaption(power);
}

void TScopeForm::EnableKeypadButton(bool enabled)
{
    KeypadTransparentButton->setEnabled(enabled);
}

void TScopeForm::ShowStatusTab(bool visible)
{
    InfoPageControl->setTabVisible(InfoPageControl->indexOf(StatusTabSheet), visible);
}

void TScopeForm::SetStandardChannels(const QStringList& standard)
{
    // The list shows nothing, so channel 1 records nothing; its choice waits for a known series.
    const int choice = Ch1ComboBox->currentIndex() >= 0 ? Ch1ComboBox->currentIndex() : PendingChoice[1];
    ReplaceItems(Ch1ComboBox, standard, -1);
    ChannelItem[1] = -1;
    PendingChoice[1] = choice;
}

void TScopeForm::ShowStatusGrid(const TSeriesRecord& series, const TSeriesTexts& texts,
                                const std::array<QString, 16>& units)
{
    for (int row = 1; row <= 7; ++row)
        for (int col = 0; col < 7; ++col)
            InfoProStringGrid->SetCellEx(col, row, QString());
    const QStringList gridNames = StatusGridNames(series, texts);
    for (const TGridCell& cell : ScopeGridCells(series.Series, gridNames, units))
        InfoProStringGrid->SetCellEx(cell.Col, cell.Row, cell.Text);
}

void TScopeForm::RenameChannels(const QStringList& names)
{
    for (QComboBox* box : ChannelBoxes())
        design::RenameItems(box, names);
}

void TScopeForm::RenameSeries(const TSeriesRecord& series, const TSeriesTexts& texts,
                              const std::array<QString, 16>& units)
{
    RenameChannels(StatusValueNames(series.Series, texts.Standard, texts.Items));
    ShowStatusGrid(series, texts, units);
}

void TScopeForm::SetSeries(const TSeriesRecord& series, const TSeriesTexts& texts,
                           const std::array<QString, 16>& formats,
                           const std::array<QString, 16>& units)
{
    const QStringList names = StatusValueNames(series.Series, texts.Standard, texts.Items);
    ReplaceItems(Ch1ComboBox, names, Ch1ComboBox->currentIndex());

    ShowStatusGrid(series, texts, units);
    ShowStatusTab(true);

    const std::array<QComboBox*, 8> boxes = ChannelBoxes();
    for (int c = 1; c < 8; ++c)
        ReplaceItems(boxes[c], names, boxes[c]->currentIndex());
    // Each channel records what its list shows, in that value's format and unit; the range stays
    // for a channel that keeps its value. A stored choice the list now holds is shown and bound
    // (its range starts again); one it does not hold stays pending, the channel unbound.
    for (int ch = 1; ch <= 8; ++ch) {
        QComboBox* box = boxes[ch - 1];
        const int pending = PendingChoice[ch];
        if (box->currentIndex() < 0 && pending >= 0 && pending < box->count()) {
            box->setCurrentIndex(pending);
            GaTrend1->GetChannel(ch)->SetValueTo(0);
            GaTrend1->GetChannel(ch)->SetDigitalTo(0);
        }
        const int k = box->currentIndex();
        if (k >= 0)
            PendingChoice[ch] = -1;
        ChannelItem[ch] = k >= 0 && k < int(formats.size()) ? k : -1;
        if (ChannelItem[ch] < 0)
            continue;
        GaTrend1->GetChannel(ch)->SetValueFormat(formats[k]);
        GaTrend1->GetChannel(ch)->SetValueUnit(units[k]);
    }
}

QStringList TScopeForm::ChannelItems() const
{
    QStringList items;
    for (int i = 0; i < Ch1ComboBox->count(); ++i)
        items << Ch1ComboBox->itemText(i);
    return items;
}

std::array<bool, 8> TScopeForm::ChannelsOn() const
{
    std::array<bool, 8> on {};
    const auto powers = ChannelPowers();
    for (int c = 0; c < 8; ++c)
        on[c] = powers[c] && powers[c]->Active();
    return on;
}

std::array<int, 8> TScopeForm::ChannelChoices() const
{
    std::array<int, 8> choices {};
    const std::array<QComboBox*, 8> boxes = ChannelBoxes();
    for (int c = 0; c < 8; ++c) {
        const int shown = boxes[c] ? boxes[c]->currentIndex() : -1;
        choices[c] = shown >= 0 ? shown : PendingChoice[c + 1];
    }
    return choices;
}

windowtexts::WindowTexts TScopeForm::LanguageControls()
{
    return {this,
            {StartUiPowerButton, SaveScopeDataTransparentButton, LoadScopeDataTransparentButton,
             SavePICTransparentButton, PrintTransparentButton, KeypadTransparentButton,
             ExitTransparentButton, ClearTransparentButton, OptionTransparentButton,
             CursorTransparentButton, UpTransparentButton, ZoomInTransparentButton,
             ResetTransparentButton, ZoomOutTransparentButton, DownTransparentButton},
            {ChStaGroupBox, ChValueUiLabel, LogicStaUiLabel, RecordUiLabel, ChSelGroupBox,
             FaultGroupBox, ErrCodeGaLED, StatusGroupBox, RUNGaLED, STOPGaLED, JOGGaLED, FWDGaLED,
             REVGaLED}};
}

// These three group boxes keep a blank on each side of their title (label entries 4, 5, 7).
static constexpr int kScopePaddedLabels[] = {4, 5, 7};

void TScopeForm::ApplyLanguage(const FORMTEXTS& t, const QStringList& driveCaptions)
{
    const windowtexts::WindowTexts controls = LanguageControls();
    windowtexts::Apply(t, controls);
    for (int label : kScopePaddedLabels)
        controltext::SetCaption(controls.labels[size_t(label)],
                                QStringLiteral(" ") + t.Label[label] + QStringLiteral(" "));
    windowtexts::CopyCaptions(driveCaptions, {DispDriveUiLabel, DispVersionUiLabel, DispHPUiLabel,
                                              DispRatedVoltageUiLabel, DispRatedCurrentUiLabel});
}

FORMTEXTS TScopeForm::LanguageTexts()
{
    FORMTEXTS t = windowtexts::Gather(LanguageControls());
    // Exported as the language file gave them, so that an export and a switch may follow each
    // other any number of times without the titles growing.
    for (int label : kScopePaddedLabels) {
        QString& text = t.Label[label];
        if (text.size() >= 2 && text.startsWith(u' ') && text.endsWith(u' '))
            text = text.mid(1, text.size() - 2);
    }
    for (int row = 1; row <= 5; ++row)
        t.Label[12 + row] = InfoProStringGrid->Cells(0, row);
    return t;
}

std::array<QString, 9> TScopeForm::SeriesItemsShown()
{
    std::array<QString, 9> items;
    items[0] = InfoProStringGrid->Cells(0, 6);
    items[1] = InfoProStringGrid->Cells(0, 7);
    for (int row = 1; row <= 7; ++row)
        items[size_t(1 + row)] = InfoProStringGrid->Cells(4, row);
    return items;
}
