#pragma once
// What the workbook readers share: the text of a number, the finishing of a sheet read cell by
// cell (ordered, one cell a place, size from the cells holding values) and the error that names
// the file. Only the workbook units use it.
#include "platform/Workbook.h"

namespace platform::workbook_parts {

// The shortest decimal text that reads back as value ("12.5", "-0.001", "1E+21"), with
// decimalSep in place of the point.
QString NumberText(double value, QChar decimalSep);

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
