// The LCD number and clock, and the segment digits.
#include "components/ui/Uidigit.h"
#include "components/ui/Uilcd.h"

#include "platform/Clock.h"
#include "platform/FormatSettings.h"

#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Glyph numbers after the digits; 0 to 9 stand for themselves.
constexpr int B = 10, Off = 11, On = 12; // blank, unlit minus, lit minus

TEST(LcdNumber, GlyphsForDigitsZerosAndSign)
{
    QWidget form;
    auto* n = new TUiNum(&form);
    n->SetValue(7);
    EXPECT_EQ(n->Glyphs(), (QList<int>{B, B, B, 7}));
    n->SetLeadingZero(true);
    EXPECT_EQ(n->Glyphs(), (QList<int>{0, 0, 0, 7}));
    n->SetValue(0);
    n->SetZeroBlank(true);
    EXPECT_EQ(n->Glyphs(), (QList<int>{0, 0, 0, 0})); // together: all zeros
    n->SetLeadingZero(false);
    EXPECT_EQ(n->Glyphs(), (QList<int>{B, B, B, B}));
    // A minimum below zero reserves a place for the sign in front of the digits, even while the
    // value is not negative. The list grows to five glyphs and the minus is shown unlit.
    n->SetMin(-5);
    EXPECT_TRUE(n->HasSign());
    EXPECT_EQ(n->Glyphs(), (QList<int>{Off, B, B, B, B}));
    n->SetValue(-3);
    EXPECT_EQ(n->Glyphs(), (QList<int>{On, B, B, B, 3}));
    n->SetValue(-50);
    EXPECT_EQ(n->Value(), -5); // clamped
}

TEST(LcdNumber, RangeRulesAndRefusedSettings)
{
    QWidget form;
    auto* n = new TUiNum(&form);
    n->SetValue(12345);
    EXPECT_EQ(n->Value(), 9999);
    // Min has to stay strictly below Max, so a value equal to the current 9999 is refused and 0
    // remains.
    n->SetMin(9999); // not below Max
    EXPECT_EQ(n->Min(), 0);
    n->SetMax(100); // the value is not re-clamped
    EXPECT_EQ(n->Value(), 9999);
    // Refused because it lies below Min, which is still 0.
    n->SetMax(-1);
    EXPECT_EQ(n->Max(), 100);
    for (int bad : {0, 17, -1}) {
        n->SetDigits(bad);
        EXPECT_EQ(n->Digits(), 4);
    }
    int changes = 0;
    n->OnChange = [&](QObject*) { ++changes; };
    // The stored 9999 becomes 50 and fires once; setting the same value again is silent.
    n->SetValue(50);
    n->SetValue(50);
    EXPECT_EQ(changes, 1);
}

TEST(LcdNumber, AutoSizeCountsTheSignPlace)
{
    QWidget form;
    auto* n = new TUiNum(&form);
    n->SetAutoSize(true);
    // With AutoSize on, the requested width is replaced by the one the glyphs need: 4 * 13 + 3 * 2
    // = 58, and 73 once the sign place is added.
    n->SetWidth(0);
    EXPECT_EQ(n->width(), 4 * 13 + 3 * 2);
    EXPECT_EQ(n->height(), 24);
    n->SetMin(-10);
    n->SetWidth(0);
    EXPECT_EQ(n->width(), 5 * 13 + 4 * 2);
    // The whole sign glyph is painted: the first column of the lit minus is inside.
    n->SetValue(-1);
    n->Palette().SetHigh(clWhite);
    const QImage shot = n->grab().toImage();
    bool signShown = false;
    // The minus is looked for in the two middle rows, 11 and 12, within the 13 columns of the
    // first glyph.
    for (int x = 0; x < 13; ++x)
        signShown |= shot.pixel(x, 24 / 2 - 1) == qRgb(255, 255, 255) || shot.pixel(x, 24 / 2) == qRgb(255, 255, 255);
    EXPECT_TRUE(signShown);
}

