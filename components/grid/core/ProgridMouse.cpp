// Mouse presses, releases and double clicks of TProStringGrid, and sorting by a header click.
// A press is handled by the first hit region that claims it (node glyph, radio group, cell
// button, anchor, check box, whole-row/column/grid selection, declared fixed cell); whatever is
// left goes to the framework press. Decorations and events take the real column, as the
// accessors do; geometry takes display columns.
#include "components/grid/core/Progrid.h"
#include "components/grid/core/ProgridInplaceEdit.h"
#include "components/grid/core/GridColor.h"
#include "components/grid/core/Proutil.h"
#include "components/grid/core/Psghtmle.h"
#include "platform/DesktopOpener.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QUrl>
#include <algorithm>

namespace {

// How close to a border a press or release counts as on it (pixels).
constexpr int kMouseBorderZone = 4;
// Width of the filter button at the right edge of a filtered header cell.
constexpr int kMouseFilterButtonWidth = 16;

// Turns Qt's button events into grid gestures and sends on to the base grid what the grid does not
// handle itself. A left press records its findings in FMouseState, and the release reads and
// clears them to finish a button click, a sizing, a paste, a check box report or a header sort.
// MouseDown and MouseUp wrap FrameworkMouse, which hands a rebuilt event to the base class, and
// report a selection that changed meanwhile. Handlers run in the middle of these paths, so most
// values they could alter are read beforehand or checked again.
QPoint MouseEventPoint(const QMouseEvent* m)
{
    return m->position().toPoint();
}

// Restores the sort settings and column merges when a click sort is left early by an exception.
class TClickSortRollback {
public:
    // Copies the column, the direction and the index entries before the sort touches them. The
    // settings and the list themselves are held by reference, so both must outlive this object.
    TClickSortRollback(TSortSettings& s, TSortIndexList& indexes)
        : FSettings(s), FIndexes(indexes), FColumn(s.Column()), FDirection(s.Direction())
    {
        for (int i = 0; i < indexes.Count(); ++i)
            FSavedIndexes.push_back(indexes.GetInteger(i));
    }
    // Without a call to Done the saved values go back, and the index list is emptied first so that
    // it ends with just the saved entries in their old order.
    ~TClickSortRollback()
    {
        if (FDone)
            return;
        FSettings.SetColumn(FColumn);
        FSettings.SetDirection(FDirection);
        FIndexes.Clear();
        for (int v : FSavedIndexes)
            FIndexes.Add(v);
    }
    // To be called as the last step of a sort that succeeded; an exception before it leaves the
    // flag unset and the destructor restores.
    void Done() { FDone = true; }

private:
    TSortSettings& FSettings;
    TSortIndexList& FIndexes;
    int FColumn;
    TSortDirection FDirection;
    std::vector<int> FSavedIndexes;
    bool FDone = false;
};

} // namespace

// --- Qt's mouse events into the grid's messages ------------------------------------------------
void TProStringGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        WMLButtonDown(event);
    else if (event->button() == Qt::RightButton)
        WMRButtonDown(event);
    else
        TBaseGrid::mousePressEvent(event);
}

void TProStringGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        WMLButtonUp(event);
    else if (event->button() == Qt::RightButton)
        WMRButtonUp(event);
    else
        TBaseGrid::mouseReleaseEvent(event);
}

void TProStringGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Only the left button has a double click of its own; the others go straight to the base grid.
    if (event->button() == Qt::LeftButton)
        WMLButtonDblClk(event);
    else
        TBaseGrid::mouseDoubleClickEvent(event);
}

// Calls the base class handlers by qualified name, so the overrides above are not entered again. A
// type that is neither press nor release is passed on as a double click.
void TProStringGrid::FrameworkMouse(QEvent::Type Type, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                                    int X, int Y)
{
    const QPointF at(X, Y);
    // Qt's convention is that the set of held buttons includes the button of a press but no longer
    // the one just released.
    const Qt::MouseButtons held = Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Button);
    QMouseEvent ev(Type, at, viewport()->mapToGlobal(at), Button, held, Shift);
    if (Type == QEvent::MouseButtonPress)
        TBaseGrid::mousePressEvent(&ev);
    else if (Type == QEvent::MouseButtonRelease)
        TBaseGrid::mouseReleaseEvent(&ev);
    else
        TBaseGrid::mouseDoubleClickEvent(&ev);
}

