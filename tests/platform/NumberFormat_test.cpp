/*
 * Checks number formatting and parsing through tables of inputs and expected results, with the
 * separators passed in explicitly so that the machine's locale does not decide the outcome.
 * Rounding to integers comes first, then pattern and directive formatting, then reading text back.
 * Reading is tested in two forms: the Try functions report failure by their result, while their
 * plain counterparts raise EConvertError.
 */
#include "platform/NumberFormat.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

FormatSettings Dot()
{
    // Both separators are set, so the expected strings do not depend on what a new FormatSettings
    // holds.
    FormatSettings s;
    s.DecimalSeparator = '.';
    s.ThousandSeparator = ',';
    return s;
}

FormatSettings Comma()
{
    FormatSettings s;
    s.DecimalSeparator = ',';
    s.ThousandSeparator = '.';
    return s;
}

} // namespace

TEST(Round, HalvesGoToTheEvenNeighbourAndTruncGoesTowardZero)
{
    // A tie goes to the even integer: 2.5 gives 2 but 3.5 gives 4. The last row puts a tie at
    // 1e12, beyond 32 bits, where the double still holds the half exactly.
    struct Case { double v; qint64 round, trunc; };
    const Case cases[] = {
        {2.5, 2, 2}, {3.5, 4, 3}, {-2.5, -2, -2}, {-3.5, -4, -3}, {0.5, 0, 0}, {1.5, 2, 1},
        {2.4999, 2, 2}, {2.5001, 3, 2}, {-0.7, -1, 0}, {11999.5, 12000, 11999}, {1e12 + 0.5, 1000000000000, 1000000000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Round(c.v), c.round) << c.v;
        EXPECT_EQ(Trunc(c.v), c.trunc) << c.v;
    }
}

TEST(FormatFloat, PatternsSectionsAndRounding)
{
    // Ties here differ from Round: pattern "0" turns 2.5 into 3, not 2. The double nearest 2.675
    // lies slightly below it, so rounding the binary value would give 2.67; the expected 2.68
    // needs rounding on the decimal digits. An empty pattern gives up to 15 significant digits.
    struct Case { const char* pattern; double value; const char* expected; };
    const Case cases[] = {
        {"##0.0", 12.34, "12.3"},
        {"##0.0", 0, "0.0"},
        {"##0.0", 1234.56, "1234.6"},
        {"##0.0", -5.25, "-5.3"},   // halves away from zero in the decimal digits
        {"##0.0", 0.05, "0.1"},
        {"##0.0", -0.01, "0.0"},    // never "-0.0"
        {"0.00", 2.675, "2.68"},
        {"0.00", 1, "1.00"},
        {"0.00", 0.004, "0.00"},
        {"0", 0, "0"},
        {"0", 2.5, "3"},
        {"0", 99.6, "100"},
        {"#", 0, ""},
        {"##0", 75, "75"},
        {"000", 7, "007"},
        {"#,##0", 1234567, "1,234,567"},
        {"#,##0", 999, "999"},
        {"#,##0", -1234, "-1,234"},
        {"#,##0.00", 1234.5, "1,234.50"},
        {"0.##", 1, "1"},
        {"0.##", 1.5, "1.5"},
        {"0.##", 1.005, "1.01"},
        {"0.0#", 1.25, "1.25"},
        {"0.0#", 1.2, "1.2"},
        {"0;(0);zero", 5, "5"},
        {"0;(0);zero", -5, "(5)"},
        {"0;(0);zero", 0, "zero"},
        {"0.0;(0.0);zero", -0.01, "zero"}, // rounds to zero: the zero section
        {"0;;zero", -5, "-5"},            // empty negative section: the first one, with a sign
        {"0.0 'V'", 230.04, "230.0 V"},
        {"\"x=\"0", 3, "x=3"},
        {"0.00E+00", 12345, "1.23E+04"},
        {"0.00E+00", 0.00012345, "1.23E-04"},
        {"0.0E-0", 1500, "1.5E3"},
        {"", 0.1, "0.1"},
        {"", 1e20, "1E20"},
        {"", 1.5e-6, "1.5E-6"},
        {"", -12.5, "-12.5"},
        {"", 1.0 / 3, "0.333333333333333"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFloat(c.pattern, c.value, Dot()), QString(c.expected))
            << c.pattern << " " << c.value;
}

TEST(FormatFloat, UsesTheSettingsSeparators)
{
    // The comma and point in a pattern only mark grouping and the decimal place; the characters
    // written come from the settings, so 1234.5 becomes 1.234,50.
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5, Comma()), "1.234,50");
    EXPECT_EQ(FloatToStr(0.5, Comma()), "0,5");
}

