// Inserting, removing, clearing and merging rows and columns of TProStringGrid. Rows move whole
// (texts, property objects with their decorations, heights), hidden rows keep their places
// relative to the rows around them, and merged blocks cut by an insert or removal are merged
// again over what is left of them.
#include "components/grid/core/Progrid.h"

#include <algorithm>
#include <QSet>
#include <set>

void TProStringGrid::CellsChanged(const TGridRect& R)
{
    if (OnCellsChanged)
        OnCellsChanged(this, R);
    // A copy: a notifier may unregister itself when told.
    for (TGridChangeNotifier* n : std::vector<TGridChangeNotifier*>(FNotifiers))
        n->CellsChanged(R);
    CalcFooter(-1);
}

std::vector<int> TProStringGrid::RealRows(int ARow, int ACount) const
{
    std::vector<int> rows;
    rows.reserve(static_cast<size_t>(std::max(0, ACount)));
    for (int d = ARow; d < ARow + ACount; ++d)
        rows.push_back(RemapRowInv(d));
    return rows;
}

// --- merges cut by structure changes ---------------------------------------------------------
std::vector<TGridRect> TProStringGrid::BlocksCrossing(int ARow) const
{
    std::vector<TGridRect> blocks;
    if (ARow <= 0 || !FStore.RowHasObjects(ARow))
        return blocks;
    const int cols = FStore.ColumnsInRow(ARow);
    for (int c = 0; c < cols; ++c) {
        const TCellProperties* p = FStore.Object(c, ARow);
        // A covered cell below its block's top row: the block reaches down across the boundary.
        if (!p || p->IsBaseCell || p->CellSpanX != 0 || p->CellSpanY <= 0)
            continue;
        const TGridRect block = FullCell(c, ARow);
        blocks.push_back(block);
    }
    return blocks;
}

void TProStringGrid::RemergeAfterInsert(const std::vector<TGridRect>& blocks, int ARow, int ACount)
{
    // The inserted rows lie inside each block: it grows by them.
    for (const TGridRect& b : blocks)
        if (b.Top < ARow && b.Bottom >= ARow)
            MergeCells(b.Left, b.Top, b.Right - b.Left + 1, b.Bottom - b.Top + 1 + ACount);
}

void TProStringGrid::RemergeAfterRemove(const std::vector<TGridRect>& blocks, int ARow, int ACount)
{
    std::set<std::pair<int, int>> done;
    const int end = ARow + ACount; // first row after the removed ones, counted before removal
    for (const TGridRect& b : blocks) {
        if (!done.insert({b.Left, b.Top}).second)
            continue;
        const int above = std::max(0, std::min(b.Bottom + 1, ARow) - b.Top);
        const int below = std::max(0, b.Bottom + 1 - std::max(b.Top, end));
        const int height = above + below;
        const int top = std::min(b.Top, ARow);
        // What is left of the block still carries the old offsets: make it plain, then merge it
        // again over its new extent.
        for (int r = top; r < top + height; ++r)
            for (int c = b.Left; c <= b.Right; ++c)
                if (TCellProperties* p = FStore.Object(c, r)) {
                    p->IsBaseCell = true;
                    p->CellSpanX = p->CellSpanY = -1;
                }
        if (height > 1 || b.Right > b.Left)
            MergeCells(b.Left, top, b.Right - b.Left + 1, height);
    }
}

// --- rows ------------------------------------------------------------------------------------
void TProStringGrid::InsertRows(int ARow, int ACount)
{
    if (ACount <= 0 || ARow < 0 || ARow > RowCount())
        return;
    const int real = RemapRowInv(ARow);
    const std::vector<TGridRect> blocks = ARow < RowCount() ? BlocksCrossing(ARow) : std::vector<TGridRect>{};
    InsertRowSelect(ARow, ACount);
    // Hidden rows at or after the insertion point keep their place below it.
    for (auto it = std::lower_bound(FGridItems.begin(), FGridItems.end(), real, IdxLess); it != FGridItems.end(); ++it)
        (*it)->Idx += ACount;
    InsertRowsAt(ARow, ACount);
    RemergeAfterInsert(blocks, ARow, ACount);
    CellsChanged({0, ARow, ColCount() - 1, ARow + ACount});
}

void TProStringGrid::AddRow()
{
    InsertRows(FloatingFooter()->Visible() ? RowCount() - 1 : RowCount(), 1);
}

