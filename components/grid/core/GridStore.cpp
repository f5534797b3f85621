/*
 * Keeps cell texts and object slots in rows that come into being on their first real write, and
 * reads everything outside the stored extent as empty. Reads go through a bounds-checked row
 * lookup; writes first make the row, then lengthen its text or object sequence just far enough.
 * Row operations move whole rows by pointer, while column operations visit each allocated row and
 * shift its two sequences separately, since their lengths differ. The set operations flatten the
 * block sequence into one vector, rearrange it and hand it back.
 */
#include "components/grid/core/GridStore.h"

#include <algorithm>
#include <iterator>

namespace {
// Text returns a reference, so an absent cell needs a string that outlives the call.
const QString kEmpty;

template <typename Seq>
void InsertInto(Seq& v, int at, int count)
{
    if (at >= static_cast<int>(v.size()))
        return; // nothing stored there yet
    // Built as a vector and moved in, because object slots are unique_ptrs and inserting copies of
    // one blank value would not compile.
    std::vector<typename Seq::value_type> blanks(static_cast<size_t>(count));
    v.insert(v.begin() + at, std::make_move_iterator(blanks.begin()), std::make_move_iterator(blanks.end()));
}

template <typename Seq>
void RemoveFrom(Seq& v, int at, int count)
{
    if (at >= static_cast<int>(v.size()))
        return;
    // Clamped to the stored part: removing 4 from position 3 of a 5-long sequence erases positions
    // 3 and 4. Erased object slots destroy their objects, so a caller that wants to keep one takes
    // it out first.
    const int end = std::min(static_cast<int>(v.size()), at + count);
    v.erase(v.begin() + at, v.begin() + end);
}

template <typename Seq>
void MoveWithin(Seq& v, int from, int to)
{
    // Both positions must exist before the erase and insert below. With a, b, c and a move from 0
    // to 4, the sequence grows to 5, closes up to b, c and two blanks, and a then goes in at 4,
    // its final index.
    const int need = std::max(from, to) + 1;
    if (static_cast<int>(v.size()) < need) {
        if (from >= static_cast<int>(v.size())) {
            // The moved slot is empty: the others only shift to make room for it.
            if (to < static_cast<int>(v.size()))
                v.insert(v.begin() + to, typename Seq::value_type{});
            return;
        }
        v.resize(static_cast<size_t>(need));
    }
    typename Seq::value_type moved = std::move(v[static_cast<size_t>(from)]);
    v.erase(v.begin() + from);
    v.insert(v.begin() + to, std::move(moved));
}
} // namespace

// Null means either a row past the stored end or one never written; callers treat both as empty.
TGridStore::TRowData* TGridStore::RowData(int row) const
{
    if (row < 0 || row >= static_cast<int>(FRows.size()))
        return nullptr;
    return FRows[static_cast<size_t>(row)].get();
}

// The row must not be negative, which both setters check before calling. Rows created on the way
// to it stay null.
TGridStore::TRowData& TGridStore::EnsureRow(int row)
{
    if (row >= static_cast<int>(FRows.size()))
        FRows.resize(static_cast<size_t>(row) + 1);
    auto& slot = FRows[static_cast<size_t>(row)];
    if (!slot)
        slot = std::make_unique<TRowData>();
    return *slot;
}

// Makes room for column `col` in a row's texts or slots. A row costs what it holds: room is
// reserved only up to the column written, growing by doubling as a row is filled from the left
// (so a row written cell by cell is copied a few times, not once per cell); within the grid's
// column count the doubling stops at it. Reserving the whole column count for every new row would
// make a grid of 16,384 columns whose 200,000 rows hold one cell each take 75 GB of address space.
template <typename Seq>
void TGridStore::GrowFor(Seq& v, int col) const
{
    const size_t need = static_cast<size_t>(col) + 1;
    if (need <= v.size())
        return;
    if (need > v.capacity()) {
        size_t room = std::max(need, v.capacity() * 2);
        // Applies only while the column lies within the hint: with a hint of 5 and a capacity of
        // 4, writing column 4 reserves 5 rather than 8. Column 5 is beyond the hint, so its growth
        // from there doubles to 10.
        if (need <= static_cast<size_t>(std::max(FColumnHint, 0)))
            room = std::min(room, static_cast<size_t>(FColumnHint));
        v.reserve(room);
    }
    v.resize(need);
}

const QString& TGridStore::Text(int col, int row) const
{
    const TRowData* data = RowData(row);
    if (!data || col < 0 || col >= static_cast<int>(data->Texts.size()))
        return kEmpty;
    return data->Texts[static_cast<size_t>(col)];
}

