// What the windows hear from the grid's keyboard besides the mouse (ProgridMouse.cpp) and the
// focus (ProgridFocus.cpp): the cursor about to move to a cell; typed characters in ProgridAdvance.cpp.
#include "components/grid/core/Progrid.h"

bool TProStringGrid::SelectCell(int ACol, int ARow)
{
    if (!TBaseGrid::SelectCell(ACol, ARow))
        return false;
    bool canSelect = true;
    if (OnSelectCell)
        OnSelectCell(this, RemapCol(ACol), ARow, canSelect);
    return canSelect;
}

