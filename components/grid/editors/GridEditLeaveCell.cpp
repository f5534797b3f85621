/*
 * Decides what happens to a cell's text when a key ends an edit, and supplies the key tests and
 * grid lookup the controls share. LeaveCell first lets LeaveCellWriteAndTab write, validate and
 * handle Tab; only a key still open after that reaches DoneInplaceEdit. The editor is reached
 * through the callbacks of TLeaveCellEditor, so no control type is named here. Text and Reload
 * must be set, as they are called unchecked; CaretToEnd may be empty.
 */
#include "components/grid/editors/GridEditLeaveCell.h"
#include "components/grid/core/Progrid.h"
#include "components/grid/editors/GridEditControls.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <typeinfo>

namespace editors {

TProStringGrid* GridOfOwner(QWidget* Owner)
{
    // A null owner fails the cast too and is refused in the same way.
    auto* grid = dynamic_cast<TProStringGrid*>(Owner);
    if (!grid)
        throw std::bad_cast();
    return grid;
}

void SplitUnitText(const QString& Text, QString& Number, QString& Unit)
{
    // Only the leading number belongs to the edit: a digit inside the unit ("m2") stays there.
    qsizetype i = 0;
    // "-1,5 m2" splits into "-1,5" and " m2". The run is not checked to be a valid number, and a
    // text without one gives an empty Number. Number plus Unit is the whole Text again.
    while (i < Text.size() && (Text[i].isDigit() || Text[i] == QLatin1Char(',') || Text[i] == QLatin1Char('-') ||
                               Text[i] == QLatin1Char('.')))
        ++i;
    Number = Text.left(i);
    Unit = Text.mid(i);
}

bool IsEnterKey(int Key)
{
    return Key == Qt::Key_Return || Key == Qt::Key_Enter;
}

bool IsTabKey(int Key)
{
    return Key == Qt::Key_Tab || Key == Qt::Key_Backtab;
}

QString CurrentCellText(TProStringGrid& Grid, bool Wide)
{
    return Wide ? Grid.GetWideCells(Grid.RemapCol(Grid.Col()), Grid.Row()) : Grid.GetCurrentCell();
}

bool LeaveCellWriteAndTab(TProStringGrid& Grid, int Key, Qt::KeyboardModifiers Shift, const TLeaveCellEditor& E)
{
    // Other keys, Escape among them, pass without a write.
    if (IsTabKey(Key) || IsEnterKey(Key) || Key == Qt::Key_Up || Key == Qt::Key_Down) {
        const bool valid = Grid.EditControlValidate(E.Text(), E.Wide);
        if (!valid) {
            E.Reload(CurrentCellText(Grid, E.Wide));
            if (E.CaretToEnd)
                E.CaretToEnd();
            return true;
        }
        if (E.ReloadOnAccept)
            E.Reload(CurrentCellText(Grid, E.Wide));
    }
    if (IsTabKey(Key) && Grid.HasOption(goTabs)) {
        Grid.HideInplaceEdit();
        Grid.setFocus();
        Grid.TabEdit(Key == Qt::Key_Backtab || (Shift & Qt::ShiftModifier));
        return true;
    }
    return false;
}

void LeaveCell(TProStringGrid& Grid, int Key, Qt::KeyboardModifiers Shift, const TLeaveCellEditor& E)
{
    if (LeaveCellWriteAndTab(Grid, Key, Shift, E))
        return;
    if (Key == Qt::Key_Escape)
        E.Reload(CurrentCellText(Grid, E.Wide));
    Grid.DoneInplaceEdit(Key, Shift);
}

bool ClaimTab(TProStringGrid& Grid, QEvent* Event)
{
    // The event type is checked first, since the cast below is valid only for key events. Tab with
    // Ctrl or Alt is not claimed.
    if (Event->type() != QEvent::KeyPress || !Grid.HasOption(goTabs))
        return false;
    auto* key = static_cast<QKeyEvent*>(Event);
    return IsTabKey(key->key()) && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

void SendKeyToGrid(TProStringGrid& Grid, int Key, Qt::KeyboardModifiers Shift)
{
    // sendEvent delivers at once and takes no ownership, so the event can live on the stack.
    QKeyEvent press(QEvent::KeyPress, Key, Shift);
    QCoreApplication::sendEvent(&Grid, &press);
}

} // namespace editors
