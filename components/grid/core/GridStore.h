#pragma once
// The cell store of the framework string grid: texts and object slots by (column, row).
//
// Rows are held as movable pointers in blocks (TBlockSequence), so inserting, removing and moving
// one row moves a few hundred pointers at most, wherever it is; a row that was never written has no allocation at all. A row keeps texts for columns beyond
// the grid's column count (hidden columns live there), and the store keeps rows beyond the row
// count, as the framework grid does: shrinking a count never loses a text. Object slots are
// allocated only in rows that use one.
#include "components/grid/core/BlockSequence.h"
#include "components/grid/core/CellProperties.h"

#include <QString>
#include <memory>
#include <vector>

// One stored row: its texts and object slots. Opaque to callers; moved whole by pointer.
struct TGridRowData {
    std::vector<QString> Texts;
    std::vector<std::unique_ptr<TCellProperties>> Objects;
};

class TGridStore {
public:
    TGridStore() = default;
    TGridStore(const TGridStore&) = delete;
    TGridStore& operator=(const TGridStore&) = delete;

    const QString& Text(int col, int row) const;
    void SetText(int col, int row, const QString& value);

    TCellProperties* Object(int col, int row) const;
    // Stores a slot's object (the store owns it) and returns the one it replaced.
    std::unique_ptr<TCellProperties> SetObject(int col, int row, std::unique_ptr<TCellProperties> obj);
    std::unique_ptr<TCellProperties> TakeObject(int col, int row);
    bool RowHasObjects(int row) const;

    // The grid's column count: a row filled from the left grows its room up to that many
    // columns, never reserving beyond the column written.
    void SetColumnHint(int count) { FColumnHint = count; }

    int RowSlots() const { return static_cast<int>(FRows.size()); }
    // Number of columns the row holds texts or slots for (0 for an unused row).
    int ColumnsInRow(int row) const;

    // Row and column structure; cells beyond the stored range are simply empty.
    void InsertRows(int row, int count);
    void RemoveRows(int row, int count);
    void MoveRow(int from, int to);
    void InsertCols(int col, int count);
    void RemoveCols(int col, int count);
    void MoveCol(int from, int to);
    void ClearRow(int row);
    void Clear();

    // Whole rows out and in by pointer (hidden rows live outside the grid this way); a row never
    // written comes out as null.
    std::unique_ptr<TGridRowData> TakeRow(int row);
    void PutRow(int row, std::unique_ptr<TGridRowData> data);
    // Rows first .. first+order.size()-1 take the rows first+order[i]: one pass of pointer moves,
    // so a sort decides an order once and applies it here.
    void ReorderRows(int first, const std::vector<int>& order);
    // Takes out the rows at the given ascending indexes in one pass (the others close up) and
    // returns them in that order; a row never written comes out as null.
    std::vector<std::unique_ptr<TGridRowData>> TakeRowSet(const std::vector<int>& rows);
    // Puts rows back in one pass so that rows[i] ends at positions[i] (ascending final indexes);
    // the rows already stored keep their order in the places left over.
    void PutRowSet(const std::vector<int>& positions, std::vector<std::unique_ptr<TGridRowData>> rows);

private:
    using TRowData = TGridRowData;
    TRowData* RowData(int row) const;
    TRowData& EnsureRow(int row);
    template <typename Seq>
    void GrowFor(Seq& v, int col) const;

    TBlockSequence<std::unique_ptr<TRowData>> FRows;
    int FColumnHint = 0;
};
