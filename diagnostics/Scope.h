#pragma once
// The "Trend" window: its design and the members that other windows use. The main window and
// its link change it only through the methods below the members (ScopeShell.cpp): the link's
// pauses, the drive's identity and the per-series set-up; they never reach its widgets.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QScrollBar;
class QTabWidget;
class QTimer;
class QWidget;
class TGaLED;
class TGaTrend;
class TProStringGrid;
class TTransparentButton;
class TUiLabel;
class TUiPowerButton;
struct TSeriesRecord;
struct TSeriesTexts;
struct FORMTEXTS;

class TScopeForm : public QDialog {
    Q_OBJECT
public:
    explicit TScopeForm(QWidget* parent = nullptr);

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
    TTransparentButton* SaveScopeDataTransparentButton = nullptr;
    TTransparentButton* LoadScopeDataTransparentButton = nullptr;
    TTransparentButton* SavePICTransparentButton = nullptr;
    TTransparentButton* PrintTransparentButton = nullptr;
    TTransparentButton* KeypadTransparentButton = nullptr;
    TTransparentButton* ExitTransparentButton = nullptr;
    TTransparentButton* ClearTransparentButton = nullptr;
    TTransparentButton* OptionTransparentButton = nullptr;
    TTransparentButton* CursorTransparentButton = nullptr;
    TTransparentButton* UpTransparentButton = nullptr;
    TTransparentButton* ZoomInTransparentButton = nullptr;
    TTransparentButton* ResetTransparentButton = nullptr;
    TTransparentButton* ZoomOutTransparentButton = nullptr;
    TTransparentButton* DownTransparentButton = nullptr;
    QGroupBox* ChStaGroupBox = nullptr;
    TUiLabel* ChValueUiLabel = nullptr;
    TUiLabel* LogicStaUiLabel = nullptr;
    TUiLabel* RecordUiLabel = nullptr;
    QGroupBox* ChSelGroupBox = nullptr;
    QGroupBox* FaultGroupBox = nullptr;
    TGaLED* ErrCodeGaLED = nullptr;
    QLabel* ErrCodeLabel = nullptr;
    QLabel* ErrDescriptLabel = nullptr;
    QGroupBox* StatusGroupBox = nullptr;
    TGaLED* RUNGaLED = nullptr;
    TGaLED* STOPGaLED = nullptr;
    TGaLED* JOGGaLED = nullptr;
    TGaLED* FWDGaLED = nullptr;
    TGaLED* REVGaLED = nullptr;
    TUiPowerButton* Ch1UiPowerButton = nullptr;
    TUiPowerButton* Ch2UiPowerButton = nullptr;
    TUiPowerButton* Ch3UiPowerButton = nullptr;
    TUiPowerButton* Ch4UiPowerButton = nullptr;
    TUiPowerButton* Ch5UiPowerButton = nullptr;
    TUiPowerButton* Ch6UiPowerButton = nullptr;
    TUiPowerButton* Ch7UiPowerButton = nullptr;
    TUiPowerButton* Ch8UiPowerButton = nullptr;
    QComboBox* Ch1ComboBox = nullptr;
    QComboBox* Ch2ComboBox = nullptr;
    QComboBox* Ch3ComboBox = nullptr;
    QComboBox* Ch4ComboBox = nullptr;
    QComboBox* Ch5ComboBox = nullptr;
    QComboBox* Ch6ComboBox = nullptr;
    QComboBox* Ch7ComboBox = nullptr;
    QComboBox* Ch8ComboBox = nullptr;
    QTabWidget* InfoPageControl = nullptr;
    QWidget* TrendTabSheet = nullptr;
    QWidget* StatusTabSheet = nullptr;
    TProStringGrid* InfoProStringGrid = nullptr;
    QScrollBar* TrendScrollBar = nullptr;
    QTimer* GetDataTimer = nullptr;

    TGaTrend* GaTrend1 = nullptr; // the eight-channel value trend
    TGaTrend* GaTrend2 = nullptr; // the logic trend below it

    // What the main window and its link ask of the window. Each call leaves the window as its
    // own handlers would; nobody else touches the widgets above.
    // A recording in progress stops when the link times out, and goes on once it answers again.
    void PauseOnTimeout();
    void ResumeAfterTimeout();
    // The logic trend marks a keypad command the moment it is sent.
    void MarkRunCommand(bool running);
    void MarkDirectionCommand(bool reverse);
    void ShowDrive(const QString& caption);
    void ShowVersion(const QString& version);
    void ShowRating(const QString& current, const QString& voltage, const QString& power);
    void EnableKeypadButton(bool enabled);
    void ShowStatusTab(bool visible);
    // A language switch: the window's text group, and the main window's five drive captions
    // (drive, version, power, rated voltage, rated current) over its own drive labels.
    void ApplyLanguage(const FORMTEXTS& texts, const QStringList& driveCaptions);
    // Channel 1 lists only the five standard names: the drive is of no known series.
    void SetStandardChannels(const QStringList& standard);
    // Fills the status grid, the eight channel lists (each keeps its choice where it still can)
    // and the value trend's formats and units for an identified series.
    void SetSeries(const TSeriesRecord& series, const TSeriesTexts& texts,
                   const std::array<QString, 16>& formats, const std::array<QString, 16>& units);
    // The channel list the series set-up left, for the windows that offer the same values.
    QStringList ChannelItems() const;
    // What the project file keeps of the window: each channel's switch and chosen value.
    std::array<bool, 8> ChannelsOn() const;
    std::array<int, 8> ChannelChoices() const;

private:
    std::array<QComboBox*, 8> ChannelBoxes() const;
};

extern TScopeForm* ScopeForm;
