#pragma once
// The "Select Meter Type" dialog: the user picks the kind of one of the monitor's meters by
// clicking one of three sample gauges, and may type a maximum that all three samples take. It
// returns both by state: `MeterKind` (0 until a kind is chosen, then 1 angular, 2 thermometer,
// 3 horizontal) and the samples' maxima. However it is closed, nothing chosen or typed is taken
// back. The project reader and writer set and read `MeterKind` directly.
#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class TGaHMeter;
class TGaThermometer;
class TTransparentButton;
class TUiAngularMeter;
class TUiGradient;
class TUiLabel;

class TMeterTypeForm : public QDialog {
    Q_OBJECT
public:
    explicit TMeterTypeForm(QWidget* parent = nullptr);

    TUiGradient* UiGradient1 = nullptr;
    TUiLabel* UiLabel1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label4 = nullptr;
    QFrame* M1Panel = nullptr;
    QFrame* M2Panel = nullptr;
    QFrame* M3Panel = nullptr;
    QFrame* Panel2 = nullptr;
    QFrame* Panel4 = nullptr;
    QFrame* Panel6 = nullptr;
    TUiAngularMeter* UiAngularMeter = nullptr;
    TGaThermometer* GaThermometer = nullptr;
    TGaHMeter* GaHMeter = nullptr;
    QLabel* LabeledEdit1Label = nullptr; // "Max value"
    QLineEdit* LabeledEdit1 = nullptr;
    TTransparentButton* OKTransparentButton = nullptr;
    TTransparentButton* CancelTransparentButton = nullptr;

    quint8 MeterKind = 0; // 0 none chosen yet, 1 angular meter, 2 thermometer, 3 horizontal meter

    void UiAngularMeterClick(QObject* Sender = nullptr);
    void GaThermometerClick(QObject* Sender = nullptr);
    void GaHMeterClick(QObject* Sender = nullptr);
    void Panel6Click(QObject* Sender = nullptr);
    void LabeledEdit1Change(QObject* Sender = nullptr);
    void LabeledEdit1KeyPress(QObject* Sender, QChar Key);
    void OKTransparentButtonClick(QObject* Sender = nullptr);
    void CancelTransparentButtonClick(QObject* Sender = nullptr);

    // All three samples take `maximum` (the monitor puts a meter's maximum back with it when
    // the entry is refused).
    void SetMaxima(double maximum);

protected:
    void Choose(quint8 kind);
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TMeterTypeForm* MeterTypeForm;
