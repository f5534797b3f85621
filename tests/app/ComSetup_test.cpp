// The communication set-up dialog end to end against the simulated drive on a pseudo-terminal:
// the manual Test, replies that are no replies, the Auto Detect search (found, exhausted,
// stopped by hand, an answer that comes only during the next try), a line that is never quiet
// (noise, another master's frames, through the adapter relay), settings restored from
// default.prj, the refusals before anything is sent, and Accept with and without a successful
// test; a device that exists but does not open, at the Test and at the link start.
#include "support/AnotherUser.h"
#include "support/DriveBehindAdapter.h"
#include "support/LinkReplyTimes.h"
#include "support/MainHistory.h"
#include "support/PortsMap.h"
#include "support/PseudoTerminal.h"
#include "support/SharedLockFolder.h"
#include "support/ProgramWindows.h"
#include "link/LinkTestSupport.h"

#include "advanced/Advance.h"
#include "app/AutoDetect.h"
#include "app/Com_setup.h"
#include "app/texts/EnglishTexts.h"
#include "app/Forms.h"
#include "app/texts/Logo.h"
#include "app/MainForm.h"
#include "components/gauges/controls/Galed.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uilabel.h"
#include "components/ui/Uiscanner.h"
#include "diagnostics/Keypad.h"
#include "parameters/Input.h"
#include "parameters/Parameter.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"
#include "platform/LinkTick.h"
#include "platform/ProgramFolder.h"
#include "platform/WireTime.h"
#include "project/Connect.h"
#include "project/Edit.h"
#include "project/LangEdit.h"
#include "sim/SimFraming.h"
#include "support/EventLoop.h"
#include "support/WindowInput.h"

#include <algorithm>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

using linktest::DriveOnPort1;
using platform::DialogService;
using platform::ShownDialog;
using testsupport::Pump;
using testsupport::WaitUntil;

namespace {

QString Msg(int i)
{
    return EnglishDesignTexts().MsgStr[i];
}

// A drive on a bare pseudo-terminal keeps the line's pace itself: it takes a request once its
// characters could have crossed the line and answers at the line's pace, as a try takes only an
// answer that began after its request could have reached the drive.
sim::DriveConfig Drive(sim::Framing framing, int baud, int series = 2)
{
    sim::DriveConfig c;
    c.series = series;
    c.framing = framing;
    c.baud = baud;
    c.lineTiming = true;
    return c;
}

// Behind the adapter relay the relay keeps the line's pace; the drive answers at once.
sim::DriveConfig AdapterDrive(sim::Framing framing, int baud)
{
    sim::DriveConfig c = Drive(framing, baud);
    c.lineTiming = false;
    return c;
}

class ComSetup : public ::testing::Test {
protected:
    void SetUp() override
    {
        // No default.prj: the dialog starts from its design.
        platform::SetProgramFolderForTests(empty.path());
        logo = testsupport::BuildWindows<ComSetupForm, ParameterForm, KeypadForm, ConnectForm, AdvanceForm, EditForm, InputForm>();
        form = ComSetupForm;
    }
    void TearDown() override
    {
        form->done(platform::mrCancel);
        testsupport::DestroyWindows();
        platform::SetLinkTickMsForTests(0);
        platform::SetProgramFolderForTests(QString());
    }

    // What the user does: pick the item in each combo; its handler runs.
    static void Pick(QComboBox* combo, const QString& text)
    {
        const int item = combo->findText(text);
        ASSERT_GE(item, 0) << text.toStdString();
        combo->setCurrentIndex(item);
        emit combo->activated(item);
    }
    void Choose(const QString& port, const QString& mode, const QString& baud,
                const QString& dataBits, const QString& parity, const QString& stopBits)
    {
        Pick(form->ComPortComboBox, port);
        Pick(form->ModeComboBox, mode);
        Pick(form->BaudComboBox, baud);
        Pick(form->DataBitsComboBox, dataBits);
        Pick(form->ParityComboBox, parity);
        Pick(form->StopBitsComboBox, stopBits);
    }
    void ChooseDrive(const sim::DriveConfig& c)
    {
        const bool rtu = c.framing == sim::Framing::Rtu;
        Choose(QStringLiteral("1"), rtu ? QStringLiteral("RTU") : QStringLiteral("ASCII"),
               QString::number(c.baud), QStringLiteral("8"), QStringLiteral("N"),
               QStringLiteral("2"));
    }
    // The design's time-outs (30 to 80 ms) are shorter than a loaded machine can hold the
    // drive's thread back. Ticks of this length make them most of a second; a whole reply is
    // still taken at once, so only a silence waits longer. Not for the tests of the timing.
    static void Patient() { platform::SetLinkTickMsForTests(100); }
    // A search walks past its silent settings at the design's pace and waits patiently from
    // the try after `silentTries` on, the one the drive answers.
    bool PatientAfterTry(int silentTries)
    {
        const bool reached = WaitUntil([&] { return form->AutoDetectTries >= silentTries; }, 60000);
        Patient();
        return reached && form->AutoDetectTries == silentTries;
    }
    void StartAutoDetect()
    {
        form->AutoDetectRadioButton->click();
        form->TestButton->click();
    }

    static int Count(const QString& text)
    {
        int n = 0;
        for (const ShownDialog& d : DialogService::Shown())
            n += d.text == text ? 1 : 0;
        return n;
    }
    static bool Shown(const QString& text) { return Count(text) > 0; }
    static const ShownDialog* Find(const QString& text)
    {
        for (const ShownDialog& d : DialogService::Shown())
            if (d.text == text)
                return &d;
        return nullptr;
    }
    // What the last try took in, for a failure's report.
    static std::string Took(const TComSetupForm* f)
    {
        return QStringLiteral("%1 ticks of %2 ms; received %3, its own from %4")
            .arg(f->TestTickCount).arg(platform::LinkTickMs())
            .arg(QString::fromLatin1(f->TestTry.Received().toHex(' ')))
            .arg(f->TestTry.OwnFrom()).toStdString();
    }
    // Every message shown so far, for a failure's report.
    static std::string Said()
    {
        QStringList texts;
        for (const ShownDialog& d : DialogService::Shown())
            texts << d.caption + QStringLiteral(": ") + d.text;
        return texts.join(QStringLiteral(" | ")).toStdString();
    }
    // The test's verdict: one of the LEDs comes on.
    // The verdict ends the wait; the deadline only has to outlast a loaded machine.
    bool WaitForVerdict(int timeoutMs = 60000)
    {
        return WaitUntil([this] {
            return form->SuccessGaLED->Checked() || form->FailGaLED->Checked();
        }, timeoutMs);
    }
    static int Answered(sim::SimulatedDrive& drive)
    {
        int n = 0;
        for (const sim::LoggedFrame& f : linktest::HeardLog(drive))
            n += f.direction == sim::LoggedFrame::Direction::Sent ? 1 : 0;
        return n;
    }
    static int Answered(const DriveOnPort1& port) { return Answered(port.drive); }
    // What the drive heard and how it took each frame, for a failure's report.
    static std::string Heard(sim::SimulatedDrive& drive)
    {
        QStringList lines;
        for (const sim::LoggedFrame& f : linktest::HeardLog(drive))
            lines << sim::DescribeFrame(f);
        return lines.join(QStringLiteral("; ")).toStdString();
    }
    static QStringList Combos(const TComSetupForm* f)
    {
        return {f->ModeComboBox->currentText(), f->BaudComboBox->currentText(),
                f->DataBitsComboBox->currentText(), f->ParityComboBox->currentText(),
                f->StopBitsComboBox->currentText()};
    }

    platform::ScriptedDialogs dialogs;
    QTemporaryDir empty;
    std::unique_ptr<TLogoForm> logo;
    TComSetupForm* form = nullptr;
};

// ---- manual test ----------------------------------------------------------------------------

class ManualTest : public ComSetup, public ::testing::WithParamInterface<sim::Framing> {};

TEST_P(ManualTest, RightBaudLightsSuccessAndClosesTheDialogPort)
{
    const sim::DriveConfig c = Drive(GetParam(), 19200);
    DriveOnPort1 port(c);
    ASSERT_TRUE(port.started);
    ChooseDrive(c);
    Patient();
    form->OKBitBtn->setEnabled(false);
    form->TestButton->click();
    ASSERT_TRUE(WaitForVerdict());
    EXPECT_TRUE(form->SuccessGaLED->Checked()) << Took(form) << "\n" << Heard(port.drive) << "\n" << Said();
    EXPECT_FALSE(form->FailGaLED->Checked());
    EXPECT_TRUE(form->OKBitBtn->isEnabled());
    EXPECT_FALSE(form->ApdComPort1->Open());
    EXPECT_FALSE(form->RxTimer->isActive());
    EXPECT_TRUE(DialogService::Shown().empty());
    EXPECT_EQ(port.Requests(), QStringList {QStringLiteral("FF0321010001")});
    EXPECT_EQ(form->TestReplyCount, 0);
    EXPECT_TRUE(form->TestReplyText.isEmpty());
}

TEST_P(ManualTest, WrongBaudTimesOut)
{
    const sim::DriveConfig c = Drive(GetParam(), 9600);
    DriveOnPort1 port(c);
    ChooseDrive(Drive(GetParam(), 19200));
    form->TestButton->click();
    ASSERT_TRUE(WaitForVerdict());
    EXPECT_TRUE(form->FailGaLED->Checked());
    EXPECT_FALSE(form->SuccessGaLED->Checked());
    const ShownDialog* shown = Find(Msg(20));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->caption, QStringLiteral("Warning"));
    EXPECT_EQ(shown->type, platform::MsgDlgType::mtWarning);
    EXPECT_FALSE(form->ApdComPort1->Open());
    EXPECT_EQ(Answered(port), 0);
}

