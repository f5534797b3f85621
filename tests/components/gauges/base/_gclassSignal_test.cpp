/*
 * Covers the conversion between raw digits and scaled values, and the rules the setters keep.
 * Range setters work out the digital range, value range and value per digit, which SetDigit() and
 * SetValue() then use to keep both sides of a sample in step. Samples fire OnValueChange and
 * settings fire OnChange, so the tests count the two apart. Copying between settings objects
 * carries the ranges along and refuses unrelated types.
 */
#include "components/gauges/base/_gclassSignal.h"

#include <gtest/gtest.h>
#include <limits>

namespace {
// Shares the persistent base class but is no signal settings type, which makes it the argument
// Assign() must refuse.
class OtherSettings : public TGaPersistent {};
} // namespace

namespace {

struct Counter {
    int changes = 0;
    int values = 0;
    // The handlers keep a pointer to this counter, so it must stay in place for as long as the
    // channel can fire them.
    void Attach(TChSettings& ch)
    {
        ch.OnChange = [this](QObject*) { ++changes; };
        ch.OnValueChange = [this](QObject*) { ++values; };
    }
};

} // namespace

TEST(SignalSettings, DefaultsConvertBothWays)
{
    TChSettings ch;
    ch.Change();
    EXPECT_FLOAT_EQ(ch.ValuePerDigit(), 0.1f);
    ch.SetDigit(500);
    EXPECT_FLOAT_EQ(ch.Value(), 50.0f);
    ch.SetValue(25.0f);
    EXPECT_EQ(ch.Digit(), 250);
    EXPECT_EQ(ch.AbsDigit(), 250);
    EXPECT_EQ(ch.GetPPT(100.0f), 1000);
    // Values below the scale are not clamped: -10 on a scale of 0 to 100 gives -100 parts per
    // thousand.
    EXPECT_EQ(ch.GetPPT(-10.0f), -100);
    EXPECT_FLOAT_EQ(ch.GetValue(250), 25.0f);
}

TEST(SignalSettings, SymmetricRanges)
{
    TChSettings ch;
    ch.SetDigitalFrom(-1000);
    ch.SetDigitalTo(1000);
    ch.SetValueFrom(-10.0f);
    ch.SetValueTo(10.0f);
    EXPECT_EQ(ch.DigitalRange(), 2000);
    EXPECT_FLOAT_EQ(ch.ValueRange(), 20.0f);
    EXPECT_FLOAT_EQ(ch.ValuePerDigit(), 0.01f);
    // Setting an equal digit is ignored, so 1 goes in first to make 0 a real change. The digit 0
    // is then 1000 above the lower end, and 1000 * 0.01 - 10 = 0.
    ch.SetDigit(1);
    ch.SetDigit(0);
    EXPECT_FLOAT_EQ(ch.Value(), 0.0f);
    EXPECT_EQ(ch.AbsDigit(), 1000);
    EXPECT_FLOAT_EQ(ch.AbsDigitToValue(2000), 10.0f);
}

TEST(SignalSettings, FallingScaleKeepsThePreviousFactors)
{
    TSignalSettings s;
    // The upper end moves first, because a lower end of 100 would equal the default upper end and
    // be refused.
    s.SetValueTo(200.0f);
    s.SetValueFrom(100.0f);
    const float perDigit = s.ValuePerDigit();
    s.SetValueTo(0.0f); // 100 .. 0: falling
    EXPECT_FLOAT_EQ(s.ValueRange(), 100.0f);
    EXPECT_FLOAT_EQ(s.ValuePerDigit(), perDigit);
}

TEST(SignalSettings, ValueSettersGuardTheRange)
{
    TSignalSettings s;
    int changes = 0;
    s.OnChange = [&](QObject*) { ++changes; };
    s.SetValueFrom(5.0f);
    // A zero lower end is replaced by a millionth.
    s.SetValueFrom(0.0f);
    EXPECT_FLOAT_EQ(s.ValueFrom(), 0.000001f);
    changes = 0;
    s.SetValueTo(s.ValueFrom()); // would empty the range
    s.SetValueFrom(s.ValueTo());
    // The digital end and the unit already have these values, so neither call notifies.
    s.SetDigitalTo(1000);
    s.SetValueUnit("%");
    EXPECT_EQ(changes, 0);
    s.SetValueUnit("Hz");
    EXPECT_EQ(changes, 1);
}

