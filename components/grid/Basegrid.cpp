/*
 * Extends a string grid with per-cell property objects and with cells merged into blocks. Text and
 * objects live in FStore, and a cell without an object is plain. MergeCells records the extent in
 * the base cell and, in the covered cells, the offset back to it; BaseCell, CellSpan and CellRect
 * turn these numbers into the block that text access, painting, selection and keys work with.
 * DrawCell paints a block through its base cell and compares a stamp with the paint counter to do
 * so once per pass. The hooks it consults have neutral defaults here.
 */
#include "components/grid/Basegrid.h"

#include "components/grid/BasegridUndo.h"
#include "components/grid/GridColor.h"
#include "components/grid/ProutilDraw.h"

#include <QPainter>
#include <algorithm>

TBaseGrid::TBaseGrid(QWidget* parent) : TStringGrid(parent)
{
    // The grid draws its own lines; the framework's are held at zero width.
    TStringGrid::SetGridLineWidth(0);
    SetOptions(Options() | goDrawFocusSelected);
    // GetCellEx passes text through GetDisplText for rows below this count; rows from it on show
    // their stored text.
    FDisplRowCount = RowCount();
}

TBaseGrid::~TBaseGrid()
{
    // The component holds a pointer to this grid, which must be gone before the grid is.
    if (FUndoRedo)
        FUndoRedo->SetGrid(nullptr);
}

void TBaseGrid::SetUndoRedo(TProGridUndoRedo* component)
{
    FUndoRedo = component;
    if (component)
        component->SetGrid(this);
}

// --- text and objects ------------------------------------------------------------------------
QString TBaseGrid::GetCellEx(int ACol, int ARow)
{
    // A covered cell reads as its base cell, so the whole block shows one text.
    const TGridCoord base = BaseCell(ACol, ARow);
    QString value = FStore.Text(base.X, base.Y);
    if (base.Y < FDisplRowCount)
        GetDisplText(base.X, base.Y, value);
    return value;
}

// Text for a covered cell goes to its base: after MergeCells(2, 3, 2, 1), writing to column 3, row
// 3 stores it in column 2, row 3. Cells without properties take the inherited path.
void TBaseGrid::SetCellEx(int ACol, int ARow, const QString& Value)
{
    if (!HasCellProperties(ACol, ARow)) {
        SetCells(ACol, ARow, Value);
    } else {
        const TGridCoord base = BaseCell(ACol, ARow);
        FStore.SetText(base.X, base.Y, Value);
        if (parentWidget())
            RepaintCell(ACol, ARow);
    }
    if (FLastRowFooter && ARow == RowCount() - 1)
        FloatFooterUpdate();
}

void* TBaseGrid::GetObjectEx(int ACol, int ARow) const
{
    // Reads the cell's own object, not that of its base, and creates none if it is missing.
    const TCellProperties* p = FStore.Object(ACol, ARow);
    return p ? p->CellObject : nullptr;
}

void TBaseGrid::SetObjectEx(int ACol, int ARow, void* Object)
{
    GetCellProperties(ACol, ARow)->CellObject = Object;
}

TCellGraphic* TBaseGrid::GetGraphicObjectEx(int ACol, int ARow) const
{
    const TCellProperties* p = FStore.Object(ACol, ARow);
    return p ? p->GraphicObject.get() : nullptr;
}

// Takes ownership. With a negative index there is no cell to hold the graphic, and it is destroyed
// when the call returns.
void TBaseGrid::SetGraphicObjectEx(int ACol, int ARow, std::unique_ptr<TCellGraphic> Object)
{
    if (TCellProperties* p = GetCellProperties(ACol, ARow))
        p->GraphicObject = std::move(Object);
}