INSTANTIATE_TEST_SUITE_P(BothFramings, ManualTest,
                         ::testing::Values(sim::Framing::Ascii, sim::Framing::Rtu),
                         [](const auto& info) {
                             return std::string(info.param == sim::Framing::Ascii ? "Ascii"
                                                                                  : "Rtu");
                         });

// What the drive sends back decides, not that something came.
struct Fault {
    const char* name;
    std::function<void(sim::SimulatedDrive&, sim::Framing)> apply;
    bool success;
};

class ReplyFaults : public ComSetup,
                    public ::testing::WithParamInterface<std::tuple<Fault, sim::Framing>> {};

TEST_P(ReplyFaults, OnlyAWholeGoodFrameIsSuccess)
{
    const auto& [fault, framing] = GetParam();
    const sim::DriveConfig c = Drive(framing, 9600);
    DriveOnPort1 port(c);
    fault.apply(port.drive, framing);
    ChooseDrive(c);
    Patient();
    form->TestButton->click();
    ASSERT_TRUE(WaitForVerdict());
    EXPECT_EQ(form->SuccessGaLED->Checked(), fault.success) << Took(form) << "\n" << Heard(port.drive);
    EXPECT_EQ(form->FailGaLED->Checked(), !fault.success);
    EXPECT_EQ(Shown(Msg(20)), !fault.success);
}

const Fault kFaults[] = {
    {"Garbage", [](sim::SimulatedDrive& d, sim::Framing) { d.SetGarbage(QByteArray("\x55")); },
     false},
    {"Echo",
     [](sim::SimulatedDrive& d, sim::Framing f) {
         d.SetGarbage(sim::BuildFrame(f, QByteArray::fromHex("FF0321010001")));
     },
     false},
    {"BadChecksum", [](sim::SimulatedDrive& d, sim::Framing) { d.SetBadChecksum(); }, false},
    {"ShortReply", [](sim::SimulatedDrive& d, sim::Framing) { d.SetShortReply(1); }, false},
    {"NoiseBeforeTheReply",
     [](sim::SimulatedDrive& d, sim::Framing) {
         d.SetGarbage(QByteArray("\x13\x37"), sim::GarbagePlacement::Before);
     },
     true},
    {"SplitReply", [](sim::SimulatedDrive& d, sim::Framing) { d.SetSplitReply(2, 5); }, true},
    {"ExceptionReply", [](sim::SimulatedDrive& d, sim::Framing) { d.SetException(0x2101, 2); },
     true},
};

INSTANTIATE_TEST_SUITE_P(Faults, ReplyFaults,
                         ::testing::Combine(::testing::ValuesIn(kFaults),
                                            ::testing::Values(sim::Framing::Ascii,
                                                              sim::Framing::Rtu)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name)
                                  + (std::get<1>(info.param) == sim::Framing::Ascii ? "Ascii"
                                                                                     : "Rtu");
                         });

// A reply is taken as soon as it is whole, not after the silence that follows it.
TEST_F(ComSetup, AWholeReplyIsTakenBeforeTheTimeOut)
{
    const sim::DriveConfig c = Drive(sim::Framing::Rtu, 9600);
    DriveOnPort1 port(c);
    ChooseDrive(c);
    platform::SetLinkTickMsForTests(1000); // the silence alone would take seven seconds
    form->TestButton->click();
    // The deadline is the check: well inside the silence, with room for a loaded machine.
    ASSERT_TRUE(WaitUntil([this] { return form->SuccessGaLED->Checked(); }, 5000));
}

// A reply already on the port when the tick that ends the wait comes (a loaded machine can bring
// that tick before the port's notifier) is taken: the Test succeeds. The reply lands with no pass
// of the event loop before the last tick of the first-byte wait.
TEST_F(ComSetup, AReplyOnThePortWhenTheLastTickComesIsTaken)
{
    const sim::DriveConfig c = Drive(sim::Framing::Rtu, 9600);
    DriveOnPort1 port(c);
    ChooseDrive(c);
    platform::SetLinkTickMsForTests(1000); // the wait does not end on its own meanwhile
    port.drive.HoldReplies();
    form->TestButton->click();
    ASSERT_TRUE(WaitUntil([&] { return port.Requests().size() == 1; }));
    port.drive.ReleaseReplies();
    ASSERT_TRUE(testsupport::BytesWaitingOn(port.drive.SlavePath(), 7, 10000));
    form->TestTickCount = quint16(form->TestFirstByteTicks - 1);
    form->RxTimerTimer();
    ASSERT_TRUE(WaitForVerdict());
    EXPECT_TRUE(form->SuccessGaLED->Checked());
    EXPECT_FALSE(form->FailGaLED->Checked());
}

// At 1200 baud the test frame alone is 142 ms on the line (17 characters of 10 bits at 7N2),
// longer than the 80 ms the dialog waits; the wait counts from when the frame has left. The
// drive takes the frame once it has crossed the line and answers 150 ms after the sending.
TEST_F(ComSetup, ATestAtLowBaudWaitsForTheFrameToLeaveTheLine)
{
    sim::DriveConfig c = Drive(sim::Framing::Ascii, 1200);
    c.dataBits = 7;
    DriveOnPort1 port(c);
    Choose(QStringLiteral("1"), QStringLiteral("ASCII"), QStringLiteral("1200"),
           QStringLiteral("7"), QStringLiteral("N"), QStringLiteral("2"));
    ASSERT_EQ(form->TimeoutTicks, 8u);
    form->TestButton->click();
    ASSERT_TRUE(WaitForVerdict());
    EXPECT_TRUE(form->SuccessGaLED->Checked()) << Took(form) << "\n" << Heard(port.drive);
    EXPECT_FALSE(Shown(Msg(20)));
    EXPECT_EQ(Answered(port), 1);
}

// Once the reply has begun, silence counts as before: a reply broken off after its first
// characters is judged after the dialog's own time-out, not after the frame's wire time again.
TEST_F(ComSetup, ASilenceAfterTheFirstReplyBytesIsNotExtended)
{
    sim::DriveConfig c = Drive(sim::Framing::Ascii, 1200);
    c.dataBits = 7;
    DriveOnPort1 port(c);
    port.drive.SetSplitReply(3, 200); // 200 ms of silence after the first three characters
    Choose(QStringLiteral("1"), QStringLiteral("ASCII"), QStringLiteral("1200"),
           QStringLiteral("7"), QStringLiteral("N"), QStringLiteral("2"));
    form->TestButton->click();
    ASSERT_TRUE(WaitForVerdict());
    EXPECT_TRUE(form->FailGaLED->Checked());
    EXPECT_TRUE(Shown(Msg(20)));
}

// ---- Auto Detect --------------------------------------------------------------------------

TEST_F(ComSetup, AutoDetectStopsAtTheFirstSettingTheDriveAnswers)
{
    // The silent settings at the real tick length, the one the drive answers patiently.
    DriveOnPort1 port(Drive(sim::Framing::Rtu, 19200));
    StartAutoDetect();
    ASSERT_TRUE(PatientAfterTry(96 + 12));
    ASSERT_TRUE(WaitUntil([] { return Shown(Msg(21)); }, 60000));
    // 96 ASCII settings, twelve RTU settings at 9600, then the first at 19200: RTU 8N1.
    EXPECT_EQ(form->AutoDetectTries, 96 + 12 + 1);
    EXPECT_EQ(Answered(port), 1);
    EXPECT_EQ(Find(Msg(21))->caption, QStringLiteral("Cofirm"));
    EXPECT_EQ(Find(Msg(21))->type, platform::MsgDlgType::mtInformation);
    EXPECT_EQ(Combos(form), (QStringList {"RTU", "19200", "8", "N", "1"}));
    EXPECT_EQ(MainForm->ModbusMode, 1);
    EXPECT_EQ(form->TimeoutTicks, 6u);
    EXPECT_EQ(form->ApdComPort1->Baud(), 19200);
    EXPECT_EQ(form->ApdComPort1->StopBits(), 1);
    EXPECT_TRUE(form->SuccessGaLED->Checked());
    EXPECT_EQ(form->AutoDetectState, 0);
    EXPECT_FALSE(form->ApdComPort1->Open());
    // The search window was put up once and is closed; the dialog is back in manual mode.
    EXPECT_EQ(Count(QStringLiteral("ConnectForm")), 1);
    EXPECT_FALSE(ConnectForm->Timer1->isActive());
    EXPECT_TRUE(form->ManualRadioButton->isChecked());
    EXPECT_TRUE(form->BaudComboBox->isEnabled());
}

// A drive at 1200 baud answers after the test frame's 128 to 142 ms on the line; the search
// must wait for that, or it walks past the drive and reports none.
TEST_F(ComSetup, AutoDetectFindsADriveAt1200Baud)
{
    sim::DriveConfig c = Drive(sim::Framing::Ascii, 1200);
    c.dataBits = 7; // its own characters: 10 bits, its answer's first one 150 ms after the sending
    DriveOnPort1 port(c);
    StartAutoDetect();
    ASSERT_TRUE(WaitUntil([] { return Shown(Msg(21)) || Shown(Msg(19)); }, 60000));
    EXPECT_TRUE(Shown(Msg(21)));
    // Five baud rates of twelve ASCII settings each, then the first at 1200: ASCII 7N1.
    EXPECT_EQ(form->AutoDetectTries, 5 * 12 + 1);
    EXPECT_EQ(Combos(form), (QStringList {"ASCII", "1200", "7", "N", "1"}));
    EXPECT_TRUE(form->SuccessGaLED->Checked());
}

