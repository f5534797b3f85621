// The main window's drive link end to end against the simulated drive on a pseudo-terminal:
// identification of every series in both framings, the idle poll, the time-out ladder with
// Retry/Ignore/Abort, checksum, split, short and garbled replies, exceptions, a port that
// vanishes, and the close sequence.
#include "support/ProgramWindows.h"
#include "LinkTestSupport.h"

#include "advanced/Advance.h"
#include "app/AutoDetect.h"
#include "app/texts/EnglishTexts.h"
#include "app/Forms.h"
#include "app/texts/Logo.h"
#include "app/MainForm.h"
#include "app/link/FrameBuilder.h"
#include "app/link/LinkClock.h"
#include "app/link/ReplyWait.h"
#include "components/gauges/controls/Galed.h"
#include "components/ui/Uilabel.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"
#include "platform/LinkTick.h"
#include "project/Message.h"
#include "diagnostics/Monitor.h"
#include "parameters/Parameter.h"
#include "parameters/Progress.h"
#include "components/grid/core/Progrid.h"
#include "diagnostics/Scope.h"
#include "app/Com_setup.h"
#include "diagnostics/Autotuning.h"
#include "diagnostics/Keypad.h"
#include "diagnostics/Pidcontrol.h"
#include "project/Initial.h"
#include "quicksetup/Quicksetup.h"

#include <QCheckBox>
#include <iostream>
#include <chrono>
#include <thread>
#include <QComboBox>
#include <QTabWidget>
#include "support/EventLoop.h"
#include "support/LinkPatience.h"
#include "support/MainHistory.h"

#include <QDialog>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTimer>

using linktest::DriveOnPort1;
using platform::DialogService;
using testsupport::WaitUntil;

namespace {

struct Expected {
    int series;
    const char* drive;
    const char* version;
    const char* voltage;
    const char* current;
    const char* power;
};

const Expected kSeries[] = {
    {0, "Harrow", "2.15", "230V", "5.0A", "0.75 ( 1 )"},
    {1, "Wicket", "1.10", "115V/230V", "4.2A", "0.75 ( 1 )"},
    {2, "Quill", "3.01", "230V", "11.0A", "2.2 ( 3 )"},
    {3, "Tansy", "1.2", "230V", "2.5A", "0.4 ( 1/2 )"},
    {4, "Corvel", "1.05", "230V", "17A", "3.7 ( 5 )"},
    {5, "Pennon", "2.20", "230V", "25A", "5.5 ( 7.5 )"},
    {6, "Rook", "1.00", "230V", "7.5A", "1.5 ( 2 )"},
    {8, "Rooklet", "1.02", "115V/230V", "4.2A", "0.75 ( 1 )"},
    {9, "Corvan", "1.18", "230V", "21.9A", "5.5 ( 7.5 )"},
};

class MainFormLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        logo = testsupport::BuildWindows<ScopeForm, MonitorForm, ParameterForm, ProgressForm, MessageForm, AdvanceForm>();
        form = MainForm;
    }
    void TearDown() override
    {
        testsupport::DestroyWindows();
        platform::SetLinkTickMsForTests(0);
    }

    // What the set-up dialog's Accept does: the line settings, the link start, the send timer.
    void GoOnLine(bool rtu, int baud = 9600, int dataBits = 8) { linktest::StartLink(*form, rtu, baud, dataBits); }

    // The tests that are not about time-outs give the drive a second of silence instead of
    // the design's 60 ms: on a loaded machine the simulated drive's thread can stall that long
    // between the bytes of a reply, and the link would end the reply there (a checksum error, a
    // retry and a question these tests don't expect). Whole replies are still taken at once.
    void PatientLink() { form->ComSetupTimeout = form->ReplyTickLimit = testsupport::PatientReplyTicks(); }

    bool WaitForStatus(int timeoutMs = 10000)
    {
        return WaitUntil([this] { return form->AddressInfo.NewStatus == 1; }, timeoutMs);
    }

    int HistoryCount(const QString& text) const
    {
        return int(form->MessageMemo->toPlainText().count(text));
    }

    bool Shown(const QString& text) const
    {
        for (const auto& d : DialogService::Shown())
            if (d.text == text)
                return true;
        return false;
    }

public:
    static sim::DriveConfig Config(int series, bool rtu)
    {
        sim::DriveConfig c;
        c.series = series;
        c.framing = rtu ? sim::Framing::Rtu : sim::Framing::Ascii;
        return c;
    }

protected:
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TLogoForm> logo;
    TMainForm* form = nullptr;
};

// ---- identification of every series, both framings ---------------------------------------

class Identification : public MainFormLinkTest,
                       public ::testing::WithParamInterface<std::tuple<Expected, bool>> {
protected:
    void SetUp() override
    {
        MainFormLinkTest::SetUp();
        PatientLink();
    }
};

TEST_P(Identification, SendsTheSeriesChainThenPollsAndShowsTheDrive)
{
    const auto [expected, rtu] = GetParam();
    DriveOnPort1 port(Config(expected.series, rtu));
    ASSERT_TRUE(port.started);
    GoOnLine(rtu);
    ASSERT_TRUE(WaitForStatus());
    // Two further idle polls.
    const int answered = int(form->RequestsAnswered);
    ASSERT_TRUE(WaitUntil([&] { return form->RequestsAnswered >= answered + 2; }));

    QStringList chain = linktest::IdentificationChain(expected.series, port.drive.GroupCount());
    const QStringList sent = port.Requests();
    ASSERT_GE(sent.size(), chain.size() + 1);
    EXPECT_EQ(sent.mid(0, chain.size()), chain)
        << form->MessageMemo->toPlainText().toStdString();
    EXPECT_EQ(sent.at(chain.size()), linktest::StatusPollText(expected.series));

    EXPECT_EQ(form->DriveUiLabel->Caption(), QString::fromLatin1(expected.drive));
    EXPECT_EQ(form->VersionUiLabel->Caption(), QString::fromLatin1(expected.version));
    EXPECT_EQ(form->RatedVoltageUiLabel->Caption(), QString::fromLatin1(expected.voltage));
    EXPECT_EQ(form->RatedCurrentUiLabel->Caption(), QString::fromLatin1(expected.current));
    EXPECT_EQ(form->HPUiLabel->Caption(), QString::fromLatin1(expected.power));
    EXPECT_TRUE(form->IsOnLine());
    EXPECT_EQ(form->AddressInfo.GroupCount, port.drive.GroupCount());
    for (int g = 0; g <= port.drive.GroupCount(); ++g)
        EXPECT_EQ(form->AddressInfo.GroupSizes[g] + 1, port.drive.GroupSize(g)) << "group " << g;
    // The status values arrive scaled: output frequency 60.00 Hz for every series but 6 and 8.
    EXPECT_EQ(form->AddressInfo.RawValues[2], 6000u);
    EXPECT_EQ(form->AddressInfo.ValueTexts[0], QStringLiteral("60.00"));
    for (const platform::ShownDialog& shown : DialogService::Shown())
        ADD_FAILURE() << "shown: " << shown.caption.toStdString() << ": " << shown.text.toStdString();
    // Series 0 and 2 read their status word apart.
    const bool wordApart = expected.series == 0 || expected.series == 2;
    EXPECT_EQ(sent.contains(QStringLiteral("FF0321190001")), wordApart);
    // The per-series set-up filled the channel lists of the scope and the monitor.
    EXPECT_EQ(ScopeForm->Ch1ComboBox->count(), form->AddressInfo.ValueCount);
    EXPECT_EQ(ScopeForm->Ch8ComboBox->count(), form->AddressInfo.ValueCount);
    EXPECT_EQ(MonitorForm->ComboBox1st->count(), form->AddressInfo.ValueCount);
    EXPECT_EQ(ScopeForm->Ch1ComboBox->itemText(0), logo->TrendText.Label[13]);
    EXPECT_TRUE(ScopeForm->InfoPageControl->isTabVisible(
        ScopeForm->InfoPageControl->indexOf(ScopeForm->StatusTabSheet)));
    EXPECT_EQ(ScopeForm->InfoProStringGrid->GetCellEx(0, 1), logo->TrendText.Label[13]);
    EXPECT_EQ(ScopeForm->InfoProStringGrid->GetCellEx(2, 1), QStringLiteral("Hz"));
    // The drive texts are copied into the scope, the monitor and the parameter window.
    EXPECT_EQ(ScopeForm->DriveUiLabel->Caption(), form->DriveUiLabel->Caption());
    EXPECT_EQ(MonitorForm->VersionUiLabel->Caption(), form->VersionUiLabel->Caption());
    EXPECT_EQ(ParameterForm->HPUiLabel->Caption(), form->HPUiLabel->Caption());
    EXPECT_EQ(ParameterForm->ModelUiLabel->Caption(), form->DriveUiLabel->Caption());
    EXPECT_TRUE(ScopeForm->KeypadTransparentButton->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(EverySeries, Identification,
                         ::testing::Combine(::testing::ValuesIn(kSeries), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).drive)
                                  + (std::get<1>(info.param) ? "Rtu" : "Ascii");
                         });

