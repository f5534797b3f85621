#pragma once
// The access-code dialog: in the main window it switches language editing on, while the
// parameter window is open it unlocks reading parameters through the drive's keypad.
#include <QChar>
#include <QDialog>

class QLabel;
class QLineEdit;

class TPasswordForm : public QDialog {
    Q_OBJECT
public:
    explicit TPasswordForm(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* PasswordMaskEdit = nullptr;

    // Acts on Enter only: checks the code for the current operating mode, then empties the edit.
    void PasswordMaskEditKeyPress(QObject* Sender, QChar& Key);
    void Close();
};

extern TPasswordForm* PasswordForm;
