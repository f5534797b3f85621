#pragma once
// The "Processing" window: its design and the members that other windows use.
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
    TTransparentButton* TransparentButton1 = nullptr;
    TTransparentButton* CancelTransparentButton = nullptr;
    QProgressBar* ReadingProgressBar = nullptr;
};

extern TProgressForm* ProgressForm;
