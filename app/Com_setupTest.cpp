// The set-up dialog's Test and its Auto Detect search: one request on the dialog's own port, a
// try whose wait is counted from its sending and bounded whatever comes on the line (TestTry.h):
// a whole good reply of its own is taken at once; without one the try ends at its first-byte
// wait (at least FirstByteWaitMs after the frame has left the port; a search step: TimeoutTicks
// and the adapter's hold), or, once an answer has begun, when it has had the longest answer's
// time and the silence. The search is driven by the reply timer: every try without a reply
// starts the next setting, until a drive answers or the last setting has been tried.
#include "app/Com_setup.h"

#include "app/AutoDetect.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/Logo.h"
#include "app/MainForm.h"
#include "app/TestReply.h"
#include "app/link/FrameBuilder.h"
#include "app/link/ReplyWait.h"
#include "components/gauges/controls/Galed.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"
#include "platform/LinkTick.h"
#include "platform/WireTime.h"
#include "project/Connect.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using platform::DialogService;

namespace {

constexpr int kCloseAttempts = 8; // a port that will not report closed must not hang the dialog

TApdComPort::TParity ParityOfItem(int item)
{
    return item == 1 ? TApdComPort::pEven : item == 2 ? TApdComPort::pOdd : TApdComPort::pNone;
}

} // namespace

QString TComSetupForm::MsgText(int i)
{
    if (i < 0 || i >= 60)
        return QString();
    if (LogoForm && !LogoForm->MsgStr[i].isEmpty())
        return LogoForm->MsgStr[i];
    return EnglishDesignTexts().MsgStr[i];
}

bool TComSetupForm::Rtu() const
{
    return MainForm && MainForm->ModbusMode == 1;
}

void TComSetupForm::TestButtonClick(QObject*)
{
    const QString command = TestCommand.trimmed().toUpper();
    if (!IsTestCommand(command)) {
        RefuseTestCommand();
        return;
    }
    OKBitBtn->setEnabled(true);
    SuccessGaLED->SetChecked(false);
    FailGaLED->SetChecked(false);
    const bool autoDetect = AutoDetectRadioButton->isChecked();
    if (autoDetect && AutoDetectState == 0)
        AutoDetectTries = 0;
    if (autoDetect && AutoDetectState <= LastAutoDetectState)
        ApplyAutoDetectSetting(AutoDetectSetting(AutoDetectState));
    if (autoDetect) {
        AutoDetectState = NextAutoDetectState(AutoDetectState);
        ++AutoDetectTries;
    }
    const QByteArray frame = BuildFrame(command, TFrameOptions {Rtu()}).Wire;
    CloseMainPort();
    // A Test is the user's own act: the port number means the device it leads to now, even if
    // another adapter has taken the number since the last Test.
    ApdComPort1->ForgetPinnedDevice();
    try {
        ApdComPort1->SetOpen(true);
    } catch (const platform::SerialPortError& error) {
        PortFailed(error);
        return;
    }
    // What a former try left on the line is no answer to this one: what the system holds goes
    // now, what is still on its way is told apart by its time (TestTry.h).
    ApdComPort1->FlushInBuffer();
    TestReplyText.clear();
    TestReplyCount = 0;
    EvaluationQueued = false;
    // The write is queued: the frame is still leaving the port while the ticks run. A Test waits
    // for a drive that is slow to answer; a search keeps its pace per setting, as a search with
    // nothing answering would otherwise take minutes.
    const quint32 wireTicks = platform::WireTicks(frame.size(), *ApdComPort1);
    TestFirstByteTicks = autoDetect ? SearchFirstByteTicks(TimeoutTicks, wireTicks)
                                    : FirstByteTicks(TimeoutTicks, wireTicks);
    const bool ascii = !Rtu();
    const qsizetype longest = LongestTestReply(command, ascii);
    const TTestTryWait wait {TestFirstByteTicks, platform::WireTicks(longest, *ApdComPort1),
                             FrameEndSilenceTicks(TimeoutTicks), longest,
                             platform::WireTicks(1, *ApdComPort1)};
    TestTry = TTestTry(command, ascii, wait,
                       {platform::WireNs(frame.size(), *ApdComPort1), platform::WireNs(1, *ApdComPort1)});
    TestSent.start();
    ApdComPort1->PutBlock(frame);
    TestTickCount = 0;
    RxTimer->start(platform::LinkTickMs());
}

void TComSetupForm::ApplyAutoDetectSetting(const TAutoDetectSetting& s)
{
    const QString baud = QString::number(s.Baud);
    ApdComPort1->SetBaud(s.Baud);
    SetTimeoutTicks(TimeoutTicksForBaud(s.Baud));
    BaudComboBox->setCurrentIndex(BaudComboBox->findText(baud));
    if (MainForm)
        MainForm->ModbusMode = s.Rtu ? 1 : 0;
    ModeComboBox->setCurrentIndex(s.Rtu ? 1 : 0);
    ApdComPort1->SetDatabits(s.DataBits);
    DataBitsComboBox->setCurrentIndex(DataBitsComboBox->findText(QString::number(s.DataBits)));
    ParityComboBox->setCurrentIndex(s.ParityIndex);
    ApdComPort1->SetParity(ParityOfItem(s.ParityIndex));
    ApdComPort1->SetStopbits(s.StopBits);
    StopBitsComboBox->setCurrentIndex(StopBitsComboBox->findText(QString::number(s.StopBits)));
    if (ConnectForm) {
        ConnectForm->BaudrateLabel->setText(QStringLiteral("Baud rate ") + baud);
        ConnectForm->ProtocolLabel->setText(s.Description);
    }
}

