/*
 * Drives the analog gauge through its setters and checks how digit, value and PPT, the position in
 * thousandths of the range, follow from one another on linear and logarithmic scales. Further
 * tests cover the order of notifications, the minimum and maximum marks, the hint text and the
 * sector colours. LoadedGauge supplies a gauge that has been through Loaded, and EventLog turns
 * its callbacks into lines, so a whole sequence can be compared as one list. The conversion tests
 * set the ranges first and the digit or value afterwards.
 */
#include "components/gauges/base/_gclassAnalog.h"

#include "platform/Clock.h"
#include "support/CommaMachine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
// The texts below are those of a machine that writes a decimal point.
const bool kPointSettings = support::UsePointSettings();

// Records every notification of a gauge as one line, in order.
struct EventLog {
    QStringList lines;
    // Replaces the gauge's handlers with ones that write to this log. They capture the log by
    // pointer, so it must exist for as long as the gauge can notify.
    void Attach(TGaAnalogGControl& g)
    {
        g.OnSectorChange = [this](QObject*, bool s1, bool s2, bool s3, bool enter) {
            // Writes the number of the first flag that is set, or 0 if none is.
            lines << QStringLiteral("sector %1 %2").arg(s1 ? 1 : s2 ? 2 : s3 ? 3 : 0).arg(enter ? "in" : "out");
        };
        g.OnLimit = [this](QObject*, bool lower, bool upper) {
            lines << QStringLiteral("limit %1 %2").arg(int(lower)).arg(int(upper));
        };
        g.OnOverflow = [this](QObject*, int ppt) { lines << QStringLiteral("overflow %1").arg(ppt); };
        g.OnMinMaxChange = [this](QObject*) { lines << QStringLiteral("minmax"); };
        g.OnValueChange = [this](QObject*) { lines << QStringLiteral("value"); };
    }
};

// Calls Loaded straight after construction, so the next digit set counts as the first value and
// sets both marks without a notification.
struct LoadedGauge {
    TGaAnalogGControl g;
    LoadedGauge() { g.Loaded(); }
};

} // namespace

TEST(AnalogGauge, LinearDigitValueAndPPT)
{
    struct Case { int digitalFrom, digitalTo; float valueFrom, valueTo; int digit; float value; int ppt; };
    const Case cases[] = {
        {0, 1000, 0, 100, 250, 25.0f, 250},
        {0, 1000, 0, 100, 1200, 120.0f, 1000},
        {0, 1000, 0, 100, -50, -5.0f, 0},
        {0, 6000, 0, 60, 3000, 30.0f, 500},
        {-1000, 1000, -10, 10, 0, 0.0f, 500},
        {100, 200, 0, 1, 150, 0.5f, 500},
    };
    for (const Case& c : cases) {
        LoadedGauge lg;
        TSignalSettings& s = lg.g.SignalSettings();
        s.SetDigitalFrom(c.digitalFrom);
        s.SetDigitalTo(c.digitalTo);
        s.SetValueTo(c.valueTo);
        s.SetValueFrom(c.valueFrom);
        lg.g.SetDigit(c.digit);
        EXPECT_NEAR(lg.g.Value(), c.value, 1e-4) << c.digit;
        EXPECT_EQ(lg.g.PPT(), c.ppt) << c.digit;
        // and back from the value
        lg.g.SetDigit(c.digit + 1);
        lg.g.SetValue(c.value);
        EXPECT_EQ(lg.g.Digit(), c.digit);
    }
}

TEST(AnalogGauge, LogarithmicValues)
{
    LoadedGauge lg;
    TSignalSettings& s = lg.g.SignalSettings();
    // 1 to 1000 spans three decades over 3000 digits, which gives 1000 digits per decade. The
    // offset is 0 because log10(1) is 0.
    s.SetValueTo(1000.0f);
    s.SetValueFrom(1.0f);
    s.SetDigitalTo(3000);
    lg.g.SetLogScale(true);
    EXPECT_DOUBLE_EQ(lg.g.LogDigitsPerDecade(), 1000.0);
    EXPECT_DOUBLE_EQ(lg.g.LogOffset(), 0.0);
    struct Case { float value; int digit; int ppt; };
    const Case cases[] = {{10.0f, 1000, 333}, {100.0f, 2000, 667}, {1000.0f, 3000, 1000}, {1.0f, 0, 0}};
    for (const Case& c : cases) {
        lg.g.SetValue(c.value);
        EXPECT_EQ(lg.g.Digit(), c.digit) << c.value;
        EXPECT_EQ(lg.g.PPT(), c.ppt) << c.value;
    }
    // Halfway through the second decade the value is 10 to the power 1.5, about 31.6, and not the
    // arithmetic middle.
    lg.g.SetDigit(1500);
    EXPECT_NEAR(lg.g.Value(), std::sqrt(1000.0), 1e-3);
    // values at or below zero have no logarithm: ignored
    lg.g.SetValue(-5.0f);
    lg.g.SetValue(0.0f);
    EXPECT_NEAR(lg.g.Value(), std::sqrt(1000.0), 1e-3);
}

