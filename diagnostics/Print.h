#pragma once
// The "Print" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>


class TPrintForm : public QDialog {
    Q_OBJECT
public:
    explicit TPrintForm(QWidget* parent = nullptr);

};

extern TPrintForm* PrintForm;
