// The column layout of TProStringGrid: its order, and saving and loading through the column store.
#include "components/grid/core/GridColumnStore.h"
#include "components/grid/core/Progrid.h"

#include <algorithm>

// Saving and loading go to the registered store (components/grid/io/).
void TProStringGrid::SaveColSizes()
{
    if (TGridColumnStore* store = GridColumnStore())
        store->SaveColSizes(*this);
}

void TProStringGrid::LoadColSizes()
{
    if (TGridColumnStore* store = GridColumnStore())
        store->LoadColSizes(*this);
}

void TProStringGrid::SaveColPositions()
{
    if (TGridColumnStore* store = GridColumnStore())
        store->SaveColPositions(*this);
}

void TProStringGrid::LoadColPositions()
{
    if (TGridColumnStore* store = GridColumnStore())
        store->LoadColPositions(*this);
}

void TProStringGrid::SetColumnOrder()
{
    ColumnOrder().Clear();
    for (int i = 0; i < ColCount(); ++i)
        ColumnOrder().Add(i);
}

void TProStringGrid::ResetColumnOrder()
{
    // Each move takes its order entry along (ColumnMoved), so the passes sort the columns back;
    // the pass limit keeps a damaged stored order from looping for ever.
    const int count = std::min(ColCount(), ColumnOrder().Count());
    for (int pass = 0; pass <= count; ++pass) {
        bool moved = false;
        for (int i = 0; i < count; ++i) {
            const int entry = ColumnOrder().GetInteger(i);
            if (entry >= 0 && entry < i) {
                MoveColumn(i, entry);
                moved = true;
            }
        }
        if (!moved)
            break;
    }
}
