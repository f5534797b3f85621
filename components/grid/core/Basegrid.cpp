/*
 * Keeps merged blocks of cells looking and behaving like single cells in text access, drawing,
 * selection and keyboard movement. The state sits in per-cell property objects in FStore: a
 * covered cell's spans lead RealBase to the base cell, whose own spans BaseProps reads, from a
 * hidden row if need be. DisplayBlock turns that into cells on screen, and CellRect, IsSelected
 * and KeyDown build on it. A paint runs through Paint, DrawCell, DrawCellContent and DrawGridCell,
 * with FPaintCount stopping a block from being drawn twice.
 */
#include "components/grid/core/Basegrid.h"

#include "components/grid/core/BasegridUndo.h"
#include "components/grid/core/GridColor.h"
#include "components/grid/core/ProutilDraw.h"

#include <QPainter>
#include <algorithm>

TBaseGrid::TBaseGrid(QWidget* parent) : TStringGrid(parent)
{
    // The grid draws its own lines; the framework's are held at zero width.
    TStringGrid::SetGridLineWidth(0);
    SetOptions(Options() | goDrawFocusSelected);
    // Rows at or beyond this count skip the GetDisplText hook in GetCellEx. It starts as the row
    // count at construction and is changed through SetDisplRowCount.
    FDisplRowCount = RowCount();
}