void TGridStore::SetText(int col, int row, const QString& value)
{
    if (col < 0 || row < 0)
        return;
    // Only a blank over a blank is skipped; clearing a filled cell goes on and leaves its row and
    // slot in place.
    if (value.isEmpty() && Text(col, row).isEmpty())
        return; // keep untouched rows unallocated
    TRowData& data = EnsureRow(row);
    GrowFor(data.Texts, col);
    data.Texts[static_cast<size_t>(col)] = value;
}

TCellProperties* TGridStore::Object(int col, int row) const
{
    const TRowData* data = RowData(row);
    if (!data || col < 0 || col >= static_cast<int>(data->Objects.size()))
        return nullptr;
    return data->Objects[static_cast<size_t>(col)].get();
}

std::unique_ptr<TCellProperties> TGridStore::SetObject(int col, int row, std::unique_ptr<TCellProperties> obj)
{
    if (col < 0 || row < 0)
        return obj;
    if (!obj && !Object(col, row))
        return nullptr;
    TRowData& data = EnsureRow(row);
    GrowFor(data.Objects, col);
    // After the swap obj holds the previous occupant, so ownership of it passes to the caller.
    std::swap(data.Objects[static_cast<size_t>(col)], obj);
    return obj;
}

std::unique_ptr<TCellProperties> TGridStore::TakeObject(int col, int row)
{
    return SetObject(col, row, nullptr);
}

bool TGridStore::RowHasObjects(int row) const
{
    const TRowData* data = RowData(row);
    if (!data)
        return false;
    // The slots themselves prove nothing, since taking an object out leaves a null slot behind.
    return std::any_of(data->Objects.begin(), data->Objects.end(), [](const auto& p) { return p != nullptr; });
}

int TGridStore::ColumnsInRow(int row) const
{
    const TRowData* data = RowData(row);
    if (!data)
        return 0;
    return static_cast<int>(std::max(data->Texts.size(), data->Objects.size()));
}

void TGridStore::InsertRows(int row, int count)
{
    // Rows past the stored end are already empty, so inserting there changes nothing.
    if (row < 0 || count <= 0 || row >= static_cast<int>(FRows.size()))
        return;
    FRows.insert(static_cast<size_t>(row), static_cast<size_t>(count));
}

void TGridStore::RemoveRows(int row, int count)
{
    if (row < 0 || count <= 0)
        return;
    FRows.erase(static_cast<size_t>(row), static_cast<size_t>(count));
}

void TGridStore::MoveRow(int from, int to)
{
    if (from < 0 || to < 0 || from == to)
        return;
    const int size = static_cast<int>(FRows.size());
    if (from >= size) {
        // The moved slot is empty: the others only shift to make room for it.
        if (to < size)
            FRows.insert(static_cast<size_t>(to), 1);
        return;
    }
    // Makes the target a real slot, so that after the erase the insert at to still falls within
    // the sequence or exactly at its end.
    if (to >= size)
        FRows.resize(static_cast<size_t>(to) + 1);
    std::unique_ptr<TRowData> moved = std::move(FRows[static_cast<size_t>(from)]);
    FRows.erase(static_cast<size_t>(from), 1);
    FRows.insert(static_cast<size_t>(to), std::move(moved));
}

void TGridStore::InsertCols(int col, int count)
{
    if (col < 0 || count <= 0)
        return;
    FRows.ForEach([&](std::unique_ptr<TRowData>& data) {
        if (!data)
            return;
        InsertInto(data->Texts, col, count);
        InsertInto(data->Objects, col, count);
    });
}

void TGridStore::RemoveCols(int col, int count)
{
    if (col < 0 || count <= 0)
        return;
    FRows.ForEach([&](std::unique_ptr<TRowData>& data) {
        if (!data)
            return;
        RemoveFrom(data->Texts, col, count);
        RemoveFrom(data->Objects, col, count);
    });
}

void TGridStore::MoveCol(int from, int to)
{
    if (from < 0 || to < 0 || from == to)
        return;
    FRows.ForEach([&](std::unique_ptr<TRowData>& data) {
        if (!data)
            return;
        // Texts and objects are moved independently; the shorter sequence treats its missing slots
        // as empty.
        MoveWithin(data->Texts, from, to);
        MoveWithin(data->Objects, from, to);
    });
}

