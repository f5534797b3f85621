#include "diagnostics/Scope.h"

#include "app/FormDesign.h"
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
    DispDriveUiLabel = design::Place<TUiLabel>(this, "DispDriveUiLabel", {8, 8, 220, 20});
    DispDriveUiLabel->SetCaption(QStringLiteral("Drive:"));
    DispVersionUiLabel = design::Place<TUiLabel>(this, "DispVersionUiLabel", {8, 32, 220, 20});
    DispVersionUiLabel->SetCaption(QStringLiteral("Version:"));
    DispRatedCurrentUiLabel = design::Place<TUiLabel>(this, "DispRatedCurrentUiLabel", {8, 56, 220, 20});
    DispRatedCurrentUiLabel->SetCaption(QStringLiteral("Rated Current:"));
    DispRatedVoltageUiLabel = design::Place<TUiLabel>(this, "DispRatedVoltageUiLabel", {8, 80, 220, 20});
    DispRatedVoltageUiLabel->SetCaption(QStringLiteral("Rated Voltage:"));
    DispHPUiLabel = design::Place<TUiLabel>(this, "DispHPUiLabel", {8, 104, 220, 20});
    DispHPUiLabel->SetCaption(QStringLiteral("kW ( Hp ):"));
    DriveUiLabel = design::Place<TUiLabel>(this, "DriveUiLabel", {8, 128, 220, 20});
    DriveUiLabel->SetCaption(QStringLiteral("---"));
    VersionUiLabel = design::Place<TUiLabel>(this, "VersionUiLabel", {8, 152, 220, 20});
    VersionUiLabel->SetCaption(QStringLiteral("---"));
    RatedCurrentUiLabel = design::Place<TUiLabel>(this, "RatedCurrentUiLabel", {8, 176, 220, 20});
    RatedCurrentUiLabel->SetCaption(QStringLiteral("---"));
    RatedVoltageUiLabel = design::Place<TUiLabel>(this, "RatedVoltageUiLabel", {8, 200, 220, 20});
    RatedVoltageUiLabel->SetCaption(QStringLiteral("---"));
    HPUiLabel = design::Place<TUiLabel>(this, "HPUiLabel", {8, 224, 220, 20});
    HPUiLabel->SetCaption(QStringLiteral("---"));
    ChStaGroupBox = design::Place<QGroupBox>(this, "ChStaGroupBox", {8, 248, 220, 24}, QStringLiteral(" Channel Status "));
    ChValueUiLabel = design::Place<TUiLabel>(this, "ChValueUiLabel", {8, 276, 220, 20});
    ChValueUiLabel->SetCaption(QStringLiteral("Channel Value"));
    LogicStaUiLabel = design::Place<TUiLabel>(this, "LogicStaUiLabel", {8, 300, 220, 20});
    LogicStaUiLabel->SetCaption(QStringLiteral("Logic Status"));
    RecordUiLabel = design::Place<TUiLabel>(this, "RecordUiLabel", {8, 324, 220, 20});
    RecordUiLabel->SetCaption(QStringLiteral("Record"));
    ChSelGroupBox = design::Place<QGroupBox>(this, "ChSelGroupBox", {8, 348, 220, 24}, QStringLiteral(" Channel Select "));
    FaultGroupBox = design::Place<QGroupBox>(this, "FaultGroupBox", {8, 376, 220, 24}, QStringLiteral(" Fault Status of Drive "));
    ErrCodeGaLED = design::Place<TGaLED>(this, "ErrCodeGaLED", {8, 404, 220, 20});
    ErrCodeGaLED->SetCaption(QStringLiteral("Error Code:"));
    ErrCodeLabel = design::Place<QLabel>(this, "ErrCodeLabel", {8, 428, 220, 20}, QStringLiteral("---"));
    ErrCodeLabel->setWordWrap(true);
    ErrDescriptLabel = design::Place<QLabel>(this, "ErrDescriptLabel", {8, 452, 220, 20}, QStringLiteral("---"));
    ErrDescriptLabel->setWordWrap(true);
    StatusGroupBox = design::Place<QGroupBox>(this, "StatusGroupBox", {8, 476, 220, 24}, QStringLiteral(" Status of AC Drive "));
    RUNGaLED = design::Place<TGaLED>(this, "RUNGaLED", {8, 504, 220, 20});
    RUNGaLED->SetCaption(QStringLiteral("RUN"));
    STOPGaLED = design::Place<TGaLED>(this, "STOPGaLED", {8, 528, 220, 20});
    STOPGaLED->SetCaption(QStringLiteral("STOP"));
    JOGGaLED = design::Place<TGaLED>(this, "JOGGaLED", {8, 552, 220, 20});
    JOGGaLED->SetCaption(QStringLiteral("JOG"));
    FWDGaLED = design::Place<TGaLED>(this, "FWDGaLED", {8, 576, 220, 20});
    FWDGaLED->SetCaption(QStringLiteral("FWD"));
    REVGaLED = design::Place<TGaLED>(this, "REVGaLED", {8, 600, 220, 20});
    REVGaLED->SetCaption(QStringLiteral("REV"));
    Ch1ComboBox = design::Combo(this, "Ch1ComboBox", {8, 624, 180, 22}, {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"), QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"), QStringLiteral("Output Voltage E"), QStringLiteral("Step number of Multi-Step Speed Operation"), QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"), QStringLiteral("Counter value")}, 0);
    Ch2ComboBox = design::Combo(this, "Ch2ComboBox", {8, 650, 180, 22}, {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"), QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"), QStringLiteral("Output Voltage E"), QStringLiteral("Step number of Multi-Step Speed Operation"), QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"), QStringLiteral("Counter value")}, 1);
    Ch3ComboBox = design::Combo(this, "Ch3ComboBox", {236, 8, 180, 22}, {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"), QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"), QStringLiteral("Output Voltage E"), QStringLiteral("Step number of Multi-Step Speed Operation"), QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"), QStringLiteral("Counter value")}, 2);
    Ch4ComboBox = design::Combo(this, "Ch4ComboBox", {236, 34, 180, 22}, {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"), QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"), QStringLiteral("Output Voltage E"), QStringLiteral("Step number of Multi-Step Speed Operation"), QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"), QStringLiteral("Counter value")}, 3);
    Ch5ComboBox = design::Combo(this, "Ch5ComboBox", {236, 60, 180, 22}, {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"), QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"), QStringLiteral("Output Voltage E"), QStringLiteral("Step number of Multi-Step Speed Operation"), QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"), QStringLiteral("Counter value")}, 4);
    Ch6ComboBox = design::Combo(this, "Ch6ComboBox", {236, 86, 180, 22}, {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"), QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"), QStringLiteral("Output Voltage E"), QStringLiteral("Step number of Multi-Step Speed Operation"), QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"), QStringLiteral("Counter value")}, 5);
    Ch7ComboBox = design::Combo(this, "Ch7ComboBox", {236, 112, 180, 22}, {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"), QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"), QStringLiteral("Output Voltage E"), QStringLiteral("Step number of Multi-Step Speed Operation"), QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"), QStringLiteral("Counter value")}, 6);
    Ch8ComboBox = design::Combo(this, "Ch8ComboBox", {236, 138, 180, 22}, {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"), QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"), QStringLiteral("Output Voltage E"), QStringLiteral("Step number of Multi-Step Speed Operation"), QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"), QStringLiteral("Counter value")}, 7);
    InfoPageControl = design::Place<QTabWidget>(this, "InfoPageControl", {236, 164, 420, 200});
    TrendTabSheet = design::Page(InfoPageControl, "TrendTabSheet", QStringLiteral("Trend"));
    StatusTabSheet = design::Page(InfoPageControl, "StatusTabSheet", QStringLiteral("Status"));
    InfoProStringGrid = design::Place<TProStringGrid>(this, "InfoProStringGrid", {236, 368, 460, 200});
    InfoProStringGrid->SetColCount(7);
    InfoProStringGrid->SetRowCount(8);
    TrendScrollBar = design::Place<QScrollBar>(this, "TrendScrollBar", {236, 572, 200, 18});
    GetDataTimer = design::Timer(this, "GetDataTimer", 1);
}
