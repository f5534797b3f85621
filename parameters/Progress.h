#pragma once
// The "Processing" window of the long parameter commands: what is being done, how far it got,
// and a Cancel that only leaves a request (the Tag of CancelTransparentButton) for the command
// to notice on its next step.
#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class TTransparentButton;

class TProgressForm : public QDialog {
    Q_OBJECT
public:
    explicit TProgressForm(QWidget* parent = nullptr);

    QLabel* InfoLabel = nullptr;
    QLabel* ParaLabel = nullptr;
    TTransparentButton* TransparentButton1 = nullptr; // takes the glyph of the command's button
    TTransparentButton* CancelTransparentButton = nullptr;
    QProgressBar* ReadingProgressBar = nullptr;

    // Sets the Tag of CancelTransparentButton to 1; the command that reads it clears it.
    void CancelTransparentButtonClick(QObject* Sender);

protected:
    void showEvent(QShowEvent* event) override;
    // No Escape: the window has no close box, and only its command closes it.
    void keyPressEvent(QKeyEvent* event) override;
};

extern TProgressForm* ProgressForm;
