// Hidden rows and columns of TProStringGrid, and the conversions between real and display
// indexes, and the output range. Hidden rows live in FGridItems, sorted by real index, so every
// lookup is a binary search; hiding or showing one row is one insert into the store's blocks and
// one into the list, and any number of rows at once is one pass over the store.
#include "components/grid/core/Progrid.h"

#include <algorithm>


// --- conversions -----------------------------------------------------------------------------
int TProStringGrid::HiddenBelow(int ARow) const
{
    return static_cast<int>(std::lower_bound(FGridItems.begin(), FGridItems.end(), ARow, IdxLess) -
                            FGridItems.begin());
}

int TProStringGrid::RemapRow(int ARow) const
{
    return ARow - HiddenBelow(ARow);
}

int TProStringGrid::RemapRowInv(int ARow) const
{
    if (ARow < 0)
        return -1;
    // Item i has Idx - i shown rows before it; that count never falls, so the items placed at or
    // before display row ARow form a prefix.
    size_t lo = 0, hi = FGridItems.size();
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (FGridItems[mid]->Idx - static_cast<int>(mid) <= ARow)
            lo = mid + 1;
        else
            hi = mid;
    }
    return ARow + static_cast<int>(lo);
}

int TProStringGrid::RemapCol(int ACol) const
{
    int real = ACol;
    for (int h : FHiddenCols) {
        if (h > real)
            break;
        ++real;
    }
    return real;
}

int TProStringGrid::RemapColInv(int ACol) const
{
    if (ACol < 0)
        return ACol;
    return ACol - static_cast<int>(std::lower_bound(FHiddenCols.begin(), FHiddenCols.end(), ACol) -
                                   FHiddenCols.begin());
}

// --- columns ---------------------------------------------------------------------------------
bool TProStringGrid::IsHiddenColumn(int ACol) const
{
    return std::binary_search(FHiddenCols.begin(), FHiddenCols.end(), ACol);
}

void TProStringGrid::SetVisibleCol(int ACol, bool Value)
{
    if (ACol < 0)
        return;
    const auto it = std::lower_bound(FHiddenCols.begin(), FHiddenCols.end(), ACol);
    const bool hidden = it != FHiddenCols.end() && *it == ACol;
    if (Value && hidden)
        FHiddenCols.erase(it);
    else if (!Value && !hidden)
        FHiddenCols.insert(it, ACol);
}

void TProStringGrid::HideColumns(int FromCol, int ToCol)
{
    HideEditor();
    for (int c = std::max(0, FromCol); c <= ToCol; ++c) {
        if (IsHiddenColumn(c) || c >= ColCount() + NumHiddenColumns() || ColCount() < 2)
            continue;
        const int d = RemapColInv(c);
        if (static_cast<int>(FSavedWidths.size()) <= c)
            FSavedWidths.resize(static_cast<size_t>(c) + 1, DefaultColWidth());
        FSavedWidths[static_cast<size_t>(c)] = ColWidths(d);
        SetVisibleCol(c, false);
        RemoveColumnLines(d, 1);
    }
    InvalidateGrid();
}

void TProStringGrid::UnHideColumns(int FromCol, int ToCol)
{
    HideEditor();
    for (int c = std::max(0, FromCol); c <= ToCol; ++c) {
        if (!IsHiddenColumn(c))
            continue;
        SetVisibleCol(c, true);
        const int d = RemapColInv(c);
        InsertColumnLines(d, 1);
        SetColWidths(d, c < static_cast<int>(FSavedWidths.size()) ? FSavedWidths[static_cast<size_t>(c)]
                                                                   : DefaultColWidth());
    }
    InvalidateGrid();
}

void TProStringGrid::UnHideColumnsAll()
{
    if (!FHiddenCols.empty())
        UnHideColumns(0, FHiddenCols.back());
}

int TProStringGrid::GetAllColWidths(int ACol) const
{
    if (IsHiddenColumn(ACol))
        return ACol < static_cast<int>(FSavedWidths.size()) ? FSavedWidths[static_cast<size_t>(ACol)]
                                                             : DefaultColWidth();
    return ColWidths(RemapColInv(ACol));
}

void TProStringGrid::SetAllColWidths(int ACol, int Value)
{
    if (ACol < 0)
        return;
    if (static_cast<int>(FSavedWidths.size()) <= ACol)
        FSavedWidths.resize(static_cast<size_t>(ACol) + 1, DefaultColWidth());
    FSavedWidths[static_cast<size_t>(ACol)] = Value;
    if (!IsHiddenColumn(ACol))
        SetColWidths(RemapColInv(ACol), Value);
}

// --- rows ------------------------------------------------------------------------------------
bool TProStringGrid::IsHiddenRow(int ARow) const
{
    const auto it = std::lower_bound(FGridItems.begin(), FGridItems.end(), ARow, IdxLess);
    return it != FGridItems.end() && (*it)->Idx == ARow;
}

const TGridItem* TProStringGrid::HiddenRow(int ARow) const
{
    const auto it = std::lower_bound(FGridItems.begin(), FGridItems.end(), ARow, IdxLess);
    return it != FGridItems.end() && (*it)->Idx == ARow ? it->get() : nullptr;
}

