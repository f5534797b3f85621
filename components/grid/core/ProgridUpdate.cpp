// The update lock that keeps the grid from drawing during bulk changes, and the grid's 500 ms
// tick: blinking text and the current cell following the pointer.
#include "components/grid/core/Progrid.h"

#include <QApplication>
#include <QCursor>
#include <QPaintEvent>

void TProStringGrid::BeginUpdate()
{
    // Counted visible or not: a grid hidden before its EndUpdate must not stay locked.
    ++FUpdateCount;
    if (isVisible())
        viewport()->setUpdatesEnabled(false);
}

void TProStringGrid::EndUpdate()
{
    if (FUpdateCount > 0)
        --FUpdateCount;
    if (FUpdateCount != 0)
        return;
    viewport()->setUpdatesEnabled(true);
    if (isVisible()) {
        InvalidateGrid();
        update(); // the frame around the cells
    }
}

void TProStringGrid::RepaintCell(int ACol, int ARow)
{
    if (FUpdateCount == 0)
        TBaseGrid::RepaintCell(ACol, ARow);
}

void TProStringGrid::SetLockFlag(bool Value)
{
    if (Value)
        BeginUpdate();
    else
        EndUpdate();
}

void TProStringGrid::paintEvent(QPaintEvent* event)
{
    if (FUpdateCount >= 1)
        return; // locked: StartUpdate leaves drawing switched on, so the count decides
    TBaseGrid::paintEvent(event);
}

void TProStringGrid::BlinkTimerTick()
{
    if (Hovering())
        HoverTick();
    if (!EnableBlink())
        return;
    FBlinkPhase = !FBlinkPhase;
    const int firstRow = TopRow(), lastRow = std::min(RowCount() - 1, TopRow() + VisibleRowCount());
    const int firstCol = LeftCol(), lastCol = std::min(ColCount() - 1, LeftCol() + VisibleColCount());
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstCol; c <= lastCol; ++c)
            RepaintBlinkCell(c, r);
    for (int r = 0; r < std::min(FixedRows(), RowCount()); ++r)
        for (int c = firstCol; c <= lastCol; ++c)
            RepaintBlinkCell(c, r);
    for (int c = 0; c < std::min(FixedCols(), ColCount()); ++c)
        for (int r = firstRow; r <= lastRow; ++r)
            RepaintBlinkCell(c, r);
}

bool TProStringGrid::RepaintBlinkCell(int ACol, int ARow)
{
    if (!GetGridCell(RemapCol(ACol), ARow).contains(QLatin1String("<BLI"), Qt::CaseInsensitive))
        return false;
    RepaintCell(ACol, ARow);
    return true;
}

void TProStringGrid::HoverTick()
{
    const QPoint global = QCursor::pos();
    QWidget* under = QApplication::widgetAt(global);
    if (under != viewport() && under != this)
        return;
    const QPoint p = viewport()->mapFromGlobal(global);
    if (!viewport()->rect().contains(p))
        return;
    const TGridCoord c = MouseCoord(p.x(), p.y());
    if (c.X < FixedCols() || c.Y < FixedRows() || c.X >= ColCount() || c.Y >= RowCount())
        return;
    setFocus();
    SetRow(c.Y);
    SetCol(c.X);
}
