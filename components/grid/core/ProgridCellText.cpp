// Cell texts worked on through the HTML text services: form-control values inside a cell,
// highlights and marks around matches, and the cell checks over columns, rows and the grid.
#include "components/grid/core/Progrid.h"

#include "components/grid/core/Psghtmle.h"

namespace {

// Reads and rewrites the markup held in cell texts: values of form controls, and highlights or
// marks around found text. Each change follows one path: read the cell, pass its text through an
// HTML text service, and store the result only when there is something new to store. The variants
// for a cell or column hand MarkCells or UnMarkCells one rectangle, while those for a row or the
// whole grid go through ForCells cell by cell. RangeRule turns the Fixed flag into the rows and
// columns to cover. The closing checks use the same range but leave the work to CheckCells.
const QString kHilightTag = QStringLiteral("hi");
// Highlights and marks differ only in the tag passed on, so adding and removing must use the same
// constant.
const QString kMarkTag = QStringLiteral("e");

} // namespace

// --- form controls in a cell -----------------------------------------------------------------
QString TProStringGrid::GetCtrlVal(int ACol, int ARow, const QString& Name)
{
    // A control that isn't found gives a null string, which compares equal to an empty value, so
    // callers can't tell the two apart.
    QString value;
    if (!GetControlValue(Cells(ACol, ARow), Name, value))
        return QString();
    return value;
}

void TProStringGrid::SetCtrlVal(int ACol, int ARow, const QString& Name, const QString& Value)
{
    // The service edits this local copy; the cell changes only if it reports success.
    QString text = Cells(ACol, ARow);
    if (SetControlValue(text, Name, Value))
        SetCells(ACol, ARow, text);
}

