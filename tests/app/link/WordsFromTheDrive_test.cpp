// What is a word from the drive: the link alone on a pseudo-terminal whose other side the test
// plays, byte by byte and on the clock. Only a frame that ended (its CR LF in ASCII; in RTU its
// own length, told by its own byte count, or the silence) is the drive's reply, good or broken. A
// start that fell silent (a noise byte that is the station, a lone colon) is asked again at once,
// but for the lamp, the time-outs in a row and the ladder's wait it is a time-out, and the sending
// is still owed its answer: that answer, when it comes, is drained, never taken by the next read
// of the same shape. Where an RTU frame ends never depends on how the adapter packs it; an ASCII
// head opens the answer by one rule, ended, cut off or under way; and noise ahead of an owed
// answer never keeps the link from seeing it.
#include "ScriptedPeer.h"

#include "app/link/ReplyWait.h"
#include "app/link/RequestKinds.h"
#include "support/WaitBound.h"

#include <iostream>
#include <ostream>

using linktest::Framed;
using linktest::kBroken;
using linktest::kLate;
using linktest::kLength;
using linktest::kMs;
using linktest::kTimeout;
using linktest::Script;

namespace {

const QString kAnother = QStringLiteral("Reply to another request dropped !! Receive Data > ");

// The link alone, its lamp seen.
class LampLink : public linktest::HistoryLink {
public:
    bool Lamp() const { return LinkLedOnLine(); }
    int lit = 0; // times the lamp was turned "On Line"

protected:
    void ShowOnLine() override
    {
        ++lit;
        HistoryLink::ShowOnLine();
    }
};

class WordsFromTheDrive : public linktest::ScriptedPeerTest<LampLink> {
protected:
    // A window's read: queued, sent, and waited for until its flag is up.
    bool Read(qint8 kind, const QString& command)
    {
        link.ParameterInfo.ReadDone = 0;
        link.QueueRequest(kind, command);
        if (!link.RxTimer->isActive())
            link.TxTimer->start();
        return Until([&] { return link.ParameterInfo.ReadDone == 1; });
    }
};

QString TimesOf(const QList<qint64>& ns)
{
    QStringList ms;
    for (qint64 t : ns)
        ms << QString::number((t - ns.first()) / kMs);
    return ms.join(QStringLiteral(", "));
}

// ---- a start that fell silent ------------------------------------------------------------------

struct NoiseCase {
    const char* name;
    bool rtu;
    int baud;
    const char* noise; // one byte that may begin the answer
};

void PrintTo(const NoiseCase& c, std::ostream* os)
{
    *os << c.name;
}

class AStartThatFellSilent : public WordsFromTheDrive, public ::testing::WithParamInterface<NoiseCase> {};

// The drive has gone silent: its first sending times out, the noise byte is all the second
// sending gets. The read goes a third time at once (no ladder's pause), but as the third sending
// after nothing from the drive: two time-outs in a row, the ladder's 3 s wait, the lamp never
// turned "On Line".
TEST_P(AStartThatFellSilent, IsAskedAgainAtOnceButTheLadderGoesOnAsForATimeOut)
{
    const NoiseCase c = GetParam();
    Line(c.rtu, c.baud);
    const char* read = "FF0300030001";
    Serve({{}, {{5, QByteArray(c.noise)}}}, read);
    link.QueueRequest(rkRefreshRead, QString::fromLatin1(read));
    link.TxTimer->start();
    ASSERT_TRUE(Until([&] { return Heard().size() >= 3; })) << Shown();

    EXPECT_EQ(link.TimeoutCount, 2) << Shown();
    EXPECT_EQ(link.ReplyTickLimit, 300u) << Shown();
    EXPECT_EQ(link.lit, 0) << Shown();
    EXPECT_FALSE(link.Lamp());
    EXPECT_EQ(Count(kTimeout), 1) << Shown();
    // Told as what came, once.
    EXPECT_EQ(link.History.count(kBroken + (c.rtu ? QStringLiteral("FF") : QStringLiteral(":"))), 1) << Shown();
    // The start ended no wait (the second sending's first-byte wait of the ladder, 500 ms), and
    // the third went at once after it, without the ladder's pause of a second.
    const qint64 secondWait = qint64(FirstByteTicks(50, 0)) * platform::LinkTickMs() * kMs;
    const QList<qint64> heard = Heard();
    EXPECT_GE(heard[2] - heard[1], secondWait) << TimesOf(heard).toStdString();
    EXPECT_LT(heard[2] - heard[1], secondWait + qint64(LadderRetryGapMs) * kMs / 2) << TimesOf(heard).toStdString();
}

const NoiseCase kNoises[] = {
    {"StationRtu19200", true, 19200, "\xFF"},
    {"ColonAscii9600", false, 9600, ":"},
};

INSTANTIATE_TEST_SUITE_P(, AStartThatFellSilent, ::testing::ValuesIn(kNoises),
    [](const ::testing::TestParamInfo<NoiseCase>& info) { return std::string(info.param.name); });

// ---- the sending a start fell silent in is still owed its answer --------------------------------

class OwedAfterASilentStart : public WordsFromTheDrive, public ::testing::WithParamInterface<NoiseCase> {};

// A gateway answers the first sending 160 ms late, after the noise byte that fell silent in its
// wait: that answer comes in the second sending's wait and is taken for it. The second sending's
// own answer follows, 100 ms after that sending; it is owed, drained before the next read goes,
// and never taken for that read of another register, though it has its shape.
TEST_P(OwedAfterASilentStart, TheLateAnswerIsDrainedNotTakenForTheNextRead)
{
    const NoiseCase c = GetParam();
    Line(c.rtu, c.baud);
    const QByteArray first = Framed("FF030201F4", c.rtu);
    Serve({{{5, QByteArray(c.noise)}, {160, first}}, {{100, first}}, {{90, Framed("FF03020222", c.rtu)}}},
          "FF0300030001");
    ASSERT_TRUE(Read(rkRefreshRead, QStringLiteral("FF0300030001"))) << Shown();
    EXPECT_EQ(link.ParameterInfo.Value, 0x01F4) << Shown();
    ASSERT_TRUE(Read(rkRefreshRead, QStringLiteral("FF0300040001"))) << Shown();
    EXPECT_EQ(link.ParameterInfo.RequestError, 0) << Shown();
    EXPECT_EQ(link.ParameterInfo.Value, 0x0222) << "another register's value\n" << Shown();
    EXPECT_EQ(Heard().size(), 3) << TimesOf(Heard()).toStdString() << "\n" << Shown();
    EXPECT_EQ(Count(kLate + (c.rtu ? QStringLiteral("FF030201F4") : QStringLiteral(":FF030201F4"))), 1) << Shown();
}

INSTANTIATE_TEST_SUITE_P(, OwedAfterASilentStart, ::testing::ValuesIn(kNoises),
    [](const ::testing::TestParamInfo<NoiseCase>& info) { return std::string(info.param.name); });

// ---- where a frame ends ------------------------------------------------------------------------

struct EndCase {
    const char* name;
    bool rtu;
    Script first;         // what the first sending gets
    const char* verdict;  // the one history line it ends with, or null
    const char* dropped;  // the line another's frame is dropped with, or null
    int baud = 19200;
};

void PrintTo(const EndCase& c, std::ostream* os)
{
    *os << c.name;
}

class AFramesEnd : public WordsFromTheDrive, public ::testing::WithParamInterface<EndCase> {};

// Each ends the same whatever packets the line brings it in, and on its first sending: an RTU
// frame of the request's station and function ends at its own count (a read of three registers
// answered with four is the wrong length, not a checksum error; a late answer to a longer read
// is another's, and the answer after it is taken), and an ASCII head opens the answer by the one
// rule (a stray character among its first digits breaks the answer, which is asked again at once;
// a colon and characters that are no frame's are noise, and the answer after them is taken).
TEST_P(AFramesEnd, WhereItsOwnLengthOrItsCrLfEndsIt)
{
    const EndCase c = GetParam();
    Line(c.rtu, c.baud);
    const char* read = "FF0321000003";
    Serve({c.first, {{10, Framed("FF0306000100020003", c.rtu)}}}, read);
    ASSERT_TRUE(Read(rkBlockRead, QString::fromLatin1(read))) << Shown();
    const bool retried = c.verdict && QString::fromLatin1(c.verdict).startsWith(kBroken);
    const QList<qint64> heard = Heard();
    ASSERT_EQ(heard.size(), retried ? 2 : 1) << Shown();
    if (retried) { // a broken reply is asked again at once, not after the ladder's pause
        EXPECT_LT(heard[1] - heard[0], qint64(LadderRetryGapMs) * kMs) << TimesOf(heard).toStdString();
    }
    EXPECT_EQ(Count(kTimeout), 0) << Shown();
    EXPECT_EQ(Count(kBroken), retried ? 1 : 0) << Shown();
    EXPECT_EQ(Count(kLength), c.verdict && QString::fromLatin1(c.verdict) == kLength ? 1 : 0) << Shown();
    if (c.verdict) {
        EXPECT_EQ(Count(QString::fromLatin1(c.verdict)), 1) << Shown();
    }
    EXPECT_EQ(Count(kAnother), c.dropped ? 1 : 0) << Shown();
    if (c.dropped) {
        EXPECT_EQ(Count(kAnother + QString::fromLatin1(c.dropped)), 1) << Shown();
    }
    if (!c.verdict || retried) {
        EXPECT_EQ(link.ReplyValues[2], 3) << Shown();
    }
}

QByteArray Head(const QByteArray& frame, qsizetype n)
{
    return frame.first(n);
}

QByteArray Tail(const QByteArray& frame, qsizetype n)
{
    return frame.sliced(n);
}

const QByteArray kFourRegisters = Framed("FF03080001000200030004", true);
const QByteArray kSixteenRegisters = Framed("FF0320" "0001000200030004000500060007000800090010001100120013001400150016", true);

QByteArray AsciiWithStray()
{
    QByteArray frame = Framed("FF0306000100020003", false);
    return frame.insert(2, 'Z'); // ":F" "Z" "F0306..."
}

const EndCase kEnds[] = {
    {"FourRegistersForThreeCutAtTheAnswersLengthRtu", true,
     {{10, Head(kFourRegisters, 11)}, {40, Tail(kFourRegisters, 11)}}, "Receive data length is not correct !!",
     nullptr},
    {"ALongerReadsLateAnswerInTwoPacketsRtu", true,
     {{5, Head(kSixteenRegisters, 20)}, {25, Tail(kSixteenRegisters, 20)}, {60, Framed("FF0306000100020003", true)}},
     nullptr, "FF032000010002"},
    {"AStrayAmongTheFirstDigitsOfAnEndedFrameAscii", false, {{10, AsciiWithStray()}},
     "Checksum Error !! Receive Data > :FZF0306", nullptr},
    {"AColonAndCharactersOfNoFrameAscii", false,
     {{5, ":" + QByteArray(600, 'Z')}, {60, Framed("FF0306000100020003", false)}}, nullptr, nullptr, 115200},
};

INSTANTIATE_TEST_SUITE_P(, AFramesEnd, ::testing::ValuesIn(kEnds),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// ---- noise ahead of an owed answer ---------------------------------------------------------------

// A read whose first sending met silence went twice; its second sending is answered at once, and
// the first one's answer comes later, right behind a noise byte that is the station. The link
// sees the owed answer past the noise, and the next read goes as soon as it is in, not at the end
// of the longest wait for it.
TEST_F(WordsFromTheDrive, NoiseAheadOfAnOwedAnswerDoesNotHideIt)
{
    Line(true, 19200);
    const QByteArray answer = Framed("FF030201F4", true);
    Serve({{}, {{20, answer}, {90, "\xFF"}, {95, answer}}, {{20, Framed("FF03020222", true)}}}, "FF0300030001");
    ASSERT_TRUE(Read(rkRefreshRead, QStringLiteral("FF0300030001"))) << Shown();
    ASSERT_EQ(Count(kTimeout), 1) << Shown();
    ASSERT_TRUE(Read(rkRefreshRead, QStringLiteral("FF0300040001"))) << Shown();
    EXPECT_EQ(link.ParameterInfo.Value, 0x0222) << Shown();
    ASSERT_EQ(Heard().size(), 3) << Shown();
    ASSERT_EQ(Written().size(), 4) << Shown();
    // The next read goes once the owed answer is in (its last piece), and at once.
    const qint64 owedIn = Written()[2];
    const qint64 sent = link.FrameSentNs;
    std::cout << "[ figures  ] the next read went " << (sent - owedIn) / kMs << " ms after the owed answer\n";
    EXPECT_TRUE(testsupport::EndedWithinItsBound(sent, owedIn, owedIn)) << Shown();
    EXPECT_EQ(Count(kLate + QStringLiteral("FF030201F4")), 1) << Shown();
}

} // namespace
