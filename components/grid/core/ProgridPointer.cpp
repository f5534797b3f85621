// What the grid does while the pointer moves over it: drag selection of whole rows and columns,
// its own sizing of fixed columns, the selection's resize handle, dragging the selection away,
// the picture, arrows and auto-scroll of a row or column being moved, the mouse-select mode and
// its cursors, anchors under the pointer and the sizing hint.
#include "components/grid/core/GridColor.h"
#include "components/grid/core/Progrid.h"
#include "components/grid/core/Proutil.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

// The distance is measured from the press position on each axis and must be exceeded: with a press
// at X = 50, moving to 53 is still a press, 54 starts the drag.
constexpr int kOleDragDistance = 3;     // pixels the pointer moves before a drag starts
constexpr int kFixedBorderGrip = 2;     // pixels either side of a fixed column's border
constexpr int kResizeHandle = 4;        // side of the selection's resize handle

// The select cursors are made once; a QCursor needs the application, so not at load time.
const QCursor& PointerSelectCursor(int id)
{
    // The hot spots are the arrow's tip after rotation. The tip is drawn at (11, 0) from the
    // centre (16, 16), which gives (27, 16) unrotated, (16, 27) at 90 degrees and about (23.8,
    // 23.8), rounded to 24, at 45 degrees. Moving the tip in SelectCursorImage means changing
    // these too.
    static const QCursor row(QPixmap::fromImage(TProStringGrid::SelectCursorImage(8010)), 27, 16);
    static const QCursor col(QPixmap::fromImage(TProStringGrid::SelectCursorImage(8011)), 16, 27);
    static const QCursor all(QPixmap::fromImage(TProStringGrid::SelectCursorImage(8012)), 24, 24);
    return id == 8010 ? row : id == 8011 ? col : all;
}

} // namespace

// One path serves all three ids, only the rotation differs; an id other than 8011 and 8012 yields
// the unrotated row arrow.
QImage TProStringGrid::SelectCursorImage(int Id)
{
    // A short thick arrow pointing along the line it selects: right for a row (8010), down for a
    // column (8011), down-right for the whole grid (8012). Black with a white rim, so that it
    // reads on the grey fixed cells and on a dark selection alike.
    QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before anything is drawn on it.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Translating before rotating puts the origin at the image centre, so the arrow turns about
    // its middle and stays inside the 32 x 32 square.
    p.translate(16, 16);
    p.rotate(Id == 8011 ? 90 : Id == 8012 ? 45 : 0);
    QPainterPath arrow;
    arrow.moveTo(11, 0);
    arrow.lineTo(2, -8);
    arrow.lineTo(2, -3);
    arrow.lineTo(-10, -3);
    arrow.lineTo(-10, 3);
    arrow.lineTo(2, 3);
    arrow.lineTo(2, 8);
    arrow.closeSubpath();
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::black);
    p.drawPath(arrow);
    return img;
}

// MouseMove takes no button argument and reads FMoveButtons instead, so the buttons must be stored
// before the call.
void TProStringGrid::mouseMoveEvent(QMouseEvent* event)
{
    FMoveButtons = event->buttons();
    MouseMove(event->modifiers(), int(event->position().x()), int(event->position().y()));
}

