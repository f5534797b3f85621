// Cell accessors by the current cell, by the row before sorting and without HTML tags; the
// zoom level; the component's version.
#include "components/grid/core/Progrid.h"
#include "components/grid/core/Proutil.h"

QString TProStringGrid::GetStrippedCell(int ACol, int ARow)
{
    return HTMLStrip(Cells(ACol, ARow));
}

QString TProStringGrid::GetCurrentCell()
{
    return GetGridCell(RemapCol(Col()), Row());
}

void TProStringGrid::SetCurrentCell(const QString& Value)
{
    SetCells(Col(), Row(), Value);
}

namespace {

// The display row holding the row that was ARow before sorting: ARow itself while the
// cross-reference list is shorter than ARow, -1 for a row the list does not hold (reading the
// list's count as a row would read past the sorted rows).
int UnsortedPosition(const TIntList& xref, int ARow)
{
    if (xref.Count() < ARow)
        return ARow;
    return xref.IndexOf(ARow);
}

} // namespace

QString TProStringGrid::GetUnSortedCell(int ACol, int ARow)
{
    const int p = UnsortedPosition(FSortXRef, ARow);
    return p < 0 || p >= RowCount() ? QString() : Cells(ACol, p);
}

void TProStringGrid::SetUnSortedCell(int ACol, int ARow, const QString& Value)
{
    const int p = UnsortedPosition(FSortXRef, ARow);
    if (p >= 0 && p < RowCount())
        SetCells(ACol, p, Value);
}

void TProStringGrid::Zoom(int Step)
{
    const int level = FZoomLevel + Step;
    if (level < -10 || level > 10)
        return;
    FZoomLevel = level;
    BeginUpdate();
    for (int c = 0; c < ColCount(); ++c)
        if (ColWidths(c) + Step > 0)
            SetColWidths(c, ColWidths(c) + Step);
    for (int r = 0; r < RowCount(); ++r)
        if (RowHeights(r) + Step > 0)
            SetRowHeights(r, RowHeights(r) + Step);
    EndUpdate();
}

QString TProStringGrid::GetVersionString()
{
    const int v = GetVersionNr();
    return QStringLiteral("%1.%2.%3.%4 July, 2003")
        .arg((v >> 24) & 0xFF)
        .arg((v >> 16) & 0xFF)
        .arg((v >> 8) & 0xFF)
        .arg(v & 0xFF);
}
