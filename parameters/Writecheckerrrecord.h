#pragma once
// The "Write Check Error Record" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>


class TWriteCheckErrRecordForm : public QDialog {
    Q_OBJECT
public:
    explicit TWriteCheckErrRecordForm(QWidget* parent = nullptr);


    // Controls still to come with their component families: ErrRecordProStringGrid.
};

extern TWriteCheckErrRecordForm* WriteCheckErrRecordForm;
