#pragma once
// What the workbook readers share: the text of a number or a date, the finishing of a sheet read cell by
// cell (ordered, one cell a place, size from the cells holding values) and the error that names
// the file. Only the workbook units use it.
#include "platform/Workbook.h"

#include <QHash>

namespace platform::workbook_parts {

// How a cell's number format shows a number: as a number, as a date, a time of day, both, or
// elapsed time ("[h]:mm:ss"), or as a boolean (the office suite's "TRUE";"TRUE";"FALSE", which a
// formula such as =1<2 gets).
enum class TNumberShape { Number, Date, Time, DateTime, Elapsed, Boolean };

// The shape of a number format: the built-in date and time formats by their id (14-22, 45-47),
// any other format by its code (code empty when the file defines none for the id). A code shows
// dates and times when its first section, outside quoted text, escapes and [colour] brackets,
// is made of the letters d, m, y, h and s among the digits and separators.
TNumberShape NumberFormatShape(int formatId, QStringView code);

// A number's text under its shape: a day number (days since 1899-12-30, or since 1904-01-01 in a
// workbook of the 1904 date system) as "2024-03-05", "14:07:30", "2024-03-05 14:07:30" or
// "36:00:00" (elapsed), rounded to the second; NumberText for the Number shape and for day
// numbers outside the years 1899 to 9999; "TRUE" or "FALSE" for the Boolean shape.
QString ShapedNumberText(double value, TNumberShape shape, bool date1904, QChar decimalSep);
// The cell both readers make of a number under its shape: a Number cell, a Boolean cell, or a
// Text cell holding the date or time.
TWorkbookCell ShapedNumberCell(int row, int col, double value, TNumberShape shape, bool date1904, QChar decimalSep);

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

// Cell styles and number formats a book may define: the spreadsheet itself allows some 64,000.
constexpr qint64 MaxCellStyles = 65536;

// What one read has built so far against its limits; each Add fails the read with "too large:
// more than N ..." as soon as a limit is passed, before the thing counted is kept.
class TBookBudget {
public:
    TBookBudget(const TWorkbookLimits& limits, const QString& name) : Limits(limits), Name(name) {}
    void AddCells(qint64 count);
    void AddStrings(qint64 count);
    void AddText(qint64 chars);
    void AddSheets(qint64 count);

private:
    void Check(qint64 used, qint64 limit, const char* what) const;

    TWorkbookLimits Limits;
    QString Name;
    qint64 Cells = 0;
    qint64 Strings = 0;
    qint64 Text = 0;
    qint64 Sheets = 0;
};

// The cells of one sheet as they are read: a place stored again replaces its cell at once, so
// that a sheet keeps what it holds however often a file repeats a place. Files store their cells
// in order, which costs nothing to follow; from the first cell out of order on, places are found
// through an index of those held.
class TSheetCells {
public:
    void Keep(TWorkbookCell&& cell);
    std::vector<TWorkbookCell> Take();

private:
    static quint64 Key(const TWorkbookCell& cell) { return (quint64(quint32(cell.Row)) << 32) | quint32(cell.Col); }

    std::vector<TWorkbookCell> Cells;
    QHash<quint64, size_t> Places;
};

// A further sheet that shows the cells of a sheet already read (both name one part or place):
// they count again against the book's limit, their texts are shared.
void ShowSameCells(const TWorkbookSheet& first, TWorkbookSheet& sheet, TBookBudget& budget);

TWorkbook ReadXlsx(const QByteArray& bytes, QChar decimalSep, const QString& name, const TWorkbookLimits& limits);
TWorkbook ReadXls(const QByteArray& bytes, QChar decimalSep, const QString& name, const TWorkbookLimits& limits);

} // namespace platform::workbook_parts
