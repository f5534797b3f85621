#pragma once
// The "Source of Parameter Settings" window: its design and the members that other windows use.
#include <QDialog>
#include "components/gauges/Galed.h"
#include <QString>


class TQSsourceForm : public QDialog {
    Q_OBJECT
public:
    explicit TQSsourceForm(QWidget* parent = nullptr);

    TGaLED* FileGaLED = nullptr;
    TGaLED* DriveGaLED = nullptr;

    quint8 Confirmed = 0;

    // Controls still to come with their component families: UiGradient1, UiLabel1, OKTransparentButton.
};

extern TQSsourceForm* QSsourceForm;