struct ClockFixture : ::testing::Test {
    // Declared above form, so it is destroyed after the widgets that read the time from it.
    ManualClock clock{QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0))};
    QWidget form;
    TUiClock* c = nullptr;
    void SetUp() override
    {
        // The manual clock has to be installed before TUiClock is built, so that the control never
        // sees the real time. TearDown removes it again while the member still exists.
        SetClockForTests(&clock);
        c = new TUiClock(&form);
    }
    void TearDown() override { SetClockForTests(nullptr); }
    void At(int h, int m, int s)
    {
        // Moves by the difference between the wanted and the current time of day, which may be
        // negative: going from 23:05 to 00:05 steps back 23 hours and stays on the same date.
        clock.Advance(QTime(0, 0).msecsTo(QTime(h, m, s)) - clock.Now().time().msecsSinceStartOfDay());
        // Runs the timer handler by hand, since the control takes over a new time only on a tick.
        c->OnTimerEvent(c);
    }
};

TEST_F(ClockFixture, TwelveHourModeShowsTwelveAtMidnightAndNoon)
{
    c->SetHours24(false);
    // Hours gives the hour as displayed and Hour24 the hour of the day. In 12-hour mode 0 shows as
    // 12 and 13 as 1, while Hour24 stays unchanged.
    struct {
        int h;
        int shown;
        int hour24;
    } cases[] = {{0, 12, 0}, {1, 1, 1}, {11, 11, 11}, {12, 12, 12}, {13, 1, 13}, {23, 11, 23}};
    for (const auto& k : cases) {
        At(k.h, 5, 0);
        EXPECT_EQ(c->Hours(), k.shown) << k.h;
        EXPECT_EQ(c->Hour24(), k.hour24) << k.h;
    }
    c->SetHours24(true);
    At(0, 5, 0);
    EXPECT_EQ(c->ClockText(), "00:05");
}

TEST_F(ClockFixture, ColonsBlinkOnEveryOtherTick)
{
    c->SetBlink(true);
    c->SetActive(true);
    // With its own timer off, only the calls below count as ticks, and each one flips the colons.
    c->Timer()->SetEnabled(false);
    EXPECT_TRUE(c->SeparatorsVisible());
    c->OnTimerEvent(c);
    EXPECT_FALSE(c->SeparatorsVisible());
    c->OnTimerEvent(c);
    EXPECT_TRUE(c->SeparatorsVisible());
    c->SetActive(false);
    c->OnTimerEvent(c);
    EXPECT_TRUE(c->SeparatorsVisible()); // a stopped clock never hides them
}

TEST_F(ClockFixture, ElapsedCountsFromActivationModuloADay)
{
    clock.Advance(5 * 3600 * 1000);
    c->SetClockType(ctElapsed);
    c->SetShowSeconds(true);
    // Activation takes the starting time, here 05:00, so the display counts from zero and not from
    // the time of day.
    c->SetActive(true);
    c->Timer()->SetEnabled(false);
    clock.Advance((90 * 60 + 7) * 1000);
    c->OnTimerEvent(c);
    EXPECT_EQ(c->ClockText(), "01:30:07");
    // The total is now 25:30:07; whole days are dropped, so the text stays the same.
    clock.Advance(24LL * 3600 * 1000);
    c->OnTimerEvent(c);
    EXPECT_EQ(c->ClockText(), "01:30:07");
    // Leaves the elapsed time at -4:29:53. It is shown as zero and does not wrap round to
    // 19:30:07.
    clock.Advance(-30LL * 3600 * 1000); // the clock jumps back before the start
    c->OnTimerEvent(c);
    EXPECT_EQ(c->ClockText(), "00:00:00");
}

TEST_F(ClockFixture, CustomClocksCannotRunAndTypeChangesReset)
{
    c->SetClockType(ctCustom);
    c->SetActive(true);
    EXPECT_FALSE(c->Active());
    c->SetHours(7);
    c->SetMinutes(8);
    // The 07:08 set by hand does not survive the change of type.
    c->SetClockType(ctRealTime);
    EXPECT_EQ(c->ClockText(), "00:00");
    c->SetActive(true);
    // Switching a running clock to the custom type also stops it.
    c->SetClockType(ctCustom);
    EXPECT_FALSE(c->Active());
}

