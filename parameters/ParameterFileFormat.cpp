// The text and CSV layouts of the parameter table file and the comparison table file, written
// and parsed without a window.
#include "parameters/ParameterFileFormat.h"

#include <climits>

namespace paramfile {

namespace {

const QString kComparisonType = QStringLiteral("[Comparison Type]");
const QString kDriveInfo = QStringLiteral("[Drive Info]");
const QString kFileInfo = QStringLiteral("[File Info]");
const QString kResult = QStringLiteral("[Result]");
const QString kEmptyMark = QStringLiteral("####");
constexpr int kPadWidth = 9;
constexpr int kDescriptionColumn = 3;

// The six keys of an information section, all 14 characters wide.
const char* const kInfoKeys[6] = {"Table Source =", "Drive Series =", "Version      =",
                                  "Rated Current=", "Rated Voltage=", "kW(Hp)       ="};

// The title row's last three columns carry these names whatever the grid calls them.
const char* const kTailTitles[3] = {"Address", "Dot", "Run Set"};

bool HasLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

QString QuotedAlways(const QString& text)
{
    QString inner = text;
    inner.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

// A field that holds the separator, a quote or a line break is quoted, so that it reads back whole.
QString Quoted(const QString& text, QChar sep)
{
    if (!text.contains(sep) && !text.contains(QLatin1Char('"')) && !HasLineBreak(text))
        return text;
    return QuotedAlways(text);
}

bool IsLineEnd(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// The position of the quote that closes a quoted field opened just before `from` ("" inside is
// one quote), or -1; `crossed` tells whether a line end lies before it.
qsizetype ClosingQuote(const QString& text, qsizetype from, bool* crossed)
{
    *crossed = false;
    const qsizetype n = text.size();
    for (qsizetype j = from; j < n; ++j) {
        const QChar c = text.at(j);
        if (c == QLatin1Char('"')) {
            if (j + 1 < n && text.at(j + 1) == QLatin1Char('"')) {
                ++j;
                continue;
            }
            return j;
        }
        if (IsLineEnd(c))
            *crossed = true;
    }
    return -1;
}

// Past the line end at `at` (CR LF, LF or a lone CR).
qsizetype PastLineEnd(const QString& text, qsizetype at)
{
    if (text.at(at) == QLatin1Char('\r') && at + 1 < text.size() && text.at(at + 1) == QLatin1Char('\n'))
        return at + 2;
    return at + 1;
}

// The line (counted from 0) that `offset` lies on, for the messages.
qsizetype LineIndexOf(const QString& text, qsizetype offset)
{
    qsizetype line = 0;
    for (qsizetype i = 0; i < offset && i < text.size(); ++i)
        if (IsLineEnd(text.at(i))) {
            i = PastLineEnd(text, i) - 1;
            ++line;
        }
    return line;
}

// A quoted field runs across a line end only when its closing quote is followed by blanks and
// then the separator or a line end, as the writer leaves it; any other quote at the start of a
// field stays on its line, as files of the earlier layout need.
bool ClosesAcrossLines(const QString& text, qsizetype close, QChar sep)
{
    qsizetype k = close + 1;
    while (k < text.size() && text.at(k) == QLatin1Char(' '))
        ++k;
    return k == text.size() || text.at(k) == sep || IsLineEnd(text.at(k));
}

struct TRecords {
    QStringList Records;
    std::vector<qsizetype> Starts; // where each record starts in the text
};

// The records of `text` from `from` on: a line end ends a record except inside a quoted field
// that closes on a later line (see ClosesAcrossLines). At most `limit` records when it is above 0.
TRecords SplitRecords(const QString& text, qsizetype from, QChar sep, int limit = 0)
{
    TRecords out;
    const qsizetype n = text.size();
    qsizetype start = from;
    auto take = [&](qsizetype end) {
        out.Records << text.mid(start, end - start);
        out.Starts.push_back(start);
    };
    qsizetype i = from;
    bool fieldStart = true;
    while (i < n) {
        const QChar c = text.at(i);
        if (IsLineEnd(c)) {
            take(i);
            i = PastLineEnd(text, i);
            start = i;
            fieldStart = true;
            if (limit > 0 && out.Records.size() >= limit)
                return out;
            continue;
        }
        if (fieldStart && c == QLatin1Char('"')) {
            bool crossed = false;
            const qsizetype close = ClosingQuote(text, i + 1, &crossed);
            if (close >= 0 && (!crossed || ClosesAcrossLines(text, close, sep))) {
                i = close + 1;
                fieldStart = false;
                continue;
            }
        }
        fieldStart = c == sep;
        ++i;
    }
    if (start < n)
        take(n);
    return out;
}

QString Padded(const QString& text)
{
    return text.size() >= kPadWidth ? text : text + QString(kPadWidth - text.size(), QLatin1Char(' '));
}

QString CellText(const TFileRow& row, int c)
{
    return c < int(row.Cells.size()) ? row.Cells[c] : QString();
}

QString FieldText(const TFileRow& row, int rowIndex, int c, QChar sep)
{
    if (c == 0)
        return rowIndex == 0 ? QStringLiteral("Check") : (row.Checked ? QStringLiteral("V") : QStringLiteral("X"));
    if (rowIndex == 0 && c >= 10 && c <= 12)
        return QString::fromLatin1(kTailTitles[c - 10]);
    const QString cell = CellText(row, c);
    if (cell == QStringLiteral("    "))
        return kEmptyMark;
    QString text = Quoted(cell, sep);
    if (rowIndex == 0 && c == kDescriptionColumn)
        text += QStringLiteral("     ");
    return text;
}

QString DropTrailingBlanks(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    text.truncate(end);
    return text;
}

QString WriterField(const QString& field, bool trim)
{
    const QString text = trim ? DropTrailingBlanks(field) : field;
    return text == kEmptyMark ? QString() : text;
}

QString LineError(qsizetype index, const QString& what)
{
    return QStringLiteral("line %1: %2").arg(index + 1).arg(what);
}

// A CSV file shows its separator as the last character of the record that starts at `from`: the
// record is taken by the separator of the settings first, then by the other one.
std::optional<QChar> ShownCsvSeparator(const QString& text, qsizetype from, const QString& decimalSep)
{
    const QChar usual = Separator(true, decimalSep);
    const QChar other = usual == QLatin1Char(',') ? QLatin1Char(';') : QLatin1Char(',');
    for (QChar sep : {usual, other}) {
        const QStringList first = SplitRecords(text, from, sep, 1).Records;
        if (!first.isEmpty() && first[0].endsWith(sep))
            return sep;
    }
    return std::nullopt;
}

QChar CsvSeparator(const QString& text, qsizetype from, const QString& decimalSep)
{
    return ShownCsvSeparator(text, from, decimalSep).value_or(Separator(true, decimalSep));
}

// A line of a comparison's sections as a spreadsheet saves it back: padded with separators to
// the widest row ("[Drive Info],,,,,,,,,"), its text in quotes where the spreadsheet quotes text
// cells ("\"[Drive Info]\"|||"). Its own text is what stands before the trailing separators and
// blanks, its fields unquoted and joined by the separator again (a value that held one keeps it;
// blanks inside quotes stay). A line as the writer leaves it is its own text: the writer quotes a
// text this would change (SheetSafe).
QString SheetLineText(const QString& line, QChar sep)
{
    qsizetype end = line.size();
    while (end > 0 && (line.at(end - 1) == sep || line.at(end - 1) == QLatin1Char(' ')))
        --end;
    if (end == line.size() && !line.startsWith(QLatin1Char('"')))
        return line;
    return SplitFields(line.left(end), sep).join(sep);
}

// A text for a line of the sections, quoted where SheetLineText would not give it back as it is.
QString SheetSafe(const QString& text, QChar sep)
{
    return SheetLineText(text, sep) == text ? text : QuotedAlways(text);
}

bool WholeNumber(const QString& field, int low, int high, int* value)
{
    bool ok = false;
    const int v = field.trimmed().toInt(&ok, 10);
    if (!ok || v < low || v > high)
        return false;
    *value = v;
    return true;
}

TFileRow RowFromFields(const QStringList& fields, int firstColumn, int count, int description)
{
    TFileRow row;
    row.Cells.assign(firstColumn + count, QString());
    for (int k = 0; k < count; ++k) {
        const int c = firstColumn + k;
        if (firstColumn == 0 && k == 0) {
            row.Checked = DropTrailingBlanks(fields.value(0)) == QStringLiteral("V");
            continue;
        }
        row.Cells[c] = WriterField(fields.value(k), k != description);
    }
    return row;
}

TParsedFile ParseParameterTable(const QString& text, bool csv, const QString& decimalSep)
{
    TParsedFile out;
    const QChar sep = csv ? CsvSeparator(text, 0, decimalSep) : QChar(u'|');
    const TRecords records = SplitRecords(text, 0, sep);
    const QStringList& lines = records.Records;
    if (lines.isEmpty()) {
        out.Error = QStringLiteral("the file is empty");
        return out;
    }
    const QStringList info = SplitFields(lines[0], sep);
    if (info.size() < 7) {
        out.Error = LineError(0, QStringLiteral("the information line has %1 fields, 7 are needed")
                                     .arg(info.size()));
        return out;
    }
    TParameterTable table;
    for (int i = 0; i < 5; ++i)
        table.Labels << info[i];
    if (!WholeNumber(info[5], 0, 255, &table.Series)) {
        out.Error = LineError(0, QStringLiteral("the series \"%1\" is not a number from 0 to 255")
                                     .arg(info[5]));
        return out;
    }
    int groups = 0;
    if (!WholeNumber(info[6], 0, INT_MAX, &groups)) {
        out.Error = LineError(0, QStringLiteral("the group count \"%1\" is not a whole number")
                                     .arg(info[6]));
        return out;
    }
    if (groups > kMaxGroups) {
        out.Error = LineError(0, QStringLiteral("%1 groups, at most %2 are possible")
                                     .arg(groups).arg(kMaxGroups));
        return out;
    }
    if (info.size() < 7 + groups) {
        out.Error = LineError(0, QStringLiteral("%1 groups but %2 group sizes")
                                     .arg(groups).arg(info.size() - 7));
        return out;
    }
    for (int g = 0; g < groups; ++g) {
        int size = 0;
        if (!WholeNumber(info[7 + g], 0, 65535, &size)) {
            out.Error = LineError(0, QStringLiteral("the size of group %1 \"%2\" is not a whole number")
                                         .arg(g).arg(info[7 + g]));
            return out;
        }
        table.GroupSizes.push_back(size);
    }
    // The title row is not checked: only its place matters.
    if (lines.size() > 1)
        table.Rows.push_back(RowFromFields(SplitFields(lines[1], sep), 0, kParameterColumns,
                                           kDescriptionColumn));
    else
        table.Rows.push_back(TFileRow{std::vector<QString>(kParameterColumns), false});
    table.Rows.reserve(lines.size());
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList fields = SplitFields(lines[i], sep);
        if (fields.size() < kParameterColumns) {
            out.Error = LineError(LineIndexOf(text, records.Starts[size_t(i)]),
                                  QStringLiteral("%1 fields, %2 are needed")
                                      .arg(fields.size()).arg(kParameterColumns));
            return out;
        }
        table.Rows.push_back(RowFromFields(fields, 0, kParameterColumns, kDescriptionColumn));
    }
    out.Parameters = std::move(table);
    return out;
}

// The lines of the text, as the comparison file's sections are read.
struct TLine {
    qsizetype Start = 0;
    qsizetype Length = 0;
};

std::vector<TLine> PhysicalLines(const QString& text)
{
    std::vector<TLine> lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (!IsLineEnd(text.at(i)))
            continue;
        lines.push_back({start, i - start});
        i = PastLineEnd(text, i) - 1;
        start = i + 1;
    }
    if (start < n)
        lines.push_back({start, n - start});
    return lines;
}

QString LineText(const QString& text, const TLine& line)
{
    return text.mid(line.Start, line.Length);
}

QString Unquoted(const QString& inner)
{
    QString out = inner;
    out.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return out;
}

// True when the value after the "=" at `eq` of `line` is one the writer quoted: the line does not
// start with a quote (a spreadsheet quotes the whole line), the value opens with one, and its
// closing quote ends a line (this one or a later one).
bool WriterQuotedValue(const QString& text, const TLine& line, qsizetype eq)
{
    const qsizetype open = line.Start + eq + 1;
    if (text.at(line.Start) == QLatin1Char('"') || open >= line.Start + line.Length || text.at(open) != QLatin1Char('"'))
        return false;
    bool crossed = false;
    const qsizetype close = ClosingQuote(text, open + 1, &crossed);
    return close >= 0 && (close + 1 == text.size() || IsLineEnd(text.at(close + 1)));
}

// An information value starts after the "=" of line `at`. The writer quotes a value that holds a
// line break or starts with a quote, and nothing else: a value that opens with a quote whose
// closing quote ends a line (this one or a later one) is taken unquoted, any other as it stands,
// as in files of the earlier layout. `at` moves to the value's last line.
QString InfoValue(const QString& text, const std::vector<TLine>& lines, qsizetype* at, qsizetype eq)
{
    const TLine& line = lines[size_t(*at)];
    const qsizetype open = line.Start + eq + 1;
    if (open < line.Start + line.Length && text.at(open) == QLatin1Char('"')) {
        bool crossed = false;
        const qsizetype close = ClosingQuote(text, open + 1, &crossed);
        if (close >= 0 && (close + 1 == text.size() || IsLineEnd(text.at(close + 1)))) {
            while (lines[size_t(*at)].Start + lines[size_t(*at)].Length < close)
                ++*at;
            return Unquoted(text.mid(open + 1, close - open - 1));
        }
    }
    return LineText(text, line).mid(eq + 1);
}

// The value of a "key=value" line a spreadsheet saved back (SheetLineText): the writer's quotes
// around it, where it had them, are taken off as InfoValue takes them off.
QString SheetInfoValue(const QString& value)
{
    if (value.startsWith(QLatin1Char('"'))) {
        bool crossed = false;
        if (ClosingQuote(value, 1, &crossed) == value.size() - 1)
            return Unquoted(value.mid(1, value.size() - 2));
    }
    return value;
}

bool ReadInfoSection(const QString& text, const std::vector<TLine>& lines, QChar sep, qsizetype* at,
                     QStringList* values, QString* error)
{
    const qsizetype header = *at;
    QStringList read;
    for (int k = 1; k <= 6; ++k) {
        if (*at + 1 >= qsizetype(lines.size())) {
            *error = LineError(header, QStringLiteral("%1 is cut short")
                                           .arg(SheetLineText(LineText(text, lines[size_t(header)]), sep)));
            return false;
        }
        ++*at;
        const QString raw = LineText(text, lines[size_t(*at)]);
        // The writer's quoted value comes first: its first line may end with the separator
        // (a value holding one right before a line break), which a line saved back by a
        // spreadsheet would otherwise be taken for.
        const qsizetype rawEq = raw.indexOf(QLatin1Char('='));
        if (rawEq >= 0 && WriterQuotedValue(text, lines[size_t(*at)], rawEq)) {
            read << InfoValue(text, lines, at, rawEq);
            continue;
        }
        const QString line = SheetLineText(raw, sep);
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) {
            *error = LineError(*at, QStringLiteral("no \"=\" in the information line"));
            return false;
        }
        read << (line == raw ? InfoValue(text, lines, at, eq) : SheetInfoValue(line.mid(eq + 1)));
    }
    *values = read;
    return true;
}

// `sep` is the separator the sections' lines show, if any (SheetLineText).
TParsedFile ParseComparisonTable(const QString& text, bool csv, const QString& decimalSep, QChar sheetSep)
{
    TParsedFile out;
    const std::vector<TLine> lines = PhysicalLines(text);
    if (lines.size() < 2) {
        out.Error = LineError(1, QStringLiteral("the comparison kind is missing"));
        return out;
    }
    TComparisonTable table;
    table.Kind = SheetLineText(LineText(text, lines[1]), sheetSep);
    table.Info = {QStringList(6, QString()), QStringList(6, QString())};
    for (qsizetype i = 2; i < qsizetype(lines.size()); ++i) {
        const QString line = SheetLineText(LineText(text, lines[size_t(i)]), sheetSep);
        if (line == kDriveInfo || line == kFileInfo) {
            if (!ReadInfoSection(text, lines, sheetSep, &i, &table.Info[line == kDriveInfo ? 0 : 1], &out.Error))
                return out;
            continue;
        }
        if (line != kResult)
            continue;
        if (i + 1 >= qsizetype(lines.size())) {
            out.Error = LineError(i, QStringLiteral("the result's title row is missing"));
            return out;
        }
        const qsizetype from = lines[size_t(i + 1)].Start;
        // A spreadsheet that saved the file back may have dropped the rows' last, empty field
        // with their trailing separator; the sections' padding still shows which one it used.
        const QChar sep = csv ? ShownCsvSeparator(text, from, decimalSep).value_or(sheetSep) : QChar(u'|');
        const TRecords records = SplitRecords(text, from, sep);
        const int fieldCount = kComparisonColumns - 1;
        table.Rows.push_back(RowFromFields(SplitFields(records.Records[0], sep), 1, fieldCount, 2));
        for (qsizetype r = 1; r < records.Records.size(); ++r) {
            const QStringList fields = SplitFields(records.Records[r], sep);
            if (fields.size() < fieldCount) {
                out.Error = LineError(LineIndexOf(text, records.Starts[size_t(r)]),
                                      QStringLiteral("%1 fields, %2 are needed")
                                          .arg(fields.size()).arg(fieldCount));
                return out;
            }
            table.Rows.push_back(RowFromFields(fields, 1, fieldCount, 2));
        }
        out.Comparison = std::move(table);
        return out;
    }
    out.Error = QStringLiteral("no [Result] section");
    return out;
}

} // namespace

