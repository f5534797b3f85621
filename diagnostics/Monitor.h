#pragma once
// The "Monitor" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
class TGaTrend;
class TTransparentButton;
class TUiLabel;
class TUiPowerButton;

class TMonitorForm : public QDialog {
    Q_OBJECT
public:
    explicit TMonitorForm(QWidget* parent = nullptr);

    TUiPowerButton* StartUiPowerButton = nullptr;
    TUiLabel* DispDriveUiLabel = nullptr;
    TUiLabel* DispVersionUiLabel = nullptr;
    TUiLabel* DispRatedCurrentUiLabel = nullptr;
    TUiLabel* DispRatedVoltageUiLabel = nullptr;
    TUiLabel* DispHPUiLabel = nullptr;
    TUiLabel* DriveUiLabel = nullptr;
    TUiLabel* VersionUiLabel = nullptr;
    TUiLabel* RatedCurrentUiLabel = nullptr;
    TUiLabel* RatedVoltageUiLabel = nullptr;
    TUiLabel* HPUiLabel = nullptr;
    TTransparentButton* KeypadTransparentButton = nullptr;
    TTransparentButton* ExitTransparentButton = nullptr;
    TTransparentButton* OptionTransparentButton = nullptr;
    TTransparentButton* ClearTransparentButton = nullptr;
    TTransparentButton* CussorTransparentButton = nullptr;
    QComboBox* ComboBox1st = nullptr;
    QComboBox* ComboBox2nd = nullptr;
    QComboBox* UiMeterComboBox = nullptr;
    QComboBox* Ch1ComboBox = nullptr;
    QPushButton* Select1stBitBtn = nullptr;
    QPushButton* Select2ndBitBtn = nullptr;
    QLabel* Meter1stValueLabel = nullptr;
    QLabel* Meter2ndValueLabel = nullptr;
    QTimer* GetDataTimer = nullptr;

    // Close-up handlers that the per-series set-up calls after refilling the lists.
    void ComboBox1stCloseUp(QObject* Sender);
    void ComboBox2ndCloseUp(QObject* Sender);
    void UiMeterComboBoxCloseUp(QObject* Sender);
    void Ch1ComboBoxCloseUp(QObject* Sender);
    void Select1stBitBtnClick(QObject* Sender);
    void Select2ndBitBtnClick(QObject* Sender);

    TGaTrend* GaTrend1 = nullptr; // the small trend of the monitored value
};

extern TMonitorForm* MonitorForm;
