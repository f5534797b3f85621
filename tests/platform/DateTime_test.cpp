/*
 * Checks date-time values held as a double, whose whole part counts days and whose fraction is the
 * time of day. The tests go from encoding and decoding to formatting by pattern, translating Qt
 * patterns, and parsing text back into dates. Formatting and parsing take their separators,
 * patterns and names from a FormatSettings passed in, so each test sets the fields it depends on.
 * The round-trip test ties the two directions together by parsing what was just formatted.
 */
#include "platform/DateParse.h"
#include "platform/DateTime.h"
#include "platform/NumberFormat.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Pins the separators and patterns that the expected strings rely on. Day and month names keep
// their defaults, which the formatting tests expect to be English.
FormatSettings Fixed()
{
    FormatSettings s;
    s.DateSeparator = '/';
    s.TimeSeparator = ':';
    s.ShortDateFormat = "yyyy/mm/dd";
    s.LongDateFormat = "dddd d mmmm yyyy";
    s.ShortTimeFormat = "hh:nn";
    s.LongTimeFormat = "hh:nn:ss";
    return s;
}

} // namespace

TEST(DateTime, DaysSince1899_12_30)
{
    struct Case { int y, mo, d, h, mi, s, ms; double value; };
    const Case cases[] = {
        {1899, 12, 30, 0, 0, 0, 0, 0.0},
        {1899, 12, 31, 0, 0, 0, 0, 1.0},
        {1900, 1, 1, 12, 0, 0, 0, 2.5},
        {1899, 12, 29, 6, 0, 0, 0, -1.25}, // before the epoch the time still counts forward
        {2000, 1, 1, 0, 0, 0, 0, 36526.0},
        {2026, 12, 12, 18, 0, 0, 0, 46368.75},
    };
    for (const Case& c : cases) {
        const QDateTime qt(QDate(c.y, c.mo, c.d), QTime(c.h, c.mi, c.s, c.ms));
        // Both directions are checked for each row. For -1.25 the day is -1 and the time is 0.25
        // of a day, so the result is 06:00 on 29 December, not 18:00 on the 28th.
        EXPECT_DOUBLE_EQ(DateTimeFromQDateTime(qt), c.value) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(QDateTimeFromDateTime(c.value), qt) << c.value;
    }
    EXPECT_FALSE(QDateTimeFromDateTime(std::nan("")).isValid());
}

TEST(DateTime, EncodeAndDecode)
{
    // Adding the two parts works because the day number is positive. Before the epoch the fraction
    // would have to be subtracted: -1 + 0.25 gives -0.75, which is a different day and time.
    const TDateTime v = EncodeDate(2024, 2, 29) + EncodeTime(13, 5, 9, 250);
    int y, mo, d, h, mi, s, ms;
    DecodeDate(v, y, mo, d);
    DecodeTime(v, h, mi, s, ms);
    EXPECT_EQ(QList<int>({y, mo, d, h, mi, s, ms}), QList<int>({2024, 2, 29, 13, 5, 9, 250}));
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    // 23:59:59.9996 rounds to the next midnight rather than to "24:00".
    DecodeTime(1.0 - 0.0004 / 86400, h, mi, s, ms);
    // The value lies 0.4 ms before midnight, so rounding to whole milliseconds fills the day and
    // the hour must wrap to 0.
    EXPECT_EQ(h, 0);
}

