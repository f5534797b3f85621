// TStringGrid: inserting, deleting and moving rows and columns in the store and the axes.
#include "components/grid/core/Stringgrid.h"

#include <algorithm>

// Changes the number or order of rows and columns while keeping the cell store (FStore) and the
// line sizes (FRows, FCols) in step. Arguments are checked before anything is touched, so a bad
// call changes nothing or is cut to its valid part. The current cell and the selection anchor are
// then adjusted for row changes and moves, and the grid is redrawn. Changes in the row count put
// the scroll bar update off to the event loop, so a run of them costs one update; column changes
// and moves update at once.
void TStringGrid::InsertRowsAt(int row, int count)
{
    if (count <= 0 || row < 0 || row > RowCount())
        return;
    const int old = RowCount();
    FStore.InsertRows(row, count);
    FRows.Insert(row, count);
    if (FCurrent.Y >= row && FCurrent.Y >= FFixedRows)
        FCurrent.Y += count;
    if (FAnchor.Y >= row && FAnchor.Y >= FFixedRows)
        FAnchor.Y += count;
    ClampCursor();
    SizeChanged(ColCount(), old);
    UpdateScrollBarsLater();
    InvalidateGrid();
}

void TStringGrid::DeleteRowsAt(int row, int count)
{
    if (count <= 0 || row < 0 || row >= RowCount())
        return;
    // The range is cut at the last row; since row is valid, at least one row remains to delete.
    count = std::min(count, RowCount() - row);
    const int old = RowCount();
    FStore.RemoveRows(row, count);
    FRows.Remove(row, count);
    // Deleting 2 rows at 3 turns 6 into 4 and 4 into 3, and leaves 2 alone. If the last rows were
    // deleted, the result can equal the new RowCount() until ClampCursor has run.
    auto shift = [&](int& y) {
        if (y >= row + count)
            y -= count;
        else if (y >= row)
            y = row;
    };
    shift(FCurrent.Y);
    shift(FAnchor.Y);
    // Keeps at least one row unfixed while there are rows: with 2 rows left, 2 fixed rows become
    // 1.
    if (FFixedRows >= RowCount())
        FFixedRows = std::max(0, RowCount() - 1);
    ClampCursor();
    SizeChanged(ColCount(), old);
    UpdateScrollBarsLater();
    InvalidateGrid();
}

// Changes the column sizes and tells the store the new column count; no cell text is shifted here,
// and FCurrent.X is not moved along with the insertion.
void TStringGrid::InsertColumnLines(int col, int count)
{
    if (count <= 0 || col < 0 || col > ColCount())
        return;
    const int old = ColCount();
    FCols.Insert(col, count);
    FStore.SetColumnHint(ColCount());
    ClampCursor();
    SizeChanged(old, RowCount());
    UpdateScrollBars();
    InvalidateGrid();
}

void TStringGrid::RemoveColumnLines(int col, int count)
{
    if (count <= 0 || col < 0 || col >= ColCount())
        return;
    count = std::min(count, ColCount() - col);
    const int old = ColCount();
    FCols.Remove(col, count);
    FStore.SetColumnHint(ColCount());
    if (FFixedCols >= ColCount())
        FFixedCols = std::max(0, ColCount() - 1);
    ClampCursor();
    SizeChanged(old, RowCount());
    UpdateScrollBars();
    InvalidateGrid();
}

void TStringGrid::MoveColumn(int fromIndex, int toIndex)
{
    if (fromIndex == toIndex || fromIndex < 0 || toIndex < 0 || fromIndex >= ColCount() || toIndex >= ColCount())
        return;
    ColumnMoved(fromIndex, toIndex);
    UpdateScrollBars();
    InvalidateGrid();
}

void TStringGrid::ColumnMoved(int fromIndex, int toIndex)
{
    // The three steps take the same pair of indexes. Leaving one out would part the texts from
    // their widths or the cursor from its column.
    MoveColumnData(fromIndex, toIndex);
    MoveColumnSize(fromIndex, toIndex);
    MoveColumnCursor(fromIndex, toIndex);
}

// Gives the new index of line x after one line is moved. Moving 2 to 5 turns 2 into 5 and 3, 4, 5
// into 2, 3, 4; moving 5 to 2 turns 5 into 2 and 2, 3, 4 into 3, 4, 5. Lines outside the span keep
// their index, and a valid x stays valid, so the callers need no clamping.
int TStringGrid::LineAfterMove(int x, int from, int to)
{
    if (x == from)
        return to;
    if (from < to && x > from && x <= to)
        return x - 1;
    if (from > to && x >= to && x < from)
        return x + 1;
    return x;
}