// The order of steps matters: selection, border and anchor state are brought up to date first,
// then the base class handles the move, and only then are the grid state, the pictures and the
// cursor derived from the result.
void TProStringGrid::MouseMove(Qt::KeyboardModifiers Shift, int X, int Y)
{
    const bool leftDown = FMoveButtons & Qt::LeftButton;
    const TGridCoord c = MouseCoord(X, Y);
    // Taken before any step can alter the selection, so that the comparison at the end reports one
    // change per move, whichever step caused it.
    const TGridRect before = Selection();
    // While the button is down a drag selects a range, even where a press would edit.
    if (leftDown && MouseActions()->RangeSelectAndEdit() && HasOption(goEditing))
        SetOptions(Options() & ~goEditing);
    if (leftDown && FMouseState.DragSelectAnchor >= 0 && (FMouseState.SelectMode == msRow || FMouseState.SelectMode == msColumn))
        DragSelectLines(X, Y);
    TrackFixedColBorder(X, Y);
    // A drag needs a press marked as a candidate, the left button still down and enough distance.
    // Column sizing and the resize handle take precedence. Once the drag has been handled the rest
    // of the move is skipped.
    if (FMouseState.OleDragCandidate && leftDown && DragDropSettings()->OleDropSource()
        && (std::abs(X - FMouseState.DownPos.x()) > kOleDragDistance || std::abs(Y - FMouseState.DownPos.y()) > kOleDragDistance)
        && GridState() != gsColSizing && !OnResizeHandle(X, Y)) {
        StartOleDrag(X, Y);
        return;
    }
    // The mode belongs to the gesture once the button is down: a drag that started on a row
    // header keeps selecting rows over the data cells.
    if (!leftDown)
        RecomputeSelectMode(X, Y);
    // Has to run before WMSetCursor, which shows the pointing hand while LastAnchor is not empty.
    TrackAnchor(X, Y);
    // A hint belongs to one cell, and X = -1 means that none is recorded. Moving within the same
    // cell leaves the hint alone.
    if (FMouseState.HintCell.X >= 0 && (c.X != FMouseState.HintCell.X || c.Y != FMouseState.HintCell.Y)) {
        if (FCellHint)
            FCellHint->hide();
        HideHTMLHint();
        FMouseState.HintCell = {-1, -1};
    }
    // With a single row, or no column beyond the fixed ones, there is no range to drag out, so the
    // selecting state is dropped before the base class acts on it.
    if (GridState() == gsSelecting && (RowCount() <= 1 || ColCount() <= FixedCols()))
        SetGridState(gsNormal);

    {
        // The framework sets its own hover cursors; they are not a change from outside.
        FCursorByGrid = true;
        // The base class gets a fresh event built from X, Y and the stored buttons. NoButton is
        // what Qt reports as the causing button of a move; the held ones go in the next argument.
        QMouseEvent move(QEvent::MouseMove, QPointF(X, Y), QPointF(viewport()->mapToGlobal(QPoint(X, Y))),
                         Qt::NoButton, FMoveButtons, Shift);
        TBaseGrid::mouseMoveEvent(&move);
        FCursorByGrid = false;
    }
    // Read after the base call, since that call may enter or leave a sizing state.
    FColumnSizing = GridState() == gsColSizing;
    FRowSizing = GridState() == gsRowSizing;
    // The release reads these: after a sizing or a move no box hears of it and nothing sorts.
    if (FColumnSizing || FRowSizing)
        FMouseState.Sized = true;
    // The question is put again on each move while the state lasts. A refusal ends the move at
    // once, though Moved stays set for the release.
    if (GridState() == gsColMoving || GridState() == gsRowMoving) {
        FMouseState.Moved = true;
        if (!AskMoveAllowed()) {
            SetGridState(gsNormal);
            HideMovePicture();
        } else if (EnhRowColMove() && QPoint(X, Y) != FMouseState.DownPos) {
            // Scrolling comes first because ShowMovePicture places the arrows from CellRect, which
            // depends on the scroll position.
            AutoScrollMoving(X, Y);
            ShowMovePicture(X, Y);
        }
    }
    if (FColumnSizing || FRowSizing || FMouseState.FixedColSizing)
        ShowSizingHint(X, Y);
    // Both the previous and the new range are repainted, so that a shrinking selection leaves
    // nothing of its old outline behind. A negative Left means no range has been recorded yet.
    if (GridState() == gsSelecting && SelectionRectangle()) {
        const TGridRect sel = Selection();
        if (sel != FMouseState.LastSelectionRect) {
            if (FMouseState.LastSelectionRect.Left >= 0)
                InvalidateGridRect(FMouseState.LastSelectionRect);
            InvalidateGridRect(sel);
            FMouseState.LastSelectionRect = sel;
        }
    }
    // Runs after the base class because it reads the hover cursor the framework has just put on
    // the viewport.
    WMSetCursor();
    const TGridRect after = Selection();
    if (after != before)
        SelectionChanged(after.Left, after.Top, after.Right, after.Bottom);
}

