#pragma once
// The "AutoTuning" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QTimer;

class TAutoTuningForm : public QDialog {
    Q_OBJECT
public:
    explicit TAutoTuningForm(QWidget* parent = nullptr);

    QLabel* Label4 = nullptr;
    QComboBox* TuneParaComboBox = nullptr;
    QLabel* Image1 = nullptr;
    QTimer* RdTimer = nullptr;

    QString TuneDescTexts[4][5];

    // Controls still to come with their component families: TuneTransparentButton, MotorSelTransparentButton, ReadTransparentButton, WriteTransparentButton, ExitTransparentButton, GaLED1, GaLED2, GaLED3, GaLED5, ParaProStringGrid.
};

extern TAutoTuningForm* AutoTuningForm;
