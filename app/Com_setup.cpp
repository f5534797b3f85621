#include "app/Com_setup.h"

#include "app/AutoDetect.h"
#include "app/FormDesign.h"
#include "app/Logo.h"
#include "app/MainForm.h"
#include "components/gauges/Galed.h"
#include "parameters/Input.h"
#include "platform/ApdComPort.h"
#include "platform/Colors.h"
#include "platform/DialogService.h"
#include "platform/ProgramFolder.h"
#include "project/LangEdit.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

TComSetupForm* ComSetupForm = nullptr;

TComSetupForm::TComSetupForm(QWidget* parent)
    : QDialog(parent)
{
    BuildDesign();
    ConnectHandlers();
    InstallCaptionEditing();
    TestTickCount = 0;
    AutoDetectState = 0;
    TestCommand = QStringLiteral("FF0321010001");
    ApplyLanguageTexts();
    LoadProject(platform::ProgramPath(QStringLiteral("default.prj")));
}

void TComSetupForm::BuildDesign()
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
    QStringList ports;
    for (int n = 1; n <= 20; ++n)
        ports << QString::number(n);
    ComPortComboBox = design::Combo(this, "ComPortComboBox", {8, 226, 180, 22}, ports, 0);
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
    FailGaLED->LED()->SetColorOn(platform::clRed);
    FailGaLED->SetFrequency(ff2Hz);
    FailGaLED->SetFlashing(true);
    TestButton = design::Place<QPushButton>(this, "TestButton", {236, 134, 90, 28},
        QStringLiteral("Test"));
    TestButton->setAutoDefault(false);
    Label7 = design::Place<QLabel>(this, "Label7", {236, 166, 220, 20}, QStringLiteral("3."));
    Label7->setWordWrap(true);
    Des3Label = design::Place<QLabel>(this, "Des3Label", {236, 190, 220, 20},
        QStringLiteral("Accept the setting and go on line."));
    Des3Label->setWordWrap(true);
    OKBitBtn = design::Place<QPushButton>(this, "OKBitBtn", {236, 214, 90, 28},
        QStringLiteral("Accept"));
    OKBitBtn->setDefault(true);

    // The design's port: 1, 7 data bits, 2 stop bits, with the combos' baud and parity, so that
    // a test before any setting is restored uses what the combos show.
    ApdComPort1 = new TApdComPort(this);
    ApdComPort1->setObjectName(QStringLiteral("ApdComPort1"));
    ApdComPort1->SetComNumber(1);
    ApdComPort1->SetBaud(4800);
    ApdComPort1->SetDatabits(7);
    ApdComPort1->SetParity(TApdComPort::pNone);
    ApdComPort1->SetStopbits(2);
    RxTimer = design::Timer(this, "RxTimer", 1);
}

void TComSetupForm::ApplyLanguageTexts()
{
    if (!LogoForm || !LogoForm->LangLoaded)
        return;
    const FORMTEXTS& t = LogoForm->ComSetupText;
    setWindowTitle(t.Caption);
    TestButton->setText(t.Button[0]);
    OKBitBtn->setText(t.Button[1]);
    TestButton->setToolTip(t.Hint[0]);
    OKBitBtn->setToolTip(t.Hint[1]);
    const std::function<void(const QString&)> labels[] = {
        [this](const QString& s) { Des1Label->setText(s); },
        [this](const QString& s) { Des2Label->setText(s); },
        [this](const QString& s) { Des3Label->setText(s); },
        [this](const QString& s) { SuccessGaLED->SetCaption(s); },
        [this](const QString& s) { FailGaLED->SetCaption(s); },
        [this](const QString& s) { ManualRadioButton->setText(s); },
        [this](const QString& s) { AutoDetectRadioButton->setText(s); },
        [this](const QString& s) { GroupBox1->setTitle(s); },
        [this](const QString& s) { GroupBox2->setTitle(s); },
    };
    for (int i = 0; i < int(std::size(labels)); ++i)
        labels[i](t.Label[i]);
}

void TComSetupForm::ConnectHandlers()
{
    // Only the user's choice runs a handler (as an OnChange does); code that sets a combo calls
    // the handler itself when it wants it.
    const std::pair<QComboBox*, void (TComSetupForm::*)(QObject*)> combos[] = {
        {ComPortComboBox, &TComSetupForm::ComPortComboBoxChange},
        {ModeComboBox, &TComSetupForm::ModeComboBoxChange},
        {BaudComboBox, &TComSetupForm::BaudComboBoxChange},
        {DataBitsComboBox, &TComSetupForm::DataBitsComboBoxChange},
        {ParityComboBox, &TComSetupForm::ParityComboBoxChange},
        {StopBitsComboBox, &TComSetupForm::StopBitsComboBoxChange},
    };
    for (const auto& [combo, handler] : combos)
        connect(combo, &QComboBox::activated, this,
                [this, combo, handler] { (this->*handler)(combo); });
    connect(ManualRadioButton, &QRadioButton::clicked, this,
            [this] { ManualRadioButtonClick(ManualRadioButton); });
    connect(AutoDetectRadioButton, &QRadioButton::clicked, this,
            [this] { AutoDetectRadioButtonClick(AutoDetectRadioButton); });
    connect(TestButton, &QPushButton::clicked, this, [this] { TestButtonClick(TestButton); });
    connect(OKBitBtn, &QPushButton::clicked, this, [this] { OKBitBtnClick(OKBitBtn); });
    connect(RxTimer, &QTimer::timeout, this, [this] { RxTimerTimer(RxTimer); });
    ApdComPort1->OnTriggerAvail = [this](QObject* cp, qsizetype count) {
        ApdComPort1TriggerAvail(cp, count);
    };
    Label3->installEventFilter(this);
}

