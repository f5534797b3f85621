// The two combo editors of the grid (TGridCombo on the flat combo, TGridUniCombo on the wide
// one): their ending keys, typed-text completion, history, list width, wheel and caret.
#include "components/grid/core/Progrid.h"
#include "components/grid/editors/GridEditControls.h"
#include "components/grid/editors/GridEditLeaveCell.h"

#include <QCursor>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QWheelEvent>

namespace {

bool ComboKeyIn(int key, std::initializer_list<int> keys)
{
    for (int k : keys)
        if (k == key)
            return true;
    return false;
}

} // namespace

// Owner must lead to a grid, since Grid is used at once. The editor becomes a child of the grid's
// viewport, so its position is in viewport coordinates, and it stays hidden until it is shown for
// a cell.
template <class Base>
TGridComboEditor<Base>::TGridComboEditor(QWidget* Owner, bool IsWide)
    : Base(static_cast<QWidget*>(nullptr)), Grid(editors::GridOfOwner(Owner)), Wide(IsWide)
{
    this->setParent(Grid->viewport());
    this->SetButtonWidth(16);
    this->SetDropDownCount(8);
    this->hide();
    // The wide combo tells the grid of every item the user picks from its list.
    if (Wide) {
        // activated is emitted for the user's choice, not for setCurrentIndex, so wheelEvent has
        // to report its own changes.
        QObject::connect(this, &QComboBox::activated, this, [this](int index) {
            if (Grid->OnComboChange)
                Grid->OnComboChange(Grid, Grid->Col(), Grid->Row(), index, this->itemText(index));
        });
    }
}

template <class Base>
QString TGridComboEditor<Base>::EditorText() const
{
    return this->currentText();
}