TEST_F(ComSetup, AutoDetectAgainstSilenceTriesEverySettingAndLeavesTheDialogUsable)
{
    platform::SetLinkTickMsForTests(2);
    const sim::DriveConfig c = Drive(sim::Framing::Rtu, 9600);
    DriveOnPort1 port(c);
    port.drive.SetSilence();
    StartAutoDetect();
    ASSERT_TRUE(WaitUntil([] { return Shown(Msg(19)); }, 60000));
    EXPECT_EQ(form->AutoDetectTries, 8 * 12 + 6 * 12);
    EXPECT_EQ(Find(Msg(19))->caption, QStringLiteral("Warning"));
    EXPECT_FALSE(Shown(Msg(20)));
    // The last setting tried was state DDh: RTU, 1200 baud, 8 data bits, odd parity, 2 stop bits.
    EXPECT_EQ(Combos(form), (QStringList {"RTU", "1200", "8", "O", "2"}));
    // The drive reads the line's settings when it reads a frame's bytes: on a loaded machine the
    // dialog may have put the line back by then, and the drive takes the frame as sent at its own
    // settings ("silenced"). The last frame it saw at another setting is the last one tried.
    const QList<sim::LoggedFrame> log = port.Log();
    const auto lastAtAnotherSetting = std::find_if(log.rbegin(), log.rend(), [](const sim::LoggedFrame& f) {
        return f.note != QStringLiteral("silenced");
    });
    ASSERT_NE(lastAtAnotherSetting, log.rend());
    EXPECT_TRUE(lastAtAnotherSetting->note.startsWith(QStringLiteral("line at 1200 baud")))
        << lastAtAnotherSetting->note.toStdString();
    EXPECT_TRUE(form->FailGaLED->Checked());
    EXPECT_EQ(form->AutoDetectState, 0);
    EXPECT_FALSE(form->ApdComPort1->Open());
    EXPECT_TRUE(form->ManualRadioButton->isChecked());
    for (QComboBox* combo : {form->ModeComboBox, form->BaudComboBox, form->DataBitsComboBox,
                             form->ParityComboBox, form->StopBitsComboBox})
        EXPECT_TRUE(combo->isEnabled()) << combo->objectName().toStdString();

    // Usable: a manual test at the drive's settings succeeds (at ticks that a loaded machine's
    // stalls cannot outlast, as every other Test here that must succeed).
    Patient();
    port.drive.ClearFaults();
    ChooseDrive(c);
    form->TestButton->click();
    ASSERT_TRUE(WaitForVerdict());
    EXPECT_TRUE(form->SuccessGaLED->Checked());
}

TEST_F(ComSetup, AutoDetectFirstTwoFramesAre9600Ascii7N1Then7N2)
{
    const sim::DriveConfig c = Drive(sim::Framing::Ascii, 9600);
    DriveOnPort1 port(c);
    port.drive.SetSilence();
    // Each silent try waits most of a second, so that the wait below sees the first frame alone
    // however late a loaded machine runs it (at the design's ticks the second try follows 70 ms
    // later).
    Patient();
    StartAutoDetect();
    // The first frame is on its way with the first setting.
    EXPECT_EQ(form->AutoDetectTries, 1);
    EXPECT_EQ(MainForm->ModbusMode, 0);
    EXPECT_EQ(form->ApdComPort1->Baud(), 9600);
    EXPECT_EQ(form->ApdComPort1->DataBits(), 7);
    EXPECT_EQ(form->ApdComPort1->Parity(), TApdComPort::pNone);
    EXPECT_EQ(form->ApdComPort1->StopBits(), 1);
    EXPECT_EQ(form->TimeoutTicks, 7u);
    EXPECT_EQ(Combos(form), (QStringList {"ASCII", "9600", "7", "N", "1"}));
    EXPECT_EQ(ConnectForm->BaudrateLabel->text(), QStringLiteral("Baud rate 9600"));
    EXPECT_EQ(ConnectForm->ProtocolLabel->text(),
              QStringLiteral("Modbus ASCII mode, protocol <7, N, 1 >"));
    // The combos are the search's while it runs.
    EXPECT_FALSE(form->BaudComboBox->isEnabled());
    EXPECT_TRUE(form->ComPortComboBox->isEnabled());
    ASSERT_TRUE(WaitUntil([&] { return port.Requests().size() == 1; }));
    EXPECT_EQ(port.drive.ObservedLine().stopBits, 1);

    ASSERT_TRUE(WaitUntil([this] { return form->AutoDetectTries == 2; }));
    EXPECT_EQ(form->ApdComPort1->Baud(), 9600);
    EXPECT_EQ(form->ApdComPort1->DataBits(), 7);
    EXPECT_EQ(form->ApdComPort1->Parity(), TApdComPort::pNone);
    EXPECT_EQ(form->ApdComPort1->StopBits(), 2);
    EXPECT_EQ(ConnectForm->ProtocolLabel->text(),
              QStringLiteral("Modbus ASCII mode, protocol <7, N, 2 >"));
    ASSERT_TRUE(WaitUntil([&] { return port.Requests().size() == 2; }));
    EXPECT_EQ(port.drive.ObservedLine().stopBits, 2);
    EXPECT_EQ(port.Requests(), QStringList(2, QStringLiteral("FF0321010001")));
    // The search window comes up from the event loop once the first try has found silence, with
    // its animation running; the second frame can reach the drive before that.
    EXPECT_TRUE(WaitUntil([] { return Count(QStringLiteral("ConnectForm")) == 1; }));
    EXPECT_TRUE(ConnectForm->Timer1->isActive());
}

// Closing the search window by hand selects manual mode: the next silence ends the search as a
// manual time-out.
TEST_F(ComSetup, ClosingTheSearchWindowEndsTheSearch)
{
    const sim::DriveConfig c = Drive(sim::Framing::Ascii, 9600);
    DriveOnPort1 port(c);
    port.drive.SetSilence();
    StartAutoDetect();
    ASSERT_TRUE(WaitUntil([this] { return form->AutoDetectTries == 2; }));
    ConnectForm->Close();
    ASSERT_TRUE(WaitUntil([] { return Shown(Msg(20)); }));
    EXPECT_EQ(form->AutoDetectTries, 2);
    EXPECT_EQ(form->AutoDetectState, 0);
    EXPECT_TRUE(form->FailGaLED->Checked());
    EXPECT_FALSE(Shown(Msg(19)));
    // The drive may read the second frame after the dialog has given up on it; no third follows.
    EXPECT_TRUE(WaitUntil([&] { return port.Requests().size() >= 2; }));
    Pump(100);
    EXPECT_EQ(port.Requests().size(), 2);
    EXPECT_FALSE(form->RxTimer->isActive());
}

// The search window closed by hand while the answering try is in flight: that try succeeds in
// manual mode, and the next search still comes up in its window.
TEST_F(ComSetup, ASearchAfterTheWindowWasClosedByHandShowsItAgain)
{
    DriveOnPort1 port(Drive(sim::Framing::Ascii, 19200));
    // The drive's answer waits until the window is closed, so that the try is in flight when it
    // closes however the machine schedules the test and the drive.
    port.drive.HoldReplies();
    StartAutoDetect();
    ASSERT_TRUE(PatientAfterTry(12));
    ASSERT_TRUE(WaitUntil([&] { return form->AutoDetectTries == 13 && Answered(port) == 1; }, 20000));
    ConnectForm->Close();
    port.drive.ReleaseReplies();
    ASSERT_TRUE(WaitForVerdict());
    EXPECT_TRUE(form->SuccessGaLED->Checked());
    EXPECT_FALSE(Shown(Msg(21)));
    const int before = Count(QStringLiteral("ConnectForm"));
    const int triesBefore = form->AutoDetectTries;
    port.drive.SetSilence();
    StartAutoDetect();
    // The window comes up after the search's first silent try.
    ASSERT_TRUE(WaitUntil([&] { return Count(QStringLiteral("ConnectForm")) == before + 1; }));
    EXPECT_GT(form->AutoDetectTries, triesBefore);
    ConnectForm->Close();
}

// A try takes only the answer to its own request. The drive answers try 62 (ASCII 1200 7N2) only
// once try 63 (7E1) is on its way: that answer began before try 63's request could have reached
// the drive, and belongs to the try before. The drive hears only its own two stop bits, so it
// never answers try 63; the search stops at try 64 (7E2), whose own request it answers.
TEST_F(ComSetup, AutoDetectTakesOnlyTheAnswerToItsOwnRequest)
{
    sim::DriveConfig c = Drive(sim::Framing::Ascii, 1200);
    c.dataBits = 7;
    c.parity = 'E'; // its characters take as long as those of the setting it answers
    c.checksStopBits = true;
    DriveOnPort1 port(c);
    ASSERT_TRUE(port.started);
    port.drive.HoldReplies();
    StartAutoDetect();
    // Try 62 has ended without its answer, which the drive holds; try 63 has been sent.
    ASSERT_TRUE(WaitUntil([&] { return form->AutoDetectTries >= 63 && Answered(port) >= 1; }, 60000))
        << form->AutoDetectTries << " tries; " << Heard(port.drive);
    ASSERT_EQ(form->AutoDetectTries, 63);
    Patient(); // try 64 waits at ticks a loaded machine cannot outlast
    port.drive.ReleaseReplies();
    ASSERT_TRUE(WaitUntil([] { return Shown(Msg(21)) || Shown(Msg(19)); }, 60000)) << Said();
    EXPECT_TRUE(Shown(Msg(21))) << Said();
    EXPECT_EQ(form->AutoDetectTries, 64);
    EXPECT_EQ(Combos(form), (QStringList {"ASCII", "1200", "7", "E", "2"}));
    EXPECT_EQ(Answered(port), 2) << Heard(port.drive);
    EXPECT_TRUE(form->SuccessGaLED->Checked());
}