// --- property objects ------------------------------------------------------------------------
TCellProperties* TBaseGrid::GetCellProperties(int ACol, int ARow)
{
    if (ACol < 0 || ARow < 0)
        return nullptr;
    TCellProperties* p = FStore.Object(ACol, ARow);
    if (!p) {
        // Asking for properties creates them, so code that merely looks should use FStore.Object.
        // The store owns the object; the returned pointer ends with its removal or replacement.
        auto created = std::make_unique<TCellProperties>(this, ACol, ARow);
        p = created.get();
        FStore.SetObject(ACol, ARow, std::move(created));
    }
    return p;
}

void TBaseGrid::SetCellProperties(int ACol, int ARow, std::unique_ptr<TCellProperties> Props)
{
    FStore.SetObject(ACol, ARow, std::move(Props));
}

// Dropping the returned owner destroys the object. Merge data goes with it, the text stays.
void TBaseGrid::ClearPropCell(int ACol, int ARow)
{
    FStore.TakeObject(ACol, ARow);
}

void TBaseGrid::ClearPropRect(int ACol1, int ARow1, int ACol2, int ARow2)
{
    for (int r = ARow1; r <= ARow2; ++r) {
        // Skips a row without objects in one test, which matters for large grids with few
        // properties.
        if (!FStore.RowHasObjects(r))
            continue;
        for (int c = ACol1; c <= ACol2; ++c)
            FStore.TakeObject(c, r);
    }
}

void TBaseGrid::ClearPropRow(int ARow)
{
    ClearPropRect(0, ARow, ColCount() - 1, ARow);
}

void TBaseGrid::ClearProps()
{
    ClearPropRect(0, 0, ColCount() - 1, RowCount() - 1);
    // The narrower ClearProp methods leave repainting to their caller.
    InvalidateGrid();
}

// --- merges ----------------------------------------------------------------------------------
void TBaseGrid::MergeCells(int ACol, int ARow, int Width, int Height)
{
    for (int r = ARow; r < ARow + Height; ++r) {
        for (int c = ACol; c < ACol + Width; ++c) {
            TCellProperties* p = GetCellProperties(c, r);
            if (!p)
                continue;
            // The span fields have two meanings, told apart by IsBaseCell. After MergeCells(2, 3,
            // 3, 2) the base at column 2, row 3 holds 2 and 1 as its extra columns and rows, and
            // the covered cell at column 4, row 4 holds 2 and 1 as its distance from the base.
            const bool base = c == ACol && r == ARow;
            p->IsBaseCell = base;
            p->CellSpanX = base ? Width - 1 : c - ACol;
            p->CellSpanY = base ? Height - 1 : r - ARow;
        }
    }
    // A separate pass, because RepaintCell works out the block from the span data, which must be
    // complete first.
    for (int r = ARow; r < ARow + Height; ++r)
        for (int c = ACol; c < ACol + Width; ++c)
            RepaintCell(c, r);
}

void TBaseGrid::SplitCells(int ACol, int ARow)
{
    const TGridCoord base = BaseCell(ACol, ARow);
    // Base and span are read before the loop, which wipes the numbers they come from. Any cell of
    // the block may be passed in.
    const TGridCoord span = CellSpan(base.X, base.Y);
    for (int r = base.Y; r <= base.Y + span.Y; ++r) {
        for (int c = base.X; c <= base.X + span.X; ++c) {
            if (TCellProperties* p = FStore.Object(c, r)) {
                p->IsBaseCell = true;
                // -1 marks a cell as not merged; the property object itself is kept with its other
                // settings.
                p->CellSpanX = -1;
                p->CellSpanY = -1;
            }
        }
    }
    for (int r = base.Y; r <= base.Y + span.Y; ++r)
        for (int c = base.X; c <= base.X + span.X; ++c)
            RepaintCell(c, r);
}

TGridCoord TBaseGrid::BaseCell(int ACol, int ARow) const
{
    // Subtracts the stored offset: column 4, row 4 with offsets 2 and 1 leads to column 2, row 3.
    // Plain, split and base cells return themselves.
    const TCellProperties* p = FStore.Object(ACol, ARow);
    if (p && !p->IsBaseCell && p->CellSpanX != -1 && p->CellSpanY != -1)
        return {ACol - p->CellSpanX, ARow - p->CellSpanY};
    return {ACol, ARow};
}

