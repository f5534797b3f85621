#pragma once
// The grid's own text file and text stream, and fixed-width lines, as pure functions on Qt
// Core. A grid text file is a header "cols,rows", column-width lines "cw i,w" and cell lines
// "col,row,text" (CR and LF in a text as TAB and BS), each ended by CR LF; the stream holds the
// same lines with indexes relative to the save range. The parser reads every line of a text into
// records and never fails: what is no number reads as 0 (so a header of words leaves zero
// columns, which the grid refuses), and lines that are neither width nor cell lines are dropped.
// The grid's readers check the records' ranges before they touch a cell.
#include <QString>
#include <QStringList>
#include <vector>

namespace gridtext {

struct TWidthLine {
    qint64 Col = 0;
    qint64 Width = 0;
};

struct TCellLine {
    qint64 Col = 0;
    qint64 Row = 0;
    QString Text; // as in the file: TAB and BS still stand for CR and LF
};

struct TGridTextRecords {
    bool HasHeader = false;   // the first line was not empty
    qint64 Cols = 0;
    qint64 Rows = 0;
    std::vector<TWidthLine> Widths;
    std::vector<TCellLine> Cells;
};

// A decimal integer as the files write it (an optional sign and digits, blanks around); anything
// else is 0. Values beyond 64 bits saturate, so a range check afterwards still refuses them.
qint64 FileNumber(QStringView text);

TGridTextRecords ParseGridText(const QString& text);

QString HeaderLine(qint64 cols, qint64 rows);
QString WidthLine(qint64 col, qint64 width);
QString CellLine(qint64 col, qint64 row, const QString& text);
// The same line appended to out (the writers' loop, without a text per cell).
void AppendCellLine(QString& out, qint64 col, qint64 row, QStringView text);

// One fixed-width field: the text padded with blanks to width, or cut to it (width below 0 is 0).
QString FixedField(const QString& text, int width);

// The fields of one fixed-width line between 1-based positions (entry i where column i starts,
// entry i + 1 one past its end), trimmed; positions.size() - 1 fields.
QStringList FixedFields(const QString& line, const std::vector<int>& positions);

} // namespace gridtext
