#include "components/grid/io/GridWorkbook.h"

#include "components/grid/core/Progrid.h"
#include "components/grid/core/Proutil.h"
#include "platform/FormatSettings.h"
#include "platform/Workbook.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>

namespace gridworkbook {

QString ColumnLetters(int column)
{
    QString letters;
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters;
}

TUsedRange UsedRange(const platform::TWorkbookSheet& sheet)
{
    bool any = false;
    TUsedRange r;
    for (const auto& cell : sheet.Cells) {
        if (cell.Kind == platform::TWorkbookCell::Kind::Empty)
            continue;
        if (!any) {
            r = {cell.Row, cell.Col, cell.Row, cell.Col};
            any = true;
            continue;
        }
        r.FirstRow = std::min(r.FirstRow, cell.Row);
        r.FirstCol = std::min(r.FirstCol, cell.Col);
        r.LastRow = std::max(r.LastRow, cell.Row);
        r.LastCol = std::max(r.LastCol, cell.Col);
    }
    return r;
}

QString SaveRangeText(int columns, int rows)
{
    return QStringLiteral("A1:") + ColumnLetters(columns) + QString::number(rows);
}

} // namespace gridworkbook

namespace {

// The hourglass for the length of a load or save, put back however it ends.
class TWorkbookWaitCursor {
public:
    TWorkbookWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWorkbookWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    TWorkbookWaitCursor(const TWorkbookWaitCursor&) = delete;
    TWorkbookWaitCursor& operator=(const TWorkbookWaitCursor&) = delete;
};

platform::TWorkbook ReadGridWorkbook(const QString& fileName, QChar decimalSep)
{
    try {
        return platform::ReadWorkbook(fileName, decimalSep);
    } catch (const platform::EWorkbookError& e) {
        throw EProGridError(e.Message);
    }
}

// The sheet a load or save means: the last of that name, as the spreadsheet's own loop over its
// sheets ends on it; -1 when none.
int FindWorkbookSheet(const platform::TWorkbook& book, const QString& name)
{
    int found = -1;
    for (int i = 0; i < int(book.Sheets.size()); ++i)
        if (book.Sheets[size_t(i)].Name == name)
            found = i;
    return found;
}

bool HoldsWorkbookValue(const platform::TWorkbookCell& cell)
{
    using K = enum platform::TWorkbookCell::Kind;
    return cell.Kind == K::Text || cell.Kind == K::Number || cell.Kind == K::Boolean;
}

// A sheet carried over into the saved workbook keeps its name, which the workbook it came from
// may hold in a form the saved file cannot carry (an .xls, read by its content whatever its
// name, may hold any character): the save is then refused naming that sheet, before anything
// is written, and the file stays as it was.
void CheckCarriedSheetName(const QString& fileName, const platform::TWorkbook& book, int index)
{
    const QString problem = platform::WorkbookSheetNameProblem(book.Sheets[size_t(index)].Name);
    if (!problem.isEmpty())
        throw EProGridError(QStringLiteral("%1: sheet %2 of the workbook cannot be kept, so nothing was saved: %3")
                                .arg(fileName).arg(index + 1).arg(problem));
}

} // namespace

QStringList TGridWorkbook::GetXLSSheets(const QString& FileName)
{
    const platform::TWorkbook book = ReadGridWorkbook(FileName, platform::DefaultFormatSettings().DecimalSeparator);
    QStringList names;
    for (const auto& sheet : book.Sheets)
        names << sheet.Name;
    return names;
}

