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
#include "support/LinkReplyTimes.h"
#include "support/MainHistory.h"
#include "support/MainThreadHeldBack.h"
#include "support/OnLineMainWindow.h"
#include "support/PortArrivals.h"
#include "support/RunAgain.h"
#include "support/WaitBound.h"
#include "link/LinkTestSupport.h"

#include "advanced/Advance.h"
#include "app/Com_setup.h"
#include "app/MainForm.h"
#include "app/link/FrameBuilder.h"
#include "app/link/LinkClock.h"
#include "app/link/LinkHistoryTexts.h"
#include "platform/DialogService.h"
#include "platform/LinkTick.h"
#include "project/Connect.h"
#include "sim/SimFraming.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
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
constexpr qint64 kSecondNs = 1000 * kMs;
// The link's longest wait: the ladder's 3 s for a first byte, the answer, the silence, the
// ladder's pause of 1 s, and a hold for a late frame; and room for a loaded machine's ticks.
constexpr qint64 kLongestGapNs = 6000 * kMs;
// The ladder's time: its five first-byte waits (0.1 s, 0.5 s, three of 3 s) and the four pauses
// of 1 s between them, each wait's answer and silence, and room for a loaded machine's ticks.
constexpr qint64 kLadderNs = 16000 * kMs;
constexpr int kWatchMs = 10000;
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
    qint64 startNs = 0;    // when the watch began (LinkClockNs)
    qint64 watchedNs = 0;  // the watch's length, drawn out while its row's verdict was still open
    QList<qint64> goodNs;     // when each good answer was seen, from the start of the watch
    QList<qint64> toldNs;     // when each question was asked
    // When the time-out ladder stepped (a time-out, or a sending that heard no word from the
    // drive), and the count it stepped to.
    QList<std::pair<qint64, int>> ladderSteps;
    QStringList lines;     // the history's lines of the watch
};

// What gets through: a good answer (or the question) every second of the watch, but for the
// steps the time-out ladder takes; or (where the line lets none through whole) the question within
// the ladder's time; or either: no stretch without a good answer or the question outlasts the
// ladder's time.
enum class Through { Answers, Question, Either };

// What else the row is about, beyond what gets through.
enum class About {
    Line,   // what gets through alone: the line breaks most answers, or slows them
    Spike,  // a noise byte now and then, a whole answer between: no broken reply is the noise byte
            // alone or the noise ahead of a whole answer, and a request goes again only for an
            // answer the line broke or for silence
    Stray,  // a stray character inside answers: each answer it broke is told as a broken reply,
            // never as silence
};

struct NoiseCase {
    const char* name;
    bool rtu;
    int baud;
    int latencyMs;
    ForeignTraffic traffic; // none without frames
    Through through;
    About about;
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

