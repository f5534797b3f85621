#pragma once
// The "Select Parameter Source" window: drive or file, as two exclusive LEDs. The caller sets
// the banner text, shows the window and reads which LED is lit.
#include <QDialog>
#include <QString>

class TGaLED;
class TTransparentButton;
class TUiGradient;
class TUiLabel;

class TSelParaSourceForm : public QDialog {
    Q_OBJECT
public:
    explicit TSelParaSourceForm(QWidget* parent = nullptr);

    TUiGradient* UiGradient1 = nullptr;
    TUiLabel* UiLabel1 = nullptr;
    TGaLED* DriveGaLED = nullptr;
    TGaLED* FileGaLED = nullptr;
    TTransparentButton* OKTransparentButton = nullptr;

    // Lights the clicked LED and puts out the other.
    void GaLEDClick(QObject* Sender);
    void OKTransparentButtonClick(QObject* Sender);
    void Close();
};

extern TSelParaSourceForm* SelParaSourceForm;