void TProStringGrid::RemoveRows(int ARow, int ACount)
{
    if (ARow < 0 || ARow >= RowCount() || ACount <= 0)
        return;
    ACount = std::min(ACount, RowCount() - ARow);
    HideEditor();
    const std::vector<int> reals = RealRows(ARow, ACount);
    // Blocks reaching into the range from above, or out of it below.
    std::vector<TGridRect> blocks = BlocksCrossing(ARow);
    if (ARow + ACount < RowCount()) {
        const std::vector<TGridRect> lower = BlocksCrossing(ARow + ACount);
        blocks.insert(blocks.end(), lower.begin(), lower.end());
    }
    // Carry the text of a block whose base row is removed to the row that becomes its base.
    std::vector<std::pair<TGridCoord, QString>> moved;
    for (const TGridRect& b : blocks)
        if (b.Top >= ARow && b.Bottom >= ARow + ACount)
            moved.push_back({{b.Left, ARow}, GetGridCell(b.Left, b.Top)});
    for (int r = ARow; r < ARow + ACount; ++r)
        if (GetCellType(0, r) == ctNode)
            FNodeCount = std::max(0, FNodeCount - 1);
    const int savedRow = Row();
    const int savedTop = TopRow();
    // Counted before the removal: the framework turns a header into a scrolling row when no
    // other row is left, and the cursor must not go onto it.
    const int fixedRows = FixedRows();
    BeginUpdate();
    // Hidden rows below the removed ones move up by the number of removed rows above them.
    for (auto& item : FGridItems)
        item->Idx -= static_cast<int>(std::lower_bound(reals.begin(), reals.end(), item->Idx) - reals.begin());
    DeleteRowsAt(ARow, ACount);
    RemoveRowSelect(ARow, ACount, reals);
    for (const auto& [at, text] : moved)
        SetGridCell(at.X, at.Y, text);
    RemergeAfterRemove(blocks, ARow, ACount);
    const int lastNormal = RowCount() - FixedFooters() - 1;
    if (savedRow > lastNormal) {
        // With only fixed rows left no cell can hold the cursor: nothing stays selected.
        if (lastNormal >= fixedRows)
            SetRow(lastNormal);
        else
            SetSelection({ColCount(), RowCount(), ColCount(), RowCount()});
    } else {
        SetRow(savedRow);
        SetTopRow(savedTop);
    }
    EndUpdate();
    CellsChanged({0, ARow, ColCount() - 1, ARow + ACount});
    if (TopRow() >= RowCount() - 1 && RowCount() > FixedRows())
        SetTopRow(RowCount() - 1);
}

void TProStringGrid::RemoveRowsEx(int ARow, int ACount)
{
    if (ARow < 0 || ARow >= RowCount() || ACount <= 0)
        return;
    const int savedRow = Row();
    const int fixedRows = FixedRows();
    RemoveRows(ARow, ACount);
    // With only fixed rows left RemoveRows took the selection out of the grid; a row set here
    // would put the cursor on a header.
    if (savedRow >= RowCount() && RowCount() - FixedFooters() > fixedRows) {
        SetRow(FixedRows());
        SetTopRow(FixedRows());
    }
}

// --- columns ---------------------------------------------------------------------------------
void TProStringGrid::InsertCols(int ACol, int ACount)
{
    if (ACount <= 0 || ACol < 0 || ACol > ColCount())
        return;
    const int real = ACol < ColCount() ? RemapCol(ACol) : GetAllColCount();
    FStore.InsertCols(real, ACount);
    for (int& h : FHiddenCols)
        if (h >= real)
            h += ACount;
    if (static_cast<int>(FSavedWidths.size()) > real)
        FSavedWidths.insert(FSavedWidths.begin() + real, static_cast<size_t>(ACount), DefaultColWidth());
    InsertColumnLines(ACol, ACount);
}

void TProStringGrid::RemoveCols(int ACol, int ACount)
{
    if (ACount <= 0 || ACol < 0 || ACol >= ColCount())
        return;
    ACount = std::min(ACount, ColCount() - ACol);
    HideEditor();
    std::vector<int> reals;
    for (int d = ACol; d < ACol + ACount; ++d)
        reals.push_back(RemapCol(d));
    for (auto it = reals.rbegin(); it != reals.rend(); ++it) {
        const int real = *it;
        FStore.RemoveCols(real, 1);
        for (int& h : FHiddenCols)
            if (h > real)
                --h;
        if (static_cast<int>(FSavedWidths.size()) > real)
            FSavedWidths.erase(FSavedWidths.begin() + real);
    }
    RemoveColumnLines(ACol, ACount);
    CellsChanged({ACol, 0, ACol + ACount, RowCount() - 1});
}

