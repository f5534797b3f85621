#pragma once
// The "Tool" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>


class TToolForm : public QDialog {
    Q_OBJECT
public:
    explicit TToolForm(QWidget* parent = nullptr);

};

extern TToolForm* ToolForm;
