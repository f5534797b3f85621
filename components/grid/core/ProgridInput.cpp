// What the windows hear from the grid's keyboard besides the mouse (ProgridMouse.cpp): the cursor
// about to move to a cell, each typed character, and the focus leaving the grid.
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
    if (!Key.isNull())
        TBaseGrid::KeyPress(Key);
}

void TProStringGrid::focusOutEvent(QFocusEvent* event)
{
    TBaseGrid::focusOutEvent(event);
    // The in-place editor is part of the grid: focus moving into it is no exit.
    const QWidget* to = QApplication::focusWidget();
    if (to && (to == this || isAncestorOf(to)))
        return;
    if (OnExit)
        OnExit(this);
}