TEST(AnalogGauge, SwitchingLogOnRepairsValueAndStart)
{
    LoadedGauge lg;
    // log10(300) is about 2.48, which rounds to 2, so the upper end becomes 100. The zero value
    // and the zero start have no logarithm and are raised to 0.001.
    lg.g.SignalSettings().SetValueTo(300.0f); // rounds to a power of ten in log mode
    lg.g.SetValue(0.0f);
    lg.g.SetLogScale(true);
    EXPECT_FLOAT_EQ(lg.g.Value(), 0.001f);
    EXPECT_FLOAT_EQ(lg.g.SignalSettings().ValueFrom(), 0.001f);
    EXPECT_FLOAT_EQ(lg.g.SignalSettings().ValueTo(), 100.0f);
    // The switch has to reach both settings objects.
    EXPECT_TRUE(lg.g.SignalSettings().LogScale());
    EXPECT_TRUE(lg.g.SectorSettings().LogScale());
}

TEST(AnalogGauge, DegenerateInputsStayDefined)
{
    LoadedGauge lg;
    TSignalSettings& s = lg.g.SignalSettings();
    s.SetDigitalTo(5);
    s.SetDigitalFrom(5); // DigitalRange 0
    lg.g.SetDigit(77);
    EXPECT_EQ(lg.g.PPT(), 0);

    LoadedGauge other;
    other.g.SetDigit(100);
    // NaN is ignored, so the 10.0 that came from digit 100 remains.
    other.g.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(other.g.Value(), 10.0f);
    // Ten digits per unit would take this far beyond an int, so the digit saturates at the type's
    // limit, as it does below for the negative value.
    other.g.SetValue(3.0e38f);
    EXPECT_EQ(other.g.Digit(), std::numeric_limits<int>::max());
    EXPECT_EQ(other.g.PPT(), 1000);
    other.g.SetValue(-3.0e38f);
    EXPECT_EQ(other.g.Digit(), std::numeric_limits<int>::min());
    EXPECT_EQ(other.g.PPT(), 0);
    // Multiplying this digit by 1000 overflows an int, so PPT must be worked out in a wider type
    // or clamped beforehand.
    other.g.SetDigit(std::numeric_limits<int>::max() - 1);
    EXPECT_EQ(other.g.PPT(), 1000);
}

TEST(AnalogGauge, EventSequences)
{
    struct Case { const char* name; std::vector<int> digits; QStringList expected; };
    const Case cases[] = {
        {"sector boundary 333/334", {300, 333, 334},
         {"sector 1 in", "sector 2 out", "value", "value", "sector 1 out", "sector 2 in", "value"}},
        {"limit equal is not above", {900, 901, 500},
         {"sector 2 out", "sector 3 in", "value", "limit 0 1", "value", "sector 2 in", "sector 3 out",
          "limit 0 0", "value"}},
        {"below the lower limit", {99},
         {"sector 1 in", "sector 2 out", "limit 1 0", "value"}},
        {"overflow once per crossing", {1200, 1300, 500},
         {"sector 2 out", "limit 0 1", "overflow 1200", "value", "value", "sector 2 in",
          "limit 0 0", "overflow 500", "value"}},
        {"overflow below", {-20, -30},
         {"sector 2 out", "limit 1 0", "overflow -20", "value", "value"}},
    };
    for (const Case& c : cases) {
        LoadedGauge lg;
        lg.g.SetDigit(500); // first value: sets min and max silently
        lg.g.ResetMinMax();
        lg.g.MinMax().SetMin(-1e9f); // keep min/max quiet in this table
        lg.g.MinMax().SetMax(1e9f);
        // Attached after the preparation, so that the lines start with the first digit of the
        // case.
        EventLog log;
        log.Attach(lg.g);
        for (int d : c.digits)
            lg.g.SetDigit(d);
        EXPECT_EQ(log.lines, c.expected) << c.name;
    }
}

TEST(AnalogGauge, ConstructionReportsLimitsOnceAndDefaultsHold)
{
    TGaAnalogGControl g;
    EXPECT_EQ(g.Digit(), 500);
    EXPECT_FLOAT_EQ(g.Value(), 50.0f);
    EXPECT_FALSE(g.UpperActive());
    EXPECT_FALSE(g.LowerActive());
    // A lower limit of zero is replaced by a small positive number.
    g.SetLimitLower(0.0f);
    EXPECT_FLOAT_EQ(g.LimitLower(), 0.0001f);
    g.SetLimitUpper(75.0f);
    EXPECT_EQ(g.LimitUpperPPT(), 750);
}

