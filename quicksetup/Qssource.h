#pragma once
// The "Source of Parameter Settings" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>


class TQSsourceForm : public QDialog {
    Q_OBJECT
public:
    explicit TQSsourceForm(QWidget* parent = nullptr);


    quint8 Confirmed = 0;

    // Controls still to come with their component families: UiGradient1, UiLabel1, FileGaLED, DriveGaLED, OKTransparentButton.
};

extern TQSsourceForm* QSsourceForm;