// --- left press --------------------------------------------------------------------------------
void TProStringGrid::WMLButtonDown(QMouseEvent* Message)
{
    const QPoint pt = MouseEventPoint(Message);
    const int X = pt.x(), Y = pt.y();
    const Qt::KeyboardModifiers shift = Message->modifiers();
    // These fields start afresh before the first early return below, because the release acts on
    // them whichever region claimed the press.
    TGridMouseState& ms = FMouseState;
    ms.MouseIsDown = true;
    ms.MovingIndex = -1;
    ms.OleDragCandidate = false;
    ms.ButtonCell = {-1, -1};
    ms.ButtonCaptured = false;
    ms.DeselectOnRelease = false;
    // Compared after the framework press, to undo a sideways scroll it caused during whole-row
    // selection.
    ms.LeftColAtDown = LeftCol();
    ms.DragSelectAnchor = -1;
    FArrowPos = -1;
    ms.Moved = false;
    ms.Sized = false;
    FRowColMoved = false;
    NoteUserSizing(X, Y);

    // A display column and row, negative where the point lies on no cell.
    const TGridCoord c = MouseCoord(X, Y);
    ms.DownCell = c;
    ms.DownPos = pt;

    // On the selection's resize handle: the selection goes to the clipboard now and is pasted
    // over the dragged-out selection at the release. The cursor and selection stay where they are;
    // the framework press (without editing) only starts the drag.
    if (ms.SelectMode == msResize) {
        ms.OldSelection = Selection();
        CopySelectionToClipboard();
        ms.PasteOnRelease = true;
        const int col = Col(), row = Row();
        if (!HasOption(goEditing))
            FrameworkMouse(QEvent::MouseButtonPress, Qt::LeftButton, shift, X, Y);
        // The framework press may have moved the cursor and the selection. The cursor is put back
        // between two SetSelection calls, because moving it can change the selection that was just
        // restored.
        SetSelection(ms.OldSelection);
        if (Col() != col)
            SetCol(col);
        if (Row() != row)
            SetRow(row);
        SetSelection(ms.OldSelection);
        return;
    }
    // A press beside the cells closes the editor and has no region to claim it, so none of the
    // cell lookups below may run with these negative indexes.
    if (c.X < 0 || c.Y < 0) {
        HideInplaceEdit();
        if (!FixedRowAlways())
            MouseDown(Qt::LeftButton, shift, X, Y);
        return;
    }
    ms.DownColWidth = ColWidths(c.X);
    ms.DownRowHeight = RowHeights(c.Y);

    // Three views of the pressed cell are used from here on: c is the cell under the pointer, dc
    // its base cell in display columns, for geometry and focus, and rc the base cell's real
    // column, for contents and events. Mixing rc and dc goes wrong as soon as display and real
    // columns differ.
    const TGridCoord dc = DisplayBaseCell(c.X, c.Y);
    const int rc = BaseCell(RemapCol(c.X), c.Y).X;
    const int row = dc.Y;
    const QRect r = CellRect(dc.X, dc.Y);
    // Covers the header rows and columns only. IsFixed is asked separately, for single cells among
    // the data that are declared fixed.
    const bool fixedCell = c.X < FixedCols() || c.Y < FixedRows();
    // The editor this press opens puts its caret under the pointer; it clears the mark once used.
    CaretFromClick = MouseActions()->CaretPositioning();

    // Own fixed-column sizing: the border of a fixed column beside a data row, as the pointer
    // moves found it (the border's pixel may belong to the next column) or under the press.
    if (MouseActions()->SizeFixedCol() && ms.FixedColSizeOnBorder && ms.FixedColSizeCol >= 0
        && ms.FixedColSizeCol < FixedCols()) {
        // Ends the press here; the release finds this flag and sets the width from where the line
        // stands.
        ms.FixedColSizing = true;
        TrackFixedColBorder(X, Y); // shows the line the pointer moves
        return;
    }
    if (MouseActions()->SizeFixedCol() && c.X < FixedCols() && c.Y >= FixedRows()) {
        const QRect own = TStringGrid::CellRect(c.X, c.Y);
        // The edge that sizes a column is its trailing one, which is the left edge when the grid
        // runs right to left. With the edge at 50, a press at 47 starts the sizing and one at 46
        // does not.
        const int edge = RightToLeft() ? own.left() : RectRight(own);
        if (std::abs(edge - X) <= 3) {
            ms.FixedColSizing = true;
            ms.FixedColSizeCol = c.X;
            TrackFixedColBorder(X, Y); // shows the line the pointer moves
            return;
        }
    }

    // An editor left open would stay over the grid, since a press on a fixed cell does not move
    // the cursor to a cell of its own.
    if (fixedCell || IsFixed(c.X, c.Y))
        HideInplaceEdit();

    // The rectangle is kept so that the release repaints the same area, even if the pointer has
    // left the cell by then.
    if (fixedCell && FixedAsButtons() && HasOption(goFixedVertLine) && HasOption(goFixedHorzLine)) {
        ms.FixedCellPressed = true;
        ms.FixedCellPressedRect = r;
        viewport()->update(r);
    }

    // Node glyphs in column 0.
    if (dc.X == 0 && !r.isEmpty()) {
        // Distance from the cell's leading edge, so the glyph tests below work in both reading
        // directions.
        const int inCell = RightToLeft() ? RectRight(r) - X : X - r.left();
        if (row < FixedRows()) {
            if (MouseActions()->NodeAllExpandContract() && inCell >= 0 && inCell < CellNode()->NodeIndent()) {
                TCellGraphic* g = GetCellGraphic(0, row);
                // The header glyph's state lives in the cell when it holds a node graphic and
                // otherwise in FHeaderNodeContracted. Both are updated below, so they agree if the
                // graphic comes or goes.
                const bool contracted = g && g->CellType == ctNode ? g->CellBoolean : FHeaderNodeContracted;
                if (contracted)
                    ExpandAll();
                else
                    ContractAll();
                if (g && g->CellType == ctNode)
                    g->CellBoolean = !contracted;
                // The header case does not return: the press goes on to the regions below, whereas
                // a row's own glyph ends it.
                FHeaderNodeContracted = !contracted;
                InvalidateGrid();
            }
        } else if (IsNode(row) && InNodeRect(row, inCell)) {
            // The state and the real row are read before anything changes, so the before and after
            // events carry the same numbers although toggling alters which rows are displayed.
            const bool contracted = GetNodeState(row);
            const int real = RemapRowInv(row);
            // Starts as true, so the node toggles when there is no handler or the handler leaves
            // the value alone.
            bool allow = true;
            if (contracted && OnBeforeExpandNode)
                OnBeforeExpandNode(this, row, real, allow);
            else if (!contracted && OnBeforeContractNode)
                OnBeforeContractNode(this, row, real, allow);
            if (allow) {
                if (contracted) {
                    ExpandNode(row);
                    if (OnExpandNode)
                        OnExpandNode(this, row, real);
                } else {
                    ContractNode(row);
                    if (OnContractNode)
                        OnContractNode(this, row, real);
                }
                // Contracting can leave fewer displayed rows, so the row is checked against the
                // count again before it gets the focus.
                if (MouseActions()->MoveRowOnNodeClick() && row < RowCount())
                    FocusCell(std::max(Col(), FixedCols()), row, true);
            }
            return;
        }
    }

    // Despite the name of GetCellReadOnly, the value it passes back is true when the cell may be
    // edited.
    const auto canEdit = [this](int ACol, int ARow) {
        bool can = true;
        GetCellReadOnly(ACol, ARow, can);
        return can;
    };

    if (!fixedCell && canEdit(rc, row) && IsRadio(rc, row)) {
        HideInplaceEdit();
        // The position is passed relative to the cell, which is how HandleRadioClick measures its
        // items.
        HandleRadioClick(rc, row, X - r.left(), Y - r.top());
        return;
    }

    // In a grouped grid a press in column 0 of a data row stops here, unless row selection by the
    // fixed column is on.
    if (dc.X == 0 && row >= FixedRows() && GroupColumn() >= 0 && !MouseActions()->RowSelect())
        return;

    const TGridRect sel = Selection();
    const bool selected = !SelectionHidden() && c.X >= sel.Left && c.X <= sel.Right && c.Y >= sel.Top
                          && c.Y <= sel.Bottom;
    // A press that may become a drag must not reach the framework, which would replace the
    // selection about to be dragged. With column sizing on, the borders are left out: in a cell
    // from 100 to 180 only 104 to 176 counts.
    if ((selected || (c.Y < FixedRows() && !EnhRowColMove())) && !HasOption(goEditing)
        && DragDropSettings()->OleDropSource() && !MouseActions()->ColSelect() && !MouseActions()->AllSelect()
        && ((X - r.left() > 3 && RectRight(r) - X > 3) || !HasOption(goColSizing))) {
        // If no drag follows, the release turns this press into a plain click by focusing the
        // cell.
        ms.OleDragCandidate = true;
        if (OnClickCell)
            OnClickCell(this, row, rc);
        return;
    }

    if (HasButton(rc, row)) {
        HideInplaceEdit();
        // The cell takes the focus wherever it is pressed, but only a point inside the button's
        // own rectangle pushes it.
        if (!fixedCell)
            FocusCell(dc.X, row, true);
        if (ButtonRect(rc, row).contains(pt)) {
            PushButton(rc, row, true);
            ms.ButtonCell = {rc, row};
            // Tells the release to finish this button, wherever the pointer is by then.
            ms.ButtonCaptured = true;
        }
        if (OnClickCell)
            OnClickCell(this, row, rc);
        return;
    }

    ms.DownOffsetBottomRight = pt - QPoint(RectRight(r), RectBottom(r));
    const bool ctrl = shift & Qt::ControlModifier;
    if (MouseActions()->DisjunctRowSelect() && row >= FixedRows()) {
        // Persistent row selection is kept by real row, so that it survives a change in the
        // displayed rows; otherwise the display row is the key.
        const int selRow = MouseActions()->RowSelectPersistent() ? RemapRowInv(row) : row;
        if (ctrl) {
            // Ctrl on a row already selected does not deselect it yet. The release does so, after
            // the rows of the dragged range have been handled.
            if (GetRowSelect(selRow))
                ms.DeselectOnRelease = true;
        } else {
            ms.SelectionCleared = true;
            ClearRowSelect();
        }
    }
    // Columns follow the same pattern as rows, but are keyed by display column in both cases.
    if (MouseActions()->DisjunctColSelect() && dc.X >= FixedCols()) {
        if (ctrl) {
            if (GetColSelect(dc.X))
                ms.DeselectOnRelease = true;
        } else {
            ms.SelectionCleared = true;
            ClearColSelect();
        }
    }

    // Anchors: a plain URL cell is its own anchor; HTML cells answer through the renderer.
    if (URLShow() || TextType(GetCellEx(rc, row), EnableHTML()) == ttHTML) {
        // The hit result tells a form control from a link: the anchor text "ctrl" together with a
        // control kind means a control, and any other non-empty anchor is a link.
        THTMLDrawResult hit;
        const QString anchor = AnchorAt(rc, row, r, X, Y, &hit);
        if (anchor == QLatin1String("ctrl") && !hit.ControlKind.isEmpty()) {
            HTMLControlClick(rc, row, hit);
            return;
        }
        if (!anchor.isEmpty()) {
            AnchorClick(row, rc, anchor);
            return;
        }
    }

    // Whole grid, row or column, as pointer moves announced them.
    if (HasOption(goRangeSelect)) {
        bool whole = false;
        if (c.X < FixedCols() && c.Y < FixedRows() && MouseActions()->AllSelect() && ms.SelectMode == msAll) {
            setFocus(Qt::MouseFocusReason);
            HideSelection();
            // Runs from the first data cell to the last cell, so the fixed cells stay out of the
            // selection.
            SetSelection({FixedCols(), FixedRows(), ColCount() - 1, RowCount() - 1});
            whole = true;
        } else if (c.X < FixedCols() && c.Y >= FixedRows() && MouseActions()->RowSelect() && ms.SelectMode == msRow) {
            SetSelection({FixedCols(), c.Y, ColCount() - 1, c.Y});
            // Remembers the row or column where the drag began; the release sets it back to -1.
            ms.DragSelectAnchor = c.Y;
            whole = true;
        } else if (c.Y < FixedRows() && c.X >= FixedCols() && MouseActions()->ColSelect()
                   && ms.SelectMode == msColumn) {
            SetSelection({c.X, FixedRows(), c.X, RowCount() - 1});
            ms.DragSelectAnchor = c.X;
            whole = true;
        }
        if (whole) {
            // A hidden selection would skip the framework press further down, so it is shown again
            // once the whole range has been set.
            FSelectionHidden = false;
            if (ActiveCellShow())
                UpdateActiveCells(Col(), Row(), Col(), Row());
        }
    }

    // Rows and columns dragged by their fixed cells move in the framework's moving states.
    if (c.Y < FixedRows() && c.X >= FixedCols())
        ms.MovingIndex = c.X;
    else if (c.X < FixedCols() && c.Y >= FixedRows())
        ms.MovingIndex = c.Y;
    ms.DownOffsetTopLeft = pt - r.topLeft();
    // With whole-row selection nothing is edited in place: a box there is reported at the release
    // only, with the state from before the click.
    const bool editable = (HasOption(goEditing) || MouseActions()->RangeSelectAndEdit()) && !HasOption(goRowSelect)
                          && canEdit(rc, row);

    // Check boxes in data columns: on data rows, or on a fixed row that checks the whole column.
    const bool boxRow = row >= FixedRows() || (MouseActions()->CheckAllCheck() && row < FixedRows());
    if (dc.X >= FixedCols() && boxRow && editable && HasCheckBox(rc, row) && IsInCheckBox(rc, row, X, Y)) {
        // The editor closes before the value changes, so that its text is not left standing over a
        // box that has moved on.
        HideInplaceEdit();
        setFocus(Qt::MouseFocusReason);
        ToggleCheck(rc, row, true);
        // The state is read back from the cell instead of being assumed, so the event and the
        // column-wide copy below pass on what the cell really holds.
        bool state = false;
        GetCheckBoxState(rc, row, state);
        if (!Navigation()->AlwaysEdit() && row >= FixedRows())
            FocusCell(dc.X, row, true);
        if (OnCheckBoxClick)
            OnCheckBoxClick(this, rc, row, state);
        if (HideFocusRect())
            RepaintCell(dc.X, row);
        // A box on a fixed row hands its new state to each data row of the same real column.
        if (row < FixedRows() && MouseActions()->CheckAllCheck())
            for (int i = FixedRows(); i < RowCount(); ++i)
                SetCheckBoxState(rc, i, state);
        // Raised here because this path returns without going through MouseDown.
        if (OnMouseDown)
            OnMouseDown(this, Qt::LeftButton, shift, X, Y);
        return;
    }
    const bool dataCell = !fixedCell && !IsFixed(c.X, c.Y);
    if (editable && dataCell && MouseActions()->DirectEdit()) {
        setFocus(Qt::MouseFocusReason);
        HideEditor();
    }

    // The selection was read before this press changed anything, so this is true only if the cell
    // alone was already selected. A merged cell needs that to open its editor.
    const bool wasCurrent = r.contains(pt) && sel.Left == dc.X && sel.Right == dc.X && sel.Top == row
                            && sel.Bottom == row;
    // A declared fixed cell among the data is reported but neither selected nor edited. The last
    // row is not even reported while it serves as the visible footer.
    if (!fixedCell && IsFixed(c.X, c.Y)) {
        const bool footerRow = FloatingFooter()->Visible() && FloatingFooter()->FooterStyle() == fsFixedLastRow
                               && c.Y == RowCount() - 1;
        if (!footerRow && OnClickCell)
            OnClickCell(this, row, rc);
        return;
    }

    if (!SelectionHidden()) {
        const bool alwaysEdit = Navigation()->AlwaysEdit();
        // Switched off around the framework press, so that opening the editor is left to the rules
        // at the end of this method, and then put back as it was.
        Navigation()->SetAlwaysEdit(false);
        MouseDown(Qt::LeftButton, shift, X, Y);
        Navigation()->SetAlwaysEdit(alwaysEdit);
        // A range started on the partly shown last row or column would scroll the grid at once.
        if (GridState() == gsSelecting && MouseActions()->NoAutoRangeScroll()
            && (RectBottom(r) > viewport()->height() || RectRight(r) > viewport()->width()))
            SetGridState(gsNormal);
        // Selecting a whole row may scroll the grid sideways; this returns it to the left column
        // noted at the start of the press.
        if (HasOption(goRowSelect) && Navigation()->KeepHorizScroll() && LeftCol() != ms.LeftColAtDown)
            SetLeftCol(ms.LeftColAtDown);
    }
    if (OnClickCell)
        OnClickCell(this, row, rc);
    // Takes the cursor as it stands now, which after the press and its handlers need not be the
    // cell that was pressed.
    if (OnCellValidate)
        InitValidate(Col(), Row());

    // The selection grows to the whole merged block, but not while the framework is sizing or
    // moving something. The editor opens on a press that finds the cell already selected, so the
    // first press only selects.
    if (dataCell && IsMergedCell(rc, row) && !HasOption(goRowSelect)) {
        const TGridRect block = DisplayBlock(c.X, c.Y);
        if (GridState() == gsNormal || GridState() == gsSelecting)
            SetSelection(block);
        if (wasCurrent && editable)
            ShowInplaceEdit();
    } else if (editable && dataCell && MouseActions()->DirectEdit() && X - r.left() > 3 && RectRight(r) - X > 3
               && !HasStaticEdit(rc, row)) {
        // With direct editing the first press is enough, as long as it falls more than 3 pixels
        // from both side borders.
        ShowInplaceEdit();
    }
}

