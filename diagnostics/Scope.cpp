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
    ErrCodeLabel = design::Place<QLabel>(this, "ErrCodeLabel", {8, 92, 220, 20}, QStringLiteral("---"));
    ErrCodeLabel->setWordWrap(true);
    ErrDescriptLabel = design::Place<QLabel>(this, "ErrDescriptLabel", {8, 116, 220, 20}, QStringLiteral("---"));
    ErrDescriptLabel->setWordWrap(true);
    StatusGroupBox = design::Place<QGroupBox>(this, "StatusGroupBox", {8, 140, 220, 24}, QStringLiteral(" Status of AC Drive "));
    Ch1ComboBox = design::Combo(this, "Ch1ComboBox", {8, 168, 180, 22}, {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"), QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"), QStringLiteral("Output Voltage E"), QStringLiteral("Step number of Multi-Step Speed Operation"), QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"), QStringLiteral("Counter value")}, 0);
    Ch2ComboBox = design::Combo(this, "Ch2ComboBox", {8, 194, 180, 22}, {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"), QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"), QStringLiteral("Output Voltage E"), QStringLiteral("Step number of Multi-Step Speed Operation"), QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"), QStringLiteral("Counter value")}, 1);
    Ch3ComboBox = design::Combo(this, "Ch3ComboBox", {8, 220, 180, 22}, {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"), QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"), QStringLiteral("Output Voltage E"), QStringLiteral("Step number of Multi-Step Speed Operation"), QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"), QStringLiteral("Counter value")}, 2);
    Ch4ComboBox = design::Combo(this, "Ch4ComboBox", {8, 246, 180, 22}, {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"), QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"), QStringLiteral("Output Voltage E"), QStringLiteral("Step number of Multi-Step Speed Operation"), QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"), QStringLiteral("Counter value")}, 3);
    Ch5ComboBox = design::Combo(this, "Ch5ComboBox", {8, 272, 180, 22}, {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"), QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"), QStringLiteral("Output Voltage E"), QStringLiteral("Step number of Multi-Step Speed Operation"), QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"), QStringLiteral("Counter value")}, 4);
    Ch6ComboBox = design::Combo(this, "Ch6ComboBox", {8, 298, 180, 22}, {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"), QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"), QStringLiteral("Output Voltage E"), QStringLiteral("Step number of Multi-Step Speed Operation"), QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"), QStringLiteral("Counter value")}, 5);
    Ch7ComboBox = design::Combo(this, "Ch7ComboBox", {8, 324, 180, 22}, {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"), QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"), QStringLiteral("Output Voltage E"), QStringLiteral("Step number of Multi-Step Speed Operation"), QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"), QStringLiteral("Counter value")}, 6);
    Ch8ComboBox = design::Combo(this, "Ch8ComboBox", {8, 350, 180, 22}, {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"), QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"), QStringLiteral("Output Voltage E"), QStringLiteral("Step number of Multi-Step Speed Operation"), QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"), QStringLiteral("Counter value")}, 7);
    InfoPageControl = design::Place<QTabWidget>(this, "InfoPageControl", {8, 376, 420, 200});
    TrendTabSheet = design::Page(InfoPageControl, "TrendTabSheet", QStringLiteral("Trend"));
    StatusTabSheet = design::Page(InfoPageControl, "StatusTabSheet", QStringLiteral("Status"));
    TrendScrollBar = design::Place<QScrollBar>(this, "TrendScrollBar", {8, 580, 200, 18});
    GetDataTimer = design::Timer(this, "GetDataTimer", 1);
}
