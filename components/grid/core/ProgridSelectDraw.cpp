// How selections look: the selection colours a cell takes from the rectangle, the disjunct row,
// column and cell selections and a drag selection in progress; and the list of selected cells.
#include "components/grid/core/Progrid.h"

#include <algorithm>

// --- the list of selected cells --------------------------------------------------------------
bool TProStringGrid::SelectedCells(int ACol, int ARow) const
{
    return std::find(FSelectedCells.begin(), FSelectedCells.end(), QPoint(ACol, ARow)) != FSelectedCells.end();
}

void TProStringGrid::SetSelectedCells(int ACol, int ARow, bool Value)
{
    const auto it = std::find(FSelectedCells.begin(), FSelectedCells.end(), QPoint(ACol, ARow));
    const bool listed = it != FSelectedCells.end();
    if (Value == listed)
        return;
    if (Value)
        FSelectedCells.emplace_back(ACol, ARow);
    else
        FSelectedCells.erase(it);
    if (ACol >= 0 && ACol < ColCount() && ARow >= 0 && ARow < RowCount())
        RepaintCell(ACol, ARow);
}

QPoint TProStringGrid::SelectedCell(int Index) const
{
    if (Index < 0 || Index >= SelectedCellsCount())
        return {-1, -1};
    return FSelectedCells[static_cast<size_t>(Index)];
}

void TProStringGrid::ClearSelectedCells()
{
    FSelectedCells.clear();
    InvalidateGrid();
}

// --- selection colours -----------------------------------------------------------------------
// A drag selection in progress is the framework's own selection while the left button is down:
// it shows over the disjunct sets, so that the user sees what the release will select.
void TProStringGrid::SelectionVisuals(int ACol, int ARow, int SelRow, bool Print, bool Select, bool Fixed,
                                      TGridDrawState& AState, TGridBrush& ABrush, TGridFont& AFont)
{
    if (Print)
        return;
    const bool drag = GridState() == gsSelecting;
    const auto colours = [&] {
        ABrush.Color = FSelectionColor;
        AFont.Color = FSelectionTextColor;
    };
    if (!Select || !FShowSelection || Fixed) {
        if (drag && (AState & gdSelected))
            colours();
        return;
    }
    const TMouseActions& ma = *FMouseActions;
    // One disjunct set: a member takes the selection look (not the line the drag is on, whose
    // look the drag decides); while dragging, the framework's selection shows as well.
    const auto disjunct = [&](bool picked, bool onDragLine) {
        if (picked && !(drag && onDragLine)) {
            colours();
            AState = gdSelected;
        } else if (!picked && drag && (AState & gdSelected)) {
            colours();
        }
    };
    if (ma.DisjunctRowSelect())
        disjunct(RowPicked(SelRow), ARow == Row());
    if (ma.DisjunctColSelect())
        disjunct(ColPicked(ACol), ACol == Col());
    if ((IsSelected(ACol, ARow) && !ma.DisjunctRowSelect() && !ma.DisjunctColSelect()) ||
        ((AState & gdSelected) && drag)) {
        colours();
        AState |= gdSelected;
    }
    if (ma.DisjunctCellSelect()) {
        if (SelectedCells(ACol, ARow)) {
            colours();
            AState |= gdSelected;
        } else if (ACol == Col() && ARow == Row()) {
            // The cursor alone is not a selected cell.
            AState &= ~gdSelected;
            ABrush.Color = Color();
            AFont.Color = Font().Color;
        }
    }
}

bool TProStringGrid::DisjunctUnselected(int ACol, int ARow, bool Fixed) const
{
    if (Fixed || GridState() == gsSelecting)
        return false;
    const TMouseActions& ma = *FMouseActions;
    return (ma.DisjunctRowSelect() && !DisplayRowPicked(ARow)) || (ma.DisjunctColSelect() && !ColPicked(ACol));
}
