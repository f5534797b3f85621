#pragma once
// The "Write Check" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>

class QTimer;

class TWriteCheckForm : public QDialog {
    Q_OBJECT
public:
    explicit TWriteCheckForm(QWidget* parent = nullptr);

    QTimer* WriteTimer = nullptr;

    // Controls still to come with their component families: WriteProStringGrid.
};

extern TWriteCheckForm* WriteCheckForm;
