// A drive STOP reaches the drive while the port is open, whatever the lamp reads, end to end at
// the link's real tick against the simulated drive behind the adapter relay. The drive runs (RUN
// sent and taken); then, in most cases, its answers stop reaching the program (the relay cuts
// them: a receive pair cut, an adapter whose receiver failed) while it still hears every
// request. STOP is given from each window that has one (the keypad's STOP key, the PID window's
// STOP, the auto-tuning window closed mid-run) in each state of the link, in both framings where
// the framing matters. What every case shows: the simulated drive stands still (its run state,
// not only the bytes sent); STOP left the program no later than the request already on the line
// allows (its bound, then a late frame let in whole: a longest answer and the silence that ends
// a frame), as late as the machine brings the ticks but after no wait of the link's own; it
// reached the drive within its own time on the line after that, handed to the system whole and
// held back by nothing but the pseudo-terminal on its way; and the drive heard it once.
#include "support/DriveBehindAdapter.h"
#include "support/DriveStopDeadlines.h"
#include "support/EventLoop.h"
#include "support/LinkSendings.h"
#include "support/OnLineMainWindow.h"
#include "app/link/LinkTestSupport.h"

#include "app/MainForm.h"
#include "app/link/ReplyWait.h"
#include "components/gauges/controls/Galed.h"
#include "diagnostics/Autotuning.h"
#include "diagnostics/Keypad.h"
#include "diagnostics/Motorsel.h"
#include "diagnostics/Pidcontrol.h"
#include "parameters/Inputvalue.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"
#include "platform/WireTime.h"
#include "project/Initial.h"
#include "project/Message.h"
#include "sim/SimTuning.h"

#include <QComboBox>
#include <QScrollBar>

#include <chrono>
#include <cstdio>
#include <functional>
#include <ostream>

using platform::DialogService;
using testsupport::WaitUntil;