TEST(FormatDateTime, Specifiers)
{
    const TDateTime v = EncodeDate(2026, 3, 7) + EncodeTime(14, 5, 9, 42); // a Saturday
    struct Case { const char* pattern; const char* expected; };
    // "mm" means month or minutes depending on what precedes it, so "mm/dd hh:mm" uses both
    // meanings in one pattern. The am/pm markers also switch the hour to the 12-hour clock,
    // turning 14 into 2, and the output follows the letter case of the marker.
    const Case cases[] = {
        {"yyyy-mm-dd", "2026-03-07"},
        {"yy/m/d", "26/3/7"},
        {"hh:nn:ss", "14:05:09"},
        {"hh:mm", "14:05"},       // "mm" right after "hh" is minutes
        {"h:m", "14:5"},
        {"hh mm", "14 05"},       // a literal between keeps the hour context
        {"mm/dd hh:mm", "03/07 14:05"},
        {"hh:nn:ss.zzz", "14:05:09.042"},
        {"ddd dddd mmm mmmm", "Sat Saturday Mar March"},
        {"ddddd", "2026/03/07"},
        {"dddddd", "Saturday 7 March 2026"},
        {"t", "14:05"},
        {"tt", "14:05:09"},
        {"c", "2026/03/07 14:05:09"},
        {"h:nn am/pm", "2:05 pm"},
        {"h:nn A/P", "2:05 P"},
        {"hh:nn AMPM", "02:05 PM"},
        {"'yyyy' \"hh\" yyyy", "yyyy hh 2026"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTime(c.pattern, v, Fixed()), QString(c.expected)) << c.pattern;
}

TEST(FormatDateTime, MidnightAndSeparators)
{
    FormatSettings s = Fixed();
    EXPECT_EQ(FormatDateTime("c", EncodeDate(2026, 1, 2), s), "2026/01/02"); // no time at midnight
    EXPECT_EQ(FormatDateTime("h am/pm", EncodeTime(0, 30, 0, 0), s), "12 am");
    s.DateSeparator = '.';
    s.TimeSeparator = '-';
    // The '/' and ':' in a pattern stand for the configured separators, hence '.' and '-' in the
    // result. Hours and minutes asked for by name are written even at midnight, unlike with "c".
    EXPECT_EQ(FormatDateTime("d/m/yyyy hh:nn", EncodeDate(2026, 1, 2), s), "2.1.2026 00-00");
}

TEST(FormatSettings, QtPatternsTranslate)
{
    // Qt tells months from minutes by case, M against m. The target patterns use m for months and
    // n for minutes, so both letters have to change together.
    EXPECT_EQ(QtPatternToClassLibrary("dd.MM.yyyy"), "dd.mm.yyyy");
    EXPECT_EQ(QtPatternToClassLibrary("HH:mm:ss"), "hh:nn:ss");
    EXPECT_EQ(QtPatternToClassLibrary("h:mm:ss AP"), "h:nn:ss AMPM");
    EXPECT_EQ(QtPatternToClassLibrary("M/d/yy"), "m/d/yy");
}

// Short date patterns with month and day names: what formatting writes reads back as the same
// date, for every month (the names differ in length, case and closing full stop).
TEST(TryStrToDate, ReadsBackWhatPatternsWithNamesWrite)
{
    struct Case { QString pattern; QChar separator; QStringList shortMonths; };
    // Some of these names end in a full stop and some do not, and "févr.", "août" and "déc." hold
    // letters outside ASCII.
    const QStringList french{"janv.", "févr.", "mars", "avr.", "mai", "juin",
                             "juil.", "août", "sept.", "oct.", "nov.", "déc."};
    const Case cases[] = {
        {"dd-mmm-yy", '-', {}},
        {"d mmmm yyyy", '/', {}},
        {"mmm d, yyyy", ',', {}},
        {"ddd, d mmm yyyy", ',', {}},
        {"d mmm yyyy", '/', french},
        {"yyyy'年'm'月'd'日'", '/', {}},
        {"dd/mm/yyyy", '/', {}},
    };
    for (const Case& c : cases) {
        FormatSettings s;
        s.ShortDateFormat = c.pattern;
        s.DateSeparator = c.separator;
        // An empty list in the table means that the default month names stay in place.
        if (!c.shortMonths.isEmpty())
            s.ShortMonthNames = c.shortMonths;
        for (int month = 1; month <= 12; ++month) {
            // The day runs from 16 to 27, so it exists in February too and can never pass for a
            // month number if the parser swaps the two.
            const TDateTime date = EncodeDate(2031, month, month + 15);
            const QString text = FormatDateTime("ddddd", date, s);
            TDateTime read = 0;
            // A failed parse ends the test here, so the comparison below never looks at a value
            // that was not read.
            ASSERT_TRUE(TryStrToDate(text, read, s)) << c.pattern.toStdString() << ": " << text.toStdString();
            EXPECT_EQ(read, date) << c.pattern.toStdString() << ": " << text.toStdString();
        }
    }
}

TEST(TryStrToDate, WordsThatAreNoMonthDayOrLiteralAreRefused)
{
    FormatSettings s;
    s.ShortDateFormat = "dd-mmm-yy";
    s.DateSeparator = '-';
    struct Case { QString text; bool ok; TDateTime value; };
    // The refused rows cover an unknown word, two month names, a day February lacks, a month alone
    // and one part too many.
    const Case cases[] = {
        {"13-DEC-31", true, EncodeDate(2031, 12, 13)},
        {"13-december-31", true, EncodeDate(2031, 12, 13)},
        {"13-12-31", true, EncodeDate(2031, 12, 13)}, // numbers alone, by the separator
        {"13-Foo-31", false, 0},
        {"13-Dec-Jan-31", false, 0},
        {"31-Feb-31", false, 0},
        {"Dec", false, 0},
        {"13/Dec/31/7", false, 0},
    };
    for (const Case& c : cases) {
        TDateTime read = 0;
        EXPECT_EQ(TryStrToDate(c.text, read, s), c.ok) << c.text.toStdString();
        if (c.ok) {
            EXPECT_EQ(read, c.value) << c.text.toStdString();
        }
    }
    // A numeric pattern still wants its own separator for numbers alone.
    s.ShortDateFormat = "m/d/yyyy";
    s.DateSeparator = '/';
    TDateTime read = 0;
    EXPECT_FALSE(TryStrToDate("12-13-2031", read, s));
    // The month name settles which part is which, so spaces will do here although the pattern is
    // numeric and uses '/'.
    EXPECT_TRUE(TryStrToDate("Dec 13 2031", read, s));
    EXPECT_EQ(read, EncodeDate(2031, 12, 13));
}