bool TBaseGrid::IsBaseCell(int ACol, int ARow) const
{
    const TCellProperties* p = FStore.Object(ACol, ARow);
    // A cell without properties stands for itself and so counts as a base cell.
    return !p || p->IsBaseCell;
}

bool TBaseGrid::IsBaseCellEx(int ACol, int ARow, int& BCol, int& BRow) const
{
    const TGridCoord b = BaseCell(ACol, ARow);
    BCol = b.X;
    BRow = b.Y;
    return IsBaseCell(ACol, ARow);
}

bool TBaseGrid::IsMergedCell(int ACol, int ARow) const
{
    const TCellProperties* p = FStore.Object(ACol, ARow);
    // Looks at the cell's own numbers. A covered cell has an offset of at least 1 in one
    // direction, so the covered cells of a block pass the test as well as its base.
    return p && (p->CellSpanX >= 1 || p->CellSpanY >= 1);
}

bool TBaseGrid::IsXMergedCell(int ACol, int ARow) const
{
    // Asks the base cell, so the answer is the same for the whole block.
    const TGridCoord b = BaseCell(ACol, ARow);
    const TCellProperties* p = FStore.Object(b.X, b.Y);
    return p && p->CellSpanX > 0;
}

bool TBaseGrid::IsYMergedCell(int ACol, int ARow) const
{
    const TGridCoord b = BaseCell(ACol, ARow);
    const TCellProperties* p = FStore.Object(b.X, b.Y);
    return p && p->CellSpanY > 0;
}

// Counts the cells beyond the base, so a block three columns wide gives X = 2. Unmerged cells give
// 0 and 0, which lets callers add the span to the base without a special case.
TGridCoord TBaseGrid::CellSpan(int ACol, int ARow) const
{
    const TGridCoord b = BaseCell(ACol, ARow);
    const TCellProperties* p = FStore.Object(b.X, b.Y);
    if (!p || p->CellSpanX < 0 || p->CellSpanY < 0)
        return {0, 0};
    return {p->CellSpanX, p->CellSpanY};
}

TGridCoord TBaseGrid::CellExt(int ACol, int ARow) const
{
    const TGridCoord b = BaseCell(ACol, ARow);
    const TGridCoord s = CellSpan(ACol, ARow);
    if (s.X == 0 && s.Y == 0)
        return {0, 0};
    // Cells left to the right and below within the block: for columns 2 to 4 and rows 3 to 4, the
    // cell at column 3, row 3 gives 1 and 1.
    return {b.X + s.X - ACol, b.Y + s.Y - ARow};
}

TGridRect TBaseGrid::FullCell(int ACol, int ARow) const
{
    const TGridCoord b = BaseCell(ACol, ARow);
    const TGridCoord s = CellSpan(ACol, ARow);
    return {b.X, b.Y, b.X + s.X, b.Y + s.Y};
}

// Ignores columns without a vertical merge; if the row has none at all, the result is RowCount().
int TBaseGrid::MinRowSpan(int ARow) const
{
    int result = RowCount();
    for (int c = 0; c < ColCount(); ++c) {
        const int s = CellSpan(c, ARow).Y;
        if (s > 0 && s < result)
            result = s;
    }
    return result;
}

int TBaseGrid::MaxRowSpan(int ARow) const
{
    int result = 0;
    for (int c = 0; c < ColCount(); ++c)
        result = std::max(result, CellSpan(c, ARow).Y);
    return result;
}

// Compares just the columns where both rows lie in a vertical block. Without such a column the
// result is false.
bool TBaseGrid::RowSpanIdentical(int ARow1, int ARow2) const
{
    bool found = false;
    for (int c = 0; c < ColCount(); ++c) {
        if (CellSpan(c, ARow1).Y > 0 && CellSpan(c, ARow2).Y > 0) {
            if (BaseCell(c, ARow1).Y != BaseCell(c, ARow2).Y)
                return false;
            found = true;
        }
    }
    return found;
}