void TGridStore::ClearRow(int row)
{
    // The row becomes unwritten but keeps its index, unlike TakeRow, which closes the gap.
    if (row >= 0 && row < static_cast<int>(FRows.size()))
        FRows[static_cast<size_t>(row)].reset();
}

void TGridStore::Clear()
{
    FRows.clear();
}

std::unique_ptr<TGridRowData> TGridStore::TakeRow(int row)
{
    if (row < 0 || row >= static_cast<int>(FRows.size()))
        return nullptr;
    std::unique_ptr<TGridRowData> data = std::move(FRows[static_cast<size_t>(row)]);
    FRows.erase(static_cast<size_t>(row), 1);
    return data;
}

void TGridStore::PutRow(int row, std::unique_ptr<TGridRowData> data)
{
    if (row < 0)
        return;
    FRows.insert(static_cast<size_t>(row), std::move(data));
}

void TGridStore::ReorderRows(int first, const std::vector<int>& order)
{
    const int count = static_cast<int>(order.size());
    if (first < 0 || count == 0)
        return;
    // Every source index must be readable, even where the range runs past the stored rows.
    if (static_cast<int>(FRows.size()) < first + count)
        FRows.resize(static_cast<size_t>(first + count));
    std::vector<std::unique_ptr<TRowData>> moved(static_cast<size_t>(count));
    // All sources are lifted out before any is put down, so no row is overwritten while still
    // needed. With first 2 and order 2, 0, 1, rows 4, 2, 3 land at 2, 3, 4. The order must name
    // each offset once: a repeated one yields an empty row the second time, and a row left out is
    // destroyed.
    for (int i = 0; i < count; ++i)
        moved[static_cast<size_t>(i)] = std::move(FRows[static_cast<size_t>(first + order[static_cast<size_t>(i)])]);
    for (int i = 0; i < count; ++i)
        FRows[static_cast<size_t>(first + i)] = std::move(moved[static_cast<size_t>(i)]);
}

std::vector<std::unique_ptr<TGridRowData>> TGridStore::TakeRowSet(const std::vector<int>& rows)
{
    std::vector<std::unique_ptr<TRowData>> taken(rows.size());
    if (rows.size() == 1) { // the common single row: one erase
        taken[0] = TakeRow(rows[0]);
        return taken;
    }
    std::vector<std::unique_ptr<TRowData>> all = FRows.Take();
    const int size = static_cast<int>(all.size());
    size_t next = 0; // position in rows
    int write = 0;
    for (int read = 0; read < size; ++read) {
        // One cursor walks the list beside the rows, hence the ascending order without repeats; a
        // repeated index would never match again and would hold up the rest. Taking 1 and 3 out of
        // five rows moves row 2 to 1 and row 4 to 2, leaving three. Indexes past the stored end
        // stay null in the result.
        if (next < rows.size() && rows[next] == read) {
            taken[next++] = std::move(all[static_cast<size_t>(read)]);
            continue;
        }
        if (write != read)
            all[static_cast<size_t>(write)] = std::move(all[static_cast<size_t>(read)]);
        ++write;
    }
    all.resize(static_cast<size_t>(write));
    FRows.Assign(std::move(all));
    return taken;
}

void TGridStore::PutRowSet(const std::vector<int>& positions, std::vector<std::unique_ptr<TGridRowData>> rows)
{
    if (positions.empty())
        return;
    if (positions.size() == 1) { // the common single row: one insert
        PutRow(positions[0], std::move(rows[0]));
        return;
    }
    std::vector<std::unique_ptr<TRowData>> all = FRows.Take();
    const int old = static_cast<int>(all.size());
    const int total = std::max(old + static_cast<int>(positions.size()), positions.back() + 1);
    all.resize(static_cast<size_t>(total));
    // Filled from the end in place: every stored row moves down by the rows put back above it.
    size_t next = positions.size();
    int read = old - 1;
    for (int write = total - 1; write >= 0; --write) {
        // Positions are final indexes, matched from the last one back. Putting two rows at 1 and 3
        // among stored a, b, c gives a total of 5: c goes to 4, the second row to 3, b to 2, the
        // first row to 1, and a stays at 0. Working backwards keeps a stored row from being
        // overwritten before it has moved.
        if (next > 0 && positions[next - 1] == write)
            all[static_cast<size_t>(write)] = std::move(rows[--next]);
        else if (read >= 0)
            all[static_cast<size_t>(write)] = std::move(all[static_cast<size_t>(read--)]);
        else
            all[static_cast<size_t>(write)].reset();
    }
    FRows.Assign(std::move(all));
}
