// The link handed back by a tool window, end to end through the real launchers against the
// simulated drive (station FFh; nothing answers at station 1): a window's request still in
// flight, waiting for a retry or queued when the window closes goes with the window. Afterwards
// the drive's status polls come back within seconds, the link stays on line, the history holds
// no time-out, and no frame the window did not send itself reaches the wire; a drive command
// the user gave just before closing (STOP on the keypad, the PID window, the tool's status
// page) reaches the drive exactly once.
#include "support/OnLineWindowTest.h"

#include "advanced/Advance.h"
#include "advanced/UpDown.h"
#include "app/Com_setup.h"
#include "app/texts/Logo.h"
#include "components/grid/core/Progrid.h"
#include "diagnostics/Autotuning.h"
#include "diagnostics/Keypad.h"
#include "diagnostics/Monitor.h"
#include "diagnostics/Pidcontrol.h"
#include "diagnostics/Scope.h"
#include "parameters/Parameter.h"
#include "project/About.h"
#include "project/Edit.h"
#include "project/Initial.h"
#include "project/Message.h"
#include "quicksetup/Qssource.h"
#include "quicksetup/Quicksetup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>

using platform::DialogService;
using testsupport::WaitUntil;

namespace {

constexpr int kSeries = 0;
constexpr int kLongWaitMs = 20000; // a generous deadline for a busy machine

class HandOff : public testsupport::OnLineWindowTest {
protected:
    std::unique_ptr<TLogoForm> BuildTheWindows() override
    {
        return testsupport::BuildWindows<MessageForm, ComSetupForm, ScopeForm, MonitorForm,
                                         ParameterForm, KeypadForm, InitialForm, AboutForm,
                                         QuickSetupForm, QSsourceForm, AdvanceForm,
                                         AutoTuningForm, PIDForm, EditForm>();
    }

    void Start(bool rtu)
    {
        port = std::make_unique<linktest::DriveOnPort1>(Config(kSeries, rtu));
        ASSERT_TRUE(port->started);
        GoOnLine(rtu);
        ASSERT_TRUE(linktest::QuietLink(form));
    }
    void TearDown() override
    {
        OnLineWindowTest::TearDown();
        port.reset();
    }

    qsizetype Count(const QString& frame) const { return port->Requests().count(frame); }
    qsizetype ToStation1() const
    {
        qsizetype n = 0;
        for (const QString& r : port->Requests())
            n += r.startsWith(QStringLiteral("01")) ? 1 : 0;
        return n;
    }
    // A request is on the wire, its reply awaited.
    bool InFlight() const { return form->RxTimer->isActive() && !form->RequestQueue.Empty(); }

    // What every hand-back leaves: the drive's own polls within seconds, on line, no time-out
    // in the history, the main window driving the link.
    void ExpectPollingItsDrive(qsizetype requestsAtClose)
    {
        const QString poll = linktest::StatusPollText(kSeries);
        EXPECT_TRUE(WaitUntil([&] {
            return port->Requests().mid(requestsAtClose).count(poll) >= 3;
        }, kLongWaitMs)) << "the status polls did not come back: "
                         << port->Requests().mid(requestsAtClose).join(' ').toStdString();
        EXPECT_TRUE(form->IsOnLine());
        EXPECT_FALSE(form->MessageMemo->toPlainText().contains(QStringLiteral("Communication Timeout")));
        EXPECT_EQ(form->OperatingMode, omMain);
    }