    // Runs the program for `ms` with the line as it is, and tells what the link did. Where what
    // gets through is the question, the watch goes on until it comes or the ladder's time has
    // passed; where it is either, until no stretch without a good answer or a question is left
    // open that could still outlast the ladder's time.
    Seen Watch(int ms, Through through)
    {
        Seen seen;
        const qint64 start = LinkClockNs();
        seen.startNs = start;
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
        int seenLadder = form->TimeoutCount;
        const auto open = [&](qint64 now) {
            if (now - start < qint64(ms) * kMs)
                return true;
            if (through == Through::Question)
                return seen.firstQuestionNs < 0 && now - start < kLadderNs;
            if (through == Through::Either)
                return now - lastTold > kSecondNs && now - lastTold < kLadderNs;
            return false;
        };
        while (open(LinkClockNs())) {
            testsupport::Pump(5);
            const qint64 now = LinkClockNs();
            if (seen.firstQuestionNs < 0 && Questions() > questions)
                seen.firstQuestionNs = now - start;
            if (Questions() > seenQuestions)
                seen.toldNs.append(now - start);
            if (form->TimeoutCount > seenLadder)
                seen.ladderSteps.append({now - start, form->TimeoutCount});
            seenLadder = form->TimeoutCount;
            // Answers taken that were no broken reply, or a question: the user hears of the link. (A
            // start that fell silent is told as a broken reply, counted as an answer or not.)
            const qint64 goodNow =
                qMax<qint64>(0, (form->RequestsAnswered - seenAnswered) - (HistoryCount(kBroken) - seenBroken));
            seen.good += goodNow;
            for (qint64 i = 0; i < goodNow; ++i)
                seen.goodNs.append(now - start);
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
        seen.questions = Questions() - questions;
        seen.historyLines = int(HistoryLines().size()) - lines;
        seen.lines = HistoryLines().mid(lines);
        seen.watchedNs = LinkClockNs() - start;
        return seen;
    }
};

class LineNoise : public OnNoisyLine, public ::testing::WithParamInterface<NoiseCase> {};

// What one step of the time-out ladder may cost: the pause of a second before the retry, the
// retry's first-byte wait (the ladder's 500 ms after its first step, 3 s after the others), its
// answer and a loaded machine's ticks.
qint64 LadderStepNs(int count)
{
    return (LadderRetryGapMs + (count <= 1 ? StoreWaitMs : 3000) + 200) * kMs;
}

// The stretches of the watch (their lengths in ms) in which the user heard nothing of the link,
// neither a good answer nor the question, for longer than a second and the steps of the time-out
// ladder whose cost reaches into it (a step's wait, or after the answer that ended it the wait
// for the answers its request still owes, which is as long), and the time a loaded machine held
// the program's thread back in it (measured: a link that stands still is never excused by it).
QList<qint64> SilentStretchesMs(const Seen& seen)
{
    QList<qint64> told = seen.goodNs + seen.toldNs;
    std::sort(told.begin(), told.end());
    told.prepend(0);
    told.append(seen.watchedNs);
    QList<qint64> stretches;
    for (qsizetype i = 1; i < told.size(); ++i) {
        const qint64 from = told[i - 1];
        const qint64 to = told[i];
        qint64 allowed = kSecondNs + testsupport::MainThreadHeldBackNs(seen.startNs + from, seen.startNs + to);
        for (const auto& [ns, count] : seen.ladderSteps)
            allowed += ns <= to && ns + LadderStepNs(count) >= from ? LadderStepNs(count) : 0;
        if (to - from > allowed)
            stretches << (to - from) / kMs;
    }
    return stretches;
}

// The bytes that make up single-byte noise (a spike, a colon, a control character and a colon):
// none where the traffic is whole frames.
QByteArray NoiseBytes(const ForeignTraffic& traffic)
{
    QByteArray bytes;
    for (const QByteArray& frame : traffic.Frames) {
        if (frame.size() > 2)
            return {};
        bytes += frame;
    }
    return bytes;
}

// Bytes received as the history spells them (MainHistory.h's Spelled), back to bytes.
QByteArray Unspelled(const QString& text, bool rtu)
{
    if (rtu)
        return QByteArray::fromHex(text.toLatin1());
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.mid(i, 2) == QLatin1String("\\x") && i + 4 <= text.size()) {
            bytes += QByteArray::fromHex(text.mid(i + 2, 2).toLatin1());
            i += 3;
        } else {
            bytes += char(text[i].toLatin1());
        }
    }
    return bytes;
}

// A whole frame with a good check, as the drive frames it.
bool WholeGoodFrame(const QByteArray& bytes, bool rtu)
{
    if (rtu)
        return bytes.size() >= 4 && sim::BuildFrame(sim::Framing::Rtu, bytes.chopped(2)) == bytes;
    if (bytes.size() < 7 || !bytes.startsWith(':') || !bytes.endsWith("\r\n"))
        return false;
    const QByteArray message = QByteArray::fromHex(bytes.mid(1, bytes.size() - 5));
    return sim::BuildFrame(sim::Framing::Ascii, message) == bytes;
}

// The stray character the drive puts inside every third answer (StrayEveryThird).
QByteArray Stray(bool rtu)
{
    return rtu ? QByteArray("\x5A") : QByteArray("Z");
}

// The bytes a broken reply's line shows; none for any other line.
QByteArray BrokenReplyBytes(const QString& line, bool rtu)
{
    const QString told = kBroken + QStringLiteral(" !! Receive Data > ");
    return line.startsWith(told) ? Unspelled(line.mid(told.size()), rtu) : QByteArray();
}