// Extends the selection from DragSelectAnchor to the line under the pointer, across the full width
// or height of the data cells. MouseMove calls it only with the anchor set and the mode at row or
// column, so the else branch means column.
void TProStringGrid::DragSelectLines(int X, int Y)
{
    const TGridCoord c = MouseCoord(X, Y);
    if (FMouseState.SelectMode == msRow) {
        // Outside the cells the pointer counts as the nearest end. With 10 rows, 1 of them fixed,
        // a pointer below the last row gives row 9, one above the data gives row 1, and one on the
        // header row 0 is raised to 1 by the max.
        int row = c.Y >= 0 ? c.Y : (Y < ScrollOriginY() ? FixedRows() : RowCount() - 1);
        row = std::max(row, FixedRows());
        SetSelection({FixedCols(), FMouseState.DragSelectAnchor, ColCount() - 1, row});
        // Passing the current LeftCol keeps the horizontal position, so a row drag scrolls
        // vertically only.
        ScrollToCell(LeftCol(), row);
    } else {
        int col = c.X >= 0 ? c.X : (X < ScrollOriginX() ? FixedCols() : ColCount() - 1);
        col = std::max(col, FixedCols());
        SetSelection({FMouseState.DragSelectAnchor, FixedRows(), col, RowCount() - 1});
        ScrollToCell(col, TopRow());
    }
}

// Works in two phases: while a fixed column is being sized it only moves the line, otherwise it
// looks for a border under the pointer and records it for the cursor and for a press.
void TProStringGrid::TrackFixedColBorder(int X, int Y)
{
    if (FMouseState.FixedColSizing) {
        // The line follows the pointer, never left of the sized column's own left edge.
        const int left = int(ColPos(FMouseState.FixedColSizeCol));
        // Keeps the width at 1 or more: with the column's left edge at 40 and the pointer at 30,
        // the line stands at 41.
        FMouseState.FixedColSizeX = std::max(X, left + 1);
        if (!FFixedSizingLine) {
            FFixedSizingLine = new QWidget(viewport());
            // The line lies right under the pointer; without this attribute it would take the
            // mouse events the viewport needs to go on sizing.
            FFixedSizingLine->setAttribute(Qt::WA_TransparentForMouseEvents);
            FFixedSizingLine->setAutoFillBackground(true);
            QPalette pal = FFixedSizingLine->palette();
            pal.setColor(QPalette::Window, Qt::black);
            FFixedSizingLine->setPalette(pal);
        }
        FFixedSizingLine->setGeometry(FMouseState.FixedColSizeX, 0, 1, viewport()->height());
        FFixedSizingLine->show();
        return;
    }
    // Cleared before the early returns, so that a border found on an earlier move does not linger
    // when the pointer leaves the cells or the setting is switched off.
    FMouseState.FixedColSizeOnBorder = false;
    FMouseState.FixedColSizeCol = -1;
    if (!MouseActions()->SizeFixedCol())
        return;
    const TGridCoord c = MouseCoord(X, Y);
    if (c.X < 0 || c.Y < 0)
        return;
    // Sums widths and grid lines to reach each border. Widths 30 and 50 with 1-pixel lines give
    // borders at 31 and 82, so X = 80 finds column 1. Where the grips of narrow columns overlap,
    // the lower column wins.
    int right = 0;
    for (int col = 0; col < FixedCols(); ++col) {
        right += ColWidths(col) + GridLineWidth();
        if (std::abs(X - right) <= kFixedBorderGrip) {
            FMouseState.FixedColSizeOnBorder = true;
            FMouseState.FixedColSizeCol = col;
            return;
        }
    }
}

// The handle is the bottom right corner of the selection's last cell and exists only while both
// the resizer and the selection rectangle are switched on.
bool TProStringGrid::OnResizeHandle(int X, int Y)
{
    if (!SelectionResizer() || !SelectionRectangle())
        return false;
    const TGridRect sel = Selection();
    const QRect r = CellRect(sel.Right, sel.Bottom);
    // An empty rectangle means the corner cell is not on show, so there is no handle to hit.
    if (r.isEmpty())
        return false;
    // Left plus width is used because QRect::right() is one less. A cell at 100 with width 60 has
    // its handle on pixels 156 to 159.
    const QRect handle(r.left() + r.width() - kResizeHandle, r.top() + r.height() - kResizeHandle, kResizeHandle,
                       kResizeHandle);
    return handle.contains(X, Y);
}