    std::unique_ptr<linktest::DriveOnPort1> port;
};

// ---- the advanced tool ------------------------------------------------------------------------

struct ToolCase {
    const char* name;
    // Acts in the open tool; returns when the tool may close.
    void (*act)(TAdvanceForm* tool, HandOff* test);
    // The tool's frame that must never go out beyond what the tool sent itself.
    const char* frame;
};

int ToolSends(const TAdvanceForm* tool)
{
    return int(tool->MsgRichEdit->toPlainText().count(QStringLiteral("Send > ")));
}

void SendThreeReads(TAdvanceForm* tool, const char* station)
{
    tool->IDLabeledEdit->setText(QString::fromLatin1(station));
    tool->OptionComboBox->setCurrentIndex(0); // Read
    tool->AddressLabeledEdit->setText(QStringLiteral("2100"));
    tool->DataLabeledEdit->setText(QStringLiteral("3"));
    for (int i = 0; i < 3; ++i)
        tool->SendFixTransparentButtonClick(tool);
}

class ToolHandOff : public HandOff,
                    public ::testing::WithParamInterface<std::tuple<ToolCase, bool>> {
public:
    bool ToolInFlight() const { return InFlight(); }
};

TEST_P(ToolHandOff, NothingTheToolLeftIsSentOnAndTheDriveIsPolledAgain)
{
    const ToolCase c = std::get<0>(GetParam());
    Start(std::get<1>(GetParam()));
    qsizetype atClose = 0;
    int toolSent = 0;
    DialogService::QueueShownModal(kLongWaitMs * 3, [&](QDialog*) {
        c.act(AdvanceForm, this);
        toolSent = ToolSends(AdvanceForm);
        atClose = port->Requests().size();
        AdvanceForm->close();
    });
    form->AdvanceTransparentButtonClick(nullptr);
    ExpectPollingItsDrive(atClose);
    const QString frame = QString::fromLatin1(c.frame);
    EXPECT_EQ(port->Requests().count(frame), toolSent)
        << "frames on the wire: " << port->Requests().join(' ').toStdString();
    EXPECT_EQ(ToolSends(AdvanceForm), toolSent) << "the tool logs no frame after it closed";
}

const ToolCase kToolCases[] = {
    {"InputPageClosedWhileItWaits",
     [](TAdvanceForm* tool, HandOff* test) {
         SendThreeReads(tool, "1");
         ASSERT_TRUE(WaitUntil([&] { return static_cast<ToolHandOff*>(test)->ToolInFlight(); },
                               kLongWaitMs));
     },
     "010321000003"},
    {"InputPageClosedAfterItsTimeOut",
     [](TAdvanceForm* tool, HandOff*) {
         SendThreeReads(tool, "1");
         // The tool's time-out is logged; the link's retry of the single send is pending.
         ASSERT_TRUE(WaitUntil([&] {
             return tool->MsgRichEdit->toPlainText().contains(QStringLiteral("No response"));
         }, kLongWaitMs));
     },
     "010321000003"},
    {"InputPageAtTheDrivesStation",
     [](TAdvanceForm* tool, HandOff* test) {
         SendThreeReads(tool, "255");
         ASSERT_TRUE(WaitUntil([&] { return static_cast<ToolHandOff*>(test)->ToolInFlight(); },
                               kLongWaitMs));
     },
     "FF0321000003"},
    {"StatusRunClosedWhileItWaits",
     [](TAdvanceForm* tool, HandOff* test) {
         tool->MonitorUpDown->SetPosition(1);
         tool->MonitorUpDownMouseUp(tool);
         tool->RepeatLabeledEdit->setText(QStringLiteral("0"));
         tool->RUNTransparentButtonClick(tool);
         ASSERT_TRUE(WaitUntil([&] { return static_cast<ToolHandOff*>(test)->ToolInFlight(); },
                               kLongWaitMs));
     },
     "010321000010"},
    {"CommandListClosedWhileItWaits",
     [](TAdvanceForm* tool, HandOff* test) {
         tool->ConnectionPageControl->setCurrentWidget(tool->PageBTabSheet);
         TProStringGrid* grid = tool->CmdProStringGrid;
         grid->SetRowCount(2);
         grid->AddCheckBox(0, 1, true, false);
         grid->SetCheckBoxState(0, 1, true);
         grid->SetCells(1, 1, QStringLiteral("010321000003"));
         tool->RepeatLabeledEdit->setText(QStringLiteral("0"));
         tool->RUNTransparentButtonClick(tool);
         ASSERT_TRUE(WaitUntil([&] { return static_cast<ToolHandOff*>(test)->ToolInFlight(); },
                               kLongWaitMs));
     },
     "010321000003"},
};

INSTANTIATE_TEST_SUITE_P(
    AsciiAndRtu, ToolHandOff,
    ::testing::Combine(::testing::ValuesIn(kToolCases), ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name)
             + (std::get<1>(info.param) ? "_Rtu" : "_Ascii");
    });

// ---- every other launcher that hands the link over and back ------------------------------------

struct LauncherCase {
    const char* name;
    void (*launch)(TMainForm*);
    // The scripted shows before the window that gets the request (the connecting window, ...).
    int before;
    // Whether the window sends requests of its own; the trend and the monitor read the main
    // window's polls, and close with one of those in flight.
    bool ownRequest;
};

class LauncherHandOff : public HandOff, public ::testing::WithParamInterface<LauncherCase> {};

