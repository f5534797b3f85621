/*
 * Connects a Qt line edit to the conversions in PsgspinValues: a step or setter parses the current
 * text, computes a new value and writes it back as text already brought into the limits. Arrow
 * buttons and the Up and Down keys meet in Step, through the virtual UpClick and DownClick. Typed
 * keys and input-method text go through IsValidChar, while paste, cut, middle-click and the
 * context menu are gated by ClipboardAllowed. Geometry runs through PlaceButton, which must follow
 * a change of size, direction or button width, because it sets both the button's place and the
 * text margins.
 */
#include "components/grid/editors/PsgspinEdit.h"

#include "platform/MessageBeep.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>

TPsgSpinEdit::TPsgSpinEdit(QWidget* parent) : QLineEdit(parent)
{
    // The button must exist before anything that reaches PlaceButton or resizeEvent, since both
    // use it unchecked. As a child widget it is deleted by Qt with the edit.
    SpinButton = new TPsgSpinButton(this);
    SpinButton->SetBounds(0, 0, 15, 17);
    SpinButton->setVisible(true);
    SpinButton->SetFocusControl(this);
    // The lambdas call the virtual methods, so a subclass that overrides UpClick or DownClick also
    // receives the button's steps.
    SpinButton->OnUpClick = [this](QObject* sender) { UpClick(sender); };
    SpinButton->OnDownClick = [this](QObject* sender) { DownClick(sender); };
    setText(QStringLiteral("0"));
    setFocusPolicy(Qt::StrongFocus);
    PlaceButton();
}

int TPsgSpinEdit::Value() const { return SpinTextToInt(Settings, text()); }

// Takes 64 bits so that a step past the int range arrives whole and is limited in SpinIntToText
// instead of wrapping. With typing disabled the whole text is selected again after the write.
void TPsgSpinEdit::SetValue(qint64 value)
{
    setText(SpinIntToText(Settings, value));
    if (!EditorEnabled)
        selectAll();
}

double TPsgSpinEdit::FloatValue() const { return SpinTextToFloat(Settings, text()); }

void TPsgSpinEdit::SetFloatValue(double value) { setText(SpinFloatToText(Settings, value)); }

platform::TDateTime TPsgSpinEdit::DateValue() const { return SpinTextToDate(Settings, text()); }

void TPsgSpinEdit::SetDateValue(platform::TDateTime value)
{
    // setText moves the caret to the end. It is put back because its position decides which date
    // field the next step changes.
    const int caret = cursorPosition();
    setText(SpinDateToText(Settings, value));
    setCursorPosition(caret);
}

platform::TDateTime TPsgSpinEdit::TimeValue() const { return SpinTextToTime(text()); }

void TPsgSpinEdit::SetTimeValue(platform::TDateTime value)
{
    const int caret = cursorPosition();
    setText(SpinTimeToText(value));
    setCursorPosition(caret);
}

// Reads the existing text under the new type and writes it back in that type's form. Text that
// does not parse takes the new type's fallback, while "0", the text of a new edit, becomes the
// current date for sptDate.
void TPsgSpinEdit::SetSpinType(TPsgSpinType type)
{
    Settings.SpinType = type;
    switch (type) {
    case sptNormal: SetValue(Value()); break;
    case sptFloat: SetFloatValue(FloatValue()); break;
    case sptDate: SetDateValue(DateValue()); break;
    case sptTime: SetTimeValue(TimeValue()); break;
    }
}

void TPsgSpinEdit::SetPrecision(int precision)
{
    // A negative precision becomes 0, which selects the general number form. Rewriting rounds the
    // stored text for good: 1.239 at precision 2 becomes 1.24, and going back to 3 gives 1.240.
    Settings.Precision = std::max(0, precision);
    if (Settings.SpinType == sptFloat)
        SetFloatValue(FloatValue());
}

void TPsgSpinEdit::SetDirection(TSpinDirection direction)
{
    if (direction == SpinButton->Direction())
        return;
    // The new direction can change the button's width, so the button and the text margins are laid
    // out again afterwards.
    SpinButton->SetDirection(direction);
    PlaceButton();
}

