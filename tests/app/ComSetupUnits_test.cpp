// The set-up dialog's pieces that need no window: the Auto Detect walk, the time-out by baud
// rate, what counts as a reply to the test frame, where its answer can begin and how long it can
// be, and when a try's wait is over and which of its bytes are its own.
#include "app/AutoDetect.h"
#include "app/TestReply.h"
#include "app/TestTry.h"
#include "sim/SimFraming.h"

#include <functional>

#include <QByteArray>
#include <QList>
#include <gtest/gtest.h>

namespace {

QList<quint8> Walk()
{
    QList<quint8> states;
    for (int s = 0; s <= LastAutoDetectState; s = NextAutoDetectState(quint8(s)))
        states << quint8(s);
    return states;
}

TEST(AutoDetectWalk, StartsWithAsciiSevenNoneOneThenTwoStopBitsAt9600)
{
    const TAutoDetectSetting first = AutoDetectSetting(0x00);
    EXPECT_EQ(first.Baud, 9600);
    EXPECT_FALSE(first.Rtu);
    EXPECT_EQ(first.DataBits, 7);
    EXPECT_EQ(first.ParityIndex, 0);
    EXPECT_EQ(first.StopBits, 1);
    EXPECT_EQ(first.Description, QStringLiteral("Modbus ASCII mode, protocol <7, N, 1 >"));
    EXPECT_EQ(TimeoutTicksForBaud(first.Baud), 7u);
    const TAutoDetectSetting second = AutoDetectSetting(NextAutoDetectState(0x00));
    EXPECT_EQ(second.Baud, 9600);
    EXPECT_EQ(second.DataBits, 7);
    EXPECT_EQ(second.ParityIndex, 0);
    EXPECT_EQ(second.StopBits, 2);
}

TEST(AutoDetectWalk, TriesTwelveSettingsPerBaudAsciiFirstAndEndsAtDDh)
{
    const QList<quint8> states = Walk();
    ASSERT_EQ(states.size(), 8 * 12 + 6 * 12);
    EXPECT_EQ(states.back(), LastAutoDetectState);
    EXPECT_GT(NextAutoDetectState(LastAutoDetectState), LastAutoDetectState);

    const int asciiBauds[] = {9600, 19200, 38400, 4800, 2400, 1200, 57600, 115200};
    const int rtuBauds[] = {9600, 19200, 38400, 4800, 2400, 1200};
    // Per baud: N1, N2, E1, E2, O1, O2 with seven data bits, then the same with eight.
    const struct { int parity, stop; } six[] = {{0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 1}, {2, 2}};
    for (int i = 0; i < states.size(); ++i) {
        const TAutoDetectSetting s = AutoDetectSetting(states[i]);
        const int perBaud = i % 12;
        const bool rtu = i >= 96;
        SCOPED_TRACE(testing::Message() << "try " << i << " state " << int(states[i]));
        EXPECT_EQ(s.Rtu, rtu);
        EXPECT_EQ(s.Baud, rtu ? rtuBauds[(i - 96) / 12] : asciiBauds[i / 12]);
        // RTU frames need eight data bits: there bit 3 no longer changes them.
        EXPECT_EQ(s.DataBits, rtu || perBaud >= 6 ? 8 : 7);
        EXPECT_EQ(s.ParityIndex, six[perBaud % 6].parity);
        EXPECT_EQ(s.StopBits, six[perBaud % 6].stop);
    }
}

TEST(AutoDetectWalk, LastSettingIsRtu1200EightOddTwo)
{
    const TAutoDetectSetting s = AutoDetectSetting(LastAutoDetectState);
    EXPECT_TRUE(s.Rtu);
    EXPECT_EQ(s.Baud, 1200);
    EXPECT_EQ(s.DataBits, 8);
    EXPECT_EQ(s.ParityIndex, 2);
    EXPECT_EQ(s.StopBits, 2);
    EXPECT_EQ(s.Description, QStringLiteral("Modbus RTU mode, protocol < 8, O, 2 >"));
}

TEST(TimeoutTicks, FollowTheBaudRate)
{
    const struct { qint64 baud; quint32 ticks; } rows[] = {
        {1200, 8}, {2400, 8}, {4800, 8}, {9600, 7}, {19200, 6}, {38400, 5}, {57600, 4},
        {115200, 3}, {300, 8}, {14400, 8}, {230400, 1}, {921600, 1},
    };
    for (const auto& r : rows)
        EXPECT_EQ(TimeoutTicksForBaud(r.baud), r.ticks) << r.baud;
}

// ---- what counts as a reply -----------------------------------------------------------------

const QString kCommand = QStringLiteral("FF0321010001");

QByteArray Message(const char* hex)
{
    return QByteArray::fromHex(hex);
}

QByteArray Frame(sim::Framing f, const char* hex, bool corrupt = false)
{
    return sim::BuildFrame(f, Message(hex), corrupt);
}

struct ReplyCase {
    const char* name;
    sim::Framing framing;
    QByteArray received;
    bool reply;
};

class TestReplies : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(TestReplies, OnlyAWholeCheckedFrameFromTheStationCounts)
{
    const ReplyCase& c = GetParam();
    EXPECT_EQ(HoldsTestReply(c.received, c.framing == sim::Framing::Ascii, kCommand), c.reply)
        << c.name;
}

std::vector<ReplyCase> ReplyCases()
{
    std::vector<ReplyCase> cases;
    for (const sim::Framing f : {sim::Framing::Ascii, sim::Framing::Rtu}) {
        const QByteArray good = Frame(f, "FF03021234");
        const QByteArray echo = Frame(f, "FF0321010001");
        const bool ascii = f == sim::Framing::Ascii;
        cases.push_back({"good", f, good, true});
        cases.push_back({"exception", f, Frame(f, "FF8302"), true});
        cases.push_back({"bad check", f, Frame(f, "FF03021234", true), false});
        cases.push_back({"echo alone", f, echo, false});
        cases.push_back({"echo then reply", f, echo + good, true});
        cases.push_back({"noise then reply", f, QByteArray("\x55\x00\xFF", 3) + good, true});
        cases.push_back({"reply then noise", f, good + QByteArray("\x13\x37"), true});
        cases.push_back({"single byte", f, QByteArray(1, '\x55'), false});
        cases.push_back({"nothing", f, QByteArray(), false});
        cases.push_back({"other station", f, Frame(f, "0103021234"), false});
        cases.push_back({"other function", f, Frame(f, "FF04021234"), false});
        cases.push_back({"too few registers", f, Frame(f, "FF0300"), false});
        cases.push_back({"cut short", f, good.left(good.size() - (ascii ? 2 : 1)), false});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(BothFramings, TestReplies, ::testing::ValuesIn(ReplyCases()),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name + (info.param.framing == sim::Framing::Ascii ? "_Ascii"
                                                                                      : "_Rtu");
                         });

TEST(WriteReplies, AWriteIsAnsweredByItsOwnFrame)
{
    const QString write = QStringLiteral("FF0620050003");
    for (const sim::Framing f : {sim::Framing::Ascii, sim::Framing::Rtu})
        EXPECT_TRUE(HoldsTestReply(Frame(f, "FF0620050003"), f == sim::Framing::Ascii, write));
}

TEST(TestCommands, AreAnEvenNumberOfHexDigits)
{
    const struct { const char* text; bool ok; } rows[] = {
        {"FF0321010001", true}, {"ff0321010001", true}, {"FF", true}, {"", false},
        {"FF032", false}, {"FF03GG010001", false}, {"FF 03", false}, {"0x0321", false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(IsTestCommand(QString::fromLatin1(r.text)), r.ok) << r.text;
}

// ---- the longest answer and where an answer can begin -----------------------------------------

TEST(LongestTestReplies, FollowTheCommandInBothFramings)
{
    const struct { const char* command; qsizetype rtu, ascii; } rows[] = {
        {"FF0321010001", 7, 15},    // one register
        {"FF0321000003", 11, 23},   // three
        {"ff0321000003", 11, 23},
        {"FF0420000002", 9, 19},    // input registers
        {"FF0620050003", 8, 17},    // the echo of a write
        {"FF10200500010200AA", 8, 17},
        {"FF0321017FFF", 256, 513}, // more than any frame holds
        {"FF0800001234", 256, 513}, // a function whose answer's length is not told
        {"FF03", 256, 513},
    };
    for (const auto& r : rows) {
        const QString command = QString::fromLatin1(r.command);
        EXPECT_EQ(LongestTestReply(command, false), r.rtu) << r.command;
        EXPECT_EQ(LongestTestReply(command, true), r.ascii) << r.command;
    }
}

struct BeginCase {
    const char* name;
    sim::Framing framing;
    QByteArray received;
    bool begins;
};

void PrintTo(const BeginCase& c, std::ostream* os)
{
    *os << c.name;
}

class AnswerBegins : public ::testing::TestWithParam<BeginCase> {};

TEST_P(AnswerBegins, OnlyWhereTheStationAndFunctionAskedCanStart)
{
    const BeginCase& c = GetParam();
    EXPECT_EQ(TestReplyMayBeginAt(c.received, 0, c.framing == sim::Framing::Ascii, kCommand), c.begins);
}

std::vector<BeginCase> BeginCases()
{
    const sim::Framing rtu = sim::Framing::Rtu;
    const sim::Framing ascii = sim::Framing::Ascii;
    const QByteArray rtuGood = Frame(rtu, "FF03021234");
    const QByteArray asciiGood = Frame(ascii, "FF03021234");
    return {
        {"StationAlone", rtu, Message("FF"), true},
        {"OtherStation", rtu, Message("0103"), false},
        {"OtherFunction", rtu, Message("FF04"), false},
        {"Exception", rtu, Message("FF83"), true},
        {"WrongByteCount", rtu, Message("FF0304"), false},
        {"UnderWay", rtu, Message("FF030212"), true},
        {"WholeAndGood", rtu, rtuGood + Message("A5"), true},
        {"WholeWithABadCheck", rtu, Frame(rtu, "FF03021234", true), false},
        {"StartAlone", ascii, QByteArray(":"), true},
        {"StationUnderWay", ascii, QByteArray(":F"), true},
        {"OtherStationAscii", ascii, QByteArray(":FE"), false},
        {"ExceptionUnderWay", ascii, QByteArray(":FF8"), true},
        {"DataUnderWay", ascii, QByteArray(":FF0302"), true},
        {"NoiseInside", ascii, QByteArray(":FF03\xA5"), false},
        {"CutByAnotherFrame", ascii, QByteArray(":FF03:0103"), false},
        {"WholeAndGoodAscii", ascii, asciiGood + QByteArray("\xA5"), true},
        {"WholeWithABadLrc", ascii, Frame(ascii, "FF03021234", true), false},
        {"LongerThanAnyAnswer", ascii, QByteArray(":FF0302123400000000000000"), false},
    };
}

INSTANTIATE_TEST_SUITE_P(BothFramings, AnswerBegins, ::testing::ValuesIn(BeginCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- one try: its own bytes and the end of its wait -----------------------------------------

// What the port delivers: its bytes, the milliseconds since the sending, and the tick.
struct Delivery {
    QByteArray bytes;
    int ms;
    quint32 tick;
};

struct TryCase {
    const char* name;
    const char* command;
    sim::Framing framing;
    std::function<QList<Delivery>()> deliveries;
    bool answered;
    quint32 overAt; // the first tick whose check finds the wait over
};

// The first-byte wait 10 ticks, the longest answer 2, the silence 3; the request 20 ms on the
// line, a character 1 ms.
const TTestTryWait kWait {10, 2, 3};
const TTestTryLine kLine {20'000'000, 1'000'000};

void PrintTo(const TryCase& c, std::ostream* os)
{
    *os << c.name;
}

class TestTries : public ::testing::TestWithParam<TryCase> {};

TEST_P(TestTries, TakeOnlyTheirOwnAnswerAndEndWithinTheirBound)
{
    const TryCase& c = GetParam();
    TTestTry attempt(QString::fromLatin1(c.command), c.framing == sim::Framing::Ascii, kWait, kLine);
    const QList<Delivery> deliveries = c.deliveries();
    qsizetype next = 0;
    quint32 overAt = 0;
    for (quint32 tick = 0; tick <= 100 && overAt == 0; ++tick) {
        for (; next < deliveries.size() && deliveries[next].tick == tick; ++next)
            attempt.Take(deliveries[next].bytes, qint64(deliveries[next].ms) * 1'000'000, tick);
        if (tick > 0 && attempt.Over(tick))
            overAt = tick;
    }
    EXPECT_EQ(attempt.Answered(), c.answered);
    EXPECT_EQ(overAt, c.overAt);
    EXPECT_LE(overAt, kWait.Bound());
}

QList<Delivery> Every(const QByteArray& bytes, quint32 fromTick, quint32 toTick)
{
    QList<Delivery> list;
    for (quint32 tick = fromTick; tick <= toTick; ++tick)
        list.append({bytes, int(20 + 10 * tick), tick});
    return list;
}

std::vector<TryCase> TryCases()
{
    const sim::Framing rtu = sim::Framing::Rtu;
    const sim::Framing ascii = sim::Framing::Ascii;
    const char* read = "FF0321010001";
    const QByteArray reply = Frame(rtu, "FF03021234");
    const QByteArray asciiReply = Frame(ascii, "FF03021234");
    const QByteArray noise("\xA5");
    return {
        {"AReplyAfterTheRequest", read, rtu, [=] { return QList<Delivery> {{reply, 30, 3}}; }, true, 3},
        // It came while the request was still on its way to the drive: the try before's.
        {"AReplyBeforeTheRequestCouldArrive", read, rtu,
         [=] { return QList<Delivery> {{reply, 15, 1}}; }, false, 10},
        // Read 2 ms after the request's end: at most 3 of its characters can be this try's.
        {"AnEarlierReplyReadLate", read, rtu, [=] { return QList<Delivery> {{reply, 22, 2}}; }, false, 10},
        // Read together 28 ms after the sending: the first reply began too early, the second not.
        {"AnEarlierReplyAndItsOwnReadTogether", read, rtu,
         [=] { return QList<Delivery> {{reply + reply, 28, 3}}; }, true, 3},
        {"NoiseEveryTickNeverLengthensTheWait", read, rtu, [=] { return Every(noise, 1, 40); }, false, 10},
        {"AnotherStationsFramesNeverBeginTheAnswer", read, ascii,
         [=] { return Every(Frame(ascii, "010300000001"), 1, 40); }, false, 10},
        {"AReplyBetweenNoiseBytes", read, ascii,
         [=] { return Every(noise, 1, 2) + QList<Delivery> {{asciiReply, 45, 3}} + Every(noise, 4, 9); }, true, 3},
        // Its first characters, then silence: broken off before the first-byte wait is over.
        {"AnAnswerBrokenOffEarly", read, rtu, [=] { return QList<Delivery> {{Message("FF03"), 25, 3}}; }, false, 10},
        {"AnAnswerBrokenOffLate", read, rtu, [=] { return QList<Delivery> {{Message("FF03"), 110, 9}}; }, false, 12},
        // Noise breaks the answer it falls into; the wait ends at the first-byte wait.
        {"NoiseInsideTheAnswer", read, ascii,
         [=] { return QList<Delivery> {{QByteArray(":FF03"), 25, 2}} + Every(noise, 3, 30); }, false, 10},
        // An answer whose length is not told, still coming: it has the longest answer's time and
        // the silence from its start.
        {"AnAnswerUnderWayHasItsLongestTime", "FF0800001234", rtu,
         [=] { return QList<Delivery> {{Message("FF08"), 25, 3}} + Every(Message("00"), 4, 40); }, false, 8},
    };
}

INSTANTIATE_TEST_SUITE_P(Cases, TestTries, ::testing::ValuesIn(TryCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Characters that come with pauses shorter than the silence: an answer (a slow gateway) is taken
// whole, past the bound of an answer at the line's pace; the same pauses of noise never earn that
// time, whether it cannot begin the answer (A5h) or can (the station FFh, a colon) and the next
// noise byte breaks it.
struct SlowCase {
    const char* name;
    sim::Framing framing;
    QByteArray characters; // one every second tick from tick 2
    bool answer;           // they are the answer
};

void PrintTo(const SlowCase& c, std::ostream* os)
{
    *os << c.name;
}

class SlowCharacters : public ::testing::TestWithParam<SlowCase> {};

TEST_P(SlowCharacters, OnlyAnAnswerHasItsLongestLengthAtTheirPace)
{
    const SlowCase& c = GetParam();
    const qsizetype longest = Frame(sim::Framing::Ascii, "FF03021234").size();
    // The longest answer, 15 characters, each with a pause of 2 ticks: within 15 x (1 + 3) ticks.
    const TTestTryWait wait {10, 2, 3, longest, 1};
    TTestTry attempt(QStringLiteral("FF0321010001"), c.framing == sim::Framing::Ascii, wait, kLine);
    quint32 overAt = 0;
    for (quint32 tick = 1; tick <= 100 && overAt == 0; ++tick) {
        const qsizetype at = qsizetype(tick / 2) - 1;
        if (tick % 2 == 0 && at < c.characters.size())
            attempt.Take(c.characters.mid(at, 1), 20'000'000 + qint64(tick) * 10'000'000, tick);
        if (attempt.Over(tick))
            overAt = tick;
    }
    EXPECT_EQ(attempt.Answered(), c.answer);
    if (c.answer) {
        EXPECT_EQ(overAt, quint32(2 * c.characters.size()));
        EXPECT_GT(overAt, wait.Bound());
    } else {
        EXPECT_GE(overAt, wait.FirstByte);
        EXPECT_LE(overAt, wait.Bound());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SlowCharacters,
    ::testing::Values(SlowCase {"AnAnswer", sim::Framing::Ascii, Frame(sim::Framing::Ascii, "FF03021234"), true},
                      SlowCase {"NoiseThatCannotBeginIt", sim::Framing::Rtu, QByteArray(30, '\xA5'), false},
                      SlowCase {"StationBytes", sim::Framing::Rtu, QByteArray(30, '\xFF'), false},
                      SlowCase {"Colons", sim::Framing::Ascii, QByteArray(30, ':'), false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
