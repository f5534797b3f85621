// A tuning window's STOP that comes due while the link asks "Communication Timeout" after five
// time-outs in a row, end to end at the link's real tick against the simulated drive behind the
// adapter: the question is held open as a real box is, its event loop running the windows'
// timers, for longer than the ladder's pause before a send. In the PID window the user clicked
// STOP while the fifth sending waited; in the auto-tuning run the run's limit passes while the
// question is open. Nothing goes on the line under the box, the lamp stays "Off Line" and no
// second question stacks on it; the answer (Ignore, Abort) falls on the request asked about, and
// STOP then goes once, as soon as the answer has freed the line, answered within its own bound.
// After Abort it is the one frame that goes: the link waits for the user's start with the
// identification first, as an Abort leaves it.
#include "support/DriveBehindAdapter.h"
#include "support/DriveStopDeadlines.h"
#include "support/EventLoop.h"
#include "support/LinkSendings.h"
#include "support/MainHistory.h"
#include "support/OnLineMainWindow.h"
#include "app/link/LinkTestSupport.h"

#include "app/MainForm.h"
#include "app/link/ReplyWait.h"
#include "components/gauges/controls/Galed.h"
#include "diagnostics/Autotuning.h"
#include "diagnostics/Motorsel.h"
#include "diagnostics/Pidcontrol.h"
#include "parameters/Inputvalue.h"
#include "platform/ApdComPort.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "platform/WireTime.h"
#include "project/Initial.h"
#include "project/Message.h"
#include "sim/SimTuning.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <ostream>

using platform::DialogService;
using testsupport::WaitUntil;

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

using namespace testsupport::drivestop;

// The question is held open longer than the ladder's pause before a send, and for as many ticks
// of a 1 ms timer: a STOP sent from under it would have gone by then, on any machine.
constexpr int kHeldMs = 1500;
constexpr int kHeldTicks = 200;
const QString kQuestion = QStringLiteral("MessageForm");

enum class Window { Pid, AutoTuning };

struct QuestionCase {
    const char* name;
    Window window;
    int answer; // mrIgnore or mrAbort
    bool rtu;
};

void PrintTo(const QuestionCase& c, std::ostream* os)
{
    *os << c.name;
}

// What the question saw: when it opened, what it asked about, and the line when it was answered.
struct Seen {
    bool opened = false;
    qint64 openNs = -1;
    QString asked;        // the request at the front as it opened
    qsizetype askedSendings = 0;
    QString front;        // the request at the front as it was answered
    qsizetype frontSendings = 0;
    QString lamp;         // the link's lamp as it was answered
    qint64 answerNs = -1;
    qint64 answeredBefore = 0; // replies the link had taken by the answer
};

