#pragma once
// The "AutoTuning" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QTimer;
class TGaLED;
class TProStringGrid;
class TTransparentButton;

class TAutoTuningForm : public QDialog {
    Q_OBJECT
public:
    explicit TAutoTuningForm(QWidget* parent = nullptr);

    TTransparentButton* TuneTransparentButton = nullptr;
    TTransparentButton* MotorSelTransparentButton = nullptr;
    TTransparentButton* ReadTransparentButton = nullptr;
    TTransparentButton* WriteTransparentButton = nullptr;
    TTransparentButton* ExitTransparentButton = nullptr;
    TGaLED* GaLED1 = nullptr;
    TGaLED* GaLED2 = nullptr;
    TGaLED* GaLED3 = nullptr;
    QLabel* Label4 = nullptr;
    TGaLED* GaLED5 = nullptr;
    TProStringGrid* ParaProStringGrid = nullptr;
    QComboBox* TuneParaComboBox = nullptr;
    QLabel* Image1 = nullptr;
    QTimer* RdTimer = nullptr;

    QString TuneDescTexts[4][5];
};

extern TAutoTuningForm* AutoTuningForm;