QChar Separator(bool csv, const QString& decimalSep)
{
    if (!csv)
        return QLatin1Char('|');
    return decimalSep == QStringLiteral(".") ? QLatin1Char(',') : QLatin1Char(';');
}

QString RowLine(const TFileRow& row, int rowIndex, int first, int last, QChar sep)
{
    QString line;
    for (int c = first; c <= last; ++c) {
        const QString text = FieldText(row, rowIndex, c, sep);
        line += c == kDescriptionColumn ? text : Padded(text);
        line += sep;
    }
    return line;
}

QStringList ParameterTableLines(const TParameterTable& table, QChar sep)
{
    QStringList lines;
    lines.reserve(qsizetype(table.Rows.size()) + 1);
    QString info;
    for (const QString& label : table.Labels)
        info += Quoted(label, sep) + sep;
    info += QString::number(table.Series) + sep;
    info += QString::number(table.GroupSizes.size()) + sep;
    for (int size : table.GroupSizes)
        info += QString::number(size) + sep;
    lines << info;
    for (size_t r = 0; r < table.Rows.size(); ++r)
        lines << RowLine(table.Rows[r], int(r), 0, kParameterColumns - 1, sep);
    return lines;
}

QStringList ComparisonTableLines(const TComparisonTable& table, QChar sep)
{
    QStringList lines{kComparisonType, SheetSafe(table.Kind, sep), QString()};
    for (int which = 0; which < 2; ++which) {
        lines << (which == 0 ? kDriveInfo : kFileInfo);
        for (int k = 0; k < 6; ++k) {
            // Only a value that would not read back as it stands is quoted: one that a line
            // saved back by a spreadsheet would lose its end of is one of them.
            const QString value = table.Info[which].value(k);
            const bool quote = HasLineBreak(value) || value.startsWith(QLatin1Char('"'))
                               || value.endsWith(sep) || value.endsWith(QLatin1Char(' '));
            lines << QString::fromLatin1(kInfoKeys[k]) + (quote ? QuotedAlways(value) : value);
        }
        lines << QString();
    }
    lines.removeLast();
    lines << QString() << kResult;
    for (size_t r = 0; r < table.Rows.size(); ++r)
        lines << RowLine(table.Rows[r], int(r), 1, kComparisonColumns - 1, sep);
    return lines;
}

