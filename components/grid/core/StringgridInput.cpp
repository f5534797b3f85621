// TStringGrid: keyboard and mouse.
#include "components/grid/core/Stringgrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

// Turns key, mouse and wheel events into moves of the current cell, editing, and drags that size,
// move or select. A key goes through KeyDown first, and the character it types reaches KeyPress
// only if the key code comes back nonzero. A mouse press picks one action by where it lands: a
// cell border, a fixed cell that can be moved, or a data cell. FGridState then carries that choice
// through the mouse moves until the release resets it. Sizes and selections change during the
// drag, while a moved row or column is shifted only on release.
void TStringGrid::keyPressEvent(QKeyEvent* event)
{
    if (HandleKey(event->key(), event->modifiers()) == 0)
        return;
    const QChar typed = TypedChar(*event);
    if (!typed.isNull())
        HandleChar(typed);
}

// KeyDown takes the key by reference, so whatever it leaves there is the result. Setting it to 0
// swallows the key, and keyPressEvent then skips the character as well.
int TStringGrid::HandleKey(int key, Qt::KeyboardModifiers shift)
{
    KeyDown(key, shift);
    return key;
}

QChar TStringGrid::HandleChar(QChar key)
{
    KeyPress(key);
    return key;
}

// Return, Escape and Backspace become the control codes 13, 27 and 8 that KeyPress switches on.
// Otherwise a single printable character counts, unless Ctrl or Alt is held. A null QChar means
// that nothing was typed.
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
    if (text.size() != 1 || !text[0].isPrint() || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return QChar();
    return text[0];
}

void TStringGrid::KeyPress(QChar& Key)
{
    switch (Key.unicode()) {
    // Enter toggles the editor: it closes an open one and opens a closed one if goEditing is set.
    case 13:
        if (FEditorMode)
            HideInplaceEdit();
        else if (HasOption(goEditing))
            ShowInplaceEdit();
        break;
    case 27:
        CancelEditor();
        break;
    default:
        // The isPrint test keeps Backspace (8) from opening the editor with a control character in
        // it.
        if (!FEditorMode && HasOption(goEditing) && Key.isPrint())
            ShowEditorChar(Key);
        break;
    }
}

void TStringGrid::KeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    // Without goRangeSelect, Shift is ignored here and an arrow key makes a plain move.
    const bool ext = (Shift & Qt::ShiftModifier) && HasOption(goRangeSelect);
    const bool ctrl = Shift & Qt::ControlModifier;
    int col = FCurrent.X;
    int row = FCurrent.Y;
    // At least 1, so that paging still moves when not even one row fits whole.
    const int page = std::max(1, VisibleRowCount());
    switch (Key) {
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    case Qt::Key_Left:
        // With whole rows selected, a column step would show no change, so the view scrolls by one
        // column and the current cell stays.
        if (HasOption(goRowSelect)) { SetLeftCol(LeftCol() - 1); return; }
        --col;
        break;
    case Qt::Key_Right:
        if (HasOption(goRowSelect)) { SetLeftCol(LeftCol() + 1); return; }
        ++col;
        break;
    // The view and the cell shift by the same page, so the cell keeps its place on screen unless a
    // limit is hit: with 10 rows visible, top 25 and row 27 become 15 and 17.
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
        // Shift+Tab may arrive as Key_Backtab or as Key_Tab with the Shift modifier; both go back.
        const bool back = Key == Qt::Key_Backtab || (Shift & Qt::ShiftModifier);
        col += back ? -1 : 1;
        // With 4 columns of which 1 is fixed, Tab from column 3 gives 4 and wraps to column 1 of
        // the next row; Shift+Tab from column 1 gives 0 and wraps to column 3 of the row before.
        if (col >= ColCount()) { col = FFixedCols; ++row; }
        if (col < FFixedCols) { col = ColCount() - 1; --row; }
        // Tab past the last data cell, or back past the first, leaves the current cell where it
        // is.
        if (row < FFixedRows || row >= RowCount())
            return;
        MoveCurrent(col, row, true, true);
        return;
    }
    case Qt::Key_F2:
        if (HasOption(goEditing)) ShowInplaceEdit();
        return;
    default:
        return;
    }
    MoveCurrent(col, row, !ext, true);
}

