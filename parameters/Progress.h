#pragma once
// The "Processing" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;

class TProgressForm : public QDialog {
    Q_OBJECT
public:
    explicit TProgressForm(QWidget* parent = nullptr);

    QLabel* InfoLabel = nullptr;
    QLabel* ParaLabel = nullptr;
    QProgressBar* ReadingProgressBar = nullptr;

    // Controls still to come with their component families: TransparentButton1, CancelTransparentButton.
};

extern TProgressForm* ProgressForm;
