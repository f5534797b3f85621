#include "diagnostics/Monitor.h"

#include "app/design/FormDesign.h"
#include "diagnostics/DriveLabelsDesign.h"
#include "components/gauges/trend/Gatrend.h"
#include "diagnostics/TrendDesign.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uibuttons.h"
#include "components/ui/Uilabel.h"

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
    StartUiPowerButton = design::Place<TUiPowerButton>(this, "StartUiPowerButton", {8, 8, 90, 28});
    StartUiPowerButton->SetCaption(QStringLiteral("Start"));
    designdrive::PlaceDriveLabels(this);
    KeypadTransparentButton = design::Place<TTransparentButton>(this, "KeypadTransparentButton",
        {8, 280, 72, 48});
    KeypadTransparentButton->SetCaption(QStringLiteral("Keypad"));
    ExitTransparentButton = design::Place<TTransparentButton>(this, "ExitTransparentButton",
        {8, 332, 72, 48});
    ExitTransparentButton->SetCaption(QStringLiteral("Exit"));
    OptionTransparentButton = design::Place<TTransparentButton>(this, "OptionTransparentButton",
        {8, 384, 72, 48});
    OptionTransparentButton->SetCaption(QStringLiteral("Option"));
    ClearTransparentButton = design::Place<TTransparentButton>(this, "ClearTransparentButton",
        {8, 436, 72, 48});
    ClearTransparentButton->SetCaption(QStringLiteral("Clear"));
    CussorTransparentButton = design::Place<TTransparentButton>(this, "CussorTransparentButton",
        {8, 488, 72, 48});
    CussorTransparentButton->SetCaption(QStringLiteral("Cursor"));
    ComboBox1st = design::Combo(this, "ComboBox1st", {8, 540, 180, 22},
        {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"),
        QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"),
        QStringLiteral("Output Voltage E"),
        QStringLiteral("Step number of Multi-Step Speed Operation"),
        QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"),
        QStringLiteral("Counter value")}, 0);
    ComboBox2nd = design::Combo(this, "ComboBox2nd", {8, 566, 180, 22},
        {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"),
        QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"),
        QStringLiteral("Output Voltage E"),
        QStringLiteral("Step number of Multi-Step Speed Operation"),
        QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"),
        QStringLiteral("Counter value")}, 1);
    UiMeterComboBox = design::Combo(this, "UiMeterComboBox", {8, 592, 180, 22},
        {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"),
        QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"),
        QStringLiteral("Output Voltage E"),
        QStringLiteral("Step number of Multi-Step Speed Operation"),
        QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"),
        QStringLiteral("Counter value")}, 2);
    Ch1ComboBox = design::Combo(this, "Ch1ComboBox", {8, 618, 180, 22},
        {QStringLiteral("Frequency command"), QStringLiteral("Output Freuency"),
        QStringLiteral("Output Current A"), QStringLiteral("DC-BUS Voltage U"),
        QStringLiteral("Output Voltage E"),
        QStringLiteral("Step number of Multi-Step Speed Operation"),
        QStringLiteral("Step number of PLC operation"), QStringLiteral("Time of PLC operation"),
        QStringLiteral("Counter value")}, 3);
    Select1stBitBtn = design::Place<QPushButton>(this, "Select1stBitBtn", {8, 644, 90, 28});
    Select2ndBitBtn = design::Place<QPushButton>(this, "Select2ndBitBtn", {236, 8, 90, 28});
    Meter1stValueLabel = design::Place<QLabel>(this, "Meter1stValueLabel", {236, 40, 220, 20});
    Meter1stValueLabel->setWordWrap(true);
    Meter2ndValueLabel = design::Place<QLabel>(this, "Meter2ndValueLabel", {236, 64, 220, 20});
    Meter2ndValueLabel->setWordWrap(true);
    GetDataTimer = design::Timer(this, "GetDataTimer", 1);

    GaTrend1 = design::Place<TGaTrend>(this, "GaTrend1", {470, 100, 520, 300});
    designtrend::DesignMonitorTrend(GaTrend1);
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
