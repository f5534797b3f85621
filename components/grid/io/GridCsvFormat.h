#pragma once
// The grid's CSV text as pure functions on Qt Core: one field written under the grid's quoting
// options, the lines of a file, the delimiter guessed from its first two lines, and a line cut
// into fields. The grid's reader parses the whole text with these before it touches a cell, and
// the fuzz target drives them without a grid.
//
// What callers rely on: a field written by FormatCsvField and read by ParseCsvLine under the
// same delimiter and line-break option comes back as it was (line breaks as CR LF); every
// function is linear in its input, so a 20 MB line costs what reading it costs.
#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

namespace gridcsv {

// The candidates tried when the grid's FieldDelimiter is #0, in the order ties are decided.
inline constexpr char16_t kDelimiterCandidates[] = {u',', u';', u'#', u'\t', u'|', u'@', u'*', u'-', u'+', u'&'};

struct TCsvWriteOptions {
    QChar Delimiter = u',';
    bool QuoteAllFields = false;
    bool QuoteEmptyFields = true;
    bool TildeLineBreaks = false;
};

// One field as it stands in the file: quotes doubled; quoted when asked for, when it holds a
// quote or the delimiter, or when it holds a line break (written as LF inside the quotes, or as
// "~" under TildeLineBreaks); an empty text as "^", two quotes or nothing.
QString FormatCsvField(const QString& text, const TCsvWriteOptions& options);
// The same, appended to out (the writer's loop, without a text per field).
void AppendCsvField(QString& out, QStringView text, const TCsvWriteOptions& options);

// Lines end at CR LF; a lone LF or CR ends a line only outside a quoted field, so a multi-line
// cell stays one line. A line end at the very end adds no empty line.
QStringList SplitCsvLines(const QString& text);

// The number of single occurrences of ch: runs of odd length, and a run that ends the text.
int CountSingleChars(QChar ch, const QString& text);

// The delimiter of a file from its first two lines (second empty for a one-line file), in three
// passes: equal counts of single occurrences, equal plain counts, the largest count in either
// line. A null QChar when no candidate occurs.
QChar DetectCsvDelimiter(const QString& line1, const QString& line2);

// The fields of one line; a null delimiter makes the line one field. Line breaks in a field come
// back as CR LF ("~" becomes CR LF under tildeLineBreaks, and an unquoted lone "^" is empty). A
// line ending with the delimiter has no empty last field; a quoted field without its closing
// quote is the rest of the line.
QStringList ParseCsvLine(QStringView line, QChar delimiter, bool tildeLineBreaks);

// A whole file's records.
struct TCsvRecords {
    QChar Delimiter;                 // the delimiter used (detected or given), null for none
    std::vector<QStringList> Rows;   // one entry a line, empty lines included
    int MaxFields = 0;
};

// fieldDelimiter null means detect it from the first two lines.
TCsvRecords ParseCsv(const QString& text, QChar fieldDelimiter, bool tildeLineBreaks);

} // namespace gridcsv
