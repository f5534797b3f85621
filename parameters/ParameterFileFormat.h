#pragma once
// The parameter table files in text and CSV: the lines the writer lays out and the parser that
// turns a file's lines back into a whole table. Neither touches a window: the save command hands
// the writer a table taken from a grid, and the read command applies a parsed table only when
// the parser has accepted every line, so a damaged file changes nothing.
//
// The layout is the earlier Windows program's, so that files travel both ways: every column
// but Description padded with spaces to nine characters, the separator after every column, a
// cell of four spaces written "####". Where that layout would lose data, the writer keeps the
// value whole instead: a long value is not cut, and a value holding the separator, a double
// quote or a line break is quoted (doubled quotes inside), so that every table saved reads back
// cell for cell. The parser reads both its own files and the earlier
// program's: it drops trailing blanks (never Description's), takes quoted fields whole, and takes
// a CSV file's separator from the file itself when the file shows it.
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace paramfile {

constexpr int kMaxGroups = 42;
// Columns of a parameter grid (0 the box) and of the comparison grid (1 to 10, 10 "Note").
constexpr int kParameterColumns = 13;
constexpr int kComparisonColumns = 11;

// One grid row: cells by grid column (cell 0 unused) and its tick.
struct TFileRow {
    std::vector<QString> Cells;
    bool Checked = false;
};

// A drive or file table as a file holds it. Rows[0] is the title row.
struct TParameterTable {
    QStringList Labels; // model, version, rated current, rated voltage, kW(Hp)
    int Series = 0;
    std::vector<int> GroupSizes; // one per group; their count is the group count
    std::vector<TFileRow> Rows;
};

// A comparison as a file holds it. Rows[0] is the title row.
struct TComparisonTable {
    QString Kind;
    std::array<QStringList, 2> Info; // the drive row and the file row, columns 1 to 6
    QStringList InfoTitles;          // the information grid's titles of columns 1 to 6
    std::vector<TFileRow> Rows;      // cells 1 to 10
};

// The separator: "|" in text; in CSV "," when the decimal separator is "." and ";" otherwise.
QChar Separator(bool csv, const QString& decimalSep);

// One file line of a grid row (row 0 is the title row), columns `first` to `last`.
QString RowLine(const TFileRow& row, int rowIndex, int first, int last, QChar sep);
QStringList ParameterTableLines(const TParameterTable& table, QChar sep);
QStringList ComparisonTableLines(const TComparisonTable& table, QChar sep);

// The fields of a line: split at the separator outside quotes; a field that starts with a
// double quote runs to its closing quote ("" inside is one quote), and what follows the closing
// quote up to the separator is kept; a trailing separator adds no field.
QStringList SplitFields(const QString& line, QChar sep);

struct TParsedFile {
    std::optional<TParameterTable> Parameters;
    std::optional<TComparisonTable> Comparison;
    QString Error; // what is wrong and where; empty when the file was accepted
    bool Unreadable = false; // the file could not be opened or read at all
};

// Parses a whole file's text. `csv` says the name's extension was CSV; `decimalSep` is the
// settings' separator, used when the file does not show its own. A record ends at a line end
// (CR LF, LF or CR) outside a quoted field; a quoted field the writer wrote across lines (its
// closing quote followed by blanks and the separator or the line's end) is taken whole, with its
// line breaks as they stand. A comparison file's information value is quoted only when it holds a
// line break, starts with a quote or ends with the separator or a blank (the kind likewise); such
// a value ends at a quote that ends a line. A comparison file a spreadsheet saved back reads as
// its writer left it: each line of its sections padded to the widest row with separators, or its
// text quoted, counts by its text alone.
TParsedFile ParseText(const QString& text, bool csv, const QString& decimalSep);

} // namespace paramfile