// The first match wins, and the handle is tested first because it lies on top of a data cell.
// Pointers outside the cells, and data cells themselves, end up as msNormal.
void TProStringGrid::RecomputeSelectMode(int X, int Y)
{
    const TGridCoord c = MouseCoord(X, Y);
    TMouseSelectMode mode = msNormal;
    if (OnResizeHandle(X, Y))
        mode = msResize;
    else if (c.X >= 0 && c.Y >= 0) {
        // Near a sizing border the row and column modes stand back so that sizing can start there;
        // the corner cell ignores this test.
        const bool inSize = InSizeZone(X, Y);
        // Only cell (0, 0) selects all. With two fixed columns, cell (1, 0) matches no branch and
        // stays msNormal.
        if (c.X == 0 && c.Y == 0 && FixedCols() > 0 && FixedRows() > 0 && MouseActions()->AllSelect())
            mode = msAll;
        else if (c.Y < FixedRows() && c.X >= FixedCols() && MouseActions()->ColSelect() && !inSize)
            mode = msColumn;
        else if (c.X < FixedCols() && c.Y >= FixedRows() && MouseActions()->RowSelect() && !inSize
                 && !InNodeRect(c.Y, X))
            mode = msRow;
    }
    FMouseState.SelectMode = mode;
}

// The branches are in order of priority: a running move, fixed column sizing, the framework's own
// sizing cursors, the select modes, then an anchor. FNormalCursor remains when none applies.
void TProStringGrid::WMSetCursor()
{
    Qt::CursorShape shape = FNormalCursor;
    const QCursor* own = nullptr;
    const Qt::CursorShape framework = viewport()->cursor().shape();
    if (GridState() == gsColMoving || GridState() == gsRowMoving)
        shape = Qt::DragMoveCursor;
    else if (FMouseState.FixedColSizing || (FMouseState.FixedColSizeOnBorder && MouseActions()->SizeFixedCol()))
        shape = Qt::SplitHCursor;
    else if (GridState() == gsColSizing || GridState() == gsRowSizing || framework == Qt::SplitHCursor
             || framework == Qt::SplitVCursor)
        shape = framework;
    else if (FMouseState.SelectMode == msColumn)
        own = &PointerSelectCursor(8011);
    else if (FMouseState.SelectMode == msRow)
        own = &PointerSelectCursor(8010);
    else if (FMouseState.SelectMode == msAll || FMouseState.SelectMode == msResize)
        own = &PointerSelectCursor(8012);
    else if (!FMouseState.LastAnchor.isEmpty())
        shape = Qt::PointingHandCursor;
    // One cursor change a move, marked as the grid's own.
    FCursorSet = true;
    // FCursorSet has to be raised before setCursor, so that a change notice arriving during the
    // call already finds it.
    if (own)
        viewport()->setCursor(*own);
    else
        viewport()->setCursor(shape);
}

// Tells the grid's own cursor changes from others. Under FCursorByGrid nothing is touched;
// FCursorSet excuses one change and is then used up; a change with neither flag resets the select
// mode.
void TProStringGrid::CMCursorChanged()
{
    if (FCursorByGrid)
        return;
    if (!FCursorSet)
        FMouseState.SelectMode = msNormal;
    FCursorSet = false;
}

// Keeps LastAnchor and FAnchorCell in step with the pointer and fires exit before enter when they
// change.
void TProStringGrid::TrackAnchor(int X, int Y)
{
    // HTML cells answer through the renderer's hit test; a plain URL cell is its own anchor.
    const TGridCoord c = MouseCoord(X, Y);
    QString anchor;
    if (c.X >= 0 && c.Y >= 0) {
        // Cell text is looked up by the remapped column, while CellRect and FAnchorCell use the
        // column as displayed.
        const int real = RemapCol(c.X);
        const QString text = Cells(real, c.Y);
        if (TextType(text, EnableHTML()) == ttHTML)
            anchor = AnchorAt(real, c.Y, CellRect(c.X, c.Y), X, Y);
        else if (URLShow() && IsURL(text))
            anchor = text;
    }
    // Equal text in another cell is a different anchor: going from a URL in row 2 to the same URL
    // in row 3 fires an exit for row 2 and an enter for row 3.
    const bool sameCell = c.X == FAnchorCell.X && c.Y == FAnchorCell.Y;
    if (anchor == FMouseState.LastAnchor && (anchor.isEmpty() || sameCell))
        return;
    // The exit event needs the old cell and text, so it is fired before both are overwritten.
    if (!FMouseState.LastAnchor.isEmpty() && OnAnchorExit)
        OnAnchorExit(this, FAnchorCell.Y, RemapCol(FAnchorCell.X), FMouseState.LastAnchor);
    FMouseState.LastAnchor = anchor;
    FAnchorCell = anchor.isEmpty() ? TGridCoord{-1, -1} : c;
    if (!anchor.isEmpty() && OnAnchorEnter)
        OnAnchorEnter(this, c.Y, RemapCol(c.X), anchor);
}

