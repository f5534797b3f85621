#pragma once
// Access import of a grid: the field names and records of a table or of an SQL query on an
// Access database fill the grid. The database is read whole first (platform/AccessDatabase), so
// a database, table or query that fails raises EProGridError naming the file and leaves the
// grid as it was. Then: column count = fixed columns + fields; the field names go into the last
// fixed row when there is one; records fill the rows from the first data row on, the empty text
// standing for a NULL or empty field; the row count ends as fixed rows + records, so no earlier
// row is left below the last record.
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

class TProStringGrid;

namespace gridaccess {

using TRecord = std::vector<std::optional<QString>>;

// The apply step alone, for records read from any source; a record shorter than Fields leaves
// the missing fields empty.
void LoadRecords(TProStringGrid& grid, const QStringList& Fields, const std::vector<TRecord>& Rows);

} // namespace gridaccess
