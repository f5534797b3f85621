// TStringGrid: painting the visible cells and the default cell drawing.
#include "components/grid/core/Stringgrid.h"

#include "components/grid/core/GridColor.h"

#include <QPainter>
#include <algorithm>

// Paints the grid in one pass: the background, then up to four regions (the fixed corner, the
// fixed rows, the fixed columns and the scrolling body), each clipped to its own rectangle.
// DrawRegion works out the state of a cell, calls DrawCell for its content and then draws the grid
// lines after it. FCanvas carries the painter to Paint and DrawCell and is set only while
// paintEvent runs, so neither may be called outside it.
void TStringGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    FCanvas = &painter;
    Paint();
    // The painter is a local object, so the pointer must not outlive this call.
    FCanvas = nullptr;
}

void TStringGrid::Paint()
{
    QPainter& p = *FCanvas;
    const QRect all = viewport()->rect();
    p.fillRect(all, GridQColor(FColor));
    // LastVisibleCol counts columns shown whole; one more takes in the column cut off at the edge.
    const int lastCol = std::min(ColCount() - 1, LastVisibleCol() + 1);
    const int lastRow = std::min(RowCount() - 1, LastVisibleRow() + 1);
    const int ox = ScrollOriginX();
    const int oy = ScrollOriginY();
    // The regions are laid out as for left to right and then passed through MirrorRect, which
    // keeps the arithmetic the same for both directions.
    const QRect fixedBoth = MirrorRect(QRect(0, 0, ox, oy));
    const QRect fixedTop = MirrorRect(QRect(ox, 0, all.width() - ox, oy));
    const QRect fixedLeft = MirrorRect(QRect(0, oy, ox, all.height() - oy));
    const QRect body = MirrorRect(QRect(ox, oy, all.width() - ox, all.height() - oy));
    // Without fixed columns or rows the last index is -1, and DrawRegion returns at once.
    DrawRegion(p, 0, FFixedCols - 1, 0, FFixedRows - 1, fixedBoth);
    DrawRegion(p, FTopLeft.X, lastCol, 0, FFixedRows - 1, fixedTop);
    DrawRegion(p, 0, FFixedCols - 1, FTopLeft.Y, lastRow, fixedLeft);
    DrawRegion(p, FTopLeft.X, lastCol, FTopLeft.Y, lastRow, body);
}

void TStringGrid::DrawRegion(QPainter& p, int firstCol, int lastCol, int firstRow, int lastRow,
                             const QRect& clip)
{
    if (firstCol > lastCol || firstRow > lastRow || clip.isEmpty())
        return;
    const TGridRect sel = Selection();
    // While the in-place editor has the focus, the grid still counts as focused.
    const bool focused = hasFocus() || (FInplaceEdit && FInplaceEdit->hasFocus());
    const QPen linePen(GridQColor(platform::clGray), FGridLineWidth);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int col = firstCol; col <= lastCol; ++col) {
            const QRect r = CellRect(col, row);
            // Skips a cell whose rectangle is empty although its column and row both have a size.
            // A cell with a zero-sized column or row goes on to DrawCell.
            if (r.isEmpty() && (FCols.Size(col) > 0 && FRows.Size(row) > 0))
                continue;
            // Whatever DrawCell sets on the painter is undone before the lines and the next cell;
            // the clip is therefore set again for the lines.
            p.save();
            p.setClipRect(clip);
            TGridDrawState state = 0;
            const bool fixed = col < FFixedCols || row < FFixedRows;
            if (fixed) {
                state |= gdFixed;
            } else {
                const bool isCurrent = col == FCurrent.X && row == FCurrent.Y;
                if (isCurrent && focused)
                    state |= gdFocused;
                const bool inSel = col >= sel.Left && col <= sel.Right && row >= sel.Top && row <= sel.Bottom;
                // The current cell is left out of the highlight so that it stands out in a range,
                // unless one of these options asks for it.
                if (inSel && (!isCurrent || HasOption(goDrawFocusSelected) || HasOption(goRowSelect)))
                    state |= gdSelected;
            }
            DrawCell(col, row, r, state);
            p.restore();
            if (FGridLineWidth > 0) {
                const bool vert = HasOption(fixed ? goFixedVertLine : goVertLine);
                const bool horz = HasOption(fixed ? goFixedHorzLine : goHorzLine);
                p.save();
                p.setClipRect(clip);
                p.setPen(linePen);
                const int half = FGridLineWidth / 2;
                // The line after a cell: at its right, or at its left when laid out right to left.
                const int vx = RightToLeft() ? r.left() - 1 - half : RectRight(r) + half;
                // The horizontal line also covers the gap of the vertical one, so the corner is
                // closed. With left 10, RectRight 60 and width 1 it runs from 10 to 60, or from 9
                // to 59 when laid out right to left.
                const int h1 = RightToLeft() ? r.left() - FGridLineWidth : r.left();
                const int h2 = RightToLeft() ? RectRight(r) - 1 : RectRight(r) + FGridLineWidth - 1;
                if (vert)
                    p.drawLine(vx, r.top(), vx, RectBottom(r) + FGridLineWidth - 1);
                if (horz)
                    p.drawLine(h1, RectBottom(r) + half, h2, RectBottom(r) + half);
                p.restore();
            }
        }
    }
}

void TStringGrid::DrawCell(int ACol, int ARow, const QRect& ARect, TGridDrawState AState)
{
    QPainter& p = *FCanvas;
    TColor back = (AState & gdFixed) ? FFixedColor : FColor;
    TColor fore = platform::clWindowText;
    // The fixed colour wins over the highlight if both flags are given.
    if ((AState & gdSelected) && !(AState & gdFixed)) {
        back = platform::clHighlight;
        fore = platform::clHighlightText;
    }
    p.fillRect(ARect, GridQColor(back));
    p.setPen(GridQColor(fore));
    p.drawText(ARect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               FStore.Text(ACol, ARow));
}