// --- left release ------------------------------------------------------------------------------
void TProStringGrid::WMLButtonUp(QMouseEvent* Message)
{
    const QPoint pt = MouseEventPoint(Message);
    const int X = pt.x(), Y = pt.y();
    const Qt::KeyboardModifiers shift = Message->modifiers();
    TGridMouseState& ms = FMouseState;
    // Each gesture flag is read and cleared in one step, so none survives into the next gesture
    // through an early return further down.
    const bool wasDown = std::exchange(ms.MouseIsDown, false);
    // Read before MouseUp runs, because the framework release ends these states.
    const bool frameworkSizing = GridState() == gsColSizing || GridState() == gsRowSizing;
    const bool frameworkMoving = GridState() == gsColMoving || GridState() == gsRowMoving;
    // Pointer moves set Moved (a row or column was dragged, even when a handler refused it) and
    // Sized; a move still under way at the release counts too.
    bool moved = std::exchange(ms.Moved, false) || frameworkMoving;
    bool sized = std::exchange(ms.Sized, false) || frameworkSizing;
    const bool selectionCleared = std::exchange(ms.SelectionCleared, false);
    ms.SelectMode = msNormal;
    ms.DragSelectAnchor = -1;
    if (std::exchange(ms.HTMLButtonPressed, false))
        RepaintRealCell(ms.HTMLButtonCell.X, ms.HTMLButtonCell.Y);
    // What the pointer moves showed ends with the gesture.
    if (FSizingHint)
        FSizingHint->hide();
    ms.SizingHintShowing = false;
    HideMovePicture();
    ms.LastSelectionRect = {-1, -1, -1, -1};
    // A press on the selection that never became a drag is a plain click on its cell.
    if (std::exchange(ms.OleDragCandidate, false) && ms.DownCell.X >= FixedCols() && ms.DownCell.Y >= FixedRows()
        && ms.DownCell.X < ColCount() && ms.DownCell.Y < RowCount())
        FocusCell(ms.DownCell.X, ms.DownCell.Y, true);

    if (std::exchange(ms.FixedColSizing, false)) {
        const int col = ms.FixedColSizeCol;
        ms.FixedColSizeCol = -1;
        if (FFixedSizingLine)
            FFixedSizingLine->hide();
        if (col >= 0 && col < ColCount()) {
            // The width is where the line stood (it never goes left of the column's own edge).
            const int before = int(ColPos(col)) - col * GridLineWidth();
            // Uses the tracked line position, or the pointer itself when no line was tracked.
            const int x = ms.FixedColSizeX >= 0 ? ms.FixedColSizeX : X;
            // A column keeps at least 1 pixel, so a line dragged onto or past its start cannot
            // give a zero or negative width.
            SetColWidths(col, std::max(1, x - before));
        }
        // Counts as a sizing, so this release reports no check box and starts no sort.
        sized = true;
        viewport()->update();
    }
    if (std::exchange(ms.FixedCellPressed, false))
        viewport()->update(ms.FixedCellPressedRect);

    if (ms.ButtonCaptured) {
        // The cell is copied and the capture ended before the click handler runs; a handler that
        // opens a dialog can let further mouse events in, and they must not find the button still
        // captured.
        const TGridCoord b = ms.ButtonCell;
        ms.ButtonCell = {-1, -1};
        ms.ButtonCaptured = false;
        const bool over = ButtonRect(b.X, b.Y).contains(pt);
        PushButton(b.X, b.Y, false);
        // A press dragged off the button before the release is no click, as with any button.
        if (over && OnButtonClick)
            OnButtonClick(this, b.X, b.Y);
        // The framework still gets its release, but Click and sorting are passed over.
        MouseUp(Qt::LeftButton, shift, X, Y);
        return;
    }

    const TGridCoord c = MouseCoord(X, Y);
    if (c.X >= 0 && c.Y >= 0) {
        const TGridCoord rb = BaseCell(RemapCol(c.X), c.Y);
        // A release over a button that this gesture did not press gives the framework its release
        // and nothing else: no click, no report and no sort.
        if (HasButton(rb.X, rb.Y) && ButtonRect(rb.X, rb.Y).contains(pt)) {
            MouseUp(Qt::LeftButton, shift, X, Y);
            return;
        }
    }
    // Ending a column sizing is not a click. A row sizing is not excluded here.
    const bool onHeaderBorder = frameworkSizing && GridState() == gsColSizing;
    if (wasDown && !onHeaderBorder)
        Click();

    if (wasDown && MouseActions()->DisjunctRowSelect() && !sized) {
        // The selected range is handled first and the Ctrl deselection after it, so the pressed
        // row ends up deselected whatever this call marked.
        SelectToRowSelect(false);
        const int downRow = ms.DownCell.Y;
        // The row noted at the press is checked again, since handlers that ran in between may have
        // changed the number of rows.
        if (ms.DeselectOnRelease && downRow >= FixedRows() && downRow < RowCount())
            SetRowSelect(MouseActions()->RowSelectPersistent() ? RemapRowInv(downRow) : downRow, false);
    }
    if (wasDown && MouseActions()->DisjunctColSelect() && !sized) {
        SelectToColSelect(false);
        const int downCol = ms.DownCell.X;
        if (ms.DeselectOnRelease && downCol >= FixedCols() && downCol < ColCount())
            SetColSelect(downCol, false);
    }
    ms.DeselectOnRelease = false;
    Q_UNUSED(selectionCleared);

    // Completes the framework's gesture, so the selection read for the paste below is the final
    // one.
    MouseUp(Qt::LeftButton, shift, X, Y);
    if (frameworkSizing)
        EndUserSizing();
    if (std::exchange(ms.PasteOnRelease, false)) {
        // The handler gets the old and the new selection before the paste changes the cells.
        if (OnSelectionResize)
            OnSelectionResize(this, ms.OldSelection, Selection());
        PasteSelectionFromClipboard();
    }

    // Everything below needs both a press that this grid saw and a cell under the pointer.
    if (!wasDown || c.X < 0 || c.Y < 0)
        return;
    if (!moved && !sized) {
        // The program's check-box grids keep their boxes in the fixed column and set
        // SortSettings.FixedCols so that a release there reports the box.
        if (c.X < FixedCols() && !SortSettings()->FixedCols())
            return;
        if (c.Y >= FixedRows()) {
            const int real = BaseCell(RemapCol(c.X), c.Y).X;
            const int row = DisplayBaseCell(c.X, c.Y).Y;
            bool state = false;
            int idx = -1;
            // The return value says whether the cell has a check box and the reference carries its
            // state. Only a cell without one is asked for a radio index.
            if (GetCheckBoxState(real, row, state)) {
                if (OnCheckBoxMouseUp)
                    OnCheckBoxMouseUp(this, real, row, state);
            } else if (GetRadioIdx(real, row, idx) && OnRadioMouseUp) {
                OnRadioMouseUp(this, real, row, idx);
            }
        }
    }

    // The double-click mark is tested first so that it is cleared even when one of the other two
    // would end the test.
    if (std::exchange(ms.SizedByDblClick, false) || sized || moved)
        return;
    const QRect r = TStringGrid::CellRect(c.X, c.Y);
    // A release beside a border in row 0 was probably meant for sizing. In a header from 100 to
    // 180, positions up to 104 and from 176 do not sort.
    if (c.Y == 0 && HasOption(goColSizing)
        && (X - r.left() <= kMouseBorderZone || RectRight(r) - X <= kMouseBorderZone))
        return;
    // The right end of a filtered header belongs to its filter button and must not sort as well.
    if (GetFilter(RemapCol(c.X)) && RectRight(r) - X <= kMouseFilterButtonWidth)
        return;
    const int sortRow = SortSettings()->Row();
    // Press and release must fall on the same cell of the sort row. The row count must exceed 2,
    // which with one fixed row means at least two data rows to put in order.
    if (ms.DownCell.Y != sortRow || c.Y != sortRow || ms.DownCell.X != c.X || FixedRows() <= 0
        || !SortSettings()->Show() || RowCount() <= 2)
        return;
    ClickSort(c.X, shift);
}

