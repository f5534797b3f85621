#pragma once
// The "Select Read Kind" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>


class TSelReadKindForm : public QDialog {
    Q_OBJECT
public:
    explicit TSelReadKindForm(QWidget* parent = nullptr);


    // Controls still to come with their component families: UiGradient1, UiLabel1, OKTransparentButton.
};

extern TSelReadKindForm* SelReadKindForm;
