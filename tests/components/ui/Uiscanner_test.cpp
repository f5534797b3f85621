/*
 * Checks the two LED row controls, the running light TUiScanner and the level bar TUiIndicator,
 * together with the TUiLedStyle objects that colour their cells. Both draw by copying cells from
 * one LED picture, so the helpers compare a grabbed image with that picture and do not depend on
 * actual colours. Most tests call the step methods directly; one lets the scanner's own timer run
 * and pumps the event loop. The rest covers limits: clamping, refused ranges, loading order and
 * the ends of the int range.
 */
#include "components/ui/Uiscanner.h"

#include "support/EventLoop.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace platform;

namespace {

// Whether LED i on the rendered control shows cell (style, lit) of the control's LED picture.
bool Shows(const QImage& shot, const TUiLedRow& row, int i, int style, bool lit)
{
    const int x = (row.LedWidth() + row.Spacing()) * i + row.LeftOffset();
    // The picture holds two cells for each style, unlit then lit, so style 1 lit is the fourth
    // cell. Alpha is forced to opaque on both sides of the comparison, because only the colours
    // matter.
    const int cx = (2 * style + (lit ? 1 : 0)) * row.LedWidth();
    for (int y = 0; y < row.LedHeight(); ++y)
        for (int dx = 0; dx < row.LedWidth(); ++dx)
            if ((shot.pixel(x + dx, y) | 0xFF000000u) != (row.LedBitmap().pixel(cx + dx, y) | 0xFF000000u))
                return false;
    return true;
}

std::vector<int> LitLeds(TUiScanner& s)
{
    // One grab serves all LEDs, so the result shows a single moment even if the scanner is
    // running.
    const QImage shot = s.grab().toImage();
    std::vector<int> lit;
    for (int i = 0; i < s.Leds(); ++i)
        if (Shows(shot, s, i, 0, true))
            lit.push_back(i);
    return lit;
}

TEST(UiScanner, GeometryCentresTheRow)
{
    TUiScanner s;
    EXPECT_EQ(s.size(), QSize(250, 9));
    EXPECT_EQ(s.Leds(), 7);
    // Seven LEDs with six gaps of 2 leave 88 pixels, so each LED gets 12. The row is then 84 + 12
    // = 96 wide and the 4 left over are split, giving an offset of 2.
    s.SetBounds(0, 0, 100, 9);
    EXPECT_EQ(s.LedWidth(), 12);
    EXPECT_EQ(s.LeftOffset(), 2);
    EXPECT_EQ(s.LedHeight(), 9);
    EXPECT_EQ(s.LedBitmap().size(), QSize(24, 9));
    s.SetLeds(0);
    EXPECT_EQ(s.Leds(), 7) << "a count below one is refused";
}

TEST(UiScanner, OnlyThePositionIsLit)
{
    QWidget form;
    TUiScanner s(&form);
    s.SetBounds(0, 0, 216, 6); // the connect window's row
    s.SetLeds(10);
    EXPECT_EQ(s.Position(), -1);
    EXPECT_TRUE(LitLeds(s).empty());
    s.SetPosition(3);
    EXPECT_EQ(LitLeds(s), std::vector<int>{3});
    s.SetPosition(10);
    EXPECT_TRUE(LitLeds(s).empty()) << "stored unclamped, lights nothing";
    EXPECT_EQ(s.Position(), 10);
    s.SetLeds(12);
    EXPECT_EQ(s.Position(), -1) << "a new count puts the light out";
}

TEST(UiScanner, StepsByDirection)
{
    TUiScanner s;
    s.SetLeds(3);
    auto run = [&](TUiScanDirection d, int start, int steps) {
        s.SetDirection(d);
        s.SetPosition(start);
        std::vector<int> seen;
        for (int i = 0; i < steps; ++i) {
            s.TimerEvent(&s);
            seen.push_back(s.Position());
        }
        return seen;
    };
    // In both-ways mode the light rests one extra tick at each end while it turns, hence 2, 2 and
    // 0, 0. The one-way modes wrap straight to the other end.
    EXPECT_EQ(run(sdBoth, -1, 8), (std::vector<int>{0, 1, 2, 2, 1, 0, 0, 1}));
    EXPECT_EQ(run(sdLeftRight, 1, 3), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(run(sdRightLeft, 1, 3), (std::vector<int>{0, 2, 1}));
}

TEST(UiScanner, ActiveScannerMovesFromItsOwnTimer)
{
    TUiScanner s;
    s.SetTimeInterval(1);
    int changes = 0;
    s.OnChange = [&](QObject* sender) {
        EXPECT_EQ(sender, &s);
        ++changes;
    };
    EXPECT_TRUE(s.Threaded());
    s.SetActive(true);
    EXPECT_TRUE(testsupport::WaitUntil([&] { return changes >= 3; }));
    s.SetActive(false);
    // Lets ticks that were already queued when the scanner stopped arrive before the count is
    // taken as final.
    testsupport::Pump(10);
    const int frozen = changes;
    testsupport::Pump(20);
    EXPECT_EQ(changes, frozen);
    s.SetThreaded(false);
    EXPECT_EQ(s.Timer()->TimerType(), ttSystem);
}

// The main window's link-activity bar: nine LEDs, maximum 90, zones of 40 and 40 percent.
TEST(UiIndicator, LinkBarZonesAndLitCount)
{
    QWidget form;
    TUiIndicator bar(&form);
    bar.SetBounds(0, 0, 120, 9);
    bar.SetLeds(9);
    bar.SetMaxValue(90);
    bar.SetPercent1(40);
    bar.SetPercent2(40);
    // Each zone is truncated by itself: 40 percent of 9 is 3.6, so 3, and the second zone adds
    // another 3. Truncating the sum, 80 percent, would give 7.
    EXPECT_EQ(bar.ZoneEnd1(), 3);
    EXPECT_EQ(bar.ZoneEnd2(), 6);
    // Half of the range would light 4.5 LEDs; the fraction is dropped.
    bar.SetPosition(45);
    EXPECT_EQ(bar.LitLeds(), 4);
    const QImage shot = bar.grab().toImage();
    const int styles[9] = {0, 0, 0, 1, 1, 1, 2, 2, 2};
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(Shows(shot, bar, i, styles[i], i < 4)) << "LED " << i;
    for (int i = 0; i < 9; ++i)
        bar.StepIt();
    EXPECT_EQ(bar.Position(), 90);
    bar.SetPosition(0);
    EXPECT_EQ(bar.LitLeds(), 0);
}

TEST(UiIndicator, PositionClampsAndNotifiesOnlyOnChange)
{
    TUiIndicator bar;
    int changes = 0;
    bar.OnChange = [&](QObject*) { ++changes; };
    bar.SetPosition(150);
    EXPECT_EQ(bar.Position(), 100);
    EXPECT_EQ(changes, 1);
    // The value is clamped to 100 before it is compared with the current one, so this is no change
    // and no event follows.
    bar.SetPosition(150);
    EXPECT_EQ(changes, 1);
    bar.SetPosition(-5);
    EXPECT_EQ(bar.Position(), 0);
    bar.StepBy(30);
    EXPECT_EQ(bar.Position(), 30);
    bar.SetLeds(10);
    EXPECT_EQ(bar.Position(), 30) << "a new count keeps the position";
}

TEST(UiIndicator, BoundsAndPercentages)
{
    TUiIndicator bar;
    bar.SetPosition(20);
    bar.SetMinValue(50);
    EXPECT_EQ(bar.Position(), 50) << "the position follows the raised minimum";
    // EXPECT_THROW could not look at the message, so the exception is caught by hand, and FAIL
    // covers the case where nothing is thrown.
    try {
        bar.SetMinValue(150);
        FAIL() << "a minimum above the maximum is refused";
    } catch (const EUiException& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Value out of range."));
    }
    EXPECT_THROW(bar.SetMaxValue(10), EUiException);
    // Equal bounds are allowed, but the range is then zero and cannot serve as a divisor, so the
    // percentage is fixed at 0.
    bar.SetMaxValue(50);
    EXPECT_EQ(bar.GetPercentDone(), 0) << "an empty range lights nothing";
    EXPECT_EQ(bar.LitLeds(), 0);

    bar.BeginLoading();
    // 500 is above the current maximum of 50 and would throw outside loading; the maximum that
    // follows makes the pair valid before Loaded is called.
    bar.SetMinValue(500); // order of stored properties does not matter while loading
    bar.SetMaxValue(900);
    bar.Loaded();
    EXPECT_EQ(bar.MinValue(), 500);

    // The two zones together may not exceed 100, so 80 is cut to 100 - 30 = 70, and Percent2 is in
    // turn held at 30.
    bar.SetPercent1(80);
    EXPECT_EQ(bar.Percent1(), 70) << "with Percent2 30";
    bar.SetPercent2(50);
    EXPECT_EQ(bar.Percent2(), 30);
}

TEST(UiIndicator, TheWholeIntRangeNeitherOverflowsNorWraps)
{
    TUiIndicator bar;
    // The range becomes 2^32 - 1, which does not fit in an int, so the percentage and the steps
    // need wider arithmetic.
    bar.SetMinValue(std::numeric_limits<int>::min());
    bar.SetMaxValue(std::numeric_limits<int>::max());
    bar.SetPosition(0);
    EXPECT_EQ(bar.GetPercentDone(), 50);
    bar.SetPosition(std::numeric_limits<int>::max());
    EXPECT_EQ(bar.GetPercentDone(), 100);
    bar.StepBy(1);
    EXPECT_EQ(bar.Position(), std::numeric_limits<int>::max()) << "a step past the end stops there";
    bar.SetStep(std::numeric_limits<int>::max());
    bar.StepIt();
    EXPECT_EQ(bar.Position(), std::numeric_limits<int>::max());
    bar.SetPosition(std::numeric_limits<int>::min());
    bar.StepBy(-1);
    EXPECT_EQ(bar.Position(), std::numeric_limits<int>::min());
}

TEST(UiIndicator, StyleChangesRebuildTheCells)
{
    TUiIndicator bar;
    // A copy, so it keeps the old cells when the control builds its new picture.
    const QImage before = bar.LedBitmap();
    TUiLedStyle blue;
    blue.SetPaletteHigh1(clBlue);
    bar.SetLedStyle1(blue);
    EXPECT_EQ(bar.LedStyle1()->PaletteHigh1(), clBlue);
    EXPECT_NE(bar.LedBitmap(), before);
    EXPECT_EQ(bar.LedStyle2()->PaletteLow1(), clOlive);
    EXPECT_EQ(bar.LedStyle3()->InnerHigh(), clRed);
}

TEST(UiLedStyle, AssignNotifiesOnce)
{
    TUiLedStyle a, b;
    a.SetInnerWidth(3);
    a.SetPaletteLow2(clRed);
    int changes = 0;
    b.OnChange = [&](QObject*) { ++changes; };
    // Two properties differ, yet the listener hears of the assignment once, so a control rebuilds
    // its cells only once.
    b.Assign(a);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(b.InnerWidth(), 3);
    EXPECT_EQ(b.PaletteLow2(), clRed);
}

} // namespace