// Sorts by a display column and returns true only if the sort completed. A refusal by the handler
// and an exception during the sort both return false.
bool TProStringGrid::ClickSort(int ACol, Qt::KeyboardModifiers Shift)
{
    const int col = RemapCol(ACol);
    bool doSort = true;
    if (OnCanSort) {
        try {
            OnCanSort(this, col, doSort);
        } catch (...) {
            // A handler that throws counts as a refusal, and the exception does not leave this
            // method.
            doSort = false;
        }
    }
    if (!doSort) {
        RepaintCell(ACol, SortSettings()->Row());
        return false;
    }
    HideInplaceEdit();
    // The cross reference must have one entry for each row before the sort uses it, so it is
    // rebuilt when the counts differ.
    if (SortXRef().Count() != RowCount())
        InitSortXRef();
    TSortSettings& ss = *SortSettings();
    const bool merge = ss.AutoColumnMerge();
    if (merge)
        UndoColumnMerge();
    QElapsedTimer timer;
    timer.start();
    bool sorted = false;
    {
        // Declared outside the try block, so it restores the settings after the catch and before
        // the merges are applied and the grid is repainted.
        TClickSortRollback rollback(ss, FSortIndexes);
        const bool keepLeft = Navigation()->KeepHorizScroll() && HasOption(goRowSelect);
        const int left = LeftCol();
        try {
            // Paired with the EndUpdate after the catch. That line is reached after a failure too,
            // because the catch lets nothing through.
            if (keepLeft)
                BeginUpdate();
            if (ss.IndexShow()) {
                const int at = FSortIndexes.FindIndex(col);
                // A plain click toggles the column if it is the only index and otherwise makes it
                // the only one; Shift adds it or toggles it in place. With indexes 2 and 5, a
                // click on 5 leaves 5 alone, while Shift and a click keeps both and toggles 5.
                if (!(Shift & Qt::ShiftModifier)) {
                    if (FSortIndexes.Count() == 1 && at == 0) {
                        FSortIndexes.ToggleIndex(col);
                    } else {
                        FSortIndexes.Clear();
                        FSortIndexes.AddIndex(col, true);
                    }
                } else if (at < 0) {
                    FSortIndexes.AddIndex(col, true);
                } else {
                    FSortIndexes.ToggleIndex(col);
                }
                ss.SetColumn(col);
                QSortIndexed();
            } else if (ss.Column() != col) {
                // A column that was not the sort column starts in the initial direction, whatever
                // direction the last one had.
                ss.SetDirection(ss.InitSortDirection());
                ss.SetColumn(col);
                GroupColumn() >= 0 ? QSortGroup() : QSort();
            } else {
                const TSortDirection before = ss.Direction();
                ss.SetDirection(before == sdAscending ? sdDescending : sdAscending);
                // With UndoSort and an initial direction of ascending, the first click sorts
                // ascending, the second descending and the third undoes the sort. Column -1 then
                // makes a fourth click count as a new column and start over.
                if (ss.UndoSort() && before != ss.InitSortDirection()) {
                    QUnSort();
                    ss.SetColumn(-1);
                } else {
                    GroupColumn() >= 0 ? QSortGroup() : QSort();
                }
            }
            sorted = true;
            rollback.Done();
        } catch (...) {
            // A comparison handler failed: the rows were not moved (the order is decided before
            // any row moves) and the rollback puts the settings back.
        }
        if (keepLeft) {
            // The left column is put back while the update is still open.
            SetLeftCol(left);
            EndUpdate();
        }
    }
    // The time covers the sort and the return to the left column, not the undoing or applying of
    // merges.
    FMouseState.ClickSortMs = timer.elapsed();
    if (merge)
        ApplyColumnMerge();
    InvalidateGrid();
    // After an undone sort the handler receives column -1.
    if (sorted && OnClickSort)
        OnClickSort(this, ss.Column());
    return sorted;
}