TEST(Format, Directives)
{
    struct Case { const char* format; std::vector<FormatArg> args; const char* expected; };
    // A star takes its width from the arguments before the value, so {4, 1} prints 1 in four
    // columns. Indexes such as %1:s count from zero. Precision pads integers with zeros but cuts
    // strings short.
    const std::vector<Case> cases = {
        {"%d", {42}, "42"},
        {"%5d|%-5d|", {42, -7}, "   42|-7   |"},
        {"%.3d", {-7}, "-007"},
        {"%x", {255}, "FF"},
        {"%.4x", {10}, "000A"},
        {"%.2f", {2.345}, "2.35"},
        {"%.2f", {-0.001}, "0.00"},
        {"%f", {1.0}, "1.00"},
        {"%.0f", {2.5}, "3"},
        {"%n", {1234567.891}, "1,234,567.89"},
        {"%.2n MB", {1536.0 * 1024}, "1,572,864.00 MB"},
        {"%0.0n Bytes", {123456.0}, "123,456 Bytes"},
        {"%e", {1234.5}, "1.23450000000000E+003"},
        {"%g", {0.25}, "0.25"},
        {"%s=%s", {QString("a"), QString("b")}, "a=b"},
        {"%.2s", {QString("abcdef")}, "ab"},
        {"100%%", {}, "100%"},
        {"%1:s %0:s", {QString("a"), QString("b")}, "b a"},
        {"%*d", {4, 1}, "   1"},
    };
    for (const Case& c : cases) {
        // Catching inside the loop reports an unexpected error against its own format and lets the
        // remaining cases run.
        try {
            EXPECT_EQ(Format(c.format, c.args, Dot()), QString(c.expected)) << c.format;
        } catch (const EConvertError& e) {
            ADD_FAILURE() << c.format << ": " << e.what();
        }
    }
}

TEST(Format, MismatchedArgumentsRaise)
{
    EXPECT_THROW(Format("%d", {"x"}, Dot()), EConvertError);
    EXPECT_THROW(Format("%s", {qint64(1)}, Dot()), EConvertError);
    EXPECT_THROW(Format("%d %d", {qint64(1)}, Dot()), EConvertError);
    EXPECT_THROW(Format("%q", {qint64(1)}, Dot()), EConvertError);
    EXPECT_THROW(Format("50%", {}, Dot()), EConvertError);
    // The argument fits the directive, so only the width, too large for 32 bits, can cause the
    // error.
    EXPECT_THROW(Format("%99999999999d", {1}, Dot()), EConvertError);
    // A negative width is refused when it comes through the star, although a literal %-5d means
    // left alignment.
    EXPECT_THROW(Format("%*d", {-5, 1}, Dot()), EConvertError);
}

TEST(StrToFloat, OnlyTheSettingsSeparatorIsADecimalPoint)
{
    double v = 0;
    EXPECT_TRUE(TryStrToFloat(" 12.34 ", v, Dot()));
    EXPECT_DOUBLE_EQ(v, 12.34);
    // The point is the thousand separator in these settings, yet it is still refused: grouping is
    // not accepted on input.
    EXPECT_FALSE(TryStrToFloat("12.34", v, Comma()));
    EXPECT_TRUE(TryStrToFloat("12,34", v, Comma()));
    EXPECT_DOUBLE_EQ(v, 12.34);
    EXPECT_TRUE(TryStrToFloat("-1e3", v, Dot()));
    EXPECT_DOUBLE_EQ(v, -1000);
    for (const char* bad : {"", " ", "abc", "1.2.3", "1,5", "--1", "e5", "nan", "inf"})
        EXPECT_FALSE(TryStrToFloat(bad, v, Dot())) << bad;
    EXPECT_THROW(StrToFloat("x", Dot()), EConvertError);
}

TEST(StrToInt, DecimalAndHexadecimal)
{
    struct Case { const char* text; bool ok; qint64 value; };
    const Case cases[] = {
        {"12", true, 12}, {" -12 ", true, -12}, {"+7", true, 7}, {"$FF", true, 255},
        {"0x10", true, 16}, {"", false, 0}, {"1.5", false, 0}, {"--1", false, 0}, {"$", false, 0},
    };
    for (const Case& c : cases) {
        qint64 v = 0;
        EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << c.text;
        // The value is compared only after success, so nothing is required of v when parsing
        // fails.
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    EXPECT_THROW(StrToInt("x"), EConvertError);
}
