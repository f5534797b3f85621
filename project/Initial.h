#pragma once
// The "please wait" box that timer-driven sequences show modally and close from their timers.
#include <QDialog>

class QLabel;

class TInitialForm : public QDialog {
    Q_OBJECT
public:
    explicit TInitialForm(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;

protected:
    // No border icons: the sequence that showed it closes it. Escape still ends the wait, so a
    // sequence that never finishes cannot hold the program behind this window.
    void closeEvent(QCloseEvent* event) override;
};

extern TInitialForm* InitialForm;
