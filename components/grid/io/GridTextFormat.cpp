/*
 * Builds and parses the lines of the grid text format, and cuts and pads fixed-width fields,
 * without touching a grid. The grid text is a header "cols,rows", then lines "cw col,width" and
 * "col,row,text". ParseGridText only collects records and checks no range, so the caller must test
 * the numbers before using them as indexes.
 */
#include "components/grid/io/GridTextFormat.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace gridtext {

// Reads a signed decimal with blanks around it. Empty text, a lone sign or any character that is
// not a digit makes the whole result 0, so "12a" gives 0 and not 12.
qint64 FileNumber(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return 0;
    bool negative = false;
    qsizetype i = 0;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        i = 1;
    }
    if (i == text.size())
        return 0;
    qint64 value = 0;
    // Below this bound another digit cannot overflow. Further digits are still checked but no
    // longer added, so an overlong number stays huge instead of wrapping round.
    constexpr qint64 kMax = std::numeric_limits<qint64>::max() / 10 - 10;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return 0;
        if (value < kMax)
            value = value * 10 + (c - u'0');
    }
    return negative ? -value : value;
}

namespace {

// Calls each(line) for the lines platform::SplitLines cuts (at CR LF, CR or LF; no empty line
// after a last break), as views into the text: a large file's lines are never copied.
template <typename Each> void ForEachGridTextLine(QStringView text, Each each)
{
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        each(text.sliced(start, i - start));
        // CR LF is one break; without this skip the LF would yield an extra empty line.
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        each(text.sliced(start));
}

} // namespace

TGridTextRecords ParseGridText(const QString& text)
{
    TGridTextRecords records;
    bool header = true;
    ForEachGridTextLine(text, [&](QStringView line) {
        // The first line is always used up as the header, even when it is empty; then HasHeader is
        // not set and the lines after it are read as usual.
        if (header) {
            header = false;
            if (!line.isEmpty()) {
                records.HasHeader = true;
                const qsizetype comma = line.indexOf(u',');
                records.Cols = FileNumber(line.left(comma < 0 ? line.size() : comma));
                records.Rows = comma < 0 ? 0 : FileNumber(line.mid(comma + 1));
            }
            return;
        }
        if (line.startsWith(u"cw")) {
            // Skips "cw" and the one character after it, which WidthLine writes as a blank.
            const QStringView rest = line.mid(3);
            const qsizetype comma = rest.indexOf(u',');
            if (comma >= 0)
                records.Widths.push_back({FileNumber(rest.left(comma)), FileNumber(rest.mid(comma + 1).left(255))});
            return;
        }
        // Only the first two commas separate, so the text may hold commas itself: "2,5,a,b" is
        // column 2, row 5, text "a,b". A line with fewer commas is ignored.
        const qsizetype first = line.indexOf(u',');
        const qsizetype second = first < 0 ? -1 : line.indexOf(u',', first + 1);
        if (second < 0)
            return;
        records.Cells.push_back({FileNumber(line.left(first)), FileNumber(line.mid(first + 1, second - first - 1)),
                                 line.mid(second + 1).toString()});
    });
    return records;
}

QString HeaderLine(qint64 cols, qint64 rows)
{
    return QString::number(cols) + u',' + QString::number(rows) + QStringLiteral("\r\n");
}

QString WidthLine(qint64 col, qint64 width)
{
    return QStringLiteral("cw ") + QString::number(col) + u',' + QString::number(width) + QStringLiteral("\r\n");
}

namespace {

void AppendTextFileNumber(QString& out, qint64 value)
{
    // The longest qint64 takes 20 characters, sign included, so the buffer always suffices and the
    // conversion needs no error check.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out += QLatin1StringView(digits, end - digits);
}

} // namespace

void AppendCellLine(QString& out, qint64 col, qint64 row, QStringView text)
{
    AppendTextFileNumber(out, col);
    out += u',';
    AppendTextFileNumber(out, row);
    out += u',';
    const qsizetype at = out.size();
    out += text;
    // TAB and BS stand for CR and LF in a text holding a line break. A lone LF is written so too:
    // left raw it would end the line and turn the rest of the text into a line of its own.
    if (text.contains(u'\r') || text.contains(u'\n')) {
        // Starts at this cell's text, because out already holds earlier lines whose own line ends
        // must stay. The text "a\r\nb" becomes a, TAB, BS, b.
        for (qsizetype i = at; i < out.size(); ++i) {
            if (out[i] == u'\r')
                out[i] = QChar(9);
            else if (out[i] == u'\n')
                out[i] = QChar(8);
        }
    }
    out += QLatin1StringView("\r\n");
}

QString CellLine(qint64 col, qint64 row, const QString& text)
{
    QString line;
    AppendCellLine(line, col, row, text);
    return line;
}

// The result is exactly width characters long: at width 5, "abc" gets two blanks and "abcdefg"
// becomes "abcde". A negative width counts as 0 and gives an empty field.
QString FixedField(const QString& text, int width)
{
    width = std::max(0, width);
    if (text.size() >= width)
        return text.left(width);
    return text + QString(width - text.size(), u' ');
}

// Positions count from 1, and each field ends just before the next position: 1, 6 and 10 cut
// characters 1 to 5 and 6 to 9. The result has one field fewer than there are positions, with an
// empty one where the line is too short or the positions do not rise. Trimming removes the
// padding, and with it any blanks at the ends of the original text.
QStringList FixedFields(const QString& line, const std::vector<int>& positions)
{
    QStringList fields;
    for (size_t i = 1; i < positions.size(); ++i) {
        const qint64 from = std::max(0, positions[i - 1] - 1);
        const qint64 length = qint64(positions[i]) - positions[i - 1];
        fields.append(length <= 0 || from >= line.size() ? QString() : line.mid(from, length).trimmed());
    }
    return fields;
}

} // namespace gridtext