// Stricter than RowSpanIdentical: a row where one column is merged horizontally and the other is
// not makes the result false. Two columns without any merge count as identical.
bool TBaseGrid::ColSpanIdentical(int ACol1, int ACol2) const
{
    for (int r = 0; r < RowCount(); ++r) {
        const int s1 = CellSpan(ACol1, r).X;
        const int s2 = CellSpan(ACol2, r).X;
        if (s1 > 0 && s2 > 0) {
            if (BaseCell(ACol1, r).X != BaseCell(ACol2, r).X)
                return false;
        } else if (s1 != s2) {
            return false;
        }
    }
    return true;
}

// --- geometry --------------------------------------------------------------------------------
QRect TBaseGrid::GetCellRect(int ACol, int ARow) const
{
    int x = int(ColPos(ACol));
    int y = int(RowPos(ARow));
    // Scrolling cells are placed relative to the first scrolled column: position 400, with LeftCol
    // at 300 and an origin of 80, gives x = 180. Cells scrolled out to the left get smaller
    // positions, which blocks starting off screen depend on.
    if (ACol >= FixedCols())
        x = x - int(ColPos(LeftCol())) + ScrollOriginX();
    if (ARow >= FixedRows())
        y = y - int(RowPos(TopRow())) + ScrollOriginY();
    return QRect(x, y, ColWidths(ACol), RowHeights(ARow));
}

QRect TBaseGrid::CellRect(int ACol, int ARow) const
{
    const TCellProperties* p = FStore.Object(ACol, ARow);
    if (!p || (p->CellSpanX == -1 && p->CellSpanY == -1)) {
        if (p && p->Control)
            return GetCellRect(ACol, ARow);
        const QRect r = TStringGrid::CellRect(ACol, ARow);
        return QRect(r.x(), r.y(), ColWidths(ACol), RowHeights(ARow));
    }
    const TGridCoord b = BaseCell(ACol, ARow);
    const TCellProperties* bp = FStore.Object(b.X, b.Y);
    const int sx = bp ? std::max(0, bp->CellSpanX) : 0;
    const int sy = bp ? std::max(0, bp->CellSpanY) : 0;
    // The first and last cell span the block, even where one of them is out of view.
    return GetCellRect(b.X, b.Y).united(GetCellRect(b.X + sx, b.Y + sy));
}

TGridCoord TBaseGrid::CellSize(int ACol, int ARow) const
{
    const TCellProperties* p = FStore.Object(ACol, ARow);
    QRect r;
    if (!p || (p->CellSpanX == -1 && p->CellSpanY == -1))
        r = GetCellRect(ACol, ARow);
    else
        r = CellRect(ACol, ARow);
    return {r.width(), r.height()};
}

void TBaseGrid::RepaintCell(int ACol, int ARow)
{
    // A plain cell off screen needs no paint; a block may show although its base cell does not.
    if (!IsMergedCell(ACol, ARow) && IsBaseCell(ACol, ARow) && TStringGrid::CellRect(ACol, ARow).isEmpty())
        return;
    const QRect r = CellRect(ACol, ARow).intersected(viewport()->rect());
    if (!r.isEmpty())
        viewport()->update(r);
}

void TBaseGrid::RepaintFixedMergedRows()
{
    if (FixedCols() <= 0)
        return;
    // Reaches one row past the visible count, limited to the last row of the grid.
    const int last = std::min(RowCount() - 1, TopRow() + VisibleRowCount());
    for (int r = TopRow(); r <= last; ++r)
        for (int c = 0; c < FixedCols(); ++c)
            if (IsMergedCell(c, r) || !IsBaseCell(c, r))
                RepaintCell(c, r);
}

void TBaseGrid::RepaintFixedMergedCols()
{
    if (FixedRows() <= 0)
        return;
    const int last = std::min(ColCount() - 1, LeftCol() + VisibleColCount());
    for (int c = LeftCol(); c <= last; ++c)
        for (int r = 0; r < FixedRows(); ++r)
            if (IsMergedCell(c, r) || !IsBaseCell(c, r))
                RepaintCell(c, r);
}

