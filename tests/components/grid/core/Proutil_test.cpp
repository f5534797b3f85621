// Text routines of the grid: matching, classification, conversions, dates, small helpers.
#include "components/grid/core/Proutil.h"

#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

// The fixture replaces the default format settings, which are shared state, with fixed ones: comma
// for thousands, point for decimals, month/day/year for dates. SetUp keeps a copy of what was
// there and TearDown puts it back, so the expectations do not depend on the machine's locale and
// later tests see the old settings.
class ProutilTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = platform::DefaultFormatSettings();
        platform::FormatSettings s;
        s.ThousandSeparator = ',';
        s.DecimalSeparator = '.';
        s.DateSeparator = '/';
        s.ShortDateFormat = "m/d/yyyy";
        platform::SetDefaultFormatSettings(s);
    }
    void TearDown() override { platform::SetDefaultFormatSettings(saved); }
    platform::FormatSettings saved;
};

const QString CRLF = "\r\n";

TEST_F(ProutilTest, MatchesComparisonsAndWildcards)
{
    struct Case {
        const char* pattern;
        const char* text;
        bool ex; // through MatchStrEx instead of MatchStr
        bool expected;
    };
    // ">5" accepts "10" because both sides are compared as numbers; as texts "10" would sort
    // before "5". The date pair holds only when read month first: 1 February is after 5 January,
    // while 2 January would be before 1 May. In "a*;b*&c*" the & applies to the whole left side,
    // so "abc" passes a* but fails on c*.
    const Case cases[] = {
        {"a*c", "abc", false, true},       {"a?c", "abc", false, true},   {"a?c", "ac", false, false},
        {"!a*", "bcd", false, true},       {"!a*", "abc", false, false},  {">5", "10", false, true},
        {">=5", "5", false, true},         {">5", "5", false, false},     {"<5", "10", false, false},
        {">=5", "6", true, true},          {">=5", "5", true, false},     {"ab* | cd*", "cdx", true, true},
        {"ab*&*b", "ab", true, true},      {"ab*&*b", "axb", true, false}, {"a*;b*&c*", "abc", true, false},
        {"ab|", "ab", true, true},         {"ab|", "", true, true},       {">1&<3", "2", false, true},
        {">1&<3", "4", false, false},      {">1/5/2020", "2/1/2020", false, true},
        {"*", "", false, true},            {"***x", "aax", false, true},  {"\"ab\"", "ab", false, true},
        {"ABC", "abc", true, true},
    };
    for (const Case& c : cases) {
        // The last argument makes the match depend on case in both functions, so the rows that go
        // through MatchStrEx ignore case and the MatchStr rows do not. That is why "ABC" accepts
        // "abc" in the table and refuses it below.
        const bool got = c.ex ? MatchStrEx(c.pattern, c.text, false) : MatchStr(c.pattern, c.text, true);
        EXPECT_EQ(got, c.expected) << c.pattern << " vs " << c.text;
    }
    EXPECT_FALSE(MatchStr("ABC", "abc", true));
}

TEST_F(ProutilTest, ClassifiesTexts)
{
    EXPECT_EQ(TextType("=SUM", false), ttFormula);
    EXPECT_EQ(TextType("<B>x</B>", false), ttText);
    // The same text counts as HTML only when the second argument allows it.
    EXPECT_EQ(TextType("<B>x</B>", true), ttHTML);
    EXPECT_EQ(TextType("", true), ttText);
    EXPECT_EQ(TextType("=", false), ttFormula);
    EXPECT_EQ(TextType("{\\rtf1}", false), ttRTF);
    EXPECT_EQ(TextType(EncodeWideStr("x"), false), ttUnicode);
    struct Case {
        const char* text;
        TAutoType type;
    };
    // One thousand separator is enough to make a whole number such as "12,345" a float, but it
    // needs a digit in front, so ",5" stays a string.
    const Case cases[] = {{"-12", atNumeric}, {"1,234.5", atFloat}, {"1.2.3", atString}, {"--1", atString},
                          {"12a", atString},  {"", atString},       {",5", atString},    {"12,345", atFloat}};
    for (const Case& c : cases)
        EXPECT_EQ(IsType(c.text), c.type) << c.text;
    // Parentheses are read as the accounting form of a negative number and turn into a leading
    // minus.
    EXPECT_EQ(RemoveSeps("(1,234.50)"), "-1234.50");
    EXPECT_EQ(RemoveSeps("$ -12"), "-12");
    EXPECT_EQ(RemoveSeps("12 kg"), "12");
    EXPECT_EQ(RemoveSeps(""), "");
    EXPECT_TRUE(IsURL("see http://x"));
    EXPECT_TRUE(IsURL("mailto:a@b"));
    QString url = "http://host/x";
    StripURLProtocol(url);
    EXPECT_EQ(url, "host/x");
}

