/*
 * Draws a scrollable grid of text cells with fixed rows and columns at the top and left, and
 * handles its cursor, selection, cell editor and sizing. Keys, clicks and the wheel end in
 * MoveCurrent, which asks SelectCell, closes the editor, moves the cursor and scrolls. FCols and
 * FRows hold the sizes, FStore the texts, and FTopLeft the first scrolling cell in view, from
 * which CellRect and MouseCoord convert between cells and pixels. Changes to the counts run in a
 * fixed order: sizes first, then ClampCursor, SizeChanged, the scroll bars and a repaint.
 */
#include "components/grid/Stringgrid.h"

#include "components/grid/GridColor.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

// ---------------------------------------------------------------------------------------------
TInplaceEdit::TInplaceEdit(TStringGrid* grid) : QLineEdit(grid->viewport()), FGrid(grid)
{
    // The editor is a child of the viewport, so rectangles in viewport coordinates can be used for
    // it directly. Without a frame the whole cell is left for the text.
    setFrame(false);
    hide();
}

void TInplaceEdit::keyPressEvent(QKeyEvent* event)
{
    // Keys that leave the cell go to the grid and do not reach QLineEdit. Left, Right, Home and
    // End are not among them, so they move the text cursor inside the editor.
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        FGrid->HandleKey(event->key(), event->modifiers());
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // HandleKey returns 0 when a KeyDown override has used up the key. Otherwise the key goes
        // on as character 13 or 27, on which KeyPress stores the text or drops it.
        if (FGrid->HandleKey(event->key(), event->modifiers()) != 0)
            FGrid->HandleChar(TStringGrid::TypedChar(*event));
        return;
    default:
        break;
    }
    // Typed characters pass the grid first, which may change or discard them.
    const QChar typed = TStringGrid::TypedChar(*event);
    if (!typed.isNull()) {
        const QChar key = FGrid->HandleChar(typed);
        if (key.isNull())
            return;
        // A KeyPress override may replace the character, for example "a" by "A". The event still
        // carries the old one, so the new one is inserted here and the event goes no further;
        // insert also replaces selected text, as typing does.
        if (key != typed) {
            insert(QString(key));
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------------
TStringGrid::TStringGrid(QWidget* parent) : QAbstractScrollArea(parent)
{
    // The counts are set on the size lists directly, so no SizeChanged is sent during
    // construction.
    FCols.SetCount(5);
    FRows.SetCount(5);
    FStore.SetColumnHint(5);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Qt does not clear an opaque viewport before painting, so Paint has to cover all of it.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Move events are needed with no button down too, so that mouseMoveEvent can show the sizing
    // cursor over a cell edge.
    viewport()->setMouseTracking(true);
    UpdateScrollBars();
}

TStringGrid::~TStringGrid() = default;

void TStringGrid::SetColCount(int value)
{
    value = std::max(0, value);
    const int old = ColCount();
    if (value == old)
        return;
    // The new count has to be in place before the steps below, since ClampCursor and
    // UpdateScrollBars read it through ColCount. SizeChanged is given the old count, which can no
    // longer be asked for by then.
    FCols.SetCount(value);
    FStore.SetColumnHint(value);
    // Cutting a grid with 3 fixed columns to 3 columns leaves 2 fixed ones; cutting it to 1 or 0
    // leaves none.
    if (FFixedCols >= value) // the framework keeps one scrolling column where it can
        FFixedCols = std::max(0, value - 1);
    ClampCursor();
    SizeChanged(old, RowCount());
    UpdateScrollBars();
    InvalidateGrid();
}

void TStringGrid::SetRowCount(int value)
{
    value = std::max(0, value);
    const int old = RowCount();
    if (value == old)
        return;
    // Just the row sizes change here; FStore is not told. DeleteRowsAt is the method that takes
    // the texts out along with the rows.
    FRows.SetCount(value);
    if (FFixedRows >= value) // the framework keeps one scrolling row where it can
        FFixedRows = std::max(0, value - 1);
    ClampCursor();
    SizeChanged(ColCount(), old);
    UpdateScrollBars();
    InvalidateGrid();
}

void TStringGrid::SetFixedCols(int value)
{
    // At least one column scrolls where there is one (the framework refuses more fixed ones).
    value = std::clamp(value, 0, std::max(0, ColCount() - 1));
    if (value == FFixedCols)
        return;
    FFixedCols = value;
    // As the framework does: the view and the cursor start again at the first scrolling cell.
    FTopLeft.X = FFixedCols;
    // The anchor moves with the cursor, which reduces the selection to that one cell.
    FCurrent.X = FAnchor.X = FFixedCols;
    ClampCursor();
    UpdateScrollBars();
    InvalidateGrid();
}

void TStringGrid::SetFixedRows(int value)
{
    value = std::clamp(value, 0, std::max(0, RowCount() - 1));
    if (value == FFixedRows)
        return;
    FFixedRows = value;
    FTopLeft.Y = FFixedRows;
    FCurrent.Y = FAnchor.Y = FFixedRows;
    ClampCursor();
    UpdateScrollBars();
    InvalidateGrid();
}

void TStringGrid::SetDefaultColWidth(int value)
{
    // A negative size is taken as 0, because the position sums in this class rely on sizes that do
    // not shrink them.
    FCols.SetDefaultSize(std::max(0, value));
    ColWidthsChanged();
    UpdateScrollBars();
    InvalidateGrid();
}

void TStringGrid::SetDefaultRowHeight(int value)
{
    FRows.SetDefaultSize(std::max(0, value));
    RowHeightsChanged();
    UpdateScrollBars();
    InvalidateGrid();
}

void TStringGrid::SetColWidths(int col, int value)
{
    // An unchanged width ends the call before ColWidthsChanged, so dragging an edge without a
    // change of width sends no notice.
    if (col < 0 || col >= ColCount() || FCols.Size(col) == value)
        return;
    FCols.SetSize(col, value);
    ColWidthsChanged();
    UpdateScrollBars();
    // The editor covers the current cell, which may have moved or changed its width with this
    // column.
    UpdateEditorGeometry();
    InvalidateGrid();
}

void TStringGrid::SetRowHeights(int row, int value)
{
    if (row < 0 || row >= RowCount() || FRows.Size(row) == value)
        return;
    FRows.SetSize(row, value);
    RowHeightsChanged();
    UpdateScrollBars();
    UpdateEditorGeometry();
    InvalidateGrid();
}

void TStringGrid::SetGridLineWidth(int value)
{
    // The line width counts in the space each row and column takes, so the scroll ranges depend on
    // it as well.
    FGridLineWidth = std::max(0, value);
    UpdateScrollBars();
    InvalidateGrid();
}

void TStringGrid::SetOptions(TGridOptions value)
{
    if (value == FOptions)
        return;
    FOptions = value;
    // Whole rows are selected from now on, and the selection shrinks to the cursor's row instead
    // of keeping the rows of an earlier range.
    if (HasOption(goRowSelect))
        FAnchor.Y = FCurrent.Y;
    // The editor takes the keyboard focus, so it is opened here just when the grid already has it;
    // a change of options must not pull the focus from another control.
    if (HasOption(goAlwaysShowEditor) && HasOption(goEditing) && hasFocus())
        ShowEditor();
    // HideEditor stores the text typed so far, so switching editing off does not lose it.
    if (!HasOption(goEditing))
        HideEditor();
    InvalidateGrid();
}

void TStringGrid::SetColor(TColor value)
{
    FColor = value;
    InvalidateGrid();
}

void TStringGrid::SetFixedColor(TColor value)
{
    FFixedColor = value;
    InvalidateGrid();
}

void TStringGrid::SetCells(int col, int row, const QString& value)
{
    FStore.SetText(col, row, value);
    // The store and the screen may number columns differently, so the cell goes through
    // RepaintRealCell, which finds the display column first.
    RepaintRealCell(col, row);
}

// --- cursor and selection --------------------------------------------------------------------
void TStringGrid::ClampCursor()
{
    // On an empty grid both limits come out as 0, so the cursor rests at 0, 0 although no such
    // cell exists. MoveCurrent and CanEditShow therefore check the counts themselves.
    const int minCol = std::min(FFixedCols, std::max(0, ColCount() - 1));
    const int minRow = std::min(FFixedRows, std::max(0, RowCount() - 1));
    // std::clamp is undefined when its lower limit is above the upper one; the inner max rules
    // that out for small and empty grids.
    auto clampCol = [&](int c) { return std::clamp(c, minCol, std::max(minCol, ColCount() - 1)); };
    auto clampRow = [&](int r) { return std::clamp(r, minRow, std::max(minRow, RowCount() - 1)); };
    FCurrent = {clampCol(FCurrent.X), clampRow(FCurrent.Y)};
    FAnchor = {clampCol(FAnchor.X), clampRow(FAnchor.Y)};
    // The view is limited too: after a cut in rows or a taller viewport, the old top-left cell may
    // lie beyond the last useful scroll position.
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
    // A switched-off selection is reported as a rectangle just past the last cell, which contains
    // no cell. Given back to SetSelection, the same rectangle switches the selection off again.
    if (FSelectionOff)
        return {ColCount(), RowCount(), ColCount(), RowCount()};
    TGridRect r{std::min(FAnchor.X, FCurrent.X), std::min(FAnchor.Y, FCurrent.Y),
                std::max(FAnchor.X, FCurrent.X), std::max(FAnchor.Y, FCurrent.Y)};
    // With row selection the column part of anchor and cursor is ignored, and the rectangle runs
    // across the scrolling columns.
    if (HasOption(goRowSelect)) {
        r.Left = FFixedCols;
        r.Right = ColCount() - 1;
    }
    return r;
}

void TStringGrid::SetSelection(const TGridRect& value)
{
    // A rectangle that begins past the last column or row switches the selection off. Anchor and
    // cursor keep their places, and the next successful MoveCurrent switches it on again.
    FSelectionOff = std::min(value.Left, value.Right) >= ColCount() || std::min(value.Top, value.Bottom) >= RowCount();
    if (FSelectionOff) {
        InvalidateGrid();
        return;
    }
    // The cursor goes to the right bottom corner and the anchor to the left top one. SelectCell is
    // not asked here, unlike in MoveCurrent.
    FAnchor = {value.Left, value.Top};
    FCurrent = {value.Right, value.Bottom};
    ClampCursor();
    InvalidateGrid();
}

void TStringGrid::MoveCurrent(int col, int row, bool moveAnchor, bool show)
{
    // Without a scrolling cell there is nowhere to go, and the clamps below would get a lower
    // limit above the upper one.
    if (ColCount() <= FFixedCols || RowCount() <= FFixedRows)
        return;
    // Callers may pass a target outside the grid; paging up from row 3 by 10 simply ends at the
    // first scrolling row.
    col = std::clamp(col, FFixedCols, ColCount() - 1);
    row = std::clamp(row, FFixedRows, RowCount() - 1);
    const bool moving = col != FCurrent.X || row != FCurrent.Y;
    if (moving) {
        // SelectCell may refuse the move. It is asked before anything changes, so a refusal leaves
        // cursor, selection, editor and view as they were.
        if (!SelectCell(col, row))
            return;
        // The editor has to close while FCurrent still names the old cell, because HideEditor
        // stores its text under FCurrent.
        if (FEditorMode)
            HideEditor();
    }
    // Taken before FSelectionOff is cleared, so that switching the selection on again also counts
    // as a change and repaints.
    const TGridRect oldSel = Selection();
    FSelectionOff = false;
    FCurrent = {col, row};
    // Anchor and cursor move apart only under goRangeSelect; otherwise the anchor follows,
    // whatever the caller asked for.
    if (moveAnchor || !HasOption(goRangeSelect))
        FAnchor = FCurrent;
    if (show)
        ScrollToCell(col, row);
    if (oldSel != Selection() || moving)
        InvalidateGrid();
    // If the editor had the focus, HideEditor has given it back to the grid by now, so hasFocus
    // can hold and the editor opens again on the new cell.
    if (moving && HasOption(goAlwaysShowEditor) && HasOption(goEditing) && hasFocus())
        ShowEditor();
}

// The base grid accepts each cell; the result decides in MoveCurrent whether the move takes place.
bool TStringGrid::SelectCell(int, int)
{
    return true;
}

// --- scrolling -------------------------------------------------------------------------------
int TStringGrid::MaxTopRow() const
{
    const int avail = viewport()->height() - ScrollOriginY();
    int used = 0;
    // Rows are added up from the last one until the space below the fixed rows is full. With 10
    // rows of 20 pixels, lines of 1 and 100 pixels free, rows 9 to 6 take 84; row 5 would make it
    // 105, so the answer is 6.
    int row = RowCount() - 1;
    while (row >= FFixedRows) {
        used += FRows.Size(row) + FGridLineWidth;
        if (used > avail)
            break;
        --row;
    }
    // If even the last row is too tall, row + 1 equals RowCount, and the inner min brings it back
    // to the last row, which can then still be scrolled to.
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
    if (value == FTopLeft.Y)
        return;
    // FTopLeft has to change before the three calls below, which read it. TopLeftChanged comes
    // last, so an override finds scroll bars and editor already in step.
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

void TStringGrid::ScrollToCell(int col, int row)
{
    if (row >= FFixedRows) {
        if (row < FTopLeft.Y)
            SetTopRow(row);
        else if (row > LastVisibleRow()) {
            // The lowest top row that still shows the whole of row.
            const int avail = viewport()->height() - ScrollOriginY();
            // With rows of 20 pixels, lines of 1 and 100 pixels free, row 12 is joined by 11, 10
            // and 9 for 84 pixels; row 8 would make it 105, so 9 becomes the top row. A row taller
            // than the view becomes the top row itself.
            int top = row;
            int used = FRows.Size(row) + FGridLineWidth;
            while (top > FFixedRows && used + FRows.Size(top - 1) + FGridLineWidth <= avail) {
                --top;
                used += FRows.Size(top) + FGridLineWidth;
            }
            SetTopRow(top);
        }
    }
    // Rows and columns are brought into view separately. A cell in a fixed column scrolls the rows
    // if needed but leaves the columns alone, as fixed columns do not scroll.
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
    // The last visible row is one less than the top row when not even the top row fits, which
    // gives 0 here.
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
    int row = FTopLeft.Y;
    // The end of a row is the position of the next one, so RowPos is also asked for RowCount, one
    // past the last row.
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
    // Setting a range or value makes Qt call scrollContentsBy. The flag keeps that from writing
    // half-updated bar values into FTopLeft and from sending TopLeftChanged.
    if (FSyncingScrollBars)
        return;
    FSyncingScrollBars = true;
    QScrollBar* v = verticalScrollBar();
    const int maxTop = MaxTopRow();
    v->setRange(0, std::max(0, maxTop - FFixedRows));
    v->setPageStep(std::max(1, VisibleRowCount()));
    v->setSingleStep(1);
    // The bars count from the first scrolling row: with 2 fixed rows and row 5 on top the value is
    // 3. scrollContentsBy adds the fixed rows back.
    v->setValue(FTopLeft.Y - FFixedRows);
    QScrollBar* h = horizontalScrollBar();
    const int maxLeft = MaxLeftCol();
    h->setRange(0, std::max(0, maxLeft - FFixedCols));
    h->setPageStep(std::max(1, VisibleColCount()));
    h->setSingleStep(1);
    h->setValue(FTopLeft.X - FFixedCols);
    FSyncingScrollBars = false;
}

void TStringGrid::scrollContentsBy(int, int)
{
    // Changes made by UpdateScrollBars end here; what passes is scrolling done through the bars
    // themselves.
    if (FSyncingScrollBars)
        return;
    FSyncingScrollBars = true;
    const int top = verticalScrollBar()->value() + FFixedRows;
    const int left = horizontalScrollBar()->value() + FFixedCols;
    FSyncingScrollBars = false;
    const bool changed = top != FTopLeft.Y || left != FTopLeft.X;
    // No clamping is needed, since UpdateScrollBars has limited the bars to valid top-left cells.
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
    // A larger viewport holds more rows and columns, so the last useful scroll position moves back
    // and FTopLeft may have to follow.
    ClampCursor();
    UpdateScrollBars();
    UpdateEditorGeometry();
}

// --- geometry --------------------------------------------------------------------------------
QRect TStringGrid::CellRect(int col, int row) const
{
    // An empty rectangle stands for a cell that is not on screen: outside the grid, scrolled away
    // behind the fixed cells, or beyond the right or lower edge. A cell of zero width or height is
    // empty as well.
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
        return {};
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
    if (x >= viewport()->width() || y >= viewport()->height())
        return {};
    return QRect(x, y, FCols.Size(col), FRows.Size(row));
}

namespace {
// Index of the line whose span [Pos(i), Pos(i+1)) holds p, searched among first..count-1.
template <typename PosFn>
int LineAt(qint64 p, int first, int count, PosFn pos)
{
    // With these limits checked, the search below has a sure answer and needs no case for a miss.
    if (first >= count || p < pos(first) || p >= pos(count))
        return -1;
    int lo = first, hi = count - 1;
    while (lo < hi) {
        // The middle is rounded up, because lo = mid would otherwise repeat for ever once lo and
        // hi are neighbours. For starts 0, 21, 42 and p = 42 it tries 1, then 2, and returns 2.
        // Where several lines start at the same position the last one wins, so a line with an
        // empty span is never found.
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
    // An axis stays at -1 if the point is outside the viewport or behind the last cell. As -1 is
    // below each fixed count, the mouse handlers reject it with the same test as fixed cells.
    int col = -1;
    int row = -1;
    if (x >= 0 && x < viewport()->width()) {
        // This reverses CellRect: fixed columns are searched with the plain pixel, scrolling ones
        // after the shift of the view is undone.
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
    viewport()->update();
}

// --- painting --------------------------------------------------------------------------------
void TStringGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    // FCanvas is valid just while Paint runs; DrawCell draws through it and must not be called at
    // another time.
    FCanvas = &painter;
    Paint();
    FCanvas = nullptr;
}

void TStringGrid::Paint()
{
    QPainter& p = *FCanvas;
    const QRect all = viewport()->rect();
    // This also covers the space behind the last cell, where old pixels would otherwise stay.
    p.fillRect(all, GridQColor(FColor));
    // One column past the last whole one is included, as it may be partly in view.
    const int lastCol = std::min(ColCount() - 1, LastVisibleCol() + 1);
    const int lastRow = std::min(RowCount() - 1, LastVisibleRow() + 1);
    const int ox = ScrollOriginX();
    const int oy = ScrollOriginY();
    const QRect fixedBoth(0, 0, ox, oy);
    const QRect fixedTop(ox, 0, all.width() - ox, oy);
    const QRect fixedLeft(0, oy, ox, all.height() - oy);
    const QRect body(ox, oy, all.width() - ox, all.height() - oy);
    // The grid is drawn as four areas, each with its own clip, so a cell or line that reaches over
    // its area cannot paint into a neighbouring one.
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
    // While a cell is being edited the focus is in the editor, and the grid still counts as
    // focused.
    const bool focused = hasFocus() || (FInplaceEdit && FInplaceEdit->hasFocus());
    const QPen linePen(GridQColor(platform::clGray), FGridLineWidth);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int col = firstCol; col <= lastCol; ++col) {
            const QRect r = CellRect(col, row);
            // An empty rectangle for a cell with a real width and height means that it is out of
            // view.
            if (r.isEmpty() && (FCols.Size(col) > 0 && FRows.Size(row) > 0))
                continue;
            // DrawCell may change pen, font or clip; saving and restoring keeps that from the grid
            // lines and the next cell.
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
                // The current cell is left out of the selection colour so that it stands out in a
                // range, unless an option asks for it or whole rows are selected.
                if (inSel && (!isCurrent || HasOption(goDrawFocusSelected) || HasOption(goRowSelect)))
                    state |= gdSelected;
            }
            DrawCell(col, row, r, state);
            p.restore();
            // Qt draws a pen of width 0 as a one-pixel line, so a grid without lines has to skip
            // this part.
            if (FGridLineWidth > 0) {
                const bool vert = HasOption(fixed ? goFixedVertLine : goVertLine);
                const bool horz = HasOption(fixed ? goFixedHorzLine : goHorzLine);
                p.save();
                p.setClipRect(clip);
                p.setPen(linePen);
                // Qt centres a thick line on its coordinates. Half the width moves it into the gap
                // behind the cell: 1 for a width of 3, 0 for a width of 1.
                const int half = FGridLineWidth / 2;
                if (vert)
                    p.drawLine(RectRight(r) + half, r.top(), RectRight(r) + half, RectBottom(r) + FGridLineWidth - 1);
                if (horz)
                    p.drawLine(r.left(), RectBottom(r) + half, RectRight(r) + FGridLineWidth - 1, RectBottom(r) + half);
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
    // Fixed cells keep their own colour even if a caller passes both states.
    if ((AState & gdSelected) && !(AState & gdFixed)) {
        back = platform::clHighlight;
        fore = platform::clHighlightText;
    }
    p.fillRect(ARect, GridQColor(back));
    p.setPen(GridQColor(fore));
    p.drawText(ARect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               FStore.Text(ACol, ARow));
}

// --- editor ----------------------------------------------------------------------------------
bool TStringGrid::CanEditShow() const
{
    // Row selection rules editing out, and the cursor must be on an existing scrolling cell. The
    // upper limits matter for an empty grid, where ClampCursor leaves the cursor at 0, 0.
    return HasOption(goEditing) && !HasOption(goRowSelect) && FCurrent.X >= FFixedCols &&
           FCurrent.Y >= FFixedRows && FCurrent.X < ColCount() && FCurrent.Y < RowCount();
}

QLineEdit* TStringGrid::CreateEditor()
{
    return new TInplaceEdit(this); // parented to the viewport
}

QString TStringGrid::GetEditText(int ACol, int ARow)
{
    return FStore.Text(ACol, ARow);
}

void TStringGrid::SetEditText(int ACol, int ARow, const QString& Value)
{
    SetCells(ACol, ARow, Value);
}

void TStringGrid::SetEditorMode(bool value)
{
    if (value)
        ShowEditor();
    else
        HideEditor();
}

void TStringGrid::ShowEditor()
{
    if (!CanEditShow())
        return;
    // The cell has to be in view first, as the editor is placed by its rectangle.
    ScrollToCell(FCurrent.X, FCurrent.Y);
    // One editor is created at the first use and then serves all cells. An override of
    // CreateEditor may return null, in which case editing does not start.
    if (!FInplaceEdit)
        FInplaceEdit = CreateEditor();
    if (!FInplaceEdit)
        return;
    FInplaceEdit->setText(GetEditText(FCurrent.X, FCurrent.Y));
    FInplaceEdit->selectAll();
    // The mode has to be set before UpdateEditorGeometry, which does nothing outside editing.
    FEditorMode = true;
    UpdateEditorGeometry();
    FInplaceEdit->show();
    FInplaceEdit->setFocus();
}

void TStringGrid::ShowEditorChar(QChar ch)
{
    ShowEditor();
    // The typed character replaces the text loaded by ShowEditor, so typing on a cell overwrites
    // it. If ShowEditor refused, the character is dropped.
    if (FEditorMode && FInplaceEdit)
        FInplaceEdit->setText(QString(ch));
}

void TStringGrid::HideEditor()
{
    if (!FEditorMode)
        return;
    // Cleared first, so that a HideEditor or UpdateEditorGeometry called from within the steps
    // below returns at once and the text is not stored twice.
    FEditorMode = false;
    if (FInplaceEdit) {
        // Read before hiding, because a hidden widget loses the focus. The grid takes it just if
        // the editor had it, so a click into another control is not undone.
        const bool hadFocus = FInplaceEdit->hasFocus();
        SetEditText(FCurrent.X, FCurrent.Y, FInplaceEdit->text());
        FInplaceEdit->hide();
        if (hadFocus)
            setFocus();
    }
    InvalidateCell(FCurrent.X, FCurrent.Y);
}

void TStringGrid::CancelEditor()
{
    if (!FEditorMode)
        return;
    // This is HideEditor without SetEditText: the cell keeps its stored text.
    FEditorMode = false;
    if (FInplaceEdit) {
        const bool hadFocus = FInplaceEdit->hasFocus();
        FInplaceEdit->hide();
        if (hadFocus)
            setFocus();
    }
}

void TStringGrid::UpdateEditorGeometry()
{
    if (!FEditorMode || !FInplaceEdit)
        return;
    // When the cell is scrolled away the editor is hidden but FEditorMode stays set, so the text
    // typed so far is kept and the editor returns with the cell. The qualified call uses this
    // class's own CellRect, whatever a descendant overrides.
    if (TStringGrid::CellRect(FCurrent.X, FCurrent.Y).isEmpty()) {
        FInplaceEdit->hide();
        return;
    }
    const QRect r = EditorCellRect(FCurrent.X, FCurrent.Y);
    FInplaceEdit->setGeometry(r);
    FInplaceEdit->show();
}

// --- rows and columns ------------------------------------------------------------------------
void TStringGrid::InsertRowsAt(int row, int count)
{
    // A row equal to RowCount is allowed and appends.
    if (count <= 0 || row < 0 || row > RowCount())
        return;
    const int old = RowCount();
    FStore.InsertRows(row, count);
    FRows.Insert(row, count);
    // The cursor stays on the same content: on row 4, inserting 3 rows at 2 takes it to 7. A
    // position inside the fixed rows is left alone.
    if (FCurrent.Y >= row && FCurrent.Y >= FFixedRows)
        FCurrent.Y += count;
    if (FAnchor.Y >= row && FAnchor.Y >= FFixedRows)
        FAnchor.Y += count;
    ClampCursor();
    SizeChanged(ColCount(), old);
    UpdateScrollBars();
    InvalidateGrid();
}

void TStringGrid::DeleteRowsAt(int row, int count)
{
    if (count <= 0 || row < 0 || row >= RowCount())
        return;
    // Asking for 5 rows from row 8 of 10 removes 2. The limit must come before the removals, so
    // that store, sizes and cursor use the same number.
    count = std::min(count, RowCount() - row);
    const int old = RowCount();
    FStore.RemoveRows(row, count);
    FRows.Remove(row, count);
    // Rows behind the gap move up, and a position inside it goes to the row that takes its place.
    // Deleting 3 rows at 2 turns 7 into 4 and 3 into 2; ClampCursor then handles a gap at the end.
    auto shift = [&](int& y) {
        if (y >= row + count)
            y -= count;
        else if (y >= row)
            y = row;
    };
    shift(FCurrent.Y);
    shift(FAnchor.Y);
    if (FFixedRows >= RowCount())
        FFixedRows = std::max(0, RowCount() - 1);
    ClampCursor();
    SizeChanged(ColCount(), old);
    UpdateScrollBars();
    InvalidateGrid();
}

void TStringGrid::InsertColumnLines(int col, int count)
{
    if (count <= 0 || col < 0 || col > ColCount())
        return;
    const int old = ColCount();
    // This changes the widths and the column count; no texts are shifted in FStore, which receives
    // the new count as a hint.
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
    // As in InsertColumnLines, the texts in FStore are not moved.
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
    // Texts and widths have to move together. ColumnMoved follows when both are done, so an
    // override sees the grid in its new order.
    FStore.MoveCol(fromIndex, toIndex);
    FCols.Move(fromIndex, toIndex);
    ColumnMoved(fromIndex, toIndex);
    UpdateScrollBars();
    InvalidateGrid();
}

void TStringGrid::MoveRow(int fromIndex, int toIndex)
{
    if (fromIndex == toIndex || fromIndex < 0 || toIndex < 0 || fromIndex >= RowCount() || toIndex >= RowCount())
        return;
    FStore.MoveRow(fromIndex, toIndex);
    FRows.Move(fromIndex, toIndex);
    RowMoved(fromIndex, toIndex);
    UpdateScrollBars();
    InvalidateGrid();
}

void TStringGrid::ReorderRows(int first, const std::vector<int>& order)
{
    // The entries of order are offsets from first, not row numbers: for three rows from row 5 they
    // must be 0, 1 and 2 in some sequence.
    if (first < 0 || first + static_cast<int>(order.size()) > RowCount())
        return;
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
    // Rows must be given in ascending order. Invalid, repeated and falling ones are left out: 4,
    // 2, 4, 7 in a grid of 10 rows takes rows 4 and 7. The returned set can therefore be shorter
    // than the list passed in.
    for (int r : rows)
        if (r >= 0 && r < RowCount() && (valid.empty() || r > valid.back()))
            valid.push_back(r);
    if (valid.empty())
        return set;
    const int old = RowCount();
    set.Rows = FStore.TakeRowSet(valid);
    set.Rows.resize(valid.size()); // rows never stored come out as null
    set.Heights = FRows.RemoveSet(valid);
    // Each position drops by the number of taken rows above it. With rows 2 and 5 taken, 6 becomes
    // 4, and 5 also becomes 4, the row that followed it.
    auto shift = [&](int& y) {
        y -= static_cast<int>(std::lower_bound(valid.begin(), valid.end(), y) - valid.begin());
    };
    shift(FCurrent.Y);
    shift(FAnchor.Y);
    shift(FTopLeft.Y);
    if (FFixedRows >= RowCount())
        FFixedRows = std::max(0, RowCount() - 1);
    ClampCursor();
    SizeChanged(ColCount(), old);
    UpdateScrollBars();
    InvalidateGrid();
    return set;
}

void TStringGrid::PutRowSet(const std::vector<int>& positions, TRowSet set)
{
    // One position is needed for each text row and each height; otherwise nothing is inserted.
    if (positions.empty() || positions.size() != set.Rows.size() || positions.size() != set.Heights.size())
        return;
    const int old = RowCount();
    FStore.PutRowSet(positions, std::move(set.Rows));
    FRows.InsertSet(positions, set.Heights);
    // The positions are those the rows have after insertion, in ascending order. Putting rows back
    // at 2 and 5 takes a cursor on 4 to 5 and then to 6, which reverses the shift in TakeRowSet.
    // Each step has to use the already raised value.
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
    UpdateScrollBars();
    InvalidateGrid();
}

// --- keyboard and mouse ----------------------------------------------------------------------
void TStringGrid::keyPressEvent(QKeyEvent* event)
{
    // A KeyDown override sets the key to 0 to use it up, and then no character follows.
    if (HandleKey(event->key(), event->modifiers()) == 0)
        return;
    const QChar typed = TypedChar(*event);
    if (!typed.isNull())
        HandleChar(typed);
}

int TStringGrid::HandleKey(int key, Qt::KeyboardModifiers shift)
{
    // KeyDown gets the local copy by reference, so its change comes back as the result; HandleChar
    // does the same for characters.
    KeyDown(key, shift);
    return key;
}

QChar TStringGrid::HandleChar(QChar key)
{
    KeyPress(key);
    return key;
}

QChar TStringGrid::TypedChar(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QChar(13);
    case Qt::Key_Escape: return QChar(27);
    case Qt::Key_Backspace: return QChar(8);
    default: break;
    }
    const QString text = event.text();
    // Keys without exactly one printable character give a null QChar, and so do Ctrl and Alt
    // combinations, which would otherwise start the editor with a letter.
    if (text.size() != 1 || !text[0].isPrint() || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return QChar();
    return text[0];
}

void TStringGrid::KeyPress(QChar& Key)
{
    switch (Key.unicode()) {
    case 13:
        // Enter works as a switch: it stores and closes an open editor, or opens one on the
        // current cell.
        if (FEditorMode)
            HideEditor();
        else if (HasOption(goEditing))
            ShowEditor();
        break;
    case 27:
        CancelEditor();
        break;
    default:
        // While the editor is open the character is left unchanged, and TInplaceEdit passes it on
        // to QLineEdit.
        if (!FEditorMode && HasOption(goEditing) && Key.isPrint())
            ShowEditorChar(Key);
        break;
    }
}

void TStringGrid::KeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    const bool ext = (Shift & Qt::ShiftModifier) && HasOption(goRangeSelect);
    const bool ctrl = Shift & Qt::ControlModifier;
    int col = FCurrent.X;
    int row = FCurrent.Y;
    // At least one row, so that the page keys still move when no row fits whole.
    const int page = std::max(1, VisibleRowCount());
    switch (Key) {
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    case Qt::Key_Left:
        // With whole rows selected a move sideways would show nothing, so the view scrolls instead
        // and the cursor stays.
        if (HasOption(goRowSelect)) { SetLeftCol(LeftCol() - 1); return; }
        --col;
        break;
    case Qt::Key_Right:
        if (HasOption(goRowSelect)) { SetLeftCol(LeftCol() + 1); return; }
        ++col;
        break;
    // The view moves by a page along with the cursor, so the cursor keeps its height on screen
    // where there is room. Going past either end is harmless, since SetTopRow and MoveCurrent
    // limit their values.
    case Qt::Key_PageUp: row -= page; SetTopRow(TopRow() - page); break;
    case Qt::Key_PageDown: row += page; SetTopRow(TopRow() + page); break;
    case Qt::Key_Home:
        if (ctrl) row = FFixedRows; else col = FFixedCols;
        break;
    case Qt::Key_End:
        if (ctrl) row = RowCount() - 1; else col = ColCount() - 1;
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        if (!HasOption(goTabs))
            return;
        const bool back = Key == Qt::Key_Backtab || (Shift & Qt::ShiftModifier);
        col += back ? -1 : 1;
        // Tab runs on from the last column to the first scrolling one of the next row, and
        // backwards the other way round. At the very first or last cell the move would leave the
        // grid, and nothing happens.
        if (col >= ColCount()) { col = FFixedCols; ++row; }
        if (col < FFixedCols) { col = ColCount() - 1; --row; }
        if (row < FFixedRows || row >= RowCount())
            return;
        MoveCurrent(col, row, true, true);
        return;
    }
    case Qt::Key_F2:
        if (HasOption(goEditing)) ShowEditor();
        return;
    default:
        return;
    }
    // With Shift under goRangeSelect the anchor stays and the selection grows; otherwise it
    // shrinks to the new cell.
    MoveCurrent(col, row, !ext, true);
}

TGridState TStringGrid::CalcSizingState(int X, int Y, int& Index) const
{
    constexpr int kGrip = 3;
    // Column edges can be gripped in the fixed rows alone, and row edges in the fixed columns, so
    // a grid without them offers no sizing there.
    if (HasOption(goColSizing) && Y < ScrollOriginY()) {
        const TGridCoord c = MouseCoord(X, Y);
        // The pointer may be on either side of an edge. With an edge at 100, x = 98 is in the
        // column that ends there, while x = 102 is already in the next one, so the column before
        // is tested too.
        for (int col : {c.X - 1, c.X}) {
            const QRect r = CellRect(col, c.Y);
            if (!r.isEmpty() && std::abs(RectRight(r) - X) <= kGrip) {
                Index = col;
                return gsColSizing;
            }
        }
    }
    if (HasOption(goRowSizing) && X < ScrollOriginX()) {
        const TGridCoord c = MouseCoord(X, Y);
        for (int row : {c.Y - 1, c.Y}) {
            const QRect r = CellRect(c.X, row);
            if (!r.isEmpty() && std::abs(RectBottom(r) - Y) <= kGrip) {
                Index = row;
                return gsRowSizing;
            }
        }
    }
    return gsNormal;
}

void TStringGrid::mousePressEvent(QMouseEvent* event)
{
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    const int x = int(event->position().x());
    const int y = int(event->position().y());
    int index = -1;
    const TGridState sizing = CalcSizingState(x, y, index);
    if (sizing != gsNormal) {
        FGridState = sizing;
        FSizingIndex = index;
        const QRect r = sizing == gsColSizing ? CellRect(index, 0) : CellRect(0, index);
        FSizingOrigin = sizing == gsColSizing ? r.left() : r.top();
        return;
    }
    const TGridCoord c = MouseCoord(x, y);
    // This covers fixed cells as well as points outside the cells, for which MouseCoord gives -1.
    if (c.X < FFixedCols || c.Y < FFixedRows)
        return;
    const bool extend = (event->modifiers() & Qt::ShiftModifier) && HasOption(goRangeSelect);
    MoveCurrent(c.X, c.Y, !extend, true);
    // Without range selection the state stays normal, so dragging does not move the cursor.
    if (HasOption(goRangeSelect))
        FGridState = gsSelecting;
}

void TStringGrid::mouseMoveEvent(QMouseEvent* event)
{
    const int x = int(event->position().x());
    const int y = int(event->position().y());
    if (FGridState == gsColSizing) {
        // The new width runs from the left edge noted at the press to the pointer: from 100 to 160
        // gives 60. At least one pixel is kept, so dragging cannot make a column vanish.
        SetColWidths(FSizingIndex, std::max(1, x - FSizingOrigin));
        return;
    }
    if (FGridState == gsRowSizing) {
        SetRowHeights(FSizingIndex, std::max(1, y - FSizingOrigin));
        return;
    }
    if (FGridState == gsNormal) {
        int index = -1;
        const TGridState hover = CalcSizingState(x, y, index);
        viewport()->setCursor(hover == gsColSizing ? Qt::SplitHCursor
                              : hover == gsRowSizing ? Qt::SplitVCursor : Qt::ArrowCursor);
        return;
    }
    if (FGridState != gsSelecting)
        return;
    const TGridCoord c = MouseCoord(int(event->position().x()), int(event->position().y()));
    // The anchor stays on the cell where the drag began, and the selection stretches to the
    // pointer. Fixed cells and points outside are ignored.
    if (c.X >= FFixedCols && c.Y >= FFixedRows)
        MoveCurrent(c.X, c.Y, false, true);
}

void TStringGrid::mouseReleaseEvent(QMouseEvent*)
{
    FGridState = gsNormal;
    FSizingIndex = -1;
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const TGridCoord c = MouseCoord(int(event->position().x()), int(event->position().y()));
    // The first click has already moved the cursor, so the test holds for a double click on a
    // scrolling cell and fails for one on a fixed cell or a refused one.
    if (c.X == FCurrent.X && c.Y == FCurrent.Y && HasOption(goEditing))
        ShowEditor();
}

void TStringGrid::wheelEvent(QWheelEvent* event)
{
    // The wheel moves the cursor, not just the view, by one row for each event whatever the size
    // of the turn. A purely sideways turn has dy = 0 and does nothing.
    const int dy = event->angleDelta().y();
    if (dy < 0)
        DoMouseWheelDown();
    else if (dy > 0)
        DoMouseWheelUp();
    // Accepting the event keeps it from scrolling a parent widget, also when the cursor is already
    // at the end.
    event->accept();
}

void TStringGrid::DoMouseWheelDown()
{
    MoveCurrent(FCurrent.X, FCurrent.Y + 1, true, true);
}

void TStringGrid::DoMouseWheelUp()
{
    MoveCurrent(FCurrent.X, FCurrent.Y - 1, true, true);
}

void TStringGrid::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // DrawRegion marks the current cell as focused or not, so it has to be drawn again when the
    // focus comes or goes.
    InvalidateCell(FCurrent.X, FCurrent.Y);
}

void TStringGrid::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    InvalidateCell(FCurrent.X, FCurrent.Y);
}
