/*
 * Passes typed characters to an OnKeyPress handler before a line edit or combo box acts on them,
 * and presents the combo's items as a TWideStrings list. Both keyPressEvent overrides go through
 * OfferKey, which lets the event continue, drops it, or sends a substitute. TComboBoxStrings works
 * directly on the combo it points to, so list operations inherited from TWideStrings change the
 * widget's own items. Text changes and list choices arrive as Qt signals and leave through
 * OnChange and OnClick.
 */
#include "components/grid/editors/Psguni.h"

#include <QKeyEvent>

namespace {

// Offers a typed character to a key handler; false when the handler swallowed it. A replaced
// character is sent on in place of the original through `forward`.
template <class Forward>
bool OfferKey(QObject* sender, const editors::TKeyPressEvent& handler, QKeyEvent* event, Forward forward)
{
    QChar key = editors::TypedChar(event);
    // Ctrl and Alt combinations, and keys for which TypedChar gives a null character, skip the
    // handler and keep their normal effect.
    if (!handler || key.isNull() || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return true;
    const QChar original = key;
    handler(sender, key);
    if (key.isNull()) {
        event->accept();
        return false;
    }
    if (key != original) {
        // The substitute keeps the key code and modifiers but carries the new text. Returning
        // false stops the caller from handling the original too, which would enter two characters.
        QKeyEvent replaced(QEvent::KeyPress, event->key(), event->modifiers(), QString(key));
        forward(&replaced);
        return false;
    }
    return true;
}

} // namespace

// ---- TCustomUNIEdit

TCustomUNIEdit::TCustomUNIEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange)
            OnChange(this);
    });
}

void TCustomUNIEdit::SetText(const QString& text)
{
    // setText would drop the selection and undo history and move the caret, so equal text must not
    // reach it.
    if (text == this->text())
        return;
    setText(text);
}

void TCustomUNIEdit::keyPressEvent(QKeyEvent* event)
{
    if (OfferKey(this, OnKeyPress, event, [this](QKeyEvent* e) { QLineEdit::keyPressEvent(e); }))
        QLineEdit::keyPressEvent(event);
}

// ---- TComboBoxStrings

QString TComboBoxStrings::Get(int index) const
{
    if (index < 0 || index >= ComboBox->count())
        return {};
    return ComboBox->itemText(index);
}

int TComboBoxStrings::GetCount() const { return ComboBox->count(); }

QObject* TComboBoxStrings::GetObject(int index) const
{
    return ComboBox->itemData(index).value<QObject*>();
}

void TComboBoxStrings::PutObject(int index, QObject* object)
{
    ComboBox->setItemData(index, QVariant::fromValue(object));
}

void TComboBoxStrings::SetUpdateState(bool updating)
{
    ComboBox->setUpdatesEnabled(!updating);
}

int TComboBoxStrings::Add(const QString& text)
{
    ComboBox->addItem(text);
    return ComboBox->count() - 1;
}

void TComboBoxStrings::Clear()
{
    // Clearing the items keeps what the edit shows.
    const QString text = ComboBox->Text();
    // clear() also empties the line edit of an editable combo, hence the text read beforehand and
    // put back after.
    ComboBox->clear();
    if (ComboBox->isEditable())
        ComboBox->setEditText(text);
    ComboBox->update();
}

void TComboBoxStrings::Delete(int index) { ComboBox->removeItem(index); }

int TComboBoxStrings::IndexOf(const QString& text) const
{
    return ComboBox->findText(text, Qt::MatchFixedString); // exact, ignoring case
}

void TComboBoxStrings::Insert(int index, const QString& text) { ComboBox->insertItem(index, text); }

// ---- TCustomUNIComboBox

TCustomUNIComboBox::TCustomUNIComboBox(QWidget* parent)
    : QComboBox(parent), ItemList(std::make_unique<TComboBoxStrings>(this))
{
    setInsertPolicy(QComboBox::NoInsert);
    // activated comes only from a user's choice, so setting the index in code fires no OnClick.
    connect(this, &QComboBox::activated, this, &TCustomUNIComboBox::ItemChosen);
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (OnChange)
            OnChange(this);
    });
}

TCustomUNIComboBox::~TCustomUNIComboBox() = default;

void TCustomUNIComboBox::SetText(const QString& text)
{
    if (text == Text())
        return;
    // A list-only combo can show only its items: text that matches none gives index -1 and clears
    // the choice.
    if (isEditable())
        setEditText(text);
    else
        setCurrentIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

QString TCustomUNIComboBox::SelText() const
{
    return isEditable() ? lineEdit()->selectedText() : QString();
}

void TCustomUNIComboBox::SetSelText(const QString& text)
{
    if (isEditable())
        lineEdit()->insert(text);
}

void TCustomUNIComboBox::ItemChosen(int index)
{
    // The chosen item is the text before anyone hears of the click.
    if (isEditable() && index >= 0)
        setEditText(itemText(index));
    if (OnClick)
        OnClick(this);
}

void TCustomUNIComboBox::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool dropped = view() && view()->isVisible();
    // Tested before OfferKey, so a key that closes the list is not shown to OnKeyPress either.
    if (dropped && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)) {
        hidePopup();
        event->accept();
        return;
    }
    const auto forward = [this](QKeyEvent* e) {
        // With a line edit present, the event goes straight to it instead of back through
        // OfferKey.
        if (lineEdit())
            QCoreApplication::sendEvent(lineEdit(), e);
        else
            QComboBox::keyPressEvent(e);
    };
    if (!OfferKey(this, OnKeyPress, event, forward))
        return;
    if (key == Qt::Key_Backspace) {
        // Backspace edits the text but skips the combo's own key handling.
        if (lineEdit())
            QCoreApplication::sendEvent(lineEdit(), event);
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

// ---- TASGUniCustomCombo

TASGUniCustomCombo::TASGUniCustomCombo(QWidget* parent)
    : TFlatCombo<TCustomUNIComboBox>(editors::FlatComboVariant::Uni, parent)
{
    setMaxVisibleItems(8);
}