void TGridWorkbook::LoadXLS(const QString& FileName, const QString& SheetName)
{
    TWorkbookWaitCursor wait;
    const platform::TWorkbook book = ReadGridWorkbook(FileName, platform::DefaultFormatSettings().DecimalSeparator);
    const int index = SheetName.isEmpty() ? book.ActiveSheet : FindWorkbookSheet(book, SheetName);
    if (index < 0)
        throw EProGridError(QStringLiteral("Excel worksheet ") + SheetName + QStringLiteral(" not found"));
    const platform::TWorkbookSheet& sheet = book.Sheets[size_t(index)];
    const gridworkbook::TUsedRange used = gridworkbook::UsedRange(sheet);

    const int fixedCols = Grid.FixedCols();
    const int fixedRows = Grid.FixedRows();
    const int colOffset = Grid.GetSaveStartCol();
    const int rowOffset = Grid.GetSaveStartRow();
    const int colCount = used.LastCol - used.FirstCol + 1 + colOffset;
    const int rowCount = used.LastRow - used.FirstRow + 1 + rowOffset;
    Grid.SetColCountEx(colCount);
    Grid.SetRowCountEx(rowCount);
    if (colCount > fixedCols && Grid.FixedCols() != fixedCols)
        Grid.SetFixedCols(fixedCols);
    if (rowCount > fixedRows && Grid.FixedRows() != fixedRows)
        Grid.SetFixedRows(fixedRows);

    // No cell is painted on its own while the sheet goes in: the grid is drawn once at the end.
    Grid.BeginUpdate();
    for (const auto& cell : sheet.Cells) {
        if (!HoldsWorkbookValue(cell))
            continue;
        Grid.LoadCell(cell.Col - used.FirstCol + colOffset, cell.Row - used.FirstRow + rowOffset, cell.Text);
    }
    Grid.EndUpdate();
    Grid.CellsChanged(TGridRect{0, 0, colCount, rowCount});
    Grid.CellsLoaded();
}

void TGridWorkbook::SaveXLS(const QString& FileName, const QString& SheetName)
{
    TWorkbookWaitCursor wait;
    // Refused before anything is read, so that the reason given is the real one.
    if (FileName.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        throw EProGridError(FileName + QStringLiteral(": only .xlsx workbooks can be written"));

    const QString name = SheetName.isEmpty() ? QStringLiteral("Sheet1") : SheetName;
    platform::TWorkbook existing;
    // An existing workbook that cannot be read is reported and kept: it is never replaced by a
    // workbook holding only this sheet.
    if (!SheetName.isEmpty() && QFileInfo::exists(FileName))
        existing = ReadGridWorkbook(FileName, QLatin1Char('.'));
    const int replaced = FindWorkbookSheet(existing, name);

    platform::TWorkbookWriter writer;
    int target = -1;
    for (int i = 0; i < int(existing.Sheets.size()); ++i)
        if (i != replaced)
            CheckCarriedSheetName(FileName, existing, i);
    // The other sheets are carried over with their cells as they were read (with a decimal
    // point, so that every number reads back as the same double).
    for (int i = 0; i < int(existing.Sheets.size()); ++i) {
        if (i == replaced)
            target = writer.AddSheet(name);
        else
            writer.CopySheet(existing.Sheets[size_t(i)], QLatin1Char('.'));
    }
    if (target < 0)
        target = writer.AddSheet(name);

    const int colOffset = Grid.GetSaveStartCol();
    const int rowOffset = Grid.GetSaveStartRow();
    // An empty grid cell is a cell with nothing in it, as a spreadsheet's untouched cell, not a
    // text of no characters: it reads back as no cell, as it always did.
    for (int r = rowOffset; r < Grid.RowCount(); ++r)
        for (int c = colOffset; c < Grid.ColCount(); ++c) {
            const QString text = LineFeedsToXLS(Grid.SaveCell(Grid.RemapCol(c), r));
            if (text.isEmpty())
                writer.WriteBlank(target, r - rowOffset, c - colOffset, {});
            else
                writer.WriteText(target, r - rowOffset, c - colOffset, text);
        }
    try {
        writer.Save(FileName);
    } catch (const platform::EWorkbookError& e) {
        throw EProGridError(e.Message);
    }
}

// --- the grid's members ----------------------------------------------------------------------
QStringList TProStringGrid::GetXLSSheets(const QString& FileName)
{
    return TGridWorkbook(*this).GetXLSSheets(FileName);
}

void TProStringGrid::LoadFromXLS(const QString& FileName)
{
    LoadXLS(FileName, QString());
}

void TProStringGrid::LoadFromXLSSheet(const QString& FileName, const QString& SheetName)
{
    LoadXLS(FileName, SheetName);
}

void TProStringGrid::LoadXLS(const QString& FileName, const QString& SheetName)
{
    TGridWorkbook(*this).LoadXLS(FileName, SheetName);
}

void TProStringGrid::SaveToXLS(const QString& FileName)
{
    SaveXLS(FileName, QString());
}

void TProStringGrid::SaveToXLSSheet(const QString& FileName, const QString& SheetName)
{
    SaveXLS(FileName, SheetName);
}

void TProStringGrid::SaveXLS(const QString& FileName, const QString& SheetName)
{
    TGridWorkbook(*this).SaveXLS(FileName, SheetName);
}
