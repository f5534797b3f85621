/*
 * Builds the scope and monitor forms and checks the trend settings that construction leaves
 * behind: units, colours, visibility, ranges, pen width and captions. Each test creates its own
 * forms and compares them with literals, so a deliberate design change has to be repeated here.
 */
#include "components/gauges/trend/Gatrend.h"
#include "diagnostics/Monitor.h"
#include "diagnostics/Scope.h"

#include <gtest/gtest.h>

TEST(ScopeTrends, ValueChannelsCarryTheirDesignedUnitsAndColours)
{
    TScopeForm scope;
    struct Row { int ch; const char* unit; platform::TColor color; };
    const Row rows[] = {{1, "Hz", platform::clLime}, {3, "A", platform::clRed},
                        {5, "V", 4227327}, {8, "%", platform::clBtnHighlight}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.ch);
        EXPECT_EQ(scope.GaTrend1->GetChannel(r.ch)->ValueUnit(), QString::fromLatin1(r.unit));
        EXPECT_EQ(scope.GaTrend1->GetChannel(r.ch)->Color(), r.color);
    }
    EXPECT_FALSE(scope.GaTrend1->StartRecording());
    EXPECT_EQ(scope.GaTrend1->MaxRecords(), 1000000000);
}

TEST(ScopeTrends, LogicTrendShowsFourLevels)
{
    TScopeForm scope;
    // The comparison itself is the expected value: true for channels 1 to 4, false for 5 to 8.
    for (int ch = 1; ch <= 8; ++ch)
        EXPECT_EQ(scope.GaTrend2->GetChannel(ch)->Visible(), ch <= 4) << ch;
    EXPECT_EQ(scope.GaTrend2->GetChannel(1)->ValueTo(), 80.0f);
}

TEST(MonitorTrend, OnlyTheFirstChannelIsShown)
{
    TMonitorForm monitor;
    EXPECT_TRUE(monitor.GaTrend1->GetChannel1()->Visible());
    EXPECT_EQ(monitor.GaTrend1->GetChannel1()->PenWidth(), 3);
    EXPECT_FALSE(monitor.GaTrend1->GetChannel2()->Visible());
}

TEST(WindowTrends, NoTrendIsTitledWithItsComponentName)
{
    // The title shows on the window and on the printed page: never "GaTrend1" or "GaTrend2".
    TScopeForm scope;
    TMonitorForm monitor;
    for (const TGaTrend* trend : {scope.GaTrend1, scope.GaTrend2, monitor.GaTrend1}) {
        // This catches a caption equal to the trend's own name; the prefix check also catches one
        // taken from another trend.
        EXPECT_NE(trend->Caption(), trend->objectName());
        EXPECT_FALSE(trend->Caption().startsWith(QStringLiteral("GaTrend")));
    }
}
