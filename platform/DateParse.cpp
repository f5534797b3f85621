#include "platform/DateParse.h"

#include <QDate>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

DateOrder ShortDateOrder(const FormatSettings& settings)
{
    const QString f = settings.ShortDateFormat.toLower();
    const qsizetype d = f.indexOf('d'), m = f.indexOf('m'), y = f.indexOf('y');
    if (d < 0 || m < 0 || y < 0)
        return {};
    struct Pos { qsizetype at; DateField field; };
    Pos p[3] = {{d, DateField::Day}, {m, DateField::Month}, {y, DateField::Year}};
    std::sort(std::begin(p), std::end(p), [](const Pos& a, const Pos& b) { return a.at < b.at; });
    DateOrder order;
    for (int i = 0; i < 3; ++i)
        order.Fields[i] = p[i].field;
    return order;
}

namespace {

// Splits into unsigned numbers at `separator`; blanks around the pieces are allowed.
bool Numbers(const QString& text, QChar separator, QVector<int>& out, int maxParts)
{
    const QStringList parts = text.trimmed().split(separator);
    if (parts.isEmpty() || parts.size() > maxParts)
        return false;
    for (const QString& raw : parts) {
        const QString p = raw.trimmed();
        if (p.isEmpty() || p.size() > 9)
            return false;
        for (QChar c : p)
            if (c < '0' || c > '9')
                return false;
        out.append(p.toInt());
    }
    return true;
}

int CurrentYear()
{
    int y = 0, m = 0, d = 0;
    DecodeDate(NowDateTime(), y, m, d);
    return y;
}

// A whole word of the text compared with a name of the settings; a name written with a
// closing full stop ("déc.") matches its letters alone, since the word holds letters only.
bool SameName(const QString& word, QString name)
{
    name = name.trimmed();
    while (name.endsWith('.'))
        name.chop(1);
    return !name.isEmpty() && word.compare(name, Qt::CaseInsensitive) == 0;
}

int MonthOfName(const QString& word, const FormatSettings& settings)
{
    for (const QStringList* names : {&settings.LongMonthNames, &settings.ShortMonthNames})
        for (int m = 0; m < names->size(); ++m)
            if (SameName(word, names->at(m)))
                return m + 1;
    return 0;
}

bool IsDayName(const QString& word, const FormatSettings& settings)
{
    for (const QStringList* names : {&settings.LongDayNames, &settings.ShortDayNames})
        for (const QString& name : *names)
            if (SameName(word, name))
                return true;
    return false;
}

// The letter words of the pattern's quoted literals ("yyyy'年'M'月'd'日'"): the same words in a
// text are the literal written back, not a month or day.
QStringList LiteralWords(const QString& pattern)
{
    QStringList words;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar q = pattern[i];
        if (q != '\'' && q != '"')
            continue;
        const qsizetype end = pattern.indexOf(q, i + 1);
        const QString literal = pattern.mid(i + 1, (end < 0 ? pattern.size() : end) - i - 1);
        QString word;
        for (QChar c : literal + ' ') {
            if (c.isLetter()) {
                word += c;
            } else if (!word.isEmpty()) {
                words << word;
                word.clear();
            }
        }
        i = end < 0 ? pattern.size() : end;
    }
    return words;
}

// A text with words in it, as a short date pattern with month or day names writes it
// ("13-Dec-26", "13 December 2026", "Sun, 13 Dec 2026"): the numbers are split by anything that
// is neither digit nor letter and taken in the pattern's order without the month, which the
// month's name gives. A word that is no month, day or literal of the pattern refuses the text.
bool NamedDateParts(const QString& text, const FormatSettings& settings, QVector<int>& numbers,
                    QVector<DateField>& fields, int& month)
{
    const QStringList literals = LiteralWords(settings.ShortDateFormat);
    month = 0;
    QString word;
    QString digits;
    auto flush = [&]() -> bool {
        if (!digits.isEmpty()) {
            if (digits.size() > 9)
                return false;
            numbers.append(digits.toInt());
            digits.clear();
        }
        if (word.isEmpty())
            return true;
        const QString w = std::exchange(word, QString());
        const int m = MonthOfName(w, settings);
        const bool literal =
            std::any_of(literals.begin(), literals.end(), [&](const QString& l) { return SameName(w, l); });
        if (m > 0 && month == 0 && !literal) {
            month = m;
            return true;
        }
        return literal || IsDayName(w, settings);
    };
    for (QChar c : text + ' ') {
        if (c >= '0' && c <= '9') {
            if (!word.isEmpty() && !flush())
                return false;
            digits += c;
        } else if (c.isLetter()) {
            if (!digits.isEmpty() && !flush())
                return false;
            word += c;
        } else if (!flush()) {
            return false;
        }
    }
    for (DateField f : ShortDateOrder(settings).Fields)
        if (month == 0 || f != DateField::Month)
            fields.append(f);
    return true;
}