// A broken reply the noise made: the noise alone, or the noise ahead of a whole good answer.
bool MadeOfNoise(const QString& line, const QByteArray& noise, bool rtu)
{
    if (noise.isEmpty())
        return false;
    const QByteArray bytes = BrokenReplyBytes(line, rtu);
    for (qsizetype ahead = 0; ahead < bytes.size() && noise.contains(bytes[ahead]); ++ahead) {
        if (ahead + 1 == bytes.size() || WholeGoodFrame(bytes.mid(ahead + 1), rtu))
            return true;
    }
    return false;
}

// The history's messages as they are told, each with the moment it was told and the sending the
// link made last, both on the link's clock: a verdict is told in the reply tick that ends its
// sending's wait, before the request goes again. Counting ends with Stop() or destruction.
class MessagesTold {
public:
    struct Told {
        QString message;
        qint64 atNs;
        qint64 sentNs;
    };

    explicit MessagesTold(TMainForm& form) : form_(form), blocks_(Lines())
    {
        watch_ = QObject::connect(form.MessageMemo, &QPlainTextEdit::textChanged, form.MessageMemo, [this] {
            const int blocks = Lines();
            if (blocks == blocks_)
                return;
            // Every line added since the last change, not only the last one.
            const QTextDocument& document = *form_.MessageMemo->document();
            for (int b = blocks_; b < blocks; ++b)
                told_.append({testsupport::HistoryMessage(document.findBlockByNumber(b).text()), LinkClockNs(),
                              form_.FrameSentNs});
            blocks_ = blocks;
        });
    }
    ~MessagesTold() { Stop(); }
    MessagesTold(const MessagesTold&) = delete;
    MessagesTold& operator=(const MessagesTold&) = delete;

    void Stop() { QObject::disconnect(watch_); }
    const QList<Told>& Messages() const { return told_; }

private:
    // The lines the pane holds: an empty pane holds one empty block, which its first line fills.
    int Lines() const
    {
        const QTextDocument& document = *form_.MessageMemo->document();
        return document.isEmpty() ? 0 : document.blockCount();
    }

    TMainForm& form_;
    int blocks_;
    QMetaObject::Connection watch_;
    QList<Told> told_;
};

// Whether a time-out told was a wait in which the program took something in: what came was told
// as silence. A wait that took nothing in timed out rightly, however late a loaded machine then
// brought the answer (the pseudo-terminals hold bytes back where the drive's side cannot see it).
bool TookInBeforeItsTimeout(const MessagesTold::Told& told, const testsupport::PortArrivals& arrivals)
{
    const std::vector<qint64>& times = arrivals.Times();
    return std::any_of(times.cbegin(), times.cend(),
                       [&](qint64 at) { return at > told.sentNs && at <= told.atNs; });
}

// The time-outs told whose wait took something in.
int TimeoutsOverAnAnswer(const QList<MessagesTold::Told>& told, const testsupport::PortArrivals& arrivals)
{
    return int(std::count_if(told.cbegin(), told.cend(), [&](const MessagesTold::Told& t) {
        return t.message.startsWith(kTimeout) && TookInBeforeItsTimeout(t, arrivals);
    }));
}

// The time-outs told over an answer a stray character broke: the answer, dropped as late right
// after, carried the stray, and it had come in the wait.
int TimeoutsOverAStray(const QList<MessagesTold::Told>& told, bool rtu, const testsupport::PortArrivals& arrivals)
{
    const QString dropped = LateReplyText();
    int count = 0;
    for (qsizetype i = 0; i < told.size(); ++i) {
        if (!told[i].message.startsWith(kTimeout) || !TookInBeforeItsTimeout(told[i], arrivals))
            continue;
        for (qsizetype j = i + 1; j < told.size() && told[j].message.startsWith(dropped); ++j) {
            if (Unspelled(told[j].message.mid(dropped.size()), rtu).contains(Stray(rtu))) {
                ++count;
                break;
            }
        }
    }
    return count;
}

