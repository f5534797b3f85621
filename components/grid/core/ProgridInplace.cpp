// The grid's control over its in-place editor: opening and closing it, an edit ended on a key,
// the ellipsis button, the key release, the editor's Tab, and the combo boxes' notifications.
#include "components/grid/core/Progrid.h"
#include "components/grid/core/ProgridInplaceEdit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <utility>

namespace {

// Puts the grid's SubclassProc in front of an editor's own event handling.
class TEditorHook : public QObject {
public:
    explicit TEditorHook(TProStringGrid* grid) : QObject(grid), FGrid(grid) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The default editor losing the focus has ended an edit.
        if (event->type() == QEvent::FocusOut && watched == FGrid->InplaceEditor()) {
            FGrid->DoneEditing();
            return false;
        }
        return FGrid->SubclassProc(watched, event);
    }

private:
    TProStringGrid* FGrid;
};

// A combo's list closing: the list's view is hidden with its popup.
class TComboCloseUpHook : public QObject {
public:
    TComboCloseUpHook(QObject* parent, std::function<void()> closeUp)
        : QObject(parent), FCloseUp(std::move(closeUp))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            FCloseUp();
        return false;
    }

private:
    std::function<void()> FCloseUp;
};

bool IsArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
}

} // namespace

TInplaceEdit* TProStringGrid::CreateEditor()
{
    auto* editor = new TProInplaceEdit(this); // parented to the viewport
    SubclassEditor(editor);
    return editor;
}

void TProStringGrid::ShowInplaceEdit()
{
    // A check box, radio or button is edited by clicking it, never by typing over it.
    if (HasStaticEdit(RemapCol(Col()), Row()))
        return;
    ApplyEditLimit(); // before the editor takes the cell's text, and again once it exists
    ShowEditor();
    ApplyEditLimit();
    FEditorShown = FEditorShown || EditorMode();
    if (EditorMode())
        ArmValidate();
}

void TProStringGrid::HideInplaceEdit()
{
    if (!EditorMode() && !FEditorShown)
        return;
    HideEditor();
    HideEditControl(Col(), Row());
    FEditorShown = false;
    SelectCell(Col(), Row());
}

void TProStringGrid::DoneInplaceEdit(int Key, Qt::KeyboardModifiers Shift)
{
    FDoneInplaceEdit = true;
    HideInplaceEdit();
    if (EditorMode()) { // the edited text was refused: editing goes on in the same cell
        FDoneInplaceEdit = false;
        return;
    }
    const QWidget* focusBefore = QApplication::focusWidget();
    if (Key == Qt::Key_Tab || Key == Qt::Key_Backtab)
        TabEdit(Key == Qt::Key_Backtab || (Shift & Qt::ShiftModifier));
    else if (IsArrow(Key))
        KeyDown(Key, Shift);
    // A Tab that sent the focus on to the next control (TabToNextAtEnd) leaves it there.
    const QWidget* focus = QApplication::focusWidget();
    const bool tabbedAway = focus != focusBefore && focus && focus != this && !isAncestorOf(focus);
    // The grid taking the focus must not open the editor again at once.
    const bool alwaysEdit = Navigation()->AlwaysEdit();
    Navigation()->SetAlwaysEdit(false);
    if (!tabbedAway)
        setFocus();
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
        AdvanceEdit(Col(), Row(), false, true, !(Shift & Qt::ShiftModifier));
    Navigation()->SetAlwaysEdit(alwaysEdit);
    FDoneInplaceEdit = false;
}

void TProStringGrid::DoneEditing()
{
    if (OnEditingDone)
        OnEditingDone(this);
}

QString TProStringGrid::EllipsClick(const QString& Value)
{
    QString result = Value;
    if (OnEllipsClick)
        OnEllipsClick(this, RemapCol(Col()), Row(), result);
    return result;
}


bool TProStringGrid::SubclassProc(QObject*, QEvent* Message)
{
    if (Message->type() != QEvent::KeyPress || !HasOption(goTabs))
        return false;
    auto* key = static_cast<QKeyEvent*>(Message);
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
        return false;
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    DoneInplaceEdit(key->key(), key->modifiers());
    return true;
}

void TProStringGrid::SubclassEditor(QWidget* Editor)
{
    if (!FEditorHook)
        FEditorHook = new TEditorHook(this);
    Editor->installEventFilter(FEditorHook);
}

void TProStringGrid::UnsubclassEditor(QWidget* Editor)
{
    if (FEditorHook)
        Editor->removeEventFilter(FEditorHook);
}

// --- keys ------------------------------------------------------------------------------------
void TProStringGrid::keyPressEvent(QKeyEvent* event)
{
    // Any key ends panning; the key itself still does its work.
    if (FPanning)
        StopPanning();
    if (WMKeyDown(*event))
        GridKeyChar(*event);
}

void TProStringGrid::keyReleaseEvent(QKeyEvent* event)
{
    // A held key repeats its press, not its release: only the last release counts.
    if (event->isAutoRepeat()) {
        TBaseGrid::keyReleaseEvent(event);
        return;
    }
    int key = event->key();
    KeyUp(key, event->modifiers());
    TBaseGrid::keyReleaseEvent(event);
}

void TProStringGrid::KeyUp(int& Key, Qt::KeyboardModifiers)
{
    switch (Key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
        FLookupText.clear();
        break;
    default:
        break;
    }
    if (!Navigation()->AlwaysEdit())
        return;
    const bool tab = (Key == Qt::Key_Tab || Key == Qt::Key_Backtab) && HasOption(goTabs);
    if ((IsArrow(Key) || tab) && !EditorMode())
        ShowInplaceEdit();
}

// --- combo notifications ---------------------------------------------------------------------
void TProStringGrid::ConnectComboEditor(QComboBox* Combo, bool CellControl)
{
    // The cell a combo speaks for: the current cell for the editor, its own cell for a control
    // placed in a cell (the cursor need not be there).
    const auto cell = [this, Combo, CellControl](int& c, int& r) {
        c = RemapCol(Col());
        r = Row();
        if (!CellControl)
            return;
        for (int i = 0; i < FControlList.Count(); ++i) {
            const TControlItem* item = FControlList.GetControl(i);
            if (item->Control == Combo) {
                c = item->Col;
                r = RemapRow(item->Row);
                return;
            }
        }
    };
    QObject::connect(Combo, &QComboBox::activated, this, [this, Combo, CellControl, cell](int index) {
        int c = 0, r = 0;
        cell(c, r);
        if (OnComboChange)
            OnComboChange(this, c, r, index, index < 0 ? QString() : Combo->itemText(index));
        if (!CellControl && OnComboObjectChange)
            OnComboObjectChange(this, c, r, index, ComboObject(index));
    });
    if (QLineEdit* edit = Combo->lineEdit()) {
        QObject::connect(edit, &QLineEdit::textEdited, this, [this, cell](const QString& text) {
            int c = 0, r = 0;
            cell(c, r);
            if (OnComboChange)
                OnComboChange(this, c, r, -1, text);
        });
    }
    auto* closeUp = new TComboCloseUpHook(Combo, [this, cell] {
        int c = 0, r = 0;
        cell(c, r);
        if (OnComboCloseUp)
            OnComboCloseUp(this, r, c);
    });
    Combo->view()->installEventFilter(closeUp);
    // The grid's destructor removes it: the combo's list hides as the combo goes, after it.
    std::erase_if(FComboHooks, [](const QPointer<QObject>& hook) { return hook.isNull(); });
    FComboHooks.emplace_back(closeUp);
}
