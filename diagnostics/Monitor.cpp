#include "diagnostics/Monitor.h"

#include "app/FormDesign.h"
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

TMonitorForm* MonitorForm = nullptr;

TMonitorForm::TMonitorForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MonitorForm"));
    setWindowTitle(QStringLiteral("Monitor"));
    resize(1000, 700);
    ComboBox1st = design::Combo(this, "ComboBox1st", {8, 8, 180, 22}, {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"), QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"), QStringLiteral("Output Voltage E"), QStringLiteral("Step number of Multi-Step Speed Operation"), QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"), QStringLiteral("Counter value")}, 0);
    ComboBox2nd = design::Combo(this, "ComboBox2nd", {8, 34, 180, 22}, {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"), QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"), QStringLiteral("Output Voltage E"), QStringLiteral("Step number of Multi-Step Speed Operation"), QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"), QStringLiteral("Counter value")}, 1);
    UiMeterComboBox = design::Combo(this, "UiMeterComboBox", {8, 60, 180, 22}, {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"), QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"), QStringLiteral("Output Voltage E"), QStringLiteral("Step number of Multi-Step Speed Operation"), QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"), QStringLiteral("Counter value")}, 2);
    Ch1ComboBox = design::Combo(this, "Ch1ComboBox", {8, 86, 180, 22}, {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"), QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"), QStringLiteral("Output Voltage E"), QStringLiteral("Step number of Multi-Step Speed Operation"), QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"), QStringLiteral("Counter value")}, 3);
    Select1stBitBtn = design::Place<QPushButton>(this, "Select1stBitBtn", {8, 112, 90, 28});
    Select2ndBitBtn = design::Place<QPushButton>(this, "Select2ndBitBtn", {8, 144, 90, 28});
    Meter1stValueLabel = design::Place<QLabel>(this, "Meter1stValueLabel", {8, 176, 220, 20});
    Meter1stValueLabel->setWordWrap(true);
    Meter2ndValueLabel = design::Place<QLabel>(this, "Meter2ndValueLabel", {8, 200, 220, 20});
    Meter2ndValueLabel->setWordWrap(true);
    GetDataTimer = design::Timer(this, "GetDataTimer", 1);
}

void TMonitorForm::ComboBox1stCloseUp(QObject* /*Sender*/)
{
}

void TMonitorForm::ComboBox2ndCloseUp(QObject* /*Sender*/)
{
}

void TMonitorForm::UiMeterComboBoxCloseUp(QObject* /*Sender*/)
{
}

void TMonitorForm::Ch1ComboBoxCloseUp(QObject* /*Sender*/)
{
}

void TMonitorForm::Select1stBitBtnClick(QObject* /*Sender*/)
{
}

void TMonitorForm::Select2ndBitBtnClick(QObject* /*Sender*/)
{
}
