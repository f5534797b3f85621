// TStringGrid: where cells are on the viewport, the cell under a pixel, and repainting cells.
#include "components/grid/core/Stringgrid.h"

#include <algorithm>

// Converts between cells and viewport pixels, and requests repaints. CellRect places fixed cells
// from the viewport's edge and the others relative to FTopLeft; MouseCoord does the reverse
// through the binary search in LineAt. Both calculate left to right: for right-to-left grids
// CellRect mirrors its finished rectangle, while MouseCoord mirrors x before it searches.
QRect TStringGrid::CellRect(int col, int row) const
{
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
        return {};
    // If the first scrolled column starts at ColPos 500 and ScrollOriginX() is 100, a column at
    // ColPos 620 gets x = 220. Columns between the fixed ones and FTopLeft.X are scrolled away and
    // give an empty rectangle.
    int x;
    if (col < FFixedCols)
        x = int(ColPos(col));
    else if (col >= FTopLeft.X)
        x = int(ColPos(col) - ColPos(FTopLeft.X)) + ScrollOriginX();
    else
        return {};
    int y;
    if (row < FFixedRows)
        y = int(RowPos(row));
    else if (row >= FTopLeft.Y)
        y = int(RowPos(row) - RowPos(FTopLeft.Y)) + ScrollOriginY();
    else
        return {};
    // Only the start is tested, so a cell cut off by the far edge keeps its full size.
    if (x >= viewport()->width() || y >= viewport()->height())
        return {};
    return MirrorRect(QRect(x, y, FCols.Size(col), FRows.Size(row)));
}

QRect TStringGrid::MirrorRect(const QRect& r) const
{
    if (!RightToLeft())
        return r;
    // In a viewport 400 wide, a cell at x = 100 with width 60 moves to 240.
    return QRect(viewport()->width() - r.x() - r.width(), r.y(), r.width(), r.height());
}

namespace {
// Index of the line whose span [Pos(i), Pos(i+1)) holds p, searched among first..count-1.
template <typename PosFn>
int LineAt(qint64 p, int first, int count, PosFn pos)
{
    if (first >= count || p < pos(first) || p >= pos(count))
        return -1;
    int lo = first, hi = count - 1;
    while (lo < hi) {
        // Rounds up: with lo = 3 and hi = 4, rounding down would give mid = 3, and lo = mid would
        // loop forever.
        const int mid = lo + (hi - lo + 1) / 2;
        if (pos(mid) <= p)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}
} // namespace

void TStringGrid::MouseToCell(int x, int y, int& col, int& row) const
{
    const TGridCoord c = MouseCoord(x, y);
    col = c.X;
    row = c.Y;
}

TGridCoord TStringGrid::MouseCoord(int x, int y) const
{
    auto colPos = [this](int i) { return ColPos(i); };
    auto rowPos = [this](int i) { return RowPos(i); };
    int col = -1;
    int row = -1;
    // A pixel needs the extra 1 that a rectangle does not: at width 400, pixel 0 becomes 399.
    if (RightToLeft())
        x = viewport()->width() - 1 - x;
    if (x >= 0 && x < viewport()->width()) {
        if (x < ScrollOriginX())
            col = LineAt(x, 0, FFixedCols, colPos);
        else
            col = LineAt(x - ScrollOriginX() + ColPos(FTopLeft.X), FTopLeft.X, ColCount(), colPos);
    }
    if (y >= 0 && y < viewport()->height()) {
        if (y < ScrollOriginY())
            row = LineAt(y, 0, FFixedRows, rowPos);
        else
            row = LineAt(y - ScrollOriginY() + RowPos(FTopLeft.Y), FTopLeft.Y, RowCount(), rowPos);
    }
    return {col, row};
}

void TStringGrid::RepaintRealCell(int ACol, int ARow)
{
    if (ACol < 0)
        return;
    const int display = RemapColInv(ACol);
    if (RemapCol(display) == ACol) // otherwise the column is hidden and nothing shows the cell
        RepaintCell(display, ARow);
}

void TStringGrid::InvalidateCell(int col, int row)
{
    const QRect r = CellRect(col, row);
    // Widened to take in the grid lines next to the cell.
    if (!r.isEmpty())
        viewport()->update(r.adjusted(0, 0, FGridLineWidth, FGridLineWidth));
}

void TStringGrid::InvalidateRow(int row)
{
    const QRect r = CellRect(std::min(FFixedCols, ColCount() - 1), row);
    if (!r.isEmpty())
        viewport()->update(0, r.y(), viewport()->width(), r.height() + FGridLineWidth);
    else if (row < FFixedRows)
        InvalidateGrid();
}

void TStringGrid::InvalidateCol(int col)
{
    const QRect r = CellRect(col, std::min(FFixedRows, RowCount() - 1));
    if (!r.isEmpty())
        viewport()->update(r.x(), 0, r.width() + FGridLineWidth, viewport()->height());
}

void TStringGrid::InvalidateGrid()
{
    // update() only queues a paint, so several calls in a row are merged into one.
    viewport()->update();
}
