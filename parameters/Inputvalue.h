#pragma once
// The "Input Value" window: one parameter value typed (or picked from a list) and checked
// against its limits before the caller takes it. The caller fills the labels, the limits and
// OldText, clears Accepted, shows the window, and reads Accepted and the edit text after it.
#include <QChar>
#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class TTransparentButton;
class TUiLabel;

class TInputValueForm : public QDialog {
    Q_OBJECT
public:
    explicit TInputValueForm(QWidget* parent = nullptr);

    TUiLabel* PrInforUiLabel = nullptr;
    TUiLabel* UiLabel2 = nullptr;
    TUiLabel* UnitUiLabel = nullptr;
    QLineEdit* InputEdit = nullptr;
    QComboBox* InputComboBox = nullptr; // over the edit box; the caller shows one of the two
    TTransparentButton* OKTransparentButton = nullptr;

    quint8 Accepted = 0;
    QString OldText;
    qint32 MaxValue = 0;
    qint32 MinValue = 0;
    qint32 RawDefault = 0;
    quint8 Decimals = 0;

    // Takes the edit text when it lies within the limits (normalised, then the window closes);
    // otherwise puts OldText back and says why.
    void CheckInputValue();
    // Enter runs the check; then only "-", ".", ",", backspace and digits get through (Key
    // becomes the null character for the others, Enter included).
    void InputEditKeyPress(QObject* Sender, QChar& Key);
    // Enter: takes the list's text through the OK path.
    void InputComboBoxKeyPress(QObject* Sender, QChar& Key);
    void OKTransparentButtonClick(QObject* Sender);
    void FormShow(QObject* Sender);
    void Close();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Refuse(const QString& text, const QString& caption, bool selectAll);
};

extern TInputValueForm* InputValueForm;