// --- clearing --------------------------------------------------------------------------------
void TProStringGrid::ClearRect(int ACol1, int ARow1, int ACol2, int ARow2)
{
    for (int r = ARow1; r <= ARow2; ++r) {
        const bool objects = FStore.RowHasObjects(r);
        for (int c = ACol1; c <= ACol2; ++c) {
            if (objects) {
                if (GetCellType(c, r) == ctNode)
                    FNodeCount = std::max(0, FNodeCount - 1);
                ClearPropCell(c, r);
            }
            if (!GetGridCell(c, r).isEmpty())
                SetGridCell(c, r, QString());
        }
    }
    InvalidateGrid();
    CellsChanged({ACol1, ARow1, ACol2, ARow2});
}

void TProStringGrid::ClearRows(int ARow, int ACount)
{
    if (RowCount() == 0 || ColCount() == 0 || ACount < 1)
        return;
    ClearRect(0, ARow, GetAllColCount() - 1, ARow + ACount - 1);
}

void TProStringGrid::ClearCols(int ACol, int ACount)
{
    if (RowCount() == 0 || ColCount() == 0 || ACount < 1)
        return;
    ClearRect(ACol, 0, ACol + ACount - 1, RowCount() - 1);
}

void TProStringGrid::ClearNormalRows(int ARow, int ACount)
{
    if (RowCount() == 0 || ColCount() == 0 || ACount < 1)
        return;
    ClearRect(FixedCols(), ARow, GetAllColCount() - 1 - FixedRightCols(), ARow + ACount - 1);
}

void TProStringGrid::ClearNormalCols(int ACol, int ACount)
{
    if (RowCount() == 0 || ColCount() == 0 || ACount < 1)
        return;
    ClearRect(ACol, FixedRows(), ACol + ACount - 1, RowCount() - 1 - FixedFooters());
}

void TProStringGrid::ClearNormalCells()
{
    if (RowCount() == 0 || ColCount() == 0)
        return;
    if (HasNodes() && FixedCols() == 0)
        RemoveAllNodes();
    ClearRect(FixedCols(), FixedRows(), GetAllColCount() - 1 - FixedRightCols(), RowCount() - 1 - FixedFooters());
}

void TProStringGrid::Clear()
{
    if (RowCount() == 0 || ColCount() == 0)
        return;
    if (HasNodes())
        RemoveAllNodes();
    ClearRect(0, 0, GetAllColCount() - 1, RowCount() - 1);
}

void TProStringGrid::ClearSelection()
{
    if (MouseActions()->DisjunctRowSelect()) {
        for (int r = FixedRows(); r < RowCount(); ++r)
            if (DisplayRowPicked(r))
                ClearRows(r, 1);
        return;
    }
    if (MouseActions()->DisjunctColSelect()) {
        for (int c = FixedCols(); c < ColCount(); ++c)
            if (ColPicked(c))
                ClearCols(RemapCol(c), 1);
        return;
    }
    // An empty selection lies past the last row and column: nothing of the store is cleared.
    const TGridRect s = Selection();
    const int bottom = std::min(s.Bottom, RowCount() - 1);
    for (int d = s.Left; d <= std::min(s.Right, ColCount() - 1); ++d) {
        const int c = RemapCol(d);
        ClearRect(c, s.Top, c, bottom);
    }
}

// --- removing rows by content or selection ---------------------------------------------------
void TProStringGrid::RemoveDuplicates(int ACol, bool)
{
    const int col = RemapCol(ACol);
    BeginUpdate();
    QSet<QString> seen;
    int r = FixedRows();
    while (r < RowCount() - FixedFooters()) {
        const QString key = GetCellEx(col, r).toLower();
        if (seen.contains(key)) {
            RemoveRowsInternal(r, 1);
        } else {
            seen.insert(key);
            ++r;
        }
    }
    EndUpdate();
}

void TProStringGrid::RemovePickedRows(bool Picked)
{
    BeginUpdate();
    int r = FixedRows();
    while (r < RowCount() - FixedFooters()) {
        // A removal takes the row's flag with it, so the next row's flag is at r again.
        if (DisplayRowPicked(r) == Picked)
            RemoveRowsInternal(r, 1);
        else
            ++r;
    }
    EndUpdate();
}

void TProStringGrid::HidePickedRows(bool Picked)
{
    std::vector<int> rows;
    for (int r = FixedRows(); r < RowCount(); ++r)
        if (DisplayRowPicked(r) == Picked)
            rows.push_back(RemapRowInv(r));
    HideRealRows(rows);
}