QStringList SplitFields(const QString& line, QChar sep)
{
    QStringList fields;
    const qsizetype n = line.size();
    qsizetype i = 0;
    auto bareTo = [&](qsizetype from) {
        qsizetype end = line.indexOf(sep, from);
        return end < 0 ? n : end;
    };
    while (i < n) {
        QString field;
        qsizetype end = -1;
        if (line.at(i) == QLatin1Char('"')) {
            qsizetype j = i + 1;
            bool closed = false;
            while (j < n) {
                if (line.at(j) == QLatin1Char('"')) {
                    if (j + 1 < n && line.at(j + 1) == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                field += line.at(j++);
            }
            if (closed) {
                end = bareTo(j);
                field += line.mid(j, end - j);
            }
        }
        if (end < 0) { // a bare field, or a quote never closed: taken as it stands
            end = bareTo(i);
            field = line.mid(i, end - i);
        }
        fields << field;
        i = end + 1;
    }
    return fields;
}

TParsedFile ParseText(const QString& text, bool csv, const QString& decimalSep)
{
    if (text.isEmpty()) {
        TParsedFile out;
        out.Error = QStringLiteral("the file is empty");
        return out;
    }
    qsizetype firstEnd = 0;
    while (firstEnd < text.size() && !IsLineEnd(text.at(firstEnd)))
        ++firstEnd;
    // A comparison saved back by a spreadsheet is one still: its first line padded or quoted.
    const QChar sheetSep = csv ? CsvSeparator(text, 0, decimalSep) : QChar(u'|');
    if (SheetLineText(text.left(firstEnd), sheetSep) == kComparisonType)
        return ParseComparisonTable(text, csv, decimalSep, sheetSep);
    return ParseParameterTable(text, csv, decimalSep);
}

} // namespace paramfile
