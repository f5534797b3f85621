#include "platform/DateParse.h"

#include <QDate>
#include <QVector>
#include <algorithm>
#include <cmath>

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

} // namespace

bool TryStrToDate(const QString& text, TDateTime& value, const FormatSettings& settings)
{
    QVector<int> n;
    if (!Numbers(text, settings.DateSeparator, n, 3) || n.size() < 2)
        return false;
    const DateOrder order = ShortDateOrder(settings);
    int day = 0, month = 0, year = -1;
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
