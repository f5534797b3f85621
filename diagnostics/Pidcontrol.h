#pragma once
// The "PID Control" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QTimer;

class TPIDForm : public QDialog {
    Q_OBJECT
public:
    explicit TPIDForm(QWidget* parent = nullptr);

    QPlainTextEdit* Case1Memo = nullptr;
    QPlainTextEdit* Case2Memo = nullptr;
    QPlainTextEdit* Case3Memo = nullptr;
    QPlainTextEdit* Case4Memo = nullptr;
    QLabel* PIDImage = nullptr;
    QTimer* RdTimer = nullptr;

    quint8 StartFlag = 0;

    // Controls still to come with their component families: RUNTransparentButton, STOPTransparentButton, ReadTransparentButton, WriteTransparentButton, ExitTransparentButton, TroubleGaLED, Case1GaLED, Case2GaLED, Case3GaLED, Case4GaLED, PIDGaLED, RUNGaLED, STOPGaLED, JOGGaLED, FWDGaLED, REVGaLED, ParaProStringGrid.
};

extern TPIDForm* PIDForm;