// --- double click ------------------------------------------------------------------------------
void TProStringGrid::WMLButtonDblClk(QMouseEvent* Message)
{
    const QPoint pt = MouseEventPoint(Message);
    const int X = pt.x(), Y = pt.y();
    // The double click stands in for the second press: its release is a release like any other.
    FMouseState.MouseIsDown = true;
    TGridCoord c = MouseCoord(X, Y);
    const bool onCell = c.X >= 0 && c.Y >= 0;
    if (c.X < 0) {
        // Beside the columns the double click stands for the last column's header, so that its
        // right border can be sized; no cell was double-clicked.
        if (FixedRowAlways())
            return;
        c = {ColCount() - 1, 0};
    }
    if (c.Y < 0)
        return;
    if (c.Y < FixedRows() && HasOption(goColSizing)) {
        const QRect r = TStringGrid::CellRect(c.X, c.Y);
        int sizedCol = -1;
        // Near a left border it is the column before that gets sized: 3 pixels into column 4 means
        // column 3. Fixed columns are not sized this way.
        if (X - r.left() <= kMouseBorderZone && c.X - 1 >= FixedCols())
            sizedCol = c.X - 1;
        else if (RectRight(r) - X <= kMouseBorderZone && c.X >= FixedCols())
            sizedCol = c.X;
        if (sizedCol >= 0) {
            // Set even if the handler refuses the sizing, so that the release of this double click
            // does not sort by the header.
            FMouseState.SizedByDblClick = true;
            bool allow = true;
            if (OnColumnSize)
                OnColumnSize(this, RemapCol(sizedCol), allow);
            if (allow) {
                AutoSizeCol(sizedCol);
                if (OnEndColumnSize)
                    OnEndColumnSize(this, RemapCol(sizedCol));
            }
            return;
        }
    }
    // The framework handles the double click before the cell event, so the handler sees the grid
    // as the framework left it.
    TBaseGrid::mouseDoubleClickEvent(Message);
    if (!onCell)
        return;
    const TGridCoord base = BaseCell(RemapCol(c.X), c.Y);
    if (OnDblClickCell)
        OnDblClickCell(this, base.Y, base.X);
    if (MouseActions()->RangeSelectAndEdit() && c.X >= FixedCols() && c.Y >= FixedRows() && IsEditable(base.X, base.Y)) {
        // Editing is switched on first and the press is then repeated, so that the framework
        // treats it as a press in an editable grid.
        SetOptions(Options() | goEditing);
        MouseDown(Qt::LeftButton, Message->modifiers(), X, Y);
    }
    if (c.Y < FixedRows() && MouseActions()->FixedRowsEdit() == fceDblClick)
        StartFixedEdit(c.X, c.Y);
    else if (c.X < FixedCols() && MouseActions()->FixedColsEdit() == fceDblClick)
        StartFixedEdit(c.X, c.Y);
}

