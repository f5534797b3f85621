#pragma once
// The "Select Parameter Source" window: its design and the members that other windows use.
#include <QDialog>
#include "components/gauges/Galed.h"
#include <QString>


class TSelParaSourceForm : public QDialog {
    Q_OBJECT
public:
    explicit TSelParaSourceForm(QWidget* parent = nullptr);

    TGaLED* DriveGaLED = nullptr;
    TGaLED* FileGaLED = nullptr;

    // Controls still to come with their component families: UiGradient1, UiLabel1, OKTransparentButton.
};

extern TSelParaSourceForm* SelParaSourceForm;