void TComSetupForm::InstallCaptionEditing()
{
    const std::pair<QWidget*, std::function<void(const QString&)>> controls[] = {
        {Des1Label, [this](const QString& s) { Des1Label->setText(s); }},
        {Des2Label, [this](const QString& s) { Des2Label->setText(s); }},
        {Des3Label, [this](const QString& s) { Des3Label->setText(s); }},
        {GroupBox1, [this](const QString& s) { GroupBox1->setTitle(s); }},
        {GroupBox2, [this](const QString& s) { GroupBox2->setTitle(s); }},
        {SuccessGaLED, [this](const QString& s) { SuccessGaLED->SetCaption(s); }},
        {FailGaLED, [this](const QString& s) { FailGaLED->SetCaption(s); }},
        {TestButton, [this](const QString& s) { TestButton->setText(s); }},
        {OKBitBtn, [this](const QString& s) { OKBitBtn->setText(s); }},
        {ManualRadioButton, [this](const QString& s) { ManualRadioButton->setText(s); }},
        {AutoDetectRadioButton, [this](const QString& s) { AutoDetectRadioButton->setText(s); }},
    };
    for (const auto& [control, apply] : controls)
        langedit::Install(control, langedit::Counting::Immediate, apply);
}

bool TComSetupForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label3 && event->type() == QEvent::MouseButtonDblClick) {
        Label3DblClick(Label3);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- change handlers ----------------------------------------------------------------------

void TComSetupForm::ComPortComboBoxChange(QObject*)
{
    bool ok = false;
    const int port = ComPortComboBox->currentText().toInt(&ok);
    if (ok)
        ApdComPort1->SetComNumber(port);
}

void TComSetupForm::ModeComboBoxChange(QObject*)
{
    const bool rtu = ModeComboBox->currentText() == QLatin1String("RTU");
    // RTU frames are binary: seven data bits cannot carry them.
    if (rtu) {
        DataBitsComboBox->setCurrentIndex(1);
        ApdComPort1->SetDatabits(8);
    }
    DataBitsComboBox->setEnabled(!rtu);
    if (MainForm)
        MainForm->ModbusMode = rtu ? 1 : 0;
}

void TComSetupForm::BaudComboBoxChange(QObject*)
{
    bool ok = false;
    const int baud = BaudComboBox->currentText().toInt(&ok);
    if (!ok)
        return;
    ApdComPort1->SetBaud(baud);
    SetTimeoutTicks(TimeoutTicksForBaud(baud));
}

void TComSetupForm::DataBitsComboBoxChange(QObject*)
{
    bool ok = false;
    const int bits = DataBitsComboBox->currentText().toInt(&ok);
    if (ok)
        ApdComPort1->SetDatabits(bits);
}

void TComSetupForm::ParityComboBoxChange(QObject*)
{
    static constexpr TApdComPort::TParity kByItem[] = {
        TApdComPort::pNone, TApdComPort::pEven, TApdComPort::pOdd};
    const int item = ParityComboBox->currentIndex();
    if (item >= 0 && item < int(std::size(kByItem)))
        ApdComPort1->SetParity(kByItem[item]);
}

void TComSetupForm::StopBitsComboBoxChange(QObject*)
{
    bool ok = false;
    const int bits = StopBitsComboBox->currentText().toInt(&ok);
    if (ok)
        ApdComPort1->SetStopbits(bits);
}

void TComSetupForm::AutoDetectRadioButtonClick(QObject*)
{
    for (QComboBox* c : {ModeComboBox, BaudComboBox, DataBitsComboBox, ParityComboBox,
                         StopBitsComboBox})
        c->setEnabled(false);
}

void TComSetupForm::ManualRadioButtonClick(QObject*)
{
    for (QComboBox* c : {ModeComboBox, BaudComboBox, DataBitsComboBox, ParityComboBox,
                         StopBitsComboBox})
        c->setEnabled(true);
}

void TComSetupForm::SetTimeoutTicks(quint32 ticks)
{
    TimeoutTicks = ticks;
    // The link's reply checker returns to this time-out after every good reply.
    if (MainForm)
        MainForm->ComSetupTimeout = ticks;
}

// ---- the test command and closing ---------------------------------------------------------

void TComSetupForm::Label3DblClick(QObject*)
{
    if (!InputForm)
        return;
    InputForm->LabeledEdit1->setText(TestCommand);
    platform::DialogService::ShowModal(InputForm);
}

void TComSetupForm::FormClose(QObject*)
{
    // A test still waiting would otherwise report on a closed dialog.
    RxTimer->stop();
    EvaluationQueued = false;
    if (SearchWindowUp)
        EndSearchWindow();
    AutoDetectState = 0;
    SuccessGaLED->SetChecked(false);
    FailGaLED->SetChecked(false);
    CloseDialogPort();
}

void TComSetupForm::done(int result)
{
    FormClose(this);
    QDialog::done(result);
}
