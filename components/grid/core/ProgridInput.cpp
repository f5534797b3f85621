// What the windows hear from the grid's keyboard besides the mouse (ProgridMouse.cpp) and the
// focus (ProgridFocus.cpp): the cursor about to move to a cell; typed characters in ProgridAdvance.cpp.
#include "components/grid/core/Progrid.h"

