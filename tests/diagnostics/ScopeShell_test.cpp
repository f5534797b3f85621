/*
 * Drives a bare TScopeForm through series changes, link timeouts and channel switches, without the
 * rest of the program's windows. The helpers supply made-up value names and the eight channel
 * lists, and push a series' formats and units into the form through the form's own SetSeries. The
 * tests then read back what the lists, status grid and trend channels show. Several tests apply
 * two series to the same form, because what survives or disappears in the change is what they
 * check.
 */
#include "components/gauges/trend/Gatrend.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Uibuttons.h"
#include "diagnostics/Scope.h"
#include "drive/SeriesSetup.h"

#include <QComboBox>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Five standard texts s0 to s4 and nine item texts i0 to i8. The prefix shows which of the two
// tables a list entry or grid cell was filled from.
TSeriesTexts Texts()
{
    TSeriesTexts texts;
    for (int i = 0; i < 5; ++i)
        texts.Standard[i] = QStringLiteral("s%1").arg(i);
    for (int i = 0; i < 9; ++i)
        texts.Items[i] = QStringLiteral("i%1").arg(i);
    return texts;
}

std::array<QComboBox*, 8> Boxes(const TScopeForm& f)
{
    return {f.Ch1ComboBox, f.Ch2ComboBox, f.Ch3ComboBox, f.Ch4ComboBox,
            f.Ch5ComboBox, f.Ch6ComboBox, f.Ch7ComboBox, f.Ch8ComboBox};
}

// ASSERT_TRUE returns from this helper only. If a series has no description, the calling test
// carries on with the form unchanged and its own checks fail as well.
void SetSeries(TScopeForm& f, int series)
{
    const auto description = StatusDescription(series);
    ASSERT_TRUE(description.has_value());
    f.SetSeries(*FindSeriesRecord(series), Texts(), description->Formats, description->Units);
}

TEST(ScopeSeries, ChannelListsKeepEachChoiceTheNewSeriesStillOffers)
{
    TScopeForm f;
    SetSeries(f, 0); // fourteen values
    // The choices cover both sides of the nine-value limit: 8 is the last index series 1 still
    // offers, 9 the first it drops, and -1 is a channel without a choice.
    const std::array<int, 8> chosen = {12, 3, 13, 0, 8, -1, 9, 1};
    for (int c = 0; c < 8; ++c)
        Boxes(f)[c]->setCurrentIndex(chosen[c]);
    EXPECT_EQ(f.ChannelChoices(), chosen);

    SetSeries(f, 1); // nine values: choices past them select nothing
    const std::array<int, 8> kept = {-1, 3, -1, 0, 8, -1, -1, 1};
    EXPECT_EQ(f.ChannelChoices(), kept);
    for (QComboBox* box : Boxes(f))
        EXPECT_EQ(box->count(), 9);
    // The list holds the five standard texts first, so index 7 is item 7 - 5 = 2.
    EXPECT_EQ(f.ChannelItems().value(7), QStringLiteral("i2"));
}

TEST(ScopeSeries, StatusGridAndTrendTakeTheSeriesNamesFormatsAndUnits)
{
    TScopeForm f;
    // Each channel bound to the value its list shows (items 0..7).
    for (int ch = 1; ch <= 8; ++ch)
        f.ChangeChanelSetting(quint8(ch));
    // A leftover in a cell that series 6 does not fill, so the empty text expected below proves
    // that SetSeries clears old cells.
    f.InfoProStringGrid->SetCellEx(6, 7, QStringLiteral("stale"));
    SetSeries(f, 6); // one column, reserved values left out
    EXPECT_EQ(f.InfoProStringGrid->GetCellEx(0, 4), QStringLiteral("s3"));
    EXPECT_EQ(f.InfoProStringGrid->GetCellEx(2, 4), QStringLiteral("V"));
    EXPECT_EQ(f.InfoProStringGrid->GetCellEx(6, 7), QString());
    EXPECT_EQ(f.InfoPageControl->isTabVisible(f.InfoPageControl->indexOf(f.StatusTabSheet)), true);
    EXPECT_EQ(f.GaTrend1->GetChannel1()->ValueFormat(), QStringLiteral("##0.00"));
    EXPECT_EQ(f.GaTrend1->GetChannel3()->ValueFormat(), QStringLiteral("##0.0"));
    EXPECT_EQ(f.GaTrend1->GetChannel4()->ValueUnit(), QString());

    SetSeries(f, 9); // two column pairs
    EXPECT_EQ(f.InfoProStringGrid->GetCellEx(4, 7), QStringLiteral("i8"));
    EXPECT_EQ(f.InfoProStringGrid->GetCellEx(6, 7), QStringLiteral("kW"));
    EXPECT_EQ(f.GaTrend1->GetChannel4()->ValueUnit(), QStringLiteral("Vdc"));
}

