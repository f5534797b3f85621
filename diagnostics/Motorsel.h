#pragma once
// The "Motor Select" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>


class TMotorSelForm : public QDialog {
    Q_OBJECT
public:
    explicit TMotorSelForm(QWidget* parent = nullptr);

};

extern TMotorSelForm* MotorSelForm;
