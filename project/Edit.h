#pragma once
// The one-line text dialog of caption editing: Enter confirms the text, any other close empties
// it, so that the caller reads an empty text as "no change".
#include <QChar>
#include <QDialog>

class QLabel;
class QLineEdit;

class TEditForm : public QDialog {
    Q_OBJECT
public:
    explicit TEditForm(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* UpdateEdit = nullptr;
    quint8 Accepted = 0; // 1 when the text was confirmed with Enter

    // Enter: swallowed, Accepted = 1, the dialog closes. Other keys edit normally.
    void UpdateEditKeyPress(QObject* Sender, QChar& Key);
    // Runs on every close.
    void FormClose(QObject* Sender);
    void Close();

    void done(int result) override;
};

extern TEditForm* EditForm;
