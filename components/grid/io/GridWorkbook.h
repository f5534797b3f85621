#pragma once
// Spreadsheet exchange of a grid: the sheet names of a workbook, the used range of one sheet
// loaded into the grid, and the grid saved as a sheet of a new workbook or into an existing one.
// Workbooks are read and written by the platform's workbook layer (.xlsx written; .xlsx and
// legacy .xls read, told apart by the file's first bytes). Callers rely on:
// - the used range is the smallest rectangle holding every cell with a value (text, number,
//   boolean or error); it sets the grid's size and lands at the grid's start (after the fixed
//   rows and columns when the grid saves without them); empty and error cells keep the grid's
//   old text there;
// - saving writes every cell of the save offsets as text with CRs removed; saving into an
//   existing workbook keeps the values of its other sheets (texts, numbers and booleans; error
//   values become texts) but not their formatting, formulas or charts; a name ending in ".xls"
//   is refused;
// - every failure raises EProGridError naming the file, before any cell or file has changed.
#include <QString>
#include <QStringList>

class TProStringGrid;

namespace platform {
struct TWorkbookSheet;
}

namespace gridworkbook {

// The column letters of a 1-based column, bijective base 26: 1 "A", 26 "Z", 27 "AA", 702 "ZZ",
// 703 "AAA". Empty for a column below 1.
QString ColumnLetters(int column);

// The used range of a sheet as 0-based inclusive corners; a sheet without values answers the
// single cell A1, as a spreadsheet reports it.
struct TUsedRange {
    int FirstRow = 0;
    int FirstCol = 0;
    int LastRow = 0;
    int LastCol = 0;
};
TUsedRange UsedRange(const platform::TWorkbookSheet& sheet);

// The address a spreadsheet gives the block a save writes: "A1:" + letters + rows.
QString SaveRangeText(int columns, int rows);

} // namespace gridworkbook

class TGridWorkbook {
public:
    explicit TGridWorkbook(TProStringGrid& grid) : Grid(grid) {}
    QStringList GetXLSSheets(const QString& FileName);
    // SheetName empty: the active sheet (the first of a legacy .xls).
    void LoadXLS(const QString& FileName, const QString& SheetName);
    // SheetName empty: a new workbook with the one sheet "Sheet1", whatever the file held.
    void SaveXLS(const QString& FileName, const QString& SheetName);

private:
    TProStringGrid& Grid;
};