// Ends what the last move left open, hint and anchor alike. Clearing LastAnchor makes a return to
// the same link fire the enter event again.
void TProStringGrid::PointerLeft()
{
    if (FCellHint)
        FCellHint->hide();
    HideHTMLHint();
    FMouseState.HintCell = {-1, -1};
    if (!FMouseState.LastAnchor.isEmpty() && OnAnchorExit)
        OnAnchorExit(this, FAnchorCell.Y, RemapCol(FAnchorCell.X), FMouseState.LastAnchor);
    FMouseState.LastAnchor.clear();
    FAnchorCell = {-1, -1};
}

// The slot is a reference to the caller's field, so the label is made on first use and kept there.
// The grid is its Qt parent and deletes it, although the ToolTip flag makes it a window of its
// own.
QLabel* TProStringGrid::HintLabel(QLabel*& slot)
{
    if (!slot) {
        slot = new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint);
        slot->setAttribute(Qt::WA_ShowWithoutActivating);
        slot->setAutoFillBackground(true);
        slot->setMargin(2);
        slot->setTextFormat(Qt::AutoText);
        slot->setFrameShape(QFrame::Box);
    }
    // The palette is set on each call, not just at creation, so a changed HintColor shows the next
    // time.
    QPalette pal = slot->palette();
    pal.setColor(QPalette::Window, GridQColor(HintColor()));
    pal.setColor(QPalette::WindowText, Qt::black);
    slot->setPalette(pal);
    return slot;
}

void TProStringGrid::ShowSizingHint(int X, int Y)
{
    if (!HintShowSizing())
        return;
    QString text;
    // During fixed column sizing only the line has moved, so the width comes from its position: a
    // line at 95 with the column's left edge at 40 reads cw=55.
    if (FMouseState.FixedColSizing)
        text = QStringLiteral("cw=<b>") + QString::number(FMouseState.FixedColSizeX - int(ColPos(FMouseState.FixedColSizeCol)))
               + QStringLiteral("</b>");
    else if (FColumnSizing && SizingIndex() >= 0)
        text = QStringLiteral("cw=<b>") + QString::number(ColWidths(SizingIndex())) + QStringLiteral("</b>");
    else if (FRowSizing && SizingIndex() >= 0)
        text = QStringLiteral("rh=<b>") + QString::number(RowHeights(SizingIndex())) + QStringLiteral("</b>");
    if (text.isEmpty())
        return;
    QLabel* label = HintLabel(FSizingHint);
    // HintLabel creates labels with AutoText; rich text is forced here so that the bold tags are
    // rendered.
    label->setTextFormat(Qt::RichText);
    label->setText(text);
    label->adjustSize();
    // The label is a separate window and needs global coordinates; the offset keeps it clear of
    // the pointer.
    label->move(viewport()->mapToGlobal(QPoint(X, Y)) + QPoint(12, 4));
    label->show();
    FMouseState.SizingHintShowing = true;
}

// Goes by the SizingHintShowing flag and not by the label's visibility, unlike the two getters
// below.
QLabel* TProStringGrid::SizingHintWindow() const
{
    return FMouseState.SizingHintShowing ? FSizingHint : nullptr;
}

QLabel* TProStringGrid::CellHintWindow() const
{
    return FCellHint && FCellHint->isVisible() ? FCellHint : nullptr;
}

QWidget* TProStringGrid::DragPictureWindow() const
{
    return FDragPicture && FDragPicture->isVisible() ? FDragPicture : nullptr;
}