// Day, month and year from the numbers in field order; with one number fewer than fields the
// year is missing (refused when the year stands first).
bool AssignFields(const QVector<int>& n, const QVector<DateField>& fields, int& day, int& month, int& year)
{
    QVector<DateField> order = fields;
    if (n.size() == order.size() - 1 && order.first() != DateField::Year)
        order.removeAll(DateField::Year);
    if (n.size() != order.size())
        return false;
    for (qsizetype k = 0; k < order.size(); ++k) {
        if (order[k] == DateField::Day) day = n[k];
        else if (order[k] == DateField::Month) month = n[k];
        else year = n[k];
    }
    return true;
}

} // namespace

bool TryStrToDate(const QString& text, TDateTime& value, const FormatSettings& settings)
{
    QVector<int> n;
    int day = 0, month = 0, year = -1;
    if (Numbers(text, settings.DateSeparator, n, 3) && n.size() >= 2) {
        const DateOrder order = ShortDateOrder(settings);
        int k = 0;
        for (DateField f : order.Fields) {
            if (n.size() == 2 && f == DateField::Year)
                continue;
            const int v = n[k++];
            if (f == DateField::Day) day = v;
            else if (f == DateField::Month) month = v;
            else year = v;
            if (k == n.size())
                break;
        }
    } else {
        // Only a text with words in it is read the second way, so that a purely numeric text is
        // still read with the date separator alone.
        if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }))
            return false;
        QVector<DateField> fields;
        n.clear();
        if (!NamedDateParts(text, settings, n, fields, month) || !AssignFields(n, fields, day, month, year))
            return false;
    }
    if (day == 0 || month == 0)
        return false;
    if (year < 0)
        year = CurrentYear();
    else if (year < 100)
        year += CurrentYear() / 100 * 100;
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        return false;
    value = EncodeDate(year, month, day);
    return true;
}

bool TryStrToTime(const QString& text, TDateTime& value, const FormatSettings& settings)
{
    QString t = text.trimmed();
    int pm = -1; // -1 no marker, 0 AM, 1 PM
    const QString markers[4] = {settings.TimeAMString, settings.TimePMString, "AM", "PM"};
    for (int i = 0; i < 4; ++i) {
        const QString& m = markers[i];
        if (!m.isEmpty() && t.endsWith(m, Qt::CaseInsensitive)) {
            pm = i % 2;
            t.chop(m.size());
            t = t.trimmed();
            break;
        }
    }
    const QStringList parts = t.split(settings.TimeSeparator);
    if (t.isEmpty() || parts.size() > 3)
        return false;
    int fields[3] = {0, 0, 0};
    int ms = 0;
    for (int i = 0; i < parts.size(); ++i) {
        QString p = parts[i].trimmed();
        if (i == parts.size() - 1 && i == 2) {
            const qsizetype dot = p.indexOf(settings.DecimalSeparator);
            if (dot >= 0) {
                QString frac = p.mid(dot + 1);
                p.truncate(dot);
                if (frac.isEmpty() || frac.size() > 3)
                    return false;
                for (QChar c : frac)
                    if (c < '0' || c > '9')
                        return false;
                ms = frac.leftJustified(3, '0').toInt();
            }
        }
        if (p.isEmpty() || p.size() > 4)
            return false;
        for (QChar c : p)
            if (c < '0' || c > '9')
                return false;
        fields[i] = p.toInt();
    }
    int hour = fields[0];
    if (pm >= 0) {
        if (hour < 1 || hour > 12)
            return false;
        hour = hour % 12 + (pm == 1 ? 12 : 0);
    }
    if (hour > 23 || fields[1] > 59 || fields[2] > 59)
        return false;
    value = EncodeTime(hour, fields[1], fields[2], ms);
    return true;
}

bool IsLeapYear(int year)
{
    return QDate::isLeapYear(year);
}

int DaysInMonth(int year, int month)
{
    return QDate(year, month, 1).daysInMonth();
}

TDateTime IncMonth(TDateTime value, int months)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(value, y, m, d);
    if (y == 0)
        return value;
    const qint64 total = qint64(y) * 12 + (m - 1) + months;
    const qint64 ny = total / 12;
    const int nm = int(total % 12) + 1;
    if (ny < 1 || ny > 9999)
        return value;
    const int nd = std::min(d, DaysInMonth(int(ny), nm));
    // Before the epoch the fraction still counts forward from midnight (see DateTime.h).
    const double time = std::fabs(value - std::trunc(value));
    const TDateTime date = EncodeDate(int(ny), nm, nd);
    return date < 0 ? date - time : date + time;
}

} // namespace platform