TGridRowData* TProStringGrid::HiddenRowData(int ARealRow, bool Create) const
{
    const auto it = std::lower_bound(FGridItems.begin(), FGridItems.end(), ARealRow, IdxLess);
    if (it == FGridItems.end() || (*it)->Idx != ARealRow)
        return nullptr;
    if (!(*it)->Items && Create)
        (*it)->Items = std::make_unique<TGridRowData>();
    return (*it)->Items.get();
}

void TProStringGrid::HideRealRows(const std::vector<int>& rows)
{
    // Display rows of the real rows that are shown and exist, walking the hidden list in step.
    std::vector<int> display;
    std::vector<int> reals;
    display.reserve(rows.size());
    reals.reserve(rows.size());
    size_t j = 0;
    int last = -1;
    for (int r : rows) {
        if (r < 0 || r <= last)
            continue; // not ascending: ignored rather than misplaced
        last = r;
        while (j < FGridItems.size() && FGridItems[j]->Idx < r)
            ++j;
        if (j < FGridItems.size() && FGridItems[j]->Idx == r)
            continue; // already hidden
        const int d = r - static_cast<int>(j);
        if (d >= RowCount())
            break;
        display.push_back(d);
        reals.push_back(r);
    }
    if (display.empty())
        return;
    HideEditor();
    // Flags kept by display row follow the rows: a hidden row's flag goes, the rows below close up.
    if (!MouseActions()->RowSelectPersistent())
        for (auto it = display.rbegin(); it != display.rend(); ++it)
            if (*it < static_cast<int>(FRowSelect.size()))
                FRowSelect.erase(FRowSelect.begin() + *it);
    TRowSet set = TakeRowSet(display);
    if (reals.size() == 1) { // one row (node contraction, the windows): one insert, no rebuild
        auto item = std::make_unique<TGridItem>();
        item->Idx = reals[0];
        item->Height = set.Heights[0];
        item->Items = std::move(set.Rows[0]);
        FGridItems.insert(FGridItems.begin() + HiddenBelow(reals[0]), std::move(item));
        return;
    }
    std::vector<std::unique_ptr<TGridItem>> merged;
    merged.reserve(FGridItems.size() + reals.size());
    size_t a = 0;
    for (size_t i = 0; i < reals.size(); ++i) {
        while (a < FGridItems.size() && FGridItems[a]->Idx < reals[i])
            merged.push_back(std::move(FGridItems[a++]));
        auto item = std::make_unique<TGridItem>();
        item->Idx = reals[i];
        item->Height = set.Heights[i];
        item->Items = std::move(set.Rows[i]);
        merged.push_back(std::move(item));
    }
    while (a < FGridItems.size())
        merged.push_back(std::move(FGridItems[a++]));
    FGridItems = std::move(merged);
}

void TProStringGrid::HideRows(int FromRow, int ToRow)
{
    if (FromRow < 0 || ToRow < FromRow || IsHiddenRow(FromRow))
        return;
    std::vector<int> rows;
    rows.reserve(static_cast<size_t>(ToRow - FromRow + 1));
    for (int r = FromRow; r <= ToRow; ++r)
        rows.push_back(r);
    HideRealRows(rows);
}

void TProStringGrid::HideRowList(const std::vector<int>& List)
{
    HideRealRows(List);
}

void TProStringGrid::HideRowList(const TIntList& List)
{
    std::vector<int> rows(static_cast<size_t>(List.Count()));
    for (int i = 0; i < List.Count(); ++i)
        rows[static_cast<size_t>(i)] = List.GetInteger(i);
    HideRealRows(rows);
}

void TProStringGrid::RestoreItems(size_t first, size_t last)
{
    if (first >= last)
        return;
    HideEditor();
    const size_t n = last - first;
    std::vector<int> positions(n);
    TRowSet set;
    set.Rows.resize(n);
    set.Heights.resize(n);
    // With the items before `first` still hidden, real row Idx lands at display Idx - first.
    for (size_t i = 0; i < n; ++i) {
        TGridItem& item = *FGridItems[first + i];
        positions[i] = item.Idx - static_cast<int>(first);
        set.Rows[i] = std::move(item.Items);
        set.Heights[i] = item.Height;
    }
    // Rows beyond the current end (the row count shrank meanwhile) go to the end, in order.
    const int total = RowCount() + static_cast<int>(n);
    for (size_t i = n; i-- > 0;) {
        const int limit = i + 1 == n ? total - 1 : positions[i + 1] - 1;
        positions[i] = std::min(positions[i], limit);
    }
    FGridItems.erase(FGridItems.begin() + static_cast<std::ptrdiff_t>(first),
                     FGridItems.begin() + static_cast<std::ptrdiff_t>(last));
    // Flags kept by display row: the shown rows come back unpicked, the others keep theirs.
    if (!MouseActions()->RowSelectPersistent())
        for (int p : positions)
            if (p < static_cast<int>(FRowSelect.size()))
                FRowSelect.insert(FRowSelect.begin() + p, 0);
    PutRowSet(positions, std::move(set));
}