class StopUnderTheQuestion
    : public testsupport::OnLineMainWindow<PIDForm, AutoTuningForm, MotorSelForm, InitialForm,
                                           InputValueForm, MessageForm>,
      public ::testing::WithParamInterface<QuestionCase> {
protected:
    StopUnderTheQuestion() : OnLineMainWindow(kUnderLoadMs) {}
    void TearDown() override
    {
        platform::SetClockForTests(nullptr);
        OnLineMainWindow::TearDown();
    }

    static sim::DriveConfig Config()
    {
        sim::DriveConfig c;
        c.series = GetParam().window == Window::Pid ? 2 : 0;
        c.framing = GetParam().rtu ? sim::Framing::Rtu : sim::Framing::Ascii;
        return c;
    }

    // Opens the window from the main window between two polls, its opening read under the
    // really shown wait window; `inWindow` runs while it shows.
    void InWindow(const std::function<void()>& open, const std::function<void()>& inWindow)
    {
        DialogService::QueueShownModal(kUnderLoadMs);
        DialogService::QueueModal([&](QDialog*) {
            inWindow();
            return int(platform::mrOk);
        });
        ASSERT_TRUE(linktest::QuietLink(form));
        open();
    }

    // The next question is held open until it has been open kHeldMs and kHeldTicks, then
    // answered as the case says. `whenOpen` runs as it opens.
    void HoldTheQuestion(const std::function<void()>& whenOpen)
    {
        DialogService::HoldNextOpen(kUnderLoadMs, [this, whenOpen] {
            if (!seen.opened) {
                seen.opened = true;
                seen.openNs = LinkClockNs();
                held.start();
                if (!form->RequestQueue.Empty()) {
                    seen.asked = form->RequestQueue.Front().Text;
                    seen.askedSendings = qsizetype(form->RequestQueue.Front().SentNs.size());
                }
                whenOpen();
            }
            if (held.elapsed() < kHeldMs || sendings->TicksBetween(seen.openNs, LinkClockNs()) < kHeldTicks)
                return false;
            if (!form->RequestQueue.Empty()) {
                seen.front = form->RequestQueue.Front().Text;
                seen.frontSendings = qsizetype(form->RequestQueue.Front().SentNs.size());
            }
            seen.lamp = form->ComStatusGaLED->Caption();
            seen.answeredBefore = form->RequestsAnswered;
            seen.answerNs = LinkClockNs();
            return true;
        });
        const int answer = GetParam().answer;
        DialogService::QueueModal([answer](QDialog* dialog) {
            if (answer == platform::mrIgnore)
                MessageForm->IgnoreBitBtnClick(nullptr);
            else
                MessageForm->AbortBitBtnClick(nullptr);
            return dialog->result();
        });
    }

    // The drive falls silent; true once the fifth sending of the request in flight waits.
    bool SilenceUntilTheFifthSending(testsupport::DriveBehindAdapter& line)
    {
        line.drive.SetSilence();
        return WaitUntil([this] { return form->TimeoutCount == 4 && form->RxTimer->isActive(); },
                         kLadderMs);
    }

    // STOP's sending after the answer, once the link has decided on it.
    bool StopDecided() const
    {
        const auto stops = sendings->Of(kStop, seen.answerNs);
        return !stops.isEmpty() && stops.first().DecidedNs >= 0;
    }

    // What every case shows of the question and of STOP after it.
    void ExpectStopAfterTheAnswer(const testsupport::DriveBehindAdapter& line, qsizetype atOpen)
    {
        ASSERT_TRUE(seen.opened) << "the question was asked";
        ASSERT_GE(seen.answerNs, 0);
        EXPECT_FALSE(DialogService::Shown().empty());
        int questions = 0;
        for (const platform::ShownDialog& d : DialogService::Shown()) {
            if (d.text != kQuestion)
                continue;
            ++questions;
            EXPECT_FALSE(d.openBeneath.contains(kQuestion)) << "a question stacked on an open one";
            EXPECT_FALSE(d.heldPastDeadline);
        }
        EXPECT_EQ(questions, 1);

        QStringList underTheBox;
        for (const auto& s : sendings->All())
            if (s.SentNs > seen.openNs && s.SentNs < seen.answerNs)
                underTheBox << s.Text;
        EXPECT_EQ(underTheBox, QStringList()) << "nothing goes on the line under the question";
        EXPECT_EQ(seen.lamp, QStringLiteral("Off Line")) << "the lamp under the question";
        EXPECT_EQ(seen.front, seen.asked) << "the answer falls on the request asked about";
        EXPECT_EQ(seen.frontSendings, seen.askedSendings);

        const QStringList after = sendings->TextsFrom(seen.answerNs);
        ASSERT_FALSE(after.isEmpty());
        EXPECT_EQ(after.first(), kStop) << after.mid(0, 8).join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(after.count(kStop), 1) << "STOP goes once";
        EXPECT_EQ(line.Requests(atOpen).count(kStop), 1) << "the drive hears STOP once";

        const auto stops = sendings->Of(kStop, seen.answerNs);
        ASSERT_FALSE(stops.isEmpty());
        const auto stop = stops.first();
        // The line is free at the answer; the send may wait for a late frame let in whole, a
        // longest answer's time and the silence that ends a frame.
        const qint64 holdNs = platform::WireNs(LongestAnswerCharacters(seen.asked, form->AsciiMode()),
                                               *form->ApdComPort1)
                            + FrameEndSilenceNs(form->ComSetupTimeout);
        const qint64 dueNs = seen.answerNs + holdNs;
        EXPECT_LE(sendings->TicksBetween(dueNs, stop.SentNs), kLateTicks)
            << "STOP went " << (stop.SentNs - seen.answerNs) / 1000000 << " ms after the answer, due "
            << holdNs / 1000000 << " ms after it, " << sendings->TicksBetween(dueNs, stop.SentNs)
            << " ticks late";
        ASSERT_GE(stop.DecidedNs, 0);
        EXPECT_GT(form->RequestsAnswered, seen.answeredBefore) << "the drive's answer to STOP is taken";
        EXPECT_LE(sendings->TicksBetween(stop.WholeByNs, stop.DecidedNs), kLateTicks)
            << "answered " << (stop.DecidedNs - stop.SentNs) / 1000000 << " ms after its sending, bound "
            << (stop.WholeByNs - stop.SentNs) / 1000000 << " ms";
        std::printf("STOP sent %lld ms after the answer (due within %lld ms), answer taken %lld ms "
                    "after its sending (bound %lld ms)\n",
                    (long long)((stop.SentNs - seen.answerNs) / 1000000), (long long)(holdNs / 1000000),
                    (long long)((stop.DecidedNs - stop.SentNs) / 1000000),
                    (long long)((stop.WholeByNs - stop.SentNs) / 1000000));
    }

    // After Abort STOP is the one frame that goes: the link waits for the user's start, off line,
    // with the identification first.
    void ExpectTheLinkWaitsForItsStart()
    {
        EXPECT_TRUE(WaitUntil([this] { return !form->TxTimer->isActive() && !form->RxTimer->isActive(); },
                              kUnderLoadMs));
        testsupport::Pump(200);
        EXPECT_EQ(sendings->TextsFrom(seen.answerNs).mid(0, 8), QStringList {kStop});
        EXPECT_FALSE(form->TxTimer->isActive());
        ASSERT_FALSE(form->RequestQueue.Empty());
        EXPECT_EQ(form->RequestQueue.Front().Kind, rkIdentify);
        EXPECT_EQ(form->AddressInfo.NewStatus, 0);
        EXPECT_EQ(form->ComStatusGaLED->Caption(), QStringLiteral("Off Line"));
    }

    Seen seen;
    QElapsedTimer held;
    std::unique_ptr<testsupport::LinkSendings<TMainForm>> sendings;
};