// --- right button ------------------------------------------------------------------------------
void TProStringGrid::WMRButtonDown(QMouseEvent* Message)
{
    const QPoint pt = MouseEventPoint(Message);
    // The framework press comes first, so the handler below finds any change of selection already
    // made.
    MouseDown(Qt::RightButton, Message->modifiers(), pt.x(), pt.y());
    const TGridCoord c = MouseCoord(pt.x(), pt.y());
    if (c.X < 0 || c.Y < 0)
        return;
    const TGridCoord base = BaseCell(RemapCol(c.X), c.Y);
    if (OnRightClickCell)
        OnRightClickCell(this, base.Y, base.X);
    // A URL cell is edited by a right click, since a left click opens the link.
    if (URLShow() && URLEdit() && c.X >= FixedCols() && c.Y >= FixedRows() && IsURL(GetCellEx(base.X, base.Y))) {
        FocusCell(c.X, c.Y, true);
        ShowInplaceEdit();
    }
}

void TProStringGrid::WMRButtonUp(QMouseEvent* Message)
{
    // The grid's own moving shows its drag picture until the left button ends the move.
    if (EnhRowColMove() && (GridState() == gsColMoving || GridState() == gsRowMoving) && FDragPicture
        && FDragPicture->isVisible())
        return;
    const QPoint pt = MouseEventPoint(Message);
    MouseUp(Qt::RightButton, Message->modifiers(), pt.x(), pt.y());
}

