/*
 * Carries each choice in the dialog straight to its own port object, ApdComPort1, so that a test
 * uses what the combos show. The constructor builds the controls, connects them and then restores
 * the saved settings, an order the later steps depend on. Mode and baud rate reach further than
 * the port: the mode is also stored in the main window, and the baud rate picks the reply
 * time-out, which both windows keep. Closing goes through done, which ends a running test or
 * search before the dialog finishes.
 */
#include "app/Com_setup.h"

#include "app/AutoDetect.h"
#include "app/texts/Logo.h"
#include "app/MainForm.h"
#include "app/WindowTexts.h"
#include "components/gauges/controls/Galed.h"
#include "parameters/Input.h"
#include "platform/ApdComPort.h"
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

// The constructor does not set this; it stays null until the code that creates the dialog stores
// it here.
TComSetupForm* ComSetupForm = nullptr;

TComSetupForm::TComSetupForm(QWidget* parent)
    : QDialog(parent)
{
    // Must come first: every later step uses the controls, the port and the timer that this
    // creates.
    BuildDesign();
    ConnectHandlers();
    InstallCaptionEditing();
    TestTickCount = 0;
    AutoDetectState = 0;
    TestCommand = QStringLiteral("FF0321010001");
    ApplyLanguageTexts();
    // Last, because restoring works on the combos and the port, and a restored baud rate replaces
    // the time-out.
    LoadProject(platform::ProgramPath(QStringLiteral("default.prj")));
}

void TComSetupForm::ApplyLanguageTexts()
{
    // The same controls a switch of language gives the texts (LanguageControls), so that the
    // window shows a language read at start-up as a switch to it shows it.
    if (LogoForm && LogoForm->LangLoaded)
        windowtexts::Apply(LogoForm->ComSetupText, LanguageControls());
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
    // Combo and handler are captured by value, since the table is gone when this method returns.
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
    // A plain callback member, not a Qt signal: assigning another function here replaces this one.
    ApdComPort1->OnTriggerAvail = [this](QObject* cp, qsizetype count) {
        ApdComPort1TriggerAvail(cp, count);
    };
    // QLabel has no double-click signal, so the label's events are watched in eventFilter.
    Label3->installEventFilter(this);
}

void TComSetupForm::InstallCaptionEditing()
{
    // Each control comes with its own setter because the caption is set differently by class:
    // setText, setTitle or SetCaption. The functions capture only `this`, so they stay usable
    // after the table is gone.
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
        langedit::Install(control, apply);
}

bool TComSetupForm::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the handling of the double click; other events go on to QDialog.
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
    // A text that is no number leaves the port's setting as it was; the baud, data bits and stop
    // bits handlers keep to the same rule.
    const int port = ComPortComboBox->currentText().toInt(&ok);
    if (ok)
        ApdComPort1->SetComNumber(port);
}

void TComSetupForm::ModeComboBoxChange(QObject*)
{
    const bool rtu = ModeComboBox->currentText() == QLatin1String("RTU");
    // RTU frames are binary: seven data bits cannot carry them.
    if (rtu) {
        // Item 1 is "8". Selecting it from code does not emit activated, so DataBitsComboBoxChange
        // does not run and the port has to be set here too.
        DataBitsComboBox->setCurrentIndex(1);
        ApdComPort1->SetDatabits(8);
    }
    // Going back to ASCII only unlocks the box; 8 stays chosen until something selects 7.
    DataBitsComboBox->setEnabled(!rtu);
    if (MainForm)
        MainForm->ModbusMode = rtu ? 1 : 0;
}

void TComSetupForm::BaudComboBoxChange(QObject*)
{
    bool ok = false;
    const int baud = BaudComboBox->currentText().toInt(&ok);
    // Leaves before either call, so that the port's rate and the time-out stay a pair.
    if (!ok)
        return;
    ApdComPort1->SetBaud(baud);
    // For example 19200 gives 6 ticks and 1200 gives 8; a rate missing from the table gives 1
    // above 115200 and 8 otherwise.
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
    // The index is -1 when nothing is selected; the range check then leaves the port's parity
    // alone.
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
    // The search chooses these five itself. ComPortComboBox is not among them, as the port remains
    // the user's choice.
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
    // Filled before the modal call, so the input window opens with the current command.
    InputForm->LabeledEdit1->setText(TestCommand);
    platform::DialogService::ShowModal(InputForm);
}

void TComSetupForm::FormClose(QObject*)
{
    // A test still waiting would otherwise report on a closed dialog.
    RxTimer->stop();
    // Drops a verdict that was still to follow from the event loop.
    EvaluationQueued = false;
    if (SearchWindowUp)
        EndSearchWindow();
    // 0 means that no search runs, so the next one starts from the first position.
    AutoDetectState = 0;
    // OKBitBtnClick takes this LED as proof of a passed test, so a success must not last into the
    // next opening.
    SuccessGaLED->SetChecked(false);
    FailGaLED->SetChecked(false);
    CloseDialogPort();
}

// QDialog's accept and reject end here too, so cancelling cleans up just as Accept does.
void TComSetupForm::done(int result)
{
    FormClose(this);
    QDialog::done(result);
}