namespace {

using namespace testsupport::drivestop;

const QString kOffLineText = QStringLiteral("The status is Off-Line now ! Please On-Line first.");

enum class Window { Keypad, Pid, AutoTuningClose };

enum class State {
    OnLine,          // the drive heard; a 150 ms gateway with `gateway`
    OffLineRetrying, // answers cut: the ladder, "Off Line", Retry, and a read on the line again
    ReadOnTheLine,   // answers cut just now: the first read after the cut waits on the line
    ReadWentTwice,   // heard; a read timed out once and was answered on its retry: answers owed
    QuestionRetry,   // answers cut; STOP given under the question, answered Retry
    QuestionAbort,   // answers cut; STOP given under the question, answered Abort; then again
};

struct StopCase {
    const char* name;
    Window window;
    State state;
    bool rtu;
    bool gateway = false;
};

void PrintTo(const StopCase& c, std::ostream* os)
{
    *os << c.name;
}

int Baud(bool rtu)
{
    return rtu ? 19200 : 9600;
}

class StopReachesTheDrive
    : public testsupport::OnLineMainWindow<KeypadForm, PIDForm, AutoTuningForm, MotorSelForm,
                                           InitialForm, InputValueForm, MessageForm>,
      public ::testing::WithParamInterface<StopCase> {
protected:
    StopReachesTheDrive() : OnLineMainWindow(kUnderLoadMs) {}
    void TearDown() override
    {
        if (KeypadForm && KeypadForm->isVisible())
            KeypadForm->close();
        sendings.reset();
        OnLineMainWindow::TearDown();
    }

    static sim::DriveConfig Config()
    {
        sim::DriveConfig c;
        c.series = GetParam().window == Window::AutoTuningClose ? 0 : 2;
        c.framing = GetParam().rtu ? sim::Framing::Rtu : sim::Framing::Ascii;
        c.baud = Baud(GetParam().rtu);
        return c;
    }

    bool DriveRuns() const { return (line->drive.ReadRegister(0x2119).value_or(0) & 3) == 3; }
    bool DriveStands() const { return (line->drive.ReadRegister(0x2119).value_or(3) & 3) == 0; }

    // The window opened and the drive set running from it; `then` runs with the window open (a
    // modal window shows until it returns).
    void RunFromTheWindow(const std::function<void()>& then)
    {
        switch (GetParam().window) {
        case Window::Keypad:
            form->KeypadClick(nullptr);
            ASSERT_TRUE(KeypadForm->isVisible());
            // The keypad has read what it shows: its keys go to the drive from here on.
            ASSERT_TRUE(WaitUntil([] { return KeypadForm->FreqScrollBar->maximum() == 6000; },
                                  kUnderLoadMs));
            KeypadForm->RUNTransparentButtonClick();
            ASSERT_TRUE(WaitUntil([this] { return DriveRuns(); }, kUnderLoadMs));
            then();
            return;
        case Window::Pid:
            InModal([this] { form->PIDControlClick(nullptr); }, [this, then] {
                PIDForm->RUNTransparentButtonClick();
                ASSERT_TRUE(WaitUntil([this] { return DriveRuns(); }, kUnderLoadMs));
                then();
                PIDForm->close();
            });
            return;
        case Window::AutoTuningClose:
            line->drive.SetTuningOptions({4, true, false, false}); // a run that never ends
            InModal([this] { form->AutoTuningClick(nullptr); }, [this, then] {
                AutoTuningForm->TuneParaComboBox->setCurrentIndex(1);
                AutoTuningForm->TuneParaComboBoxChange();
                const qint64 started = LinkClockNs();
                AutoTuningForm->TuneTransparentButtonClick();
                ASSERT_TRUE(WaitUntil([&] {
                    return sendings->Of(kRun, started).size() == 1 && DriveRuns()
                        && AutoTuningForm->Tuning();
                }, kUnderLoadMs));
                then();
            });
            return;
        }
    }

    // A modal window opened from the main window, its opening read under the really shown wait
    // window; `inWindow` runs while it shows.
    void InModal(const std::function<void()>& open, const std::function<void()>& inWindow)
    {
        DialogService::QueueShownModal(kUnderLoadMs);
        DialogService::QueueModal([inWindow](QDialog*) {
            inWindow();
            return int(platform::mrOk);
        });
        // Opened between two polls of the main window, as a launcher expects the link.
        ASSERT_TRUE(linktest::QuietLink(form));
        open();
    }

    // The question after the ladder is answered `answer`; `underIt` runs as it is asked.
    void AnswerTheQuestion(int answer, const std::function<void()>& underIt = {})
    {
        DialogService::QueueModal([this, answer, underIt](QDialog* dialog) {
            ++questions;
            if (underIt)
                underIt();
            answeredNs = LinkClockNs();
            if (answer == platform::mrRetry)
                MessageForm->RetryBitBtnClick(nullptr);
            else
                MessageForm->AbortBitBtnClick(nullptr);
            return dialog->result();
        });
    }

    // The window's STOP, as the user gives it there.
    void GiveStop()
    {
        switch (GetParam().window) {
        case Window::Keypad:
            KeypadForm->STOPTransparentButtonClick();
            return;
        case Window::Pid:
            PIDForm->STOPTransparentButtonClick();
            return;
        case Window::AutoTuningClose:
            AutoTuningForm->close();
            return;
        }
    }

    // Notes the moment of the click and what the link had on the line, then gives STOP.
    void ClickStop()
    {
        atClick = line->RequestCount();
        clickNs = LinkClockNs();
        clickAt = testsupport::AdapterRelay::Clock::now();
        onLineBoundNs = form->ReplyWholeByNs();
        onLine = !form->RequestQueue.Empty() && onLineBoundNs >= 0 ? form->RequestQueue.Front().Text
                                                                    : QString();
        lamp = form->ComStatusGaLED->Caption();
        GiveStop();
    }

    // STOP reached the drive once, within the bound of the request on the line at the click, the
    // late-frame hold and its own time on the line.
    void ExpectStopAtTheDriveInTime()
    {
        testsupport::Pump(300); // a second sending would have gone by now
        const QList<testsupport::AdapterRelay::Passed> passed = line->relay.Requests();
        qsizetype at = -1;
        int heard = 0;
        for (qsizetype i = atClick; i < passed.size(); ++i) {
            if (testsupport::CommandText(passed[i].Bytes, passed[i].Bytes.startsWith(':')) != kStop)
                continue;
            ++heard;
            if (at < 0)
                at = i;
        }
        EXPECT_EQ(heard, 1) << "the drive hears STOP once";
        const auto stops = sendings->Of(kStop, clickNs);
        ASSERT_FALSE(stops.isEmpty()) << "STOP went";
        ASSERT_GE(at, 0);
        const auto stop = stops.first();
        // What may stand before STOP: the request on the line to its bound, then a late frame of
        // it let in whole (a longest answer and the silence that ends a frame).
        const QString held = onLine.isEmpty() ? QStringLiteral("FF0321190004") : onLine;
        const qint64 holdNs =
            platform::WireNs(LongestAnswerCharacters(held, form->AsciiMode()), *form->ApdComPort1)
            + FrameEndSilenceNs(form->ComSetupTimeout);
        const qint64 dueNs = qMax(clickNs, onLineBoundNs) + holdNs;
        EXPECT_LE(sendings->TicksBetween(dueNs, stop.SentNs), kLateTicks)
            << "STOP went " << (stop.SentNs - clickNs) / 1000000 << " ms after the click, due within "
            << (dueNs - clickNs) / 1000000 << " ms, " << sendings->TicksBetween(dueNs, stop.SentNs)
            << " ticks late";
        // At the drive: STOP's own time on the line after it left the program, and what the
        // system held it back on its way to the relay. The program handed STOP to the system
        // whole as it went, nothing of it left in the port's queue; from there the
        // pseudo-terminal passed it on when a loaded machine ran its worker, and the relay read
        // its first byte then. That hold is the system's; any other lateness (a frame the
        // program wrote in pieces, a line still busy) is not allowed.
        EXPECT_EQ(stop.LeftInPort, 0) << "STOP handed to the system whole as it went";
        const QByteArray frame = passed[at].Bytes;
        const auto onLinkClock = [this](testsupport::AdapterRelay::Clock::time_point t) {
            return clickNs + std::chrono::duration_cast<std::chrono::nanoseconds>(t - clickAt).count();
        };
        const qint64 arrivedNs = onLinkClock(passed[at].Ended);
        const qint64 heldNs = qMax<qint64>(0, onLinkClock(passed[at].Began) - stop.SentNs);
        const qint64 wireNs = platform::WireNs(frame.size(), *form->ApdComPort1);
        EXPECT_TRUE(testsupport::EndedWithinItsBound(
            arrivedNs, stop.SentNs, stop.SentNs + wireNs,
            {heldNs, "the pseudo-terminal held STOP back before the relay read it"}))
            << "STOP at the drive";
        std::printf("%s: STOP at the drive %.1f ms after the click (lamp \"%s\"; left the program "
                    "%.1f ms after it, due within %.1f ms; the pseudo-terminal held it %.1f ms)\n",
                    GetParam().name, double(arrivedNs - clickNs) / 1e6, lamp.toStdString().c_str(),
                    double(stop.SentNs - clickNs) / 1e6, double(dueNs - clickNs) / 1e6, double(heldNs) / 1e6);
    }

    bool MessageShown(const QString& text) const
    {
        for (const platform::ShownDialog& d : DialogService::Shown())
            if (d.text == text)
                return true;
        return false;
    }

    std::unique_ptr<testsupport::DriveBehindAdapter> line;
    std::unique_ptr<testsupport::LinkSendings<TMainForm>> sendings;
    qsizetype atClick = 0;
    qint64 clickNs = -1;
    testsupport::AdapterRelay::Clock::time_point clickAt {};
    qint64 onLineBoundNs = -1;
    QString onLine;
    QString lamp;
    int questions = 0;
    qint64 answeredNs = -1;
};

TEST_P(StopReachesTheDrive, WithinItsBoundOnce)
{
    line = std::make_unique<testsupport::DriveBehindAdapter>(Config());
    ASSERT_TRUE(line->started);
    ASSERT_TRUE(GoOnLine(Baud(GetParam().rtu), GetParam().rtu)
                && WaitUntil([this] { return form->IsOnLine(); }, kUnderLoadMs));
    sendings = std::make_unique<testsupport::LinkSendings<TMainForm>>(*form);
    bool stood = false;
    RunFromTheWindow([&] {
        switch (GetParam().state) {
        case State::OnLine:
            if (GetParam().gateway) {
                // From here a gateway answers 150 ms late: past a read's first-byte wait, its
                // answer comes after the link gave up on it, a late frame let in whole.
                line->relay.SetReadTurnaroundMs(150);
                line->relay.SetStoreMs(150);
                const qint64 late = LinkClockNs();
                ASSERT_TRUE(WaitUntil([this, late] {
                    return form->TimeoutCount > 0 && form->ReplyWholeByNs() >= 0 && form->FrameSentNs > late;
                }, kUnderLoadMs));
                break;
            }
            // A request of the window's on the line, as the user clicks.
            ASSERT_TRUE(WaitUntil([this] { return form->ReplyWholeByNs() >= 0; }, kUnderLoadMs));
            break;
        case State::OffLineRetrying:
            AnswerTheQuestion(platform::mrRetry);
            line->relay.CutAnswers();
            ASSERT_TRUE(WaitUntil([this] {
                return answeredNs >= 0 && form->ReplyWholeByNs() >= 0 && form->FrameSentNs > answeredNs;
            }, kLadderMs)) << "the read goes again after Retry";
            EXPECT_EQ(form->ComStatusGaLED->Caption(), QStringLiteral("Off Line"));
            break;
        case State::ReadOnTheLine: {
            line->relay.CutAnswers();
            const qint64 cut = LinkClockNs();
            ASSERT_TRUE(WaitUntil([this, cut] {
                return form->ReplyWholeByNs() >= 0 && form->FrameSentNs > cut;
            }, kUnderLoadMs));
            break;
        }
        case State::ReadWentTwice:
            line->drive.SetSilence(1);
            // Answered on its retry: the link waits out the answer still owed to the first sending.
            ASSERT_TRUE(WaitUntil([this] { return form->OwedAnswersUntilNs() > LinkClockNs() + 200000000; },
                                  kUnderLoadMs));
            break;
        case State::QuestionRetry:
        case State::QuestionAbort:
            // STOP given under the question; the answer falls on the request asked about: STOP
            // goes ahead of its retry, or the link's new start sends it once ahead of its
            // identification.
            AnswerTheQuestion(GetParam().state == State::QuestionRetry ? platform::mrRetry
                                                                       : platform::mrAbort,
                              [this] { ClickStop(); });
            line->relay.CutAnswers();
            ASSERT_TRUE(WaitUntil([this] { return answeredNs >= 0; }, kLadderMs)) << "the question";
            break;
        }
        if (GetParam().state != State::QuestionAbort && GetParam().state != State::QuestionRetry)
            ClickStop();
        if (GetParam().state == State::ReadWentTwice && GetParam().window == Window::Pid) {
            // Read while STOP is queued and has not gone: it empties the queues, never of STOP.
            ASSERT_TRUE(WaitUntil([this] {
                for (qsizetype i = 0; i < form->RequestQueue.Size(); ++i)
                    if (form->RequestQueue.At(i).Text == kStop && !form->RequestQueue.At(i).Sent)
                        return true;
                return !sendings->Of(kStop, clickNs).isEmpty();
            }, kUnderLoadMs));
            DialogService::QueueShownModal(kUnderLoadMs);
            PIDForm->ReadTransparentButtonClick();
        }
        stood = WaitUntil([this] { return DriveStands(); }, 30000);
        EXPECT_TRUE(stood) << "the drive stands still";
        if (stood)
            ExpectStopAtTheDriveInTime();
        EXPECT_FALSE(MessageShown(kOffLineText)) << "STOP is never refused while the port is open";
        if (GetParam().state == State::QuestionAbort) {
            EXPECT_EQ(questions, 1);
            // After Abort STOP is the one frame that goes; the link waits for the user's start.
            EXPECT_TRUE(WaitUntil([this] {
                return !form->TxTimer->isActive() && !form->RxTimer->isActive();
            }, kUnderLoadMs));
            EXPECT_EQ(sendings->TextsFrom(answeredNs), QStringList {kStop});
            ASSERT_FALSE(form->RequestQueue.Empty());
            EXPECT_EQ(form->RequestQueue.Front().Kind, rkIdentify);
            // With the link stopped nothing can go: a click says so, and nothing waits unseen.
            const qsizetype sent = sendings->All().size();
            GiveStop();
            EXPECT_TRUE(MessageShown(kOffLineText)) << "a STOP with the port closed is told";
            EXPECT_FALSE(form->DriveStopWaiting());
            testsupport::Pump(200);
            EXPECT_EQ(sendings->All().size(), sent);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(
    WindowsAndStates, StopReachesTheDrive,
    ::testing::Values(
        StopCase {"KeypadOnLineRtu", Window::Keypad, State::OnLine, true},
        StopCase {"KeypadOffLineRetryingRtu", Window::Keypad, State::OffLineRetrying, true},
        StopCase {"KeypadOffLineRetryingAscii", Window::Keypad, State::OffLineRetrying, false},
        StopCase {"KeypadReadWentTwiceAscii", Window::Keypad, State::ReadWentTwice, false},
        StopCase {"KeypadQuestionRetryAscii", Window::Keypad, State::QuestionRetry, false},
        StopCase {"KeypadQuestionAbortRtu", Window::Keypad, State::QuestionAbort, true},
        StopCase {"PidOnLineGatewayAscii", Window::Pid, State::OnLine, false, true},
        StopCase {"PidOffLineRetryingRtu", Window::Pid, State::OffLineRetrying, true},
        StopCase {"PidOffLineRetryingAscii", Window::Pid, State::OffLineRetrying, false},
        StopCase {"PidReadWentTwiceThenReadRtu", Window::Pid, State::ReadWentTwice, true},
        StopCase {"PidQuestionAbortAscii", Window::Pid, State::QuestionAbort, false},
        StopCase {"AutoTuningCloseOnLineRtu", Window::AutoTuningClose, State::OnLine, true},
        StopCase {"AutoTuningCloseReadOnTheLineRtu", Window::AutoTuningClose, State::ReadOnTheLine, true},
        StopCase {"AutoTuningCloseReadOnTheLineAscii", Window::AutoTuningClose, State::ReadOnTheLine, false},
        StopCase {"AutoTuningCloseOffLineRetryingRtu", Window::AutoTuningClose, State::OffLineRetrying, true},
        StopCase {"AutoTuningCloseOffLineRetryingAscii", Window::AutoTuningClose, State::OffLineRetrying, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