// (a) The PID window: STOP clicked while the fifth sending of the status read waits.
class PidStop : public StopUnderTheQuestion {};

TEST_P(PidStop, WaitsForTheAnswerThenGoesOnce)
{
    testsupport::DriveBehindAdapter line(Config());
    ASSERT_TRUE(line.started);
    ASSERT_TRUE(GoOnLine(9600, GetParam().rtu) && WaitUntil([this] { return form->IsOnLine(); }, kUnderLoadMs));
    sendings = std::make_unique<testsupport::LinkSendings<TMainForm>>(*form);
    qsizetype atOpen = 0;
    bool stopped = false;
    InWindow([this] { form->PIDControlClick(nullptr); }, [&] {
        PIDForm->RUNTransparentButtonClick();
        ASSERT_TRUE(WaitUntil([&] { return (line.drive.ReadRegister(0x2119).value_or(0) & 3) == 3; },
                              kUnderLoadMs));
        HoldTheQuestion([&] {
            atOpen = line.RequestCount();
            line.drive.ClearFaults(); // the drive answers whatever is sent from here on
        });
        ASSERT_TRUE(SilenceUntilTheFifthSending(line));
        PIDForm->STOPTransparentButtonClick();
        ASSERT_TRUE(WaitUntil([this] { return seen.answerNs >= 0; }, kLadderMs)) << "the question";
        EXPECT_TRUE(WaitUntil([this] { return StopDecided(); }, kUnderLoadMs)) << "STOP after the answer";
        stopped = WaitUntil([&] { return (line.drive.ReadRegister(0x2119).value_or(3) & 3) == 0; },
                            kUnderLoadMs);
        if (GetParam().answer == platform::mrAbort)
            ExpectTheLinkWaitsForItsStart();
    });
    EXPECT_TRUE(stopped) << "the drive stops";
    ExpectStopAfterTheAnswer(line, atOpen);
}