// --- selection -------------------------------------------------------------------------------
bool TBaseGrid::IsSelected(int ACol, int ARow) const
{
    const TGridRect s = Selection();
    if (ACol >= s.Left && ACol <= s.Right && ARow >= s.Top && ARow <= s.Bottom)
        return true;
    const TCellProperties* p = FStore.Object(ACol, ARow);
    if (!p || (p->CellSpanX == 0 && p->CellSpanY == 0))
        return false;
    // A block counts as selected as a whole when the focus is on any of its cells.
    const TGridRect block = FullCell(ACol, ARow);
    return Col() >= block.Left && Col() <= block.Right && Row() >= block.Top && Row() <= block.Bottom;
}

void TBaseGrid::SelectBaseCell()
{
    if (!HasCellProperties(Col(), Row()))
        return;
    const TGridCoord b = BaseCell(Col(), Row());
    // A base cell inside the fixed area is replaced by the nearest scrolling column or row.
    if (b.X != Col() || b.Y != Row())
        FocusCell(std::max(b.X, FixedCols()), std::max(b.Y, FixedRows()), true);
}

bool TBaseGrid::SelectCell(int ACol, int ARow)
{
    // Both calls cover whole blocks, so the old and the new block are redrawn even if the
    // inherited method refuses the move.
    RepaintCell(Col(), Row());
    const bool result = TStringGrid::SelectCell(ACol, ARow);
    RepaintCell(ACol, ARow);
    return result;
}

// --- row and column copies -------------------------------------------------------------------
void TBaseGrid::CopyCols(int ToCol, int FromCol)
{
    // Includes rows the store still holds beyond RowCount().
    const int rows = std::max(RowCount(), FStore.RowSlots());
    for (int r = 0; r < rows; ++r) {
        FStore.SetText(ToCol, r, FStore.Text(FromCol, r));
        // Text is copied but the property object is moved, so the source column loses it.
        FStore.SetObject(ToCol, r, FStore.TakeObject(FromCol, r));
    }
}

void TBaseGrid::CopyRows(int ToRow, int FromRow)
{
    for (int c = 0; c < ColCount(); ++c) {
        // Unlike CopyCols, this goes through the cell accessors, so merges and GetDisplText affect
        // the text. It runs before the object moves, while the target's old merge state still
        // decides where the text lands.
        SetCellEx(c, ToRow, GetCellEx(c, FromRow));
        FStore.SetObject(c, ToRow, FStore.TakeObject(c, FromRow));
    }
}

void TBaseGrid::NilCol(int ACol)
{
    for (int r = 0; r < RowCount(); ++r) {
        // After CopyCols moved the object on the slot is already empty; anything left is freed.
        FStore.TakeObject(ACol, r);
        FStore.SetText(ACol, r, QString());
    }
}

void TBaseGrid::NilRow(int ARow)
{
    for (int c = 0; c < ColCount(); ++c) {
        FStore.TakeObject(c, ARow);
        FStore.SetText(c, ARow, QString());
    }
}

void TBaseGrid::NilCell(int ACol, int ARow)
{
    // Must come before the object is taken: its merge data leads a covered cell to the base whose
    // text is cleared.
    SetCellEx(ACol, ARow, QString());
    FStore.TakeObject(ACol, ARow);
}

// --- hooks -----------------------------------------------------------------------------------
bool TBaseGrid::IsFixed(int, int) const { return false; }
// DrawCell moves the left edge of column 0 in by this amount.
int TBaseGrid::NodeIndent(int) const { return 0; }
bool TBaseGrid::HasNodes() const { return false; }

void TBaseGrid::GetDisplText(int ACol, int ARow, QString& Value)
{
    if (OnGetDisplText)
        OnGetDisplText(this, ACol, ARow, Value);
}