// --- highlights and marks --------------------------------------------------------------------
void TProStringGrid::ForCells(const TGridRect& Range, const std::function<void(int, int)>& Fn)
{
    BeginUpdate();
    try {
        for (int r = Range.Top; r <= Range.Bottom; ++r)
            for (int c = Range.Left; c <= Range.Right; ++c)
                Fn(RemapCol(c), r);
    } catch (...) {
        // Without this, an exception from Fn would leave the update begun above open.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// Columns are used as given, with no remapping, so callers that start from range columns must
// convert them first, as ForCells does.
void TProStringGrid::MarkCells(const QString& Text, const QString& Tag, bool DoCase, int FromCol, int FromRow,
                               int ToCol, int ToRow)
{
    BeginUpdate();
    for (int r = FromRow; r <= ToRow; ++r)
        for (int c = FromCol; c <= ToCol; ++c) {
            const QString before = Cells(c, r);
            const QString after = HiLight(before, Text, Tag, DoCase);
            // An unchanged cell is not written: writing would repaint it and count as an edit.
            if (after != before)
                SetCells(c, r, after);
        }
    EndUpdate();
}

void TProStringGrid::UnMarkCells(const QString& Tag, int FromCol, int FromRow, int ToCol, int ToRow)
{
    BeginUpdate();
    for (int r = FromRow; r <= ToRow; ++r)
        for (int c = FromCol; c <= ToCol; ++c) {
            const QString before = Cells(c, r);
            const QString after = UnHiLight(before, Tag);
            // As in MarkCells, a text that comes back unchanged is not written.
            if (after != before)
                SetCells(c, r, after);
        }
    EndUpdate();
}

namespace {

// The rows of one column, or the columns of one row, as the range rule gives them.
TGridRect ColumnOf(TGridRect range, int ACol)
{
    // The range is a by-value copy. With columns 1 to 4, rows 1 to 9 and ACol 2, the result is
    // column 2, rows 1 to 9.
    range.Left = range.Right = ACol;
    return range;
}

TGridRect RowOf(TGridRect range, int ARow)
{
    // ARow replaces the range's rows without being checked against them.
    range.Top = range.Bottom = ARow;
    return range;
}

} // namespace

// Works on a plain string and touches no cell. Text is what gets searched here, whereas in the
// cell variants Text is what is looked for.
QString TProStringGrid::HilightText(bool DoCase, const QString& Text, const QString& Find)
{
    return HiLight(Text, Find, kHilightTag, DoCase);
}

QString TProStringGrid::UnHilightText(const QString& Text)
{
    return UnHiLight(Text, kHilightTag);
}

QString TProStringGrid::MarkText(bool DoCase, const QString& Text, const QString& Find)
{
    return HiLight(Text, Find, kMarkTag, DoCase);
}

QString TProStringGrid::UnMarkText(const QString& Text)
{
    return UnHiLight(Text, kMarkTag);
}

void TProStringGrid::HilightInCell(bool DoCase, int ACol, int ARow, const QString& Text)
{
    MarkCells(Text, kHilightTag, DoCase, ACol, ARow, ACol, ARow);
}

void TProStringGrid::HilightInCol(bool Fixed, bool DoCase, int ACol, const QString& Text)
{
    // Only the rows come from the range; ACol goes through unmapped, as in HilightInCell.
    const TGridRect r = ColumnOf(RangeRule(Fixed), ACol);
    MarkCells(Text, kHilightTag, DoCase, ACol, r.Top, ACol, r.Bottom);
}

void TProStringGrid::HilightInRow(bool Fixed, bool DoCase, int ARow, const QString& Text)
{
    // ForCells has already remapped c, so it goes straight to MarkCells as a one-cell rectangle;
    // remapping it again could reach another column.
    ForCells(RowOf(RangeRule(Fixed), ARow),
             [&](int c, int r) { MarkCells(Text, kHilightTag, DoCase, c, r, c, r); });
}

void TProStringGrid::HilightInGrid(bool Fixed, bool DoCase, const QString& Text)
{
    ForCells(RangeRule(Fixed), [&](int c, int r) { MarkCells(Text, kHilightTag, DoCase, c, r, c, r); });
}

void TProStringGrid::UnHilightInCell(int ACol, int ARow)
{
    UnMarkCells(kHilightTag, ACol, ARow, ACol, ARow);
}

void TProStringGrid::UnHilightInCol(bool Fixed, int ACol)
{
    const TGridRect r = ColumnOf(RangeRule(Fixed), ACol);
    UnMarkCells(kHilightTag, ACol, r.Top, ACol, r.Bottom);
}

void TProStringGrid::UnHilightInRow(bool Fixed, int ARow)
{
    ForCells(RowOf(RangeRule(Fixed), ARow), [&](int c, int r) { UnMarkCells(kHilightTag, c, r, c, r); });
}

void TProStringGrid::UnHilightInGrid(bool Fixed)
{
    ForCells(RangeRule(Fixed), [&](int c, int r) { UnMarkCells(kHilightTag, c, r, c, r); });
}

void TProStringGrid::MarkInCell(bool DoCase, int ACol, int ARow, const QString& Text)
{
    MarkCells(Text, kMarkTag, DoCase, ACol, ARow, ACol, ARow);
}

void TProStringGrid::MarkInCol(bool Fixed, bool DoCase, int ACol, const QString& Text)
{
    const TGridRect r = ColumnOf(RangeRule(Fixed), ACol);
    MarkCells(Text, kMarkTag, DoCase, ACol, r.Top, ACol, r.Bottom);
}

void TProStringGrid::MarkInRow(bool Fixed, bool DoCase, int ARow, const QString& Text)
{
    ForCells(RowOf(RangeRule(Fixed), ARow), [&](int c, int r) { MarkCells(Text, kMarkTag, DoCase, c, r, c, r); });
}

void TProStringGrid::MarkInGrid(bool Fixed, bool DoCase, const QString& Text)
{
    ForCells(RangeRule(Fixed), [&](int c, int r) { MarkCells(Text, kMarkTag, DoCase, c, r, c, r); });
}

void TProStringGrid::UnMarkInCell(int ACol, int ARow)
{
    UnMarkCells(kMarkTag, ACol, ARow, ACol, ARow);
}

void TProStringGrid::UnMarkInCol(bool Fixed, int ACol)
{
    const TGridRect r = ColumnOf(RangeRule(Fixed), ACol);
    UnMarkCells(kMarkTag, ACol, r.Top, ACol, r.Bottom);
}

void TProStringGrid::UnMarkInRow(bool Fixed, int ARow)
{
    ForCells(RowOf(RangeRule(Fixed), ARow), [&](int c, int r) { UnMarkCells(kMarkTag, c, r, c, r); });
}

void TProStringGrid::UnMarkInGrid(bool Fixed)
{
    ForCells(RangeRule(Fixed), [&](int c, int r) { UnMarkCells(kMarkTag, c, r, c, r); });
}

// --- checks over ranges ----------------------------------------------------------------------
bool TProStringGrid::CheckCol(bool Fixed, int ACol)
{
    const TGridRect r = RangeRule(Fixed);
    return CheckCells(ACol, r.Top, ACol, r.Bottom);
}

bool TProStringGrid::CheckRow(bool Fixed, int ARow)
{
    const TGridRect r = RangeRule(Fixed);
    return CheckCells(r.Left, ARow, r.Right, ARow);
}

bool TProStringGrid::CheckGrid(bool Fixed)
{
    const TGridRect r = RangeRule(Fixed);
    return CheckCells(r.Left, r.Top, r.Right, r.Bottom);
}