// ---- a line that is never quiet -------------------------------------------------------------

// The answer to the test command, a read of one register, at its longest: 7 bytes in RTU, 15
// characters in ASCII.
qsizetype LongestAnswer(sim::Framing framing)
{
    return framing == sim::Framing::Rtu ? 7 : 15;
}

// The reply ticks each try waited, counted from the program's side: every tick of the dialog's
// reply timer, before the dialog takes it, under the try it belongs to, with that try's bound:
// its first-byte wait, its longest answer's time on the line and the silence that ends a frame.
class TryTicks : public QObject {
public:
    TryTicks(TComSetupForm* form, qsizetype longestAnswer, std::function<int()> tryNumber)
        : form_(form), longest_(longestAnswer), tryNumber_(std::move(tryNumber))
    {
        form_->RxTimer->installEventFilter(this);
    }
    ~TryTicks() override { form_->RxTimer->removeEventFilter(this); }

    int Tries() const { return int(tries_.size()); }
    // The tries that waited past their bound.
    QStringList Overlong() const
    {
        QStringList overlong;
        for (auto it = tries_.begin(); it != tries_.end(); ++it)
            if (quint32(it->ticks) > it->bound)
                overlong << QStringLiteral("try %1: %2 ticks, bound %3")
                                .arg(it.key()).arg(it->ticks).arg(it->bound);
        return overlong;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Timer) {
            Try& t = tries_[tryNumber_()];
            ++t.ticks;
            t.bound = form_->TestFirstByteTicks
                    + platform::WireTicks(longest_, *form_->ApdComPort1) + form_->TimeoutTicks;
        }
        return false;
    }

private:
    struct Try {
        int ticks = 0;
        quint32 bound = 0;
    };
    TComSetupForm* form_;
    qsizetype longest_;
    std::function<int()> tryNumber_;
    QMap<int, Try> tries_;
};

// One byte of noise every 40 ms, as a motor cable beside the line picks it up: the line is never
// silent for the dialog's time-out.
testsupport::ForeignTraffic NoiseEvery40Ms()
{
    testsupport::ForeignTraffic noise;
    noise.Frames = {QByteArray(1, '\xA5')};
    noise.PeriodMs = 40;
    return noise;
}

class NoisyLine : public ComSetup, public ::testing::WithParamInterface<sim::Framing> {
protected:
    // Whether the drive's last answer reached the program whole, no noise byte inside it, in the
    // packets the adapter passed from packet `from` on.
    static bool CameWhole(testsupport::DriveBehindAdapter& line, qsizetype from)
    {
        QByteArray answer;
        for (const sim::LoggedFrame& f : linktest::HeardLog(line.drive))
            if (f.direction == sim::LoggedFrame::Direction::Sent)
                answer = f.bytes;
        QByteArray passed;
        const QList<testsupport::AdapterRelay::Passed> packets = line.relay.Packets();
        for (qsizetype i = from; i < packets.size(); ++i)
            passed += packets[i].Bytes;
        return !answer.isEmpty() && passed.contains(answer);
    }
};

// A Test's wait is counted from its sending and bounded whatever comes on the line: it succeeds
// when the drive's answer comes whole between noise bytes, and fails within its bound when the
// noise breaks the answer.
TEST_P(NoisyLine, ATestEndsWithinItsBound)
{
    const sim::DriveConfig c = AdapterDrive(GetParam(), 9600);
    testsupport::DriveBehindAdapter line(c);
    ASSERT_TRUE(line.started);
    ChooseDrive(c);
    Patient(); // a drive held back by a loaded machine still answers within the first-byte wait
    int test = 0;
    TryTicks ticks(form, LongestAnswer(GetParam()), [&test] { return test; });
    line.relay.SetForeignTraffic(NoiseEvery40Ms());
    ASSERT_TRUE(WaitUntil([&] { return line.relay.ForeignBytesSent() > 0; }));

    // Answers that the noise breaks or leaves whole, as it falls.
    int whole = 0;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const qsizetype from = line.relay.Packets().size();
        ++test;
        form->TestButton->click();
        ASSERT_TRUE(WaitForVerdict()) << ticks.Overlong().join(QStringLiteral("; ")).toStdString();
        if (CameWhole(line, from)) {
            ++whole;
            EXPECT_TRUE(form->SuccessGaLED->Checked()) << "a whole answer between noise bytes was not taken";
        }
    }

    // The answer stops after its first characters for longer than the try's bound, and the noise
    // falls into it: the Test fails. (Last: the line stays the drive's until the paused answer's
    // end.)
    line.relay.PauseNextReply(3, 5000);
    ++test;
    form->TestButton->click();
    ASSERT_TRUE(WaitForVerdict()) << ticks.Overlong().join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(form->FailGaLED->Checked());
    line.relay.StopForeignTraffic();
    EXPECT_TRUE(ticks.Overlong().isEmpty()) << ticks.Overlong().join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(Count(Msg(20)), 6 - whole + 1) << whole << " answers came whole; " << Said();
}

INSTANTIATE_TEST_SUITE_P(BothFramings, NoisyLine,
                         ::testing::Values(sim::Framing::Ascii, sim::Framing::Rtu),
                         [](const auto& info) {
                             return std::string(info.param == sim::Framing::Ascii ? "Ascii"
                                                                                  : "Rtu");
                         });

// What the line carries while no drive answers.
struct Traffic {
    const char* name;
    QByteArray frame;
};

void PrintTo(const Traffic& t, std::ostream* os)
{
    *os << t.name;
}

class NoisySearch : public ComSetup, public ::testing::WithParamInterface<Traffic> {};

// No drive answers while the line carries noise or another master's requests every 40 ms: the
// search moves on setting by setting, each try within its bound, none held open by the traffic.
TEST_P(NoisySearch, MovesOnSettingBySetting)
{
    testsupport::DriveBehindAdapter line(AdapterDrive(sim::Framing::Ascii, 9600));
    ASSERT_TRUE(line.started);
    line.drive.SetSilence();
    testsupport::ForeignTraffic traffic;
    traffic.Frames = {GetParam().frame};
    traffic.PeriodMs = 40;
    line.relay.SetForeignTraffic(traffic);
    ASSERT_TRUE(WaitUntil([&] { return line.relay.ForeignBytesSent() > 0; }));
    // The first settings are ASCII ones at 9600 baud.
    TryTicks ticks(form, LongestAnswer(sim::Framing::Ascii), [this] { return form->AutoDetectTries; });
    StartAutoDetect();
    ASSERT_TRUE(WaitUntil([this] { return form->AutoDetectTries > 6; }, 60000))
        << ticks.Overlong().join(QStringLiteral("; ")).toStdString();
    // Closed by hand, the search ends at its next try's end as a manual time-out.
    ConnectForm->Close();
    ASSERT_TRUE(WaitUntil([] { return Shown(Msg(20)); }, 60000));
    line.relay.StopForeignTraffic();
    EXPECT_GE(ticks.Tries(), 7);
    EXPECT_TRUE(ticks.Overlong().isEmpty()) << ticks.Overlong().join(QStringLiteral("; ")).toStdString();
    EXPECT_FALSE(Shown(Msg(21)));
}

const Traffic kTraffic[] = {
    {"NoiseByte", QByteArray(1, '\xA5')},
    {"AnotherMastersRequest", sim::BuildFrame(sim::Framing::Ascii, QByteArray::fromHex("010300000001"))},
};