INSTANTIATE_TEST_SUITE_P(Answers, PidStop,
                         ::testing::Values(QuestionCase {"IgnoreAscii", Window::Pid, platform::mrIgnore, false},
                                           QuestionCase {"AbortRtu", Window::Pid, platform::mrAbort, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// (b) The auto-tuning run: the run's limit passes while the question is open.
class RunLimitStop : public StopUnderTheQuestion {};

TEST_P(RunLimitStop, WaitsForTheAnswerThenGoesOnce)
{
    testsupport::DriveBehindAdapter line(Config());
    ASSERT_TRUE(line.started);
    line.drive.SetTuningOptions({4, true, false, false}); // a run that never ends
    ASSERT_TRUE(GoOnLine(9600, GetParam().rtu) && WaitUntil([this] { return form->IsOnLine(); }, kUnderLoadMs));
    platform::ManualClock clock;
    platform::SetClockForTests(&clock);
    sendings = std::make_unique<testsupport::LinkSendings<TMainForm>>(*form);
    qsizetype atOpen = 0;
    bool stopped = false, ended = false;
    InWindow([this] { form->AutoTuningClick(nullptr); }, [&] {
        AutoTuningForm->TuneParaComboBox->setCurrentIndex(1);
        AutoTuningForm->TuneParaComboBoxChange();
        const qint64 started = LinkClockNs();
        AutoTuningForm->TuneTransparentButtonClick();
        // RUN has gone and the drive shows the run.
        ASSERT_TRUE(WaitUntil([&] {
            return sendings->Of(kRun, started).size() == 1
                && (line.drive.ReadRegister(0x2119).value_or(0) & 3) == 3
                && sendings->TextsFrom(sendings->Of(kRun, started).first().SentNs).count() >= 4;
        }, kUnderLoadMs)) << "sent: " << sendings->TextsFrom(started).join(QLatin1Char(' ')).toStdString()
                          << "\nrun register: " << line.drive.ReadRegister(0x2119).value_or(-1) << "\n"
                          << testsupport::History().toStdString();
        HoldTheQuestion([&] {
            atOpen = line.RequestCount();
            line.drive.ClearFaults();
            clock.Advance(TAutoTuningForm::RunLimitMs + 1000);
        });
        if (GetParam().answer == platform::mrIgnore)
            DialogService::QueueShownModal(kUnderLoadMs); // the re-read's wait window
        ASSERT_TRUE(SilenceUntilTheFifthSending(line));
        ASSERT_TRUE(WaitUntil([this] { return seen.answerNs >= 0; }, kLadderMs)) << "the question";
        EXPECT_TRUE(WaitUntil([this] { return StopDecided(); }, kUnderLoadMs)) << "STOP after the answer";
        stopped = WaitUntil([&] { return (line.drive.ReadRegister(0x2119).value_or(3) & 3) == 0; },
                            kUnderLoadMs);
        ended = WaitUntil([] {
            return !AutoTuningForm->Tuning() && !AutoTuningForm->MonitorTimer->isActive()
                && !AutoTuningForm->RdTimer->isActive();
        }, kUnderLoadMs);
        if (GetParam().answer == platform::mrAbort)
            ExpectTheLinkWaitsForItsStart();
    });
    EXPECT_TRUE(stopped) << "the drive stops";
    EXPECT_TRUE(ended) << "the run ends";
    ExpectStopAfterTheAnswer(line, atOpen);
    if (GetParam().answer == platform::mrIgnore) {
        // STOP, then the tuning register put back, then the error box and the re-read.
        const QStringList after = sendings->TextsFrom(seen.answerNs);
        EXPECT_EQ(after.mid(0, 2), (QStringList {kStop, QStringLiteral("FF0600670000")}))
            << after.mid(0, 8).join(QLatin1Char(' ')).toStdString();
        bool notFinished = false;
        for (const platform::ShownDialog& d : DialogService::Shown())
            notFinished |= d.text == QStringLiteral("Auto Tuning is not finished !!");
        EXPECT_TRUE(notFinished);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, RunLimitStop,
                         ::testing::Values(QuestionCase {"IgnoreRtu", Window::AutoTuning, platform::mrIgnore, true},
                                           QuestionCase {"AbortAscii", Window::AutoTuning, platform::mrAbort, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
