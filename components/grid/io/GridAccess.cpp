#include "components/grid/io/GridAccess.h"

#include "components/grid/core/Progrid.h"
#include "platform/AccessDatabase.h"

namespace gridaccess {

void LoadRecords(TProStringGrid& grid, const QStringList& Fields, const std::vector<TRecord>& Rows)
{
    const int fixedCols = grid.FixedCols();
    const int fixedRows = grid.FixedRows();
    const int n = int(Fields.size());
    grid.SetColCountEx(fixedCols + n);
    if (fixedRows > 0)
        for (int i = 0; i < n; ++i)
            grid.SetCellEx(fixedCols + i, fixedRows - 1, Fields[i]);
    // Every record has its row before it is stored, and no row of an earlier, longer content
    // stays below the last one.
    grid.SetRowCountEx(fixedRows + int(Rows.size()));
    for (size_t r = 0; r < Rows.size(); ++r) {
        const TRecord& record = Rows[r];
        for (int i = 0; i < n; ++i) {
            const bool has = size_t(i) < record.size() && record[size_t(i)].has_value();
            grid.LoadCell(fixedCols + i, fixedRows + int(r), has ? *record[size_t(i)] : QString());
        }
    }
}

} // namespace gridaccess

namespace {

template <typename Read>
void LoadAccessInto(TProStringGrid& grid, Read read)
{
    platform::TAccessRecords records;
    try {
        records = read();
    } catch (const platform::EAccessError& e) {
        throw EProGridError(e.Message);
    }
    gridaccess::LoadRecords(grid, records.Fields, records.Rows);
}

} // namespace

// The table is read by its name rather than through "SELECT * FROM " + name: the rows are the
// same, and a name with blanks, which that query cannot carry unquoted, works too.
void TProStringGrid::LoadFromMDBTable(const QString& FileName, const QString& Table)
{
    LoadAccessInto(*this, [&] { return platform::ReadAccessTable(FileName, Table); });
}

void TProStringGrid::LoadFromMDBSQL(const QString& FileName, const QString& SQL)
{
    LoadAccessInto(*this, [&] { return platform::RunAccessQuery(FileName, SQL); });
}
