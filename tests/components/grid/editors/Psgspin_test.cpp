// The spin edit's values: reading with fallbacks, clamps, stepping of every kind (the date or
// time field under the caret, in the locale's date order) and the key rules; then the spin
// button's layout, keys and repeat, and the spin edit widget itself.
#include "components/grid/editors/PsgspinValues.h"

#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

platform::FormatSettings DayFirst()
{
    platform::FormatSettings fs;
    fs.DecimalSeparator = ',';
    fs.ThousandSeparator = '.';
    fs.DateSeparator = '/';
    fs.TimeSeparator = ':';
    fs.ShortDateFormat = "dd/mm/yyyy";
    fs.LongTimeFormat = "hh:nn:ss";
    return fs;
}

platform::FormatSettings MonthFirst()
{
    platform::FormatSettings fs;
    fs.DecimalSeparator = '.';
    fs.ThousandSeparator = ',';
    fs.DateSeparator = '/';
    fs.TimeSeparator = ':';
    fs.ShortDateFormat = "mm/dd/yyyy";
    fs.LongTimeFormat = "hh:nn:ss";
    return fs;
}

// Pins the separators and the clock for one test.
class SpinValues : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetDefaultFormatSettings(MonthFirst());
        platform::SetClockForTests(&clock);
    }
    void TearDown() override
    {
        platform::SetClockForTests(nullptr);
        platform::SetDefaultFormatSettings(platform::FormatSettings::FromSystemLocale());
    }
    platform::ManualClock clock{QDateTime(QDate(2026, 3, 14), QTime(15, 9, 26))};
};

TSpinSettings Kind(TPsgSpinType t)
{
    TSpinSettings s;
    s.SpinType = t;
    return s;
}

TEST_F(SpinValues, UnreadableTextFallsBackPerKind)
{
    TSpinSettings s;
    s.MinValue = 7;
    s.MinFloatValue = 2.5;
    s.MinDateValue = 100;
    EXPECT_EQ(SpinTextToInt(s, "abc"), 7);
    EXPECT_EQ(SpinTextToInt(s, "99999999999"), 7); // beyond the integer range
    EXPECT_EQ(SpinTextToInt(s, "$1F"), 31);
    EXPECT_DOUBLE_EQ(SpinTextToFloat(s, "1,5"), 2.5); // comma is no decimal separator here
    EXPECT_DOUBLE_EQ(SpinTextToFloat(s, "1.5"), 1.5);
    EXPECT_DOUBLE_EQ(SpinTextToTime("25:00:00"), 0.0);
    EXPECT_DOUBLE_EQ(SpinTextToDate(s, "13/45/2003"), 100.0);
    const double now = platform::NowDateTime();
    EXPECT_DOUBLE_EQ(SpinTextToDate(s, "0"), now);
    EXPECT_DOUBLE_EQ(SpinTextToDate(s, ""), now);
}

TEST_F(SpinValues, EqualLimitsMeanNoClamp)
{
    TSpinSettings s;
    s.MinValue = s.MaxValue = 5;
    EXPECT_EQ(CheckValue(s, 1000), 1000);
    EXPECT_EQ(CheckValue(s, -3), -3);
    s.MaxValue = 10;
    EXPECT_EQ(CheckValue(s, 1000), 10);
    EXPECT_EQ(CheckValue(s, -3), 5);
    s.MinFloatValue = s.MaxFloatValue = 1;
    EXPECT_DOUBLE_EQ(CheckFloatValue(s, 55.5), 55.5);
    // Without limits a step past the integer range stops at its end instead of wrapping.
    s.MinValue = s.MaxValue = 0;
    s.Increment = 1000;
    EXPECT_EQ(SpinStepText(s, "2147483000", 0, true), "2147483647");
}

TEST_F(SpinValues, FloatTextsGeneralOrFixed)
{
    TSpinSettings s = Kind(sptFloat);
    s.MaxFloatValue = 1e9;
    EXPECT_EQ(SpinFloatToText(s, 1.5), "1.5");
    EXPECT_EQ(SpinFloatToText(s, 0.1 + 0.2), "0.3");
    s.Precision = 2;
    EXPECT_EQ(SpinFloatToText(s, 1.5), "1.50");
    EXPECT_EQ(SpinFloatToText(s, 12345.678), "12345.68");
    s.MinFloatValue = -10;
    EXPECT_EQ(SpinFloatToText(s, -0.001), "0.00");
    EXPECT_EQ(SpinFloatToText(s, -2.25), "-2.25");
    platform::SetDefaultFormatSettings(DayFirst());
    EXPECT_EQ(SpinFloatToText(s, 3.125), "3,13");
}

struct StepCase {
    const char* name;
    TPsgSpinType type;
    bool dayFirst;
    const char* text;
    int caret;
    bool up;
    const char* expected;
};

class SpinSteps : public SpinValues, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SpinSteps, StepsTheFieldUnderTheCaret)
{
    const StepCase& c = GetParam();
    platform::SetDefaultFormatSettings(c.dayFirst ? DayFirst() : MonthFirst());
    TSpinSettings s = Kind(c.type);
    s.IncrementFloat = 0.25;
    s.Precision = c.type == sptFloat ? 2 : 0;
    EXPECT_EQ(SpinStepText(s, c.text, c.caret, c.up), QString(c.expected));
}