TEST_F(ProutilTest, LineBreakConversions)
{
    QString t = "a" + CRLF + "b";
    LineFeedsToCSV(t);
    EXPECT_EQ(t, "\"a\nb\"");
    t = "a\nb";
    CSVToLineFeeds(t);
    EXPECT_EQ(t, "a\r\nb");
    t = "a\r\nb";
    // Each LF becomes CR LF without a look at what precedes it, so text that already has CR LF
    // ends up with a second CR. Pass in bare LFs only.
    CSVToLineFeeds(t);
    EXPECT_EQ(t, "a\r\r\nb");
    EXPECT_EQ(LineFeedsToXLS("a\r\nb"), "a\nb");
    t = "a\r\nb";
    LineFeedsToJava(t);
    EXPECT_EQ(t, "a~b");
    JavaToLineFeeds(t);
    EXPECT_EQ(t, "a\r\nb");
    t = "a\\nb";
    CLFToLF(t);
    EXPECT_EQ(t, "a\rb");
    EXPECT_EQ(LFToCLF("a\r\nb"), "a\\nb");
    // The nested replace builds "a", tab, character 8, "b": CR is stored as a tab and LF as
    // character 8. A tab on its own is therefore not a line break, as the FileToLf check on "a\tb"
    // shows.
    EXPECT_EQ(LfToFile("a\r\nb"), QString("a\tb").replace('b', QString(QChar(8)) + "b"));
    EXPECT_EQ(FileToLf(LfToFile("a\r\nb"), true), "a\r\nb");
    // With false only the first line comes back.
    EXPECT_EQ(FileToLf(LfToFile("a\r\nb"), false), "a");
    EXPECT_EQ(FileToLf("a\tb", true), "a\tb");
    t = "one\r\ntwo\rthree";
    EXPECT_EQ(GetNextLine(t, true), "one");
    EXPECT_EQ(t, "two\rthree");
    // With false the rest is thrown away: "three" is lost and the text is left empty.
    EXPECT_EQ(GetNextLine(t, false), "two");
    EXPECT_EQ(t, "");
    EXPECT_EQ(LinesInText("a\rb\rc", true), 3);
    EXPECT_EQ(LinesInText("a\rb\rc", false), 1);
    EXPECT_EQ(CSVQuotes("a\"b"), "a\"\"b");
    // A doubled quote shrinks to one and a single quote is dropped.
    EXPECT_EQ(DoubleToSingleChar('"', "a\"\"b\"c"), "a\"bc");
}

TEST_F(ProutilTest, HtmlLineBreaksKeepTheirOwnTags)
{
    EXPECT_EQ(HTMLLineBreaks("a\rb"), "a<br>b");
    EXPECT_EQ(HTMLLineBreaks("a<b & \"c\""), "a&lt;b &amp; &quot;c&quot;");
    EXPECT_EQ(HTMLLineBreaks("<i>x</i>"), "<i>x</i>");
    // The lowest byte comes first in the result, so 0x56, 0x34, 0x12 reads "563412".
    EXPECT_EQ(HTMLColor(0x00123456), "563412");
}

TEST_F(ProutilTest, WideTextEncodingRoundTrips)
{
    const QString wide(QChar(0x4E2D));
    const QString encoded = EncodeWideStr(wide);
    // Two marker characters, then the high and the low byte of the one character, each as a
    // character of its own.
    ASSERT_EQ(encoded.size(), 4);
    EXPECT_EQ(encoded.left(2), "|\\");
    EXPECT_EQ(encoded[2].unicode(), 0x4E);
    EXPECT_EQ(encoded[3].unicode(), 0x2D);
    EXPECT_EQ(DecodeWideStr(encoded), wide);
    EXPECT_EQ(DecodeWideStr(encoded + QChar(0x41)), wide) << "an odd last byte is ignored";
    EXPECT_EQ(DecodeWideStr("plain"), "plain");
}

