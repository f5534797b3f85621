/*
 * Builds the separators, patterns and names for number and date formatting and keeps one shared
 * set. DefaultFormatSettings fills that set from the system locale on its first call, unless
 * SetDefaultFormatSettings stored one before. FromSystemLocale passes Qt's patterns through
 * QtPatternToClassLibrary, since the two notations use different letters for months and minutes.
 */
#include "platform/FormatSettings.h"

#include <QLocale>
#include <optional>

namespace platform {

namespace {

std::optional<FormatSettings>& Current()
{
    static std::optional<FormatSettings> settings;
    return settings;
}

// The first character of a pattern that is neither a letter nor a quote: the separator the
// pattern uses between its fields.
QChar FirstSeparator(const QString& pattern, QChar fallback)
{
    // "dd.MM.yyyy" gives '.'; a pattern of only letters, quotes and spaces gives the fallback.
    for (QChar c : pattern)
        if (!c.isLetter() && c != '\'' && c != '"' && c != ' ')
            return c;
    return fallback;
}

} // namespace

// Walks the pattern in runs of one repeated character and translates each run: "dd.MM.yyyy HH:mm"
// becomes "dd.mm.yyyy hh:nn". The tests look at the input letter, so an m made from M is not taken
// for minutes.
QString QtPatternToClassLibrary(const QString& qtPattern)
{
    QString out;
    for (qsizetype i = 0; i < qtPattern.size(); ++i) {
        const QChar c = qtPattern[i];
        qsizetype run = 1;
        while (i + run < qtPattern.size() && qtPattern[i + run] == c)
            ++run;
        if (c == '\'') {
            // Quoted literal: copied with its quotes, which the class library reads the same way.
            const qsizetype end = qtPattern.indexOf('\'', i + 1);
            // Without a closing quote the rest of the pattern is copied as it stands.
            const qsizetype stop = end < 0 ? qtPattern.size() - 1 : end;
            out += qtPattern.mid(i, stop - i + 1);
            i = stop;
            continue;
        }
        QString piece = qtPattern.mid(i, run);
        if (c == 'M')
            piece = QString(run, 'm');
        else if (c == 'm')
            piece = QString(std::min<qsizetype>(run, 2), 'n');
        else if (c == 'H')
            piece = QString(std::min<qsizetype>(run, 2), 'h');
        else if (c == 'a' || c == 'A') {
            piece = "AMPM";
            if (i + run < qtPattern.size() && qtPattern[i + run].toLower() == 'p')
                ++run; // "AP" / "ap" is one marker
        }
        else if (c == 'd' && run > 4)
            piece = "dddd";
        else if (c == 'z')
            piece = run >= 3 ? "zzz" : "z";
        else if (c == 't')
            piece.clear();
        out += piece;
        i += run - 1;
    }
    // Dropping the time zone's t can leave a blank at the end: "HH:mm:ss t" has become "hh:nn:ss "
    // by here.
    return out.trimmed();
}

FormatSettings FormatSettings::FromSystemLocale()
{
    const QLocale locale = QLocale::system();
    FormatSettings s;
    s.DecimalSeparator = locale.decimalPoint().isEmpty() ? QChar('.') : locale.decimalPoint()[0];
    s.ThousandSeparator =
        locale.groupSeparator().isEmpty() ? QChar(',') : locale.groupSeparator()[0];
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    const QString longTime = locale.timeFormat(QLocale::LongFormat);
    s.DateSeparator = FirstSeparator(shortDate, '/');
    s.TimeSeparator = FirstSeparator(longTime, ':');
    s.ShortDateFormat = QtPatternToClassLibrary(shortDate);
    s.LongDateFormat = QtPatternToClassLibrary(locale.dateFormat(QLocale::LongFormat));
    s.ShortTimeFormat = QtPatternToClassLibrary(locale.timeFormat(QLocale::ShortFormat));
    s.LongTimeFormat = QtPatternToClassLibrary(longTime);
    // A locale without such a text keeps the struct's default.
    if (!locale.amText().isEmpty())
        s.TimeAMString = locale.amText();
    if (!locale.pmText().isEmpty())
        s.TimePMString = locale.pmText();
    // Qt numbers months from 1, while the lists start at 0 and already hold twelve entries to
    // overwrite.
    for (int m = 1; m <= 12; ++m) {
        s.ShortMonthNames[m - 1] = locale.monthName(m, QLocale::ShortFormat);
        s.LongMonthNames[m - 1] = locale.monthName(m, QLocale::LongFormat);
    }
    for (int d = 0; d < 7; ++d) {
        const int qtDay = d == 0 ? 7 : d; // Qt counts Monday as 1, Sunday as 7
        s.ShortDayNames[d] = locale.dayName(qtDay, QLocale::ShortFormat);
        s.LongDayNames[d] = locale.dayName(qtDay, QLocale::LongFormat);
    }
    return s;
}

// The reference leads into static storage, so it stays valid after a later
// SetDefaultFormatSettings and then shows the new values.
const FormatSettings& DefaultFormatSettings()
{
    auto& settings = Current();
    if (!settings)
        settings = FormatSettings::FromSystemLocale();
    return *settings;
}

void SetDefaultFormatSettings(const FormatSettings& settings)
{
    Current() = settings;
}

} // namespace platform