TEST(ScopeSeries, AnUnknownDriveOffersChannelOneTheStandardValuesOnly)
{
    TScopeForm f;
    SetSeries(f, 0);
    f.Ch1ComboBox->setCurrentIndex(2);
    f.Ch2ComboBox->setCurrentIndex(11);
    const TSeriesTexts texts = Texts();
    f.SetStandardChannels(QStringList(texts.Standard.begin(), texts.Standard.end()));
    EXPECT_EQ(f.ChannelItems(), QStringList({"s0", "s1", "s2", "s3", "s4"}));
    EXPECT_EQ(f.Ch1ComboBox->currentIndex(), -1);
    EXPECT_EQ(f.Ch2ComboBox->currentIndex(), 11); // the other lists stay as they were
}

TEST(ScopeTimeouts, OnlyARecordingInProgressPausesAndResumes)
{
    TScopeForm idle;
    // Stopped by hand, so an active timer at the end could only come from ResumeAfterTimeout.
    idle.GetDataTimer->stop();
    idle.PauseOnTimeout();
    idle.ResumeAfterTimeout();
    EXPECT_FALSE(idle.GetDataTimer->isActive());

    TScopeForm f;
    f.StartUiPowerButton->SetActive(true);
    f.GetDataTimer->start();
    f.GaTrend1->SetStartRecording(true);
    f.TrendScrollBar->setEnabled(true);
    f.PauseOnTimeout();
    EXPECT_FALSE(f.GetDataTimer->isActive());
    EXPECT_FALSE(f.GaTrend1->StartRecording());

    f.ResumeAfterTimeout();
    EXPECT_TRUE(f.GetDataTimer->isActive());
    EXPECT_TRUE(f.GaTrend1->StartRecording());
    EXPECT_TRUE(f.GaTrend1->Flow());
    EXPECT_FALSE(f.GaTrend2->StartRecording());
    EXPECT_FALSE(f.TrendScrollBar->isEnabled());

    // A second answer after the resume changes nothing: the scroll bar the user may enable
    // again stays as the user left it.
    f.TrendScrollBar->setEnabled(true);
    f.ResumeAfterTimeout();
    EXPECT_TRUE(f.TrendScrollBar->isEnabled());
}

TEST(ScopeProject, ChannelSwitchesAreReportedAsTheyStand)
{
    TScopeForm f;
    TUiPowerButton* const powers[] = {f.Ch1UiPowerButton, f.Ch2UiPowerButton, f.Ch3UiPowerButton,
                                      f.Ch4UiPowerButton, f.Ch5UiPowerButton, f.Ch6UiPowerButton,
                                      f.Ch7UiPowerButton, f.Ch8UiPowerButton};
    // The pattern reads differently from either end, so switches reported in reverse order would
    // not pass.
    const std::array<bool, 8> pattern = {false, true, true, false, false, true, false, true};
    for (int c = 0; c < 8; ++c)
        powers[c]->SetActive(pattern[c]);
    EXPECT_EQ(f.ChannelsOn(), pattern);
}

} // namespace