// A broken reply of the noise alone that is rightly its sending's verdict: nothing of an answer is
// in it (noise ahead of an answer is never one), and it was told no earlier than the end of the
// sending's first-byte wait on the program's clock, from the link's own figures at the sending.
// A loaded machine that holds the answer back past that wait makes one (the link asks again at
// once, and the answer is owed); a link that ends a lone noise byte as a broken reply once the
// silence after it has passed tells it before the wait is over. `why` gets the figures of each.
bool NoiseEndedAWaitThatRanOut(const MessagesTold::Told& told, const QByteArray& noise, bool rtu,
                               testsupport::LinkReplyTimes<TMainForm>& times, QStringList& why)
{
    const QByteArray bytes = BrokenReplyBytes(told.message, rtu);
    if (bytes.isEmpty() || !std::all_of(bytes.cbegin(), bytes.cend(), [&](char b) { return noise.contains(b); }))
        return false;
    const qint64 firstByteEnd = times.FirstByteEndNs(told.sentNs);
    why << QStringLiteral("told %1 ms after its sending, its first-byte wait %2 ms")
               .arg((told.atNs - told.sentNs) / kMs)
               .arg(firstByteEnd < 0 ? -1 : (firstByteEnd - told.sentNs) / kMs);
    return firstByteEnd >= 0 && told.atNs >= firstByteEnd;
}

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

    testsupport::LinkReplyTimes<TMainForm> times(*form);
    const testsupport::PortArrivals arrivals(*form->ApdComPort1);
    c.answers(line);
    if (!c.traffic.Frames.isEmpty())
        line.relay.SetForeignTraffic(c.traffic);
    MessagesTold told(*form);
    const Seen seen = Watch(kWatchMs, c.through);
    told.Stop();
    line.relay.StopForeignTraffic();
    line.drive.ClearFaults();
    line.relay.SetReadTurnaroundMs(testsupport::AdapterSettings().ReadTurnaroundMs);
    std::cout << "[ figures  ] " << c.name << ": " << seen.sendings << " sent, " << seen.good
              << " good, " << seen.broken << " broken, " << seen.timeouts << " time-outs, "
              << seen.questions << " questions, " << seen.historyLines << " history lines, "
              << seen.longestUntoldNs / kMs << " ms longest without an answer or a question, longest gap "
              << seen.longestGapNs / kMs << " ms, " << line.relay.ForeignBytesSent() << " foreign bytes, watched "
              << seen.watchedNs / kMs << " ms\n";
    if (qEnvironmentVariableIsSet("TORQUIN_SHOW_HISTORY"))
        std::cout << History().toStdString() << "\n";

    // The link never stands still: each request is decided within its bound and the next goes.
    EXPECT_LT(seen.longestGapNs, kLongestGapNs) << History().toStdString();
    EXPECT_GE(seen.sendings, 3) << History().toStdString();
    // A few lines a request, never one a byte: its broken reply or time-out, what was dropped in
    // its wait, and what was dropped between it and the next (bytes of no frame, a late frame).
    EXPECT_LE(seen.historyLines, 4 * seen.sendings + 3) << History().toStdString();
    // A good answer every second, or the user asked within the ladder's time: never a link
    // that shows "On Line" while nothing comes through and nobody is told.
    if (c.through == Through::Answers)
        EXPECT_EQ(SilentStretchesMs(seen), QList<qint64>()) << History().toStdString();
    else if (c.through == Through::Question)
        EXPECT_TRUE(seen.firstQuestionNs >= 0 && seen.firstQuestionNs <= kLadderNs) << History().toStdString();
    else
        EXPECT_LT(seen.longestUntoldNs, kLadderNs) << History().toStdString();

    if (c.about == About::Spike) {
        // A request goes again only after a verdict on its sending: an answer the line broke (more
        // than the noise that came ahead of it), or a time-out. The noise alone sends nothing again,
        // but where it ended a wait that had run its whole first-byte wait: then it stands for the
        // time-out, however late a loaded machine brought the answer.
        const QByteArray noise = NoiseBytes(c.traffic);
        QStringList why;
        int ranOut = 0;
        for (const MessagesTold::Told& t : told.Messages())
            ranOut += NoiseEndedAWaitThatRanOut(t, noise, c.rtu, times, why) ? 1 : 0;
        const int noiseMade = int(std::count_if(seen.lines.cbegin(), seen.lines.cend(),
                                                [&](const QString& l) { return MadeOfNoise(l, noise, c.rtu); }))
                            - ranOut;
        std::cout << "[ figures  ] " << c.name << ": " << why.size() << " broken replies of the noise alone, "
                  << ranOut << " of them at the end of a wait that ran out" << (why.isEmpty() ? "" : ": ")
                  << why.join(QStringLiteral("; ")).toStdString() << "\n";
        EXPECT_EQ(noiseMade, 0) << why.join('\n').toStdString() << "\n" << History().toStdString();
        EXPECT_LE(seen.sendings - seen.good, seen.broken - noiseMade + seen.timeouts + 1) << History().toStdString();
    } else if (c.about == About::Stray) {
        // Each answer the stray character broke is told as the check tells it, never as silence: a
        // time-out is the machine's only where what came late for it carried no stray character, or
        // where its wait took nothing in.
        EXPECT_GE(seen.broken, 1) << History().toStdString();
        EXPECT_EQ(TimeoutsOverAStray(told.Messages(), c.rtu, arrivals), 0) << History().toStdString();
    }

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
    line.drive.SetStrayByte(7, Stray(line.drive.config().framing == sim::Framing::Rtu).front(), 3);
}
void LateGateway(DriveBehindAdapter& line) { line.relay.SetReadTurnaroundMs(80); }