void TStringGrid::MoveColumnCursor(int fromIndex, int toIndex)
{
    FCurrent.X = LineAfterMove(FCurrent.X, fromIndex, toIndex);
    FAnchor.X = LineAfterMove(FAnchor.X, fromIndex, toIndex);
}

void TStringGrid::MoveRow(int fromIndex, int toIndex)
{
    if (fromIndex == toIndex || fromIndex < 0 || toIndex < 0 || fromIndex >= RowCount() || toIndex >= RowCount())
        return;
    RowMoved(fromIndex, toIndex);
    UpdateScrollBars();
    InvalidateGrid();
}

void TStringGrid::RowMoved(int fromIndex, int toIndex)
{
    MoveRowData(fromIndex, toIndex);
    MoveRowSize(fromIndex, toIndex);
    MoveRowCursor(fromIndex, toIndex);
}

void TStringGrid::MoveRowCursor(int fromIndex, int toIndex)
{
    FCurrent.Y = LineAfterMove(FCurrent.Y, fromIndex, toIndex);
    FAnchor.Y = LineAfterMove(FAnchor.Y, fromIndex, toIndex);
}

// The entries of order are offsets from first, not row numbers. The current cell and the anchor
// keep their row numbers, whatever rows land there.
void TStringGrid::ReorderRows(int first, const std::vector<int>& order)
{
    if (first < 0 || first + static_cast<int>(order.size()) > RowCount())
        return;
    // As many entries as places, all in range and none repeated, make a permutation. The check
    // ends before the store or the heights are touched, so the two cannot get out of step.
    std::vector<char> seen(order.size(), 0);
    for (int i : order) {
        if (i < 0 || i >= static_cast<int>(order.size()) || seen[static_cast<size_t>(i)])
            return; // not a permutation: nothing is moved
        seen[static_cast<size_t>(i)] = 1;
    }
    FStore.ReorderRows(first, order);
    FRows.Reorder(first, order);
    InvalidateGrid();
}

TStringGrid::TRowSet TStringGrid::TakeRowSet(const std::vector<int>& rows)
{
    TRowSet set;
    std::vector<int> valid;
    valid.reserve(rows.size());
    // Keeps only valid rows in rising order, as the binary search below needs: with 8 rows, {2, 5,
    // 5, 3, 9} becomes {2, 5}.
    for (int r : rows)
        if (r >= 0 && r < RowCount() && (valid.empty() || r > valid.back()))
            valid.push_back(r);
    if (valid.empty())
        return set;
    const int old = RowCount();
    set.Rows = FStore.TakeRowSet(valid);
    set.Rows.resize(valid.size()); // rows never stored come out as null
    set.Heights = FRows.RemoveSet(valid);
    auto shift = [&](int& y) {
        // Subtracts the number of removed rows before y. With {2, 5} removed, 6 becomes 4, and 5
        // also becomes 4, the row that followed it.
        y -= static_cast<int>(std::lower_bound(valid.begin(), valid.end(), y) - valid.begin());
    };
    shift(FCurrent.Y);
    shift(FAnchor.Y);
    // The top row shifts too, so the view does not jump when rows above it are taken out.
    shift(FTopLeft.Y);
    if (FFixedRows >= RowCount())
        FFixedRows = std::max(0, RowCount() - 1);
    ClampCursor();
    SizeChanged(ColCount(), old);
    UpdateScrollBarsLater();
    InvalidateGrid();
    return set;
}

void TStringGrid::PutRowSet(const std::vector<int>& positions, TRowSet set)
{
    if (positions.empty() || positions.size() != set.Rows.size() || positions.size() != set.Heights.size())
        return;
    const int old = RowCount();
    FStore.PutRowSet(positions, std::move(set.Rows));
    FRows.InsertSet(positions, set.Heights);
    // The positions are final row numbers in rising order, so each one passed raises y before the
    // next is compared. With {2, 5}, 4 becomes 5 and then 6, which reverses the shift in
    // TakeRowSet.
    auto shift = [&](int& y) {
        for (int p : positions) {
            if (p > y)
                break;
            ++y;
        }
    };
    if (FCurrent.Y >= FFixedRows)
        shift(FCurrent.Y);
    if (FAnchor.Y >= FFixedRows)
        shift(FAnchor.Y);
    ClampCursor();
    SizeChanged(ColCount(), old);
    UpdateScrollBarsLater();
    InvalidateGrid();
}
