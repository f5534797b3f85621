#pragma once
// Where the grid finds the editor controls of its cells. A cell whose editor type names a control
// (a spin edit, combo, check box, date picker, button or button edit, unit edit, wide edit or
// wide combo) is edited by that control instead of the default editor. The controls stand on the
// editor widgets, which the core does not include: the editors feature (components/grid/editors/)
// registers one TGridEditControls when its library is linked in, and the grid's editor dispatch
// asks it to place, fill and show a control, and later to write its value back and hide it.
// Without a registered set, control types open nothing and write nothing. Each grid gets its own
// controls, created on first use, owned by the grid and re-used for every edit.
#include "components/grid/core/CellProperties.h"
#include "platform/Colors.h"

#include <QRect>

class QWidget;
class TProStringGrid;

// One control edit as the dispatch hands it over: the cell (display column for the edit text,
// real column for cell access), the rectangle (already mirrored for right to left), the width
// and height the control takes and the cell's colour.
struct TEditControlPlace {
    int DisplayCol = 0;
    int RealCol = 0;
    int Row = 0;
    QRect R;
    int W = 0;
    int H = 0;
    platform::TColor Color = platform::clWindow;
};

class TGridEditControls {
public:
    virtual ~TGridEditControls() = default;
    // Places, fills and shows the control of Type on the grid, gives it the focus and, where
    // the type takes one, posts the grid's EditStartChar to it. False when the set has no
    // control for the type (nothing is shown).
    virtual bool ShowControl(TProStringGrid& Grid, TEditorType Type, const TEditControlPlace& Place) = 0;
    // Writes the control's value back into (RealCol, Row) as the type says (nothing when Write
    // is false), validates it, and hides and disables the control. False when the validation
    // refused the value (the cell then holds what the validation left).
    virtual bool HideControl(TProStringGrid& Grid, TEditorType Type, int RealCol, int Row, bool Write) = 0;
    // The grid's control for Type, or null when it has none (yet).
    virtual QWidget* Control(TProStringGrid& Grid, TEditorType Type) = 0;
};

// The registered set, or null. One set serves every grid; it keeps the controls per grid.
TGridEditControls* GridEditControls();
// Called once, during static initialisation, by the editors feature.
void RegisterGridEditControls(TGridEditControls* Controls);
