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
    ChStaGroupBox = design::Place<QGroupBox>(this, "ChStaGroupBox", {8, 8, 220, 24}, QStringLiteral(" Channel Status "));
    ChSelGroupBox = design::Place<QGroupBox>(this, "ChSelGroupBox", {8, 36, 220, 24}, QStringLiteral(" Channel Select "));
    FaultGroupBox = design::Place<QGroupBox>(this, "FaultGroupBox", {8, 64, 220, 24}, QStringLiteral(" Fault Status of Drive "));
    ErrCodeGaLED = design::Place<TGaLED>(this, "ErrCodeGaLED", {8, 92, 220, 20});
    ErrCodeGaLED->SetCaption(QStringLiteral("Error Code:"));
    ErrCodeLabel = design::Place<QLabel>(this, "ErrCodeLabel", {8, 116, 220, 20}, QStringLiteral("---"));
    ErrCodeLabel->setWordWrap(true);
    ErrDescriptLabel = design::Place<QLabel>(this, "ErrDescriptLabel", {8, 140, 220, 20}, QStringLiteral("---"));
    ErrDescriptLabel->setWordWrap(true);
    StatusGroupBox = design::Place<QGroupBox>(this, "StatusGroupBox", {8, 164, 220, 24}, QStringLiteral(" Status of AC Drive "));
    RUNGaLED = design::Place<TGaLED>(this, "RUNGaLED", {8, 192, 220, 20});
    RUNGaLED->SetCaption(QStringLiteral("RUN"));
    STOPGaLED = design::Place<TGaLED>(this, "STOPGaLED", {8, 216, 220, 20});
    STOPGaLED->SetCaption(QStringLiteral("STOP"));
    JOGGaLED = design::Place<TGaLED>(this, "JOGGaLED", {8, 240, 220, 20});
    JOGGaLED->SetCaption(QStringLiteral("JOG"));
    FWDGaLED = design::Place<TGaLED>(this, "FWDGaLED", {8, 264, 220, 20});
    FWDGaLED->SetCaption(QStringLiteral("FWD"));
    REVGaLED = design::Place<TGaLED>(this, "REVGaLED", {8, 288, 220, 20});
    REVGaLED->SetCaption(QStringLiteral("REV"));
    Ch1ComboBox = design::Combo(this, "Ch1ComboBox", {8, 312, 180, 22}, {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"), QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"), QStringLiteral("Output Voltage E"), QStringLiteral("Step number of Multi-Step Speed Operation"), QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"), QStringLiteral("Counter value")}, 0);
    Ch2ComboBox = design::Combo(this, "Ch2ComboBox", {8, 338, 180, 22}, {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"), QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"), QStringLiteral("Output Voltage E"), QStringLiteral("Step number of Multi-Step Speed Operation"), QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"), QStringLiteral("Counter value")}, 1);
    Ch3ComboBox = design::Combo(this, "Ch3ComboBox", {8, 364, 180, 22}, {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"), QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"), QStringLiteral("Output Voltage E"), QStringLiteral("Step number of Multi-Step Speed Operation"), QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"), QStringLiteral("Counter value")}, 2);
    Ch4ComboBox = design::Combo(this, "Ch4ComboBox", {8, 390, 180, 22}, {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"), QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"), QStringLiteral("Output Voltage E"), QStringLiteral("Step number of Multi-Step Speed Operation"), QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"), QStringLiteral("Counter value")}, 3);
    Ch5ComboBox = design::Combo(this, "Ch5ComboBox", {8, 416, 180, 22}, {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"), QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"), QStringLiteral("Output Voltage E"), QStringLiteral("Step number of Multi-Step Speed Operation"), QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"), QStringLiteral("Counter value")}, 4);
    Ch6ComboBox = design::Combo(this, "Ch6ComboBox", {8, 442, 180, 22}, {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"), QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"), QStringLiteral("Output Voltage E"), QStringLiteral("Step number of Multi-Step Speed Operation"), QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"), QStringLiteral("Counter value")}, 5);
    Ch7ComboBox = design::Combo(this, "Ch7ComboBox", {8, 468, 180, 22}, {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"), QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"), QStringLiteral("Output Voltage E"), QStringLiteral("Step number of Multi-Step Speed Operation"), QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"), QStringLiteral("Counter value")}, 6);
    Ch8ComboBox = design::Combo(this, "Ch8ComboBox", {8, 494, 180, 22}, {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"), QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"), QStringLiteral("Output Voltage E"), QStringLiteral("Step number of Multi-Step Speed Operation"), QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"), QStringLiteral("Counter value")}, 7);
    InfoPageControl = design::Place<QTabWidget>(this, "InfoPageControl", {236, 8, 420, 200});
    TrendTabSheet = design::Page(InfoPageControl, "TrendTabSheet", QStringLiteral("Trend"));
    StatusTabSheet = design::Page(InfoPageControl, "StatusTabSheet", QStringLiteral("Status"));
    InfoProStringGrid = design::Place<TProStringGrid>(this, "InfoProStringGrid", {236, 212, 460, 200});
    InfoProStringGrid->SetColCount(7);
    InfoProStringGrid->SetRowCount(8);
    TrendScrollBar = design::Place<QScrollBar>(this, "TrendScrollBar", {236, 416, 200, 18});
    GetDataTimer = design::Timer(this, "GetDataTimer", 1);
}