// Finds the cell border within kGrip pixels of the pointer. The outputs are reset first, so a miss
// returns gsNormal with Index -1. Columns are tested before rows and win where both would match.
void TStringGrid::CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos, int& SizingOfs)
{
    constexpr int kGrip = 3;
    State = gsNormal;
    Index = -1;
    SizingPos = 0;
    SizingOfs = 0;
    // Column borders can be gripped only in the fixed rows, row borders only in the fixed columns.
    if (HasOption(goColSizing) && Y < ScrollOriginY()) {
        const TGridCoord c = MouseCoord(X, Y);
        // The border belongs to the cell it ends, but a pointer just past it is already in the
        // next cell, so the previous column is tried first. With an edge at 100 and X at 102,
        // column c.X - 1 is found with SizingOfs 2.
        for (int col : {c.X - 1, c.X}) {
            const QRect r = CellRect(col, c.Y);
            const int edge = RightToLeft() ? r.left() - 1 : RectRight(r);
            if (!r.isEmpty() && std::abs(edge - X) <= kGrip) {
                State = gsColSizing;
                Index = col;
                SizingPos = edge;
                SizingOfs = X - edge;
                return;
            }
        }
    }
    if (HasOption(goRowSizing) && X < ScrollOriginX()) {
        const TGridCoord c = MouseCoord(X, Y);
        for (int row : {c.Y - 1, c.Y}) {
            const QRect r = CellRect(c.X, row);
            if (!r.isEmpty() && std::abs(RectBottom(r) - Y) <= kGrip) {
                State = gsRowSizing;
                Index = row;
                SizingPos = RectBottom(r);
                SizingOfs = Y - SizingPos;
                return;
            }
        }
    }
}

TGridState TStringGrid::CalcSizingState(int X, int Y, int& Index)
{
    TGridState state = gsNormal;
    int pos = 0;
    int ofs = 0;
    CalcSizingState(X, Y, state, Index, pos, ofs);
    return state;
}

void TStringGrid::mousePressEvent(QMouseEvent* event)
{
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    // Cleared before the button test, so pressing another button also drops a move that was
    // offered but not started.
    FMoveOffered = gsNormal;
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
        // The origin is the side of the cell that stays put during the drag; mouseMoveEvent takes
        // the new size as the distance from it.
        FSizingOrigin = sizing == gsColSizing ? (RightToLeft() ? RectRight(r) - 1 : r.left()) : r.top();
        return;
    }
    const TGridCoord c = MouseCoord(x, y);
    // A fixed cell of a data row (a header cell of a data column) is where a row (column) is
    // taken to be moved; the move starts only when the pointer is dragged.
    if (c.X >= 0 && c.X < FFixedCols && c.Y >= FFixedRows && HasOption(goRowMoving)) {
        FMoveOffered = gsRowMoving;
        FMoveIndex = FMovePos = c.Y;
    } else if (c.Y >= 0 && c.Y < FFixedRows && c.X >= FFixedCols && HasOption(goColMoving)) {
        FMoveOffered = gsColMoving;
        FMoveIndex = FMovePos = c.X;
    }
    // The current cell is not changed by a press that may start a move.
    if (FMoveOffered != gsNormal) {
        FMovePress = QPoint(x, y);
        return;
    }
    // This also turns away negative coordinates, which stand for a point outside the cells.
    if (c.X < FFixedCols || c.Y < FFixedRows)
        return;
    const bool extend = (event->modifiers() & Qt::ShiftModifier) && HasOption(goRangeSelect);
    MoveCurrent(c.X, c.Y, !extend, true);
    if (HasOption(goRangeSelect))
        FGridState = gsSelecting;
}