// Without a handler the move is allowed. Column handlers receive the remapped index, row handlers
// the row as it is.
bool TProStringGrid::AskMoveAllowed()
{
    bool allow = true;
    if (GridState() == gsColMoving && OnColumnMove)
        OnColumnMove(this, RemapCol(MoveIndex()), allow);
    else if (GridState() == gsRowMoving && OnRowMove)
        OnRowMove(this, MoveIndex(), allow);
    return allow;
}

// Scrolls one line per call, so the speed follows the pointer's moves and a resting pointer does
// not scroll. The bounds keep the first scrolled line between the fixed lines and the maximum.
void TProStringGrid::AutoScrollMoving(int X, int Y)
{
    if (GridState() == gsColMoving) {
        if (X < ScrollOriginX() && LeftCol() > FixedCols())
            SetLeftCol(LeftCol() - 1);
        else if (X > viewport()->width() && LeftCol() < MaxLeftCol())
            SetLeftCol(LeftCol() + 1);
    } else {
        if (Y < ScrollOriginY() && TopRow() > FixedRows())
            SetTopRow(TopRow() - 1);
        else if (Y > viewport()->height() && TopRow() < MaxTopRow())
            SetTopRow(TopRow() + 1);
    }
}

// One label serves both a moved row or column and a dragged header; each caller sets colours, text
// and size before showing it.
QLabel* TProStringGrid::DragPictureLabel()
{
    if (!FDragPicture) {
        FDragPicture = new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint);
        FDragPicture->setAttribute(Qt::WA_ShowWithoutActivating);
        FDragPicture->setAttribute(Qt::WA_TransparentForMouseEvents);
        FDragPicture->setAutoFillBackground(true);
        FDragPicture->setFrameShape(QFrame::Box);
        FDragPicture->setAlignment(Qt::AlignCenter);
    }
    return FDragPicture;
}

void TProStringGrid::ShowMovePicture(int X, int Y)
{
    const bool cols = GridState() == gsColMoving;
    const int index = MoveIndex();
    DragPictureLabel();
    QPalette pal = FDragPicture->palette();
    pal.setColor(QPalette::Window, GridQColor(FixedColor()));
    pal.setColor(QPalette::WindowText, Qt::black);
    FDragPicture->setPalette(pal);
    // The caption is the header cell of the column, or the first cell of the row, with its markup
    // stripped because only text is shown.
    const QString header = cols ? Cells(RemapCol(index), 0) : Cells(0, index);
    FDragPicture->setText(HTMLStrip(header));
    FDragPicture->resize(cols ? ColWidths(index) : ColWidths(0), cols ? RowHeights(0) : RowHeights(index));
    FDragPicture->move(viewport()->mapToGlobal(QPoint(X, Y)) - QPoint(FDragPicture->width() / 2, FDragPicture->height() / 2));
    FDragPicture->show();

    const int pos = MovePos();
    // A last row that serves as the visible floating footer is no drop target, so no arrows point
    // at it.
    const bool footerRow = !cols && pos == RowCount() - 1 && FloatingFooter()->Visible()
                           && FloatingFooter()->FooterStyle() == fsFixedLastRow;
    const QRect r = cols ? CellRect(pos, 0) : CellRect(0, pos);
    // There is also nothing to mark when the target is out of view or is the line being moved.
    // FArrowPos = -1 stands for no arrows.
    if (r.isEmpty() || footerRow || pos == index) {
        for (TArrowWindow* arrow : FArrows)
            if (arrow)
                arrow->hide();
        FArrowPos = -1;
        return;
    }
    FArrowPos = pos;
    if (cols) {
        // Beside the border the column would drop onto, above and below the header row.
        const int x = pos > index ? r.left() + r.width() : r.left();
        TArrowWindow* down = ArrowWindow(arrDown);
        TArrowWindow* up = ArrowWindow(arrUp);
        // The negative Y puts this arrow just above the viewport, while its partner starts where
        // the fixed rows end, so the two enclose the header.
        down->move(viewport()->mapToGlobal(QPoint(x - down->width() / 2, -down->height())));
        up->move(viewport()->mapToGlobal(QPoint(x - up->width() / 2, ScrollOriginY())));
        down->show();
        up->show();
    } else {
        const int y = pos > index ? r.top() + r.height() : r.top();
        TArrowWindow* right = ArrowWindow(arrRight);
        TArrowWindow* left = ArrowWindow(arrLeft);
        right->move(viewport()->mapToGlobal(QPoint(-right->width(), y - right->height() / 2)));
        left->move(viewport()->mapToGlobal(QPoint(ScrollOriginX(), y - left->height() / 2)));
        right->show();
        left->show();
    }
}

