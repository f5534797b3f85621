#pragma once
// Reading dates and times back from text the class library's way, and its month arithmetic.
// A date is read in the field order of the settings' short date pattern (day-first,
// month-first or year-first), so a text reads back as the date that formatting wrote.
// Callers rely on the Try functions never throwing: a text that is no date or time gives false.
#include "platform/DateTime.h"
#include "platform/FormatSettings.h"

namespace platform {

// Which of day, month and year stands first, second and third in the short date pattern.
enum class DateField { Day, Month, Year };
struct DateOrder {
    DateField Fields[3] = {DateField::Month, DateField::Day, DateField::Year};
};
DateOrder ShortDateOrder(const FormatSettings& settings);

// Two or three numbers split by the date separator, in the pattern's order; with two, the
// missing one is the current year (or, for a year-first pattern, the year is taken as given and
// the day is missing, which is refused). A year below 100 lies in the current century. A text
// with words in it (a pattern with month or day names: "dd-mmm-yy", "d mmmm yyyy",
// "ddd, d mmm yyyy") is read by its numbers in the pattern's order, the month taken from its
// long or short name in any case; day names and the pattern's quoted literals are passed over,
// and any other word refuses the text.
bool TryStrToDate(const QString& text, TDateTime& value, const FormatSettings& settings);
// h[:n[:s[.zzz]]] with an optional AM/PM (or the settings' strings), separated by the time
// separator; the value is the time of day only.
bool TryStrToTime(const QString& text, TDateTime& value, const FormatSettings& settings);

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// Moves a date by whole months; the day is cut to the target month's length and the time of
// day is kept. Dates that would leave the calendar (years 1 to 9999) stay unchanged.
TDateTime IncMonth(TDateTime value, int months);

} // namespace platform
