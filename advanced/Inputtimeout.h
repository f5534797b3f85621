#pragma once
// The "Input" window in which the engineer sets one of the advanced tool's two reply time-outs
// (Tag 1: the first, which also paces the flasher; Tag 2: the second). OK or Enter applies a
// whole number of milliseconds to the tool and writes it, in a readable unit, on the button that
// opened the dialog; a text that is no such number shows the "not legal" message and the dialog
// stays open with both time-outs unchanged. Only digits and backspace can be typed.
#include <QDialog>
#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// The button text of a time-out: below 1000 the typed text + " ms"; up to 99,999 the digits
// with the separator before the last three ("1.500"); from 100,000 whole seconds + " s".
QString TimeoutDisplayText(const QString& typed, quint32 value, const QString& decimalSep);

// A whole number of milliseconds that fits 32 bits, or nothing.
std::optional<quint32> ParseTimeout(const QString& text);

class TInputTimeOutForm : public QDialog {
    Q_OBJECT
public:
    explicit TInputTimeOutForm(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* InputLabeledEdit = nullptr;
    QLabel* InputUnitLabel = nullptr;
    QPushButton* OKBitBtn = nullptr;
    int Tag = 0;

    void OKBitBtnClick(QObject* Sender = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when the value was applied.
    bool Apply();
};

extern TInputTimeOutForm* InputTimeOutForm;
