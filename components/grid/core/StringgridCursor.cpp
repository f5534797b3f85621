// TStringGrid: the current cell, the selection and moving between cells.
#include "components/grid/core/Stringgrid.h"

#include <algorithm>

// Tracks the current cell, the selection anchor and the first scrolled cell, and keeps them inside
// the grid. The selection is not stored as a rectangle: Selection() derives it from FAnchor and
// FCurrent, unless FSelectionOff is set. SetCol, SetRow and FocusCell lead to MoveCurrent, which
// may be refused by SelectCell or by the open editor before anything changes. SetSelection sets
// both corners directly and then clamps them here.
void TStringGrid::ClampCursor()
{
    // With 2 fixed columns out of 2 in total this gives 1, the last column that exists; an empty
    // grid gives 0.
    const int minCol = std::min(FFixedCols, std::max(0, ColCount() - 1));
    const int minRow = std::min(FFixedRows, std::max(0, RowCount() - 1));
    auto clampCol = [&](int c) { return std::clamp(c, minCol, std::max(minCol, ColCount() - 1)); };
    auto clampRow = [&](int r) { return std::clamp(r, minRow, std::max(minRow, RowCount() - 1)); };
    FCurrent = {clampCol(FCurrent.X), clampRow(FCurrent.Y)};
    FAnchor = {clampCol(FAnchor.X), clampRow(FAnchor.Y)};
    FTopLeft.X = std::clamp(FTopLeft.X, FFixedCols, std::max(FFixedCols, MaxLeftCol()));
    FTopLeft.Y = std::clamp(FTopLeft.Y, FFixedRows, std::max(FFixedRows, MaxTopRow()));
}

void TStringGrid::SetCol(int value)
{
    if (value != FCurrent.X)
        FocusCell(value, FCurrent.Y, true);
}

void TStringGrid::SetRow(int value)
{
    if (value != FCurrent.Y)
        FocusCell(FCurrent.X, value, true);
}

void TStringGrid::FocusCell(int col, int row, bool moveAnchor)
{
    MoveCurrent(col, row, moveAnchor, true);
}

TGridRect TStringGrid::Selection() const
{
    // One past the last column and row, so it covers no cell; passing it to SetSelection turns the
    // selection off again.
    if (FSelectionOff)
        return {ColCount(), RowCount(), ColCount(), RowCount()};
    TGridRect r{std::min(FAnchor.X, FCurrent.X), std::min(FAnchor.Y, FCurrent.Y),
                std::max(FAnchor.X, FCurrent.X), std::max(FAnchor.Y, FCurrent.Y)};
    if (HasOption(goRowSelect)) {
        r.Left = FFixedCols;
        r.Right = ColCount() - 1;
    }
    return r;
}

void TStringGrid::SetSelection(const TGridRect& value)
{
    FSelectionOff = std::min(value.Left, value.Right) >= ColCount() || std::min(value.Top, value.Bottom) >= RowCount();
    if (FSelectionOff) {
        InvalidateGrid();
        return;
    }
    FAnchor = {value.Left, value.Top};
    FCurrent = {value.Right, value.Bottom};
    ClampCursor();
    InvalidateGrid();
}

void TStringGrid::MoveCurrent(int col, int row, bool moveAnchor, bool show)
{
    if (ColCount() <= FFixedCols || RowCount() <= FFixedRows)
        return;
    col = std::clamp(col, FFixedCols, ColCount() - 1);
    row = std::clamp(row, FFixedRows, RowCount() - 1);
    const bool moving = col != FCurrent.X || row != FCurrent.Y;
    if (moving) {
        if (!SelectCell(col, row))
            return;
        // HideEditor writes the text to the cell at FCurrent, so it has to run before FCurrent
        // changes.
        if (FEditorMode) {
            HideEditor();
            if (FEditorMode)
                return; // the edited text was refused: the cursor stays with the editor
        }
    }
    const TGridRect oldSel = Selection();
    FSelectionOff = false;
    FCurrent = {col, row};
    if (moveAnchor || !HasOption(goRangeSelect))
        FAnchor = FCurrent;
    if (show)
        ScrollToCell(col, row);
    // With goRowSelect a move from column 2 to 3 leaves the rectangle equal, hence the separate
    // test of moving.
    if (oldSel != Selection() || moving)
        InvalidateGrid();
    if (moving && HasOption(goAlwaysShowEditor) && HasOption(goEditing) && hasFocus())
        ShowInplaceEdit();
}

bool TStringGrid::SelectCell(int, int)
{
    return true;
}
