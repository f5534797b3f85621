// Fixed-point texts carried between machines that write the two decimal separators: a number's
// one separator becomes this machine's, and nothing else in a text changes.
#include "platform/FixedPoint.h"

#include <gtest/gtest.h>

TEST(FixedPointSeparator, ANumbersOneSeparatorBecomesThisMachines)
{
    // Only a text that is a number as a whole is changed: an optional sign in front, digits, and
    // one separator, which may come first or last as in ",5" and "5,". Two separators ("1,2.5"), a
    // letter ("12,5A"), a lone "," or a sign in the middle leave the text as it is.
    const struct {
        const char* text;
        const char* separator;
        const char* result;
    } cases[] = {
        {"12,5", ".", "12.5"},   {"12.5", ",", "12,5"},   {"-0,25", ".", "-0.25"},
        {"+1.0", ",", "+1,0"},   {",5", ".", ".5"},       {"5,", ".", "5."},
        {"12.5", ".", "12.5"},   {"12", ",", "12"},       {"1,2.5", ".", "1,2.5"},
        {"1.2.5", ",", "1.2.5"}, {"12,5A", ".", "12,5A"}, {"0.4 ( 0.5 )", ",", "0.4 ( 0.5 )"},
        {",", ".", ","},         {"", ".", ""},           {"5-,1", ".", "5-,1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::WithDecimalSeparator(QString::fromLatin1(c.text), QString::fromLatin1(c.separator)),
                  QString::fromLatin1(c.result))
            << c.text << " with " << c.separator;
}

TEST(FixedPointSeparator, SameTextsAreTheSameValueWrittenWithEitherSeparator)
{
    // Texts are compared, not values: "1.0" and "1.00" differ. "1,2.5" and "1.2,5" have two
    // separators each, so neither counts as the other's spelling.
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"12,5", "12.5", true}, {"-0.25", "-0,25", true}, {"7", "7", true},  {"ON", "ON", true},
        {"1.0", "1.00", false}, {"12,5", "12.6", false},  {"5", "5.0", false}, {"ON", "on", false},
        {"1,2.5", "1.2,5", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::SameFixedPointText(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.same)
            << c.a << " / " << c.b;
}
