// What the windows hear from the grid's keyboard besides the mouse (ProgridMouse.cpp) and the
// focus (ProgridFocus.cpp): the cursor about to move to a cell and each typed character.
#include "components/grid/core/Progrid.h"

void TProStringGrid::KeyPress(QChar& Key)
{
    // The handler speaks first: a discarded key opens no editor and moves nothing.
    if (OnKeyPress)
        OnKeyPress(this, Key);
    // A character typed on the grid itself (not in its editor) passes the grid's own rules.
    if (!Key.isNull() && (!FCharFromGrid || WMChar(Key)))
        TBaseGrid::KeyPress(Key);
}