// Entries of FArrows may still be null, as an arrow need not have been made yet.
void TProStringGrid::HideMovePicture()
{
    if (FDragPicture)
        FDragPicture->hide();
    for (TArrowWindow* arrow : FArrows)
        if (arrow)
            arrow->hide();
    FArrowPos = -1;
}

// ACol is the displayed column: width and position use it directly, the caption goes through
// RemapCol.
void TProStringGrid::ShowHeaderDragPicture(int ACol, int X, int Y)
{
    // The header as it looks: zor and XP looks give the picture their header colours.
    QLabel* picture = DragPictureLabel();
    QPalette pal = picture->palette();
    const TColor fill = Look() == glZor ? TColor(0xC0C0C0) : Look() == glXP ? platform::clBtnFace : FixedColor();
    pal.setColor(QPalette::Window, GridQColor(fill));
    pal.setColor(QPalette::WindowText, Qt::black);
    picture->setPalette(pal);
    picture->setText(HTMLStrip(Cells(RemapCol(ACol), 0)));
    picture->resize(ColWidths(ACol), RowHeights(0));
    picture->move(viewport()->mapToGlobal(QPoint(X, Y)) - QPoint(picture->width() / 2, picture->height() / 2));
    picture->show();
}

// Asks OnOleDrag first, then drags either a column header or the selected text, and finally
// removes the source if the text was moved.
void TProStringGrid::StartOleDrag(int X, int Y)
{
    // Cleared before anything else, otherwise the next move with the button down would start
    // another drag from the same press.
    FMouseState.OleDragCandidate = false;
    // The drag belongs to the cell that was pressed; by now the pointer may be over another one.
    const TGridCoord cell = FMouseState.DownCell;
    const int real = RemapCol(cell.X);
    QString data = Cells(real, cell.Y);
    bool allow = true;
    if (OnOleDrag)
        OnOleDrag(this, cell.Y, real, data, allow);
    if (!allow) {
        // Refused: the press becomes the start of a range selection.
        if (cell.X >= FixedCols() && cell.Y >= FixedRows()) {
            FocusCell(cell.X, cell.Y, true);
            if (HasOption(goRangeSelect))
                SetGridState(gsSelecting);
        }
        return;
    }
    if (OnOleDragStart)
        OnOleDragStart(this, real);
    if (DragDropSettings()->OleColumnDragDrop() && cell.Y < FixedRows()) {
        ShowHeaderDragPicture(cell.X, X, Y);
        const int effect = StartColDoDragDrop(real);
        // The picture goes whatever the outcome, a cancelled drag included; only the stop event
        // depends on the effect.
        HideMovePicture();
        if (effect != DragCancelled && OnOleDragStop)
            OnOleDragStop(this, effect);
        return;
    }
    // Saved before the drag starts, because the selection can be a different one by the time it
    // returns.
    FDragSelection = Selection();
    const int effect = StartTextDoDragDrop(SelectedText());
    if (effect == DragCancelled)
        return;
    if (OnOleDragStop)
        OnOleDragStop(this, effect);
    if (effect != 2)
        return;
    // Moved away: the source goes (where a drop into this grid may have moved it).
    const TGridRect sel = FDragSelection;
    // Whole rows are removed only in row select mode. Both ends count, so a selection from row 3
    // to 5 removes 5 - 3 + 1 = 3 rows.
    if (DragDropSettings()->OleRemoveRows() && HasOption(goRowSelect)) {
        if (MouseActions()->DisjunctRowSelect())
            RemoveSelectedRows();
        else
            RemoveRows(sel.Top, sel.Bottom - sel.Top + 1);
    } else if (!DragDropSettings()->OleCopyAlways()) {
        ClearRect(RemapCol(sel.Left), sel.Top, RemapCol(sel.Right), sel.Bottom);
    }
}
