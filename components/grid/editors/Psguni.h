#pragma once
// The Unicode controls: `TCustomUNIEdit` / `TPsgUniEdit`, a one-line edit with wide Text and
// SelText; `TCustomUNIComboBox`, a combo box whose edit and items hold wide text, with its items
// as a wide list (`TComboBoxStrings`); and `TASGUniCustomCombo` / `TASGUniComboBox`, its flat
// form (FlatCombo.h, the Uni variant).
//
// Every Qt widget holds 16-bit text and input methods arrive as their own events, so these need
// no window-class trap: a key handler (OnKeyPress) sees the real character, never a stand-in.
// Callers rely on: setting Text to the text it already has notifies nothing; the text survives
// hiding, showing and re-parenting; Backspace in the combo fires only OnKeyPress before it edits;
// Enter and Escape close a dropped list and do not reach the edit; choosing an item sets Text
// before OnClick; a list-only combo has an empty SelText that cannot be set.
#include "components/grid/editors/EditorInput.h"
#include "components/grid/editors/FlatCombo.h"
#include "components/grid/editors/PsguniStrings.h"

#include <QLineEdit>

class TCustomUNIEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TCustomUNIEdit(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    void SetText(const QString& text);
    QString SelText() const { return selectedText(); }
    void SetSelText(const QString& text) { insert(text); }

    platform::TNotifyEvent OnChange;
    editors::TKeyPressEvent OnKeyPress;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class TPsgUniEdit : public TCustomUNIEdit {
    Q_OBJECT
public:
    using TCustomUNIEdit::TCustomUNIEdit;
};

class TCustomUNIComboBox;

// The items of a Unicode combo box as a wide list; it stores nothing of its own.
class TComboBoxStrings : public TWideStrings {
public:
    explicit TComboBoxStrings(TCustomUNIComboBox* combo) : ComboBox(combo) {}
    QString Get(int index) const override;
    int GetCount() const override;
    QObject* GetObject(int index) const override;
    void PutObject(int index, QObject* object) override;
    void SetUpdateState(bool updating) override;
    int Add(const QString& text) override;
    void Clear() override;
    void Delete(int index) override;
    int IndexOf(const QString& text) const override;
    void Insert(int index, const QString& text) override;

    TCustomUNIComboBox* ComboBox;
};

class TCustomUNIComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TCustomUNIComboBox(QWidget* parent = nullptr);
    ~TCustomUNIComboBox() override;

    TWideStrings& Items() { return *ItemList; }
    void SetItems(const TWideStrings& items) { ItemList->Assign(items); }
    QString Text() const { return currentText(); }
    void SetText(const QString& text);
    // Empty for a list-only combo, where setting it does nothing.
    QString SelText() const;
    void SetSelText(const QString& text);

    platform::TNotifyEvent OnClick;
    platform::TNotifyEvent OnChange;
    editors::TKeyPressEvent OnKeyPress;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ItemChosen(int index);
    std::unique_ptr<TComboBoxStrings> ItemList;
};

class TASGUniCustomCombo : public TFlatCombo<TCustomUNIComboBox> {
    Q_OBJECT
public:
    explicit TASGUniCustomCombo(QWidget* parent = nullptr);
};

class TASGUniComboBox : public TASGUniCustomCombo {
    Q_OBJECT
public:
    using TASGUniCustomCombo::TASGUniCustomCombo;
};
