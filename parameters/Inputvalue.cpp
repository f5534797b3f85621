/*
 * Runs the value window: key presses in the edit box and the list first reach an event filter,
 * which turns them into characters for the key handlers. Enter and OK both end in CheckInputValue,
 * which either refuses the text and keeps the window open or stores the normalised value and
 * closes. The result code follows the Accepted flag.
 */
#include "parameters/Inputvalue.h"

#include "app/texts/EnglishTexts.h"
#include "app/texts/Logo.h"
#include "app/design/DialogPlacement.h"
#include "parameters/InputValueCheck.h"
#include "platform/DialogService.h"
#include "app/texts/MessageTexts.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

TInputValueForm* InputValueForm = nullptr;

namespace {

bool IsEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The character a key press types, as the key handlers see it; null for keys that type
// nothing (arrows, Delete, Home), for shortcuts and for Escape and Tab, which the edit box and
// the dialog keep handling themselves (Escape leaves the dialog, Tab moves the focus).
QChar TypedChar(const QKeyEvent* event)
{
    if (IsEnter(event->key()))
        return QChar(u'\r');
    if (event->key() == Qt::Key_Backspace)
        return QChar(u'\b');
    // Enter and Backspace are tested before the modifiers, so Ctrl+Backspace still counts as a
    // backspace.
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier))
        return QChar();
    const QString text = event->text();
    return text.isEmpty() || !text.front().isPrint() ? QChar() : text.front();
}

bool PassesInputFilter(QChar key)
{
    return key == u'-' || key == u'.' || key == u',' || key == u'\b'
        || (key >= u'0' && key <= u'9');
}

} // namespace

bool TInputValueForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == InputEdit || watched == InputComboBox)) {
        const QChar typed = TypedChar(static_cast<QKeyEvent*>(event));
        if (typed.isNull())
            return QDialog::eventFilter(watched, event);
        QChar key = typed;
        if (watched == InputEdit)
            InputEditKeyPress(InputEdit, key);
        else
            InputComboBoxKeyPress(InputComboBox, key);
        // A handler swallows a key by blanking it through the reference; returning true then keeps
        // the press from the widget.
        if (key.isNull())
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TInputValueForm::Refuse(const QString& text, const QString& caption, bool selectAll)
{
    // The old text goes back before the modal box opens, so the rejected entry is already gone
    // while the message shows.
    InputEdit->setText(OldText);
    platform::DialogService::MessageBox(text, caption,
                                        platform::MB_OK | platform::MB_ICONERROR, this);
    if (selectAll)
        InputEdit->selectAll();
}

void TInputValueForm::CheckInputValue()
{
    using inputvalue::Verdict;
    // With Decimals 2, limits 0 to 5000 and a point as separator, "12.3" is compared as 1230 and
    // comes back as "12.30", while "60" becomes 6000 and is TooLarge.
    const inputvalue::Checked checked =
        inputvalue::Check(InputEdit->text(), Decimals, MinValue, MaxValue);
    switch (checked.verdict) {
    case Verdict::Empty:
        Refuse(MsgTextAsLoaded(msgid::NotLegal), QStringLiteral("Error"), false);
        return;
    case Verdict::NotANumber:
        Refuse(MsgTextAsLoaded(msgid::NotLegal), QStringLiteral("Error Message"), true);
        return;
    case Verdict::TooSmall:
        Refuse(MsgTextAsLoaded(msgid::TooSmall), QStringLiteral("Error"), true);
        return;
    case Verdict::TooLarge:
        Refuse(MsgTextAsLoaded(msgid::TooLarge), QStringLiteral("Error"), true);
        return;
    case Verdict::Accepted:
        // Must be set before Close(), which turns it into mrOk.
        Accepted = 1;
        InputEdit->setText(checked.text);
        Close();
        return;
    }
}

void TInputValueForm::InputEditKeyPress(QObject* /*Sender*/, QChar& Key)
{
    if (Key == u'\r')
        CheckInputValue();
    if (!PassesInputFilter(Key))
        Key = QChar();
}

void TInputValueForm::InputComboBoxKeyPress(QObject* /*Sender*/, QChar& Key)
{
    if (Key != u'\r')
        return;
    Key = QChar();
    // Accepted is left to the check: a list text it refuses must not read as taken.
    OKTransparentButtonClick(InputComboBox);
}

void TInputValueForm::OKTransparentButtonClick(QObject* /*Sender*/)
{
    // With the list in use, its text replaces the edit text and takes the same check. A refusal
    // puts OldText in the edit box and leaves the list's choice as it is.
    if (!InputComboBox->isHidden())
        InputEdit->setText(InputComboBox->currentText());
    CheckInputValue();
}

void TInputValueForm::FormShow(QObject* /*Sender*/)
{
    InputEdit->selectAll();
}

void TInputValueForm::Close()
{
    done(Accepted ? platform::mrOk : platform::mrCancel);
}

void TInputValueForm::showEvent(QShowEvent* event)
{
    // QDialog::showEvent positions a dialog that has not been moved yet, so the centring goes
    // first.
    design::CentreOnMainForm(this);
    QDialog::showEvent(event);
    FormShow(this);
}
