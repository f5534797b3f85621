#include "diagnostics/Scope.h"

#include "app/design/FormDesign.h"
#include "diagnostics/DriveLabelsDesign.h"
#include "components/gauges/controls/Galed.h"
#include "components/gauges/trend/Gatrend.h"
#include "diagnostics/TrendDesign.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uibuttons.h"
#include "components/ui/Uilabel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

TScopeForm* ScopeForm = nullptr;

TScopeForm::TScopeForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ScopeForm"));
    setWindowTitle(QStringLiteral("Trend"));
    resize(1000, 700);
    StartUiPowerButton = design::Place<TUiPowerButton>(this, "StartUiPowerButton", {8, 8, 90, 28});
    StartUiPowerButton->SetCaption(QStringLiteral("Start"));
    designdrive::PlaceDriveLabels(this);
    SaveScopeDataTransparentButton = design::Place<TTransparentButton>(this,
        "SaveScopeDataTransparentButton", {8, 280, 72, 48});
    SaveScopeDataTransparentButton->SetCaption(QStringLiteral("Save Data"));
    LoadScopeDataTransparentButton = design::Place<TTransparentButton>(this,
        "LoadScopeDataTransparentButton", {8, 332, 72, 48});
    LoadScopeDataTransparentButton->SetCaption(QStringLiteral("Load Data"));
    SavePICTransparentButton = design::Place<TTransparentButton>(this, "SavePICTransparentButton",
        {8, 384, 72, 48});
    SavePICTransparentButton->SetCaption(QStringLiteral("Save PIC"));
    PrintTransparentButton = design::Place<TTransparentButton>(this, "PrintTransparentButton",
        {8, 436, 72, 48});
    PrintTransparentButton->SetCaption(QStringLiteral("Print"));
    KeypadTransparentButton = design::Place<TTransparentButton>(this, "KeypadTransparentButton",
        {8, 488, 72, 48});
    KeypadTransparentButton->SetCaption(QStringLiteral("Keypad"));
    ExitTransparentButton = design::Place<TTransparentButton>(this, "ExitTransparentButton",
        {8, 540, 72, 48});
    ExitTransparentButton->SetCaption(QStringLiteral("Exit"));
    ClearTransparentButton = design::Place<TTransparentButton>(this, "ClearTransparentButton",
        {8, 592, 72, 48});
    ClearTransparentButton->SetCaption(QStringLiteral("Clear"));
    OptionTransparentButton = design::Place<TTransparentButton>(this, "OptionTransparentButton",
        {8, 644, 72, 48});
    OptionTransparentButton->SetCaption(QStringLiteral("Option"));
    CursorTransparentButton = design::Place<TTransparentButton>(this, "CursorTransparentButton",
        {236, 8, 72, 48});
    CursorTransparentButton->SetCaption(QStringLiteral("Cursor"));
    UpTransparentButton = design::Place<TTransparentButton>(this, "UpTransparentButton",
        {236, 60, 72, 48});
    UpTransparentButton->SetCaption(QStringLiteral("Up"));
    ZoomInTransparentButton = design::Place<TTransparentButton>(this, "ZoomInTransparentButton",
        {236, 112, 72, 48});
    ZoomInTransparentButton->SetCaption(QStringLiteral("Zoom In"));
    ResetTransparentButton = design::Place<TTransparentButton>(this, "ResetTransparentButton",
        {236, 164, 72, 48});
    ResetTransparentButton->SetCaption(QStringLiteral("Reset"));
    ZoomOutTransparentButton = design::Place<TTransparentButton>(this, "ZoomOutTransparentButton",
        {236, 216, 72, 48});
    ZoomOutTransparentButton->SetCaption(QStringLiteral("Zoom Out"));
    DownTransparentButton = design::Place<TTransparentButton>(this, "DownTransparentButton",
        {236, 268, 72, 48});
    DownTransparentButton->SetCaption(QStringLiteral("Down"));
    ChStaGroupBox = design::Place<QGroupBox>(this, "ChStaGroupBox", {236, 320, 220, 24},
        QStringLiteral(" Channel Status "));
    ChValueUiLabel = design::Place<TUiLabel>(this, "ChValueUiLabel", {236, 348, 220, 20});
    ChValueUiLabel->SetCaption(QStringLiteral("Channel Value"));
    ChValueUiLabel->Font().SetSize(10);
    LogicStaUiLabel = design::Place<TUiLabel>(this, "LogicStaUiLabel", {236, 372, 220, 20});
    LogicStaUiLabel->SetCaption(QStringLiteral("Logic Status"));
    LogicStaUiLabel->Font().SetSize(10);
    RecordUiLabel = design::Place<TUiLabel>(this, "RecordUiLabel", {236, 396, 220, 20});
    RecordUiLabel->SetCaption(QStringLiteral("Record"));
    RecordUiLabel->Font().SetSize(10);
    ChSelGroupBox = design::Place<QGroupBox>(this, "ChSelGroupBox", {236, 420, 220, 24},
        QStringLiteral(" Channel Select "));
    FaultGroupBox = design::Place<QGroupBox>(this, "FaultGroupBox", {236, 448, 220, 24},
        QStringLiteral(" Fault Status of Drive "));
    ErrCodeGaLED = design::Place<TGaLED>(this, "ErrCodeGaLED", {236, 476, 220, 20});
    ErrCodeGaLED->SetCaption(QStringLiteral("Error Code:"));
    ErrCodeLabel = design::Place<QLabel>(this, "ErrCodeLabel", {236, 500, 220, 20},
        QStringLiteral("---"));
    ErrCodeLabel->setWordWrap(true);
    ErrDescriptLabel = design::Place<QLabel>(this, "ErrDescriptLabel", {236, 524, 220, 20},
        QStringLiteral("---"));
    ErrDescriptLabel->setWordWrap(true);
    StatusGroupBox = design::Place<QGroupBox>(this, "StatusGroupBox", {236, 548, 220, 24},
        QStringLiteral(" Status of AC Drive "));
    RUNGaLED = design::Place<TGaLED>(this, "RUNGaLED", {236, 576, 220, 20});
    RUNGaLED->SetCaption(QStringLiteral("RUN"));
    STOPGaLED = design::Place<TGaLED>(this, "STOPGaLED", {236, 600, 220, 20});
    STOPGaLED->SetCaption(QStringLiteral("STOP"));
    JOGGaLED = design::Place<TGaLED>(this, "JOGGaLED", {236, 624, 220, 20});
    JOGGaLED->SetCaption(QStringLiteral("JOG"));
    FWDGaLED = design::Place<TGaLED>(this, "FWDGaLED", {236, 648, 220, 20});
    FWDGaLED->SetCaption(QStringLiteral("FWD"));
    REVGaLED = design::Place<TGaLED>(this, "REVGaLED", {236, 672, 220, 20});
    REVGaLED->SetCaption(QStringLiteral("REV"));
    Ch1UiPowerButton = design::Place<TUiPowerButton>(this, "Ch1UiPowerButton", {464, 8, 90, 28});
    Ch1UiPowerButton->SetCaption(QStringLiteral("Ch1"));
    Ch2UiPowerButton = design::Place<TUiPowerButton>(this, "Ch2UiPowerButton", {464, 40, 90, 28});
    Ch2UiPowerButton->SetCaption(QStringLiteral("Ch2"));
    Ch3UiPowerButton = design::Place<TUiPowerButton>(this, "Ch3UiPowerButton", {464, 72, 90, 28});
    Ch3UiPowerButton->SetCaption(QStringLiteral("Ch3"));
    Ch4UiPowerButton = design::Place<TUiPowerButton>(this, "Ch4UiPowerButton", {464, 104, 90, 28});
    Ch4UiPowerButton->SetCaption(QStringLiteral("Ch4"));
    Ch5UiPowerButton = design::Place<TUiPowerButton>(this, "Ch5UiPowerButton", {464, 136, 90, 28});
    Ch5UiPowerButton->SetCaption(QStringLiteral("Ch5"));
    Ch6UiPowerButton = design::Place<TUiPowerButton>(this, "Ch6UiPowerButton", {464, 168, 90, 28});
    Ch6UiPowerButton->SetCaption(QStringLiteral("Ch6"));
    Ch7UiPowerButton = design::Place<TUiPowerButton>(this, "Ch7UiPowerButton", {464, 200, 90, 28});
    Ch7UiPowerButton->SetCaption(QStringLiteral("Ch7"));
    Ch8UiPowerButton = design::Place<TUiPowerButton>(this, "Ch8UiPowerButton", {464, 232, 90, 28});
    Ch8UiPowerButton->SetCaption(QStringLiteral("Ch8"));
    Ch1ComboBox = design::Combo(this, "Ch1ComboBox", {464, 264, 180, 22},
        {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"),
        QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"),
        QStringLiteral("Output Voltage E"),
        QStringLiteral("Step number of Multi-Step Speed Operation"),
        QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"),
        QStringLiteral("Counter value")}, 0);
    Ch2ComboBox = design::Combo(this, "Ch2ComboBox", {464, 290, 180, 22},
        {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"),
        QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"),
        QStringLiteral("Output Voltage E"),
        QStringLiteral("Step number of Multi-Step Speed Operation"),
        QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"),
        QStringLiteral("Counter value")}, 1);
    Ch3ComboBox = design::Combo(this, "Ch3ComboBox", {464, 316, 180, 22},
        {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"),
        QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"),
        QStringLiteral("Output Voltage E"),
        QStringLiteral("Step number of Multi-Step Speed Operation"),
        QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"),
        QStringLiteral("Counter value")}, 2);
    Ch4ComboBox = design::Combo(this, "Ch4ComboBox", {464, 342, 180, 22},
        {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"),
        QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"),
        QStringLiteral("Output Voltage E"),
        QStringLiteral("Step number of Multi-Step Speed Operation"),
        QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"),
        QStringLiteral("Counter value")}, 3);
    Ch5ComboBox = design::Combo(this, "Ch5ComboBox", {464, 368, 180, 22},
        {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"),
        QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"),
        QStringLiteral("Output Voltage E"),
        QStringLiteral("Step number of Multi-Step Speed Operation"),
        QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"),
        QStringLiteral("Counter value")}, 4);
    Ch6ComboBox = design::Combo(this, "Ch6ComboBox", {464, 394, 180, 22},
        {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"),
        QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"),
        QStringLiteral("Output Voltage E"),
        QStringLiteral("Step number of Multi-Step Speed Operation"),
        QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"),
        QStringLiteral("Counter value")}, 5);
    Ch7ComboBox = design::Combo(this, "Ch7ComboBox", {464, 420, 180, 22},
        {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"),
        QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"),
        QStringLiteral("Output Voltage E"),
        QStringLiteral("Step number of Multi-Step Speed Operation"),
        QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"),
        QStringLiteral("Counter value")}, 6);
    Ch8ComboBox = design::Combo(this, "Ch8ComboBox", {464, 446, 180, 22},
        {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"),
        QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"),
        QStringLiteral("Output Voltage E"),
        QStringLiteral("Step number of Multi-Step Speed Operation"),
        QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"),
        QStringLiteral("Counter value")}, 7);
    InfoPageControl = design::Place<QTabWidget>(this, "InfoPageControl", {464, 472, 420, 200});
    TrendTabSheet = design::Page(InfoPageControl, "TrendTabSheet", QStringLiteral("Trend"));
    StatusTabSheet = design::Page(InfoPageControl, "StatusTabSheet", QStringLiteral("Status"));
    InfoProStringGrid = design::Grid(this, "InfoProStringGrid", {892, 8, 460, 200}, 7, 8);
    TrendScrollBar = design::Place<QScrollBar>(this, "TrendScrollBar", {892, 212, 200, 18});
    GetDataTimer = design::Timer(this, "GetDataTimer", 1);

    GaTrend1 = design::Place<TGaTrend>(this, "GaTrend1", {110, 8, 760, 300});
    GaTrend2 = design::Place<TGaTrend>(this, "GaTrend2", {110, 308, 760, 121});
    designtrend::DesignScopeTrends(GaTrend1, GaTrend2);
}
