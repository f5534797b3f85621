#pragma once
// The one way the text editor controls of the grid end an edit on a key (the leave-cell
// protocol), shared by the spin edit, wide edit, combos and button edits: the key's text goes
// into the current cell and is validated; a refused value reloads the cell's text and keeps the
// control open; Tab with goTabs moves on through TabEdit; Escape reloads the cell's text so the
// write-back keeps the old value; then the grid's DoneInplaceEdit ends the edit.
#include <QString>
#include <Qt>
#include <functional>

class QEvent;
class QWidget;
class TProStringGrid;

namespace editors {

struct TLeaveCellEditor {
    std::function<QString()> Text;             // the editor's text as the cell keeps it
    std::function<void(const QString&)> Reload; // shows a cell text in the editor
    std::function<void()> CaretToEnd;          // after a refusal; empty: the caret stays
    bool Wide = false;                         // wide cell text (SetWideCells, ValidateCellWide)
    bool ReloadOnAccept = true;                // show what the validator wrote back
};

bool IsEnterKey(int Key);
bool IsTabKey(int Key);
// Steps 2 and 3 of the protocol (write, validate, Tab). True when the key is done with:
// refused (the control stays) or moved on by Tab.
bool LeaveCellWriteAndTab(TProStringGrid& Grid, int Key, Qt::KeyboardModifiers Shift, const TLeaveCellEditor& E);
// The whole protocol for an ending key.
void LeaveCell(TProStringGrid& Grid, int Key, Qt::KeyboardModifiers Shift, const TLeaveCellEditor& E);
// The cell text the editor reloads: wide or plain text of the current cell.
QString CurrentCellText(TProStringGrid& Grid, bool Wide);
// A Tab key event claimed for the control when the grid has goTabs (CMWantSpecialKey): the
// focus chain does not take it and the control hands it to its own key handling. True when it
// is to be claimed.
bool ClaimTab(TProStringGrid& Grid, QEvent* Event);
// Sends a key press to the grid, as the grid's own KeyDown would see it.
void SendKeyToGrid(TProStringGrid& Grid, int Key, Qt::KeyboardModifiers Shift);

} // namespace editors