TEST(SignalSettings, LogScaleRoundsToPowersOfTen)
{
    TSignalSettings s;
    s.SetLogScale(true);
    s.SetValueTo(500.0f);
    // The upper end goes up to the next power of ten and the lower end goes down, so the scale
    // still covers the range asked for.
    EXPECT_FLOAT_EQ(s.ValueTo(), 1000.0f);
    s.SetValueFrom(0.03f);
    EXPECT_FLOAT_EQ(s.ValueFrom(), 0.01f);
}

TEST(SignalSettings, LongestFormatSection)
{
    // The format is split at its first semicolon only, and the longer side wins. In "0;0.0;zero"
    // the rest stays whole as "0.0;zero".
    const struct {
        const char* format;
        const char* longest;
    } cases[] = {
        {"##0.0", "##0.0"}, {"0.0;-0.000", "-0.000"}, {"0.000;-0", "0.000"},
        {"0.0;0.0", "0.0"}, {"0;0.0;zero", "0.0;zero"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TSignalSettings::GaGetValueFormat(c.format), QString(c.longest)) << c.format;
        TSignalSettings s;
        s.SetValueFormat(c.format);
        EXPECT_EQ(s.LongestFormat(), QString(c.longest));
    }
}

TEST(SignalSettings, SamplesFireValueChangeButNoSettingsChange)
{
    TChSettings ch;
    // Runs before the counter is attached, so nothing it fires is counted.
    ch.Change();
    Counter n;
    n.Attach(ch);
    ch.SetDigit(10);
    ch.SetDigit(10);
    ch.SetValue(ch.Value());
    EXPECT_EQ(n.values, 1);
    EXPECT_EQ(n.changes, 0);
    ch.SetColor(0x00FF00);
    ch.SetPenWidth(2);
    ch.SetVisible(false);
    ch.SetVisible(false);
    EXPECT_EQ(n.changes, 3);
}

TEST(SignalSettings, ASampleAcrossTheWholeIntRangeNeitherOverflowsNorWraps)
{
    TChSettings ch;
    ch.SetDigitalFrom(std::numeric_limits<int>::min());
    ch.SetDigitalTo(std::numeric_limits<int>::max());
    // The distance from the lower end is 4294967295, too large for an int. A wrapped result would
    // be negative and put the value below the scale.
    ch.SetDigit(std::numeric_limits<int>::max());
    EXPECT_EQ(ch.AbsDigit(), std::numeric_limits<int>::max()) << "held to the int range";
    EXPECT_GT(ch.Value(), ch.ValueFrom());
    ch.SetValue(1e30f); // far beyond the scale: the digit stays an int
    EXPECT_EQ(ch.Digit(), std::numeric_limits<int>::max());
    ch.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(ch.Digit(), std::numeric_limits<int>::max()) << "NaN is ignored";
}

TEST(SignalSettings, AssignCopiesRangesNamesAndFormat)
{
    TSignalSettings a;
    a.SetDigitalFrom(-100);
    a.SetDigitalTo(4000);
    a.SetValueFrom(-5.0f);
    a.SetValueTo(60.0f);
    a.SetValueFormat("0.00");
    a.SetValueUnit("Hz");
    a.SetName1("Output");
    a.SetName2("frequency");
    TChSettings b;
    a.AssignTo(&b);
    EXPECT_EQ(b.DigitalFrom(), -100);
    EXPECT_EQ(b.DigitalTo(), 4000);
    EXPECT_FLOAT_EQ(b.ValueFrom(), -5.0f);
    EXPECT_FLOAT_EQ(b.ValueTo(), 60.0f);
    EXPECT_EQ(b.ValueFormat(), "0.00");
    EXPECT_EQ(b.ValueUnit(), "Hz");
    EXPECT_EQ(b.Name1(), "Output");
    EXPECT_EQ(b.Name2(), "frequency");
    // The derived ranges must follow the copied ends: 60 - (-5) = 65 and 4000 - (-100) = 4100.
    EXPECT_FLOAT_EQ(b.ValueRange(), 65.0f);
    EXPECT_EQ(b.DigitalRange(), 4100);
}

TEST(SignalSettings, AssignTakesOnlySignalSettings)
{
    TSignalSettings a;
    a.SetValueUnit("rpm");
    TChSettings b;
    b.Assign(a);
    EXPECT_EQ(b.ValueUnit(), "rpm");
    OtherSettings other;
    EXPECT_ANY_THROW(b.Assign(other));
}
