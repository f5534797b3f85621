// A line that is never quiet, end to end through the program's windows at the real reply tick,
// against the simulated drive behind a USB serial adapter (support/AdapterRelay.h): noise picked
// up from a motor cable beside the RS-485 cable, or a second master (a PLC left polling) on the
// same line. Whatever comes, every request's wait ends by its bound from its sending: requests
// keep going out, the answers that come whole between the foreign bytes are taken, the broken
// and missing ones climb the time-out ladder to the question, nothing read is another
// register's, the history gains a few lines a request at most, and once the line is quiet again
// the polls come back.
#include "support/DriveBehindAdapter.h"
#include "support/EventLoop.h"
#include "support/MainHistory.h"
#include "support/OnLineMainWindow.h"
#include "link/LinkTestSupport.h"

#include "advanced/Advance.h"
#include "app/Com_setup.h"
#include "app/MainForm.h"
#include "app/link/FrameBuilder.h"
#include "app/link/LinkClock.h"
#include "platform/DialogService.h"
#include "platform/LinkTick.h"
#include "project/Connect.h"

#include <QPlainTextEdit>
#include <QTimer>

#include <functional>
#include <iostream>

using platform::DialogService;
using testsupport::DriveBehindAdapter;
using testsupport::ForeignTraffic;
using testsupport::History;
using testsupport::HistoryCount;
using testsupport::HistoryLines;
using testsupport::WaitUntil;

namespace {

constexpr int kUnderLoadMs = 240000;
constexpr qint64 kMs = 1000000;
const QString kTimeout = QStringLiteral("Communication Timeout");
const QString kBroken = QStringLiteral("Checksum Error");

sim::DriveConfig Drive(int baud, bool rtu)
{
    return testsupport::SmallDrive(baud, rtu);
}

QByteArray RtuFrame(const char* hex)
{
    TFrameOptions options;
    options.Rtu = true;
    return BuildFrame(QString::fromLatin1(hex), options).Wire;
}

// What the link did while the line was busy, seen from the program's side.
struct Seen {
    int sendings = 0;
    qint64 longestGapNs = 0; // between two sendings, or from the start to the first
    qint64 good = 0;         // answers taken and found good
    int broken = 0;
    int timeouts = 0;
    int questions = 0;
    qint64 firstQuestionNs = -1; // from the start of the watch
    // The longest stretch with neither a good answer nor a question (the watch's ends included).
    qint64 longestUntoldNs = 0;
    int historyLines = 0;
};

// What gets through: answers at least once a second, or (where the line lets none through whole)
// the question within the ladder's time.
enum class Through { Answers, Question, Either };

struct NoiseCase {
    const char* name;
    bool rtu;
    int baud;
    int latencyMs;
    ForeignTraffic traffic; // none without frames
    Through through;
    // What the drive and the line do to the answers meanwhile (a stray character, pauses, a
    // gateway's turnaround).
    std::function<void(DriveBehindAdapter&)> answers = [](DriveBehindAdapter&) {};
};

void PrintTo(const NoiseCase& c, std::ostream* os)
{
    *os << c.name;
}

class OnNoisyLine : public testsupport::OnLineMainWindow<ComSetupForm, ConnectForm, AdvanceForm> {
protected:
    OnNoisyLine() : OnLineMainWindow(kUnderLoadMs) {}

    int Questions() const
    {
        int n = 0;
        for (const platform::ShownDialog& d : DialogService::Shown())
            n += d.kind == platform::ShownDialog::Kind::Message ? 1 : 0;
        return n;
    }

