// What ends a request's wait when the line brings more, or less, than the answer: the link alone
// on a pseudo-terminal whose other side the test plays, byte by byte and on the clock, as a line
// with a spike on it, a slow gateway or a broken answer would. A start that falls silent (one
// noise byte that happens to be the station FFh, a lone colon) ends no wait: the answer that
// comes later within the wait is taken, and a request that got nothing else is a broken reply,
// asked again at once, never a time-out. An answer whose characters come with pauses shorter than
// the silence that ends a frame is taken whole. An answer the line broke (a stray character
// inside it) or the drive got wrong (the wrong length) is told as the reply check tells it, not
// as a time-out. Noise, however much, never fills the reply's room.
#include "ScriptedPeer.h"

#include "app/link/RequestKinds.h"
#include "support/LinkSendings.h"
#include "support/WaitBound.h"

#include <iostream>
#include <ostream>

using linktest::Framed;
using linktest::kBroken;
using linktest::kDeadlineMs;
using linktest::kLate;
using linktest::kLength;
using linktest::kMs;
using linktest::kTimeout;
using linktest::Piece;
using linktest::Script;

namespace {

// `bytes` a character at a time, `gapMs` apart, from `fromMs` on.
Script Trickled(const QByteArray& bytes, int fromMs, int gapMs)
{
    Script script;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        script.append({fromMs + int(i) * gapMs, bytes.mid(i, 1)});
    return script;
}

QByteArray WithStray(QByteArray frame, qsizetype after, char stray)
{
    return frame.insert(after, stray);
}

QByteArray WithLastByteFlipped(QByteArray frame)
{
    frame.back() = char(frame.back() ^ 0x5A);
    return frame;
}

class BrokenAnswers : public linktest::ScriptedPeerTest<linktest::HistoryLink> {
protected:
    // Sends `command`, answering its n-th sending with scripts[n] (the last for any later one),
    // until the request is through; true when it was.
    bool Run(qint8 kind, const QString& command, const QList<Script>& scripts)
    {
        const bool write = kind == rkWrite;
        quint8& done = write ? link.ParameterInfo.WriteDone : link.ParameterInfo.ReadDone;
        done = 0;
        link.QueueRequest(kind, command);
        link.TxTimer->start();
        Serve(scripts, command.toLatin1().constData(), scripts.last());
        return Until([&] { return done == 1 && !link.RxTimer->isActive() && !link.TxTimer->isActive(); });
    }
};

// ---- a start that falls silent ---------------------------------------------------------------

struct StartCase {
    const char* name;
    bool rtu;
    int baud;
    qint8 kind;
    const char* command;
    const char* answer;     // without its check
    const char* noise;      // one byte ahead of it
    int noiseMs, answerMs;  // when each comes after the request
};

void PrintTo(const StartCase& c, std::ostream* os)
{
    *os << c.name;
}

class SilentStart : public BrokenAnswers, public ::testing::WithParamInterface<StartCase> {};

// The noise byte falls silent long before the answer: the answer, within the request's first-byte
// wait (500 ms for a write that stores, 100 ms for a read), is taken on the first sending, and
// the noise is told once as dropped.
TEST_P(SilentStart, EndsNoWaitAndTheAnswerLaterIsTaken)
{
    const StartCase c = GetParam();
    Line(c.rtu, c.baud);
    ASSERT_TRUE(Run(c.kind, QString::fromLatin1(c.command),
                    {{{c.noiseMs, QByteArray(c.noise)}, {c.answerMs, Framed(c.answer, c.rtu)}}}))
        << Shown();
    EXPECT_EQ(Heard().size(), 1) << Shown();
    EXPECT_EQ(link.ParameterInfo.RequestError, 0) << Shown();
    EXPECT_EQ(Count(kBroken), 0) << Shown();
    EXPECT_EQ(Count(kTimeout), 0) << Shown();
    EXPECT_EQ(Count(kLate), 1) << Shown();
}

// Nothing comes after the noise byte: the request had a start and no answer, a broken reply, sent
// again at once (a time-out would wait the ladder's second first); but only once its first-byte
// wait is over, since the start fell silent long before it and ended nothing.
TEST_P(SilentStart, WithNothingAfterItIsABrokenReplyAskedAgainAtOnce)
{
    const StartCase c = GetParam();
    Line(c.rtu, c.baud);
    const QString command = QString::fromLatin1(c.command);
    const quint32 firstByteTicks =
        FirstByteTicks(link.ReplyTickLimit, platform::WireTicks(Framed(c.command, c.rtu).size(), *link.ApdComPort1),
                       StoresParameter(command));
    testsupport::LinkSendings<linktest::HistoryLink> sendings(link);
    ASSERT_TRUE(Run(c.kind, command, {{{c.noiseMs, QByteArray(c.noise)}}, {{10, Framed(c.answer, c.rtu)}}}))
        << Shown();
    const QList<qint64> heard = Heard();
    ASSERT_EQ(heard.size(), 2) << Shown();
    EXPECT_LT(heard[1] - heard[0], 1000 * kMs) << Shown();
    // From the program's side: the second sending no earlier than the first's first-byte wait, and
    // at once after it, by the first sending's bound.
    ASSERT_EQ(sendings.All().size(), 2) << Shown();
    const auto& first = sendings.All()[0];
    const qint64 firstByteNs = qint64(firstByteTicks) * platform::LinkTickMs() * kMs;
    std::cout << "[ figures  ] " << c.name << ": sent again " << (sendings.All()[1].SentNs - first.SentNs) / kMs
              << " ms after the first sending, its first-byte wait " << firstByteNs / kMs << " ms, its bound "
              << (first.WholeByNs - first.SentNs) / kMs << " ms\n";
    EXPECT_TRUE(testsupport::EndedWithinItsBound(sendings.All()[1].SentNs, first.SentNs + firstByteNs, first.WholeByNs))
        << Shown();
    EXPECT_EQ(link.History.count(kBroken + (c.rtu ? QStringLiteral("FF") : QStringLiteral(":"))), 1) << Shown();
    EXPECT_EQ(Count(kTimeout), 0) << Shown();
    EXPECT_EQ(link.ParameterInfo.RequestError, 0) << Shown();
}

const StartCase kStarts[] = {
    {"StationAheadOfAStoreRtu", true, 19200, rkWrite, "FF06000301F4", "FF06000301F4", "\xFF", 20, 200},
    {"ColonAheadOfAStoreAscii", false, 9600, rkWrite, "FF06000301F4", "FF06000301F4", ":", 20, 200},
    {"StationAheadOfALateGatewayRtu", true, 19200, rkRefreshRead, "FF0300030001", "FF030201F4", "\xFF", 5, 80},
};

INSTANTIATE_TEST_SUITE_P(, SilentStart, ::testing::ValuesIn(kStarts),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// ---- an answer that comes slowly ---------------------------------------------------------------

struct SlowCase {
    const char* name;
    bool rtu;
    // After each character, inside the silence that ends a frame (60 ms and more); long enough
    // that the answer, at that pace, outlasts the bound of one at the line's pace.
    int gapMs;
};

void PrintTo(const SlowCase& c, std::ostream* os)
{
    *os << c.name;
}

class SlowAnswer : public BrokenAnswers, public ::testing::WithParamInterface<SlowCase> {};

TEST_P(SlowAnswer, IsTakenWholeOnItsFirstSending)
{
    const SlowCase c = GetParam();
    Line(c.rtu, 9600);
    ASSERT_TRUE(Run(rkBlockRead, QStringLiteral("FF0321000003"),
                    {Trickled(Framed("FF0306000100020003", c.rtu), 5, c.gapMs)}))
        << Shown();
    EXPECT_EQ(Heard().size(), 1) << Shown();
    EXPECT_EQ(link.ParameterInfo.RequestError, 0) << Shown();
    EXPECT_EQ(link.ReplyValues[2], 3) << Shown();
    EXPECT_EQ(Count(kBroken), 0) << Shown();
    EXPECT_EQ(Count(kTimeout), 0) << Shown();
}

INSTANTIATE_TEST_SUITE_P(, SlowAnswer,
    ::testing::Values(SlowCase {"Ascii20ms", false, 20}, SlowCase {"Ascii40ms", false, 40},
                      SlowCase {"Rtu40ms", true, 40}),
    [](const ::testing::TestParamInfo<SlowCase>& info) { return std::string(info.param.name); });

// ---- an answer the line or the drive broke ------------------------------------------------------

struct BrokenCase {
    const char* name;
    bool rtu;
    qint8 kind;
    const char* command;
    QByteArray first;    // the first sending's answer as it reaches the program
    const char* retried; // the answer to the next sending, or null when none is sent
    const char* verdict; // its history line (the start of it)
};

void PrintTo(const BrokenCase& c, std::ostream* os)
{
    *os << c.name;
}

class BrokenAnswer : public BrokenAnswers, public ::testing::WithParamInterface<BrokenCase> {};

// Told as the reply check tells it, at once: no time-out, and a broken one asked again (a wrong
// length, once on line, is given up, as it always was). In RTU a stray byte makes the frame one
// longer than the answer: that byte is told as dropped after the broken answer.
TEST_P(BrokenAnswer, IsToldAsTheCheckTellsItNotAsATimeOut)
{
    const BrokenCase c = GetParam();
    Line(c.rtu, 9600);
    QList<Script> scripts {{{10, c.first}}};
    if (c.retried)
        scripts.append({{10, Framed(c.retried, c.rtu)}});
    ASSERT_TRUE(Run(c.kind, QString::fromLatin1(c.command), scripts)) << Shown();
    EXPECT_EQ(Heard().size(), c.retried ? 2 : 1) << Shown();
    EXPECT_EQ(link.History.filter(QString::fromLatin1(c.verdict)).size(), 1) << Shown();
    EXPECT_EQ(Count(kTimeout), 0) << Shown();
    EXPECT_EQ(Count(QStringLiteral("Reply to another request dropped")), 0) << Shown();
}

const BrokenCase kBrokenAnswers[] = {
    {"StrayCharacterAscii", false, rkBlockRead, "FF0321000003",
     WithStray(Framed("FF0306000100020003", false), 7, 'Z'), "FF0306000100020003",
     "Checksum Error !! Receive Data > :FF0306Z"},
    {"StrayByteInTheDataRtu", true, rkBlockRead, "FF0321000003",
     WithStray(Framed("FF0306000100020003", true), 4, '\x5A'), "FF0306000100020003",
     "Checksum Error !! Receive Data > FF0306005A"},
    {"StrayByteInAWritesEchoRtu", true, rkWrite, "FF06000301F4",
     WithStray(Framed("FF06000301F4", true), 3, '\x5A'), "FF06000301F4",
     "Checksum Error !! Receive Data > FF0600"},
    {"FailsItsCrcRtu", true, rkBlockRead, "FF0321000003",
     WithLastByteFlipped(Framed("FF0306000100020003", true)), "FF0306000100020003",
     "Checksum Error !! Receive Data > FF0306"},
    {"TwoRegistersForThreeRtu", true, rkBlockRead, "FF0321000003",
     Framed("FF030400010002", true), nullptr, "Receive data length is not correct !!"},
    {"TwoRegistersForThreeAscii", false, rkBlockRead, "FF0321000003",
     Framed("FF030400010002", false), nullptr, "Receive data length is not correct !!"},
};

INSTANTIATE_TEST_SUITE_P(, BrokenAnswer, ::testing::ValuesIn(kBrokenAnswers),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// ---- noise never fills the reply --------------------------------------------------------------

// At 115200 baud a line of garbage brings the reply's room of 600 bytes in about 52 ms, inside a
// read's first-byte wait. Bytes that cannot begin the answer count only toward the history: the
// answer after them is taken on its first sending.
TEST_F(BrokenAnswers, GarbageThatCannotBeginTheAnswerNeverFillsTheReply)
{
    Line(true, 115200);
    ASSERT_TRUE(Run(rkRefreshRead, QStringLiteral("FF0300030001"),
                    {{{5, QByteArray(700, '\x5A')}, {60, Framed("FF030201F4", true)}}}))
        << Shown();
    EXPECT_EQ(Heard().size(), 1) << Shown();
    EXPECT_EQ(link.ParameterInfo.RequestError, 0) << Shown();
    EXPECT_EQ(link.ParameterInfo.Value, 0x01F4) << Shown();
    EXPECT_EQ(Count(kBroken), 0) << Shown();
}

// ---- a second late frame in one chunk ---------------------------------------------------------

// Two late answers reach the program in one chunk, the second cut off by the adapter: the send
// that comes next lets the second in whole before the request goes, as it does the first.
TEST_F(BrokenAnswers, TheSecondLateFrameOfAChunkIsLetInWholeBeforeTheNextSend)
{
    Line(true, 19200);
    const QByteArray answer = Framed("FF030201F4", true);
    ASSERT_TRUE(Run(rkRefreshRead, QStringLiteral("FF0300030001"), {{{5, answer}}})) << Shown();
    StopServing(); // from here the test plays the other side itself
    ASSERT_TRUE(pty.Write(answer + answer.first(3)));
    ASSERT_TRUE(testsupport::BytesWaitingOn(pty.SlavePath(), int(answer.size()) + 3, kDeadlineMs));
    const qsizetype heardBytes = pty.Read().size();
    link.QueueRequest(rkRefreshRead, QStringLiteral("FF0300030001"));
    link.TxTimerTimer();
    EXPECT_TRUE(link.TxTimer->isActive());
    EXPECT_GT(link.TxTimer->interval(), 0);
    EXPECT_EQ(pty.Read().size(), heardBytes) << "sent into the rest of a late frame";
}

} // namespace