TEST_F(ProutilTest, ShortDates)
{
    EXPECT_EQ(StrToShortdateUS("12/31/99"), platform::EncodeDate(1999, 12, 31));
    EXPECT_EQ(StrToShortDateEU("1.2.05"), platform::EncodeDate(2005, 2, 1));
    // Too few parts or a part that is no number gives 0, while three good numbers that name no
    // real day throw.
    EXPECT_EQ(StrToShortDateEU("1/2"), 0.0);
    EXPECT_EQ(StrToShortDateEU("x/2/3"), 0.0);
    EXPECT_THROW(StrToShortdateUS("2/30/01"), platform::EConvertError);
    TDateTime d = 0;
    EXPECT_TRUE(StrToShortDateLocal("4/30/2021", d));
    EXPECT_EQ(d, platform::EncodeDate(2021, 4, 30));
    EXPECT_FALSE(StrToShortDateLocal("4/31/2021", d));
    EXPECT_FALSE(StrToShortDateLocal("13/1/2021", d));
    const TDateTime jan31 = platform::EncodeDate(2020, 1, 31);
    EXPECT_EQ(GetNextDate(jan31, 0, 0, 3, 0), jan31 + 3);
    EXPECT_EQ(GetNextDate(platform::EncodeDate(2020, 12, 15), 0, 1, 0, 0), platform::EncodeDate(2021, 1, 15));
    EXPECT_EQ(GetNextDate(jan31, 1, 0, 0, 0), platform::EncodeDate(2021, 1, 31));
    EXPECT_EQ(GetNextDate(jan31, 0, 0, 0, 7), jan31 + 7);
    // The day is not cut to the length of the month: 31 January plus one month would be 31
    // February, which cannot be encoded.
    EXPECT_THROW(GetNextDate(jan31, 0, 1, 0, 0), platform::EConvertError);
}

TEST_F(ProutilTest, SmallHelpers)
{
    TGridCoord cell{-1, -1};
    EXPECT_TRUE(NameToCell("r2c10", cell));
    // The name gives the row first, the coordinate holds the column first.
    EXPECT_EQ(cell, (TGridCoord{10, 2}));
    EXPECT_FALSE(NameToCell("R1C", cell));
    EXPECT_FALSE(NameToCell("RxC1", cell));
    EXPECT_EQ(cell, (TGridCoord{10, 2}));
    EXPECT_EQ(CheckLimits(50, 0, 10), 10);
    EXPECT_EQ(CheckLimits(-5, 0, 10), -5);
    // Equal limits mean no limit.
    EXPECT_EQ(CheckLimits(7, 3, 3), 7);
    EXPECT_EQ(ShiftCase("mcdonald"), "McDonald");
    EXPECT_EQ(ShiftCase("john mcdonald"), "John McDonald");
    EXPECT_EQ(ShiftCase("henry ii"), "Henry II");
    EXPECT_EQ(ShiftCase("o'neil-smith"), "O'Neil-Smith");
    int pos = -1;
    // Positions count from 1 and the doubled quote at 2 and 3 is skipped.
    EXPECT_EQ(SinglePos('"', "a\"\"b\"c", pos), 5);
    EXPECT_EQ(NumSingleChar('"', "a\"\"b\"c\""), 2);
    QString tokens = "a,b";
    EXPECT_EQ(GetToken(tokens, ","), "a");
    EXPECT_EQ(tokens, "b");
    // Without a separator left the result is empty and the text stays, so a caller has to take the
    // last token from the text itself.
    EXPECT_EQ(GetToken(tokens, ","), "");
    EXPECT_EQ(tokens, "b");
    EXPECT_EQ(FIPos("BC", "abc"), 2);
    EXPECT_EQ(VarCharPosNC('B', "abc", pos), 2);
    EXPECT_EQ(StrPosWide("", "abc"), 0);
    EXPECT_EQ(FirstChar("xyc", "abc"), QChar('c'));
    EXPECT_TRUE(IsInGridRect({1, 1, 3, 3}, 3, 1));
    EXPECT_FALSE(IsInGridRect({1, 1, 3, 3}, 4, 1));
    QString pw = "secret";
    StringToPassword(pw, '*');
    EXPECT_EQ(pw, "******");
    QString oem = QString::fromUtf8("Ä");
    StringToOem(oem);
    EXPECT_EQ(oem, QString(QChar(0x8E)));
    OemToString(oem);
    EXPECT_EQ(oem, QString::fromUtf8("Ä"));
}

} // namespace
