#pragma once
// The "Write Check Error Record" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>

class TProStringGrid;

class TWriteCheckErrRecordForm : public QDialog {
    Q_OBJECT
public:
    explicit TWriteCheckErrRecordForm(QWidget* parent = nullptr);

    TProStringGrid* ErrRecordProStringGrid = nullptr;
};

extern TWriteCheckErrRecordForm* WriteCheckErrRecordForm;
