// TStringGrid: construction, counts, sizes, options and cell texts.
#include "components/grid/core/Stringgrid.h"

#include <algorithm>

// Starts as a 5 by 5 grid; with the member defaults, one row and one column are fixed and the
// cursor stands at (1, 1).
TStringGrid::TStringGrid(QWidget* parent) : QAbstractScrollArea(parent)
{
    FCols.SetCount(5);
    FRows.SetCount(5);
    FStore.SetColumnHint(5);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Qt no longer clears the viewport before a paint, so painting has to cover every pixel
    // itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Move events must arrive with no button down, since hovering over a border is tested for
    // sizing too.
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
    // The new count goes in first: the clamping, SizeChanged and the scroll bars below all work
    // from it. The store only gets a hint, so texts beyond the new count are kept.
    FCols.SetCount(value);
    FStore.SetColumnHint(value);
    // With 3 fixed columns, a cut from 5 to 2 leaves 1 fixed, and a cut to 0 leaves none. Raising
    // the count again does not bring the fixed ones back.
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
    FRows.SetCount(value);
    if (FFixedRows >= value) // the framework keeps one scrolling row where it can
        FFixedRows = std::max(0, value - 1);
    ClampCursor();
    // Descendants get the old counts as arguments and read the new ones from the grid.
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
    FCurrent.X = FAnchor.X = FFixedCols;
    ClampCursor();
    UpdateScrollBars();
    InvalidateGrid();
}

void TStringGrid::SetFixedRows(int value)
{
    // The inner max matters for an empty grid: RowCount() - 1 would be -1, and std::clamp requires
    // an upper bound not below the lower.
    value = std::clamp(value, 0, std::max(0, RowCount() - 1));
    if (value == FFixedRows)
        return;
    FFixedRows = value;
    FTopLeft.Y = FFixedRows;
    // Sets the cursor directly, so SelectCell is not asked and cannot veto this move.
    FCurrent.Y = FAnchor.Y = FFixedRows;
    ClampCursor();
    UpdateScrollBars();
    InvalidateGrid();
}

void TStringGrid::SetDefaultColWidth(int value)
{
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
    if (col < 0 || col >= ColCount() || FCols.Size(col) == value)
        return;
    FCols.SetSize(col, value);
    ColWidthsChanged();
    UpdateScrollBars();
    // An open editor has to follow its cell, which this width may have resized or shifted.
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
    FGridLineWidth = std::max(0, value);
    // Line widths add to every position: at width 2, column 3 starts 6 pixels beyond the sum of
    // the sizes.
    UpdateScrollBars();
    InvalidateGrid();
}

void TStringGrid::SetOptions(TGridOptions value)
{
    if (value == FOptions)
        return;
    FOptions = value;
    // Whole-row selection shrinks to the cursor's row instead of keeping a range of several rows.
    if (HasOption(goRowSelect))
        FAnchor.Y = FCurrent.Y;
    if (HasOption(goAlwaysShowEditor) && HasOption(goEditing) && hasFocus())
        ShowEditor();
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
    // The indexes are the store's, so the repaint goes through the store-to-display mapping.
    RepaintRealCell(col, row);
}
