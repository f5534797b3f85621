#pragma once
// The "Select Parameter Source" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>


class TSelParaSourceForm : public QDialog {
    Q_OBJECT
public:
    explicit TSelParaSourceForm(QWidget* parent = nullptr);


    // Controls still to come with their component families: UiGradient1, UiLabel1, DriveGaLED, FileGaLED, OKTransparentButton.
};

extern TSelParaSourceForm* SelParaSourceForm;
