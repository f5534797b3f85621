#pragma once
// The "Input Time Out" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>


class TInputTimeOutForm : public QDialog {
    Q_OBJECT
public:
    explicit TInputTimeOutForm(QWidget* parent = nullptr);

};

extern TInputTimeOutForm* InputTimeOutForm;