INSTANTIATE_TEST_SUITE_P(, LineNoise,
    ::testing::Values(NoiseCase {"Rtu9600Every40ms", true, 9600, 16, Noise("\x5A", 40), Through::Question, About::Line},
                      NoiseCase {"Rtu19200Every40ms", true, 19200, 1, Noise("\xA5", 40), Through::Answers, About::Line},
                      NoiseCase {"AsciiColonEvery40ms", false, 9600, 16, Noise(":", 40), Through::Question, About::Line},
                      NoiseCase {"RtuBursts", true, 9600, 16, Noise("\x5A", 40, 400, 600), Through::Answers, About::Line},
                      NoiseCase {"AsciiBursts", false, 19200, 16, Noise("\x13:", 40, 400, 600), Through::Answers, About::Line},
                      NoiseCase {"RtuSecondMaster", true, 19200, 1, SecondMaster(), Through::Either, About::Line},
                      // A spike on an idle RS-485 line reads as FFh, the station every request goes to.
                      NoiseCase {"RtuStationEvery300ms", true, 19200, 16, Noise("\xFF", 300), Through::Answers, About::Spike},
                      NoiseCase {"AsciiColonEvery300ms", false, 9600, 16, Noise(":", 300), Through::Answers, About::Spike},
                      NoiseCase {"RtuStationBehindALateGateway", true, 19200, 16, Noise("\xFF", 300),
                                 Through::Answers, About::Spike, LateGateway},
                      NoiseCase {"AsciiStrayCharacterEveryThirdAnswer", false, 9600, 16, {}, Through::Answers,
                                 About::Stray, StrayEveryThird},
                      NoiseCase {"RtuStrayByteEveryThirdAnswer", true, 9600, 16, {}, Through::Answers, About::Stray,
                                 StrayEveryThird},
                      NoiseCase {"AsciiAnswerWithPauses", false, 9600, 16, {}, Through::Answers, About::Line, Slowly},
                      NoiseCase {"RtuAnswerWithPauses", true, 9600, 16, {}, Through::Answers, About::Line, Slowly}),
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
    constexpr int kHead = 3;
    line.relay.PauseNextReply(kHead, 250);
    line.relay.SetStoreMs(300);
    const qint64 receivedBefore = form->CharactersReceived;
    // The read's own time-out: one a loaded machine brought while going on line may stand before it.
    const int timeoutsBefore = HistoryCount(kTimeout);
    form->QueueRequest(rkRefreshRead, QStringLiteral("FF0321010001"));
    form->TxTimer->start();
    ASSERT_TRUE(WaitUntil([&] { return HistoryCount(kTimeout) > timeoutsBefore; }, kUnderLoadMs));
    form->TxTimer->stop(); // the next send is the test's: a write in place of the read's retry
    form->FlushQueues();
    form->TimeoutCount = 0;
    form->ReplyTickLimit = form->ComSetupTimeout;
    // The late answer's first piece has reached the program, its rest not yet.
    ASSERT_TRUE(WaitUntil([&] { return form->CharactersReceived - receivedBefore >= kHead; }, kUnderLoadMs))
        << "requests: " << line.Requests().join(' ').toStdString() << "\npackets: " << [&] {
               QStringList packets;
               for (const auto& p : line.relay.Packets())
                   packets << QString::fromLatin1(p.Bytes.toHex());
               return packets.join(' ').toStdString();
           }() << "\nreceived " << form->CharactersReceived - receivedBefore << "\n" << History().toStdString();
    const QString write = QStringLiteral("FF06000301F4");
    const qsizetype heard = line.RequestCount();
    const int timeouts = HistoryCount(kTimeout);
    form->ParameterInfo.WriteDone = 0;
    form->QueueRequest(rkWrite, write);
    const qint64 receivedAtTheWrite = form->CharactersReceived - receivedBefore;
    form->TxTimerTimer();
    if (receivedAtTheWrite > kHead) {
        // A loaded machine held this test back past the gateway's pause: the rest had come before
        // the write could go, and the run shows nothing of a write sent into it.
        if (!testsupport::LastAttempt()) {
            testsupport::MarkForAnotherRun("the late answer's rest came before the write could go");
            ASSERT_TRUE(WaitUntil([&] { return form->ParameterInfo.WriteDone == 1; }, kUnderLoadMs));
            GTEST_SKIP() << "the late answer's rest came before the write could go; run again";
        }
        ADD_FAILURE() << "in every run the late answer's rest came before the write could go";
    }

    ASSERT_TRUE(WaitUntil([&] { return form->ParameterInfo.WriteDone == 1; }, kUnderLoadMs));
    EXPECT_EQ(form->ParameterInfo.RequestError, 0) << History().toStdString();
    EXPECT_EQ(line.Requests(heard).count(write), 1) << line.Requests(heard).join(' ').toStdString();
    EXPECT_EQ(HistoryCount(kTimeout), timeouts) << History().toStdString();
    EXPECT_EQ(HistoryCount(kBroken), 0) << History().toStdString();
}

