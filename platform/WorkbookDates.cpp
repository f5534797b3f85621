// Dates and times in workbooks: which number formats show a number as a date or a time, and the
// text both readers give for it, so that one table reads the same from .xls and .xlsx.
#include "platform/WorkbookParts.h"

#include <QDate>

#include <cmath>

namespace platform::workbook_parts {

namespace {

// The built-in formats that show dates and times, by id.
TNumberShape BuiltInShape(int id)
{
    if (id >= 14 && id <= 17)
        return TNumberShape::Date;
    if ((id >= 18 && id <= 21) || id == 45 || id == 47)
        return TNumberShape::Time;
    if (id == 22)
        return TNumberShape::DateTime;
    if (id == 46)
        return TNumberShape::Elapsed;
    return TNumberShape::Number;
}

// The letters of a format code's first section that stand for parts of a date or time: quoted
// text, escaped characters, fills, spacings and bracketed colours or conditions left out; an
// elapsed-time bracket ("[h]", "[mm]", "[ss]") kept as "[" plus its letter.
QString DateLetters(QStringView code)
{
    QString letters;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u';')
            break;
        if (c == u'"') {
            while (++i < code.size() && code[i] != u'"') {
            }
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'[') {
            const qsizetype end = code.indexOf(u']', i);
            const QStringView inside = code.mid(i + 1, end < 0 ? -1 : end - i - 1);
            const QString lower = inside.toString().toLower();
            if (!lower.isEmpty() && lower.count(lower[0]) == lower.size() &&
                (lower[0] == u'h' || lower[0] == u'm' || lower[0] == u's'))
                letters += u'[' + lower[0];
            i = end < 0 ? code.size() : end;
        } else {
            letters += c.toLower();
        }
    }
    return letters;
}

} // namespace

TNumberShape NumberFormatShape(int formatId, QStringView code)
{
    if (code.isEmpty())
        return BuiltInShape(formatId);
    if (code.compare(QLatin1String("\"TRUE\";\"TRUE\";\"FALSE\""), Qt::CaseInsensitive) == 0)
        return TNumberShape::Boolean;
    const QString letters = DateLetters(code);
    // Any other letter makes a number format ("General", "0.00E+00"); AM/PM goes with times.
    for (QChar c : letters)
        if (c.isLetter() && !QStringView(u"dmyhsap").contains(c))
            return TNumberShape::Number;
    if (letters.contains(u'['))
        return TNumberShape::Elapsed;
    const bool date = letters.contains(u'y') || letters.contains(u'd');
    const bool time = letters.contains(u'h') || letters.contains(u's');
    if (date && time)
        return TNumberShape::DateTime;
    if (date || (letters.contains(u'm') && !time))
        return TNumberShape::Date;
    return time ? TNumberShape::Time : TNumberShape::Number;
}

QString ShapedNumberText(double value, TNumberShape shape, bool date1904, QChar decimalSep)
{
    if (shape == TNumberShape::Boolean && std::isfinite(value))
        return value != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    // 2958466 is the day after 9999-12-31.
    if (shape == TNumberShape::Number || shape == TNumberShape::Boolean || !std::isfinite(value) || value < 0 || value >= 2958466)
        return NumberText(value, decimalSep);
    const qint64 seconds = qint64(std::llround(value * 86400.0));
    const qint64 days = seconds / 86400;
    const int inDay = int(seconds % 86400);
    const auto clock = [](qint64 h, int m, int s) {
        return QStringLiteral("%1:%2:%3").arg(h, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    };
    const QString time = clock(inDay / 3600, inDay / 60 % 60, inDay % 60);
    const QString date = (date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30)).addDays(days).toString(Qt::ISODate);
    switch (shape) {
    case TNumberShape::Date:
        return date;
    case TNumberShape::Time:
        return time;
    case TNumberShape::DateTime:
        return date + u' ' + time;
    case TNumberShape::Elapsed:
        return clock(seconds / 3600, inDay / 60 % 60, inDay % 60);
    case TNumberShape::Number:
    case TNumberShape::Boolean:
        break;
    }
    return NumberText(value, decimalSep);
}

TWorkbookCell ShapedNumberCell(int row, int col, double value, TNumberShape shape, bool date1904, QChar decimalSep)
{
    using Kind = enum TWorkbookCell::Kind;
    const Kind kind = shape == TNumberShape::Number ? Kind::Number : shape == TNumberShape::Boolean ? Kind::Boolean : Kind::Text;
    return {row, col, kind, ShapedNumberText(value, shape, date1904, decimalSep)};
}

} // namespace platform::workbook_parts
