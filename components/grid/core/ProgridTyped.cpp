// Dates and times in cells, the print tables, column and range selections, copying the
// selection rectangle into the selection sets, hiding the selection, repaints by cell and the
// fills of TProStringGrid.
#include "components/grid/core/Progrid.h"

#include "platform/DateParse.h"
#include "platform/DateTime.h"
#include "platform/NumberFormat.h"

#include <QRandomGenerator>
#include <algorithm>

namespace {

// The print tables always cover the 512 columns printing was built for; a wider grid's
// columns are covered as well, so that printing it never runs off the table.
constexpr int kPrintTableColumns = 512;

// A column is valid up to the larger of 512 and the grid's own count: a 20-column grid accepts 0
// to 511, a 600-column grid 0 to 599. The getters and setters below check here first, since
// PrintEntry and SetPrintEntry cast the column to an unsigned index.
void CheckPrintColumn(int ACol, int ColCount)
{
    if (ACol < 0 || ACol >= std::max(kPrintTableColumns, ColCount))
        throw EProGridError(QStringLiteral("Columns is not in valid range"));
}

// The tables grow only when written, so a valid column beyond the stored entries reads as 0
// instead of failing.
int PrintEntry(const std::vector<int>& table, int ACol)
{
    return ACol < static_cast<int>(table.size()) ? table[static_cast<size_t>(ACol)] : 0;
}

// Writing column 5 into an empty table makes six entries, the first five 0. Entries already stored
// keep their values.
void SetPrintEntry(std::vector<int>& table, int ACol, int Value)
{
    if (static_cast<int>(table.size()) <= ACol)
        table.resize(static_cast<size_t>(ACol) + 1, 0);
    table[static_cast<size_t>(ACol)] = Value;
}

} // namespace

// The cell holds only text, so the date is parsed anew on each call with the default format
// settings. Text that does not parse raises EConvertError instead of giving 0, so callers must
// expect that for cells without a date.
double TProStringGrid::GetDates(int ACol, int ARow)
{
    const QString text = Cells(ACol, ARow);
    platform::TDateTime value = 0;
    if (!platform::TryStrToDate(text, value, platform::DefaultFormatSettings()))
        throw platform::EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
    return value;
}

// Zero or a negative value empties the cell unless KeepZeroDates is on.
void TProStringGrid::SetDates(int ACol, int ARow, double Value)
{
    SetCells(ACol, ARow, Value <= 0 && !KeepZeroDates() ? QString() : platform::DateToStr(Value));
}

double TProStringGrid::GetTimes(int ACol, int ARow)
{
    const QString text = Cells(ACol, ARow);
    platform::TDateTime value = 0;
    if (!platform::TryStrToTime(text, value, platform::DefaultFormatSettings()))
        throw platform::EConvertError(QStringLiteral("'%1' is not a valid time").arg(text));
    return value;
}

// Unlike SetDates, zero is written out as text here, because 0 is midnight and a valid time.
void TProStringGrid::SetTimes(int ACol, int ARow, double Value)
{
    SetCells(ACol, ARow, platform::TimeToStr(Value));
}

int TProStringGrid::GetPrintColWidth(int ACol) const
{
    CheckPrintColumn(ACol, ColCount());
    return PrintEntry(FPrintColWidths, ACol);
}

int TProStringGrid::GetPrintColOffset(int ACol) const
{
    CheckPrintColumn(ACol, ColCount());
    return PrintEntry(FPrintColOffsets, ACol);
}

void TProStringGrid::SetPrintColWidth(int ACol, int Value)
{
    CheckPrintColumn(ACol, ColCount());
    SetPrintEntry(FPrintColWidths, ACol, Value);
}

void TProStringGrid::SetPrintColOffset(int ACol, int Value)
{
    CheckPrintColumn(ACol, ColCount());
    SetPrintEntry(FPrintColOffsets, ACol, Value);
}

void TProStringGrid::SelectCols(int ACol, int ACount)
{
    if (ACount < 1)
        return;
    // Without disjunct column selection the columns become one rectangle over the rows below the
    // fixed ones: column 2 with a count of 3 selects columns 2 to 4.
    if (!MouseActions()->DisjunctColSelect()) {
        SetSelection({ACol, FixedRows(), ACol + ACount - 1, RowCount() - 1});
        return;
    }
    // Only sets marks, so columns marked earlier stay marked. Columns outside the grid are
    // skipped.
    for (int c = std::max(0, ACol); c < ACol + ACount && c < ColCount(); ++c)
        SetColSelect(c, true);
}

void TProStringGrid::SelectRange(int FromCol, int ToCol, int FromRow, int ToRow)
{
    SetRow(ToRow);
    SetCol(ToCol);
    // The rectangle is set last so that moving the current cell just before cannot replace it.
    SetSelection({FromCol, FromRow, ToCol, ToRow});
}

// With rows 3 to 5 selected, those rows are marked. All also clears the marks of the other
// non-fixed rows; without it they stay as they were.
void TProStringGrid::SelectToRowSelect(bool All)
{
    const TGridRect sel = Selection();
    const bool persistent = MouseActions()->RowSelectPersistent();
    for (int r = FixedRows(); r < RowCount(); ++r) {
        const bool inside = r >= sel.Top && r <= sel.Bottom;
        // Persistent row marks are kept by the row number RemapRowInv gives, others by the row as
        // displayed.
        if (inside || All)
            SetRowSelect(persistent ? RemapRowInv(r) : r, inside);
    }
}