void TProStringGrid::UnHideRows(int FromRow, int ToRow)
{
    if (!IsHiddenRow(FromRow) || ToRow < FromRow)
        return;
    const size_t first = static_cast<size_t>(HiddenBelow(FromRow));
    const size_t last = static_cast<size_t>(HiddenBelow(ToRow + 1));
    RestoreItems(first, last);
}

void TProStringGrid::UnHideRowsAll()
{
    RestoreItems(0, FGridItems.size());
}

// --- cells by real index ---------------------------------------------------------------------
QString TProStringGrid::GetCellsEx(int ACol, int ARow)
{
    if (const TGridItem* item = HiddenRow(ARow)) {
        if (!item->Items || ACol < 0 || ACol >= static_cast<int>(item->Items->Texts.size()))
            return QString();
        return item->Items->Texts[static_cast<size_t>(ACol)];
    }
    return GetCellEx(ACol, RemapRow(ARow));
}

void TProStringGrid::SetCellsEx(int ACol, int ARow, const QString& Value)
{
    if (ACol < 0 || ARow < 0)
        return;
    const auto it = std::lower_bound(FGridItems.begin(), FGridItems.end(), ARow, IdxLess);
    if (it != FGridItems.end() && (*it)->Idx == ARow) {
        TGridItem& item = **it;
        if (!item.Items)
            item.Items = std::make_unique<TGridRowData>();
        if (static_cast<int>(item.Items->Texts.size()) <= ACol)
            item.Items->Texts.resize(static_cast<size_t>(ACol) + 1);
        item.Items->Texts[static_cast<size_t>(ACol)] = Value;
        return;
    }
    SetCellEx(ACol, RemapRow(ARow), Value);
}

void TProStringGrid::SetRowCountEx(int Value)
{
    if (RowCount() <= GetFixedRowsEx() && FixedRowAlways())
        UnHideSelection();
    SetRowCount(Value);
    if (Value > FRememberedFixedRows && FixedRowAlways())
        SetFixedRows(FRememberedFixedRows);
    SetDisplRowCount(Value);
    UpdateFooter();
    UpdateVScroller();
    UpdateHScroller();
}

// --- output range ----------------------------------------------------------------------------
int TProStringGrid::GetSaveStartCol() const
{
    return OutputFixedCells() ? 0 : FixedCols();
}

int TProStringGrid::GetSaveStartRow() const
{
    return OutputFixedCells() ? 0 : FixedRows();
}

int TProStringGrid::GetSaveEndCol() const
{
    return ColCount() - 1 - (OutputFixedCells() ? 0 : FixedRightCols());
}

int TProStringGrid::GetSaveEndRow() const
{
    return RowCount() - 1 - (OutputFixedCells() ? 0 : FixedFooters());
}

// A writer sizes its header and buffers from these counts; fixed parts that overlap (more fixed
// and footer rows than rows) leave nothing to write rather than a negative size.
int TProStringGrid::GetSaveColCount() const
{
    return std::max(0, GetSaveEndCol() - GetSaveStartCol() + 1);
}

int TProStringGrid::GetSaveRowCount() const
{
    return std::max(0, GetSaveEndRow() - GetSaveStartRow() + 1);
}

// --- per-cell colours ------------------------------------------------------------------------
TColor TProStringGrid::Colors(int ACol, int ARow) const
{
    const TCellProperties* p = GetGridObject(RemapCol(ACol), ARow);
    return p ? p->BrushColor : platform::clNone;
}

void TProStringGrid::SetColors(int ACol, int ARow, TColor Value)
{
    SetCellColor(ACol, ARow, &TCellProperties::BrushColor, Value);
}

TColor TProStringGrid::FontColors(int ACol, int ARow) const
{
    const TCellProperties* p = GetGridObject(RemapCol(ACol), ARow);
    return p ? p->FontColor : platform::clNone;
}

void TProStringGrid::SetFontColors(int ACol, int ARow, TColor Value)
{
    SetCellColor(ACol, ARow, &TCellProperties::FontColor, Value);
}

// Setting clNone on a cell without properties creates none; a property object that holds
// nothing else afterwards is freed (a check box or a merge keeps it alive).
void TProStringGrid::SetCellColor(int ACol, int ARow, TColor TCellProperties::*field, TColor Value)
{
    const int c = RemapCol(ACol);
    if (Value == platform::clNone && !HasCellProperties(c, ARow))
        return;
    TCellProperties* p = GetCellProperties(c, ARow);
    if (!p)
        return;
    p->*field = Value;
    if (p->IsDefault())
        ClearPropCell(c, ARow);
    RepaintCell(ACol, ARow);
}

void TProStringGrid::SetRowColor(int ARow, TColor AColor)
{
    for (int c = FixedCols(); c < ColCount(); ++c)
        SetColors(c, ARow, AColor);
    InvalidateRow(ARow);
}

void TProStringGrid::SetRowFontColor(int ARow, TColor AColor)
{
    for (int c = FixedCols(); c < ColCount(); ++c)
        SetFontColors(c, ARow, AColor);
    InvalidateRow(ARow);
}