void TPsgSpinEdit::SetSpinFlat(bool flat)
{
    // The flag goes to both Flat, used by the themed and classic looks, and the base class's own
    // setting, so the buttons stay consistent whichever look draws them.
    SpinFlat = flat;
    SpinButton->UpButton->Flat = flat;
    SpinButton->DownButton->Flat = flat;
    SpinButton->UpButton->SetBaseFlat(flat);
    SpinButton->DownButton->SetBaseFlat(flat);
}

void TPsgSpinEdit::SetSpinTransparent(bool transparent)
{
    SpinTransparent = transparent;
    SpinButton->UpButton->SetTransparent(transparent);
    SpinButton->DownButton->SetTransparent(transparent);
    PlaceButton();
}

void TPsgSpinEdit::Step(bool up)
{
    if (isReadOnly()) {
        platform::MessageBeep(0);
        return;
    }
    // Must be read before the text is written: for dates and times it selects the field to step,
    // and setText would already have moved it to the end.
    const int caret = cursorPosition();
    switch (Settings.SpinType) {
    case sptNormal:
        // Both operands are widened first, so 2147483647 plus 1 does not overflow and SetValue
        // brings it back into range.
        SetValue(qint64(Value()) + (up ? 1 : -1) * qint64(Settings.Increment));
        break;
    case sptFloat:
        SetFloatValue(FloatValue() + (up ? 1 : -1) * Settings.IncrementFloat);
        break;
    case sptDate:
    case sptTime:
        setText(SpinStepText(Settings, text(), caret, up));
        setCursorPosition(caret);
        break;
    }
}

void TPsgSpinEdit::UpClick(QObject*) { Step(true); }
void TPsgSpinEdit::DownClick(QObject*) { Step(false); }

bool TPsgSpinEdit::IsValidChar(QChar& key)
{
    return SpinIsValidChar(Settings, key, text(), cursorPosition(), hasSelectedText(), EditorEnabled);
}