void TComSetupForm::CloseMainPort()
{
    if (!MainForm || !MainForm->ApdComPort1)
        return;
    for (int i = 0; i < kCloseAttempts && MainForm->ApdComPort1->Open(); ++i)
        MainForm->ApdComPort1->SetOpen(false);
}

void TComSetupForm::CloseDialogPort()
{
    for (int i = 0; i < kCloseAttempts && ApdComPort1->Open(); ++i)
        ApdComPort1->SetOpen(false);
}

void TComSetupForm::RefuseTestCommand()
{
    // Nothing has been sent; a search cannot go on with this command either.
    RxTimer->stop();
    AutoDetectState = 0;
    EndSearchWindow();
    DialogService::MessageBox(
        QStringLiteral("The test command \"%1\" cannot be sent: it must be hexadecimal digits, "
                       "two for each byte (for example FF0321010001).")
            .arg(TestCommand),
        QStringLiteral("Error"), platform::MB_OK | platform::MB_ICONERROR, this);
}

void TComSetupForm::PortFailed(const platform::SerialPortError& error)
{
    // The search stops here; the next one starts again from the first setting.
    RxTimer->stop();
    AutoDetectState = 0;
    EndSearchWindow();
    FailGaLED->SetChecked(true);
    // A number that leads to no device keeps the dialog's own words; a device that does not
    // open is named, with the system's reason and the way out.
    DialogService::MessageBox(platform::PortFailureText(error, MsgText(18)),
                              QStringLiteral("Error Message"),
                              platform::MB_OK | platform::MB_ICONERROR, this);
}

void TComSetupForm::ApdComPort1TriggerAvail(QObject*, qsizetype Count)
{
    QByteArray chunk;
    chunk.reserve(Count);
    for (qsizetype i = 0; i < Count; ++i)
        chunk.append(ApdComPort1->GetChar());
    if (!RxTimer->isActive())
        return; // no test is waiting: nothing to answer
    TestReplyText += chunk;
    TestReplyCount += Count;
    TestTry.Take(chunk, TestSent.nsecsElapsed(), TestTickCount);
    // A whole reply is taken at once. The verdict may show a message box, so it runs after this
    // event.
    if (TestTry.Answered()) {
        RxTimer->stop();
        EvaluationQueued = true;
        QMetaObject::invokeMethod(this, [this] {
            if (EvaluationQueued)
                Evaluate();
        }, Qt::QueuedConnection);
    }
}

void TComSetupForm::RxTimerTimer(QObject*)
{
    // A reply already on the port is taken before the tick counts (see the link's reply timer);
    // a whole one stops the test's timer and is judged on its own.
    if (ApdComPort1)
        ApdComPort1->DeliverWaiting();
    if (!RxTimer->isActive())
        return;
    ++TestTickCount;
    if (TestTry.Over(TestTickCount))
        Evaluate();
}

void TComSetupForm::Evaluate()
{
    RxTimer->stop();
    EvaluationQueued = false;
    if (TestTry.Answered())
        Replied();
    else
        NoReply();
}

void TComSetupForm::NoReply()
{
    TestReplyText.clear();
    TestReplyCount = 0;
    const bool autoDetect = AutoDetectRadioButton->isChecked();
    if (autoDetect && AutoDetectState <= LastAutoDetectState) {
        TestButtonClick(TestButton);
        ShowSearchWindowLater();
        return;
    }
    AutoDetectState = 0;
    EndSearchWindow();
    CloseDialogPort();
    FailGaLED->SetChecked(true);
    DialogService::MessageBox(MsgText(autoDetect ? 19 : 20), QStringLiteral("Warning"),
                              platform::MB_OK | platform::MB_ICONWARNING, this);
}

void TComSetupForm::Replied()
{
    CloseDialogPort();
    SuccessGaLED->SetChecked(true);
    TestReplyText.clear();
    TestReplyCount = 0;
    // A search window closed by hand leaves the dialog in manual mode with its flag still up;
    // clear it, or the next search would run without its window.
    if (SearchWindowUp && !AutoDetectRadioButton->isChecked())
        EndSearchWindow();
    if (AutoDetectRadioButton->isChecked()) {
        AutoDetectState = 0;
        EndSearchWindow();
        DialogService::MessageBox(MsgText(21), QStringLiteral("Cofirm"),
                                  platform::MB_OK | platform::MB_ICONINFORMATION, this);
    }
}

void TComSetupForm::ShowSearchWindowLater()
{
    if (SearchWindowUp || !ConnectForm || AutoDetectState == 0)
        return;
    SearchWindowUp = true;
    // The window's modal loop runs from the event loop, not inside the reply tick that found
    // the silence; the search goes on inside it.
    QMetaObject::invokeMethod(this, [this] {
        if (!SearchWindowUp || !ConnectForm)
            return;
        if (AutoDetectState == 0) { // the search ended before the window came up
            SearchWindowUp = false;
            return;
        }
        ConnectForm->Timer1->start();
        DialogService::ShowModal(ConnectForm);
    }, Qt::QueuedConnection);
}

void TComSetupForm::EndSearchWindow()
{
    SearchWindowUp = false;
    if (ConnectForm)
        ConnectForm->Close();
}