// --- the dynamic methods -----------------------------------------------------------------------
void TProStringGrid::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    // The selection is compared across the framework call, so a change is reported once and a
    // press that changes nothing reports none.
    const TGridRect before = Selection();
    FrameworkMouse(QEvent::MouseButtonPress, Button, Shift, X, Y);
    const TGridRect after = Selection();
    if (!(after == before))
        SelectionChanged(after.Left, after.Top, after.Right, after.Bottom);
    const TGridCoord c = MouseCoord(X, Y);
    if (c.X < 0 || c.Y < 0)
        return;
    // Only the left and right buttons can start a fixed-cell edit; any other maps to fceNone and
    // ends here.
    const TGridFixedCellEdit wanted = Button == Qt::LeftButton ? fceLeftClick
                                      : Button == Qt::RightButton ? fceRightClick : fceNone;
    if (wanted == fceNone)
        return;
    // A corner cell lies in both fixed areas and follows the setting for fixed rows alone.
    if (c.Y < FixedRows() && MouseActions()->FixedRowsEdit() == wanted)
        StartFixedEdit(c.X, c.Y);
    else if (c.X < FixedCols() && c.Y >= FixedRows() && MouseActions()->FixedColsEdit() == wanted)
        StartFixedEdit(c.X, c.Y);
}

void TProStringGrid::MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    // A sizing dragged out of the grid is cancelled.
    if ((GridState() == gsColSizing && X > viewport()->width())
        || (GridState() == gsRowSizing && Y > viewport()->height())) {
        FrameworkMouse(QEvent::MouseButtonRelease, Button, Shift, X, Y);
        return;
    }
    if (MouseActions()->DisjunctCellSelect() && Button == Qt::LeftButton) {
        const TGridCoord c = MouseCoord(X, Y);
        if (c.X >= FixedCols() && c.Y >= FixedRows() && !IsFixed(c.X, c.Y)) {
            const TGridCoord b = DisplayBaseCell(c.X, c.Y);
            if (!(Shift & Qt::ControlModifier)) {
                // Walks a copy of the list, because SetSelectedCells may change the list while the
                // loop runs.
                for (const QPoint& p : std::vector<QPoint>(FSelectedCells))
                    SetSelectedCells(p.x(), p.y(), false);
                SetSelectedCells(b.X, b.Y, true);
            } else {
                SetSelectedCells(b.X, b.Y, !SelectedCells(b.X, b.Y));
            }
            // A dragged range is added cell by cell. The cell under the pointer is skipped, since
            // it was set or toggled just above and marking it again would undo a Ctrl deselection.
            const TGridRect s = Selection();
            if (s.Right > s.Left || s.Bottom > s.Top)
                for (int x = s.Left; x <= s.Right && x < ColCount(); ++x)
                    for (int y = s.Top; y <= s.Bottom && y < RowCount(); ++y)
                        if (!(x == b.X && y == b.Y))
                            SetSelectedCells(x, y, true);
        }
    }
    const TGridRect before = Selection();
    FrameworkMouse(QEvent::MouseButtonRelease, Button, Shift, X, Y);
    const TGridRect after = Selection();
    if (!(after == before))
        SelectionChanged(after.Left, after.Top, after.Right, after.Bottom);
}

void TProStringGrid::Click()
{
    if (OnClick)
        OnClick(this);
    // Reads the cursor after the click handler, which may have moved it.
    InitValidate(Col(), Row());
}

// --- fixed-cell editing ------------------------------------------------------------------------
void TProStringGrid::StartFixedEdit(int ACol, int ARow)
{
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount())
        return;
    // The real column is for reading and storing the cell, the display column for placing the
    // edit.
    const int real = RemapCol(ACol);
    bool can = true;
    GetCellReadOnly(real, ARow, can);
    if (!can)
        return;
    // One edit is made at first need and reused for later cells; the grid is its Qt parent and
    // deletes it.
    if (!FFixedEdit) {
        auto* edit = new TGridTransEdit(this);
        FFixedEdit = edit;
        // Leaving the edit (focus out; Enter does nothing there) stores its text.
        QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] { edit->DoExit(); });
    }
    auto* edit = static_cast<TGridTransEdit*>(FFixedEdit);
    // The target cell is set before the edit is shown and focused, so it names the right cell by
    // the time the edit ends and DoExit runs.
    edit->EditCol = real;
    edit->EditRow = ARow;
    FFixedEditCell = {real, ARow};
    FFixedEdit->setFont(GridQFont(GridFontOf(FixedFont())));
    FFixedEdit->setGeometry(CellRect(ACol, ARow).adjusted(1, 1, -1, -1));
    FFixedEdit->setText(Cells(real, ARow));
    FFixedEdit->show();
    FFixedEdit->raise();
    FFixedEdit->setFocus(Qt::MouseFocusReason);
}