// A read that went twice owes the answer to its second sending once the first sending's late
// answer has been taken for it (behind a gateway slower than the read's wait, the answers come in
// the order of the sendings), and the link waits for it before the next request goes. A noise
// byte ahead of that answer (a spike, FFh, the station itself) makes it no less the owed answer:
// the next request goes once it has come, not at the latest the link would have waited for it.
TEST_F(LineNoise, TheWaitForAnOwedAnswerEndsWhenItComesBehindNoise)
{
    DriveBehindAdapter line(Drive(19200, true));
    ASSERT_TRUE(line.started);
    ASSERT_TRUE(GoOnLine(19200, true)) << History().toStdString();
    ASSERT_TRUE(linktest::QuietLink(form));
    const int timeouts = HistoryCount(kTimeout);
    const int broken = HistoryCount(kBroken);
    // The first sending's answer comes 1.5 s late: past its wait and the ladder's second, inside
    // the retry's wait, which takes it.
    line.relay.DelayNextReply(1500);
    form->ParameterInfo.ReadDone = 0;
    const QString read = QStringLiteral("FF0321010001");
    form->QueueRequest(rkRefreshRead, read);
    form->TxTimer->start();
    ASSERT_TRUE(WaitUntil([&] { return HistoryCount(kTimeout) > timeouts; }, kUnderLoadMs)) << History().toStdString();
    // The retry's own answer follows 300 ms after, a noise byte ahead of it. Nothing is on its
    // way to the program now: every byte from here on is counted.
    line.relay.SendAheadOfNextReply(QByteArray("\xFF"));
    line.relay.PauseNextReply(0, 300);
    testsupport::PortArrivals arrivals(*form->ApdComPort1);
    const qsizetype answer = RtuFrame("FF03020000").size();
    ASSERT_TRUE(WaitUntil([&] { return form->ParameterInfo.ReadDone == 1; }, kUnderLoadMs)) << History().toStdString();
    const qint64 sent = form->FrameSentNs;
    ASSERT_TRUE(WaitUntil([&] { return form->FrameSentNs != sent; }, kUnderLoadMs)) << History().toStdString();
    const qint64 next = form->FrameSentNs;
    // The read went twice: its first sending timed out, its second took the first's answer.
    ASSERT_EQ(HistoryCount(kTimeout), timeouts + 1) << History().toStdString();
    ASSERT_EQ(HistoryCount(kBroken), broken) << History().toStdString();

    // When the owed answer was in, as the program took it in: the late answer, the noise byte
    // and the owed answer, in whatever deliveries the adapter made of them.
    qint64 owedIn = -1;
    qsizetype taken = 0;
    for (size_t i = 0; i < arrivals.Times().size() && owedIn < 0; ++i) {
        taken += arrivals.Counts()[i];
        if (taken >= 2 * answer + 1)
            owedIn = arrivals.Times()[i];
    }
    ASSERT_GE(owedIn, 0) << "the owed answer never came\n" << History().toStdString();
    // Once it is in, the next request goes; at the latest the line's silence after it, were the
    // noise byte still taken for a late frame under way.
    const qint64 silence = FrameEndSilenceNs(form->ComSetupTimeout);
    std::cout << "[ figures  ] the next request went " << (next - sent) / kMs << " ms after the retry, "
              << (next - owedIn) / kMs << " ms after the owed answer came " << (owedIn - sent) / kMs
              << " ms after the retry; bound " << silence / kMs << " ms\n";
    EXPECT_TRUE(testsupport::EndedWithinItsBound(next, owedIn, owedIn + silence)) << History().toStdString();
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
// the last one written. A broken reply of the noise byte alone is the link's fault but where it
// ended a wait that had run its whole first-byte wait (a loaded machine held the answer back past
// it): then it stands for a time-out, and its request rightly goes again.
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
    testsupport::LinkReplyTimes<TMainForm> times(*form);
    MessagesTold told(*form);
    // A machine loaded to the full holds the relay and the terminals' kernel worker back, and the
    // noise bytes then come together, inside answers: five broken answers in a row bring the
    // question, answered Retry as a technician who waits it out would (its first button, Abort,
    // would drop the write unanswered).
    for (int i = 0; i < 20; ++i)
        DialogService::QueueAnswer(platform::mrRetry);
    const int questions = Questions();
    line.relay.SetForeignTraffic(Noise(c.noise, 300));
    QStringList written;
    for (int i = 0; i < 10; ++i) {
        const QString write = QStringLiteral("FF060003") + QString::number(500 + 10 * i, 16).toUpper().rightJustified(4, QLatin1Char('0'));
        written << write;
        form->ParameterInfo.WriteDone = 0;
        form->QueueRequest(rkWrite, write);
        if (!form->RxTimer->isActive())
            form->TxTimer->start();
        ASSERT_TRUE(WaitUntil([&] { return form->ParameterInfo.WriteDone == 1; }, kUnderLoadMs))
            << "write " << i + 1 << " of 10 (" << write.toStdString() << ") never ended its wait; "
            << Questions() - questions << " questions asked meanwhile\n" << History().toStdString();
    }
    line.relay.StopForeignTraffic();
    told.Stop();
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
              << " broken answers, " << HistoryCount(kTimeout) << " time-outs, " << Questions() - questions
              << " questions\n";
    // Each broken reply of the noise byte alone, and whether it ended a wait that had run its whole
    // first-byte wait (on the program's clock, from the link's own figures at its sending).
    int lones = 0;
    for (const QString& l : lines)
        lones += l.endsWith(lone) ? 1 : 0;
    QStringList why;
    int ranOut = 0;
    for (const MessagesTold::Told& t : told.Messages())
        if (BrokenReplyBytes(t.message, c.rtu) == QByteArray(c.noise))
            ranOut += NoiseEndedAWaitThatRanOut(t, QByteArray(c.noise), c.rtu, times, why) ? 1 : 0;
    std::cout << "[ figures  ] " << c.name << ": " << lones << " broken replies of the noise byte alone, " << ranOut
              << " of them at the end of a wait that ran out" << (why.isEmpty() ? "" : ": ")
              << why.join(QStringLiteral("; ")).toStdString() << "\n";
    EXPECT_EQ(lones - ranOut, 0)
        << "a broken reply of the noise byte alone was told before its sending's first-byte wait had run "
           "out: the link ended a wait on a start that fell silent (" << why.join(QStringLiteral("; ")).toStdString()
        << ")\n" << lines.join('\n').toStdString();
    EXPECT_LE(twice, brokenAnswers + ranOut)
        << "a write went again with no broken answer of the drive's, nor a wait that ran out, to send it again\n"
        << lines.join('\n').toStdString();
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
    const int told = HistoryCount(QString::fromLatin1(c.told));
    MessagesTold messages(*form);
    const testsupport::PortArrivals arrivals(*form->ApdComPort1);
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
    EXPECT_EQ(TimeoutsOverAnAnswer(messages.Messages(), arrivals), 0) << History().toStdString();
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
