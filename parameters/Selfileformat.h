#pragma once
// The "Select File Format" window: TXT, CSV or workbook, as three exclusive LEDs. It keeps the
// last choice between uses.
#include "app/design/ChoiceDialog.h"

class TGaLED;

class TSelFileFormatForm : public design::ChoiceDialog {
    Q_OBJECT
public:
    explicit TSelFileFormatForm(QWidget* parent = nullptr);

    TGaLED* TxtGaLED = nullptr;
    TGaLED* CsvGaLED = nullptr;
    TGaLED* ExcelGaLED = nullptr;

    // Lights the clicked LED and puts out the other two.
    void GaLEDClick(QObject* Sender);
    void OKTransparentButtonClick(QObject* Sender);
};

extern TSelFileFormatForm* SelFileFormatForm;
