// What decides the framework's sizing state (the size vetoes) and what follows a moved column or
// row: its texts in hidden rows, its width or height, the sort column, the index-sort entries,
// the column order and the cursor.
#include "components/grid/core/Progrid.h"

#include <algorithm>

namespace {

template <typename Seq>
void MoveSlotWithin(Seq& v, int from, int to)
{
    const int need = std::max(from, to) + 1;
    if (static_cast<int>(v.size()) < need)
        v.resize(static_cast<size_t>(need));
    typename Seq::value_type moved = std::move(v[static_cast<size_t>(from)]);
    v.erase(v.begin() + from);
    v.insert(v.begin() + to, std::move(moved));
}

} // namespace

void TProStringGrid::CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos,
                                     int& SizingOfs)
{
    TBaseGrid::CalcSizingState(X, Y, State, Index, SizingPos, SizingOfs);
    // The line a sizing would change lies left of (above) the border under the pointer.
    if (State == gsColSizing && OnColumnSize) {
        const TGridCoord c = MouseCoord(X - 6, Y);
        if (c.X >= 0 && c.Y >= 0 && c.Y < FixedRows()) {
            bool allow = true;
            OnColumnSize(this, RemapCol(c.X), allow);
            if (!allow)
                State = gsNormal;
        }
    }
    if (State == gsRowSizing && OnRowSize) {
        const TGridCoord c = MouseCoord(X, Y - 6);
        if (c.X >= 0 && c.Y >= 0 && c.X < FixedCols()) {
            bool allow = true;
            OnRowSize(this, c.Y, allow);
            if (!allow)
                State = gsNormal;
        }
    }
}

void TProStringGrid::ColumnMoved(int fromIndex, int toIndex)
{
    // Store columns: with hidden columns the display indexes stand for other stored ones.
    const int realFrom = RemapCol(fromIndex);
    const int realTo = RemapCol(toIndex);
    MoveColumnData(fromIndex, toIndex);
    for (auto& item : FGridItems) {
        if (!item->Items)
            continue;
        MoveSlotWithin(item->Items->Texts, realFrom, realTo);
        if (static_cast<int>(item->Items->Objects.size()) > std::min(realFrom, realTo))
            MoveSlotWithin(item->Items->Objects, realFrom, realTo);
    }
    if (!FHiddenCols.empty()) {
        for (int& h : FHiddenCols)
            h = LineAfterMove(h, realFrom, realTo);
        std::sort(FHiddenCols.begin(), FHiddenCols.end());
        if (static_cast<int>(FSavedWidths.size()) > std::min(realFrom, realTo))
            MoveSlotWithin(FSavedWidths, realFrom, realTo);
    }
    if (FColumnOrder.Count() > std::max(fromIndex, toIndex))
        FColumnOrder.Move(fromIndex, toIndex);
    if (EnhRowColMove()) {
        MoveColumnSize(fromIndex, toIndex);
        FRowColMoved = true;
    }
    FollowMovedColumn(realFrom, realTo);
    // The cursor keeps its cell: the current column goes with the moved one, the others close up.
    MoveColumnCursor(fromIndex, toIndex);
}

void TProStringGrid::FollowMovedColumn(int realFrom, int realTo)
{
    const int sortCol = SortSettings()->Column();
    if (sortCol >= 0)
        SortSettings()->SetColumn(LineAfterMove(sortCol, realFrom, realTo));
    for (int i = 0; i < FSortIndexes.Count(); ++i) {
        const int c = FSortIndexes.GetSortColumns(i);
        const int moved = LineAfterMove(c, realFrom, realTo);
        if (moved != c)
            FSortIndexes.SetSortColumns(i, moved);
    }
}

void TProStringGrid::RowMoved(int fromIndex, int toIndex)
{
    // The footer row of a visible fixed-last-row footer stays the last row.
    if (FloatingFooter()->Visible() && FloatingFooter()->FooterStyle() == fsFixedLastRow
        && (toIndex == RowCount() - 1 || fromIndex == RowCount() - 1))
        return;
    MoveRowData(fromIndex, toIndex);
    MoveRowCursor(fromIndex, toIndex);
    if (EnhRowColMove()) {
        MoveRowSize(fromIndex, toIndex);
        FRowColMoved = true;
    }
}

void TProStringGrid::InvalidateGridRect(const TGridRect& R)
{
    const QRect topLeft = CellRect(R.Left, R.Top);
    const QRect bottomRight = CellRect(R.Right, R.Bottom);
    if (topLeft.isEmpty() && bottomRight.isEmpty())
        return;
    viewport()->update(topLeft.united(bottomRight));
}
