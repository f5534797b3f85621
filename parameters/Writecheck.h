#pragma once
// The "Write Check" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>

class QTimer;
class TProStringGrid;

class TWriteCheckForm : public QDialog {
    Q_OBJECT
public:
    explicit TWriteCheckForm(QWidget* parent = nullptr);

    TProStringGrid* WriteProStringGrid = nullptr;
    QTimer* WriteTimer = nullptr;
};

extern TWriteCheckForm* WriteCheckForm;