template <class Base>
void TGridComboEditor<Base>::SetEditorText(const QString& Text)
{
    const int index = this->findText(Text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (this->isEditable()) {
        // Selecting an item replaces the edit text, so the index is set first and the exact Text
        // last. Text that is not in the list is still shown.
        if (index >= 0)
            this->setCurrentIndex(index);
        this->setEditText(Text);
    } else {
        // With no match the index is -1, which leaves a non-editable combo with nothing selected.
        this->setCurrentIndex(index);
    }
}

template <class Base>
void TGridComboEditor<Base>::SizeDropDownWidth()
{
    int w = this->width();
    // A list that scrolls reserves 25 pixels beside the text. Without scrolling, a combo 100 wide
    // stays at 100 for a text of 95, but a text of 97 exceeds 100 - 5 and widens it to 105.
    const bool scroll = this->count() > DropDownCount();
    const QFontMetrics fm(Grid->font());
    for (int i = 0; i < this->count(); ++i) {
        const int t = fm.horizontalAdvance(this->itemText(i));
        if (scroll) {
            if (w - 25 < t)
                w = t + 25;
        } else if (w - 5 < t) {
            w = t + 8;
        }
    }
    this->SetDropWidth(w);
}

// Completes what was typed from the first item that begins with it, and selects the added part.
// Typing "Be" with an item "Berlin" shows "Berlin" with "rlin" selected; typing "r" then
// overwrites the selection, and the prefix becomes "Ber".
template <class Base>
void TGridComboEditor<Base>::DoChange()
{
    if (!LookupEnabled || !Grid->Lookup() || !this->isEditable())
        return;
    QLineEdit* edit = this->lineEdit();
    const QString text = edit->text();
    // Text from the selection onward is the previous completion, not typing, so only what stands
    // before it counts as the prefix.
    const int selStart = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const QString prefix = text.left(selStart);
    // Every string starts with an empty prefix, so without this test the first item would be
    // filled into an empty edit.
    if (prefix.isEmpty())
        return;
    const bool cs = Grid->LookupCaseSensitive();
    const QString key = cs ? prefix : prefix.toUpper();
    const auto complete = [&](const QString& item) {
        // The typed letters keep their case: "be" matching "Berlin" becomes "berlin". At most 255
        // characters are added.
        const QString completed = text.left(prefix.size()) + item.mid(prefix.size()).left(255);
        edit->setText(completed);
        edit->setSelection(static_cast<int>(prefix.size()), static_cast<int>(completed.size() - prefix.size()));
    };
    for (int i = 0; i < this->count(); ++i) {
        const QString item = this->itemText(i);
        if ((cs ? item : item.toUpper()).startsWith(key)) {
            // Selecting the item overwrites the edit, so complete() must come afterwards to put
            // back the typed letters and the selection.
            this->setCurrentIndex(i);
            complete(item);
            return;
        }
    }
    if (Wide)
        return;
    // The narrow combo also searches the grid's own lookup items. These are not in the list, so
    // the current index is left alone.
    for (const QString& item : Grid->LookupItems()) {
        if ((cs ? item : item.toUpper()).startsWith(key)) {
            complete(item);
            return;
        }
    }
}

template <class Base>
bool TGridComboEditor<Base>::event(QEvent* event)
{
    // Qt would use Tab to move the focus before keyPressEvent saw it. The cast relies on ClaimTab
    // answering true for key events only.
    if (editors::ClaimTab(*Grid, event)) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return Base::event(event);
}

template <class Base>
void TGridComboEditor<Base>::focusInEvent(QFocusEvent* event)
{
    Base::focusInEvent(event);
    if (!Grid->CaretFromClick || !this->isEditable())
        return;
    QLineEdit* edit = this->lineEdit();
    const QPoint p = this->mapFromGlobal(QCursor::pos());
    // When the pointer is outside the editor the caret stays where it is. CaretFromClick is
    // cleared only once a caret position has been set.
    if (p.x() < 0 || p.y() < 0 || p.x() > this->width() || p.y() > this->height())
        return;
    const int pos = edit->cursorPositionAt(edit->mapFrom(this, p));
    if (pos < 0)
        return;
    edit->deselect();
    edit->setCursorPosition(pos);
    Grid->CaretFromClick = false;
}

template <class Base>
void TGridComboEditor<Base>::focusOutEvent(QFocusEvent* event)
{
    // The list opening takes the focus for a while; that is no leaving.
    if (event->reason() != Qt::PopupFocusReason && this->isVisible() && !this->Dropped()) {
        // The text is read and stored before HideInplaceEdit closes the editor. The visibility
        // test above keeps an editor that is already hidden from closing the edit again.
        const QString text = EditorText();
        if (Grid->LookupHistory() && !text.isEmpty() && this->findText(text, Qt::MatchExactly) == -1)
            this->addItem(text);
        Grid->HideInplaceEdit();
    }
    Base::focusOutEvent(event);
}

template <class Base>
void TGridComboEditor<Base>::keyPressEvent(QKeyEvent* event)
{
    // Runs before the key is handled, while the editor is still open with its text.
    if (editors::IsEnterKey(event->key()) && OnReturnKey)
        OnReturnKey(this);
    // After a deletion DoChange must not run its completion, or the letters just removed would
    // come back on key release.
    LookupEnabled = event->key() != Qt::Key_Backspace && event->key() != Qt::Key_Delete;
    if (Wide)
        KeyDownUniCombo(event);
    else
        KeyDownCombo(event);
}

template <class Base>
void TGridComboEditor<Base>::KeyDownCombo(QKeyEvent* event)
{
    int key = event->key();
    const Qt::KeyboardModifiers shift = event->modifiers();
    // A pure drop-down list counts as dropped even when closed: it has no caret, so Left and Right
    // leave the cell, while Up and Down go to the base class.
    const bool dropped = this->Style() == csDropDownList || this->Dropped();
    // In an open edit Left and Right stay with the caret, and Up, Down, the page keys and End
    // leave the cell. Alt+Down is exempt so that the base class can open the list.
    const bool ending =
        dropped ? ComboKeyIn(key, {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape,
                                   Qt::Key_Left, Qt::Key_Right})
                : ComboKeyIn(key, {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape,
                                   Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Up, Qt::Key_Down}) &&
                      !(key == Qt::Key_Down && (shift & Qt::AltModifier));
    if (!ending) {
        Base::keyPressEvent(event);
        return;
    }
    event->accept();
    TProStringGrid* grid = Grid;
    // The cell's text is restored before anything is written, so leaving with Escape puts back the
    // old value.
    if (key == Qt::Key_Escape)
        SetEditorText(grid->GetCurrentCell());
    // These callbacks let the shared leaving code read, reload and place the caret without knowing
    // the type of editor. They capture this, so the editor must outlive the call.
    editors::TLeaveCellEditor e;
    e.Text = [this] { return EditorText(); };
    e.Reload = [this](const QString& text) { SetEditorText(text); };
    e.CaretToEnd = [this] {
        if (QLineEdit* edit = this->lineEdit())
            edit->setCursorPosition(static_cast<int>(edit->text().size()));
        this->update();
    };
    // True means the key has been dealt with completely; going on would finish the edit a second
    // time.
    if (editors::LeaveCellWriteAndTab(*grid, key, shift, e))
        return;
    if (dropped) {
        // The edit closes first, so the grid receives Left or Right with no editor open. The key
        // is then zeroed so that DoneInplaceEdit does not act on the same arrow again.
        grid->HideInplaceEdit();
        if (key == Qt::Key_Left || key == Qt::Key_Right)
            editors::SendKeyToGrid(*grid, key, shift);
        if (ComboKeyIn(key, {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down}))
            key = 0;
    }
    grid->DoneInplaceEdit(key, shift);
}

// Unlike KeyDownCombo, this hands each ending key unchanged to DoneInplaceEdit, Left and Right
// included, and does no writing of its own.
template <class Base>
void TGridComboEditor<Base>::KeyDownUniCombo(QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers shift = event->modifiers();
    const bool dropped = this->Style() == csDropDownList || this->Dropped();
    const bool ending = dropped ? ComboKeyIn(key, {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter,
                                                   Qt::Key_Escape, Qt::Key_Left, Qt::Key_Right})
                                : ComboKeyIn(key, {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter,
                                                   Qt::Key_Escape, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End,
                                                   Qt::Key_Up, Qt::Key_Down});
    if (!ending) {
        Base::keyPressEvent(event);
        return;
    }
    event->accept();
    TProStringGrid* grid = Grid;
    if (key == Qt::Key_Escape) {
        const QString wide = grid->GetWideCells(grid->RemapCol(grid->Col()), grid->Row());
        if (this->isEditable())
            this->setEditText(wide);
        const int index = this->findText(grid->GetCurrentCell(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            this->setCurrentIndex(index);
    }
    // The grid writes and checks the wide text as the edit closes (HideEditControl).
    grid->DoneInplaceEdit(key, shift);
}

template <class Base>
void TGridComboEditor<Base>::keyReleaseEvent(QKeyEvent* event)
{
    // The release of Enter is kept from the base class, as its press was already handled here as
    // an ending key.
    if (!editors::IsEnterKey(event->key()))
        Base::keyReleaseEvent(event);
    // Completion waits for the release because the edit holds the typed character by then. The
    // press may have closed the editor, in which case there is nothing to complete.
    if (this->isVisible())
        DoChange();
}

template <class Base>
void TGridComboEditor<Base>::wheelEvent(QWheelEvent* event)
{
    // An unaccepted wheel event would travel on to the parent and could scroll the grid under the
    // editor.
    event->accept();
    int index = this->currentIndex();
    if (event->angleDelta().y() < 0) {
        if (index + 1 < this->count())
            ++index;
    } else if (index > 0) {
        --index;
    }
    // The handlers below run even when the index stops at an end: on the last of 3 items, wheeling
    // down reports 2 again. An empty list reports -1, so handlers must accept that value.
    this->setCurrentIndex(index);
    TProStringGrid* g = Grid;
    if (g->OnComboChange)
        g->OnComboChange(g, g->Col(), g->Row(), index, this->itemText(index));
    if (g->OnComboObjectChange)
        g->OnComboObjectChange(g, g->Col(), g->Row(), index, g->ComboObject(index));
}

// The member bodies live in this source file, so other units can link only to the instantiations
// named here; a further base class needs its own line.
template class TGridComboEditor<TASGComboBox>;
template class TGridComboEditor<TASGUniComboBox>;