// Left empty, this keeps the defaults DrawCell sets before the call: the grid's colour and font,
// and no gradient.
void TBaseGrid::GetVisualProperties(int, int, TGridDrawState&, bool, bool, bool, TGridBrush&, TColor&,
                                    TGridFont&, TAlignment&, TVAlignment&, bool&)
{
}

void TBaseGrid::DrawGridCell(QPainter* Canvas, int ACol, int ARow, QRect Rect, TGridDrawState)
{
    Canvas->setFont(GridQFont(CanvasFont));
    Canvas->setPen(GridQColor(CanvasFont.Color));
    Canvas->drawText(Rect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, GetCellEx(ACol, ARow));
}

// --- drawing ---------------------------------------------------------------------------------
void TBaseGrid::Paint()
{
    TStringGrid::Paint();
    // Changes the number the block stamps are compared with, so blocks are drawn again in the next
    // pass.
    ++FPaintCount;
}

void TBaseGrid::DrawCell(int ACol, int ARow, const QRect& ARect, TGridDrawState AState)
{
    QPainter* canvas = Canvas();
    if (FLastRowFooter && ARow == RowCount() - 1) {
        canvas->fillRect(ARect, GridQColor(Color()));
        return;
    }
    TCellProperties* own = FStore.Object(ACol, ARow);
    if (own && !own->IsBaseCell && own->CellSpanX != -1 && own->CellSpanY != -1) {
        // A covered cell: its block is drawn once per paint, through the base cell.
        const TGridCoord b = BaseCell(ACol, ARow);
        TCellProperties* bp = FStore.Object(b.X, b.Y);
        // The base may be scrolled out of view, so the first covered cell reached draws the block
        // and the others find it stamped.
        if (bp && bp->PaintStamp != FPaintCount) {
            bp->PaintStamp = FPaintCount;
            DrawCell(b.X, b.Y, ARect, AState);
        }
        return;
    }
    if (own && own->IsBaseCell && (own->CellSpanX > 0 || own->CellSpanY > 0))
        own->PaintStamp = FPaintCount; // its covered cells need not draw the block again
    // Cells that IsFixed reports get the fixed look and lose the selected one; fixedState below
    // relies on this.
    if (IsFixed(ACol, ARow))
        AState = (AState | gdFixed) & ~gdSelected;
    QRect rect = CellRect(ACol, ARow);
    const bool fixedState = AState & gdFixed;

    canvas->save();
    // A block that begins off screen reaches under the fixed cells; the clip keeps it from
    // painting over them.
    const bool clipCols = ACol >= FixedCols() && FixedCols() > 0 && rect.left() < FixedColsWidth();
    const bool clipRows = ARow >= FixedRows() && FixedRows() > 0 && rect.top() < FixedRowsHeight();
    if (clipCols || clipRows)
        canvas->setClipRect(QRect(QPoint(FixedColsWidth(), FixedRowsHeight()), viewport()->rect().bottomRight()),
                            Qt::IntersectClip);

    // Brush and font are members and still hold the previous cell's values.
    CanvasBrush = TGridBrush{Color(), Qt::SolidPattern};
    CanvasFont = FFont;
    TColor colorTo = platform::clNone;
    TAlignment ha = taLeftJustify;
    TVAlignment va = vtaTop;
    bool ww = false;
    GetVisualProperties(ACol, ARow, AState, false, true, true, CanvasBrush, colorTo, CanvasFont, ha, va, ww);

    if (colorTo == platform::clNone) {
        canvas->fillRect(rect, QBrush(GridQColor(CanvasBrush.Color), CanvasBrush.Style));
    } else {
        DrawGradient(canvas, CanvasBrush.Color, colorTo, 64, rect, true);
    }

    QPen pen(GridQColor(platform::clGray), 1);
    int offset = 1;
    bool lines = true;
    if (!fixedState) {
        lines = FGridLineWidth > 0;
        pen = QPen(GridQColor(FGridLineColor), std::max(1, FGridLineWidth));
        // Half the line width rounded up, which keeps the line inside the cell: width 1 gives 1,
        // width 3 gives 2.
        offset = (FGridLineWidth + 1) / 2;
    }
    // Done after the fill, so the background also covers the indent while line and text start
    // behind it.
    if (ACol == 0 && ARow >= FixedRows())
        rect.setLeft(rect.left() + NodeIndent(ARow));
    if (lines) {
        // A flat cap stops wide lines at their end points instead of running on into the
        // neighbouring cell.
        pen.setCapStyle(Qt::FlatCap);
        canvas->setPen(pen);
        const int right = RectRight(rect);
        const int bottom = RectBottom(rect);
        if (!(ACol == 0 && HasNodes())) {
            if (HasOption(fixedState ? goFixedHorzLine : goHorzLine))
                canvas->drawLine(rect.left() - offset + 1, bottom - offset, right - offset + 1, bottom - offset);
        }
        if (HasOption(fixedState ? goFixedVertLine : goVertLine))
            canvas->drawLine(right - offset, bottom - offset, right - offset, rect.top() - offset);
    }
    // Keeps the content clear of the lines: a width of 2 takes 2 pixels off all four sides.
    const int shrink = fixedState ? 1 : FGridLineWidth;
    rect.adjust(shrink, shrink, -shrink, -shrink);
    DrawGridCell(canvas, ACol, ARow, rect, AState);
    canvas->restore();
}

