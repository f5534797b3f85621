#pragma once
// The parameter and comparison workbooks: the cell layout of a parameter table ("Drive Info"
// and one sheet per group, or one sheet for a table of series 0) and of a comparison (one
// sheet), written from and parsed into the same tables as the text and CSV files, so the window
// saves and applies them the same way. The layout is chosen by the series index, in writer and
// reader alike. Parsing checks the whole workbook before anything reaches the window, and takes
// from each group's sheet its size + 1 parameter rows, so that a note a user typed below a group
// in a spreadsheet stays out of the table.
#include "parameters/ParameterFileFormat.h"

#include <functional>

namespace platform {
struct TWorkbook;
class TWorkbookWriter;
}

namespace paramfile {

// `seriesZeroSheet` names the one parameter sheet of a series-0 table ("Parameter" for the
// drive table, "Group 0" for the file table). `onRow` hears of every parameter row written.
void LayParameterWorkbook(platform::TWorkbookWriter& book, const TParameterTable& table,
                          const QString& seriesZeroSheet,
                          const std::function<void(const TFileRow&)>& onRow = {});
void LayComparisonWorkbook(platform::TWorkbookWriter& book, const TComparisonTable& table);

// Cell c of a row, empty past its end.
QString CellOf(const TFileRow& row, int c);

// A read workbook as a parameter or comparison table; Error says what is missing where.
TParsedFile ParseWorkbook(const platform::TWorkbook& book);
// The workbook at `path` (.xlsx or legacy .xls by its first bytes), read and parsed; a file
// that cannot be read at all is Unreadable, one whose structure is broken, that is no workbook
// or is too large (its file, or what it holds: see ParameterBookLimits) has an Error.
TParsedFile ReadWorkbookFile(const QString& path, const QString& decimalSep);

} // namespace paramfile
