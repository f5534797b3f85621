#pragma once
// The shape the parameter tools' choice dialogs share: a banner across the top, the choice on
// the left (a list, a set of LEDs, a check list) and a column of picture buttons on the right.
// The caller fills the choice, shows the dialog modally and reads the choice after it closes.
// Derived windows keep their own members and handlers; the banner, its label and the OK button
// live here because every one of them has them. Close() ends the modal show the way the class
// library's Close of a modal window does, so the caller's ShowModal returns mrCancel.
#include <QDialog>
#include <QSize>

class QComboBox;
class QLayout;
class QVBoxLayout;
class TTransparentButton;
class TUiGradient;
class TUiLabel;

namespace design {

// What sets one choice dialog apart; its controls come as layouts built from row tables.
struct ChoiceDesign {
    const char* name;   // the window's object name
    const char* title;  // the title bar
    const char* banner; // the caption on the banner
    QSize size;         // the size it opens at; the layout may ask for more, never less
    int indent;         // how far the choice stands in from the window's left rim
    int gap;            // between the choice and the buttons
};

class ChoiceDialog : public QDialog {
    Q_OBJECT
public:
    TUiGradient* UiGradient1 = nullptr;
    TUiLabel* UiLabel1 = nullptr;
    TTransparentButton* OKTransparentButton = nullptr;

    void Close();

protected:
    explicit ChoiceDialog(QWidget* parent, Qt::WindowFlags flags = Qt::Dialog);

    // Lays the window out once, from the constructor of the derived window: `choice` on the
    // left, taking the width the buttons leave; `buttons` on the right, centred on the choice.
    void PlaceDesign(const ChoiceDesign& design, QLayout* choice, QLayout* buttons);
};

// The one-list choice dialog: the choice is the drop-down list "ParameterComboBox", which the
// caller fills and reads, and OK (the only button) closes the window.
class ListChoiceDialog : public ChoiceDialog {
    Q_OBJECT
public:
    QComboBox* ParameterComboBox = nullptr;

    void OKTransparentButtonClick(QObject* Sender);

protected:
    ListChoiceDialog(QWidget* parent, Qt::WindowFlags flags, const ChoiceDesign& design);
};

// The choice of a one-list dialog: an empty drop-down list at least 200 x 24, built on
// `form` and kept in `list`, centred in the column returned.
QVBoxLayout* ListColumn(QWidget* form, const char* name, QComboBox*& list);

} // namespace design