// ---- time-outs ---------------------------------------------------------------------------

// Each step of the time-out ladder waits a second before its retry and then up to 300 ticks;
// a loaded machine stretches the ticks, so the waits for a step are long.
constexpr int kLadderStepMs = 30000;

class Timeouts : public MainFormLinkTest, public ::testing::WithParamInterface<int> {};

// Four silent retries with the limits 50 and 300, then the Retry/Ignore/Abort window and
// "Off Line"; the answer decides what follows.
TEST_P(Timeouts, FifthTimeOutAsksAndTheAnswerDecides)
{
    platform::SetLinkTickMsForTests(1);
    DriveOnPort1 port(Config(0, true));
    PatientLink(); // 6 ticks of 1 ms would time out the identification on a loaded machine
    GoOnLine(true);
    ASSERT_TRUE(WaitForStatus());
    // The ladder counts from a good reply, and only its own time-outs are counted.
    ASSERT_TRUE(WaitUntil([&] { return form->TimeoutCount == 0; }));
    const int earlierTimeouts = HistoryCount(QStringLiteral("Communication Timeout"));
    form->ComSetupTimeout = 6;
    port.drive.SetSilence();
    const int choice = GetParam();
    std::vector<quint32> limits;
    DialogService::QueueModal([&](QDialog* dialog) {
        EXPECT_EQ(dialog, MessageForm);
        EXPECT_EQ(form->ComStatusGaLED->Caption(), QStringLiteral("Off Line"));
        EXPECT_TRUE(MessageForm->IgnoreBitBtn->isVisibleTo(MessageForm));
        EXPECT_EQ(MessageForm->ErrNameUiLabel->Caption(), QStringLiteral("Communication Timeout"));
        if (choice == 1)
            MessageForm->RetryBitBtnClick(nullptr);
        else if (choice == 2)
            MessageForm->IgnoreBitBtnClick(nullptr);
        else
            MessageForm->AbortBitBtnClick(nullptr);
        return int(dialog->result());
    });
    for (int t = 1; t <= 4; ++t) {
        ASSERT_TRUE(WaitUntil([&] { return form->TimeoutCount == t; }, kLadderStepMs)) << t;
        limits.push_back(form->ReplyTickLimit);
    }
    EXPECT_EQ(limits, (std::vector<quint32> {50, 300, 300, 300}));
    ASSERT_TRUE(WaitUntil([&] {
        return HistoryCount(QStringLiteral("Communication Timeout")) == earlierTimeouts + 5;
    }, kLadderStepMs));
    EXPECT_EQ(form->TimeoutCount, 0);
    port.drive.ClearFaults();
    const qint64 answered = form->RequestsAnswered;
    if (choice == 3) {
        // Abort: the link starts again, off line, with identification waiting.
        EXPECT_FALSE(form->TxTimer->isActive());
        EXPECT_EQ(form->ComStatusGaLED->Caption(), QStringLiteral("Off Line"));
        ASSERT_FALSE(form->RequestQueue.Empty());
        EXPECT_EQ(form->RequestQueue.Front().Kind, rkIdentify);
        EXPECT_EQ(form->AddressInfo.NewStatus, 0);
    } else {
        // Retry sends the same poll again; Ignore drops it and the next poll follows.
        ASSERT_TRUE(WaitUntil([&] { return form->RequestsAnswered > answered; }, kLadderStepMs));
        EXPECT_TRUE(WaitUntil([&] { return form->IsOnLine(); }));
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, Timeouts, ::testing::Values(1, 2, 3),
                         [](const auto& info) {
                             return std::string(info.param == 1 ? "Retry"
                                                : info.param == 2 ? "Ignore" : "Abort");
                         });

// In the parameter mode with the progress window up, the window offers Retry and Abort only,
// and Abort ends the reading there instead of restarting the link.
TEST_F(MainFormLinkTest, FifthTimeOutWithTheProgressWindowUpOffersRetryAndAbort)
{
    platform::SetLinkTickMsForTests(1);
    DriveOnPort1 port(Config(2, false));
    PatientLink();
    GoOnLine(false);
    ASSERT_TRUE(WaitForStatus());
    form->OperatingMode = omParameter;
    // In this mode the link waits for the window that queues: let the poll in flight end.
    ASSERT_TRUE(WaitUntil([&] { return !form->TxTimer->isActive() && !form->RxTimer->isActive(); }));
    ProgressForm->show();
    port.drive.SetSilence();
    form->QueueRequest(rkParameterRead, QStringLiteral("FF030001000F"));
    form->TxTimer->start();
    bool ignoreShown = true;
    DialogService::QueueModal([&](QDialog* dialog) {
        ignoreShown = MessageForm->IgnoreBitBtn->isVisibleTo(MessageForm);
        MessageForm->AbortBitBtnClick(nullptr);
        return int(dialog->result());
    });
    ASSERT_TRUE(WaitUntil([&] { return Shown(EnglishDesignTexts().MsgStr[3]); }, 5 * kLadderStepMs));
    EXPECT_FALSE(ignoreShown);
    EXPECT_FALSE(ProgressForm->isVisible());
    EXPECT_TRUE(form->RequestQueue.Empty());
    EXPECT_EQ(form->OperatingMode, omParameter);
}

// ---- low baud rates ----------------------------------------------------------------------

// At 1200 baud ASCII 7N2 a request is about 140 ms on the line (17 characters of 10 bits), more
// than the 60 to 80 ms the link waits; each wait counts from when the request has left. The
// pseudo-terminal passes bytes at once, so these cases choose when each reply arrives: the drive
// holds every reply until the link's reply timer has ticked at that point of its wait, and the
// reply timer stands still until the whole reply is in, then goes on. The advanced tool's waits
// are counted in ticks, so its point is a tick; the link waits for any other first byte on the
// clock from the sending, so its point is a time from the sending, and a case is judged by what
// the link did then, not by how many ticks a loaded machine managed to run meanwhile.
class RepliesAtTick {
public:
    // `due` tells, after the link's own handler of a tick, whether the reply to the request in
    // flight arrives at this tick.
    RepliesAtTick(TMainForm& form, sim::SimulatedDrive& drive, std::function<bool()> due)
        : form_(form), drive_(drive), due_(std::move(due))
    {
        drive_.HoldReplies();
        timeouts_ = form_.TimeoutCount;
        // After the link's own handler of the same tick: the count is the one it has just made.
        connection_ = QObject::connect(form_.RxTimer, &QTimer::timeout, form_.RxTimer, [this] { Tick(); });
    }
    ~RepliesAtTick()
    {
        QObject::disconnect(connection_);
        drive_.ReleaseReplies();
    }
    // The reply arrives at this tick of its wait.
    static std::function<bool()> AtTick(TMainForm& form, std::function<quint32()> tick)
    {
        return [&form, tick = std::move(tick)] { return form.ReplyTickCount == tick(); };
    }
    // The reply arrives at the first tick once `afterSendNs` has passed since the sending.
    static std::function<bool()> After(TMainForm& form, std::function<qint64()> afterSendNs)
    {
        return [&form, after = std::move(afterSendNs)] { return LinkClockNs() >= form.FrameSentNs + after(); };
    }

    // Runs the event loop until `condition` holds, each reply arriving at its tick.
    bool RunUntil(const std::function<bool()>& condition)
    {
        return WaitUntil([&] {
            if (deliver_)
                Deliver();
            return condition();
        });
    }

    // A reply to come arrives as its first `characters` alone (the drive sends the rest a
    // second later, `characters` at a time); the link then ticks on its own and the case reads
    // how many ticks of silence it waited before it judged what it had. The drive is told while
    // the link stands still with the reply before it in hand, so the cut falls on the reply to
    // the request sent next, or the first after it that is longer than the cut.
    void CutNextAfter(int characters) { armed_ = characters; }
    int SilenceTicksBeforeTheCut() const { return silenceTicks_; }
    // The replies cut so far; whether the reply to come is the one to be cut.
    int Cuts() const { return cuts_; }
    bool CutComesNext() const { return cutAfter_ > 0; }
    // Of the request whose reply was cut last: its sending, its first-byte wait, its bound, when
    // the program had the cut reply's characters, and when it judged them.
    qint64 CutSentNs() const { return cutSentNs_; }
    qint64 CutFirstByteNs() const { return cutFirstByteNs_; }
    qint64 CutWholeByNs() const { return cutWholeByNs_; }
    qint64 CutArrivedNs() const { return cutArrivedNs_; }
    qint64 CutJudgedNs() const { return cutJudgedNs_; }
    // The tick before the one that judged it: the last that found the wait still open.
    qint64 CutLastOpenTickNs() const { return cutLastOpenTickNs_; }
    const QList<quint32>& Arrivals() const { return arrivals_; }
    // How long after its request's sending each reply arrived.
    const QList<qint64>& ArrivalNs() const { return arrivalNs_; }
    // The time-outs a loaded machine caused: see Tick.
    int Missed() const { return missed_; }

private:
    void Deliver()
    {
        deliver_ = false;
        const qint64 receivedBefore = form_.CharactersReceived;
        drive_.ReleaseReplies();
        const QString command = form_.RequestQueue.Empty() ? QString() : form_.RequestQueue.Front().Text;
        if (cutAfter_ > 0) {
            const int characters = std::exchange(cutAfter_, 0);
            ASSERT_TRUE(WaitUntil([&] {
                return form_.Rx.RxByteCount >= characters || ReplyFrameComplete(form_.Rx, form_.AsciiMode(), command);
            }));
            if (form_.Rx.RxByteCount < characters) {
                // A reply shorter than the cut came whole (the request the link sent was another's
                // than the status poll): the cut falls on the next.
                drive_.HoldReplies();
                cutAfter_ = characters;
                drive_.SetSplitReply(characters, 1000, 1);
                form_.RxTimer->start(platform::LinkTickMs());
                return;
            }
            ASSERT_EQ(form_.Rx.RxByteCount, characters);
            // No event is taken in meanwhile: nothing else can arrive between these ticks. They
            // come at the timer's pace: a start that fell silent ends no wait, and the wait for
            // the answer's first byte runs on the clock from the sending.
            cutArrivedNs_ = LinkClockNs();
            silenceTicks_ = 0;
            cutSentNs_ = form_.FrameSentNs;
            cutFirstByteNs_ = dueFirstByteNs_;
            cutWholeByNs_ = form_.ReplyWholeByNs();
            qint64 tickNs = cutArrivedNs_;
            do {
                cutLastOpenTickNs_ = tickNs;
                std::this_thread::sleep_for(std::chrono::milliseconds(platform::LinkTickMs()));
                tickNs = LinkClockNs();
                form_.RxTimerTimer();
                ++silenceTicks_;
            } while (form_.RxTimer->isActive() && silenceTicks_ < 10000);
            cutJudgedNs_ = tickNs;
            ++cuts_;
            // The rest of the reply leaves before the link sends again: a drive does not hear a
            // request while it is still sending. The link stands still until then.
            const bool sending = form_.TxTimer->isActive();
            form_.TxTimer->stop();
            const qsizetype whole = LastReplySize();
            EXPECT_TRUE(WaitUntil([&] { return form_.CharactersReceived >= receivedBefore + whole; }));
            drive_.HoldReplies();
            if (sending)
                form_.TxTimer->start();
            return;
        }
        EXPECT_TRUE(WaitUntil([&] {
            return ReplyFrameComplete(form_.Rx, form_.AsciiMode(), command) || form_.Rx.Overflow;
        })) << "the drive's reply to " << command.toStdString() << " did not arrive";
        drive_.HoldReplies();
        if (armed_ > 0) {
            cutAfter_ = std::exchange(armed_, 0);
            drive_.SetSplitReply(cutAfter_, 1000, 1);
        }
        form_.RxTimer->start(platform::LinkTickMs());
    }

    qsizetype LastReplySize() const
    {
        const QList<sim::LoggedFrame> log = drive_.Log();
        for (auto it = log.crbegin(); it != log.crend(); ++it)
            if (it->direction == sim::LoggedFrame::Direction::Sent)
                return it->bytes.size();
        return 0;
    }

    void Tick()
    {
        const qint64 now = LinkClockNs();
        if (form_.FrameSentNs != sent_) {
            sent_ = form_.FrameSentNs;
            dueBefore_ = false;
        }
        if (form_.RxTimer->isActive() && form_.Rx.RxByteCount == 0 && !form_.RxSecondWait && due_()) {
            form_.RxTimer->stop();
            arrivals_.append(form_.ReplyTickCount);
            arrivalNs_.append(now - form_.FrameSentNs);
            // The request's time on the line counts toward that wait only until a reply begins.
            dueFirstByteNs_ = qint64(FirstByteTicks(form_.ReplyTickLimit, form_.RequestWireTicks))
                            * platform::LinkTickMs() * 1000000;
            deliver_ = true;
        }
        // A time-out the link counted at this tick, with no earlier tick of its wait at which
        // the reply was due: a loaded machine brought no tick in time for the reply to arrive.
        // Never one the link counted before the shortest first-byte wait it may use had passed.
        if (form_.TimeoutCount != timeouts_) {
            timeouts_ = form_.TimeoutCount;
            const qint64 tickNs = qint64(platform::LinkTickMs()) * 1000000;
            const qint64 shortest = form_.FrameSentNs
                + qint64(FirstByteTicks(form_.ComSetupTimeout, form_.RequestWireTicks)) * tickNs;
            if (now >= shortest && !dueBefore_)
                ++missed_;
        }
        dueBefore_ = form_.RxTimer->isActive() && !deliver_ && due_();
    }

    TMainForm& form_;
    sim::SimulatedDrive& drive_;
    std::function<bool()> due_;
    QMetaObject::Connection connection_;
    bool deliver_ = false;
    bool dueBefore_ = false;
    quint8 timeouts_ = 0;
    qint64 sent_ = -1;
    int missed_ = 0;
    QList<qint64> arrivalNs_;
    int armed_ = 0;
    int cutAfter_ = 0;
    int cuts_ = 0;
    qint64 cutSentNs_ = -1;
    qint64 cutFirstByteNs_ = -1;
    qint64 dueFirstByteNs_ = -1; // the first-byte wait of the request whose reply is due
    qint64 cutWholeByNs_ = -1;
    qint64 cutArrivedNs_ = -1;
    qint64 cutJudgedNs_ = -1;
    qint64 cutLastOpenTickNs_ = -1;
    int silenceTicks_ = -1;
    QList<quint32> arrivals_;
};

class LowBaud : public MainFormLinkTest {
protected:
    static inline const QString kTimeout = QStringLiteral("Communication Timeout");

    static sim::DriveConfig Config1200()
    {
        sim::DriveConfig c = Config(0, false);
        c.baud = 1200;
        c.dataBits = 7;
        return c;
    }
    // What Accept hands over at 1200 baud; the link itself starts at its design limit 6.
    void StartAt1200()
    {
        form->ComSetupTimeout = TimeoutTicksForBaud(1200);
        ASSERT_EQ(form->ReplyTickLimit, 6u);
        GoOnLine(false, 1200, 7);
    }
    // The link's wait for the first byte as it would be without the request's time on the line.
    qint64 OwnWaitNs() const
    {
        return qint64(FirstByteTicks(form->ReplyTickLimit, 0)) * platform::LinkTickMs() * 1000000;
    }
    // Runs until `condition` holds or a time-out has been counted that a loaded machine did not
    // cause; true when no such time-out was.
    bool RunWithoutTimeout(RepliesAtTick& replies, const std::function<bool()>& condition)
    {
        return replies.RunUntil([&] { return condition() || HistoryCount(kTimeout) > replies.Missed(); })
            && HistoryCount(kTimeout) <= replies.Missed();
    }
};

// Every reply arrives past the wait the link would have without the request's time on the line:
// the identification and the polls go through without a time-out.
TEST_F(LowBaud, IdentificationAndStatusPollsAreAnsweredWithoutTimeOuts)
{
    DriveOnPort1 port(Config1200());
    ASSERT_TRUE(port.started);
    StartAt1200();
    RepliesAtTick replies(*form, port.drive, RepliesAtTick::After(*form, [this] { return OwnWaitNs(); }));
    ASSERT_TRUE(RunWithoutTimeout(replies, [&] { return form->AddressInfo.NewStatus == 1; }))
        << form->MessageMemo->toPlainText().toStdString();
    const qint64 answered = form->RequestsAnswered;
    ASSERT_TRUE(RunWithoutTimeout(replies, [&] { return form->RequestsAnswered >= answered + 3; }))
        << form->MessageMemo->toPlainText().toStdString();
    // A time-out a loaded machine caused steps the ladder; the next good reply ends it.
    ASSERT_TRUE(RunWithoutTimeout(replies, [&] { return form->TimeoutCount == 0 && form->IsOnLine(); }))
        << form->MessageMemo->toPlainText().toStdString();
    EXPECT_EQ(form->ReplyTickLimit, 8u);
    EXPECT_TRUE(DialogService::Shown().empty());
    ASSERT_FALSE(replies.ArrivalNs().isEmpty());
    const qint64 ownWaitNs = qint64(FirstByteTicks(8, 0)) * platform::LinkTickMs() * 1000000;
    for (const qint64 ns : replies.ArrivalNs())
        EXPECT_GE(ns, ownWaitNs) << "a reply arrived within the link's own wait: the line's time was not waited for";
}

// The wire time extends only the wait for the reply's first byte, not the silence that ends a
// reply once it has begun. A reply that stops part way (its first 40 characters, the rest a
// second later) is a start that fell silent, and that ends no wait: it is judged, a broken reply,
// once both its own silence and the first-byte wait are over. Come early in the wait, the
// first-byte wait decides; come late in it, the silence after it does, and the request's 140 ms
// on the line do not lengthen that silence.
TEST_F(LowBaud, ACutReplyIsJudgedOnceItsSilenceAndTheFirstByteWaitAreOver)
{
    DriveOnPort1 port(Config1200());
    StartAt1200();
    bool late = false; // the cut reply comes late in its first-byte wait
    const qint64 tickNs = qint64(platform::LinkTickMs()) * 1000000;
    const qint64 lateBy = 70 * 1000000LL; // before the first-byte wait is over
    RepliesAtTick* cutting = nullptr;
    RepliesAtTick replies(*form, port.drive, RepliesAtTick::After(*form, [&] {
        if (!late || !cutting || !cutting->CutComesNext())
            return qint64(0);
        return qint64(FirstByteTicks(form->ReplyTickLimit, form->RequestWireTicks)) * tickNs - lateBy;
    }));
    cutting = &replies;
    ASSERT_TRUE(RunWithoutTimeout(replies, [&] { return form->AddressInfo.NewStatus == 1; }));
    for (const bool comesLate : {false, true}) {
        SCOPED_TRACE(comesLate ? "late in the wait" : "early in the wait");
        late = comesLate;
        // The status poll's reply (75 characters) stops after its first 40.
        replies.CutNextAfter(40);
        const int cuts = replies.Cuts();
        const qint64 answered = form->RequestsAnswered;
        ASSERT_TRUE(replies.RunUntil([&] { return replies.Cuts() > cuts; }));
        EXPECT_GE(replies.SilenceTicksBeforeTheCut(), int(form->ComSetupTimeout));
        EXPECT_LE(replies.CutJudgedNs(), replies.CutWholeByNs() + 3 * tickNs);
        const qint64 firstByteOver = replies.CutSentNs() + replies.CutFirstByteNs();
        const qint64 silenceOver = replies.CutArrivedNs() + FrameEndSilenceNs(form->ComSetupTimeout);
        std::cout << "[ figures  ] cut reply " << (comesLate ? "late" : "early") << ": came "
                  << (replies.CutArrivedNs() - replies.CutSentNs()) / 1000000 << " ms after the sending, judged at "
                  << (replies.CutJudgedNs() - replies.CutSentNs()) / 1000000 << " ms; first-byte wait "
                  << replies.CutFirstByteNs() / 1000000 << " ms, silence over at "
                  << (silenceOver - replies.CutSentNs()) / 1000000 << " ms\n";
        // Never before the first-byte wait is over, and at the first tick past both, however late
        // the machine brings the ticks: no tick past them finds the wait still open.
        EXPECT_GE(replies.CutJudgedNs(), firstByteOver) << form->MessageMemo->toPlainText().toStdString();
        EXPECT_LT(replies.CutLastOpenTickNs(), qMax(firstByteOver, silenceOver))
            << (replies.CutLastOpenTickNs() - qMax(firstByteOver, silenceOver)) / 1000000 << " ms past both\n"
            << form->MessageMemo->toPlainText().toStdString();
        const QRegularExpression cut(QStringLiteral("Checksum Error !! Receive Data > :FF03[0-9A-F]{35}$"),
                                     QRegularExpression::MultilineOption);
        EXPECT_TRUE(cut.match(form->MessageMemo->toPlainText()).hasMatch())
            << form->MessageMemo->toPlainText().toStdString();
        ASSERT_TRUE(replies.RunUntil([&] { return form->RequestsAnswered >= answered + 3; }));
        EXPECT_TRUE(replies.RunUntil([&] { return form->IsOnLine(); }));
    }
}

// The advanced tool waits by its own time-outs; its first wait starts once the command has
// left as well: a reply at the last tick of that wait is the command's answer.
TEST_F(LowBaud, TheAdvancedToolsCommandIsAnsweredWithinItsFirstWait)
{
    DriveOnPort1 port(Config1200());
    StartAt1200();
    {
        RepliesAtTick identification(*form, port.drive, RepliesAtTick::AtTick(*form, [] { return 1u; }));
        ASSERT_TRUE(RunWithoutTimeout(identification, [&] { return form->AddressInfo.NewStatus == 1; }));
        form->OperatingMode = omAdvance;
        ASSERT_TRUE(identification.RunUntil([&] { return !form->TxTimer->isActive() && !form->RxTimer->isActive(); }));
    }
    form->FlushQueues();
    AdvanceForm->FirstTimeout = 200; // 20 ticks: longer than the link's own 8
    AdvanceForm->SecondTimeout = 0;
    AdvanceForm->SendReady = 0;
    AdvanceForm->HandLinkOptions();
    const quint32 firstWait = 20;
    RepliesAtTick replies(*form, port.drive, RepliesAtTick::AtTick(*form, [&] { return firstWait + form->RequestWireTicks - 1; }));
    form->QueueRequest(rkAdvanceCommand, QStringLiteral("FF0321100003"));
    form->TxTimer->start();
    ASSERT_TRUE(replies.RunUntil([&] { return AdvanceForm->SendReady == 1; }));
    const QString log = AdvanceForm->MsgRichEdit->toPlainText();
    EXPECT_FALSE(log.contains(QStringLiteral("Receive > No response"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Receive > :FF0306"))) << log.toStdString();
    ASSERT_EQ(replies.Arrivals().size(), 1);
    EXPECT_GT(replies.Arrivals().front(), firstWait);
}

// ---- faults on the replies ---------------------------------------------------------------

class Faults : public MainFormLinkTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        MainFormLinkTest::SetUp();
        PatientLink();
    }
};

TEST_P(Faults, ABadChecksumBeforeTheFirstStatusAsksRetryOrCancel)
{
    const bool rtu = GetParam();
    DriveOnPort1 port(Config(2, rtu));
    port.drive.SetBadChecksum(1);
    DialogService::QueueAnswer(platform::mrRetry);
    GoOnLine(rtu);
    ASSERT_TRUE(WaitForStatus());
    EXPECT_TRUE(Shown(EnglishDesignTexts().MsgStr[2]));
    EXPECT_EQ(HistoryCount(QStringLiteral("Checksum Error !! Receive Data > ")), 1);
    EXPECT_EQ(form->DriveUiLabel->Caption(), QStringLiteral("Quill"));
}

TEST_P(Faults, CancelOnABadChecksumEndsOnLineFail)
{
    const bool rtu = GetParam();
    DriveOnPort1 port(Config(2, rtu));
    port.drive.SetBadChecksum(1);
    DialogService::QueueAnswer(platform::mrCancel);
    GoOnLine(rtu);
    ASSERT_TRUE(WaitUntil([&] { return Shown(EnglishDesignTexts().MsgStr[3]); }));
    EXPECT_FALSE(form->TxTimer->isActive());
    EXPECT_EQ(form->RequestQueue.Front().Kind, rkIdentify);
}

TEST_P(Faults, ABadChecksumOnLineIsRetriedSilently)
{
    const bool rtu = GetParam();
    DriveOnPort1 port(Config(0, rtu));
    GoOnLine(rtu);
    ASSERT_TRUE(WaitForStatus());
    port.drive.SetBadChecksum(1);
    const qint64 answered = form->RequestsAnswered;
    ASSERT_TRUE(WaitUntil([&] { return form->RequestsAnswered >= answered + 3; }));
    EXPECT_EQ(HistoryCount(QStringLiteral("Checksum Error !! Receive Data > ")), 1);
    EXPECT_TRUE(DialogService::Shown().empty());
    EXPECT_TRUE(form->IsOnLine());
}

// The verdict on a reply is shown whole: a read of the longest block the drive answers (its
// status and identification, 19 registers: 87 characters in ASCII) whose reply fails its LRC
// leaves a history line with the reply as it came, every data digit and both digits of the
// check, which a technician reads to find what broke.
TEST_F(MainFormLinkTest, AChecksumErrorLineShowsTheWholeReply)
{
    PatientLink();
    DriveOnPort1 port(Config(0, false));
    GoOnLine(false);
    ASSERT_TRUE(WaitForStatus());
    ASSERT_TRUE(linktest::QuietLink(form));
    port.drive.ClearLog();
    port.drive.SetBadChecksum(1);
    form->ParameterInfo.ReadDone = 0;
    form->QueueRequest(rkBlockRead, QStringLiteral("FF0321000013"));
    form->TxTimer->start();
    ASSERT_TRUE(WaitUntil([&] { return form->ParameterInfo.ReadDone == 1; }));

    QByteArray broken;
    for (const sim::LoggedFrame& f : port.Log())
        if (f.direction == sim::LoggedFrame::Direction::Sent && f.note.contains(QStringLiteral("bad check")))
            broken = f.bytes;
    ASSERT_EQ(broken.size(), 1 + 2 * (3 + 2 * 19 + 1) + 2) << broken.constData();
    const QString checksumError = QStringLiteral("Checksum Error !! Receive Data > ");
    const QStringList lines = testsupport::HistoryLinesFrom(testsupport::HistoryLines(), checksumError);
    ASSERT_EQ(lines.size(), 1) << testsupport::History().toStdString();
    EXPECT_EQ(lines[0].toStdString(), (checksumError + testsupport::Spelled(broken, false)).toStdString());
}

// Bad checks on line are retried silently, but five in a row count as the fifth time-out does:
// the message window and "Off Line". One good reply in between starts the count again.
TEST_P(Faults, FiveBadChecksInARowOnLineAskAsTheFifthTimeOutDoes)
{
    const bool rtu = GetParam();
    DriveOnPort1 port(Config(0, rtu));
    GoOnLine(rtu);
    ASSERT_TRUE(WaitForStatus());
    for (int round = 1; round <= 2; ++round) {
        port.drive.SetBadChecksum(4);
        const qint64 answered = form->RequestsAnswered;
        // A reply already on its way when the faults were set comes good and counts among the
        // five: the round ends with the good reply after the four bad ones.
        ASSERT_TRUE(WaitUntil([&] {
            return form->RequestsAnswered >= answered + 5 && form->BadCheckCount == 0;
        })) << round;
    }
    EXPECT_TRUE(DialogService::Shown().empty());
    EXPECT_TRUE(form->IsOnLine());

    bool asked = false;
    QString led;
    QString question;
    bool ignoreOffered = false;
    DialogService::QueueModal([&](QDialog* dialog) {
        asked = dialog == MessageForm;
        led = form->ComStatusGaLED->Caption();
        question = MessageForm->ErrNameUiLabel->Caption();
        ignoreOffered = MessageForm->IgnoreBitBtn->isVisibleTo(MessageForm);
        port.drive.ClearFaults();
        MessageForm->RetryBitBtnClick(nullptr);
        return int(dialog->result());
    });
    port.drive.SetBadChecksum();
    ASSERT_TRUE(WaitUntil([&] { return asked; }, kLadderStepMs)); // five whole replies, each ended by silence
    EXPECT_EQ(led, QStringLiteral("Off Line"));
    EXPECT_EQ(question, QStringLiteral("Communication Timeout"));
    EXPECT_TRUE(ignoreOffered);
    // Retry: the polling resumes with good replies.
    const qint64 answered = form->RequestsAnswered;
    form->AddressInfo.RawValues[2] = 0;
    ASSERT_TRUE(WaitUntil([&] { return form->RequestsAnswered >= answered + 3; }));
    EXPECT_TRUE(WaitUntil([&] { return form->IsOnLine(); }));
    EXPECT_TRUE(WaitUntil([&] { return form->AddressInfo.RawValues[2] == 6000u; }));
}

TEST_P(Faults, SplitRepliesGarbageAheadAndShortRepliesNeitherHangNorCorrupt)
{
    const bool rtu = GetParam();
    DriveOnPort1 port(Config(4, rtu));
    port.drive.SetSplitReply(3, 2, 6);
    GoOnLine(rtu);
    ASSERT_TRUE(WaitForStatus());
    EXPECT_EQ(form->RatedCurrentUiLabel->Caption(), QStringLiteral("17A"));

    // A short reply ends by silence and fails its check; the link goes on.
    port.drive.SetShortReply(1, 1);
    qint64 answered = form->RequestsAnswered;
    ASSERT_TRUE(WaitUntil([&] { return form->RequestsAnswered >= answered + 3; }));
    // Garbage ahead of the frame: ASCII skips to ":", RTU finds the whole answer behind it.
    port.drive.SetGarbage(QByteArray("\x01\x02zz", 4), sim::GarbagePlacement::Before, 1);
    answered = form->RequestsAnswered;
    ASSERT_TRUE(WaitUntil([&] { return form->RequestsAnswered >= answered + 3; }));
    EXPECT_TRUE(form->IsOnLine());
    EXPECT_EQ(form->AddressInfo.RawValues[2], 6000u);
    EXPECT_TRUE(DialogService::Shown().empty());
}

TEST_P(Faults, AnExceptionDuringIdentificationFetchesItsTextAndRetries)
{
    const bool rtu = GetParam();
    DriveOnPort1 port(Config(5, rtu));
    port.drive.SetException(0x0700, 2); // the model code read
    // Slow replies, so that the exception can be cleared between the retries.
    port.drive.SetReplyDelay(100);
    GoOnLine(rtu);
    ASSERT_TRUE(WaitUntil([&] { return form->AddressInfo.ExceptionReply == 1; }));
    port.drive.ClearException(0x0700);
    port.drive.ClearFaults();
    ASSERT_TRUE(WaitForStatus()) << form->MessageMemo->toPlainText().toStdString() << "\n"
                                 << port.Requests().join(' ').toStdString();
    EXPECT_EQ(form->RatedCurrentUiLabel->Caption(), QStringLiteral("25A"));
    ASSERT_TRUE(WaitUntil([&] { return HistoryCount(QStringLiteral("CE 2 : Illegal Address")) >= 1; }));
    // The retried read went again before the queued text read.
    const QStringList sent = port.Requests();
    const int first = int(sent.indexOf(QStringLiteral("FF0307000001")));
    ASSERT_GE(first, 0);
    EXPECT_EQ(sent.value(first + 1), QStringLiteral("FF0307000001"));
    EXPECT_TRUE(sent.contains(QStringLiteral("FF0333020008")));
}

TEST_P(Faults, PersistentExceptionsDuringIdentificationEndIt)
{
    const bool rtu = GetParam();
    DriveOnPort1 port(Config(1, rtu));
    port.drive.SetException(0x0000, 2);
    GoOnLine(rtu);
    ASSERT_TRUE(WaitUntil([&] { return Shown(QStringLiteral("Initial drive failed !!")); }));
    EXPECT_FALSE(form->TxTimer->isActive());
    EXPECT_EQ(form->ComStatusGaLED->Caption(), QStringLiteral("Off Line"));
}

TEST_P(Faults, AnExceptionOnLineIsDroppedAndItsTextGoesToTheHistory)
{
    const bool rtu = GetParam();
    DriveOnPort1 port(Config(2, rtu));
    GoOnLine(rtu);
    ASSERT_TRUE(WaitForStatus());
    port.drive.SetException(0x2100, 3);
    ASSERT_TRUE(WaitUntil([&] { return HistoryCount(QStringLiteral("CE 3 : ")) >= 1; }));
    EXPECT_TRUE(form->IsOnLine());
    EXPECT_TRUE(DialogService::Shown().empty());
    EXPECT_EQ(form->AddressInfo.ErrorPending, 1);
}

// A drive without the exception text block refuses the text read itself: the refusal is not
// asked about again, the text stays empty, and the polling goes on.
TEST_P(Faults, ARefusedExceptionTextReadIsNotRepeatedAndThePollFollows)
{
    const bool rtu = GetParam();
    DriveOnPort1 port(Config(2, rtu));
    GoOnLine(rtu);
    ASSERT_TRUE(WaitForStatus());
    const QString textRead = QStringLiteral("FF0333020008");
    const QString refusedRead = QStringLiteral("FF0301230001");
    port.drive.SetException(0x0123, 2);
    port.drive.SetException(0x3302, 2);
    form->AddressInfo.ExceptionText = QStringLiteral("left from before");
    form->QueueRequest(rkRefreshRead, refusedRead);
    const QString poll = linktest::StatusPollText(2);
    const auto pollAfterTextRead = [&] {
        const QStringList sent = port.Requests();
        const int at = int(sent.indexOf(textRead));
        return at >= 0 && sent.indexOf(poll, at + 1) > at;
    };
    ASSERT_TRUE(WaitUntil(pollAfterTextRead))
        << port.Requests().mid(0, 40).join(' ').toStdString();
    const qint64 answered = form->RequestsAnswered;
    ASSERT_TRUE(WaitUntil([&] { return form->RequestsAnswered >= answered + 3; }));
    const QStringList sent = port.Requests();
    EXPECT_EQ(sent.count(refusedRead), 1);
    EXPECT_EQ(sent.count(textRead), 1);
    EXPECT_GE(sent.mid(int(sent.indexOf(textRead))).count(poll), 2);
    EXPECT_EQ(form->AddressInfo.ErrorPending, 1);
    EXPECT_EQ(form->AddressInfo.ExceptionText, QString());
    EXPECT_TRUE(form->IsOnLine());
    EXPECT_TRUE(DialogService::Shown().empty());
}

// A status reply of 16 registers (fault code 0, status word 0, 12.34 as the first value) with a
// good checksum and the right length, from `head`'s station and function.
QByteArray StatusFrame(const char* head, bool rtu)
{
    const QString hex = QString::fromLatin1(head) + QStringLiteral("2000000000") + QStringLiteral("04D2")
                      + QStringLiteral("0000").repeated(13);
    TFrameOptions options;
    options.Rtu = rtu;
    return BuildFrame(hex, options).Wire;
}

// A frame that another station sent, or that answers another function, is no answer to the
// poll, however good its checksum and length: it is dropped with a history line, the poll waits
// on (here until its time-out, as the drive sent nothing else) and nothing of the frame is
// stored; the next good reply is.
TEST_P(Faults, AFrameThatDoesNotAnswerThePollIsDroppedAndNeverStored)
{
    const bool rtu = GetParam();
    DriveOnPort1 port(Config(4, rtu));
    GoOnLine(rtu);
    ASSERT_TRUE(WaitForStatus());
    ASSERT_TRUE(WaitUntil([&] { return form->AddressInfo.ValueTexts[0] == QStringLiteral("60.00"); }));
    // What each reply left in the records, looked at right after the reply timer's handler.
    QStringList seen;
    const QMetaObject::Connection watch = QObject::connect(
        form->RxTimer, &QTimer::timeout, form, [&] { seen << form->AddressInfo.ValueTexts[0]; });
    const QString dropped = QStringLiteral("Reply to another request dropped !! Receive Data > ");
    for (const char* head : {"0103", "FF04"}) {
        const int drops = HistoryCount(dropped);
        port.drive.SetGarbage(StatusFrame(head, rtu), sim::GarbagePlacement::Instead, 1);
        const qint64 answered = form->RequestsAnswered;
        ASSERT_TRUE(WaitUntil([&] {
            return HistoryCount(dropped) > drops && form->RequestsAnswered >= answered + 3;
        })) << head;
        EXPECT_EQ(HistoryCount(dropped), drops + 1) << head;
    }
    QObject::disconnect(watch);
    EXPECT_FALSE(seen.contains(QStringLiteral("12.34"))) << seen.join(' ').toStdString();
    EXPECT_EQ(form->AddressInfo.RawValues[2], 6000u);
    EXPECT_EQ(form->AddressInfo.ValueTexts[0], QStringLiteral("60.00"));
    EXPECT_TRUE(form->IsOnLine());
    EXPECT_TRUE(DialogService::Shown().empty());
}

// The advanced tool with "Check Message by Vorne Rules" cleared takes every frame as it is: a
// reply from another station is shown as the reply, and an ASCII reply whose LRC is wrong is
// still read from its hex text, its registers and an exception alike.
TEST_P(Faults, TheAdvancedToolWithoutChecksTakesEveryFrameAndDecodesIt)
{
    const bool rtu = GetParam();
    DriveOnPort1 port(Config(4, rtu));
    GoOnLine(rtu);
    ASSERT_TRUE(WaitForStatus());
    form->OperatingMode = omAdvance;
    ASSERT_TRUE(WaitUntil([&] { return !form->TxTimer->isActive() && !form->RxTimer->isActive(); }));
    form->FlushQueues();
    AdvanceForm->CheckRuleCheckBox->setChecked(false);
    AdvanceForm->HandLinkOptions();
    AdvanceForm->FirstTimeout = 500;
    AdvanceForm->SecondTimeout = 0;
    const auto badLrc = [](QByteArray frame) {
        frame[frame.size() - 3] = frame[frame.size() - 3] == '0' ? '1' : '0';
        return frame;
    };
    const auto send = [&](const QByteArray& reply) {
        port.drive.SetGarbage(reply, sim::GarbagePlacement::Instead, 1);
        AdvanceForm->SendReady = 0;
        form->QueueRequest(rkAdvanceCommand, QStringLiteral("FF0321000010"));
        form->TxTimer->start();
        return WaitUntil([&] { return AdvanceForm->SendReady == 1; }, 10000);
    };
    const QString errorsBefore = AdvanceForm->StatusLine->PanelText(3);
    ASSERT_TRUE(send(StatusFrame("0103", rtu)));
    EXPECT_EQ(AdvanceForm->RxHexTexts.value(2), QStringLiteral("04D2H"));
    EXPECT_EQ(AdvanceForm->StatusLine->PanelText(3), errorsBefore);
    if (rtu)
        return; // RTU frames are bytes already; what follows is the ASCII text's decoding
    ASSERT_TRUE(send(badLrc(StatusFrame("FF03", rtu))));
    EXPECT_EQ(AdvanceForm->RxHexTexts.value(2), QStringLiteral("04D2H"));
    EXPECT_EQ(AdvanceForm->StatusLine->PanelText(3), errorsBefore);
    TFrameOptions ascii;
    ASSERT_TRUE(send(badLrc(BuildFrame(QStringLiteral("FF8302"), ascii).Wire)));
    EXPECT_EQ(form->AddressInfo.ExceptionReply, 1);
    EXPECT_EQ(form->AddressInfo.ExceptionCode, 2);
    EXPECT_NE(AdvanceForm->StatusLine->PanelText(3), errorsBefore);
}

TEST_P(Faults, APortThatVanishesInFlightTimesOutAndRecovers)
{
    const bool rtu = GetParam();
    platform::SetLinkTickMsForTests(1);
    DriveOnPort1 port(Config(0, rtu));
    GoOnLine(rtu);
    ASSERT_TRUE(WaitForStatus());
    port.drive.Disappear();
    ASSERT_TRUE(WaitUntil([&] { return HistoryCount(QStringLiteral("Communication Timeout")) >= 1; }));
    ASSERT_TRUE(port.drive.Reappear());
    const qint64 answered = form->RequestsAnswered;
    ASSERT_TRUE(WaitUntil([&] { return form->RequestsAnswered > answered + 1; }, kLadderStepMs));
    EXPECT_TRUE(form->IsOnLine());
}

INSTANTIATE_TEST_SUITE_P(BothFramings, Faults, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Rtu" : "Ascii"); });

// ---- the windows that wait on the link -----------------------------------------------------

// The windows that run sequences on their own timers, with their wait windows.
class WaitingWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        logo = testsupport::BuildWindows<ComSetupForm, ParameterForm, QuickSetupForm, InitialForm,
                                         MessageForm, KeypadForm, ProgressForm, AutoTuningForm,
                                         PIDForm>();
        form = MainForm;
    }
    void TearDown() override
    {
        testsupport::DestroyWindows();
        platform::SetLinkTickMsForTests(0);
    }
    void GoOnLine(bool rtu)
    {
        ASSERT_TRUE(linktest::GoOnLine(*form, rtu));
    }
    std::vector<QTimer*> SequenceTimers() const
    {
        return {ParameterForm->RxTimer, QuickSetupForm->RDTimer, QuickSetupForm->WRTimer,
                AutoTuningForm->RdTimer, PIDForm->RdTimer, KeypadForm->GetDataTimer};
    }
    // Every sequence waits on the link, each behind its wait window.
    void StartSequences()
    {
        for (QTimer* timer : SequenceTimers())
            timer->start(3600 * 1000);
        ProgressForm->show();
        InitialForm->show();
    }
    // What LinkRestarted left: nothing that waits on the link runs or shows.
    void ExpectSequencesStopped(const char* when) const
    {
        for (QTimer* timer : SequenceTimers())
            EXPECT_FALSE(timer->isActive()) << when << ": " << timer->objectName().toStdString()
                                            << " of " << timer->parent()->objectName().toStdString();
        EXPECT_FALSE(ProgressForm->isVisible()) << when;
        EXPECT_FALSE(InitialForm->isVisible()) << when;
    }
    int HistoryCount(const QString& text) const
    {
        return int(form->MessageMemo->toPlainText().count(text));
    }

    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TLogoForm> logo;
    TMainForm* form = nullptr;
};

// Abort after five time-outs, the LED's double-click answered Yes, and the set-up command
// (before its dialog shows) each restart the link; every waiting window stops.
TEST_F(WaitingWindows, EveryLinkRestartStopsTheSequencesAndClosesTheirWaitWindows)
{
    platform::SetLinkTickMsForTests(1);
    form->ComSetupTimeout = form->ReplyTickLimit = testsupport::PatientReplyTicks(); // no time-out of a merely late reply
    DriveOnPort1 port(MainFormLinkTest::Config(2, true));

    GoOnLine(true);
    StartSequences();
    port.drive.SetSilence(5);
    DialogService::QueueModal([&](QDialog* dialog) {
        MessageForm->AbortBitBtnClick(nullptr);
        return int(dialog->result());
    });
    ASSERT_TRUE(WaitUntil([&] { return HistoryCount(QStringLiteral("Communication Timeout")) == 5; }, 15000));
    EXPECT_EQ(form->RequestQueue.Front().Kind, rkIdentify);
    ExpectSequencesStopped("Abort");

    GoOnLine(true);
    StartSequences();
    DialogService::QueueAnswer(platform::mrYes);
    form->ComStatusGaLEDDblClick(nullptr);
    EXPECT_FALSE(form->IsOnLine());
    ExpectSequencesStopped("LED double-click");

    GoOnLine(true);
    StartSequences();
    DialogService::QueueAnswer(platform::mrYes);
    bool stoppedBeforeSetUp = false;
    DialogService::QueueModal([&](QDialog* dialog) {
        stoppedBeforeSetUp = dialog == ComSetupForm && !ParameterForm->RxTimer->isActive()
                          && !ProgressForm->isVisible() && !KeypadForm->GetDataTimer->isActive();
        return int(platform::mrCancel);
    });
    form->ComSetupTransparentButtonClick(nullptr);
    EXPECT_TRUE(stoppedBeforeSetUp);
    ExpectSequencesStopped("set-up command");
}

// Going on line from the set-up command: the connecting window really shows, modally, while
// the link identifies the drive behind it, and the first status poll closes it.
TEST_F(WaitingWindows, TheConnectingWindowShowsUntilTheFirstStatusPollClosesIt)
{
    for (const bool rtu : {false, true}) {
        SCOPED_TRACE(rtu ? "RTU" : "ASCII");
        DriveOnPort1 port(MainFormLinkTest::Config(4, rtu));
        form->Initial();
        ASSERT_FALSE(form->IsOnLine());
        linktest::SetLine(*form, rtu);
        // What Accept does once the line settings are taken: the send timer starts.
        DialogService::QueueModal([&](QDialog*) {
            form->TxTimer->start();
            return int(platform::mrOk);
        });
        bool identifyingBehind = false;
        DialogService::QueueShownModal(10000, [&](QDialog* dialog) {
            identifyingBehind = dialog == InitialForm && form->AddressInfo.NewStatus == 0;
        });
        DialogService::ClearShown();
        form->ComSetupTransparentButtonClick(nullptr);
        EXPECT_TRUE(identifyingBehind);
        EXPECT_EQ(form->AddressInfo.NewStatus, 1);
        EXPECT_EQ(form->DriveUiLabel->Caption(), QStringLiteral("Corvel"));
        EXPECT_FALSE(InitialForm->isVisible());
        ASSERT_EQ(DialogService::Shown().size(), 2u);
        EXPECT_EQ(DialogService::Shown()[1].text, InitialForm->objectName());
        EXPECT_FALSE(DialogService::Shown()[1].deadlinePassed);
    }
}

// Series 1 names its faults in the history line from the keypad's table A; a code past the
// table has no name, and the drive's refusal of its text read ends the asking.
TEST_F(WaitingWindows, Series1FaultsAreNamedFromTheKeypadsTable)
{
    for (const bool rtu : {false, true}) {
        SCOPED_TRACE(rtu ? "RTU" : "ASCII");
        DriveOnPort1 port(MainFormLinkTest::Config(1, rtu));
        GoOnLine(rtu);
        form->MessageMemo->clear();
        port.drive.SetFaultCode(5);
        ASSERT_TRUE(WaitUntil([&] { return form->AddressInfo.FaultTextRead == 1; }));
        EXPECT_EQ(HistoryCount(QStringLiteral("oL1 : Motor overload  ")), 1)
            << form->MessageMemo->toPlainText().toStdString();

        form->MessageMemo->clear();
        port.drive.SetFaultCode(55);
        ASSERT_TRUE(WaitUntil([&] {
            return form->AddressInfo.FaultCode == 55 && form->AddressInfo.FaultTextRead == 1;
        }));
        const qint64 answered = form->RequestsAnswered;
        ASSERT_TRUE(WaitUntil([&] { return form->RequestsAnswered >= answered + 10; }));
        const QStringList sent = port.Requests();
        EXPECT_EQ(sent.count(QStringLiteral("FF033237000A")), 1);
        EXPECT_FALSE(sent.join(' ').contains(QStringLiteral("FF0333")));
        EXPECT_EQ(form->AddressInfo.ExceptionText, QString());
        EXPECT_EQ(HistoryCount(QStringLiteral(" : ")), 0)
            << form->MessageMemo->toPlainText().toStdString();
        port.drive.SetFaultCode(0);
    }
}

} // namespace