INSTANTIATE_TEST_SUITE_P(Traffic, NoisySearch, ::testing::ValuesIn(kTraffic),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the port number moves to another adapter ----------------------------------------------

// Port 1 led to one adapter for the last Test; then another adapter takes the number (a new
// binding, or the first unplugged and another plugged in). The user's next Test or search goes
// to the adapter the number leads to now, whether the old one is still there or not.
struct MovedPort {
    const char* name;
    bool firstGone;
    bool autoDetect;
};

class PortNumberMoved : public ComSetup, public ::testing::WithParamInterface<MovedPort> {};

TEST_P(PortNumberMoved, TheNextTryGoesToTheAdapterTheNumberLeadsToNow)
{
    const MovedPort& m = GetParam();
    const sim::DriveConfig c = Drive(sim::Framing::Ascii, 9600);
    DriveOnPort1 first(c);
    ChooseDrive(c);
    Patient();
    form->TestButton->click();
    ASSERT_TRUE(WaitForVerdict());
    ASSERT_TRUE(form->SuccessGaLED->Checked()) << Said() << "\n" << Heard(first.drive);
    ASSERT_EQ(Answered(first), 1);

    sim::SimulatedDrive second(c);
    QString error;
    ASSERT_TRUE(second.Start(&error)) << error.toStdString();
    const QString secondLink = first.folder.filePath(QStringLiteral("second-link"));
    ASSERT_TRUE(second.SetLink(secondLink));
    ASSERT_TRUE(testsupport::BindPort(first.folder.path(), 1, secondLink));
    if (m.firstGone)
        first.drive.Disappear();

    if (m.autoDetect)
        StartAutoDetect();
    else
        form->TestButton->click();
    ASSERT_TRUE(WaitForVerdict());
    EXPECT_TRUE(form->SuccessGaLED->Checked());
    EXPECT_FALSE(Shown(Msg(18)));
    EXPECT_FALSE(Shown(Msg(20)));
    EXPECT_EQ(Shown(Msg(21)), m.autoDetect);
    EXPECT_EQ(Answered(second), 1);
    EXPECT_EQ(Answered(first), 1);
}

const MovedPort kMovedPorts[] = {
    {"TestFirstGone", true, false},
    {"TestFirstStillThere", false, false},
    {"AutoDetectFirstGone", true, true},
    {"AutoDetectFirstStillThere", false, true},
};

INSTANTIATE_TEST_SUITE_P(Moved, PortNumberMoved, ::testing::ValuesIn(kMovedPorts),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- where the dialog opens ------------------------------------------------------------------

// The dialog is built without a parent; it opens in the middle of the main window, wherever the
// main window stands, not in the middle of the screen.
TEST_F(ComSetup, OpensCentredOnTheMainWindow)
{
    MainForm->show();
    for (const QPoint at : {QPoint(-150, -100), QPoint(-60, -140)}) {
        SCOPED_TRACE(at.x());
        MainForm->move(at);
        form->show();
        const QPoint d = form->frameGeometry().center() - MainForm->frameGeometry().center();
        EXPECT_LE(std::abs(d.x()), 1) << d.x();
        EXPECT_LE(std::abs(d.y()), 1) << d.y();
        EXPECT_TRUE(form->screen()->availableGeometry().contains(form->frameGeometry()));
        form->hide();
    }
}

// ---- the mode combo --------------------------------------------------------------------

TEST_F(ComSetup, RtuForcesEightDataBitsAndAsciiFreesThemAgain)
{
    Pick(form->DataBitsComboBox, QStringLiteral("7"));
    Pick(form->ModeComboBox, QStringLiteral("RTU"));
    EXPECT_EQ(form->DataBitsComboBox->currentText(), QStringLiteral("8"));
    EXPECT_FALSE(form->DataBitsComboBox->isEnabled());
    EXPECT_EQ(form->ApdComPort1->DataBits(), 8);
    EXPECT_EQ(MainForm->ModbusMode, 1);
    Pick(form->ModeComboBox, QStringLiteral("ASCII"));
    EXPECT_TRUE(form->DataBitsComboBox->isEnabled());
    EXPECT_EQ(form->DataBitsComboBox->currentText(), QStringLiteral("8"));
    EXPECT_EQ(MainForm->ModbusMode, 0);
}

TEST_F(ComSetup, BaudChoosesTheTimeOutAndTheLinkReturnsToIt)
{
    Pick(form->BaudComboBox, QStringLiteral("38400"));
    EXPECT_EQ(form->ApdComPort1->Baud(), 38400);
    EXPECT_EQ(form->TimeoutTicks, 5u);
    EXPECT_EQ(MainForm->ComSetupTimeout, 5u);
}

// ---- default.prj ---------------------------------------------------------------------------

class Project : public ComSetup {
protected:
    QString Write(const QByteArray& text)
    {
        const QString path = folder.filePath(QStringLiteral("default.prj"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    static QByteArray Section(const char* parity, const char* baud = "19200")
    {
        return QByteArray("[Language]\r\nLangID=4\r\n\r\n[ComSetup Form]\r\n"
                          "Com port    =3\r\nModbus Mode =RTU\r\nBaud Rate   =")
             + baud + "\r\nDtatabits   =8\r\nParity Check=" + parity
             + "\r\nStopbits    =1\r\n\r\n[Trend Form]\r\n";
    }
    QTemporaryDir folder;
};

TEST_F(Project, ParityLineSelectsItsItemAndTheSettingsReachTheMainPort)
{
    const struct { const char* text; int item; TApdComPort::TParity parity; } rows[] = {
        {"N", 0, TApdComPort::pNone}, {"E", 1, TApdComPort::pEven},
        {"O", 2, TApdComPort::pOdd}, {"X", 2, TApdComPort::pOdd}, {"", 2, TApdComPort::pOdd},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        form->LoadProject(Write(Section(r.text)));
        EXPECT_EQ(form->ParityComboBox->currentIndex(), r.item);
        EXPECT_EQ(form->ApdComPort1->Parity(), r.parity);
        EXPECT_EQ(form->ComPortComboBox->currentText(), QStringLiteral("3"));
        EXPECT_EQ(Combos(form)[0], QStringLiteral("RTU"));
        EXPECT_EQ(MainForm->ModbusMode, 1);
        EXPECT_EQ(form->TimeoutTicks, 6u);
        const TApdComPort* main = MainForm->ApdComPort1;
        EXPECT_EQ(main->ComNumber(), 3);
        EXPECT_EQ(main->Baud(), 19200);
        EXPECT_EQ(main->DataBits(), 8);
        EXPECT_EQ(main->Parity(), r.parity);
        EXPECT_EQ(main->StopBits(), 1);
    }
}

TEST_F(Project, MissingFileLeavesTheDesign)
{
    form->LoadProject(folder.filePath(QStringLiteral("default.prj")));
    EXPECT_EQ(form->ComPortComboBox->currentText(), QStringLiteral("1"));
    EXPECT_EQ(Combos(form), (QStringList {"ASCII", "4800", "7", "N", "2"}));
    EXPECT_EQ(form->TimeoutTicks, 8u);
    EXPECT_EQ(form->ApdComPort1->Baud(), 4800);
    EXPECT_EQ(form->ApdComPort1->DataBits(), 7);
    // The main port keeps its own design: port 4, 9600 baud, 2 stop bits.
    EXPECT_EQ(MainForm->ApdComPort1->ComNumber(), 4);
    EXPECT_EQ(MainForm->ApdComPort1->Baud(), 9600);
    EXPECT_EQ(MainForm->ModbusMode, 0);
}

// A section that cannot be taken whole changes nothing: the dialog keeps its design, the main
// port its own settings, and the history says so once.
TEST_F(Project, ABrokenSectionChangesNothingAndSaysSoInTheHistory)
{
    const struct {
        const char* what;
        QByteArray text;
    } cases[] = {
        {"cut short after three lines",
         "[ComSetup Form]\r\nCom port    =5\r\nModbus Mode =RTU\r\nBaud Rate   =19200\r\n"},
        {"a port that is no number", Section("E").replace("Com port    =3", "Com port    =COM3")},
        {"an empty baud rate", Section("E", "")},
        {"a good section, then a broken one",
         Section("E") + "[ComSetup Form]\r\nCom port    =7\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString notRead = QStringLiteral(" > default.prj: [ComSetup Form] not read");
        const qsizetype before = MainForm->MessageMemo->toPlainText().count(notRead);
        form->LoadProject(Write(c.text));
        EXPECT_EQ(form->ComPortComboBox->currentText(), QStringLiteral("1"));
        EXPECT_EQ(Combos(form), (QStringList {"ASCII", "4800", "7", "N", "2"}));
        EXPECT_EQ(form->ApdComPort1->ComNumber(), 1);
        EXPECT_EQ(form->ApdComPort1->Baud(), 4800);
        EXPECT_EQ(MainForm->ModbusMode, 0);
        EXPECT_EQ(MainForm->ApdComPort1->ComNumber(), 4);
        EXPECT_EQ(MainForm->ApdComPort1->Baud(), 9600);
        EXPECT_EQ(MainForm->MessageMemo->toPlainText().count(notRead), before + 1);
    }
}

// What an exit writes of a box the project reader filled beyond its list, the next start reads
// back: the text is added to the list and selected, and its handler sets the port.
TEST_F(Project, ANumberTheListLacksIsAddedAndSelected)
{
    const struct {
        const char* what;
        QByteArray text;
        QString port, baud;
        int portNumber, baudRate;
    } cases[] = {
        {"port 25", Section("E", "38400").replace("Com port    =3", "Com port    =25"), "25",
         "38400", 25, 38400},
        {"baud 14400", Section("E", "14400"), "3", "14400", 3, 14400},
        {"baud 300 with blanks around it", Section("E", " 300 "), "3", "300", 3, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString history = MainForm->MessageMemo->toPlainText();
        form->LoadProject(Write(c.text));
        EXPECT_EQ(form->ComPortComboBox->currentText(), c.port);
        EXPECT_EQ(form->BaudComboBox->currentText(), c.baud);
        EXPECT_EQ(form->BaudComboBox->findText(c.baud), form->BaudComboBox->currentIndex());
        EXPECT_EQ(Combos(form).mid(2), (QStringList {"8", "E", "1"}));
        EXPECT_EQ(form->ApdComPort1->ComNumber(), c.portNumber);
        EXPECT_EQ(form->ApdComPort1->Baud(), c.baudRate);
        EXPECT_EQ(MainForm->ApdComPort1->ComNumber(), c.portNumber);
        EXPECT_EQ(MainForm->ApdComPort1->Baud(), c.baudRate);
        EXPECT_EQ(MainForm->ApdComPort1->Parity(), TApdComPort::pEven);
        EXPECT_EQ(MainForm->MessageMemo->toPlainText(), history);
        // Read twice, the list holds the text once.
        form->LoadProject(Write(c.text));
        int copies = 0;
        for (int i = 0; i < form->BaudComboBox->count(); ++i)
            copies += form->BaudComboBox->itemText(i) == c.baud ? 1 : 0;
        EXPECT_EQ(copies, 1);
    }
}

TEST_F(Project, TheConstructorReadsDefaultPrjOfTheProgramFolder)
{
    Write(Section("E", "38400"));
    platform::SetProgramFolderForTests(folder.path());
    TComSetupForm restored;
    EXPECT_EQ(Combos(&restored), (QStringList {"RTU", "38400", "8", "E", "1"}));
    EXPECT_EQ(restored.TestCommand, QStringLiteral("FF0321010001"));
    EXPECT_EQ(restored.AutoDetectState, 0);
}

// ---- refusals before anything is sent -------------------------------------------------------

TEST_F(ComSetup, ABadTestCommandIsRefusedBeforeSending)
{
    const sim::DriveConfig c = Drive(sim::Framing::Ascii, 9600);
    DriveOnPort1 port(c);
    ChooseDrive(c);
    for (const char* command : {"", "FF032", "FF03ZZ010001"}) {
        SCOPED_TRACE(command);
        DialogService::ClearShown();
        form->TestCommand = QString::fromLatin1(command);
        form->TestButton->click();
        ASSERT_EQ(DialogService::Shown().size(), 1u);
        EXPECT_EQ(DialogService::Shown()[0].caption, QStringLiteral("Error"));
        EXPECT_FALSE(form->RxTimer->isActive());
        EXPECT_FALSE(form->ApdComPort1->Open());
    }
    // In a search too: nothing goes out and the search does not start.
    StartAutoDetect();
    EXPECT_EQ(form->AutoDetectState, 0);
    EXPECT_TRUE(form->ManualRadioButton->isChecked());
    Pump(50);
    EXPECT_TRUE(port.Log().isEmpty());
}

TEST_F(ComSetup, APortBoundToNothingReportsAndSendsNothing)
{
    QTemporaryDir folder;
    QFile map(folder.filePath(QStringLiteral("ports.map")));
    ASSERT_TRUE(map.open(QIODevice::WriteOnly));
    map.write("2=" + QFile::encodeName(folder.filePath(QStringLiteral("no-such-device"))) + "\n");
    map.close();
    platform::SetProgramFolderForTests(folder.path());
    for (const bool autoDetect : {false, true}) {
        SCOPED_TRACE(autoDetect ? "auto detect" : "manual");
        DialogService::ClearShown();
        Pick(form->ComPortComboBox, QStringLiteral("2"));
        if (autoDetect)
            StartAutoDetect();
        else
            form->TestButton->click();
        ASSERT_EQ(DialogService::Shown().size(), 1u);
        EXPECT_EQ(DialogService::Shown()[0].text, Msg(18));
        EXPECT_EQ(DialogService::Shown()[0].caption, QStringLiteral("Error Message"));
        EXPECT_EQ(DialogService::Shown()[0].type, platform::MsgDlgType::mtError);
        EXPECT_TRUE(form->FailGaLED->Checked());
        EXPECT_FALSE(form->RxTimer->isActive());
        EXPECT_EQ(form->AutoDetectState, 0);
        EXPECT_TRUE(form->ManualRadioButton->isChecked());
        Pump(50);
        EXPECT_EQ(DialogService::Shown().size(), 1u);
    }
}

// ---- a device that exists but does not open ------------------------------------------------

class RefusedPort : public ComSetup {
protected:
    // Test on `port`, by hand and by Auto Detect: the device is named with the reason and the
    // way out, once, never as a port that does not exist; Fail lights and nothing is sent.
    // `as` runs the click (as another user, say).
    using Runner = std::function<void(const std::function<void()>& click)>;
    void ExpectRefusal(const QString& port, const QStringList& said, const Runner& as = {})
    {
        for (const bool autoDetect : {false, true}) {
            SCOPED_TRACE(autoDetect ? "auto detect" : "manual");
            DialogService::ClearShown();
            form->ManualRadioButton->click();
            Pick(form->ComPortComboBox, port);
            const auto test = [&] {
                if (autoDetect)
                    StartAutoDetect();
                else
                    form->TestButton->click();
            };
            if (as)
                as(test);
            else
                test();
            ASSERT_EQ(DialogService::Shown().size(), 1u);
            const ShownDialog shown = DialogService::Shown()[0];
            EXPECT_TRUE(shown.text != Msg(18)) << "said the device does not exist";
            for (const QString& part : said)
                EXPECT_TRUE(shown.text.contains(part))
                    << shown.text.toStdString() << "\n  lacks: " << part.toStdString();
            EXPECT_EQ(shown.caption, QStringLiteral("Error Message"));
            EXPECT_EQ(shown.type, platform::MsgDlgType::mtError);
            EXPECT_TRUE(form->FailGaLED->Checked());
            EXPECT_FALSE(form->ApdComPort1->Open());
            EXPECT_FALSE(form->RxTimer->isActive());
            EXPECT_EQ(form->AutoDetectState, 0);
            Pump(50);
            EXPECT_EQ(DialogService::Shown().size(), 1u);
        }
    }
};

TEST_F(RefusedPort, APseudoTerminalThatDoesNotOpenIsNamedWithTheSystemsReason)
{
    testsupport::LockedPseudoTerminal locked;
    ASSERT_FALSE(locked.SlavePath().isEmpty());
    QTemporaryDir folder;
    testsupport::UseFolderWithPort(folder.path(), 2, locked.SlavePath());
    ExpectRefusal(QStringLiteral("2"),
                  {locked.SlavePath(), QString::fromLocal8Bit(std::strerror(EIO))});
}

// A USB adapter is root:dialout 0660: a user outside the group is told the group and the new
// login. Here the node is root:root 0660 and the program acts as uid 65534.
TEST_F(RefusedPort, ADeviceTheUserMayNotOpenNamesItsGroupAndTheNewLogin)
{
    testsupport::PseudoTerminal pty;
    ASSERT_TRUE(pty.IsOpen());
    const QByteArray slave = QFile::encodeName(pty.SlavePath());
    if (::chown(slave.constData(), 0, 0) != 0 || ::chmod(slave.constData(), 0660) != 0)
        GTEST_SKIP() << "cannot give the device to root: " << std::strerror(errno);
    QTemporaryDir folder;
    testsupport::UseFolderWithPort(folder.path(), 2, pty.SlavePath());
    // The other user reads ports.map as the program would.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder.filePath(QStringLiteral("ports.map"))).constData(), 0644), 0);
    {
        testsupport::ActingAsAnotherUser probe;
        if (!probe.Acting())
            GTEST_SKIP() << probe.Why().toStdString();
    }
    const passwd* user = ::getpwuid(testsupport::AnotherUser::Uid);
    const group* owners = ::getgrgid(0);
    ASSERT_NE(user, nullptr);
    ASSERT_NE(owners, nullptr);
    const QString userName = QString::fromLocal8Bit(user->pw_name);
    const QString groupName = QString::fromLocal8Bit(owners->gr_name);
    ExpectRefusal(QStringLiteral("2"),
                  {pty.SlavePath(), QString::fromLocal8Bit(std::strerror(EACCES)),
                   QStringLiteral("sudo adduser %1 %2").arg(userName, groupName),
                   QStringLiteral("log in again")},
                  [](const std::function<void()>& click) {
                      testsupport::ActingAsAnotherUser acting;
                      ASSERT_TRUE(acting.Acting()) << acting.Why().toStdString();
                      click();
                  });
    EXPECT_EQ(::geteuid(), 0u);
}

// Another program holds the exclusive lock serial tools take: the port is left to it, and the
// drive on that line hears nothing.
TEST_F(RefusedPort, APortAnotherProgramHasLockedIsLeftToIt)
{
    const sim::DriveConfig c = Drive(sim::Framing::Ascii, 9600);
    DriveOnPort1 port(c);
    ASSERT_TRUE(port.started);
    const QString link = port.folder.filePath(QStringLiteral("drive-link"));
    testsupport::ForeignDeviceLock other(QFileInfo(link).canonicalFilePath());
    if (!other.Held())
        GTEST_SKIP() << other.Why().toStdString();
    ChooseDrive(c);
    ExpectRefusal(QStringLiteral("1"), {link, QStringLiteral("in use by another program")});
    Pump(100);
    EXPECT_TRUE(port.Log().isEmpty());
}

// A lock file in the shared lock folder that names a running process keeps the port: the user is
// told that process, the file and the way out, and the drive hears nothing.
TEST_F(RefusedPort, ALockFileOfARunningProcessNamesThatProcessAndTheFile)
{
    const sim::DriveConfig c = Drive(sim::Framing::Ascii, 9600);
    DriveOnPort1 port(c);
    ASSERT_TRUE(port.started);
    // Port 1 is the device itself, as a USB adapter's /dev/ttyUSB0 is: its lock files carry its
    // name below /dev.
    const QString device = port.drive.SlavePath();
    ASSERT_TRUE(testsupport::BindPort(port.folder.path(), 1, device));
    testsupport::SharedLockFolder locks;
    ASSERT_TRUE(locks.IsReady());
    testsupport::NamedProcess holder("minicom");
    const QString file = locks.Put(QStringLiteral("pts_") + QFileInfo(device).fileName(),
                                   testsupport::HdbLockText(holder.Pid()));
    ASSERT_FALSE(file.isEmpty());
    ChooseDrive(c);
    ExpectRefusal(QStringLiteral("1"), {device, QStringLiteral("process %1 (minicom)").arg(holder.Pid()), file,
                                        QStringLiteral("in use by that program")});
    Pump(100);
    EXPECT_TRUE(port.Log().isEmpty());
}

// Lock files no running process holds, where a user who is not root cannot remove them (made by
// root: empty, left by a process that ended, made on another machine): the Test reaches the drive
// all the same, says nothing of a lock, and leaves the folder as it was.
TEST_F(ComSetup, ALockFileNoRunningProcessHoldsNeverKeepsTheTestFromTheDrive)
{
    {
        testsupport::ActingAsAnotherUser probe;
        if (!probe.Acting())
            GTEST_SKIP() << probe.Why().toStdString();
    }
    const sim::DriveConfig c = Drive(sim::Framing::Ascii, 9600);
    DriveOnPort1 port(c);
    ASSERT_TRUE(port.started);
    ASSERT_TRUE(testsupport::BindPort(port.folder.path(), 1, port.drive.SlavePath()));
    // The other user reads ports.map as the program would, and may use the drive's line.
    for (const auto& [path, mode] : {std::pair {port.folder.path(), 0755},
                                     std::pair {port.folder.filePath(QStringLiteral("ports.map")), 0644},
                                     std::pair {port.drive.SlavePath(), 0666}})
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0) << path.toStdString();
    testsupport::SharedLockFolder locks;
    ASSERT_TRUE(locks.IsReady());
    const QString name = QStringLiteral("pts_") + QFileInfo(port.drive.SlavePath()).fileName();
    const std::pair<const char*, QByteArray> files[] = {
        {"empty", QByteArray()},
        {"an ended process", testsupport::HdbLockText(testsupport::EndedProcess())},
        {"another machine", testsupport::QtLockText(1, "elsewhere", "", "")},
    };
    ChooseDrive(c);
    Patient();
    int tests = 0;
    for (const auto& [what, text] : files) {
        SCOPED_TRACE(what);
        ASSERT_FALSE(locks.Put(name, text, 0).isEmpty());
        DialogService::ClearShown();
        {
            testsupport::ActingAsAnotherUser acting;
            ASSERT_TRUE(acting.Acting()) << acting.Why().toStdString();
            form->TestButton->click();
        }
        ++tests;
        ASSERT_TRUE(WaitForVerdict());
        EXPECT_TRUE(form->SuccessGaLED->Checked());
        for (const ShownDialog& d : DialogService::Shown())
            ADD_FAILURE() << d.text.toStdString();
        EXPECT_EQ(port.Requests().size(), tests);
        EXPECT_EQ(locks.Entries(), QStringList {QStringLiteral("LCK..") + name});
    }
    EXPECT_EQ(::geteuid(), 0u);
}

// The Test succeeded, then the device stopped opening before Accept: the start ends at once with
// the Test's words, once, Off Line; no time-out question, no time-out lines, nothing sent.
enum class Stopped { TakenByAnotherProgram, LockFileOfARunningProcess, NoLongerOpens };

class LinkStartRefused : public ComSetup, public ::testing::WithParamInterface<Stopped> {};

TEST_P(LinkStartRefused, EndsTheStartAtOnceWithTheReason)
{
    const sim::DriveConfig c = Drive(sim::Framing::Ascii, 9600, 2);
    DriveOnPort1 port(c);
    ASSERT_TRUE(port.started);
    const QString link = port.folder.filePath(QStringLiteral("drive-link"));
    MainForm->Initial();
    ChooseDrive(c);
    Patient();
    form->TestButton->click();
    ASSERT_TRUE(WaitForVerdict());
    ASSERT_TRUE(form->SuccessGaLED->Checked());

    std::unique_ptr<testsupport::ForeignDeviceLock> other;
    testsupport::SharedLockFolder locks;
    std::unique_ptr<testsupport::NamedProcess> holder;
    testsupport::LockedPseudoTerminal locked;
    QString reason;
    if (GetParam() == Stopped::TakenByAnotherProgram) {
        other = std::make_unique<testsupport::ForeignDeviceLock>(QFileInfo(link).canonicalFilePath());
        if (!other->Held())
            GTEST_SKIP() << other->Why().toStdString();
        reason = QStringLiteral("in use by another program");
    } else if (GetParam() == Stopped::LockFileOfARunningProcess) {
        holder = std::make_unique<testsupport::NamedProcess>("minicom");
        const QString file = locks.Put(QStringLiteral("pts_") + QFileInfo(port.drive.SlavePath()).fileName(),
                                       testsupport::HdbLockText(holder->Pid()));
        ASSERT_FALSE(file.isEmpty());
        reason = QStringLiteral("process %1 (minicom)").arg(holder->Pid());
    } else {
        ASSERT_FALSE(locked.SlavePath().isEmpty());
        ASSERT_TRUE(QFile::remove(link));
        ASSERT_TRUE(QFile::link(locked.SlavePath(), link));
        reason = QString::fromLocal8Bit(std::strerror(EIO));
    }
    DialogService::ClearShown();
    DialogService::QueueAnswer(platform::mrYes);
    form->OKBitBtn->click();
    const QString timeout = QStringLiteral("Communication Timeout");
    const auto refused = [&] {
        for (const ShownDialog& d : DialogService::Shown())
            if (d.text.contains(reason))
                return &d;
        return static_cast<const ShownDialog*>(nullptr);
    };
    ASSERT_TRUE(WaitUntil([&] {
        return refused() || Shown(timeout) || MainForm->MessageMemo->toPlainText().contains(timeout);
    }));
    Pump(300);
    ASSERT_TRUE(refused() != nullptr) << "the start did not say why";
    EXPECT_TRUE(refused()->text.contains(link)) << refused()->text.toStdString();
    EXPECT_EQ(refused()->caption, QStringLiteral("Error Message"));
    EXPECT_EQ(Count(refused()->text), 1);
    EXPECT_EQ(DialogService::Shown().size(), 2u); // the question and the reason
    EXPECT_FALSE(Shown(timeout));
    EXPECT_FALSE(MainForm->MessageMemo->toPlainText().contains(timeout));
    EXPECT_FALSE(MainForm->IsOnLine());
    EXPECT_EQ(MainForm->ComStatusGaLED->Caption(), QStringLiteral("Off Line"));
    EXPECT_FALSE(MainForm->TxTimer->isActive());
    EXPECT_FALSE(MainForm->RxTimer->isActive());
    EXPECT_FALSE(MainForm->ApdComPort1->Open());
    EXPECT_EQ(port.Requests(), QStringList {QStringLiteral("FF0321010001")}); // the Test's alone
}

INSTANTIATE_TEST_SUITE_P(ComSetup, LinkStartRefused,
                         ::testing::Values(Stopped::TakenByAnotherProgram, Stopped::LockFileOfARunningProcess,
                                           Stopped::NoLongerOpens));

// ---- Accept ---------------------------------------------------------------------------------

TEST_F(ComSetup, AcceptAfterSuccessWithYesGoesOnLineAndIdentifies)
{
    const sim::DriveConfig c = Drive(sim::Framing::Ascii, 9600, 2);
    DriveOnPort1 port(c);
    MainForm->Initial(); // what the set-up command does before showing the dialog
    KeypadForm->InitialUiLabel->hide();
    KeypadForm->OnLineTransparentButton->show();
    ChooseDrive(c);
    Patient();
    form->TestButton->click();
    ASSERT_TRUE(WaitForVerdict());
    ASSERT_TRUE(form->SuccessGaLED->Checked());
    // The link's own sendings from the Accept on: a request whose reply came late or stalled is
    // rightly sent again, and only such a repeat is taken out of the chain before comparing it.
    testsupport::LinkReplyTimes<TMainForm> times(*MainForm);
    const qsizetype sentFrom = times.Sent();
    DialogService::QueueAnswer(platform::mrYes);
    form->OKBitBtn->click();
    const ShownDialog* asked = Find(Msg(17));
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->caption, QStringLiteral("Cofirm"));
    EXPECT_EQ(asked->buttons, platform::mbYes | platform::mbNo);
    EXPECT_TRUE(MainForm->TxTimer->isActive());
    EXPECT_TRUE(KeypadForm->InitialUiLabel->isVisibleTo(KeypadForm));
    EXPECT_TRUE(KeypadForm->InitialUiIndicator->isVisibleTo(KeypadForm));
    EXPECT_FALSE(KeypadForm->OnLineTransparentButton->isVisibleTo(KeypadForm));
    EXPECT_EQ(form->result(), platform::mrOk);
    EXPECT_FALSE(form->SuccessGaLED->Checked()); // the close resets the LEDs
    EXPECT_EQ(MainForm->ApdComPort1->ComNumber(), 1);
    EXPECT_EQ(MainForm->ApdComPort1->Baud(), 9600);
    EXPECT_EQ(MainForm->ApdComPort1->DataBits(), 8);
    EXPECT_EQ(MainForm->ApdComPort1->StopBits(), 2);

    ASSERT_TRUE(WaitUntil([] { return MainForm->AddressInfo.NewStatus == 1; }, linktest::kOnLineWithinMs))
        << testsupport::History().toStdString();
    const QStringList chain = linktest::IdentificationChain(2, port.drive.GroupCount());
    const QStringList sent = port.Requests();
    const QStringList late = times.RequestsPastTheirWait(sentFrom);
    const std::string said = "sent: " + sent.join(' ').toStdString() + "\nlate or stalled: "
                             + late.join(' ').toStdString() + "\nhistory:\n" + testsupport::History().toStdString();
    ASSERT_GE(sent.size(), chain.size() + 1) << said;
    EXPECT_EQ(sent.first(), QStringLiteral("FF0321010001")) << said;
    EXPECT_EQ(testsupport::WithoutLateRepeats(sent.mid(1), late).mid(0, chain.size()).join(' ').toStdString(),
              chain.join(' ').toStdString())
        << said;
    EXPECT_TRUE(MainForm->IsOnLine());
    EXPECT_EQ(MainForm->ReplyTickLimit, 7u) << said;
}

// Enter presses the button that has the focus, as Space does: on "Test" it tests (and does not
// press the default "Accept"), on "Accept" it accepts. The keys reach the window as the window
// system delivers them.
TEST_F(ComSetup, EnterPressesTheFocusedButton)
{
    const sim::DriveConfig c = Drive(sim::Framing::Ascii, 9600, 2);
    DriveOnPort1 port(c);
    MainForm->Initial();
    ChooseDrive(c);
    Patient();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(WaitUntil([this] { return form->isActiveWindow(); }, 10000));
    form->TestButton->setFocus();
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    ASSERT_TRUE(WaitForVerdict(10000)) << "Enter on Test tests";
    EXPECT_TRUE(form->SuccessGaLED->Checked());
    EXPECT_FALSE(Shown(Msg(17))) << "Enter on Test does not accept";
    DialogService::QueueAnswer(platform::mrNo);
    form->OKBitBtn->setFocus();
    QTest::keyClick(form->windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(Shown(Msg(17))) << "Enter on Accept accepts";
}

TEST_F(ComSetup, AcceptAfterSuccessWithNoLeavesTheLinkStopped)
{
    const sim::DriveConfig c = Drive(sim::Framing::Rtu, 9600);
    DriveOnPort1 port(c);
    MainForm->Initial();
    ChooseDrive(c);
    Patient();
    form->TestButton->click();
    ASSERT_TRUE(WaitForVerdict());
    DialogService::QueueAnswer(platform::mrNo);
    form->OKBitBtnClick();
    EXPECT_TRUE(Shown(Msg(17)));
    EXPECT_FALSE(MainForm->TxTimer->isActive());
    EXPECT_EQ(MainForm->ModbusMode, 1);
}

TEST_F(ComSetup, AcceptWithoutSuccessMarksOffLineAndCopiesTheSettings)
{
    MainForm->Initial();
    MainForm->ComStatusGaLED->SetCaption(QStringLiteral("On Line"));
    Choose(QStringLiteral("5"), QStringLiteral("ASCII"), QStringLiteral("19200"),
           QStringLiteral("7"), QStringLiteral("E"), QStringLiteral("1"));
    form->OKBitBtnClick();
    EXPECT_TRUE(DialogService::Shown().empty());
    EXPECT_FALSE(MainForm->TxTimer->isActive());
    EXPECT_EQ(MainForm->ComStatusGaLED->Caption(), QStringLiteral("Off Line"));
    EXPECT_EQ(MainForm->ComStatusGaLED->LED()->ColorOn(), platform::clRed);
    EXPECT_EQ(MainForm->StatusLine->PanelText(1), QStringLiteral("Off - Line"));
    EXPECT_EQ(ParameterForm->StatusLine->PanelText(1), QStringLiteral("Off - Line"));
    const TApdComPort* main = MainForm->ApdComPort1;
    EXPECT_EQ(main->ComNumber(), 5);
    EXPECT_EQ(main->Baud(), 19200);
    EXPECT_EQ(main->DataBits(), 7);
    EXPECT_EQ(main->Parity(), TApdComPort::pEven);
    EXPECT_EQ(main->StopBits(), 1);
    EXPECT_EQ(MainForm->ReplyTickLimit, 6u);
    EXPECT_EQ(MainForm->ComSetupTimeout, 6u);
    EXPECT_EQ(AdvanceForm->windowTitle(),
              QStringLiteral("Advance - Com 5 , BaudRate 19200 , Protocol < ASCII , 7 , E , 1 >"));
    // The tool's time-out is only ever raised.
    EXPECT_EQ(AdvanceForm->FirstTimeout, 20u);
    AdvanceForm->FirstTimeout = 2;
    form->OKBitBtnClick();
    EXPECT_EQ(AdvanceForm->FirstTimeout, 6u);
    EXPECT_EQ(AdvanceForm->TimeOutTransparentButton->Caption(), QStringLiteral("6 ms"));
    EXPECT_EQ(AdvanceForm->FtimeoutTransparentButton->Caption(), QStringLiteral("6 ms"));
}

TEST_F(ComSetup, AcceptInTheAdvancedModeDoesNotAsk)
{
    const sim::DriveConfig c = Drive(sim::Framing::Ascii, 9600);
    DriveOnPort1 port(c);
    ChooseDrive(c);
    Patient();
    form->TestButton->click();
    ASSERT_TRUE(WaitForVerdict());
    MainForm->OperatingMode = omAdvance;
    form->OKBitBtnClick();
    EXPECT_TRUE(DialogService::Shown().empty());
    EXPECT_FALSE(MainForm->TxTimer->isActive());
}

TEST_F(ComSetup, ClosingDuringATestStopsItQuietly)
{
    const sim::DriveConfig c = Drive(sim::Framing::Ascii, 9600);
    DriveOnPort1 port(c);
    port.drive.SetSilence();
    ChooseDrive(c);
    form->TestButton->click();
    ASSERT_TRUE(form->RxTimer->isActive());
    form->done(platform::mrCancel);
    EXPECT_FALSE(form->RxTimer->isActive());
    EXPECT_FALSE(form->ApdComPort1->Open());
    Pump(200);
    EXPECT_TRUE(DialogService::Shown().empty());
    EXPECT_FALSE(form->FailGaLED->Checked());
}

// ---- the test command and caption editing ---------------------------------------------------

void Mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button)
{
    QMouseEvent event(type, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), button, button,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

TEST_F(ComSetup, DoubleClickOnStepTwoEditsTheTestCommand)
{
    QString offered;
    DialogService::QueueModal([&offered](QDialog* d) {
        EXPECT_EQ(d, InputForm);
        offered = InputForm->LabeledEdit1->text();
        InputForm->LabeledEdit1->setText(QStringLiteral("FF0321020001"));
        InputForm->OKBitBtn->click();
        return int(d->result());
    });
    Mouse(form->Label3, QEvent::MouseButtonDblClick, Qt::LeftButton);
    EXPECT_EQ(offered, QStringLiteral("FF0321010001"));
    EXPECT_EQ(form->TestCommand, QStringLiteral("FF0321020001"));
    // Closed any other way, the command stays.
    DialogService::QueueModal([](QDialog* d) {
        InputForm->LabeledEdit1->setText(QStringLiteral("0000"));
        d->reject();
        return int(platform::mrCancel);
    });
    form->Label3DblClick();
    EXPECT_EQ(form->TestCommand, QStringLiteral("FF0321020001"));
}

TEST_F(ComSetup, RightReleaseRenamesControlsOnlyWhileLanguageEditingIsOn)
{
    auto queueEdit = [](const QString& text) {
        DialogService::QueueModal([text](QDialog* d) {
            EditForm->UpdateEdit->setText(text);
            return int(d->result());
        });
    };
    Mouse(form->TestButton, QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_EQ(form->TestButton->text(), QStringLiteral("Test"));
    EXPECT_TRUE(DialogService::Shown().empty());

    langedit::Enable();
    const std::pair<QWidget*, std::function<QString()>> controls[] = {
        {form->Des1Label, [this] { return form->Des1Label->text(); }},
        {form->GroupBox2, [this] { return form->GroupBox2->title(); }},
        {form->FailGaLED, [this] { return form->FailGaLED->Caption(); }},
        {form->TestButton, [this] { return form->TestButton->text(); }},
        {form->AutoDetectRadioButton, [this] { return form->AutoDetectRadioButton->text(); }},
    };
    for (const auto& [control, caption] : controls) {
        const QString text = QStringLiteral("new ") + control->objectName();
        queueEdit(text);
        Mouse(control, QEvent::MouseButtonRelease, Qt::RightButton);
        EXPECT_EQ(caption(), text);
    }
}

TEST_F(ComSetup, LanguageTextsAreAppliedWhenALanguageIsLoaded)
{
    logo->LangLoaded = 1;
    logo->ComSetupText.Caption = QStringLiteral("Kommunikation");
    logo->ComSetupText.Button[0] = QStringLiteral("Prüfen");
    logo->ComSetupText.Hint[1] = QStringLiteral("Übernehmen und verbinden");
    logo->ComSetupText.Label[3] = QStringLiteral("Erfolg");
    logo->ComSetupText.Label[8] = QStringLiteral(" Protokoll ");
    TComSetupForm translated;
    EXPECT_EQ(translated.windowTitle(), QStringLiteral("Kommunikation"));
    EXPECT_EQ(translated.TestButton->text(), QStringLiteral("Prüfen"));
    EXPECT_EQ(translated.OKBitBtn->toolTip(), QStringLiteral("Übernehmen und verbinden"));
    EXPECT_EQ(translated.SuccessGaLED->Caption(), QStringLiteral("Erfolg"));
    EXPECT_EQ(translated.GroupBox2->title(), QStringLiteral(" Protokoll "));
}

} // namespace