// --- radio groups ------------------------------------------------------------------------------
void TProStringGrid::HandleRadioClick(int ACol, int ARow, int X, int Y)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || g->CellType != ctRadio || !g->RadioStrings())
        return;
    const QStringList items = *g->RadioStrings();
    const QFontMetrics fm(font());
    const TGridCoord base = BaseCell(ACol, ARow);
    // FocusCell takes a display column, so the real one is mapped back. The focus moves even if
    // the point then turns out to hit no item.
    FocusCell(RemapColInv(base.X), base.Y, true);
    const TControlStyle style = ControlLook()->ControlStyle();
    const int radio = style == csClassic || style == csFlat ? ControlLook()->RadioSize() : 16;
    // For a radio cell this flag means that the items run side by side instead of one below the
    // other.
    const bool horizontal = g->CellBoolean;
    const int at = horizontal ? X : Y;
    int start = 0;
    int chosen = -1;
    for (int i = 0; i < items.size(); ++i) {
        // Each item takes one band of text and button. Stacked items with a text height of 14 and
        // a button of 16 have bands of 16, so position 16 picks the first item and 17 the second.
        const int band = horizontal ? fm.horizontalAdvance(items[i]) + radio : std::max(fm.height(), radio);
        // Exclusive at the start, inclusive at the end.
        if (at > start && at <= start + band) {
            chosen = i;
            break;
        }
        start += band;
    }
    if (chosen < 0)
        return;
    // A negative index means that the choice is kept as the cell's text; otherwise the index holds
    // it and the text stays as it is.
    if (g->CellIndex < 0)
        SetCellEx(ACol, ARow, items[chosen]);
    else
        g->CellIndex = chosen;
    // Stores the cell's own text again, so a choice that changed only the index passes through
    // SetCellEx as well.
    SetCellEx(ACol, ARow, GetCellEx(ACol, ARow));
    RepaintRealCell(ACol, ARow);
    if (OnRadioClick)
        OnRadioClick(this, ACol, ARow, chosen);
}

// --- anchors and HTML controls -----------------------------------------------------------------
QString TProStringGrid::AnchorAt(int RealCol, int ARow, const QRect& CellR, int X, int Y, THTMLDrawResult* Hit)
{
    const QString text = GetCellEx(RealCol, ARow);
    if (TextType(text, EnableHTML()) == ttHTML) {
        THTMLDrawArgs args;
        args.Text = text;
        // The text area starts 1 pixel plus the offset inside the cell and after any check box.
        // With an offset of 2 and a box of 15 it starts 18 pixels in.
        QRect r = CellR.adjusted(1 + XYOffset().x(), 1 + XYOffset().y(), 0, 0);
        if (HasCheckBox(RealCol, ARow))
            r.adjust(ControlLook()->CheckSize(), 0, 0, 0);
        args.Rect = r;
        args.X = X;
        args.Y = Y;
        // Asks the renderer only what lies at the point; the one-pixel image merely gives the
        // painter something to measure with.
        args.HitTestOnly = true;
        args.LinkColor = URLColor();
        args.Images = GridImages();
        // Measured in the font the cell is drawn in, so the point meets the anchor it shows.
        QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
        QPainter canvas(&scratch);
        canvas.setFont(GridQFont(CellVisuals(RemapColInv(RealCol), ARow, false, true, true).Font));
        THTMLDrawResult result;
        const bool found = HTMLDrawEx(&canvas, args, result);
        // Filled in even when no anchor was found. For a cell that is not HTML it is left
        // untouched.
        if (Hit)
            *Hit = result;
        return found ? result.AnchorValue : QString();
    }
    return URLShow() && IsURL(text) ? text.trimmed() : QString();
}

bool TProStringGrid::DesktopMayOpen(const QString& Anchor)
{
    const QString a = Anchor.trimmed();
    const QUrl url(a, QUrl::StrictMode);
    // Compared in lower case against a short list of schemes. A mailto anchor passes, while a file
    // anchor, or text with no scheme at all, does not.
    const QString scheme = url.scheme().toLower();
    return url.isValid()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ftp")
               || scheme == QLatin1String("mailto"));
}

void TProStringGrid::AnchorClick(int ARow, int ACol, const QString& Anchor)
{
    // A handler that sets this to false takes over the anchor completely, including jumps to a
    // cell.
    bool autoHandle = true;
    if (OnAnchorClick)
        OnAnchorClick(this, ARow, ACol, Anchor, autoHandle);
    if (!autoHandle)
        return;
    // Upper case makes the search ignore case and also reaches NameToCell. The 7 below is the
    // length of the prefix, so the name B3 after it is passed on as B3.
    const QString upper = Anchor.toUpper();
    const qsizetype at = upper.indexOf(QLatin1String("CELL://"));
    if (at < 0) {
        // Only schemes that name a document to show; a path or any other scheme would start a
        // program.
        if (DesktopMayOpen(Anchor))
            platform::OpenWithDesktop(Anchor.trimmed());
        return;
    }
    TGridCoord cell;
    if (!NameToCell(upper.mid(at + 7).trimmed(), cell))
        return;
    // A name may be well formed and still lie outside the grid, so it is checked before the cursor
    // moves.
    if (cell.Y < 0 || cell.Y >= RowCount() || cell.X < 0 || cell.X >= ColCount())
        return;
    SetRow(cell.Y);
    SetCol(cell.X);
    ScrollInView(cell.X, cell.Y);
}

void TProStringGrid::ControlExit(QWidget* Sender)
{
    Q_UNUSED(Sender);
    // An empty type means that no control is being edited, which turns a repeated call into
    // nothing.
    if (FHTMLControlType.isEmpty())
        return;
    const TGridCoord cell = FHTMLControlCell;
    const QString kind = std::exchange(FHTMLControlType, QString()); // hiding the editor ends its edit again
    const QString value = HTMLControlEditorValue(kind);
    if (cell.X >= 0 && cell.Y >= 0 && cell.Y < RowCount()) {
        QString text = GetCellEx(cell.X, cell.Y);
        // Changes the local copy of the text and tells whether it could, so the cell is written
        // only when the control was found in it.
        if (SetControlValue(text, FHTMLControlID, value))
            SetCellEx(cell.X, cell.Y, text);
    }
    // Raised even if the value was not stored, and takes the row before the column.
    if (OnControlEditDone)
        OnControlEditDone(this, cell.Y, cell.X, FHTMLControlID, kind, value);
}