TEST_F(ClockFixture, ChangeEventsFireOnlyForChangedParts)
{
    QList<QString> events;
    c->OnHoursChanged = [&](QObject*, quint16 v) { events << QStringLiteral("h%1").arg(v); };
    c->OnMinutesChanged = [&](QObject*, quint16 v) { events << QStringLiteral("m%1").arg(v); };
    c->OnSecondsChanged = [&](QObject*, quint16 v) { events << QStringLiteral("s%1").arg(v); };
    At(0, 0, 1);
    EXPECT_EQ(events, (QList<QString>{"s1"}));
    events.clear();
    // The seconds stay at 1, so no "s" event comes; the hour is reported before the minute.
    At(1, 2, 1);
    EXPECT_EQ(events, (QList<QString>{"h1", "m2"}));
    events.clear();
    c->OnTimerEvent(c);
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(ClockFixture, WidthAddsSecondsAndTimeZone)
{
    // Five elements, four digits and a colon, have four gaps of 2: 52 + 6 + 8 = 66. Seconds add
    // two digits, a colon and three gaps, making 104; the time zone adds 10 and one more gap,
    // making 116.
    EXPECT_EQ(c->DisplayWidth(), 4 * 13 + 6 + 4 * 2);
    c->SetShowSeconds(true);
    EXPECT_EQ(c->DisplayWidth(), 6 * 13 + 2 * 6 + 7 * 2);
    c->SetShowTimeZone(true);
    EXPECT_EQ(c->DisplayWidth(), 6 * 13 + 2 * 6 + 7 * 2 + 10 + 2);
}

TEST(SegmentDigits, PatternsAndPoint)
{
    // Each bit is one segment, and 0x80 is the point. 8 lights all seven segments, 0x7F; 0 lacks
    // only the middle one, bit 1, which gives 0x7D; 1 has just the two on the right, bits 4 and 6.
    const quint8 expected[10] = {0x7D, 0x50, 0x37, 0x57, 0x5A, 0x4F, 0x6F, 0x51, 0x7F, 0x5F};
    for (int d = 0; d < 10; ++d) {
        EXPECT_EQ(Value2Bin(d, false), expected[d]);
        EXPECT_EQ(Value2Bin(d, true), expected[d] | 0x80);
    }
}

TEST(SegmentDigits, PolygonCornersOfASmallDigit)
{
    // 24 x 25: W = 20, H = 24, t = 1, g = 2.
    EXPECT_EQ(SegmentPolygon(0, 0, 24, 25),
              QPolygon({QPoint(3, 1), QPoint(4, 0), QPoint(16, 0), QPoint(17, 1), QPoint(16, 2), QPoint(4, 2)}));
    EXPECT_EQ(SegmentPolygon(1, 0, 24, 25).first(), QPoint(3, 12)); // middle: y0 = H/2 - t
    EXPECT_EQ(SegmentPolygon(2, 0, 24, 25).at(1), QPoint(4, 22));   // bottom: y0 = H - 2t
    EXPECT_EQ(SegmentPolygon(4, 0, 24, 25),
              QPolygon({QPoint(18, 4), QPoint(19, 3), QPoint(20, 4), QPoint(20, 9), QPoint(19, 10), QPoint(18, 9)}));
    // The second argument shifts the polygon to the right: this lower left segment starts at x =
    // 5. Its y0 is H/2 - t = 11.
    EXPECT_EQ(SegmentPolygon(5, 5, 24, 25).first(), QPoint(5, 11 + 4));
}

TEST(SegmentDigits, ActiveOnlySkipsUnlitSegments)
{
    TUiPalette palette;
    // Low is red and High white, so counting red pixels measures how much of the unlit segments
    // was drawn.
    palette.SetLow(clRed);
    palette.SetHigh(clWhite);
    QImage img(50, 60, QImage::Format_RGB32);
    const auto count = [&](bool activeOnly, quint8 bits) {
        img.fill(Qt::black);
        QPainter p(&img);
        DrawSegments(p, {0, 0, 50, 60}, palette, true, activeOnly, bits, clBlack);
        // The painter has to be finished before the image is read.
        p.end();
        int red = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 50; ++x)
                red += img.pixel(x, y) == qRgb(255, 0, 0);
        return red;
    };
    EXPECT_GT(count(false, Value2Bin(1, false)), 0);
    EXPECT_EQ(count(true, Value2Bin(1, false)), 0);
    EXPECT_EQ(count(false, Value2Bin(8, true)), 0); // all eight lit
}