    // Runs the program for `ms` with the line as it is, and tells what the link did.
    Seen Watch(int ms)
    {
        Seen seen;
        const qint64 start = LinkClockNs();
        const qint64 answered = form->RequestsAnswered;
        const int broken = HistoryCount(kBroken);
        const int timeouts = HistoryCount(kTimeout);
        const int questions = Questions();
        const int lines = int(HistoryLines().size());
        qint64 lastSend = start;
        qint64 seenSend = form->FrameSentNs;
        qint64 lastTold = start;
        qint64 seenAnswered = answered;
        int seenBroken = broken;
        int seenQuestions = questions;
        while (LinkClockNs() - start < qint64(ms) * kMs) {
            testsupport::Pump(5);
            const qint64 now = LinkClockNs();
            if (seen.firstQuestionNs < 0 && Questions() > questions)
                seen.firstQuestionNs = now - start;
            // Answers taken that were no broken reply, or a question: the user hears of the link.
            const qint64 goodNow = (form->RequestsAnswered - seenAnswered) - (HistoryCount(kBroken) - seenBroken);
            if (goodNow > 0 || Questions() > seenQuestions) {
                seen.longestUntoldNs = qMax(seen.longestUntoldNs, now - lastTold);
                lastTold = now;
            }
            seenAnswered = form->RequestsAnswered;
            seenBroken = HistoryCount(kBroken);
            seenQuestions = Questions();
            if (form->FrameSentNs != seenSend) {
                seenSend = form->FrameSentNs;
                seen.longestGapNs = qMax(seen.longestGapNs, seenSend - lastSend);
                lastSend = seenSend;
                ++seen.sendings;
            }
        }
        seen.longestGapNs = qMax(seen.longestGapNs, LinkClockNs() - lastSend);
        seen.longestUntoldNs = qMax(seen.longestUntoldNs, LinkClockNs() - lastTold);
        seen.broken = HistoryCount(kBroken) - broken;
        seen.timeouts = HistoryCount(kTimeout) - timeouts;
        seen.good = form->RequestsAnswered - answered - seen.broken;
        seen.questions = Questions() - questions;
        seen.historyLines = int(HistoryLines().size()) - lines;
        return seen;
    }
};

class LineNoise : public OnNoisyLine, public ::testing::WithParamInterface<NoiseCase> {};

// The link's longest wait: the ladder's 3 s for a first byte, the answer, the silence, the
// ladder's pause of 1 s, and a hold for a late frame; and room for a loaded machine's ticks.
constexpr qint64 kLongestGapNs = 6000 * kMs;
// The ladder's time: its five first-byte waits (0.1 s, 0.5 s, three of 3 s) and the four pauses
// of 1 s between them, each wait's answer and silence, and room for a loaded machine's ticks.
constexpr qint64 kLadderNs = 16000 * kMs;
constexpr int kWatchMs = 10000;

TEST_P(LineNoise, EveryWaitEndsAndThePollsComeBackAfterIt)
{
    const NoiseCase c = GetParam();
    testsupport::AdapterSettings adapter;
    adapter.LatencyMs = c.latencyMs;
    DriveBehindAdapter line(Drive(c.baud, c.rtu), adapter);
    ASSERT_TRUE(line.started);
    ASSERT_TRUE(GoOnLine(c.baud, c.rtu)) << History().toStdString();
    // Every question the ladder asks is answered Retry, as a technician who waits it out would.
    for (int i = 0; i < 40; ++i)
        DialogService::QueueAnswer(platform::mrRetry);

    c.answers(line);
    if (!c.traffic.Frames.isEmpty())
        line.relay.SetForeignTraffic(c.traffic);
    const Seen seen = Watch(kWatchMs);
    line.relay.StopForeignTraffic();
    line.drive.ClearFaults();
    line.relay.SetReadTurnaroundMs(testsupport::AdapterSettings().ReadTurnaroundMs);
    std::cout << "[ figures  ] " << c.name << ": " << seen.sendings << " sent, " << seen.good
              << " good, " << seen.broken << " broken, " << seen.timeouts << " time-outs, "
              << seen.questions << " questions, " << seen.historyLines << " history lines, "
              << seen.longestUntoldNs / kMs << " ms longest without an answer or a question, longest gap "
              << seen.longestGapNs / kMs << " ms, " << line.relay.ForeignBytesSent() << " foreign bytes\n";
    if (qEnvironmentVariableIsSet("TORQUIN_SHOW_HISTORY"))
        std::cout << History().toStdString() << "\n";

    // The link never stands still: each request is decided within its bound and the next goes.
    EXPECT_LT(seen.longestGapNs, kLongestGapNs) << History().toStdString();
    EXPECT_GE(seen.sendings, 3) << History().toStdString();
    // A few lines a request, never one a byte: its broken reply or time-out, what was dropped in
    // its wait, and what was dropped between it and the next (bytes of no frame, a late frame).
    EXPECT_LE(seen.historyLines, 4 * seen.sendings + 3) << History().toStdString();
    // Answers at least once a second, or the user asked within the ladder's time: never a link
    // that shows "On Line" while nothing comes through and nobody is told.
    const bool answers = seen.good >= kWatchMs / 1000;
    const bool asked = seen.firstQuestionNs >= 0 && seen.firstQuestionNs <= kLadderNs;
    if (c.through == Through::Answers)
        EXPECT_TRUE(answers) << seen.good << " good\n" << History().toStdString();
    else if (c.through == Through::Question)
        EXPECT_TRUE(asked) << History().toStdString();
    else
        EXPECT_LT(seen.longestUntoldNs, kLadderNs) << History().toStdString();

    // Quiet again: the polls come back, on line, with the drive's own values.
    const qint64 answered = form->RequestsAnswered;
    ASSERT_TRUE(WaitUntil([&] { return form->RequestsAnswered >= answered + 3 && form->IsOnLine(); },
                          kUnderLoadMs))
        << History().toStdString();
    EXPECT_EQ(form->AddressInfo.RawValues[1], line.drive.ReadRegister(0x2101).value_or(0xFFFF));
    EXPECT_EQ(form->AddressInfo.RawValues[2], line.drive.ReadRegister(0x2102).value_or(0xFFFF));
}

ForeignTraffic Noise(const char* bytes, int periodMs, int burstMs = 0, int gapMs = 0)
{
    ForeignTraffic t;
    t.Frames = {QByteArray(bytes)};
    t.PeriodMs = periodMs;
    t.BurstMs = burstMs;
    t.GapMs = gapMs;
    return t;
}

// A PLC polling station 1's output frequency every 50 ms, and station 1 answering it.
ForeignTraffic SecondMaster()
{
    ForeignTraffic t;
    t.Frames = {RtuFrame("010321030001"), RtuFrame("0103021388")};
    t.PeriodMs = 50;
    return t;
}

// Each character with a pause well inside the silence that ends a frame.
void Slowly(DriveBehindAdapter& line)
{
    line.drive.SetSplitReply(1, line.drive.config().framing == sim::Framing::Rtu ? 10 : 5);
}
void StrayEveryThird(DriveBehindAdapter& line)
{
    line.drive.SetStrayByte(7, line.drive.config().framing == sim::Framing::Rtu ? '\x5A' : 'Z', 3);
}
void LateGateway(DriveBehindAdapter& line) { line.relay.SetReadTurnaroundMs(80); }

INSTANTIATE_TEST_SUITE_P(, LineNoise,
    ::testing::Values(NoiseCase {"Rtu9600Every40ms", true, 9600, 16, Noise("\x5A", 40), Through::Question},
                      NoiseCase {"Rtu19200Every40ms", true, 19200, 1, Noise("\xA5", 40), Through::Answers},
                      NoiseCase {"AsciiColonEvery40ms", false, 9600, 16, Noise(":", 40), Through::Question},
                      NoiseCase {"RtuBursts", true, 9600, 16, Noise("\x5A", 40, 400, 600), Through::Answers},
                      NoiseCase {"AsciiBursts", false, 19200, 16, Noise("\x13:", 40, 400, 600), Through::Answers},
                      NoiseCase {"RtuSecondMaster", true, 19200, 1, SecondMaster(), Through::Either},
                      // A spike on an idle RS-485 line reads as FFh, the station every request goes to.
                      NoiseCase {"RtuStationEvery300ms", true, 19200, 16, Noise("\xFF", 300), Through::Answers},
                      NoiseCase {"AsciiColonEvery300ms", false, 9600, 16, Noise(":", 300), Through::Answers},
                      NoiseCase {"RtuStationBehindALateGateway", true, 19200, 16, Noise("\xFF", 300),
                                 Through::Answers, LateGateway},
                      NoiseCase {"AsciiStrayCharacterEveryThirdAnswer", false, 9600, 16, {}, Through::Answers,
                                 StrayEveryThird},
                      NoiseCase {"RtuStrayByteEveryThirdAnswer", true, 9600, 16, {}, Through::Answers,
                                 StrayEveryThird},
                      NoiseCase {"AsciiAnswerWithPauses", false, 9600, 16, {}, Through::Answers, Slowly},
                      NoiseCase {"RtuAnswerWithPauses", true, 9600, 16, {}, Through::Answers, Slowly}),
    [](const ::testing::TestParamInfo<NoiseCase>& info) { return std::string(info.param.name); });

// A drive that has gone silent on a line with a byte of noise every 2.9 s: every wait of the
// ladder, 3 s ones included, still ends as a time-out, and the question comes within the
// ladder's time, not after the 600 bytes that fill a reply.
TEST_F(LineNoise, ASilentDriveUnderSparseNoiseEndsInTheQuestion)
{
    DriveBehindAdapter line(Drive(19200, true));
    ASSERT_TRUE(line.started);
    ASSERT_TRUE(GoOnLine(19200, true)) << History().toStdString();
    // The drive falls silent between two polls: what a loaded machine did to the replies while
    // the link came on line (a time-out, a broken reply, the ladder begun) is over and counted
    // before.
    ASSERT_TRUE(linktest::QuietLink(form));
    const int timeoutsBefore = HistoryCount(kTimeout);
    const int brokenBefore = HistoryCount(kBroken);
    DialogService::QueueAnswer(platform::mrIgnore);
    line.drive.SetSilence();
    line.relay.SetForeignTraffic(Noise("\x5A", 2900));
    const qint64 start = LinkClockNs();
    form->TxTimer->start();
    ASSERT_TRUE(WaitUntil([&] { return Questions() > 0; }, kUnderLoadMs)) << History().toStdString();
    const qint64 tookMs = (LinkClockNs() - start) / kMs;
    std::cout << "[ figures  ] question after " << tookMs << " ms\n";
    // The ladder: 0.1 s, 0.5 s and three of 3 s, with the pause of 1 s between them.
    EXPECT_LT(tookMs, 30000);
    EXPECT_EQ(HistoryCount(kTimeout) - timeoutsBefore, 5) << History().toStdString();
    EXPECT_EQ(HistoryCount(kBroken) - brokenBefore, 0) << History().toStdString();
}

// The advanced tool's first wait, longer than the link's own limit, on a line with a byte of
// noise every 40 ms: the noise begins what the tool takes for its reply and never falls silent,
// yet the tool hears how its command ended at the bound from the sending: that first wait (the
// request's own time on the line with it), the answer's time and the silence that ends a frame.
TEST_F(LineNoise, TheAdvancedToolsLongFirstWaitEndsOnANoisyLine)
{
    DriveBehindAdapter line(Drive(19200, true));
    ASSERT_TRUE(line.started);
    ASSERT_TRUE(GoOnLine(19200, true)) << History().toStdString();
    form->OperatingMode = omAdvance;
    ASSERT_TRUE(linktest::QuietLink(form));
    AdvanceForm->FirstTimeout = 2000;
    AdvanceForm->SecondTimeout = 0;
    AdvanceForm->SendReady = 0;
    AdvanceForm->HandLinkOptions();
    line.relay.SetForeignTraffic(Noise("\x5A", 40));
    const QString command = QStringLiteral("FF0321000003");
    const qint64 before = form->FrameSentNs;
    form->QueueRequest(rkAdvanceCommand, command);
    form->TxTimer->start();
    ASSERT_TRUE(WaitUntil([&] { return form->FrameSentNs != before; }, kUnderLoadMs));
    const qint64 sent = form->FrameSentNs;
    ASSERT_FALSE(form->RequestQueue.Empty());
    const TRequestPolicy policy = form->RequestQueue.Front().Policy;
    ASSERT_TRUE(WaitUntil([&] { return AdvanceForm->SendReady == 1; }, kUnderLoadMs));
    const qint64 ended = LinkClockNs();

    // The bound from the link's own figures: the tool's first wait in ticks (at least the link's
    // limit and the least first-byte wait) with the request's ticks on the line, and its second
    // wait (none here); the longest answer to the read on the line; the silence.
    const TApdComPort& port = *form->ApdComPort1;
    const quint32 firstByteTicks =
        FirstByteTicks(qMax(policy.ToolFirstWaitTicks, form->ReplyTickLimit),
                       platform::WireTicks(RtuFrame(qPrintable(command)).size(), port), StoresParameter(command))
        + policy.ToolSecondWaitTicks;
    const qint64 bound = sent + qint64(firstByteTicks) * platform::LinkTickMs() * kMs
                       + platform::WireNs(LongestAnswerCharacters(command, false), port)
                       + FrameEndSilenceNs(form->ComSetupTimeout);
    std::cout << "[ figures  ] the tool's 2 s wait ended after " << (ended - sent) / kMs << " ms, its bound "
              << (bound - sent) / kMs << " ms\n";
    EXPECT_EQ(policy.ToolFirstWaitTicks * platform::LinkTickMs(), 2000u); // the tool's own 2 s
    EXPECT_TRUE(testsupport::EndedWithinItsBound(ended, bound, bound)) << History().toStdString();
}

// A late answer that a gateway passes on in two pieces, further apart than the hold before a send
// waits: a stored write goes while the rest is still held, and the rest comes in the write's wait.
// It is no start of the write's answer: the write keeps its 500 ms first-byte wait and is answered
// on its first sending, with no broken reply and no second sending.
TEST_F(LineNoise, AStoredWriteSentIntoTheRestOfALateFrameTakesItsOwnAnswer)
{
    DriveBehindAdapter line(Drive(19200, true));
    ASSERT_TRUE(line.started);
    ASSERT_TRUE(GoOnLine(19200, true)) << History().toStdString();
    ASSERT_TRUE(linktest::QuietLink(form));
    // The read's wait (about 110 ms) is over long before the answer comes, however late a loaded
    // machine brings the tick that ends it.
    line.relay.DelayNextReply(1500);
    line.relay.PauseNextReply(3, 250);
    line.relay.SetStoreMs(300);
    form->QueueRequest(rkRefreshRead, QStringLiteral("FF0321010001"));
    form->TxTimer->start();
    ASSERT_TRUE(WaitUntil([&] { return History().contains(kTimeout); }, kUnderLoadMs));
    form->TxTimer->stop(); // the next send is the test's: a write in place of the read's retry
    form->FlushQueues();
    form->TimeoutCount = 0;
    form->ReplyTickLimit = form->ComSetupTimeout;
    // The late answer's first piece has reached the program: nothing else is on its way.
    const qint64 received = form->CharactersReceived;
    ASSERT_TRUE(WaitUntil([&] { return form->CharactersReceived > received; }, kUnderLoadMs));
    const QString write = QStringLiteral("FF06000301F4");
    const qsizetype heard = line.RequestCount();
    const int timeouts = HistoryCount(kTimeout);
    form->ParameterInfo.WriteDone = 0;
    form->QueueRequest(rkWrite, write);
    form->TxTimerTimer();

    ASSERT_TRUE(WaitUntil([&] { return form->ParameterInfo.WriteDone == 1; }, kUnderLoadMs));
    EXPECT_EQ(form->ParameterInfo.RequestError, 0) << History().toStdString();
    EXPECT_EQ(line.Requests(heard).count(write), 1) << line.Requests(heard).join(' ').toStdString();
    EXPECT_EQ(HistoryCount(kTimeout), timeouts) << History().toStdString();
    EXPECT_EQ(HistoryCount(kBroken), 0) << History().toStdString();
}

// A read that went twice (its first sending met silence) owes the answer to that sending, and the
// link waits for it before the next request goes. Bytes that keep coming on the line (here the
// station's own number, as noise could bring it) draw that wait out by one answer's time at most:
// the next request goes, noise or not.
TEST_F(LineNoise, TheWaitForAnOwedAnswerEndsUnderNoise)
{
    DriveBehindAdapter line(Drive(19200, true));
    ASSERT_TRUE(line.started);
    ASSERT_TRUE(GoOnLine(19200, true)) << History().toStdString();
    ASSERT_TRUE(linktest::QuietLink(form));
    const quint32 firstLimit = form->ReplyTickLimit;
    const int timeouts = HistoryCount(kTimeout);
    const int broken = HistoryCount(kBroken);
    line.drive.SetSilence(1);
    form->ParameterInfo.ReadDone = 0;
    const QString read = QStringLiteral("FF0321010001");
    form->QueueRequest(rkRefreshRead, read);
    form->TxTimer->start();
    ASSERT_TRUE(WaitUntil([&] { return HistoryCount(kTimeout) > timeouts; }, kUnderLoadMs));
    // The read's first sending, and the ladder's limit for its retry (the retry waits a second).
    const qint64 firstSent = form->FrameSentNs;
    const quint32 retryLimit = form->ReplyTickLimit;
    ASSERT_TRUE(WaitUntil([&] { return form->ParameterInfo.ReadDone == 1; }, kUnderLoadMs)) << History().toStdString();
    const qint64 through = LinkClockNs();
    const qint64 sent = form->FrameSentNs;
    // The noise begins once the answer is in, so that it falls in the wait for the owed one and
    // never inside the answer taken (a byte there breaks it, and the read goes a third time).
    line.relay.SetForeignTraffic(Noise("\xFF", 40));
    ASSERT_TRUE(WaitUntil([&] { return form->FrameSentNs != sent; }, kUnderLoadMs)) << History().toStdString();
    const qint64 next = form->FrameSentNs;
    // The read went twice: its first sending timed out, its second was answered.
    ASSERT_EQ(HistoryCount(kTimeout), timeouts + 1) << History().toStdString();
    ASSERT_EQ(HistoryCount(kBroken), broken) << History().toStdString();
    ASSERT_GT(sent, firstSent);

    // The bound from the link's own figures. The longest wait the read was given (the ladder's
    // after its time-out), and the drive's turnaround as the answer it took shows it: that answer
    // is counted as the first sending's, taken between the second sending and the read's end here,
    // and no turnaround counts above that longest wait and the ladder's pause. The owed answer
    // comes by that turnaround after the last sending, with a frame's silence and a quarter of the
    // turnaround to spare, or by the longest wait; bytes that could begin it draw the wait out by
    // the longest answer's time and the silence at most.
    const TApdComPort& port = *form->ApdComPort1;
    const qint64 tick = qint64(platform::LinkTickMs()) * kMs;
    const quint32 wireTicks = platform::WireTicks(RtuFrame(qPrintable(read)).size(), port);
    const qint64 longestWait =
        qint64(FirstByteTicks(qMax(firstLimit, retryLimit), wireTicks, StoresParameter(read))) * tick;
    const qint64 silence = FrameEndSilenceNs(form->ComSetupTimeout);
    const auto owedEnd = [&](qint64 answered) {
        const qint64 turnaround = qMin(answered - firstSent, longestWait + qint64(LadderRetryGapMs) * kMs);
        return qMax(sent + longestWait, sent + turnaround + silence + turnaround / 4);
    };
    const qint64 longestAnswer = platform::WireNs(LongestAnswerCharacters(read, false), port);
    const qint64 earliest = owedEnd(sent);
    const qint64 latest = owedEnd(through) + longestAnswer + silence;
    std::cout << "[ figures  ] the next request went " << (next - through) / kMs
              << " ms after the read was through, " << (next - sent) / kMs << " ms after its last sending; bound "
              << (earliest - sent) / kMs << " to " << (latest - sent) / kMs << " ms\n";
    EXPECT_TRUE(testsupport::EndedWithinItsBound(next, earliest, latest)) << History().toStdString();
}

// ---- stored writes on a line with a spike now and then -----------------------------------------

struct StoreCase {
    const char* name;
    bool rtu;
    int baud;
    const char* noise; // one byte every 300 ms
};

void PrintTo(const StoreCase& c, std::ostream* os)
{
    *os << c.name;
}

class StoredWritesOnANoisyLine : public OnNoisyLine, public ::testing::WithParamInterface<StoreCase> {};

// The drive stores a write in 200 ms; a noise byte (the station FFh in RTU, a colon in ASCII)
// reaches the program every 300 ms. Ten writes of one parameter, each waited for: the noise byte
// that comes ahead of an answer ends no wait, so nothing goes twice but where the line broke an
// answer itself (a broken reply that shows more than the noise byte), and the value read back is
// the last one written.
TEST_P(StoredWritesOnANoisyLine, NothingGoesTwiceButWhereTheAnswerItselfBroke)
{
    const StoreCase c = GetParam();
    testsupport::AdapterSettings adapter;
    adapter.StoreMs = 200;
    DriveBehindAdapter line(Drive(c.baud, c.rtu), adapter);
    ASSERT_TRUE(line.started);
    ASSERT_TRUE(GoOnLine(c.baud, c.rtu)) << History().toStdString();
    ASSERT_TRUE(linktest::QuietLink(form));
    const qsizetype from = line.RequestCount();
    const int linesFrom = int(HistoryLines().size());
    line.relay.SetForeignTraffic(Noise(c.noise, 300));
    QStringList written;
    for (int i = 0; i < 10; ++i) {
        const QString write = QStringLiteral("FF060003") + QString::number(500 + 10 * i, 16).toUpper().rightJustified(4, QLatin1Char('0'));
        written << write;
        form->ParameterInfo.WriteDone = 0;
        form->QueueRequest(rkWrite, write);
        if (!form->RxTimer->isActive())
            form->TxTimer->start();
        ASSERT_TRUE(WaitUntil([&] { return form->ParameterInfo.WriteDone == 1; }, kUnderLoadMs)) << History().toStdString();
    }
    line.relay.StopForeignTraffic();
    const QStringList lines = HistoryLines().mid(linesFrom);
    // A broken reply the noise byte alone made shows that byte alone.
    const QString lone = kBroken + QStringLiteral(" !! Receive Data > ") + (c.rtu ? QStringLiteral("FF") : QStringLiteral(":"));
    int brokenAnswers = 0;
    for (const QString& l : lines)
        brokenAnswers += l.contains(kBroken) && !l.endsWith(lone) ? 1 : 0;
    int twice = 0;
    const QStringList heard = line.Requests(from);
    for (const QString& w : written)
        twice += heard.count(w) > 1 ? heard.count(w) - 1 : 0;
    std::cout << "[ figures  ] " << c.name << ": " << twice << " writes went again, " << brokenAnswers
              << " broken answers, " << HistoryCount(kTimeout) << " time-outs\n";
    int lones = 0;
    for (const QString& l : lines)
        lones += l.endsWith(lone) ? 1 : 0;
    EXPECT_EQ(lones, 0) << lines.join('\n').toStdString();
    EXPECT_LE(twice, brokenAnswers) << lines.join('\n').toStdString();
    EXPECT_EQ(line.drive.ParameterValue(0, 3).value_or(0), 590);
}

INSTANTIATE_TEST_SUITE_P(, StoredWritesOnANoisyLine,
    ::testing::Values(StoreCase {"RtuStation19200", true, 19200, "\xFF"},
                      StoreCase {"AsciiColon9600", false, 9600, ":"}),
    [](const ::testing::TestParamInfo<StoreCase>& info) { return std::string(info.param.name); });

// ---- a drive that answers wrong -------------------------------------------------------------------

struct WrongCase {
    const char* name;
    bool rtu;
    bool onLine;    // else from the start: during the identification
    bool badCheck;  // else the wrong length: a read answered with a register too few
    const char* told; // the history line that tells it
};

void PrintTo(const WrongCase& c, std::ostream* os)
{
    *os << c.name;
}

class ADriveThatAnswersWrong : public OnNoisyLine, public ::testing::WithParamInterface<WrongCase> {};

// A drive that answers, wrongly, is told so, as the reply check tells it: never as a time-out,
// which would send a technician to the cable and the power. During the identification five wrong
// lengths end in "Initial drive failed !!", a failed check in the question to try again; on line
// five failed checks in a row end in the question, wrong lengths are dropped with their line.
TEST_P(ADriveThatAnswersWrong, IsToldAsTheCheckTellsItNeverAsATimeOut)
{
    const WrongCase c = GetParam();
    DriveBehindAdapter line(Drive(19200, c.rtu));
    ASSERT_TRUE(line.started);
    const auto spoil = [&] {
        if (c.badCheck)
            line.drive.SetBadChecksum();
        else
            line.drive.SetWrongRegisterCount(1);
    };
    if (c.onLine) {
        ASSERT_TRUE(GoOnLine(19200, c.rtu)) << History().toStdString();
        ASSERT_TRUE(linktest::QuietLink(form));
    }
    const int timeouts = HistoryCount(kTimeout);
    const int told = HistoryCount(QString::fromLatin1(c.told));
    DialogService::QueueAnswer(platform::mrCancel);
    DialogService::QueueAnswer(platform::mrOk);
    spoil();
    const qint64 start = LinkClockNs();
    if (c.onLine)
        form->TxTimer->start();
    else
        linktest::StartLink(*form, c.rtu, 19200);
    const bool fails = !c.onLine && !c.badCheck;
    // On line a wrong length is dropped with its line, and the polls go on; anything else asks.
    if (c.onLine && !c.badCheck)
        ASSERT_TRUE(WaitUntil([&] { return HistoryCount(QString::fromLatin1(c.told)) >= told + 5; }, kUnderLoadMs))
            << History().toStdString();
    else
        ASSERT_TRUE(WaitUntil([&] { return Questions() > 0; }, kUnderLoadMs)) << History().toStdString();
    const qint64 tookMs = (LinkClockNs() - start) / kMs;
    std::cout << "[ figures  ] " << c.name << ": told after " << tookMs << " ms, "
              << HistoryCount(QString::fromLatin1(c.told)) - told << " lines\n";
    EXPECT_LT(tookMs, 8000) << History().toStdString();
    EXPECT_GE(HistoryCount(QString::fromLatin1(c.told)) - told, fails ? 5 : 1) << History().toStdString();
    EXPECT_EQ(HistoryCount(kTimeout), timeouts) << History().toStdString();
    if (fails) {
        bool failed = false;
        for (const platform::ShownDialog& d : DialogService::Shown())
            failed = failed || d.text == QStringLiteral("Initial drive failed !!");
        EXPECT_TRUE(failed) << History().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(, ADriveThatAnswersWrong,
    ::testing::Values(WrongCase {"WrongLengthWhileIdentifyingRtu", true, false, false, "Receive data length is not correct !!"},
                      WrongCase {"WrongLengthWhileIdentifyingAscii", false, false, false, "Receive data length is not correct !!"},
                      WrongCase {"FailsEveryCheckWhileIdentifyingRtu", true, false, true, "Checksum Error !!"},
                      WrongCase {"WrongLengthOnLineAscii", false, true, false, "Receive data length is not correct !!"},
                      WrongCase {"FailsEveryCheckOnLineRtu", true, true, true, "Checksum Error !!"},
                      WrongCase {"FailsEveryCheckOnLineAscii", false, true, true, "Checksum Error !!"}),
    [](const ::testing::TestParamInfo<WrongCase>& info) { return std::string(info.param.name); });

} // namespace
