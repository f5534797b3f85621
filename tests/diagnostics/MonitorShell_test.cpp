/*
 * Checks that refilling the monitor's four value lists with a shorter series keeps each selection
 * that is still in range and drops the others.
 */
#include "diagnostics/Monitor.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

QStringList Names(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("v%1").arg(i);
    return names;
}

TEST(MonitorSeries, ValueListsKeepEachChoiceTheNewSeriesStillOffers)
{
    TMonitorForm f;
    f.SetSeriesChannels(Names(14));
    QComboBox* const boxes[] = {f.ComboBox1st, f.ComboBox2nd, f.UiMeterComboBox, f.Ch1ComboBox};
    const std::array<int, 4> chosen = {13, 2, 9, 8};
    for (int m = 0; m < 4; ++m)
        boxes[m]->setCurrentIndex(chosen[m]);
    EXPECT_EQ(f.MeterChoices(), chosen);

    // Nine names leave indexes 0 to 8, so 13 and 9 are lost while 2 and 8 stay.
    f.SetSeriesChannels(Names(9));
    EXPECT_EQ(f.MeterChoices(), (std::array<int, 4> {-1, 2, -1, 8}));
    for (QComboBox* box : boxes)
        EXPECT_EQ(box->count(), 9);
}

} // namespace
