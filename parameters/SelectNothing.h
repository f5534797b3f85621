#pragma once
// Moves a parameter grid's selection past its last row, so that no data row shows as selected.
// (The grid's ClearSelection empties the selected cells, which is not what the windows want.)
#include "components/grid/core/Progrid.h"

inline void SelectNothing(TProStringGrid* grid)
{
    const int cols = grid->ColCount();
    const int rows = grid->RowCount();
    grid->SetSelection(TGridRect{cols, rows, cols, rows});
}
