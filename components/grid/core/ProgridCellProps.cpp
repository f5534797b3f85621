// Per-cell fonts, alignment and read-only flags; cell objects by real row, hidden rows included;
// the grid's normal cursor; the fixed-cell gradient colours; the mouse wheel.
#include "components/grid/core/Progrid.h"

#include <QWheelEvent>
#include <algorithm>

// --- cell objects by real row ----------------------------------------------------------------
void* TProStringGrid::GetObjectsEx(int ACol, int ARow) const
{
    if (const TGridItem* item = HiddenRow(ARow)) {
        if (!item->Items || ACol < 0 || ACol >= static_cast<int>(item->Items->Objects.size()))
            return nullptr;
        const TCellProperties* p = item->Items->Objects[static_cast<size_t>(ACol)].get();
        return p ? p->CellObject : nullptr;
    }
    return GetObjectEx(ACol, RemapRow(ARow));
}

void TProStringGrid::SetObjectsEx(int ACol, int ARow, void* Object)
{
    if (ACol < 0 || ARow < 0)
        return;
    if (const TGridItem* item = HiddenRow(ARow)) {
        // The kept row is owned by the hidden list; only its contents change here.
        auto& row = const_cast<TGridItem&>(*item);
        if (!row.Items)
            row.Items = std::make_unique<TGridRowData>();
        auto& objects = row.Items->Objects;
        if (static_cast<int>(objects.size()) <= ACol)
            objects.resize(static_cast<size_t>(ACol) + 1);
        auto& slot = objects[static_cast<size_t>(ACol)];
        if (!slot)
            slot = std::make_unique<TCellProperties>(this, ACol, ARow);
        slot->CellObject = Object;
        return;
    }
    SetObjectEx(ACol, RemapRow(ARow), Object);
}

// --- cursor ----------------------------------------------------------------------------------
Qt::CursorShape TProStringGrid::GetCursorEx() const
{
    return viewport()->cursor().shape();
}

void TProStringGrid::SetCursorEx(Qt::CursorShape Value)
{
    FNormalCursor = Value;
    viewport()->setCursor(Value);
}

// --- per-cell properties ---------------------------------------------------------------------
template <typename T>
void TProStringGrid::SetCellProp(int ACol, int ARow, T TCellProperties::*field, const T& Value, bool Repaint)
{
    const int c = RemapCol(ACol);
    TCellProperties* p = GetCellProperties(c, ARow);
    if (!p)
        return;
    p->*field = Value;
    if (p->IsDefault())
        ClearPropCell(c, ARow);
    if (Repaint)
        RepaintCell(ACol, ARow);
}

TFontStyles TProStringGrid::FontStyles(int ACol, int ARow) const
{
    const TCellProperties* p = GetGridObject(RemapCol(ACol), ARow);
    return p ? p->FontStyle : TFontStyles(0);
}

void TProStringGrid::SetFontStyles(int ACol, int ARow, TFontStyles Value)
{
    SetCellProp(ACol, ARow, &TCellProperties::FontStyle, Value, true);
}

int TProStringGrid::FontSizes(int ACol, int ARow) const
{
    const TCellProperties* p = GetGridObject(RemapCol(ACol), ARow);
    return p ? p->FontSize : 0;
}

void TProStringGrid::SetFontSizes(int ACol, int ARow, int Value)
{
    SetCellProp(ACol, ARow, &TCellProperties::FontSize, Value, true);
}

QString TProStringGrid::FontNames(int ACol, int ARow) const
{
    const TCellProperties* p = GetGridObject(RemapCol(ACol), ARow);
    return p ? p->FontName : QString();
}

void TProStringGrid::SetFontNames(int ACol, int ARow, const QString& Value)
{
    SetCellProp(ACol, ARow, &TCellProperties::FontName, Value, true);
}

TAlignment TProStringGrid::Alignments(int ACol, int ARow) const
{
    const TCellProperties* p = GetGridObject(RemapCol(ACol), ARow);
    return p ? p->Alignment : taLeftJustify;
}

void TProStringGrid::SetAlignments(int ACol, int ARow, TAlignment Value)
{
    SetCellProp(ACol, ARow, &TCellProperties::Alignment, Value, true);
}

bool TProStringGrid::ReadOnly(int ACol, int ARow) const
{
    const TCellProperties* p = GetGridObject(RemapCol(ACol), ARow);
    return p && p->ReadOnly;
}

void TProStringGrid::SetReadOnly(int ACol, int ARow, bool Value)
{
    // The flag only matters when an editor opens, so nothing is repainted.
    SetCellProp(ACol, ARow, &TCellProperties::ReadOnly, Value, false);
}

void TProStringGrid::SetZorGradFrom(TColor Value)
{
    FLookColor = platform::ColorToRGB(Value);
    InvalidateGrid();
}

void TProStringGrid::SetZorGradTo(TColor Value)
{
    FLookColorTo = platform::ColorToRGB(Value);
    InvalidateGrid();
}

// --- mouse wheel -----------------------------------------------------------------------------
void TProStringGrid::wheelEvent(QWheelEvent* event)
{
    const int dy = event->angleDelta().y();
    if (dy == 0) {
        event->ignore();
        return;
    }
    // A wheel turned towards the user (negative distance) goes down the rows and zooms in.
    const int lines = dy < 0 ? WheelScrollLines() : -WheelScrollLines();
    if ((event->modifiers() & Qt::ControlModifier) && IntelliZoom()) {
        Zoom(lines);
        event->accept();
        return;
    }
    if (!EnableWheel()) {
        TBaseGrid::wheelEvent(event);
        return;
    }
    // The wheel moves by the wheel lines on its own; passing the turn on as well would add the
    // framework's one-row step to every turn.
    WheelRows(lines);
    event->accept();
}

bool TProStringGrid::WheelRows(int Lines)
{
    if (FixedRowAlways() && RowCount() == 1)
        return false;
    const int first = FixedRows();
    const int last = RowCount() - FixedFooters() - 1;
    if (last < first || ColCount() <= FixedCols())
        return false;
    const int row = std::clamp(Row() + Lines, first, last);
    const int col = std::clamp(Col(), FixedCols(), ColCount() - 1);
    const int left = LeftCol();
    BeginUpdate();
    FocusCell(col, row, true);
    if (HasOption(goRowSelect) && Navigation()->KeepHorizScroll())
        SetLeftCol(left);
    EndUpdate();
    return true;
}

void TProStringGrid::DoMouseWheelDown()
{
    const int left = LeftCol();
    TBaseGrid::DoMouseWheelDown();
    if (HasOption(goRowSelect) && Navigation()->KeepHorizScroll())
        SetLeftCol(left);
}

void TProStringGrid::DoMouseWheelUp()
{
    // A current cell outside the grid has no row above it to go to.
    if (Row() < 0 || Row() >= RowCount() || Col() < 0 || Col() >= ColCount())
        return;
    const int left = LeftCol();
    TBaseGrid::DoMouseWheelUp();
    if (HasOption(goRowSelect) && Navigation()->KeepHorizScroll())
        SetLeftCol(left);
}
