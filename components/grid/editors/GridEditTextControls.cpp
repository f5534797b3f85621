// The text editor controls that end an edit by the leave-cell protocol: the spin edit, the wide
// edit, the edit with button and the unit edit.
#include "components/grid/core/Progrid.h"
#include "components/grid/editors/GridEditControls.h"
#include "components/grid/editors/GridEditLeaveCell.h"
#include "platform/FormatSettings.h"
#include "platform/MessageBeep.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace {

// A line edit's protocol view: its text, reloaded with the caret after the last character on a
// refusal.
editors::TLeaveCellEditor LineEditProtocol(QLineEdit* edit, bool wide, bool reloadOnAccept)
{
    // The lambdas hold the bare edit pointer, so the protocol object must not outlive the edit;
    // the callers here build it on the spot for a single LeaveCell call.
    editors::TLeaveCellEditor e;
    e.Text = [edit] { return edit->text(); };
    e.Reload = [edit](const QString& text) { edit->setText(text); };
    e.CaretToEnd = [edit] {
        edit->setCursorPosition(static_cast<int>(edit->text().size()));
        edit->update();
    };
    e.Wide = wide;
    e.ReloadOnAccept = reloadOnAccept;
    return e;
}

// A plain membership test. The caller's list decides the meaning: the spin edit also uses it to
// pick out the paging keys, and the controls differ in whether PageUp and PageDown end the edit.
bool IsLeaveKey(int key, std::initializer_list<int> keys)
{
    for (int k : keys)
        if (k == key)
            return true;
    return false;
}

} // namespace

// --- spin edit -------------------------------------------------------------------------------
TGridSpin::TGridSpin(QWidget* Owner) : TPsgSpinEdit(nullptr), Grid(editors::GridOfOwner(Owner))
{
    // The base is built without a parent and then moved into the viewport, so that its coordinates
    // are those of the cells. Grid is used unchecked here and in the handlers, so Owner must lead
    // to a grid.
    setParent(Grid->viewport());
    SetMinValue(0);
    SetMaxValue(100);
    SetIncrement(1);
    // An explicit hide also keeps Qt from showing the editor together with the viewport.
    hide();
}

// The base handler runs first, so DoClick reports the value it leaves behind and not the one
// before the click.
void TGridSpin::UpClick(QObject* sender)
{
    TPsgSpinEdit::UpClick(sender);
    DoClick(true);
}

void TGridSpin::DownClick(QObject* sender)
{
    TPsgSpinEdit::DownClick(sender);
    DoClick(false);
}

// Reports a step for the current cell through the one grid event that fits the spin type, reading
// the value with that type's getter. UpDown is true for up. An event without a handler is skipped.
void TGridSpin::DoClick(bool UpDown)
{
    TProStringGrid* g = Grid;
    switch (SpinType()) {
    case sptNormal:
        if (g->OnSpinClick)
            g->OnSpinClick(g, g->Col(), g->Row(), Value(), UpDown);
        break;
    case sptFloat:
        if (g->OnFloatSpinClick)
            g->OnFloatSpinClick(g, g->Col(), g->Row(), FloatValue(), UpDown);
        break;
    case sptDate:
        if (g->OnDateSpinClick)
            g->OnDateSpinClick(g, g->Col(), g->Row(), DateValue(), UpDown);
        break;
    case sptTime:
        if (g->OnTimeSpinClick)
            g->OnTimeSpinClick(g, g->Col(), g->Row(), TimeValue(), UpDown);
        break;
    default:
        break;
    }
}

// QWidget would use Tab to move the focus before keyPressEvent saw it, so a claimed Tab is handed
// over directly. The cast relies on ClaimTab returning true for key events alone.
bool TGridSpin::event(QEvent* event)
{
    if (editors::ClaimTab(*Grid, event)) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return TPsgSpinEdit::event(event);
}

// Whatever the reason for losing the focus, the grid is told to put the editor away before the
// base handles the event.
void TGridSpin::focusOutEvent(QFocusEvent* event)
{
    Grid->HideInplaceEdit();
    TPsgSpinEdit::focusOutEvent(event);
}

