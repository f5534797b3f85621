// The custom editor link: the base class's plumbing, the event filter that stands in front of
// the link's control, the popup, and the grid's showing and hiding of an edCustom cell.
#include "components/grid/core/ProgridEditLink.h"

#include "components/grid/core/GridColor.h"
#include "components/grid/core/Progrid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <utility>

namespace {

// Lists the keys that may end an edit. Whether one does is settled together with EditLinkKeepsKey,
// which lets the link claim some of them for its control.
bool EditLinkIsLeavingKey(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: return true;
    default: return IsGridNavigationKey(key);
    }
}

// Tab and Backtab reach the default, so no link setting can keep them in the control.
bool EditLinkKeepsKey(const TEditLink& link, int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down: return link.WantKeyUpDown;
    case Qt::Key_Left:
    case Qt::Key_Right: return link.WantKeyLeftRight;
    case Qt::Key_Home:
    case Qt::Key_End: return link.WantKeyHomeEnd;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return link.WantKeyPriorNext;
    case Qt::Key_Return:
    case Qt::Key_Enter: return link.WantKeyReturn;
    case Qt::Key_Escape: return link.WantKeyEscape;
    default: return false;
    }
}

// Stands in front of the link's control: the keys that end the edit, and leaving the control.
class TEditLinkHook : public QObject {
public:
    // The grid owns the hook, which is created once and pointed at a new link and control for
    // later edits. The active flag is held by address so that each event sees its current state.
    TEditLinkHook(TProStringGrid* grid, bool* active) : QObject(grid), FGrid(grid), FActive(active) {}
    QPointer<TEditLink> Link;
    // The control stood in front of, with its class: a control whose class has fallen back to a
    // base class is being destroyed (often among its link's members), and neither it nor its
    // link may be asked anything then.
    void Watch(QWidget* control)
    {
        FControl = control;
        FControlClass = control->metaObject();
    }

protected:
    // Returning true swallows the event. The first two tests come before anything else because the
    // rest asks the link and its control, which is allowed only during an edit and while both are
    // intact.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!Link || !*FActive)
            return false;
        if (watched == FControl && watched->metaObject() != FControlClass)
            return false;
        if (watched == FGrid->viewport()) {
            // A key the control was let keep and left unhandled would go on to the grid (the
            // control's parent) and move the cursor: it stays with the control.
            if (event->type() == QEvent::KeyPress && event == FKept) {
                FKept = nullptr;
                event->accept();
                return true;
            }
            return false;
        }
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            int k = key->key();
            if (FGrid->HasOption(goTabs) && (k == Qt::Key_Tab || k == Qt::Key_Backtab))
                event->accept(); // the grid keeps Tab for its cells, as its SubclassProc says
            // With WantKeyUpDown off, Down ends the edit and is swallowed. With it on, the event
            // is remembered in FKept, EditKeyDown returns at once and the control gets the key.
            const bool ends = EditLinkIsLeavingKey(k) && !EditLinkKeepsKey(*Link, k);
            FKept = EditLinkIsLeavingKey(k) && !ends ? event : nullptr;
            // EditKeyDown gets the key by reference and sets it to 0 once it has dealt with it, so
            // a key turned to 0 is swallowed even if it is not one that ends the edit.
            const int before = k;
            Link->EditKeyDown(watched, k, key->modifiers());
            return ends || (before != 0 && k == 0);
        }
        // Accepting the override makes Qt deliver the key as a normal press instead of firing a
        // shortcut, so that a key such as Escape reaches the branch above.
        if (event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (EditLinkIsLeavingKey(key->key()) && !EditLinkKeepsKey(*Link, key->key()))
                event->accept();
            return false;
        }
        // Focusing marks focus moves made by the link itself, which must not end the edit a second
        // time. Popup edits end through TEditLinkPopupHook instead.
        if (event->type() == QEvent::FocusOut && !Link->Focusing && Link->EditStyle == esInplace) {
            // Switching windows or opening a menu or drop-down list takes the focus only for a
            // while, so the edit stays open.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                return false;
            // A control built of several widgets may pass the focus among its children without
            // ending the edit.
            QWidget* control = Link->GetEditControl();
            QWidget* now = QApplication::focusWidget();
            if (control && now && (now == control || control->isAncestorOf(now)))
                return false;
            Link->EditExit(watched);
        }
        return false;
    }