TEST_P(LauncherHandOff, AWindowClosedWithItsRequestInFlightLeavesTheLinkPollingItsDrive)
{
    const LauncherCase c = GetParam();
    Start(false);
    for (int i = 0; i < c.before; ++i)
        DialogService::QueueModal([](QDialog*) { return int(platform::mrOk); });
    qsizetype atClose = 0;
    bool inFlight = false;
    DialogService::QueueModal([&](QDialog*) {
        // The window's own sequences stand still; one read of its own to a silent station.
        if (AutoTuningForm)
            AutoTuningForm->StopReads();
        if (PIDForm)
            PIDForm->StopReads();
        if (c.ownRequest) {
            EXPECT_TRUE(WaitUntil([&] { return !form->RxTimer->isActive(); }, kLongWaitMs));
            form->TxTimer->stop();
            form->RequestQueue.Flush();
            form->QueueRequest(rkBlockRead, QStringLiteral("010321000001"));
            form->TxTimer->start();
        } else {
            form->TxTimer->start();
        }
        inFlight = WaitUntil([&] { return InFlight(); }, kLongWaitMs);
        atClose = port->Requests().size();
        return int(platform::mrOk);
    });
    c.launch(form);
    EXPECT_TRUE(inFlight);
    ExpectPollingItsDrive(atClose);
    EXPECT_EQ(ToStation1(), c.ownRequest ? 1 : 0)
        << "frames on the wire: " << port->Requests().join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    EveryLauncher, LauncherHandOff,
    ::testing::Values(
        LauncherCase{"Parameter", [](TMainForm* f) { f->ParameterTransparentButtonClick(nullptr); }, 0, true},
        LauncherCase{"QuickSetup", [](TMainForm* f) { f->QuickSetupTransparentButtonClick(nullptr); }, 0, true},
        LauncherCase{"Advance", [](TMainForm* f) { f->AdvanceTransparentButtonClick(nullptr); }, 0, true},
        LauncherCase{"AutoTuning", [](TMainForm* f) { f->AutoTuningClick(nullptr); }, 1, true},
        LauncherCase{"PID", [](TMainForm* f) { f->PIDControlClick(nullptr); }, 1, true},
        LauncherCase{"Trend", [](TMainForm* f) { f->TrendTransparentButtonClick(nullptr); }, 0, false},
        LauncherCase{"Monitor", [](TMainForm* f) { f->MonitorTransparentButtonClick(nullptr); }, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- a STOP given just before closing -----------------------------------------------------------

const QString kStop = QStringLiteral("FF0620000001");

TEST_F(HandOff, AKeypadStopJustBeforeALauncherClosesTheKeypadReachesTheDriveOnce)
{
    Start(false);
    form->KeypadTransparentButtonClick(nullptr);
    ASSERT_TRUE(KeypadForm->isVisible());
    DialogService::QueueModal([&](QDialog*) {
        EXPECT_TRUE(WaitUntil([&] { return Count(kStop) >= 1; }, kLongWaitMs));
        return int(platform::mrOk);
    });
    KeypadForm->STOPTransparentButtonClick();
    form->AdvanceTransparentButtonClick(nullptr); // closes the keypad first
    ExpectPollingItsDrive(port->Requests().size());
    EXPECT_EQ(Count(kStop), 1);
}

TEST_F(HandOff, APIDStopJustBeforeClosingReachesTheDriveOnce)
{
    Start(false);
    DialogService::QueueModal([](QDialog*) { return int(platform::mrOk); }); // connecting window
    DialogService::QueueShownModal(kLongWaitMs * 2, [&](QDialog*) {
        // The window monitors the drive's status once its reads are in.
        ASSERT_TRUE(WaitUntil([&] { return PIDForm->MonitorTimer->isActive() && InFlight(); },
                              kLongWaitMs));
        PIDForm->STOPTransparentButtonClick();
        PIDForm->close();
    });
    form->PIDControlClick(nullptr);
    ExpectPollingItsDrive(port->Requests().size());
    EXPECT_EQ(Count(kStop), 1);
}

TEST_F(HandOff, AStopOnTheToolsStatusPageJustBeforeClosingReachesTheDriveOnce)
{
    Start(false);
    for (bool running : {false, true}) {
        SCOPED_TRACE(running ? "during a status run" : "idle");
        const qsizetype stopsBefore = Count(kStop);
        DialogService::QueueShownModal(kLongWaitMs * 2, [&](QDialog*) {
            AdvanceForm->MonitorUpDown->SetPosition(255);
            AdvanceForm->MonitorUpDownMouseUp(AdvanceForm);
            if (running) {
                AdvanceForm->RepeatLabeledEdit->setText(QStringLiteral("0"));
                AdvanceForm->RUNTransparentButtonClick(AdvanceForm);
                ASSERT_TRUE(WaitUntil([&] { return InFlight(); }, kLongWaitMs));
            }
            AdvanceForm->STOPButtonClick(AdvanceForm);
            AdvanceForm->close();
        });
        form->AdvanceTransparentButtonClick(nullptr);
        ExpectPollingItsDrive(port->Requests().size());
        EXPECT_EQ(Count(kStop) - stopsBefore, 1);
        ASSERT_TRUE(linktest::QuietLink(form));
    }
}

} // namespace