void TStringGrid::mouseMoveEvent(QMouseEvent* event)
{
    const int x = int(event->position().x());
    const int y = int(event->position().y());
    if (FGridState == gsColSizing) {
        // The floor of 1 keeps a drag past the origin from giving a zero or negative width: with
        // the origin at 40, x = 100 gives 60 and x = 30 gives 1.
        SetColWidths(FSizingIndex, std::max(1, RightToLeft() ? FSizingOrigin - x : x - FSizingOrigin));
        return;
    }
    if (FGridState == gsRowSizing) {
        SetRowHeights(FSizingIndex, std::max(1, y - FSizingOrigin));
        return;
    }
    // An offered move starts once the pointer leaves the pressed point with the left button held.
    // The exchange clears the offer, so this happens once per press, and a release before it is a
    // plain click.
    if (FMoveOffered != gsNormal && (event->buttons() & Qt::LeftButton) && QPoint(x, y) != FMovePress) {
        FGridState = std::exchange(FMoveOffered, gsNormal);
        viewport()->setCursor(Qt::DragMoveCursor);
    }
    if (FGridState == gsRowMoving || FGridState == gsColMoving) {
        // Beyond the last line the move goes to the last one; above the data to the first.
        const TGridCoord c = MouseCoord(x, y);
        if (FGridState == gsRowMoving) {
            const int row = c.Y >= 0 ? c.Y : (y < ScrollOriginY() ? TopRow() : RowCount() - 1);
            // The clamp keeps the target out of the fixed rows: with 1 fixed row, pointing at row
            // 0 gives 1.
            FMovePos = std::clamp(row, FFixedRows, RowCount() - 1);
        } else {
            const int col = c.X >= 0 ? c.X : (x < ScrollOriginX() ? LeftCol() : ColCount() - 1);
            FMovePos = std::clamp(col, FFixedCols, ColCount() - 1);
        }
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
    // Outside the data cells the selection keeps its last extent.
    if (c.X >= FFixedCols && c.Y >= FFixedRows)
        MoveCurrent(c.X, c.Y, false, true);
}

void TStringGrid::mouseReleaseEvent(QMouseEvent*)
{
    // The state is reset before MoveRow or MoveColumn runs, so whatever they call finds the grid
    // idle.
    const TGridState state = std::exchange(FGridState, gsNormal);
    FMoveOffered = gsNormal;
    FSizingIndex = -1;
    if (state == gsRowMoving || state == gsColMoving) {
        viewport()->unsetCursor();
        const int from = std::exchange(FMoveIndex, -1);
        const int to = std::exchange(FMovePos, -1);
        if (from >= 0 && to >= 0 && from != to) {
            if (state == gsRowMoving)
                MoveRow(from, to);
            else
                MoveColumn(from, to);
        }
    }
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const TGridCoord c = MouseCoord(int(event->position().x()), int(event->position().y()));
    // The first press of the double click has already made a data cell current, so this holds when
    // both clicks hit the same cell.
    if (c.X == FCurrent.X && c.Y == FCurrent.Y && HasOption(goEditing))
        ShowInplaceEdit();
}

void TStringGrid::wheelEvent(QWheelEvent* event)
{
    // Only the sign of the angle counts: an event moves the current cell by one row, however large
    // the turn.
    const int dy = event->angleDelta().y();
    if (dy < 0)
        DoMouseWheelDown();
    else if (dy > 0)
        DoMouseWheelUp();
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
    // DrawRegion derives gdFocused from the focus, so the current cell must be redrawn when focus
    // comes or goes.
    InvalidateCell(FCurrent.X, FCurrent.Y);
}

void TStringGrid::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    InvalidateCell(FCurrent.X, FCurrent.Y);
}
