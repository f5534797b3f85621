#pragma once
// The class library's date-time value: days since 1899-12-30 as a double, the fraction being
// the time of day, in local time. For days before 1899-12-30 the fraction still counts forward
// from midnight (-1.25 is 1899-12-29 06:00).
#include "platform/FormatSettings.h"

#include <QDateTime>
#include <QString>

namespace platform {

using TDateTime = double;

TDateTime DateTimeFromQDateTime(const QDateTime& dateTime); // converted to local time first
QDateTime QDateTimeFromDateTime(TDateTime value);           // local time, millisecond precision
TDateTime NowDateTime(); // the clock's time (platform/Clock.h) as a date-time value
TDateTime Date(); // today at midnight

// Raise EConvertError for values outside the calendar or the clock.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond);

// Patterns: d dd ddd dddd ddddd (short date) dddddd (long date), m mm mmm mmmm (month, but
// minutes right after h/hh), yy yyyy, h hh, n nn (minutes), s ss, z zzz, t tt (short/long time),
// c (short date and long time, the time left out at midnight), am/pm a/p ampm, "/" and ":" the
// settings' separators, quoted literals.
QString FormatDateTime(const QString& pattern, TDateTime value);
QString FormatDateTime(const QString& pattern, TDateTime value, const FormatSettings& settings);
QString DateTimeToStr(TDateTime value); // "c"
QString DateToStr(TDateTime value);     // "ddddd"
QString TimeToStr(TDateTime value);     // "tt"

} // namespace platform