TBaseGrid::~TBaseGrid()
{
    // The component is held by a QPointer, which turns null if it was destroyed first. If it is
    // still alive, it must let go of the grid here or it would keep a dangling pointer.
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
namespace {
bool IsCovered(const TCellProperties* p)
{
    // A span of -1 marks a plain cell, so its offsets must not be followed. Callers may pass null,
    // which counts as not covered.
    return p && !p->IsBaseCell && p->CellSpanX != -1 && p->CellSpanY != -1;
}
} // namespace

QString TBaseGrid::GetCellEx(int ACol, int ARow)
{
    if (!IsCovered(FStore.Object(ACol, ARow))) {
        QString value = FStore.Text(ACol, ARow);
        // The hook changes this copy of the text, not the stored one, so GetGridCell can return
        // something else than GetCellEx for the same cell.
        if (ARow < FDisplRowCount)
            GetDisplText(ACol, ARow, value);
        return value;
    }
    const TGridCoord base = RealBase(ACol, ARow);
    // When the base row is hidden its text lives outside the store and is returned as it stands,
    // without the GetDisplText hook. The row's vector may be shorter than the column count; a
    // column past its end reads as empty.
    if (const TGridRowData* hidden = HiddenRowData(base.Y, false))
        return base.X < static_cast<int>(hidden->Texts.size()) ? hidden->Texts[static_cast<size_t>(base.X)]
                                                                : QString();
    const int row = DisplayRowOf(base.Y);
    QString value = FStore.Text(base.X, row);
    if (row < FDisplRowCount)
        GetDisplText(base.X, row, value);
    return value;
}

void TBaseGrid::SetCellEx(int ACol, int ARow, const QString& Value)
{
    // Row -1 is a marker for "not covered": the write then goes straight to the given cell.
    // Otherwise base.Y is a real row, which must be checked for being hidden before it is turned
    // into a display row.
    const TGridCoord base = IsCovered(FStore.Object(ACol, ARow)) ? RealBase(ACol, ARow) : TGridCoord{ACol, -1};
    if (base.Y < 0) {
        FStore.SetText(ACol, ARow, Value);
    } else if (TGridRowData* hidden = HiddenRowData(base.Y, true)) {
        // Grows the hidden row's vector just far enough: with 3 texts held and base column 4, it
        // becomes 5 long and the gap is filled with empty strings.
        if (static_cast<int>(hidden->Texts.size()) <= base.X)
            hidden->Texts.resize(static_cast<size_t>(base.X) + 1);
        hidden->Texts[static_cast<size_t>(base.X)] = Value;
    } else {
        FStore.SetText(base.X, DisplayRowOf(base.Y), Value);
    }
    RepaintRealCell(ACol, ARow);
    // The last row is the footer when FLastRowFooter is set, so a new text there must also reach
    // whatever a descendant shows as a floating footer.
    if (FLastRowFooter && ARow == RowCount() - 1)
        FloatFooterUpdate();
}

void* TBaseGrid::GetObjectEx(int ACol, int ARow) const
{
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

void TBaseGrid::SetGraphicObjectEx(int ACol, int ARow, std::unique_ptr<TCellGraphic> Object)
{
    if (TCellProperties* p = GetCellProperties(ACol, ARow))
        p->GraphicObject = std::move(Object);
}

// --- property objects ------------------------------------------------------------------------
TCellProperties* TBaseGrid::GetCellProperties(int ACol, int ARow)
{
    // Negative indexes are the one case that gives null. For other cells an object is made on
    // first use, so code that merely looks should call GetGridObject or HasCellProperties and
    // avoid filling the store with empty objects.
    if (ACol < 0 || ARow < 0)
        return nullptr;
    TCellProperties* p = FStore.Object(ACol, ARow);
    if (!p) {
        auto created = std::make_unique<TCellProperties>(this, ACol, ARow);
        // The raw pointer has to be read before the move, which leaves the unique_ptr empty. From
        // then on the store owns the object.
        p = created.get();
        FStore.SetObject(ACol, ARow, std::move(created));
    }
    return p;
}

void TBaseGrid::SetCellProperties(int ACol, int ARow, std::unique_ptr<TCellProperties> Props)
{
    FStore.SetObject(ACol, ARow, std::move(Props));
}

void TBaseGrid::ClearPropCell(int ACol, int ARow)
{
    // TakeObject hands over ownership, and dropping its result frees the object. Pointers got
    // earlier from GetCellProperties for this cell are dangling afterwards.
    FStore.TakeObject(ACol, ARow);
}

void TBaseGrid::ClearPropRect(int ACol1, int ARow1, int ACol2, int ARow2)
{
    // Both corners are inclusive. Rows that hold no objects are skipped whole, which keeps
    // clearing a large, mostly plain grid cheap. Nothing is repainted here; ClearProps does that
    // for itself.
    for (int r = ARow1; r <= ARow2; ++r) {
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
    InvalidateGrid();
}

// --- merges ----------------------------------------------------------------------------------
void TBaseGrid::MergeCells(int ACol, int ARow, int Width, int Height)
{
    // Vertical spans count real rows: a row hidden inside the range is passed over, not covered.
    const int top = RealRowOf(ARow);
    // The height is measured between real rows. If real row 4 is hidden, display rows 2 to 4 are
    // real rows 2, 3 and 5, so a Height of 3 becomes 5 - 2 + 1 = 4, the base gets CellSpanY 3 and
    // the last row gets offset 3.
    const int height = RealRowOf(ARow + Height - 1) - top + 1;
    for (int r = ARow; r < ARow + Height; ++r) {
        const int offset = RealRowOf(r) - top;
        for (int c = ACol; c < ACol + Width; ++c) {
            TCellProperties* p = GetCellProperties(c, r);
            if (!p)
                continue;
            const bool base = c == ACol && r == ARow;
            // A 1 x 1 merge gives the base spans (0, 0). Such a cell is not plain, yet
            // IsMergedCell and CellSpan treat it as having no extent.
            p->IsBaseCell = base;
            p->CellSpanX = base ? Width - 1 : c - ACol;
            p->CellSpanY = base ? height - 1 : offset;
        }
    }
    // Every cell of the range now draws as the block: the base cell's area is the whole block.
    // A block wholly above or below the scrolling rows shown is drawn nowhere. With grid lines
    // every row takes a pixel at least, which settles far rows without summing their sizes.
    const int last = ARow + Height - 1;
    const int area = viewport()->height() - ScrollOriginY();
    const bool below =
        (GridLineWidth() > 0 && ARow - TopRow() > area) || RowPos(ARow) - RowPos(TopRow()) >= area;
    // Fixed rows do not scroll, so a block starting there is repainted whatever TopRow is. Other
    // blocks must reach TopRow or lie beyond it, and start within the visible height.
    if (ARow < FixedRows() || (last >= TopRow() && !below))
        RepaintRealCell(ACol, ARow);
}

void TBaseGrid::SplitCells(int ACol, int ARow)
{
    // The base, span and shown rows must all be read before the loop below, since they are worked
    // out from the very spans that it resets.
    const TGridCoord base = RealBase(ACol, ARow);
    const TGridCoord span = CellSpan(ACol, ARow);
    int top = 0, bottom = 0;
    BlockRows(ACol, ARow, top, bottom);
    // The block's real rows, shown or hidden.
    for (int r = base.Y; r <= base.Y + span.Y; ++r) {
        TGridRowData* hidden = HiddenRowData(r, false);
        for (int c = base.X; c <= base.X + span.X; ++c) {
            TCellProperties* p = nullptr;
            // A hidden row holds its objects in its own vector, which may end before column c;
            // such a cell has nothing to reset.
            if (hidden)
                p = c < static_cast<int>(hidden->Objects.size()) ? hidden->Objects[static_cast<size_t>(c)].get() : nullptr;
            else
                p = FStore.Object(c, DisplayRowOf(r));
            if (p) {
                p->IsBaseCell = true;
                p->CellSpanX = -1;
                p->CellSpanY = -1;
            }
        }
    }
    // The cells are separate areas again, so the display rows of the former block are repainted
    // cell by cell. Its hidden rows need no paint.
    for (int r = top; r <= bottom; ++r)
        for (int c = base.X; c <= base.X + span.X; ++c)
            RepaintRealCell(c, r);
}

TGridCoord TBaseGrid::RealBase(int ACol, int ARow) const
{
    const TCellProperties* p = FStore.Object(ACol, ARow);
    // A covered cell's spans are its distance from the base: at column 5, real row 7, with spans
    // (2, 1), the base is column 3, real row 6. The subtraction has to use real rows, because
    // display rows shift when rows are hidden.
    if (IsCovered(p))
        return {ACol - p->CellSpanX, RealRowOf(ARow) - p->CellSpanY};
    return {ACol, RealRowOf(ARow)};
}

const TCellProperties* TBaseGrid::BaseProps(int ACol, int ARow) const
{
    const TGridCoord b = RealBase(ACol, ARow);
    if (const TGridRowData* hidden = HiddenRowData(b.Y, false))
        return b.X < static_cast<int>(hidden->Objects.size()) ? hidden->Objects[static_cast<size_t>(b.X)].get()
                                                                : nullptr;
    return FStore.Object(b.X, DisplayRowOf(b.Y));
}

void TBaseGrid::BlockRows(int ACol, int ARow, int& Top, int& Bottom) const
{
    const TGridCoord b = RealBase(ACol, ARow);
    const TCellProperties* bp = BaseProps(ACol, ARow);
    // Plain cells have span -1; clamping it to 0 makes them one row high.
    const int sy = bp ? std::max(0, bp->CellSpanY) : 0;
    Top = DisplayRowOf(b.Y);
    // The end is found as the row before the first one after the block, which also copes with a
    // hidden last row. For real rows 3 to 5 with row 5 hidden, real row 6 is shown at 5, so Bottom
    // is 4. The max keeps Bottom from falling above Top when no row of the block is shown.
    Bottom = std::max(Top, DisplayRowOf(b.Y + sy + 1) - 1);
}

// With the base row hidden, the block's first shown row stands for it.
TGridCoord TBaseGrid::BaseCell(int ACol, int ARow) const
{
    if (!IsCovered(FStore.Object(ACol, ARow)))
        return {ACol, ARow};
    const TGridCoord b = RealBase(ACol, ARow);
    return {b.X, DisplayRowOf(b.Y)};
}

bool TBaseGrid::IsBaseCell(int ACol, int ARow) const
{
    const TCellProperties* p = FStore.Object(ACol, ARow);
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
    // Reads the cell's own spans, so it holds for covered cells too: their offset is at least 1 in
    // one direction. IsXMergedCell and IsYMergedCell ask the base instead, and so tell the block's
    // direction from whichever of its cells is given.
    return p && (p->CellSpanX >= 1 || p->CellSpanY >= 1);
}

bool TBaseGrid::IsXMergedCell(int ACol, int ARow) const
{
    const TCellProperties* p = BaseProps(ACol, ARow);
    return p && p->CellSpanX > 0;
}

bool TBaseGrid::IsYMergedCell(int ACol, int ARow) const
{
    const TCellProperties* p = BaseProps(ACol, ARow);
    return p && p->CellSpanY > 0;
}

TGridCoord TBaseGrid::CellSpan(int ACol, int ARow) const
{
    const TCellProperties* p = BaseProps(ACol, ARow);
    // The result is the block's extent beyond its first cell, the same for all its cells: a block
    // 3 wide and 2 high gives (2, 1). Plain cells give (0, 0) rather than -1, so callers can add
    // it without a check.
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
    int top = 0, bottom = 0;
    BlockRows(ACol, ARow, top, bottom);
    // Tells how far the block still reaches from this cell, not from its base. In a block over
    // columns 2 to 4, column 3 gives 2 + 2 - 3 = 1. Columns are store columns, while the rows are
    // counted as displayed.
    return {b.X + s.X - ACol, bottom - ARow};
}

TGridRect TBaseGrid::FullCell(int ACol, int ARow) const
{
    const TGridCoord b = BaseCell(ACol, ARow);
    const TGridCoord s = CellSpan(ACol, ARow);
    int top = 0, bottom = 0;
    BlockRows(ACol, ARow, top, bottom);
    return {b.X, top, b.X + s.X, bottom};
}

int TBaseGrid::MinRowSpan(int ARow) const
{
    // The row count doubles as the answer for a row without vertical spans, so callers must not
    // take it for a real span. MaxRowSpan gives 0 in that case.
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

bool TBaseGrid::RowSpanIdentical(int ARow1, int ARow2) const
{
    bool found = false;
    for (int c = 0; c < ColCount(); ++c) {
        // Columns where either row lies outside a vertical block are ignored. True needs at least
        // one column whose block holds both rows, and no column where the rows belong to different
        // blocks.
        if (CellSpan(c, ARow1).Y > 0 && CellSpan(c, ARow2).Y > 0) {
            if (BaseCell(c, ARow1).Y != BaseCell(c, ARow2).Y)
                return false;
            found = true;
        }
    }
    return found;
}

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
    // Positions are sums from the grid's origin, so a scrolling column is shifted by the first one
    // shown. With LeftCol at 240, fixed columns 40 wide and this column at 300, x is 300 - 240 +
    // 40 = 100. Cells scrolled out still get a rectangle, perhaps with negative coordinates, which
    // blocks partly off screen rely on.
    if (ACol >= FixedCols())
        x = x - int(ColPos(LeftCol())) + ScrollOriginX();
    if (ARow >= FixedRows())
        y = y - int(RowPos(TopRow())) + ScrollOriginY();
    return MirrorRect(QRect(x, y, ColWidths(ACol), RowHeights(ARow)));
}

namespace {
bool IsPlain(const TCellProperties* p) { return !p || (p->CellSpanX == -1 && p->CellSpanY == -1); }
} // namespace

TGridRect TBaseGrid::DisplayBlock(int ACol, int ARow) const
{
    const int real = RemapCol(ACol);
    if (IsPlain(FStore.Object(real, ARow)))
        return {ACol, ARow, ACol, ARow};
    const TGridCoord b = BaseCell(real, ARow);
    const TCellProperties* bp = BaseProps(real, ARow);
    const int sx = bp ? std::max(0, bp->CellSpanX) : 0;
    int top = 0, bottom = 0;
    BlockRows(real, ARow, top, bottom);
    // From the block's first shown column to its last: a hidden base column or a hidden last
    // column narrows the block rather than moving it.
    const int left = RemapColInv(b.X);
    // RemapColInv is asked for the column after the block, then one is taken off, the same method
    // as BlockRows uses for rows. The max leaves at least one column.
    const int right = std::max(left, RemapColInv(b.X + sx + 1) - 1);
    return {left, top, right, bottom};
}

QRect TBaseGrid::CellRect(int ACol, int ARow) const
{
    const TCellProperties* p = FStore.Object(RemapCol(ACol), ARow);
    if (IsPlain(p)) {
        if (p && p->Control)
            return GetCellRect(ACol, ARow);
        const QRect r = TStringGrid::CellRect(ACol, ARow);
        return QRect(r.x(), r.y(), ColWidths(ACol), RowHeights(ARow));
    }
    const TGridRect b = DisplayBlock(ACol, ARow);
    // Uniting the two corner cells covers the whole block. Both are already mirrored, so this also
    // works right to left, where the first column is the rightmost.
    return GetCellRect(b.Left, b.Top).united(GetCellRect(b.Right, b.Bottom));
}

TGridCoord TBaseGrid::CellSize(int ACol, int ARow) const
{
    const TCellProperties* p = FStore.Object(RemapCol(ACol), ARow);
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
    const int real = RemapCol(ACol);
    if (!IsMergedCell(real, ARow) && IsBaseCell(real, ARow) && TStringGrid::CellRect(ACol, ARow).isEmpty())
        return;
    const QRect r = CellRect(ACol, ARow).intersected(viewport()->rect());
    if (!r.isEmpty())
        viewport()->update(r);
}

void TBaseGrid::RepaintFixedMergedRows()
{
    if (FixedCols() <= 0)
        return;
    // Goes one row past the visible count, so that a row cut off at the bottom edge is included.
    const int last = std::min(RowCount() - 1, TopRow() + VisibleRowCount());
    for (int r = TopRow(); r <= last; ++r)
        for (int c = 0; c < FixedCols(); ++c)
            if (IsMergedCell(RemapCol(c), r) || !IsBaseCell(RemapCol(c), r))
                RepaintCell(c, r);
}

void TBaseGrid::RepaintFixedMergedCols()
{
    if (FixedRows() <= 0)
        return;
    const int last = std::min(ColCount() - 1, LeftCol() + VisibleColCount());
    for (int c = LeftCol(); c <= last; ++c)
        for (int r = 0; r < FixedRows(); ++r)
            if (IsMergedCell(RemapCol(c), r) || !IsBaseCell(RemapCol(c), r))
                RepaintCell(c, r);
}

// --- selection -------------------------------------------------------------------------------
bool TBaseGrid::IsSelected(int ACol, int ARow) const
{
    auto inside = [](const TGridRect& r, int c, int w) {
        return c >= r.Left && c <= r.Right && w >= r.Top && w <= r.Bottom;
    };
    const TGridRect s = Selection();
    if (inside(s, ACol, ARow))
        return true;
    // A block is selected with the current cell, unless the selection was moved off the cursor.
    if (!inside(s, Col(), Row()))
        return false;
    const TCellProperties* p = FStore.Object(RemapCol(ACol), ARow);
    if (!p || (p->CellSpanX == 0 && p->CellSpanY == 0))
        return false;
    // Makes a whole block look selected when the cursor stands on one of its cells: for a block
    // over columns 2 to 4 with the cursor on 2, columns 3 and 4 give true as well.
    return inside(DisplayBlock(ACol, ARow), Col(), Row());
}

void TBaseGrid::SelectBaseCell()
{
    if (!HasCellProperties(RemapCol(Col()), Row()))
        return;
    const TGridRect b = DisplayBlock(Col(), Row());
    if (b.Left != Col() || b.Top != Row())
        FocusCell(std::max(b.Left, FixedCols()), std::max(b.Top, FixedRows()), true);
}

bool TBaseGrid::SelectCell(int ACol, int ARow)
{
    // Col and Row still name the old cell here. Its repaint has to be asked for before the
    // framework moves the cursor; as RepaintCell covers the full block, the old highlight goes
    // from all of it.
    RepaintCell(Col(), Row());
    const bool result = TStringGrid::SelectCell(ACol, ARow);
    RepaintCell(ACol, ARow);
    return result;
}

// --- row and column copies -------------------------------------------------------------------
void TBaseGrid::CopyCols(int ToCol, int FromCol)
{
    // The store can hold more row slots than the grid has rows, and those must move along as well.
    // Text is copied, but the property object is moved, which leaves the source cell plain.
    const int rows = std::max(RowCount(), FStore.RowSlots());
    for (int r = 0; r < rows; ++r) {
        FStore.SetText(ToCol, r, FStore.Text(FromCol, r));
        FStore.SetObject(ToCol, r, FStore.TakeObject(FromCol, r));
    }
}

void TBaseGrid::CopyRows(int ToRow, int FromRow)
{
    for (int c = 0; c < ColCount(); ++c) {
        // The text has to be read before the object is taken, because GetCellEx needs the source
        // cell's spans to find the base text. As in CopyCols, the object is moved and not
        // duplicated.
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
    // On a covered cell this empties the text of the whole block, as SetCellEx writes to the base.
    // The object goes second because its spans are what lead there.
    SetCellEx(ACol, ARow, QString());
    FStore.TakeObject(ACol, ARow);
}

// --- hooks -----------------------------------------------------------------------------------
bool TBaseGrid::IsFixed(int, int) const { return false; }
int TBaseGrid::NodeIndent(int) const { return 0; }
bool TBaseGrid::HasNodes() const { return false; }

void TBaseGrid::GetDisplText(int ACol, int ARow, QString& Value)
{
    if (OnGetDisplText)
        OnGetDisplText(this, ACol, ARow, Value);
}

void TBaseGrid::GetVisualProperties(int, int, TGridDrawState&, bool, bool, bool, TGridBrush&, TColor&,
                                    TGridFont&, TAlignment&, TVAlignment&, bool&)
{
}

void TBaseGrid::DrawGridCell(QPainter* Canvas, int ACol, int ARow, QRect Rect, TGridDrawState)
{
    Canvas->setFont(GridQFont(CanvasFont));
    Canvas->setPen(GridQColor(CanvasFont.Color));
    // The text lookup takes a store column while drawing works in display columns, hence RemapCol.
    // A descendant that overrides this without it would show the wrong text once columns are
    // hidden or moved.
    Canvas->drawText(Rect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, GetCellEx(RemapCol(ACol), ARow));
}

// --- drawing ---------------------------------------------------------------------------------
void TBaseGrid::Paint()
{
    TStringGrid::Paint();
    // Raised after the cells are drawn, so they all see one number during a paint and the stamps
    // they leave are out of date for the next.
    ++FPaintCount;
}

void TBaseGrid::DrawCell(int ACol, int ARow, const QRect& ARect, TGridDrawState AState)
{
    QPainter* canvas = Canvas();
    if (FLastRowFooter && ARow == RowCount() - 1) {
        canvas->fillRect(ARect, GridQColor(Color()));
        return;
    }
    const int real = RemapCol(ACol);
    if (IsPlain(FStore.Object(real, ARow))) {
        DrawCellContent(ACol, ARow, AState);
        return;
    }
    // A block is drawn once per paint, by whichever of its cells the paint reaches first, from
    // its top-left display cell (its base cell, unless the base column is hidden).
    const TGridCoord b = BaseCell(real, ARow);
    TCellProperties* bp = FStore.Object(b.X, b.Y);
    // In paint 7 the first cell reached sets the stamp to 7 and draws the block; the block's other
    // cells find 7 and return. With the base row hidden, the stamp is kept on the cell of the
    // first shown row.
    if (!bp || bp->PaintStamp == FPaintCount)
        return;
    bp->PaintStamp = FPaintCount;
    const TGridRect block = DisplayBlock(ACol, ARow);
    DrawCellContent(block.Left, block.Top, AState);
}

void TBaseGrid::DrawCellContent(int ACol, int ARow, TGridDrawState AState)
{
    QPainter* canvas = Canvas();
    // A descendant can give scrolling cells the fixed look through IsFixed. They then lose the
    // selected state, so they are not highlighted.
    if (IsFixed(ACol, ARow))
        AState = (AState | gdFixed) & ~gdSelected;
    QRect rect = CellRect(ACol, ARow);
    // Taken before GetVisualProperties, which gets AState by reference. Changes made by the hook
    // reach DrawGridCell but do not alter the choice of lines or the margin below.
    const bool fixedState = AState & gdFixed;

    canvas->save();
    // A block partly scrolled out can start beneath the fixed columns. The rectangle is mirrored
    // back first, since right to left its left edge says nothing about them.
    const bool clipCols = ACol >= FixedCols() && FixedCols() > 0 && MirrorRect(rect).left() < FixedColsWidth();
    const bool clipRows = ARow >= FixedRows() && FixedRows() > 0 && rect.top() < FixedRowsHeight();
    if (clipCols || clipRows)
        canvas->setClipRect(MirrorRect(QRect(QPoint(FixedColsWidth(), FixedRowsHeight()), viewport()->rect().bottomRight())),
                            Qt::IntersectClip);

    CanvasBrush = TGridBrush{Color(), Qt::SolidPattern};
    // Brush, font and colours are reset for this cell before the hook runs, so a descendant sets
    // just what differs and nothing carries over from the cell drawn before. Leaving colorTo at
    // clNone means a plain fill rather than a gradient.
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
        // Half the width, rounded up, puts a thick line inside the cell's edge: width 1 gives 1
        // and width 3 gives 2. Fixed cells keep a gray line of one pixel whatever width is set.
        offset = (FGridLineWidth + 1) / 2;
    }
    // Done after the background fill, so the colour still covers the full cell while the bottom
    // line and the content start behind the indent.
    if (ACol == 0 && ARow >= FixedRows())
        rect.setLeft(rect.left() + NodeIndent(ARow));
    if (lines) {
        // Qt's default square cap would lengthen each line by half its width at both ends and run
        // into neighbouring cells.
        pen.setCapStyle(Qt::FlatCap);
        canvas->setPen(pen);
        const int right = RectRight(rect);
        const int bottom = RectBottom(rect);
        // Right to left, the lines after a cell stand at its left edge.
        const bool rtl = RightToLeft();
        const int h1 = rtl ? right + offset - 2 : rect.left() - offset + 1;
        const int h2 = rtl ? rect.left() + offset - 2 : right - offset + 1;
        const int vx = rtl ? rect.left() - 1 + offset : right - offset;
        if (!(ACol == 0 && HasNodes())) {
            if (HasOption(fixedState ? goFixedHorzLine : goHorzLine))
                canvas->drawLine(h1, bottom - offset, h2, bottom - offset);
        }
        if (HasOption(fixedState ? goFixedVertLine : goVertLine))
            canvas->drawLine(vx, bottom - offset, vx, rect.top() - offset);
    }
    const int shrink = fixedState ? 1 : FGridLineWidth;
    rect.adjust(shrink, shrink, -shrink, -shrink);
    DrawGridCell(canvas, ACol, ARow, rect, AState);
    canvas->restore();
}

// --- navigation ------------------------------------------------------------------------------
void TBaseGrid::KeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    // With a footer, the cursor is first put on the row above it. For 20 rows, 1 of them fixed, 10
    // visible and TopRow 10, the sum is 10 + 10 - 1 = 19, so the cursor goes to row 18.
    if (Key == Qt::Key_PageDown && VisibleRowCount() + TopRow() - FixedRows() == RowCount() - 1 &&
        FLastRowFooter && RowCount() > 1)
        SetRow(RowCount() - 2);
    if (const TCellProperties* own = FStore.Object(RemapCol(Col()), Row())) {
        // Display extent of the block under the cursor (spans -1 for a plain cell).
        const TGridRect block = DisplayBlock(Col(), Row());
        const TGridCoord b{block.Left, block.Top};
        const int spanX = IsPlain(own) ? -1 : block.Right - block.Left;
        const int spanY = IsPlain(own) ? -1 : block.Bottom - block.Top;
        // Before the framework handles an arrow key, the cursor jumps to the block's edge on that
        // side, so that its single step leaves the block. In a block over columns 2 to 4, Right at
        // column 2 first goes to 4 and the step then ends on 5. Span -1 keeps plain cells out of
        // the Right and Down cases.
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
    // The step may have landed in the middle of another block, so the cursor is drawn to that
    // block's first cell. This must follow the framework's handling, which decides where the
    // cursor ends up.
    SelectBaseCell();
}

void TBaseGrid::DoMouseWheelDown()
{
    TStringGrid::DoMouseWheelDown();
    // Scrolls one row further when the current row lies beyond the visible ones: with 10 visible,
    // TopRow 5 and Row 16, 11 exceeds 10 and TopRow becomes 6.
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
    // Blocks in the fixed columns move with the rows, and those in the fixed rows with the
    // columns, so both sets are repainted in full after a scroll.
    RepaintFixedMergedRows();
    RepaintFixedMergedCols();
}
