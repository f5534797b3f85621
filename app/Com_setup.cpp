#include "app/Com_setup.h"

#include "app/FormDesign.h"
#include "components/gauges/Galed.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

TComSetupForm* ComSetupForm = nullptr;

TComSetupForm::TComSetupForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ComSetupForm"));
    setWindowTitle(QStringLiteral("Communication Setup"));
    resize(425, 400);
    Label2 = design::Place<QLabel>(this, "Label2", {8, 8, 220, 20}, QStringLiteral("1."));
    Label2->setWordWrap(true);
    Des1Label = design::Place<QLabel>(this, "Des1Label", {8, 32, 220, 20},
        QStringLiteral("Please make sure the communication cable is already connected to PC."));
    Des1Label->setWordWrap(true);
    Image1 = design::Place<QLabel>(this, "Image1", {8, 56, 120, 90});
    Label3 = design::Place<QLabel>(this, "Label3", {8, 150, 220, 20}, QStringLiteral("2."));
    Label3->setWordWrap(true);
    Des2Label = design::Place<QLabel>(this, "Des2Label", {8, 174, 220, 20},
        QStringLiteral("Please select the com port and Protocol."));
    Des2Label->setWordWrap(true);
    GroupBox1 = design::Place<QGroupBox>(this, "GroupBox1", {8, 198, 220, 24},
        QStringLiteral(" Com  Port "));
    ComPortComboBox = design::Combo(this, "ComPortComboBox", {8, 226, 180, 22},
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
        QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
        QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
        QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("15"), QStringLiteral("16"),
        QStringLiteral("17"), QStringLiteral("18"), QStringLiteral("19"), QStringLiteral("20")}, 0);
    GroupBox2 = design::Place<QGroupBox>(this, "GroupBox2", {8, 252, 220, 24},
        QStringLiteral(" Protocol "));
    ManualRadioButton = design::Place<QRadioButton>(this, "ManualRadioButton", {8, 280, 150, 20},
        QStringLiteral("Manual"));
    ManualRadioButton->setChecked(true);
    AutoDetectRadioButton = design::Place<QRadioButton>(this, "AutoDetectRadioButton",
        {8, 304, 150, 20}, QStringLiteral("Auto Detect"));
    ModeComboBox = design::Combo(this, "ModeComboBox", {8, 328, 180, 22},
        {QStringLiteral("ASCII"), QStringLiteral("RTU")}, 0);
    BaudComboBox = design::Combo(this, "BaudComboBox", {8, 354, 180, 22}, {QStringLiteral("1200"),
        QStringLiteral("2400"), QStringLiteral("4800"), QStringLiteral("9600"),
        QStringLiteral("19200"), QStringLiteral("38400"), QStringLiteral("57600"),
        QStringLiteral("115200")}, 2);
    DataBitsComboBox = design::Combo(this, "DataBitsComboBox", {236, 8, 180, 22},
        {QStringLiteral("7"), QStringLiteral("8")}, 0);
    ParityComboBox = design::Combo(this, "ParityComboBox", {236, 34, 180, 22},
        {QStringLiteral("N"), QStringLiteral("E"), QStringLiteral("O")}, 0);
    StopBitsComboBox = design::Combo(this, "StopBitsComboBox", {236, 60, 180, 22},
        {QStringLiteral("1"), QStringLiteral("2")}, 1);
    SuccessGaLED = design::Place<TGaLED>(this, "SuccessGaLED", {236, 86, 220, 20});
    SuccessGaLED->SetCaption(QStringLiteral("Success"));
    FailGaLED = design::Place<TGaLED>(this, "FailGaLED", {236, 110, 220, 20});
    FailGaLED->SetCaption(QStringLiteral("Fail"));
    TestButton = design::Place<QPushButton>(this, "TestButton", {236, 134, 90, 28},
        QStringLiteral("Test"));
    Label7 = design::Place<QLabel>(this, "Label7", {236, 166, 220, 20}, QStringLiteral("3."));
    Label7->setWordWrap(true);
    Des3Label = design::Place<QLabel>(this, "Des3Label", {236, 190, 220, 20},
        QStringLiteral("Accept the setting and go on line."));
    Des3Label->setWordWrap(true);
    OKBitBtn = design::Place<QPushButton>(this, "OKBitBtn", {236, 214, 90, 28},
        QStringLiteral("Accept"));
    RxTimer = design::Timer(this, "RxTimer", 1);
}

void TComSetupForm::ManualRadioButtonClick()
{
}
