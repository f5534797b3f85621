// TStringGrid: whole-cell scrolling, the scroll bars and keeping a cell in view.
#include "components/grid/core/Stringgrid.h"

#include <QScrollBar>
#include <algorithm>

// Scrolls by whole cells: FTopLeft names the first scrolling column and row in view, and the rest
// is derived from it and the line sizes. It changes from code through SetTopRow and SetLeftCol,
// which then set the scroll bars, and from the user through scrollContentsBy, which reads them.
// FSyncingScrollBars keeps these two paths from calling into each other. The bars count from the
// first line that is not fixed, so their value 0 means FFixedRows or FFixedCols.
int TStringGrid::MaxTopRow() const
{
    const int avail = viewport()->height() - ScrollOriginY();
    int used = 0;
    int row = RowCount() - 1;
    while (row >= FFixedRows) {
        used += FRows.Size(row) + FGridLineWidth;
        if (used > avail)
            break;
        --row;
    }
    // The loop stops at the first row that no longer fits, so the answer is the one below it. With
    // 10 rows of 20 plus a line of 1 and 100 pixels, rows 9 to 6 take 84, row 5 would make 105,
    // and the result is 6. The inner min covers a last row too tall to fit.
    return std::max(FFixedRows, std::min(row + 1, RowCount() - 1));
}

int TStringGrid::MaxLeftCol() const
{
    const int avail = viewport()->width() - ScrollOriginX();
    int used = 0;
    int col = ColCount() - 1;
    while (col >= FFixedCols) {
        used += FCols.Size(col) + FGridLineWidth;
        if (used > avail)
            break;
        --col;
    }
    return std::max(FFixedCols, std::min(col + 1, ColCount() - 1));
}

void TStringGrid::SetTopRow(int value)
{
    value = std::clamp(value, FFixedRows, std::max(FFixedRows, MaxTopRow()));
    // An unchanged value ends here, so TopLeftChanged is called for real changes only.
    if (value == FTopLeft.Y)
        return;
    // Must be set before UpdateScrollBars, which takes the bar's value from it.
    FTopLeft.Y = value;
    UpdateScrollBars();
    UpdateEditorGeometry();
    InvalidateGrid();
    TopLeftChanged();
}

void TStringGrid::SetLeftCol(int value)
{
    value = std::clamp(value, FFixedCols, std::max(FFixedCols, MaxLeftCol()));
    if (value == FTopLeft.X)
        return;
    FTopLeft.X = value;
    UpdateScrollBars();
    UpdateEditorGeometry();
    InvalidateGrid();
    TopLeftChanged();
}

// Scrolls no further than needed: a cell before the view becomes the first one, a cell after it
// the last whole one. Fixed rows and columns are skipped, as they do not scroll.
void TStringGrid::ScrollToCell(int col, int row)
{
    if (row >= FFixedRows) {
        if (row < FTopLeft.Y)
            SetTopRow(row);
        else if (row > LastVisibleRow()) {
            // The lowest top row that still shows the whole of row.
            const int avail = viewport()->height() - ScrollOriginY();
            // A row taller than the view passes no test in the loop and becomes the top row
            // itself.
            int top = row;
            int used = FRows.Size(row) + FGridLineWidth;
            while (top > FFixedRows && used + FRows.Size(top - 1) + FGridLineWidth <= avail) {
                --top;
                used += FRows.Size(top) + FGridLineWidth;
            }
            SetTopRow(top);
        }
    }
    if (col >= FFixedCols) {
        if (col < FTopLeft.X)
            SetLeftCol(col);
        else if (col > LastVisibleCol()) {
            const int avail = viewport()->width() - ScrollOriginX();
            int left = col;
            int used = FCols.Size(col) + FGridLineWidth;
            while (left > FFixedCols && used + FCols.Size(left - 1) + FGridLineWidth <= avail) {
                --left;
                used += FCols.Size(left) + FGridLineWidth;
            }
            SetLeftCol(left);
        }
    }
}

int TStringGrid::VisibleRowCount() const
{
    // Gives 0 when even the top row is cut off, since LastVisibleRow is then one less than the top
    // row.
    return std::max(0, LastVisibleRow() - FTopLeft.Y + 1);
}

int TStringGrid::VisibleColCount() const
{
    return std::max(0, LastVisibleCol() - FTopLeft.X + 1);
}

int TStringGrid::LastVisibleRow() const
{
    // Last scrolling row shown whole.
    const qint64 limit = viewport()->height() - ScrollOriginY() + RowPos(FTopLeft.Y);
    // RowPos(row + 1) is where row ends, so the loop passes the rows that end within the view and
    // stops at the first one cut off or at RowCount().
    int row = FTopLeft.Y;
    while (row < RowCount() && RowPos(row + 1) <= limit)
        ++row;
    return row - 1;
}

int TStringGrid::LastVisibleCol() const
{
    const qint64 limit = viewport()->width() - ScrollOriginX() + ColPos(FTopLeft.X);
    int col = FTopLeft.X;
    while (col < ColCount() && ColPos(col + 1) <= limit)
        ++col;
    return col - 1;
}

void TStringGrid::UpdateScrollBars()
{
    if (FSyncingScrollBars)
        return;
    // An update queued earlier by UpdateScrollBarsLater finds this cleared and does nothing.
    FScrollBarsPending = false;
    // Changing a range or value can make Qt call scrollContentsBy, which would overwrite FTopLeft
    // from bars that are only half updated.
    FSyncingScrollBars = true;
    QScrollBar* v = verticalScrollBar();
    const int maxTop = MaxTopRow();
    // With 1 fixed row and a highest top row of 6 the range is 0 to 5.
    v->setRange(0, std::max(0, maxTop - FFixedRows));
    v->setPageStep(std::max(1, VisibleRowCount()));
    v->setSingleStep(1);
    v->setValue(FTopLeft.Y - FFixedRows);
    QScrollBar* h = horizontalScrollBar();
    const int maxLeft = MaxLeftCol();
    h->setRange(0, std::max(0, maxLeft - FFixedCols));
    h->setPageStep(std::max(1, VisibleColCount()));
    h->setSingleStep(1);
    h->setValue(FTopLeft.X - FFixedCols);
    ScrollBarsUpdated();
    FSyncingScrollBars = false;
}

void TStringGrid::UpdateScrollBarsLater()
{
    if (FScrollBarsPending)
        return;
    // Further calls before the event loop runs return above, so many row changes lead to one
    // update.
    FScrollBarsPending = true;
    // Bound to this grid: a grid destroyed before the event loop runs drops the call.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (FScrollBarsPending)
                UpdateScrollBars();
        },
        Qt::QueuedConnection);
}

void TStringGrid::scrollContentsBy(int, int)
{
    // The bars are being set from FTopLeft, so there is nothing to read back.
    if (FSyncingScrollBars)
        return;
    FSyncingScrollBars = true;
    const int top = verticalScrollBar()->value() + FFixedRows;
    const int left = horizontalScrollBar()->value() + FFixedCols;
    FSyncingScrollBars = false;
    const bool changed = top != FTopLeft.Y || left != FTopLeft.X;
    // Set directly rather than through SetTopRow, because the bars already hold the new position.
    FTopLeft = {left, top};
    if (changed) {
        UpdateEditorGeometry();
        InvalidateGrid();
        TopLeftChanged();
    }
}

void TStringGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    ClampCursor();
    // The range and page step depend on the viewport's size, so a resize has to work them out
    // again.
    UpdateScrollBars();
    UpdateEditorGeometry();
}
