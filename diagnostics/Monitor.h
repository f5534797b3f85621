#pragma once
// The "Monitor" window: its design and the members that other windows use. The main window
// changes it only through the methods below the members (MonitorShell.cpp).
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
class TGaTrend;
class TTransparentButton;
class TUiLabel;
class TUiPowerButton;
struct FORMTEXTS;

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

    // What the main window asks of the window; nobody else touches the widgets above.
    void ShowDrive(const QString& caption);
    void ShowVersion(const QString& version);
    void ShowRating(const QString& current, const QString& voltage, const QString& power);
    void EnableKeypadButton(bool enabled);
    // A language switch: the window's text group, and the main window's five drive captions
    // (drive, version, power, rated voltage, rated current) over its own drive labels.
    void ApplyLanguage(const FORMTEXTS& texts, const QStringList& driveCaptions);
    // Refills the four value lists with the identified series' channel names, each keeping its
    // choice where it still can, and lets each list's close-up show the choice.
    void SetSeriesChannels(const QStringList& names);
    // What the project file keeps: the chosen value of the two meters, the dial and channel 1.
    std::array<int, 4> MeterChoices() const;
};

extern TMonitorForm* MonitorForm;