private:
    TProStringGrid* FGrid;
    bool* FActive;
    QEvent* FKept = nullptr;
    QPointer<QObject> FControl;
    const QMetaObject* FControlClass = nullptr;
};

// The popup closing (a click outside it, or hidden by the grid) ends a popup edit.
class TEditLinkPopupHook : public QObject {
public:
    // The hook belongs to the popup and goes with it, while the link may go earlier and is
    // therefore held by a guarded pointer.
    TEditLinkPopupHook(QWidget* popup, TEditLink* link) : QObject(popup), FLink(link) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The code that closes the popup itself clears PopupForm before hiding it, so this
        // comparison lets through only a closing that came from elsewhere.
        if (event->type() == QEvent::Hide && FLink && FLink->PopupForm == watched)
            FLink->FormExit(watched);
        return false;
    }

private:
    QPointer<TEditLink> FLink;
};

} // namespace

TEditLink::TEditLink(QObject* AOwner) : QObject(AOwner) {}

TEditLink::~TEditLink()
{
    if (Grid && Grid->EditLink() == this)
        Grid->SetEditLink(nullptr);
    // The grid's hook no longer reaches this link, and the popup closing below is no exit.
    if (Grid && Grid->FEditLinkHook) {
        auto* hook = static_cast<TEditLinkHook*>(Grid->FEditLinkHook);
        if (hook->Link == this)
            hook->Link = nullptr;
    }
    // PopupForm is emptied before the widget is destroyed, so a Hide event sent on the way no
    // longer matches in the popup's hook.
    delete std::exchange(PopupForm, nullptr);
}

// Ends the edit for a leaving key the link does not keep, then passes the key's effect to the
// grid. The order matters: focus returns to the grid, Escape puts the old text back, the hide
// writes the control's value to the cell, and only then may the cursor move.
void TEditLink::EditKeyDown(QObject*, int& Key, Qt::KeyboardModifiers Shift)
{
    if (!Grid || !EditLinkIsLeavingKey(Key) || EditLinkKeepsKey(*this, Key))
        return;
    TProStringGrid* grid = Grid;
    Focusing = true;
    grid->setFocus(Qt::OtherFocusReason);
    Focusing = false;
    if (Key == Qt::Key_Escape) {
        // The control gets the old text too: the write-back of the hide then writes it.
        SetEditorValue(grid->OldCellText);
        grid->SetCurrentCell(grid->OldCellText);
    }
    // The cell is noted before hiding, since the write-back must go to the cell that was edited.
    // The active flag tells whether HideInplaceEdit has already closed the link's control.
    const int col = grid->Col();
    const int row = grid->Row();
    grid->HideInplaceEdit();
    if (grid->FEditLinkActive)
        grid->HideEditLinkControl(col, row);
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        grid->AdvanceEdit(grid->Col(), grid->Row(), false, true, !(Shift & Qt::ShiftModifier));
        Key = 0;
        break;
    // These keys are replayed as if typed in the grid, which moves the cursor. The remaining
    // leaving keys only close the edit; the event filter swallows them although Key stays set.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        int k = Key;
        grid->KeyDown(k, Shift);
        Key = 0;
        break;
    }
    default: break;
    }
}