const StepCase stepCases[] = {
    {"IntUp", sptNormal, false, "41", 0, true, "42"},
    {"IntNoNumberStepsFromMin", sptNormal, false, "abc", 0, true, "1"},
    {"IntClampedAtMax", sptNormal, false, "100", 0, true, "100"},
    {"IntClampedAtMin", sptNormal, false, "0", 0, false, "0"},
    {"FloatUp", sptFloat, false, "1.25", 0, true, "1.50"},
    {"FloatDownDayFirst", sptFloat, true, "1,25", 0, false, "1,00"},
    {"TimeHoursWrapUp", sptTime, false, "23:30:00", 1, true, "00:30:00"},
    {"TimeHoursWrapDown", sptTime, false, "00:10:00", 0, false, "23:10:00"},
    {"TimeMinutes", sptTime, false, "10:59:00", 4, true, "11:00:00"},
    {"TimeSeconds", sptTime, false, "10:00:00", 8, false, "09:59:59"},
    {"TimeNoSeparatorStepsSeconds", sptTime, false, "7", 0, true, "07:00:01"},
    {"DateDayFirstMonthField", sptDate, true, "31/01/2003", 4, true, "28/02/2003"},
    {"DateDayFirstDayField", sptDate, true, "31/01/2003", 1, true, "01/02/2003"},
    {"DateDayFirstYearField", sptDate, true, "31/01/2003", 8, false, "31/01/2002"},
    {"DateMonthFirstMonthField", sptDate, false, "01/31/2003", 1, true, "02/28/2003"},
    {"DateMonthFirstDayField", sptDate, false, "01/31/2003", 4, true, "02/01/2003"},
    {"DateLeapDayYearUp", sptDate, true, "29/02/2024", 9, true, "28/02/2025"},
    {"DateLeapDayYearDown", sptDate, false, "02/29/2024", 9, false, "02/28/2023"},
    {"DateNoSeparatorStepsYear", sptDate, true, "0", 1, true, "14/03/2027"},
};
INSTANTIATE_TEST_SUITE_P(Kinds, SpinSteps, ::testing::ValuesIn(stepCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct KeyCase {
    const char* name;
    TPsgSpinType type;
    bool dayFirst;
    char16_t key;
    const char* text;
    int caret;
    bool selected;
    bool editorEnabled;
    bool accepted;
    char16_t becomes;
};

class SpinKeys : public SpinValues, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SpinKeys, FiveKeyRules)
{
    const KeyCase& c = GetParam();
    platform::SetDefaultFormatSettings(c.dayFirst ? DayFirst() : MonthFirst());
    TSpinSettings s = Kind(c.type);
    s.Precision = 2;
    QChar key(c.key);
    EXPECT_EQ(SpinIsValidChar(s, key, c.text, c.caret, c.selected, c.editorEnabled), c.accepted);
    if (c.accepted) {
        EXPECT_EQ(key, QChar(c.becomes));
    }
}

const KeyCase keyCases[] = {
    {"Digit", sptNormal, false, u'7', "1", 1, false, true, true, u'7'},
    {"Letter", sptNormal, false, u'x', "1", 1, false, true, false, 0},
    {"ReturnRefused", sptNormal, false, 13, "1", 1, false, true, false, 0},
    {"BackspaceAccepted", sptNormal, false, 8, "1", 1, false, true, true, 8},
    {"TimeSepOnlyInTime", sptNormal, false, u':', "1", 1, false, true, false, 0},
    {"TimeSepInTime", sptTime, false, u':', "1", 1, false, true, true, u':'},
    {"ThirdTimeSepRefused", sptTime, false, u':', "1:2:3", 5, false, true, false, 0},
    {"DateSepOnlyInDate", sptTime, false, u'/', "1", 1, false, true, false, 0},
    {"DateSepInDate", sptDate, false, u'/', "1", 1, false, true, true, u'/'},
    {"FloatPrecisionFull", sptFloat, false, u'5', "1.25", 4, false, true, false, 0},
    {"FloatBeforeSeparator", sptFloat, false, u'5', "1.25", 1, false, true, true, u'5'},
    {"FloatSelectionReplaces", sptFloat, false, u'5', "1.25", 4, true, true, true, u'5'},
    {"FloatBackspaceAtLimit", sptFloat, false, 8, "1.25", 4, false, true, true, 8},
    {"ThousandBecomesDecimal", sptFloat, false, u',', "12", 2, false, true, true, u'.'},
    {"ThousandBecomesDecimalDayFirst", sptFloat, true, u'.', "12", 2, false, true, true, u','},
    {"SecondDecimalRefused", sptFloat, false, u',', "1.2", 3, false, true, false, 0},
    {"DisabledDigitRefused", sptNormal, false, u'7', "1", 1, false, false, false, 0},
    {"DisabledBackspaceRefused", sptNormal, false, 8, "1", 1, false, false, false, 0},
    {"DisabledEscapeAccepted", sptNormal, false, 27, "1", 1, false, false, true, 27},
};
INSTANTIATE_TEST_SUITE_P(Rules, SpinKeys, ::testing::ValuesIn(keyCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
