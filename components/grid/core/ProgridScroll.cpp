// Scrolling a cell into view and stretching one column over the client width.
#include "components/grid/core/Progrid.h"

#include <algorithm>

// Leaves an axis where it is if the cell already shows on it; otherwise the cursor moves to the
// cell's line too, and the view starts half a page before it. An index outside the grid does
// nothing.
void TProStringGrid::ScrollInView(int ACol, int ARow)
{
    if (ACol >= ColCount() || ARow >= RowCount() || ACol < 0 || ARow < 0)
        return;
    int left = LeftCol(), top = TopRow();
    const int visCols = VisibleColCount(), visRows = VisibleRowCount();
    if (ACol < LeftCol() || ACol >= LeftCol() + visCols) {
        SetCol(ACol);
        left = std::max(FixedCols(), ACol - visCols / 2);
    }
    if (ARow < TopRow() || ARow >= TopRow() + visRows) {
        SetRow(ARow);
        top = std::max(FixedRows(), ARow - visRows / 2);
    }
    // With 6 visible columns of 21, column 20 asks for 17 and gets 21 - 6 + 1 = 16. The fixed
    // count is applied last and wins in a small grid.
    left = std::max(FixedCols(), std::min(left, ColCount() - visCols + 1));
    top = std::max(FixedRows(), std::min(top, RowCount() - visRows + 1));
    SetLeftCol(std::min(left, ColCount() - 1));
    SetTopRow(std::min(top, RowCount() - 1));
}

void TProStringGrid::StretchColumn(int ACol)
{
    // -1 stands for the last column; other negative indexes return quietly below.
    if (ACol == -1)
        ACol = ColCount() - 1;
    if (ACol >= ColCount())
        throw EProGridError(QStringLiteral("Stretch column index out of range"));
    if (ColCount() == 0 || ACol < 0 || !ColumnSize()->Stretch())
        return;
    FStretched = false;
    const int client = viewport()->width();
    if (ColCount() == 1) {
        SetColWidths(0, client);
    } else {
        int others = 0;
        for (int c = 0; c < ColCount(); ++c)
            if (c != ACol)
                others += ColWidths(c);
        // A client of 400 with 300 taken by the others gives 99.
        SetColWidths(ACol, client <= others ? DefaultColWidth() : client - others - 1);
    }
    FStretched = true;
    if (FloatingFooter()->Visible())
        UpdateFooterPanel();
}