// Besides moving the focus, this puts the hook in front of the control, so an edit that skips it
// would miss the leaving keys and the loss of focus. Calling it again is harmless, as Qt keeps a
// filter object only once per watched object.
void TEditLink::SetFocus(bool Value)
{
    if (!Grid)
        return;
    QWidget* control = GetEditControl();
    if (control) {
        auto* hook = static_cast<TEditLinkHook*>(Grid->FEditLinkHook);
        if (!hook) {
            hook = new TEditLinkHook(Grid, &Grid->FEditLinkActive);
            Grid->FEditLinkHook = hook;
        }
        hook->Link = this;
        hook->Watch(control);
        control->installEventFilter(hook);
        Grid->viewport()->installEventFilter(hook);
    }
    if (Value && control)
        control->setFocus(Qt::OtherFocusReason);
    else if (!Value)
        Grid->setFocus(Qt::OtherFocusReason);
}

// Takes back the filters SetFocus installed and hides the control. The hook itself stays with the
// grid for the next edit.
void TEditLink::RestoreWinProc()
{
    QWidget* control = GetEditControl();
    if (!control)
        return;
    if (Grid && Grid->FEditLinkHook) {
        control->removeEventFilter(Grid->FEditLinkHook);
        Grid->viewport()->removeEventFilter(Grid->FEditLinkHook);
    }
    control->hide();
}

// The grid line's width is taken off at the right and bottom: with a line of 1, an 80 by 20 cell
// gets a control of 79 by 19.
void TEditLink::SetRect(QRect R)
{
    QWidget* control = GetEditControl();
    if (!control || !Grid)
        return;
    const int line = Grid->GridLineWidth();
    control->setGeometry(R.left(), R.top(), R.width() - line, R.height() - line);
}

void TEditLink::SetVisible(bool Value)
{
    if (QWidget* control = GetEditControl())
        control->setVisible(Value);
}

// For a popup edit the parent is null until ShowEditLinkControl has made the popup.
QWidget* TEditLink::GetParent()
{
    if (EditStyle == esPopup)
        return PopupForm;
    return Grid ? Grid->viewport() : nullptr;
}

QString TEditLink::GetCellValue()
{
    return Grid ? Grid->Cells(Grid->RemapCol(Grid->Col()), Grid->Row()) : QString();
}

void TEditLink::SetCellValue(const QString& Value)
{
    if (Grid)
        Grid->UpdateEditingCell(Grid->RemapCol(Grid->Col()), Grid->Row(), Value);
}

// The value is stored while the grid still stands on the edited cell. Without a control there is
// no value, and the cell keeps its text.
void TEditLink::HideEditor()
{
    if (!Grid)
        return;
    if (GetEditControl())
        SetCellValue(GetEditorValue());
    const int col = Grid->Col();
    const int row = Grid->Row();
    Grid->HideInplaceEdit();
    if (Grid->FEditLinkActive)
        Grid->HideEditLinkControl(col, row);
    RestoreWinProc();
}

void TEditLink::EditExit(QObject*)
{
    HideEditor();
    // HideEditor normally closes the popup through the grid; this handles one still left. Deletion
    // is deferred because the call may come from the popup's own Hide event.
    if (EditStyle == esPopup && PopupForm) {
        QWidget* popup = PopupForm;
        PopupForm = nullptr;
        popup->hide();
        popup->deleteLater();
    }
}

void TEditLink::FormExit(QObject* Sender)
{
    if (!Grid)
        return;
    // The grid's in-place editor gets the value too, so that it holds no older text when the edit
    // is closed.
    if (TInplaceEdit* editor = Grid->InplaceEditor())
        editor->setText(GetEditorValue());
    // While the link is moving the focus itself, only the value is saved; closing is left to the
    // code that set Focusing.
    if (Focusing) {
        if (GetEditControl())
            SetCellValue(GetEditorValue());
    }
    else
        EditExit(Sender);
}

// --- the grid's side ---------------------------------------------------------------------------
TEditLink* TProStringGrid::EditLink() const
{
    return FEditLink.data();
}