// Works in three stages: paging keys change a normal or float value and report it, leave keys go
// to the grid, and whatever remains reaches the base edit. For dates and times the paging keys are
// left to the base.
void TGridSpin::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool paging = IsLeaveKey(key, {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home});
    if (paging && (SpinType() == sptNormal || SpinType() == sptFloat)) {
        const bool flt = SpinType() == sptFloat;
        switch (key) {
        // A step is taken whole or not at all: with value 95, increment 10 and maximum 100, the
        // sum 105 is too large and the value stays 95 instead of stopping at 100. The integer sum
        // is widened to qint64 so that it cannot overflow before the comparison.
        case Qt::Key_PageUp:
            if (flt && FloatValue() + IncrementFloat() <= MaxFloatValue())
                SetFloatValue(FloatValue() + IncrementFloat());
            else if (!flt && qint64(Value()) + Increment() <= MaxValue())
                SetValue(qint64(Value()) + Increment());
            break;
        // The mirror of PageUp: with value 5, increment 10 and minimum 0 the value stays 5.
        case Qt::Key_PageDown:
            if (flt && FloatValue() - IncrementFloat() >= MinFloatValue())
                SetFloatValue(FloatValue() - IncrementFloat());
            else if (!flt && qint64(Value()) - Increment() >= MinValue())
                SetValue(qint64(Value()) - Increment());
            break;
        // End goes to the minimum and Home to the maximum, so Home counts as an upward move in the
        // event below.
        case Qt::Key_End:
            flt ? SetFloatValue(MinFloatValue()) : SetValue(MinValue());
            break;
        default: // Home
            flt ? SetFloatValue(MaxFloatValue()) : SetValue(MaxValue());
            break;
        }
        // The event follows each of these keys, even when the step was refused at the limit and
        // the value is unchanged.
        TProStringGrid* g = Grid;
        if (g->OnSpinClick)
            g->OnSpinClick(g, g->Col(), g->Row(), Value(), key == Qt::Key_PageUp || key == Qt::Key_Home);
    }
    // Up and Down leave the cell here and do not reach the base edit. After LeaveCell the handler
    // returns at once, so the key is not handled twice.
    if (IsLeaveKey(key, {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Up,
                         Qt::Key_Down})) {
        editors::LeaveCell(*Grid, key, event->modifiers(), LineEditProtocol(this, false, false));
        return;
    }
    if (paging && (SpinType() == sptNormal || SpinType() == sptFloat)) {
        event->accept(); // the value moved; the caret does not
        return;
    }
    TPsgSpinEdit::keyPressEvent(event);
}

// --- wide edit -------------------------------------------------------------------------------
TGridUniEdit::TGridUniEdit(QWidget* Owner) : TPsgUniEdit(nullptr), Grid(editors::GridOfOwner(Owner))
{
    setParent(Grid->viewport());
    setFrame(false);
    hide();
}

// Same detour as in the spin edit: a claimed Tab must reach keyPressEvent before Qt turns it into
// a focus change.
bool TGridUniEdit::event(QEvent* event)
{
    if (editors::ClaimTab(*Grid, event)) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return TPsgUniEdit::event(event);
}

void TGridUniEdit::focusOutEvent(QFocusEvent* event)
{
    Grid->HideInplaceEdit();
    TPsgUniEdit::focusOutEvent(event);
}

void TGridUniEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // PageUp and PageDown are not in this list and go to the base edit, unlike in the two button
    // edits below.
    if (IsLeaveKey(key, {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Up,
                         Qt::Key_Down})) {
        // The flags mark this editor as wide and ask for a reload after an accepted text too; the
        // spin edit passes false for both.
        editors::LeaveCell(*Grid, key, event->modifiers(), LineEditProtocol(this, true, true));
        return;
    }
    TPsgUniEdit::keyPressEvent(event);
}

// --- edit with button ------------------------------------------------------------------------
TGridEditBtn::TGridEditBtn(QWidget* Owner) : TPsgEditBtn(nullptr), Grid(editors::GridOfOwner(Owner))
{
    setParent(Grid->viewport());
    SetButtonCaption(QStringLiteral("..."));
    // The base calls OnClickBtn for a press on the button and for F4, so both end in ExtClick.
    OnClickBtn = [this](QObject* sender) { ExtClick(sender); };
    hide();
}

// The grid receives the current text and its answer replaces it. Everything is then selected, so
// the next typed character overwrites the answer.
void TGridEditBtn::ExtClick(QObject*)
{
    setText(Grid->EllipsClick(text()));
    setSelection(0, static_cast<int>(text().size()));
    update();
}

bool TGridEditBtn::event(QEvent* event)
{
    if (editors::ClaimTab(*Grid, event)) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return TPsgEditBtn::event(event);
}

void TGridEditBtn::focusOutEvent(QFocusEvent* event)
{
    // The button of the edit takes no focus; a popup (the context menu) is no leaving either.
    if (event->reason() != Qt::PopupFocusReason)
        Grid->HideInplaceEdit();
    TPsgEditBtn::focusOutEvent(event);
}

