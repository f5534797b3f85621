// What the windows hear from the grid's keyboard and mouse besides the check boxes: the cursor
// about to move to a cell, each typed character and a double click on a cell.
#include "components/grid/core/Progrid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>

bool TProStringGrid::SelectCell(int ACol, int ARow)
{
    if (!TBaseGrid::SelectCell(ACol, ARow))
        return false;
    bool canSelect = true;
    if (OnSelectCell)
        OnSelectCell(this, RemapCol(ACol), ARow, canSelect);
    return canSelect;
}

void TProStringGrid::KeyPress(QChar& Key)
{
    // The handler speaks first: a discarded key opens no editor and moves nothing.
    if (OnKeyPress)
        OnKeyPress(this, Key);
    // A character typed on the grid itself (not in its editor) passes the grid's own rules.
    if (!Key.isNull() && (!FCharFromGrid || WMChar(Key)))
        TBaseGrid::KeyPress(Key);
}

void TProStringGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    TBaseGrid::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const TGridCoord c = MouseCoord(int(event->position().x()), int(event->position().y()));
    if (c.X < 0 || c.Y < 0)
        return; // beside or below the cells: no cell was double-clicked
    const TGridCoord base = BaseCell(RemapCol(c.X), c.Y);
    if (OnDblClickCell)
        OnDblClickCell(this, base.Y, base.X);
}