TEST(SegmentDigits, DigitValueAndDefaults)
{
    QWidget form;
    auto* d = new TUiDigit(&form);
    EXPECT_EQ(d->BinaryValue(), 0x7D);
    EXPECT_EQ(d->Segments(), 0x7D);
    EXPECT_FALSE(d->ShowDecimal());
    int changes = 0;
    d->OnChange = [&](QObject*) { ++changes; };
    d->SetShowDecimal(true);
    d->SetValue(8);
    EXPECT_EQ(d->BinaryValue(), 0xFF);
    d->SetValue(12);
    EXPECT_EQ(d->Value(), 8);
    EXPECT_EQ(d->BinaryValue(), 0xFF);
    // Replaces the whole pattern, the point included: bit 0x80 is gone although ShowDecimal was
    // switched on. The refused SetValue(12) fired no event, so this is the third change.
    d->SetSegments(0x03);
    EXPECT_EQ(d->BinaryValue(), 0x03);
    EXPECT_EQ(changes, 3);
}

TEST(SegmentDigits, GroupCells)
{
    FormatSettings s;
    s.DecimalSeparator = u'.';
    // The default settings are shared by the whole process, so the separator is fixed here and the
    // defaults are put back below, before other tests run.
    SetDefaultFormatSettings(s);
    QWidget form;
    auto* g = new TUiDigitGroup(&form);
    g->SetValue(1.5);
    using C = TUiDigitGroup::Cell;
    const auto cells = [&] {
        QList<std::pair<int, bool>> out;
        for (const C& c : g->Cells())
            out.append({c.Bits, c.Point});
        return out;
    };
    EXPECT_EQ(g->DisplayText(), "1.500");
    // The point shares the cell of the digit before it, so the five characters fill four cells:
    // 0xD0 is the 1, 0x50, with the point bit 0x80.
    EXPECT_EQ(cells(), (QList<std::pair<int, bool>>{{0xD0, true}, {0x4F, false}, {0x7D, false}, {0x7D, false}}));
    g->SetDecimals(2);
    EXPECT_EQ(g->DisplayText(), "01.50");
    EXPECT_EQ(cells().at(1), (std::pair<int, bool>{0xD0, true}));
    g->SetLeadingZero(false);
    g->SetValue(-2.5);
    // The minus is the middle segment alone, 0x02, and 0xB7 is the 2, 0x37, with the point.
    EXPECT_EQ(cells(), (QList<std::pair<int, bool>>{{0x02, false}, {0xB7, true}, {0x4F, false}, {0x7D, false}}));
    s.DecimalSeparator = u',';
    SetDefaultFormatSettings(s);
    // With a comma as separator the text changes, yet the point still lands on the 3: 0x57 | 0x80
    // = 0xD7. The unused first cell has no bits set.
    g->SetValue(3.25);
    EXPECT_EQ(g->DisplayText(), " 3,25");
    EXPECT_EQ(cells(), (QList<std::pair<int, bool>>{{0, false}, {0xD7, true}, {0x37, false}, {0x4F, false}}));
    SetDefaultFormatSettings(FormatSettings());
    int changes = 0;
    g->OnChange = [&](QObject*) { ++changes; };
    g->SetValue(4);
    g->SetValue(4);
    EXPECT_EQ(changes, 1);
    g->SetDigits(0);
    EXPECT_EQ(g->Digits(), 4);
    g->SetValue(123456.75); // longer than the cells: paints without harm
    EXPECT_FALSE(g->grab().isNull());
}

} // namespace
