#pragma once
// The "Select File Format" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>

class TGaLED;
class TTransparentButton;
class TUiGradient;
class TUiLabel;

class TSelFileFormatForm : public QDialog {
    Q_OBJECT
public:
    explicit TSelFileFormatForm(QWidget* parent = nullptr);

    TUiGradient* UiGradient1 = nullptr;
    TUiLabel* UiLabel1 = nullptr;
    TGaLED* TxtGaLED = nullptr;
    TGaLED* CsvGaLED = nullptr;
    TGaLED* ExcelGaLED = nullptr;
    TTransparentButton* OKTransparentButton = nullptr;
};

extern TSelFileFormatForm* SelFileFormatForm;
