#pragma once
// The "Select Parameter Source" window: drive or file, as two exclusive LEDs. The caller sets
// the banner text, shows the window and reads which LED is lit.
#include "app/design/ChoiceDialog.h"

class TGaLED;

class TSelParaSourceForm : public design::ChoiceDialog {
    Q_OBJECT
public:
    explicit TSelParaSourceForm(QWidget* parent = nullptr);

    TGaLED* DriveGaLED = nullptr;
    TGaLED* FileGaLED = nullptr;

    // Lights the clicked LED and puts out the other.
    void GaLEDClick(QObject* Sender);
    void OKTransparentButtonClick(QObject* Sender);
};

extern TSelParaSourceForm* SelParaSourceForm;