TEST(AnalogGauge, MinMaxMarksAndTheDoubleValueEvent)
{
    LoadedGauge lg;
    EventLog log;
    log.Attach(lg.g);
    lg.g.SetDigit(400); // first value after Loaded: both marks, no notification
    EXPECT_EQ(log.lines, QStringList({"sector 2 in", "value"}));
    EXPECT_FLOAT_EQ(lg.g.MinMax().Min(), 40.0f);
    EXPECT_FLOAT_EQ(lg.g.MinMax().Max(), 40.0f);
    log.lines.clear();
    lg.g.SetDigit(450); // a new maximum: MinMaxChange runs ValueChange again
    // The first value line comes from the nested run and the second from the change itself, so a
    // handler sees a new extreme twice.
    EXPECT_EQ(log.lines, QStringList({"minmax", "value", "value"}));
    EXPECT_EQ(lg.g.MaxPPT(), 450);
    EXPECT_EQ(lg.g.MinPPT(), 400);
    log.lines.clear();
    lg.g.SetDigit(420); // inside: nothing but the value
    EXPECT_EQ(log.lines, QStringList({"value"}));

    log.lines.clear();
    lg.g.ResetMinMax();
    EXPECT_FLOAT_EQ(lg.g.MinMax().Min(), 42.0f);
    EXPECT_FLOAT_EQ(lg.g.MinMax().Max(), 42.0f);
    EXPECT_EQ(lg.g.MinPPT(), 420);
    // The second argument is the time of the mark, kept as a day number with the time as its
    // fraction. Setting a mark by hand also moves its PPT: 10 of 100 gives 100.
    lg.g.SetMin(10.0f, 45000.5);
    EXPECT_EQ(lg.g.MinPPT(), 100);
    EXPECT_DOUBLE_EQ(lg.g.MinMax().MinDateTime(), 45000.5);
}

TEST(AnalogGauge, HintHasFivePieces)
{
    LoadedGauge lg;
    lg.g.SignalSettings().SetName1("Speed");
    lg.g.SignalSettings().SetName2("Drive 1");
    // Comes before SetMax and SetMin, because the first value after Loaded sets both marks and
    // would overwrite them.
    lg.g.SetDigit(250);
    lg.g.SetMax(75.0f, platform::EncodeDate(2024, 3, 5) + platform::EncodeTime(14, 7, 9, 0));
    lg.g.SetMin(5.0f, platform::EncodeDate(2024, 3, 5) + platform::EncodeTime(9, 0, 0, 0));
    const QStringList pieces = lg.g.Hint().split('\r');
    ASSERT_EQ(pieces.size(), 5);
    EXPECT_EQ(pieces[0], "Value= 25.0 %");
    // The date and time are formatted with the same routines here, so the test holds whatever
    // format is in force.
    EXPECT_EQ(pieces[1], "MIN= 5.0 % " + platform::DateToStr(platform::EncodeDate(2024, 3, 5)) + " "
                             + platform::TimeToStr(platform::EncodeTime(9, 0, 0, 0)));
    EXPECT_TRUE(pieces[2].startsWith("MAX= 75.0 % "));
    EXPECT_EQ(pieces[3], "Speed");
    EXPECT_EQ(pieces[4], "Drive 1");
    // The hint separates its pieces with carriage returns, while the tooltip needs line feeds.
    EXPECT_EQ(lg.g.toolTip(), QString(lg.g.Hint()).replace('\r', '\n'));

    lg.g.SetHintOptions(hoAutoHint | hoValue | hoName1);
    // A new digit rebuilds the hint, now with just the two chosen pieces.
    lg.g.SetDigit(300);
    EXPECT_EQ(lg.g.Hint(), "Value= 30.0 %\rSpeed");
}

TEST(SectorSettings, FirstSectorHoldingThePPTGivesItsColour)
{
    TSectorSettings s;
    struct Case { int ppt; bool found; TColor color; };
    // Both ends of a sector belong to it: 333 is still the first and 334 already the second.
    // Outside 0 to 1000 the call returns false and leaves the colour as it was, hence the 0.
    const Case cases[] = {{0, true, 0x00FFFF}, {333, true, 0x00FFFF}, {334, true, 0x008000},
                          {1000, true, 0x0000FF}, {1001, false, 0}, {-1, false, 0}};
    for (const Case& c : cases) {
        TColor color = 0;
        EXPECT_EQ(s.CheckSectorColor(c.ppt, color), c.found) << c.ppt;
        EXPECT_EQ(color, c.color) << c.ppt;
    }
}
