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

QString Quoted(const QString& text, QChar sep)
{
    if (!text.contains(sep) && !text.contains(QLatin1Char('"')))
        return text;
    QString inner = text;
    inner.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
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

// A CSV file shows its separator as the last character of the line given.
QChar CsvSeparator(const QString& line, const QString& decimalSep)
{
    if (line.endsWith(QLatin1Char(',')) || line.endsWith(QLatin1Char(';')))
        return line.back();
    return Separator(true, decimalSep);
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

TParsedFile ParseParameterTable(const QStringList& lines, bool csv, const QString& decimalSep)
{
    TParsedFile out;
    const QChar sep = csv ? CsvSeparator(lines[0], decimalSep) : QChar(u'|');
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
            out.Error = LineError(i, QStringLiteral("%1 fields, %2 are needed")
                                         .arg(fields.size()).arg(kParameterColumns));
            return out;
        }
        table.Rows.push_back(RowFromFields(fields, 0, kParameterColumns, kDescriptionColumn));
    }
    out.Parameters = std::move(table);
    return out;
}

bool ReadInfoSection(const QStringList& lines, qsizetype at, QStringList* values, QString* error)
{
    QStringList read;
    for (int k = 1; k <= 6; ++k) {
        if (at + k >= lines.size()) {
            *error = LineError(at, QStringLiteral("%1 is cut short").arg(lines[at]));
            return false;
        }
        const QString& line = lines[at + k];
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) {
            *error = LineError(at + k, QStringLiteral("no \"=\" in the information line"));
            return false;
        }
        read << line.mid(eq + 1);
    }
    *values = read;
    return true;
}

TParsedFile ParseComparisonTable(const QStringList& lines, bool csv, const QString& decimalSep)
{
    TParsedFile out;
    if (lines.size() < 2) {
        out.Error = LineError(1, QStringLiteral("the comparison kind is missing"));
        return out;
    }
    TComparisonTable table;
    table.Kind = lines[1];
    table.Info = {QStringList(6, QString()), QStringList(6, QString())};
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line == kDriveInfo || line == kFileInfo) {
            if (!ReadInfoSection(lines, i, &table.Info[line == kDriveInfo ? 0 : 1], &out.Error))
                return out;
            i += 6;
            continue;
        }
        if (line != kResult)
            continue;
        if (i + 1 >= lines.size()) {
            out.Error = LineError(i, QStringLiteral("the result's title row is missing"));
            return out;
        }
        const QChar sep = csv ? CsvSeparator(lines[i + 1], decimalSep) : QChar(u'|');
        const int fieldCount = kComparisonColumns - 1;
        table.Rows.push_back(RowFromFields(SplitFields(lines[i + 1], sep), 1, fieldCount, 2));
        for (qsizetype r = i + 2; r < lines.size(); ++r) {
            const QStringList fields = SplitFields(lines[r], sep);
            if (fields.size() < fieldCount) {
                out.Error = LineError(r, QStringLiteral("%1 fields, %2 are needed")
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
    QStringList lines{kComparisonType, table.Kind, QString()};
    for (int which = 0; which < 2; ++which) {
        lines << (which == 0 ? kDriveInfo : kFileInfo);
        for (int k = 0; k < 6; ++k)
            lines << QString::fromLatin1(kInfoKeys[k]) + table.Info[which].value(k);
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

TParsedFile ParseLines(const QStringList& lines, bool csv, const QString& decimalSep)
{
    if (lines.isEmpty()) {
        TParsedFile out;
        out.Error = QStringLiteral("the file is empty");
        return out;
    }
    if (lines[0] == kComparisonType)
        return ParseComparisonTable(lines, csv, decimalSep);
    return ParseParameterTable(lines, csv, decimalSep);
}

} // namespace paramfile
