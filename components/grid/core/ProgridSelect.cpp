// Row selections of TProStringGrid: selecting a run of rows, and the row- and column-selection
// sets that stand in for the selection rectangle with MouseActions.DisjunctRowSelect and
// DisjunctColSelect.
#include "components/grid/core/Progrid.h"

#include <algorithm>

namespace {

// One flag of a selection set, grown on demand; `limit` is the axis size, `what` the axis named
// in the error.
char& PickFlag(std::vector<char>& set, int index, int limit, const char* what)
{
    // The check comes before the growth, so a bad index throws and leaves the set unchanged.
    if (index < 0 || index >= limit)
        throw EProGridError(QStringLiteral("Invalid %1 accessed").arg(QLatin1String(what)));
    // New entries start unselected, so a set shorter than its axis means the rest is not selected.
    // Growing may move the storage: a reference returned earlier must not be kept.
    if (static_cast<int>(set.size()) <= index)
        set.resize(static_cast<size_t>(index) + 1, 0);
    return set[static_cast<size_t>(index)];
}

} // namespace

// Without disjunct selection the run replaces the selection rectangle; with it the rows are added
// to those already picked. A count below 1 changes nothing.
void TProStringGrid::SelectRows(int ARow, int ACount)
{
    if (ACount < 1)
        return;
    if (!MouseActions()->DisjunctRowSelect()) {
        SetSelection({FixedCols(), ARow, ColCount() - 1, ARow + ACount - 1});
        return;
    }
    const bool persistent = MouseActions()->RowSelectPersistent();
    // Rows outside the grid are skipped here: ARow -1 with ACount 3 selects rows 0 and 1. A
    // persistent set is indexed by real rows, so each displayed row is translated first.
    for (int r = std::max(0, ARow); r < ARow + ACount && r < RowCount(); ++r)
        SetRowSelect(persistent ? RemapRowInv(r) : r, true);
}

// Reads without growing the set or throwing, unlike GetRowSelect: an index out of range counts as
// not picked.
bool TProStringGrid::RowPicked(int ARow) const
{
    return ARow >= 0 && ARow < static_cast<int>(FRowSelect.size()) && FRowSelect[static_cast<size_t>(ARow)];
}

// Takes a displayed row, where RowPicked takes an index of the set.
bool TProStringGrid::DisplayRowPicked(int ARow) const
{
    return RowPicked(MouseActions()->RowSelectPersistent() ? RemapRowInv(ARow) : ARow);
}

bool TProStringGrid::ColPicked(int ACol) const
{
    return ACol >= 0 && ACol < static_cast<int>(FColSelect.size()) && FColSelect[static_cast<size_t>(ACol)];
}

bool TProStringGrid::GetRowSelect(int ARow)
{
    // Hidden rows count towards the limit because a real row number can exceed the displayed row
    // count.
    return PickFlag(FRowSelect, ARow, RowCount() + NumHiddenRows(), "row");
}

void TProStringGrid::SetRowSelect(int ARow, bool Value)
{
    // This call also checks the range and grows the set, which makes the direct index below valid.
    if (GetRowSelect(ARow) == Value)
        return;
    FRowSelect[static_cast<size_t>(ARow)] = Value;
    // The set holds real rows only with RowSelectPersistent.
    InvalidateRow(MouseActions()->RowSelectPersistent() ? RemapRow(ARow) : ARow);
}

int TProStringGrid::GetRowSelectCount() const
{
    return static_cast<int>(std::count(FRowSelect.begin(), FRowSelect.end(), 1));
}

void TProStringGrid::ClearRowSelect()
{
    // The repaints need the flags, so they come before the clear; rows not picked are left alone.
    for (int r = 0; r < static_cast<int>(FRowSelect.size()); ++r)
        if (FRowSelect[static_cast<size_t>(r)])
            InvalidateRow(MouseActions()->RowSelectPersistent() ? RemapRow(r) : r);
    FRowSelect.clear();
}

bool TProStringGrid::GetColSelect(int ACol)
{
    return PickFlag(FColSelect, ACol, ColCount(), "column");
}

void TProStringGrid::SetColSelect(int ACol, bool Value)
{
    // As with rows, the getter must run first: it rejects a bad index and makes the entry exist.
    if (GetColSelect(ACol) == Value)
        return;
    FColSelect[static_cast<size_t>(ACol)] = Value;
    InvalidateCol(ACol);
}

int TProStringGrid::GetColSelectCount() const
{
    return static_cast<int>(std::count(FColSelect.begin(), FColSelect.end(), 1));
}

void TProStringGrid::ClearColSelect()
{
    for (int c = 0; c < static_cast<int>(FColSelect.size()); ++c)
        if (FColSelect[static_cast<size_t>(c)])
            InvalidateCol(c);
    FColSelect.clear();
}

// Moves the later flags along with their rows: {0, 1} with one row inserted at 1 becomes {0, 0,
// 1}. Past the end of the set nothing is needed, as missing entries already mean unselected.
void TProStringGrid::InsertRowSelect(int ARow, int ACount)
{
    const int at = MouseActions()->RowSelectPersistent() ? RemapRowInv(ARow) : ARow;
    if (at < static_cast<int>(FRowSelect.size()))
        FRowSelect.insert(FRowSelect.begin() + at, static_cast<size_t>(ACount), 0);
}

void TProStringGrid::RemoveRowSelect(int ARow, int ACount, const std::vector<int>& Reals)
{
    const auto size = static_cast<int>(FRowSelect.size());
    if (!MouseActions()->RowSelectPersistent()) {
        // The end is cut to the set: with 5 entries, removing 4 rows from row 3 erases entries 3
        // and 4.
        if (ARow < size)
            FRowSelect.erase(FRowSelect.begin() + ARow, FRowSelect.begin() + std::min(size, ARow + ACount));
        return;
    }
    // Reals ascend; hidden rows between them keep their entries.
    for (auto it = Reals.rbegin(); it != Reals.rend(); ++it)
        if (*it < static_cast<int>(FRowSelect.size()))
            FRowSelect.erase(FRowSelect.begin() + *it);
}