// With DisjunctRowSelect these act on the row-selection set, otherwise on the rows of the
// selection rectangle.
void TProStringGrid::RemoveSelectedRows()
{
    if (MouseActions()->DisjunctRowSelect()) {
        RemovePickedRows(true);
        return;
    }
    const TGridRect s = Selection();
    const int first = std::max(s.Top, FixedRows());
    const int last = std::min(s.Bottom, RowCount() - FixedFooters() - 1);
    if (last >= first)
        RemoveRows(first, last - first + 1);
}

void TProStringGrid::RemoveUnSelectedRows()
{
    if (MouseActions()->DisjunctRowSelect()) {
        RemovePickedRows(false);
        return;
    }
    const TGridRect s = Selection();
    BeginUpdate();
    const int end = RowCount() - FixedFooters();
    if (s.Bottom + 1 < end)
        RemoveRows(s.Bottom + 1, end - s.Bottom - 1);
    if (s.Top > FixedRows())
        RemoveRows(FixedRows(), s.Top - FixedRows());
    EndUpdate();
}

void TProStringGrid::HideSelectedRows()
{
    if (MouseActions()->DisjunctRowSelect()) {
        HidePickedRows(true);
        return;
    }
    const TGridRect s = Selection();
    HideRealRows(RealRows(std::max(s.Top, FixedRows()), std::max(0, s.Bottom - std::max(s.Top, FixedRows()) + 1)));
}

void TProStringGrid::HideUnSelectedRows()
{
    if (MouseActions()->DisjunctRowSelect()) {
        HidePickedRows(false);
        return;
    }
    const TGridRect s = Selection();
    std::vector<int> rows;
    for (int r = FixedRows(); r < RowCount(); ++r)
        if (r < s.Top || r > s.Bottom)
            rows.push_back(RemapRowInv(r));
    HideRealRows(rows);
}

// --- merging runs of equal cells -------------------------------------------------------------
void TProStringGrid::MergeColumnCells(int ACol, bool All)
{
    const int last = RowCount() - FixedFooters() - 1;
    int start = FixedRows();
    int length = 1;
    for (int r = FixedRows() + 1; r <= last; ++r) {
        if (GetCellEx(ACol, r) == GetCellEx(ACol, r - 1) && (All || RowSpanIdentical(r, r - 1))) {
            ++length;
            continue;
        }
        MergeCells(ACol, start, 1, length);
        start = r;
        length = 1;
    }
    if (length > 1)
        MergeCells(ACol, start, 1, length);
}

void TProStringGrid::MergeRowCells(int ARow, bool All)
{
    const int last = ColCount() - FixedRightCols() - 1;
    int start = FixedCols();
    int length = 1;
    for (int c = FixedCols() + 1; c <= last; ++c) {
        if (GetCellEx(c, ARow) == GetCellEx(c - 1, ARow) && (All || ColSpanIdentical(c, c - 1))) {
            ++length;
            continue;
        }
        MergeCells(start, ARow, length, 1);
        start = c;
        length = 1;
    }
    if (length > 1)
        MergeCells(start, ARow, length, 1);
}

void TProStringGrid::SplitColumnCells(int ACol)
{
    int r = 0;
    while (r < RowCount() - 1 - FixedFooters()) {
        if (IsMergedCell(ACol, r)) {
            const int span = CellSpan(ACol, r).Y;
            SplitCells(ACol, r);
            r += span + 1;
        } else {
            ++r;
        }
    }
}

void TProStringGrid::SplitRowCells(int ARow)
{
    int c = 0;
    while (c < ColCount() - 1 - FixedRightCols()) {
        if (IsMergedCell(c, ARow)) {
            const int span = CellSpan(c, ARow).X;
            SplitCells(c, ARow);
            c += span + 1;
        } else {
            ++c;
        }
    }
}

void TProStringGrid::SplitAllCells()
{
    for (int r = 0; r < RowCount(); ++r) {
        if (!FStore.RowHasObjects(r))
            continue;
        for (int c = 0; c < ColCount(); ++c)
            if (IsMergedCell(c, r))
                SplitCells(c, r);
    }
}

void TProStringGrid::MergeCols(int ACol1, int ACol2)
{
    for (int r = FixedRows(); r < RowCount(); ++r)
        SetCellEx(ACol1, r, (GetCellEx(ACol1, r) + QLatin1Char(' ') + GetCellEx(ACol2, r)).trimmed());
    RemoveCols(ACol2, 1);
}

bool TProStringGrid::IsCell(const QString& Text, int& ACol, int& ARow)
{
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColCount(); ++c)
            if (GetCellEx(c, r) == Text) {
                ACol = c;
                ARow = r;
                return true;
            }
    return false;
}