void TProStringGrid::SelectToColSelect(bool All)
{
    const TGridRect sel = Selection();
    for (int c = FixedCols(); c < ColCount(); ++c) {
        const bool inside = c >= sel.Left && c <= sel.Right;
        if (inside || All)
            SetColSelect(c, inside);
    }
}

void TProStringGrid::HideSelection()
{
    // Hiding twice must not overwrite the kept rectangle with the off-grid one.
    if (!FSelectionHidden)
        FSavedSelection = Selection();
    // One past the last column and row: in a grid of 5 columns and 10 rows the selection goes to
    // column 5, row 10, where no cell exists.
    SetSelection({ColCount(), RowCount(), ColCount(), RowCount()});
    FSelectionHidden = true;
}

// Restores the kept rectangle if its top left corner is still in the grid, else selects the first
// non-fixed cell. Saved columns 2 to 6 come back as 2 to 4 once only 5 columns are left.
void TProStringGrid::UnHideSelection()
{
    FSelectionHidden = false;
    TGridRect r = FSavedSelection;
    if (r.Top < RowCount() && r.Left < ColCount()) {
        // Rows or columns taken away meanwhile cut the rectangle rather than leave it off-grid.
        r.Right = std::min(r.Right, ColCount() - 1);
        r.Bottom = std::min(r.Bottom, RowCount() - 1);
        SetSelection(r);
        return;
    }
    // A grid that may consist of fixed columns alone has no column at FixedCols, so column 0 is
    // taken; the row follows the same rule.
    int col = FixedCols();
    if (FixedColAlways() && col >= ColCount())
        col = 0;
    int row = FixedRows();
    if (FixedRowAlways() && row >= RowCount())
        row = 0;
    SetSelection({col, row, col, row});
}

void TProStringGrid::RepaintRect(const TGridRect& R)
{
    if (R.Left < 0 || R.Top < 0 || R.Right < 0 || R.Bottom < 0)
        return;
    const QRect first = CellRect(R.Left, R.Top);
    const QRect last = CellRect(R.Right, R.Bottom);
    // An empty corner rectangle gives no bounds to unite, so the whole grid is repainted.
    if (first.isEmpty() || last.isEmpty())
        InvalidateGrid();
    else
        viewport()->update(first.united(last));
}

// Repaints the cells in row 0 and column 0 that belong to the old and new current cell. Positions
// outside the grid are passed over, so an old position of -1 is allowed.
void TProStringGrid::UpdateActiveCells(int OldCol, int OldRow, int NewCol, int NewRow)
{
    const auto header = [this](int c, int r) {
        if (c >= 0 && c < ColCount() && r >= 0 && r < RowCount())
            RepaintCell(c, r);
    };
    header(OldCol, 0);
    header(0, OldRow);
    header(NewCol, 0);
    header(0, NewRow);
}

TGridRect TProStringGrid::RangeRule(bool Fixed) const
{
    if (Fixed)
        return {0, 0, ColCount() - 1, RowCount() - 1};
    // With 10 columns, one fixed on the left and one on the right, the range is columns 1 to 8. If
    // the fixed parts take up everything, the range is inverted and FillRange writes nothing.
    return {FixedCols(), FixedRows(), ColCount() - 1 - FixedRightCols(), RowCount() - 1 - FixedFooters()};
}

namespace {

// Writes Text(col, row) into every cell of the rectangle, row by row.
template <class TextOf>
void FillRange(TProStringGrid& grid, const TGridRect& range, TextOf textOf)
{
    // The lock holds back drawing until all cells are written, and CellsLoaded then recalculates
    // the footer once for the whole fill. The text is made from the displayed column, while the
    // cell is stored under the real one.
    grid.BeginUpdate();
    for (int r = range.Top; r <= range.Bottom; ++r)
        for (int c = range.Left; c <= range.Right; ++c)
            grid.SetCells(grid.RemapCol(c), r, textOf(c, r));
    grid.EndUpdate();
    grid.CellsLoaded();
}

} // namespace

void TProStringGrid::TextFill(bool Fixed, const QString& Text)
{
    FillRange(*this, RangeRule(Fixed), [&](int, int) { return Text; });
}

void TProStringGrid::RandomFill(bool Fixed, int Max)
{
    auto* random = QRandomGenerator::global();
    FillRange(*this, RangeRule(Fixed), [&](int, int) {
        // Gives 0 to Max - 1, so a Max of 10 never yields 10. A Max of 0 or less fills with 0.
        return QString::number(Max > 0 ? static_cast<int>(random->bounded(Max)) : 0);
    });
}

void TProStringGrid::LinearFill(bool Fixed)
{
    // Row first, then displayed column: the cell in column 2, row 3 gets "3:2".
    FillRange(*this, RangeRule(Fixed), [](int c, int r) { return QStringLiteral("%1:%2").arg(r).arg(c); });
}
