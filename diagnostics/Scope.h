#pragma once
// The "Trend" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>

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
};

extern TScopeForm* ScopeForm;
