#pragma once
// The "Select File Format" window: TXT, CSV or workbook, as three exclusive LEDs. It keeps the
// last choice between uses.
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

    // Lights the clicked LED and puts out the other two.
    void GaLEDClick(QObject* Sender);
    void OKTransparentButtonClick(QObject* Sender);
    void Close();
};

extern TSelFileFormatForm* SelFileFormatForm;
