#pragma once
// What the workbook readers share: the text of a number, the finishing of a sheet read cell by
// cell (ordered, one cell a place, size from the cells holding values) and the error that names
// the file. Only the workbook units use it.
#include "platform/Workbook.h"

namespace platform::workbook_parts {

// The shortest decimal text that reads back as value ("12.5", "-0.001", "1E+21"), with
// decimalSep in place of the point.
QString NumberText(double value, QChar decimalSep);

// The format's escapes in cell texts: "_xHHHH_" stands for the UTF-16 unit HHHH, and "_x005F_"
// for an underscore that would otherwise start such an escape. DecodeXstring turns a stored text
// back into the cell's text. EncodeXstring makes the stored form: every character XML cannot carry
// (controls other than tab and line feed, a carriage return that XML would turn into a line feed,
// U+FFFE, U+FFFF, a lone surrogate) as its escape, and the underscore of every literal that would
// read as an escape as "_x005F_", so that DecodeXstring(EncodeXstring(t)) == t for every t.
QString DecodeXstring(QStringView stored);
QString EncodeXstring(QStringView text);

// Orders the cells, keeps the last of repeated places and sets RowCount/ColCount.
void FinishSheet(TWorkbookSheet& sheet);

// "<name>: <what>" as an EWorkbookError.
[[noreturn]] void Fail(const QString& name, const QString& what);

// Column letters of a 0-based column ("A", "AB") and a cell's name ("B3").
QString CellName(int row, int col);

TWorkbook ReadXlsx(const QByteArray& bytes, QChar decimalSep, const QString& name);
// Legacy .xls through libfreexl, which reads only from a file.
TWorkbook ReadXlsFile(const QString& path, QChar decimalSep, const QString& name);

} // namespace platform::workbook_parts
