#pragma once
// The "InputBox" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class TInputForm : public QDialog {
    Q_OBJECT
public:
    explicit TInputForm(QWidget* parent = nullptr);

    QLabel* LabeledEdit1Label = nullptr;
    QLineEdit* LabeledEdit1 = nullptr;
    QPushButton* OKBitBtn = nullptr;

    // Stores the edited text as the set-up dialog's test command and closes.
    void OKBitBtnClick(QObject* Sender = nullptr);
};

extern TInputForm* InputForm;
