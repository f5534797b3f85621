#pragma once
// The "Select File Format" window: its design and the members that other windows use.
#include <QDialog>
#include "components/gauges/Galed.h"
#include <QString>


class TSelFileFormatForm : public QDialog {
    Q_OBJECT
public:
    explicit TSelFileFormatForm(QWidget* parent = nullptr);

    TGaLED* TxtGaLED = nullptr;
    TGaLED* CsvGaLED = nullptr;
    TGaLED* ExcelGaLED = nullptr;

    // Controls still to come with their component families: UiGradient1, UiLabel1, OKTransparentButton.
};

extern TSelFileFormatForm* SelFileFormatForm;