// --- navigation ------------------------------------------------------------------------------
void TBaseGrid::KeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    // With a footer row, the focus is put on the row above it before the inherited handler sees
    // the key.
    if (Key == Qt::Key_PageDown && VisibleRowCount() + TopRow() - FixedRows() == RowCount() - 1 &&
        FLastRowFooter && RowCount() > 1)
        SetRow(RowCount() - 2);
    if (HasCellProperties(Col(), Row())) {
        const TGridCoord b = BaseCell(Col(), Row());
        const TCellProperties* p = FStore.Object(b.X, b.Y);
        // Without a merge the span is -1, so the Right and Down tests below fail and the key acts
        // as in a plain grid.
        const int spanX = p ? p->CellSpanX : -1;
        const int spanY = p ? p->CellSpanY : -1;
        // Moves the focus to the block's edge so that the inherited step then leaves it. In a
        // block over columns 2 to 4 with the focus on 2, Right first goes to 4 and the inherited
        // handler moves on from there.
        switch (Key) {
        case Qt::Key_Left:
            if (Col() > b.X && Col() > FixedCols() && b.X > 0)
                FocusCell(b.X, Row(), true);
            break;
        case Qt::Key_Right:
            if (spanX + b.X >= Col() && ColCount() - 1 > Col() && ColCount() - 1 > b.X)
                FocusCell(b.X + spanX, Row(), true);
            break;
        case Qt::Key_Up:
            if (Row() > b.Y && Row() > FixedRows() && b.Y > 0)
                FocusCell(Col(), b.Y, true);
            break;
        case Qt::Key_Down:
            if (spanY + b.Y >= Row() && RowCount() - 1 > Row() && RowCount() - 1 > b.Y)
                FocusCell(Col(), b.Y + spanY, true);
            break;
        default:
            break;
        }
    }
    TStringGrid::KeyDown(Key, Shift);
    // The step may have ended on a covered cell of another block; the focus then goes to its base.
    SelectBaseCell();
}

void TBaseGrid::DoMouseWheelDown()
{
    TStringGrid::DoMouseWheelDown();
    if (VisibleRowCount() < Row() - TopRow() && Row() < RowCount() - 1 && FLastRowFooter)
        SetTopRow(TopRow() + 1);
    SelectBaseCell();
}

void TBaseGrid::DoMouseWheelUp()
{
    TStringGrid::DoMouseWheelUp();
    SelectBaseCell();
}

void TBaseGrid::TopLeftChanged()
{
    TStringGrid::TopLeftChanged();
    // Merged fixed cells can extend across several scrolled rows or columns, so their blocks are
    // redrawn whole after scrolling.
    RepaintFixedMergedRows();
    RepaintFixedMergedCols();
}
