/*
 * Turns calendar dates and clock times into a count of days held in a double, and back, and writes
 * such values as text. Decoding and formatting first pass through Split, which yields a day number
 * and whole milliseconds; Compose does the reverse for a QDateTime. FormatDateTime breaks the
 * value into Parts once and gives them to Append, which walks the pattern and calls itself for
 * tokens that stand for a whole format of the settings. A value Split refuses gives zeros, a null
 * QDateTime or an empty text, while the encoders throw on bad input.
 */
#include "platform/DateTime.h"
#include "platform/Clock.h"

#include "platform/NumberFormat.h"

#include <cmath>

namespace platform {

namespace {

// Small enough for a 32-bit int, so a millisecond count below it can be cast to int without loss.
constexpr qint64 MsPerDay = 86400000;

QDate Epoch()
{
    return QDate(1899, 12, 30);
}

// Splits a value into its day number and the milliseconds since that day's midnight.
bool Split(TDateTime value, qint64& day, qint64& ms)
{
    // NaN, infinities and huge values must be refused before the cast to an integer below. The
    // limit leaves room for the whole calendar: 9999-12-31 is day 2958465.
    if (!std::isfinite(value) || std::fabs(value) > 3.0e6)
        return false;
    // Truncation goes towards zero, so -1.25 gives day -1 and a fraction of 0.25, which is
    // 21600000 ms or 06:00.
    day = static_cast<qint64>(std::trunc(value));
    ms = std::llround(std::fabs(value - double(day)) * double(MsPerDay));
    if (ms >= MsPerDay) { // rounded up to the next midnight
        ms -= MsPerDay;
        // Adding one is right for negative days too, as time counts forward there: a value just
        // short of -2 is the end of day -1 and becomes day 0 at midnight.
        day += 1;
    }
    return true;
}

// The inverse of Split: day -1 with 21600000 ms gives -1.25. Below zero the time is subtracted, so
// that truncation finds the same day again.
TDateTime Compose(qint64 day, qint64 ms)
{
    const double time = double(ms) / double(MsPerDay);
    return day >= 0 ? double(day) + time : double(day) - time;
}

} // namespace

TDateTime DateTimeFromQDateTime(const QDateTime& dateTime)
{
    const QDateTime local = dateTime.toLocalTime();
    return Compose(Epoch().daysTo(local.date()), local.time().msecsSinceStartOfDay());
}

QDateTime QDateTimeFromDateTime(TDateTime value)
{
    qint64 day = 0, ms = 0;
    if (!Split(value, day, ms))
        return {};
    // Split keeps ms below a full day, which QTime needs to give a valid time.
    return QDateTime(Epoch().addDays(day), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

TDateTime NowDateTime()
{
    return DateTimeFromQDateTime(platform::Now());
}

TDateTime Date()
{
    return double(Epoch().daysTo(platform::Now().date()));
}

TDateTime EncodeDate(int year, int month, int day)
{
    // The year is tested separately because QDate also accepts years before 1 and after 9999. As
    // an example, 1900-01-01 encodes as 2.
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        throw EConvertError("Invalid argument to date encode");
    return double(Epoch().daysTo(QDate(year, month, day)));
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59
        || millisecond < 0 || millisecond > 999)
        throw EConvertError("Invalid argument to time encode");
    // The sum is at most 86399999, so it fits an int and the result stays below 1; 06:00 gives
    // 0.25.
    return double(((hour * 60 + minute) * 60 + second) * 1000 + millisecond) / double(MsPerDay);
}

void DecodeDate(TDateTime value, int& year, int& month, int& day)
{
    qint64 d = 0, ms = 0;
    // Zeros remain when the value cannot be split. QDate has no year 0, so a caller such as
    // IncMonth can take it as the sign of failure.
    year = month = day = 0;
    if (Split(value, d, ms))
        Epoch().addDays(d).getDate(&year, &month, &day);
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond)
{
    qint64 d = 0, ms = 0;
    // A value that cannot be split therefore reads as midnight; the caller cannot tell the two
    // apart.
    hour = minute = second = millisecond = 0;
    if (!Split(value, d, ms))
        return;
    millisecond = int(ms % 1000);
    second = int(ms / 1000 % 60);
    minute = int(ms / 60000 % 60);
    hour = int(ms / 3600000);
}

namespace {

struct Parts {
    int year, month, day, dayOfWeek; // dayOfWeek 0 = Sunday
    int hour, minute, second, ms;
};

// Pads with zeros but never cuts: 7 in two digits is "07", 123 stays "123".
QString Number(int value, int digits)
{
    return QString::number(value).rightJustified(digits, '0');
}

// True when an am/pm marker follows outside quotes: hours then count to 12.
bool HasAmPm(const QString& pattern, qsizetype from)
{
    // Null outside a literal. Only the character that opened a literal closes it, so the other
    // kind of quote may stand inside.
    QChar quote;
    for (qsizetype i = from; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c.toUpper() == 'A') {
            const QString rest = pattern.mid(i).toUpper();
            if (rest.startsWith("AM/PM") || rest.startsWith("A/P") || rest.startsWith("AMPM"))
                return true;
        }
    }
    return false;
}

// Appends the pattern's text to `out`. `level` is the nesting depth: at 2 the tokens for a whole
// format write nothing, so a short date format that itself contains "ddddd" ends instead of
// recursing for ever.
void Append(QString& out, const QString& pattern, const Parts& p, bool hasTime,
            const FormatSettings& fs, int level)
{
    // The last ASCII letter token. Separators and quoted literals leave it alone, so in "hh:mm"
    // the m still follows an H and means minutes; a further m after those minutes is a month
    // again.
    QChar lastToken;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar starter = pattern[i];
        QChar token = starter.toUpper();
        qsizetype count = 1;
        // Counts the repeats of the token in either case and leaves `i` on the last of them, since
        // the loop's own step moves past it.
        auto takeRun = [&] {
            while (i + count < pattern.size() && pattern[i + count].toUpper() == token)
                ++count;
            i += count - 1;
        };
        if (token.isLetter() && token.unicode() < 128) {
            if (token == 'M' && lastToken == 'H')
                token = 'N';
            lastToken = token;
        }
        switch (token.unicode()) {
        case 'Y':
            takeRun();
            // One or two letters give 2026 as "26"; three or more give "2026".
            out += count <= 2 ? Number(p.year % 100, 2) : Number(p.year, 4);
            break;
        case 'M':
            takeRun();
            if (count <= 2)
                out += Number(p.month, int(count));
            else
                out += (count == 3 ? fs.ShortMonthNames : fs.LongMonthNames).value(p.month - 1);
            break;
        case 'N':
            // takeRun cannot be used: an M read as minutes has already had its token changed to N.
            // The run is counted by the letter actually written, so "mm" gives 2 and an "nm" is
            // not joined.
            count = 1;
            while (i + count < pattern.size()
                   && (pattern[i + count].toUpper() == 'N' || pattern[i + count].toUpper() == 'M')
                   && pattern[i + count].toUpper() == starter.toUpper())
                ++count;
            i += count - 1;
            out += Number(p.minute, count >= 2 ? 2 : 1);
            break;
        case 'D':
            takeRun();
            if (count <= 2)
                out += Number(p.day, int(count));
            else if (count == 3)
                out += fs.ShortDayNames.value(p.dayOfWeek);
            else if (count == 4)
                out += fs.LongDayNames.value(p.dayOfWeek);
            else if (level < 2)
                Append(out, count == 5 ? fs.ShortDateFormat : fs.LongDateFormat, p, hasTime, fs,
                       level + 1);
            break;
        case 'H': {
            takeRun();
            int hour = p.hour;
            // Only the rest of this same pattern is searched, so a marker before the hours or in
            // an enclosing format does not count. With one, hour 0 is written as 12 and 13 as 1.
            if (HasAmPm(pattern, i + 1)) {
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out += Number(hour, count >= 2 ? 2 : 1);
            break;
        }
        case 'S':
            takeRun();
            out += Number(p.second, count >= 2 ? 2 : 1);
            break;
        case 'Z':
            takeRun();
            // Fewer than three letters write the plain number: 7 ms is "7" with "z" and "007" with
            // "zzz".
            out += Number(p.ms, count >= 3 ? 3 : 1);
            break;
        case 'T':
            takeRun();
            if (level < 2)
                Append(out, count == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, p, hasTime, fs,
                       level + 1);
            break;
        case 'C':
            takeRun();
            if (level < 2) {
                Append(out, fs.ShortDateFormat, p, hasTime, fs, level + 1);
                if (hasTime) {
                    out += ' ';
                    Append(out, fs.LongTimeFormat, p, hasTime, fs, level + 1);
                }
            }
            break;
        case 'A': {
            const QString rest = pattern.mid(i);
            const bool pm = p.hour >= 12;
            if (rest.startsWith("AM/PM", Qt::CaseInsensitive)) {
                // The marker is copied from the pattern and so keeps its case: "am/pm" at 13:00
                // writes "pm". Only "ampm" takes the settings' strings.
                const QString marker = pm ? rest.mid(3, 2) : rest.left(2);
                out += marker;
                // One less than the marker's length, as the loop adds the last step; the same
                // holds for the two branches below.
                i += 4;
            } else if (rest.startsWith("A/P", Qt::CaseInsensitive)) {
                out += pm ? rest[2] : rest[0];
                i += 2;
            } else if (rest.startsWith("AMPM", Qt::CaseInsensitive)) {
                out += pm ? fs.TimePMString : fs.TimeAMString;
                i += 3;
            } else {
                out += starter;
            }
            break;
        }
        case '/':
            out += fs.DateSeparator;
            break;
        case ':':
            out += fs.TimeSeparator;
            break;
        case '\'':
        case '"': {
            const qsizetype end = pattern.indexOf(starter, i + 1);
            // A literal without a closing quote runs to the end of the pattern.
            const qsizetype stop = end < 0 ? pattern.size() : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop;
            break;
        }
        default:
            out += starter;
            break;
        }
    }
}

} // namespace

QString FormatDateTime(const QString& pattern, TDateTime value, const FormatSettings& settings)
{
    qint64 day = 0, ms = 0;
    if (!Split(value, day, ms))
        return QString();
    const QDate date = Epoch().addDays(day);
    Parts p{};
    date.getDate(&p.year, &p.month, &p.day);
    // Qt counts Monday as 1 to Sunday as 7; the remainder turns Sunday into 0, the index used for
    // the day names.
    p.dayOfWeek = date.dayOfWeek() % 7;
    p.ms = int(ms % 1000);
    p.second = int(ms / 1000 % 60);
    p.minute = int(ms / 60000 % 60);
    p.hour = int(ms / 3600000);
    QString out;
    // The time test uses the rounded milliseconds, so a value 0.3 ms past midnight counts as
    // midnight and "c" leaves its time out.
    Append(out, pattern.isEmpty() ? QStringLiteral("c") : pattern, p, ms != 0, settings, 0);
    return out;
}

QString FormatDateTime(const QString& pattern, TDateTime value)
{
    return FormatDateTime(pattern, value, DefaultFormatSettings());
}

QString DateTimeToStr(TDateTime value)
{
    return FormatDateTime("c", value);
}

QString DateToStr(TDateTime value)
{
    return FormatDateTime("ddddd", value);
}

QString TimeToStr(TDateTime value)
{
    return FormatDateTime("tt", value);
}

} // namespace platform
