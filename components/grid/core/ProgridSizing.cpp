// What the grid does when column widths, row heights or its counts change: stretching again,
// scaling every line with the one the user sized, the size events, the change notifiers, and
// where the pointer may start a sizing.
#include "components/grid/core/Progrid.h"
#include "components/grid/core/Psgcheck.h"

#include <algorithm>
#include <cmath>

// Handles changes to column widths, row heights and their counts, from the press that starts a
// user sizing to its end. NoteUserSizing records the line being sized and, where all lines are to
// follow it, every starting size. ColWidthsChanged and RowHeightsChanged then call ScaleAllLines
// during the drag, and EndUserSizing clears that state and raises the end events. FScalingLines
// keeps the scaling from starting again inside itself. The rest keeps the notifier list, tests for
// sizing edges and drops pointers to removed components.
void TProStringGrid::StretchOnSizeChange()
{
    // A grid not yet placed has no client width to fill.
    if (!parentWidget() && !isVisible())
        return;
    const int col = FColumnSize->StretchColumn();
    if (FColumnSize->Stretch() && col < ColCount())
        StretchColumn(col);
    if (FixedFooters() > 0 || FixedRightCols() > 0)
        InvalidateGrid();
}

void TProStringGrid::NoteUserSizing(int X, int Y)
{
    int index = -1;
    const TGridState state = CalcSizingState(X, Y, index);
    // At most one of the two indexes is set. A press that starts no sizing leaves both at -1,
    // which makes ScaleAllLines return at once.
    FSizingCol = state == gsColSizing ? index : -1;
    FSizingRow = state == gsRowSizing ? index : -1;
    FSizingStartSizes.clear();
    if (FSizingCol >= 0) {
        FSizingStart = ColWidths(FSizingCol);
        if (FMouseActions->AllColumnSize())
            for (int c = 0; c < ColCount(); ++c)
                FSizingStartSizes.push_back(ColWidths(c));
    } else if (FSizingRow >= 0) {
        FSizingStart = RowHeights(FSizingRow);
        if (FMouseActions->AllRowSize())
            for (int r = 0; r < RowCount(); ++r)
                FSizingStartSizes.push_back(RowHeights(r));
    }
}

// The widths (heights) the press found, scaled by the sized line's factor: scaling the starting
// sizes rather than the current ones keeps a long drag from compounding the factor.
void TProStringGrid::ScaleAllLines(bool Cols)
{
    const int sized = Cols ? FSizingCol : FSizingRow;
    const int count = Cols ? ColCount() : RowCount();
    // A start size of 0 would divide by zero. The recorded sizes are indexed by line, so a count
    // that changed since the press, or a list never filled, means nothing is scaled.
    if (sized < 0 || FSizingStart <= 0 || FScalingLines || int(FSizingStartSizes.size()) != count)
        return;
    const double factor = double(Cols ? ColWidths(sized) : RowHeights(sized)) / FSizingStart;
    FScalingLines = true;
    for (int i = Cols ? FixedCols() : FixedRows(); i < count; ++i) {
        if (i == sized)
            continue;
        // A column sized from 100 to 150 gives the factor 1.5, so one that started at 41 becomes
        // 61.5, rounded to 62.
        const int size = int(std::lround(FSizingStartSizes[size_t(i)] * factor));
        if (Cols)
            SetColWidths(i, size);
        else
            SetRowHeights(i, size);
    }
    FScalingLines = false;
}

void TProStringGrid::ColWidthsChanged()
{
    TBaseGrid::ColWidthsChanged();
    // Held off while ScaleAllLines sets widths, so that stretching does not act on a half-scaled
    // set of columns.
    if (FStretched && !FScalingLines && FColumnSize->StretchColumn() < ColCount())
        StretchColumn(FColumnSize->StretchColumn());
    if (GridState() == gsColSizing && FMouseActions->AllColumnSize())
        ScaleAllLines(true);
    if (EditorMode() && HasCheckBox(RemapCol(Col()), Row()))
        HideEditor();
    UpdateFooter();
}

void TProStringGrid::RowHeightsChanged()
{
    TBaseGrid::RowHeightsChanged();
    if (GridState() == gsRowSizing && FMouseActions->AllRowSize())
        ScaleAllLines(false);
    if (EditorMode() && HasCheckBox(RemapCol(Col()), Row()))
        HideEditor();
}

void TProStringGrid::EndUserSizing()
{
    // Both indexes are reset before any handler runs, so the width set below cannot scale the
    // other columns again.
    const int col = std::exchange(FSizingCol, -1);
    const int row = std::exchange(FSizingRow, -1);
    FSizingStartSizes.clear();
    if (col >= 0 && col < ColCount()) {
        if (OnEndColumnSize)
            OnEndColumnSize(this, col);
        int w = ColWidths(col);
        const int was = w;
        UpdateColSize(col, w);
        // The handler gets the width by reference; it is written back only if changed.
        if (w != was)
            SetColWidths(col, w);
    }
    if (row >= 0 && row < RowCount() && OnEndRowSize)
        OnEndRowSize(this, row);
}

void TProStringGrid::UpdateColSize(int ACol, int& AWidth)
{
    if (OnUpdateColumnSize)
        OnUpdateColumnSize(this, ACol, AWidth);
}

void TProStringGrid::UpdateAutoColSize(int ACol, int& AWidth)
{
    if (OnUpdateColumnSize)
        OnUpdateColumnSize(this, ACol, AWidth);
}

void TProStringGrid::RegisterNotifier(TGridChangeNotifier* ANotifier)
{
    // Null and duplicates are ignored, so one UnRegisterNotifier undoes any number of
    // registrations.
    if (ANotifier && std::find(FNotifiers.begin(), FNotifiers.end(), ANotifier) == FNotifiers.end())
        FNotifiers.push_back(ANotifier);
}

void TProStringGrid::UnRegisterNotifier(TGridChangeNotifier* ANotifier)
{
    FNotifiers.erase(std::remove(FNotifiers.begin(), FNotifiers.end(), ANotifier), FNotifiers.end());
}

bool TProStringGrid::InSizeZone(int X, int Y) const
{
    const TGridCoord c = MouseCoord(X, Y);
    if (c.X < 0 || c.Y < 0)
        return false;
    const QRect r = CellRect(c.X, c.Y);
    bool result = false;
    // Distances of 0 to 3 pixels count: with a left edge at 100, X = 103 is within its reach and
    // 104 is not.
    if (c.Y <= FixedRows() && HasOption(goColSizing))
        result = std::abs(X - r.left()) < 4 || std::abs(RectRight(r) - X) < 4;
    if (c.X <= FixedCols() && HasOption(goRowSizing))
        result = std::abs(Y - r.top()) < 4 || std::abs(RectBottom(r) - Y) < 4;
    return result;
}

void TProStringGrid::ScreenToCell(const QPoint& Pt, int& ACol, int& ARow) const
{
    const QPoint p = viewport()->mapFromGlobal(Pt);
    MouseToCell(p.x(), p.y(), ACol, ARow);
}

void TProStringGrid::Notification(const void* AComponent, TOperation Operation)
{
    if (Operation != opRemove || !AComponent)
        return;
    // Only addresses are compared, and the grid forgets the removed object without deleting it.
    if (AComponent == FGridImages)
        FGridImages = nullptr;
    if (AComponent == FCellChecker)
        FCellChecker = nullptr;
}