// Decides whether a typed character may go in, judging by the text, caret and selection before the
// insertion. It changes nothing itself: on true the base edit does the inserting. Some refusals
// beep, others are silent.
bool TGridEditBtn::AcceptChar(QChar Key)
{
    const ushort k = Key.unicode();
    const bool control = k == 8 || k == 9 || k == 13 || k == 27;
    const QString t = text();
    switch (Grid->EditorType) {
    case edEditBtn:
        return true;
    case edNumericEditBtn:
        // A minus belongs at the front, once: in "12" it is taken with the caret at 0, giving
        // "-12", and refused with a beep with the caret at 1.
        if (Key == QLatin1Char('-')) {
            if (t.contains(QLatin1Char('-')) || cursorPosition() != 0 || hasSelectedText()) {
                // A selection that starts at 0 and holds the minus is replaced: it may go in.
                if (!(hasSelectedText() && selectionStart() == 0 && selectedText().contains(QLatin1Char('-')))) {
                    platform::MessageBeep(0);
                    return false;
                }
            }
            return true;
        }
        // QChar::isDigit also accepts digits of other scripts; the limit of 128 turns those away,
        // without a beep.
        if (control || Key.isDigit())
            return k < 128 || control;
        platform::MessageBeep(0);
        return false;
    case edFloatEditBtn: {
        const platform::FormatSettings& fs = platform::DefaultFormatSettings();
        if (control || (Key.isDigit() && k < 128))
            return true;
        // Tested before the decimal separator, so if both were set to the same character it would
        // be refused.
        if (Key == fs.ThousandSeparator)
            return false;
        // A second separator is allowed when the present one is about to be replaced: with a point
        // as separator and ".5" selected in "1.5", typing a point gives "1.".
        if (Key == fs.DecimalSeparator)
            return !t.contains(Key) || selectedText().contains(Key);
        if (Key == QLatin1Char('-')) {
            // The insertion point is the start of the selection, if there is one; the caret may
            // stand at its other end.
            const int start = hasSelectedText() ? selectionStart() : cursorPosition();
            if (start == 0 && !t.contains(QLatin1Char('-')))
                return true;
            if (selectedText().contains(QLatin1Char('-')))
                return true;
            platform::MessageBeep(0);
            return false;
        }
        return false;
    }
    default:
        return false;
    }
}

// Leave keys are tested first, then typed characters are filtered, and what is left goes to the
// base, which handles paste, cut and F4. With Ctrl held, the leave keys are passed on to the base
// as well.
void TGridEditBtn::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (!(event->modifiers() & Qt::ControlModifier) &&
        IsLeaveKey(key, {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_PageUp,
                         Qt::Key_PageDown, Qt::Key_Up, Qt::Key_Down})) {
        editors::LeaveCell(*Grid, key, event->modifiers(), LineEditProtocol(this, false, true));
        return;
    }
    const QString typed = event->text();
    // Only single characters are filtered, backspace (8) among them; the numeric and float cases
    // let it through as a control character.
    if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && typed.size() == 1 &&
        (typed[0].isPrint() || typed[0].unicode() == 8) && !AcceptChar(typed[0])) {
        // Accepting the event keeps the refused character from travelling on to the parent widget.
        event->accept();
        return;
    }
    TPsgEditBtn::keyPressEvent(event);
}

// --- unit edit -------------------------------------------------------------------------------
TGridUnitEditBtn::TGridUnitEditBtn(QWidget* Owner) : TPsgUnitEditBtn(nullptr), Grid(editors::GridOfOwner(Owner))
{
    // No click handler is set here: the base class overrides BtnClick to open the menu of units.
    setParent(Grid->viewport());
    SetButtonCaption(QStringLiteral("..."));
    hide();
}

// Takes a cell's whole text and spreads it over the edit: the number becomes the text and the unit
// is painted beside it.
void TGridUnitEditBtn::SetCellText(const QString& Text)
{
    QString number, unit;
    editors::SplitUnitText(Text, number, unit);
    setText(number);
    // The caret at the start: a number wider than its place shows from its first character.
    setCursorPosition(0);
    SetUnitID(unit);
}

bool TGridUnitEditBtn::event(QEvent* event)
{
    if (editors::ClaimTab(*Grid, event)) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return TPsgUnitEditBtn::event(event);
}

void TGridUnitEditBtn::focusOutEvent(QFocusEvent* event)
{
    // Opening the unit menu takes the focus with the popup reason; without this test the editor
    // would be hidden as soon as its own menu appeared.
    if (event->reason() != Qt::PopupFocusReason)
        Grid->HideInplaceEdit();
    TPsgUnitEditBtn::focusOutEvent(event);
}

void TGridUnitEditBtn::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (IsLeaveKey(key, {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_PageUp,
                         Qt::Key_PageDown, Qt::Key_Up, Qt::Key_Down})) {
        // The cell keeps the number with its unit: both are written and reloaded together.
        editors::TLeaveCellEditor e;
        e.Text = [this] { return CellText(); };
        e.Reload = [this](const QString& text) { SetCellText(text); };
        editors::LeaveCell(*Grid, key, event->modifiers(), e);
        return;
    }
    TPsgUnitEditBtn::keyPressEvent(event);
}
