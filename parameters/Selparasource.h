#pragma once
// The "Select Parameter Source" window: its design and the members that other windows use.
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
};

extern TSelParaSourceForm* SelParaSourceForm;