// The order of the tests matters: stepping, Enter, Delete and the clipboard keys are settled
// before the character filter, and whatever carries no character or is combined with Ctrl or Alt
// goes to QLineEdit unfiltered.
void TPsgSpinEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        event->key() == Qt::Key_Up ? UpClick(this) : DownClick(this);
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && ReturnIsTab) {
        // Enter moves on like Tab: the key itself goes no further, a Tab is posted to this edit.
        QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Delete && !EditorEnabled) {
        event->accept();
        return;
    }
    if (editors::IsPasteOrCut(event)) {
        event->matches(QKeySequence::Paste) ? PasteFromClipboard() : CutToClipboard();
        event->accept();
        return;
    }
    QChar key = editors::TypedChar(event);
    if (key.isNull() || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // IsValidChar may replace the key through its reference. A refused key is set to null, which
    // skips OnKeyPress and ends the event below.
    if (!IsValidChar(key)) {
        key = QChar(0);
        platform::MessageBeep(0);
    }
    if (!key.isNull() && OnKeyPress)
        OnKeyPress(this, key);
    if (key.isNull()) {
        event->accept();
        return;
    }
    // Control codes and unchanged characters travel on in the original event.
    if (key.unicode() < 32 || key == editors::TypedChar(event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // QLineEdit inserts the event's text, so a replaced key needs a new event. With "." as decimal
    // and "," as thousand separator, a typed "," in a float edit is inserted as ".".
    QKeyEvent replaced(QEvent::KeyPress, event->key(), event->modifiers(), QString(key));
    QLineEdit::keyPressEvent(&replaced);
}

void TPsgSpinEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // Text committed by an input method passes the same key rules as typed text.
    QString accepted;
    // The loop variable is a copy, so a separator swapped by IsValidChar ends up in the accepted
    // text. Events with only preedit text have nothing to check and pass on unchanged below.
    for (QChar c : event->commitString()) {
        if (IsValidChar(c))
            accepted += c;
        else
            platform::MessageBeep(0);
    }
    if (accepted == event->commitString()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // Preedit text, attributes and replacement range are kept, so the composition continues and
    // only the committed characters differ.
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(accepted, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
}

void TPsgSpinEdit::PasteFromClipboard()
{
    if (ClipboardAllowed())
        paste();
}

void TPsgSpinEdit::CutToClipboard()
{
    if (ClipboardAllowed())
        cut();
}

void TPsgSpinEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (editors::IsMiddlePaste(event) && !ClipboardAllowed())
        return;
    QLineEdit::mouseReleaseEvent(event);
}

void TPsgSpinEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    if (!ClipboardAllowed())
        editors::DisablePasteAndCut(menu);
    // popup returns at once, so the menu has to outlive this call and deletes itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TPsgSpinEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // A left click that brings the focus keeps the caret where the user put it. With typing
    // disabled everything is selected anyway.
    const bool mouseDown = QApplication::mouseButtons() & Qt::LeftButton && event->reason() == Qt::MouseFocusReason;
    if (AutoSelect && (!mouseDown || !EditorEnabled))
        selectAll();
}

// Rewrites the text only if its value lies outside the limits, leaving valid text as typed. The
// setter does the limiting: with limits 0 and 100, "250" is written as "100".
void TPsgSpinEdit::ClampOnExit()
{
    switch (Settings.SpinType) {
    case sptNormal:
        if (CheckValue(Settings, Value()) != Value())
            SetValue(Value());
        break;
    case sptFloat:
        if (CheckFloatValue(Settings, FloatValue()) != FloatValue())
            SetFloatValue(FloatValue());
        break;
    case sptDate:
        if (CheckDateValue(Settings, DateValue()) != DateValue())
            SetDateValue(DateValue());
        break;
    case sptTime:
        // Times have no limits of their own; the text is only written again in its normal form.
        if (CheckDateValue(Settings, TimeValue()) != TimeValue())
            SetTimeValue(TimeValue());
        break;
    }
}

void TPsgSpinEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    ClampOnExit();
}

int TPsgSpinEdit::FrameWidth() const
{
    return hasFrame() ? 2 : 0;
}

int TPsgSpinEdit::GetMinHeight() const
{
    const int system = QFontMetrics(QApplication::font()).height();
    const int own = QFontMetrics(font()).height();
    // With both fonts 16 pixels high this gives 16 + 4 + 2 = 22, or 26 with a frame.
    int result = own + std::min(system, own) / 4 + 2;
    if (hasFrame())
        result += 4; // 4 x the border height of one pixel
    return result;
}

platform::TRect TPsgSpinEdit::EditRect() const
{
    const int offset = hasFrame() ? 0 : 1;
    const int clientWidth = width() - 2 * FrameWidth();
    const int clientHeight = height() - 2 * FrameWidth();
    // At width 100 with a button 15 wide, the right edge is 96 - 15 - 2 = 79 with a frame and 100
    // - 15 - 2 - 1 = 82 without.
    return {offset, offset, clientWidth - SpinButton->width() - 2 - offset, clientHeight + 1};
}

// Keeps the button's current width and moves it to the right edge, then reserves that space
// through the text margins so the text never runs under it. Framed, 100 wide with a 15 wide
// button: the button starts at 2 + 100 - 15 - 5 = 82 and the right margin is 96 - 79 = 17.
void TPsgSpinEdit::PlaceButton()
{
    const int frame = FrameWidth();
    const int d = hasFrame() ? 5 : 1;
    SpinButton->SetBounds(frame + width() - SpinButton->width() - d, frame, SpinButton->width(),
                          std::max(1, height() - d));
    const platform::TRect r = EditRect();
    const int clientWidth = width() - 2 * frame;
    setTextMargins(r.Left, 0, clientWidth - r.Right, 0);
}

void TPsgSpinEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    if (height() < GetMinHeight()) {
        // Growing to the minimum height causes another resize event, and that one places the
        // button.
        resize(width(), GetMinHeight());
        return;
    }
    PlaceButton();
}
