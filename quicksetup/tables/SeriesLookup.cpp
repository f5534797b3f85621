/*
 * Finds a series' table by using its number as an array index, so the order of the entries is the
 * numbering; numbers outside 0 to 9 give nullptr before any indexing.
 */
#include "quicksetup/tables/SeriesTables.h"

#include <iterator>

namespace qstables {

extern const SeriesTable HarrowTable, WicketTable, QuillTable, TansyTable, CorvelTable,
    PennonTable, RookTable, RookletTable, CorvanTable;

const SeriesTable* TableFor(int series)
{
    // The null at place 7 keeps RookletTable at 8 and CorvanTable at 9.
    static const SeriesTable* const bySeries[] = {&HarrowTable, &WicketTable, &QuillTable,
        &TansyTable, &CorvelTable, &PennonTable, &RookTable, nullptr, &RookletTable, &CorvanTable};
    if (series < 0 || series >= static_cast<int>(std::size(bySeries)))
        return nullptr;
    return bySeries[series];
}

} // namespace qstables