// The link being replaced is neither closed nor deleted here.
void TProStringGrid::SetEditLink(TEditLink* Value)
{
    FEditLink = Value;
}

// Starts an edit in the cell at a displayed column, while the link and the event get the real one.
// The control must be created before it can be placed, styled and filled. The event comes after
// the default properties, so a handler can override them, and before the value, so the text goes
// into a finished control.
void TProStringGrid::ShowEditLinkControl(int ACol, int ARow)
{
    TEditLink* link = EditLink();
    if (!link || ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount())
        return;
    InplaceEditShown = true;
    EditControlActive = true;
    FEditLinkActive = true;
    const QRect r = CellRect(ACol, ARow);
    const int realCol = RemapCol(ACol);
    TCellVisuals seed;
    seed.Brush.Color = Color();
    seed.ColorTo = seed.Brush.Color;
    const TCellVisuals look = CellVisuals(ACol, ARow, false, false, true, seed);

    link->Grid = this;
    link->EditCell = QPoint(realCol, ARow);
    // The popup must exist before CreateEditor, which gets it as parent. Its size is held to at
    // least one pixel each way.
    if (link->EditStyle == esPopup) {
        if (link->AutoPopupWidth)
            link->PopupWidth = r.width();
        auto* popup = new QWidget(this, Qt::Popup | Qt::FramelessWindowHint);
        popup->move(viewport()->mapToGlobal(r.topLeft()));
        popup->resize(std::max(1, link->PopupWidth), std::max(1, link->PopupHeight));
        popup->installEventFilter(new TEditLinkPopupHook(popup, link));
        link->PopupForm = popup;
        FEditLinkPopup = popup;
        popup->show();
        link->CreateEditor(popup);
        link->SetRect(QRect(0, 0, link->PopupWidth, link->PopupHeight));
    } else {
        link->CreateEditor(viewport());
        link->SetRect(r);
    }
    link->SetVisible(true);
    link->SetCellProps(look.Brush.Color, GridQFont(look.Font));
    link->SetProperties();
    if (OnGetEditorProp)
        OnGetEditorProp(this, realCol, ARow, link);
    link->SetEditorValue(GetEditText(ACol, ARow));
    link->SetFocus(true);
    // The character that opened the edit is replayed as a key press: "a" is sent as key 65 with
    // the text "a". It is posted, not sent, so it arrives after this method has finished; Qt then
    // owns and deletes the event.
    if (!EditStartChar.isNull()) {
        if (QWidget* control = link->GetEditControl()) {
            const int key = EditStartChar.toUpper().unicode();
            QApplication::postEvent(control, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(EditStartChar)));
        }
    }
    EditStartChar = QChar();
}

// Closes the link's control and writes its value to the given cell. A second call returns early,
// since the active flag is already down.
void TProStringGrid::HideEditLinkControl(int ACol, int ARow)
{
    EditStartChar = QChar();
    TEditLink* link = EditLink();
    if (!link || !FEditLinkActive)
        return;
    // The flag drops before the write and the hiding, so that the focus loss they may cause is
    // ignored by the event filter and does not start another exit.
    FEditLinkActive = false;
    // A link without a control has no value: writing its empty one would clear the cell. A cell
    // the grid no longer has is not written either.
    if (link->GetEditControl() && ACol >= 0 && ARow >= 0 && ACol < ColCount() && ARow < RowCount())
        UpdateEditingCell(RemapCol(ACol), ARow, link->GetEditorValue());
    if (link->EditStyle == esInplace)
        link->SetVisible(false);
    link->RestoreWinProc();
    if (link->PopupForm) {
        QWidget* popup = link->PopupForm;
        // Emptied before the hide, or the popup's hook would take the closing for the user's and
        // call FormExit.
        link->PopupForm = nullptr;
        popup->hide();
        popup->deleteLater();
    }
    FEditLinkPopup = nullptr;
    EditControlActive = false;
    InplaceEditShown = false;
}
