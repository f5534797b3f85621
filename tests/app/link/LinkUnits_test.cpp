// The link's units without a port: command texts, framing, reply gathering and checks, the
// request queue idioms, reply decoding, and the per-series set-up tables.
#include "app/link/Checksums.h"
#include "app/link/FrameBuilder.h"
#include "app/link/ReplyChecker.h"
#include "app/link/ReplyDecode.h"
#include "app/link/ReplyFit.h"
#include "app/link/ReplyGatherer.h"
#include "app/link/ReplyWait.h"
#include "app/link/RequestKinds.h"
#include "app/link/RequestQueue.h"
#include "drive/SeriesSetup.h"
#include "platform/LinkTick.h"
#include <gtest/gtest.h>

namespace {

QByteArray Hex(const char* hex)
{
    return QByteArray::fromHex(hex);
}

// An RTU frame of the message with its CRC, as the drive sends it.
QByteArray Rtu(const QByteArray& message)
{
    const quint16 crc = CalcCRC16(message);
    return message + char(crc >> 8) + char(crc & 0xFF);
}

QByteArray Ascii(const QByteArray& message)
{
    return ':' + message.toHex().toUpper()
         + QByteArray::number(CalcLRC(message), 16).toUpper().rightJustified(2, '0') + "\r\n";
}

TEST(SendTimerText, SuppliesTheTabledTexts)
{
    struct Case { qint8 kind; int series, count, index; const char* text; };
    const Case cases[] = {
        {rkAddressRead, 0, 9, 3, "FF030A030001"},
        {rkSeriesSetup, 2, 3, 0, "FF0331000008"},
        {rkSeriesSetup, 3, 3, 0, "FF0300060001"},
        {rkStatusPoll, 5, 0, 0, "FF032100000E"},
        {rkStatusPoll, 6, 0, 0, "FF032100000B"},
        {rkStatusPoll, 9, 0, 0, "FF0321000010"},
        {rkModelCode, 0, 0, 0, "FF0300500001"},
        {rkModelCode, 5, 0, 0, "FF0307000001"},
        {rkKeypadReadNext, 20, 4, 2, "FF0305020001"},
        {rkAltStatusPoll, 7, 0, 0, "FF032100000B"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SendTimerText(c.kind, c.series, c.count, c.index).value_or(QString()),
                  QString::fromLatin1(c.text)) << int(c.kind) << " " << c.series;
    // No entry for series 7 or the keypad link, and none for kinds that bring their text.
    EXPECT_FALSE(SendTimerText(rkStatusPoll, 7, 0, 0));
    EXPECT_FALSE(SendTimerText(rkModelCode, 20, 0, 0));
    EXPECT_FALSE(SendTimerText(rkWrite, 0, 0, 0));
    EXPECT_EQ(KeypadDisplayCommand(3), QStringLiteral("FF03210B0002"));
    EXPECT_EQ(KeypadDisplayCommand(0), QStringLiteral("FF0321160003"));
    EXPECT_EQ(ExceptionTextCommand(2, 0), QStringLiteral("FF033302000A"));
    EXPECT_EQ(ExceptionTextCommand(0x1F, 4), QStringLiteral("FF03331F0008"));
}

TEST(BuildFrame, FramesAsciiRtuAndTheAdvancedToolsOptions)
{
    TBuiltFrame f = BuildFrame(QStringLiteral("FF0321100003"), {});
    EXPECT_EQ(f.Wire, QByteArray(":FF0321100003CA\r\n"));
    EXPECT_EQ(f.LastFrame, QStringLiteral(":FF0321100003CA\\x0D\\x0A"));
    f = BuildFrame(QStringLiteral("FF0321100003"), {true, true, false});
    EXPECT_EQ(f.Wire, Hex("FF03211000031BEC"));
    EXPECT_EQ(f.LastFrame, QStringLiteral("FF03211000031BEC"));
    f = BuildFrame(QStringLiteral("FF0321100003"), {false, false, false});
    EXPECT_EQ(f.Wire, QByteArray("FF0321100003"));
    f = BuildFrame(QStringLiteral("FF0321100003"), {true, false, false});
    EXPECT_EQ(f.Wire, Hex("FF0321100003"));
    f = BuildFrame(QStringLiteral("FF0321100003"), {true, true, true});
    EXPECT_EQ(f.Wire.size(), 8);
    const quint16 check = CalcCheckBytes(Hex("FF0321100003"));
    EXPECT_EQ(quint8(f.Wire[6]), check >> 8);
    EXPECT_EQ(quint8(f.Wire[7]), check & 0xFF);
}

TEST(GatherChunk, AsciiReplyInThreeChunksCompletesAtCrLf)
{
    const QByteArray frame = Ascii(Hex("FF0302000A"));
    TReplyGather g;
    g.Reset(true);
    GatherChunk(g, frame.left(3), true);
    GatherChunk(g, frame.mid(3, 5), true);
    EXPECT_FALSE(ReplyFrameComplete(g, true, QStringLiteral("FF0321010001")));
    GatherChunk(g, frame.mid(8), true);
    EXPECT_TRUE(ReplyFrameComplete(g, true, QStringLiteral("FF0321010001")));
    EXPECT_EQ(g.ReplyData, frame);
    EXPECT_EQ(g.RxByteCount, frame.size());
    EXPECT_TRUE(g.RxText.endsWith(QStringLiteral("\\x0D\\x0A")));
}

TEST(GatherChunk, AsciiDropsWhatComesBeforeTheColonAndAfterLf)
{
    const QByteArray frame = Ascii(Hex("FF0302000A"));
    TReplyGather g;
    g.Reset(true);
    GatherChunk(g, "\x01zz", true); // an echo or noise: nothing of it is kept
    EXPECT_EQ(g.RxByteCount, 0);
    GatherChunk(g, "x" + frame + ":FF", true);
    EXPECT_EQ(g.ReplyData, frame);
}

// A colon starts every ASCII frame and stands in none: a noise colon, or a frame the line broke
// off, ahead of the answer leaves the answer whole.
TEST(GatherChunk, AColonStartsTheAsciiFrameAgain)
{
    const QByteArray frame = Ascii(Hex("FF0302000A"));
    for (const QByteArray& ahead : {QByteArray(":"), QByteArray(":FF03"), QByteArray(":\x13z")}) {
        TReplyGather g;
        g.Reset(true);
        GatherChunk(g, ahead, true);
        GatherChunk(g, frame, true);
        EXPECT_EQ(g.ReplyData, frame) << ahead.toStdString();
        EXPECT_EQ(g.RxByteCount, frame.size());
        EXPECT_TRUE(g.ReplyComplete);
        EXPECT_EQ(g.Skipped, ahead); // kept for the history
    }
    TReplyGather g;
    g.Reset(true);
    GatherChunk(g, "00177000003B\r\n" + frame, true);
    EXPECT_EQ(g.Skipped, QByteArray("00177000003B\r\n"));
    EXPECT_EQ(g.ReplyData, frame);
}

TEST(GatherChunk, RtuIsTakenOnceTheFrameIsWholeAndOverlongNever)
{
    struct Case { const char* command; QByteArray reply; bool complete; };
    const Case cases[] = {
        {"FF0321010001", Rtu(Hex("FF0302000A")), true},
        {"FF0321010002", Rtu(Hex("FF0302000A")), false}, // two registers asked, one came
        {"FF0620000002", Rtu(Hex("FF0620000002")), true},
        {"FF0321010001", Rtu(Hex("FF8302")), true},       // exception
        {"FF0321010001", Rtu(Hex("FF0302000A")) + 'x', false},
        // The right length but no frame: the tail of an earlier reply ahead of this one's
        // start, or a bad CRC. Silence ends them, so nothing is left over for the next request.
        {"FF0321010001", Rtu(Hex("FF0302000A")).right(2) + Rtu(Hex("FF0302000A")).left(5), false},
        {"FF0321010001", Rtu(Hex("FF0302000B")).left(5) + Rtu(Hex("FF0302000A")).right(2), false},
    };
    for (const Case& c : cases) {
        TReplyGather g;
        g.Reset(false);
        GatherChunk(g, c.reply, false);
        EXPECT_EQ(ReplyFrameComplete(g, false, QString::fromLatin1(c.command)), c.complete)
            << c.command << " " << c.reply.toHex().constData();
    }
}

TEST(GatherChunk, ABabblingLineIsCutAndTakenAtOnce)
{
    TReplyGather g;
    g.Reset(false);
    for (int i = 0; i < 100; ++i)
        GatherChunk(g, QByteArray(64, 'A'), false);
    EXPECT_EQ(g.ReplyData.size(), MaxReplyBytes);
    EXPECT_TRUE(ReplyFrameComplete(g, false, QStringLiteral("FF0321000010")));
}

// The first byte of a reply is waited for at least 100 ms once the request has left the port,
// longer where the limit gives more; a search setting waits its own ticks and the adapter's
// 20 ms. Both in whole ticks of the tick length set, rounded up.
TEST(ReplyWait, TheFirstByteIsWaitedForAtLeastATenthOfASecond)
{
    struct Case {
        int tickMs;
        quint32 limit;
        quint32 wire;
        quint32 firstByte;
        quint32 search;
    };
    const Case cases[] = {
        {10, 3, 1, 11, 6},     // 115200 baud: 30 ms of silence, 100 ms for the first byte
        {10, 7, 2, 12, 11},    // 9600 baud in ASCII
        {10, 8, 15, 25, 25},   // 1200 baud: the frame's own time on the line comes first
        {10, 50, 1, 51, 53},   // the ladder's longer waits stay as they are
        {10, 300, 0, 300, 302},
        {1, 7, 20, 120, 47},   // a shorter tick: the same milliseconds
        {100, 7, 1, 8, 9},     // a longer tick: the set-up's count gives more
        {3, 3, 0, 34, 10},     // 100 ms in ticks of 3 ms, rounded up
    };
    for (const Case& c : cases) {
        platform::SetLinkTickMsForTests(c.tickMs);
        EXPECT_EQ(FirstByteTicks(c.limit, c.wire), c.firstByte) << c.tickMs << " ms, limit " << c.limit;
        EXPECT_EQ(SearchFirstByteTicks(c.limit, c.wire), c.search) << c.tickMs << " ms, limit " << c.limit;
    }
    platform::SetLinkTickMsForTests(0);
}

// A request that stores a parameter (a write below 2000h) waits at least 500 ms for its first
// byte; a command register's write and every read keep 100 ms.
TEST(ReplyWait, AStoredWriteWaitsAsTheLaddersRetryDoes)
{
    struct Case {
        const char* command;
        bool stores;
        quint32 firstByte; // ticks of 10 ms, limit 6, one tick on the line
    };
    const Case cases[] = {
        {"FF0601000032", true, 51},  {"FF1000030001", true, 51},  {"FF061FFF0001", true, 51},
        {"FF0620000002", false, 11}, {"FF0621050001", false, 11}, {"FF030100000F", false, 11},
        {"FF0321000010", false, 11}, {"FF06", false, 11},
    };
    platform::SetLinkTickMsForTests(10);
    for (const Case& c : cases) {
        const QString command = QString::fromLatin1(c.command);
        EXPECT_EQ(StoresParameter(command), c.stores) << c.command;
        EXPECT_EQ(FirstByteTicks(6, 1, StoresParameter(command)), c.firstByte) << c.command;
    }
    EXPECT_EQ(FirstByteTicks(300, 1, true), 301u); // the ladder's longer waits stay as they are
    platform::SetLinkTickMsForTests(0);
}

// A request's answer must be whole within its first-byte wait, the longest answer's time on the
// line and the silence that ends a frame, counted from its sending; a hold before a send ends
// with the silence, or a longest frame's time after the held frame began, whatever comes.
TEST(ReplyWait, TheAnswersBoundCountsFromTheSending)
{
    struct LongestCase { const char* command; qsizetype rtu; qsizetype ascii; };
    const LongestCase longest[] = {
        {"FF0321000010", 37, 75},           // 16 registers
        {"FF0321010001", 7, 15},            // one register
        {"FF0601000032", 8, 17},            // a write's echo
        {"FF100100000204000A000B", 8, 17},
        {"FF0100000010", 7, 15},            // 16 coils: two bytes
        {"FF0300000000", 5, 11},            // no register: a refusal is the longest
        {"FF2B0E01", 256, 513},             // an answer the request does not size
        {"FF03", 256, 513},
        {"", 256, 513},
    };
    for (const LongestCase& c : longest) {
        EXPECT_EQ(LongestAnswerCharacters(QString::fromLatin1(c.command), false), c.rtu) << c.command;
        EXPECT_EQ(LongestAnswerCharacters(QString::fromLatin1(c.command), true), c.ascii) << c.command;
    }
    platform::SetLinkTickMsForTests(10);
    constexpr qint64 ms = 1000000;
    EXPECT_EQ(FrameEndSilenceNs(6), 80 * ms); // 60 ms of ticks and the adapter's 20 ms
    EXPECT_EQ(ReplyWholeByNs(1000 * ms, 11, 38 * ms, 80 * ms), (1000 + 110 + 38 + 80) * ms);
    platform::SetLinkTickMsForTests(0);
    struct HoldCase { qint64 began, last, longest, silence, end; };
    const HoldCase holds[] = {
        {0, 10, 40, 80, 90},     // the line fell silent: the hold ends with the silence
        {0, 100, 40, 80, 120},   // bytes keep coming: no later than a longest frame after it began
        {50, 60, 40, 80, 140},
    };
    for (const HoldCase& c : holds)
        EXPECT_EQ(SendHoldEndNs(c.began, c.last, c.longest, c.silence), c.end) << c.began << " " << c.last;
}

// Where the answer can begin among what has come: bytes that cannot start it (noise, another
// station's or another function's frame, a read of another size) are no start of its reply.
TEST(ReplyFit, AnswerStartSkipsWhatCannotBeginTheAnswer)
{
    const QByteArray status = Rtu(Hex("FF030400010002"));
    struct Case { bool ascii; QByteArray gathered; const char* command; qsizetype start; };
    const Case cases[] = {
        {false, status, "FF0321000002", 0},
        {false, Hex("55") + status, "FF0321000002", 1},
        {false, Hex("0037"), "FF0321000002", 2},               // noise alone
        {false, Hex("FF"), "FF0321000002", 0},                 // the station: it may begin
        {false, Hex("FF06"), "FF0321000002", 2},               // another function
        {false, Rtu(Hex("FF8302")), "FF0321000002", 0},        // a refusal of it
        {false, Hex("FF031E"), "FF0321000010", 3},             // another read's byte count
        {false, Hex("0103020001"), "FF0321000002", 5},         // another station
        {false, Hex("FF0601000032"), "FF0601000032", 0},       // the echo of the write
        {false, Hex("FF0601000033"), "FF0601000032", 6},       // another value echoed
        {false, Hex("0055FF"), "FF", 2},                       // the station alone asked
        {true, ":FF03", "FF0321000002", 0},
        {true, ":", "FF0321000002", 0},
        {true, ":F", "FF0321000002", 0},
        {true, ":FF0320", "FF0321000010", 0},
        {true, ":FF031E", "FF0321000010", 7},
        {true, ":0103", "FF0321000002", 5},
        {true, ":zz", "FF0321000002", 3},                      // no hex text: no frame
        {true, Ascii(Hex("FF0304000100")), "FF0321000002", 0}, // whole, even with a bad check
        {true, "", "FF0321000002", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnswerStart(c.gathered, c.ascii, QString::fromLatin1(c.command)), c.start)
            << c.gathered.toHex().toStdString() << " for " << c.command;
}

// The first whole frame of what was gathered, by its own length and check, and whether it
// answers the request waiting.
TEST(ReplyFit, TellsTheFirstWholeFrameAndWhetherItAnswers)
{
    const QByteArray status = Rtu(Hex("FF030400010002"));
    const QByteArray echo = Rtu(Hex("FF0620000002"));
    struct FrameCase { bool ascii; QByteArray gathered; qsizetype whole; };
    const FrameCase frames[] = {
        {false, status, status.size()},
        {false, echo + status, echo.size()},               // two frames run together: the first
        {false, status.first(6), -1},                     // not all of it yet
        {false, Rtu(Hex("FF8302")), 5},                   // a refusal
        {false, Hex("00") + status, -1},                  // a stray byte ahead: the silence decides
        {false, Rtu(Hex("FF0304000100")), -1},            // its byte count says more than came
        {true, Ascii(Hex("FF0620000002")) + Ascii(Hex("FF03020001")), 17},
        {true, ":FF0302000\r\n", -1},                   // no whole frame
        {true, Ascii(Hex("FF03020001")).replace("FB", "FC"), -1}, // its LRC fails
    };
    for (const FrameCase& c : frames)
        EXPECT_EQ(WholeFrameLength(c.gathered, c.ascii), c.whole) << c.gathered.toHex().toStdString();

    struct FitCase { const char* reply; const char* command; bool fits; };
    const FitCase fits[] = {
        {"FF0302000A", "FF0301000001", true},
        {"FF0320", "FF0321000010", true},
        {"FF031E", "FF0321000010", false},          // another read's byte count
        {"FF0302000A", "FF030100000F", false},
        {"FF0620000002", "FF0321000010", false},    // another function
        {"FF0601000032", "FF0601000032", true},
        {"FF0601000033", "FF0601000032", false},    // another value echoed
        {"FF0601010032", "FF0601000032", false},    // another register echoed
        {"FF8302", "FF0301000001", true},           // a refusal of this request
        {"FF8602", "FF0301000001", false},          // a refusal of another
        {"010302000A", "FF0301000001", false},      // another station
        {"FF1001000002", "FF100100000204000A000B", true},
        {"FF1001000003", "FF100100000204000A000B", false},
    };
    for (const FitCase& c : fits)
        EXPECT_EQ(FitsRequest(QByteArray::fromHex(c.reply), QString::fromLatin1(c.command)), c.fits)
            << c.reply << " for " << c.command;
}

// ASCII: what comes after a frame's CR LF is kept apart, and a frame split off leaves the rest
// as it came.
TEST(ReplyGather, KeepsWhatFollowsAFrameApart)
{
    const QByteArray first = Ascii(Hex("FF0620000002"));
    const QByteArray second = Ascii(Hex("FF03020001"));
    TReplyGather gather;
    gather.Reset(true);
    GatherChunk(gather, first + second.first(5), true);
    GatherChunk(gather, second.sliced(5), true);
    EXPECT_EQ(gather.ReplyData, first);
    EXPECT_TRUE(gather.ReplyComplete);
    EXPECT_EQ(gather.After, second);
    EXPECT_EQ(SplitAfterFrame(gather, first.size(), true), second);
    EXPECT_EQ(gather.ReplyData, first);
    EXPECT_TRUE(gather.After.isEmpty());

    const QByteArray status = Rtu(Hex("FF030400010002"));
    const QByteArray echo = Rtu(Hex("FF0620000002"));
    gather.Reset(false);
    GatherChunk(gather, echo + status, false);
    EXPECT_EQ(SplitAfterFrame(gather, echo.size(), false), status);
    EXPECT_EQ(gather.ReplyData, echo);
    EXPECT_EQ(gather.RxByteCount, echo.size());
}

TEST(CheckReply, GivesTheVerdictOfEachReply)
{
    struct Case { bool ascii; QByteArray reply; const char* command; TReplyVerdict verdict; };
    const QByteArray goodAscii = Ascii(Hex("FF0302000A"));
    QByteArray lowerLrc = goodAscii;
    lowerLrc.replace(lowerLrc.size() - 4, 2, lowerLrc.mid(lowerLrc.size() - 4, 2).toLower());
    const Case cases[] = {
        {true, goodAscii, "FF0321010001", TReplyVerdict::Good},
        {false, Rtu(Hex("FF0302000A")), "FF0321010001", TReplyVerdict::Good},
        {false, Rtu(Hex("FF0302000A")), "FF0321010002", TReplyVerdict::LengthError},
        {false, Rtu(Hex("FF0620000002")), "FF0620000002", TReplyVerdict::Good},
        {false, Rtu(Hex("FF06200000")), "FF0620000002", TReplyVerdict::LengthError},
        {false, Rtu(Hex("FF8302")), "FF0321010001", TReplyVerdict::Exception},
        {true, Ascii(Hex("FF8302")), "FF0321010001", TReplyVerdict::Exception},
        {false, Rtu(Hex("FF0902000A")), "FF0921010001", TReplyVerdict::FunctionError},
        // A frame that does not answer the request counts as a garbled one, however good its
        // checksum and length: another station, another function, their exceptions.
        {false, Rtu(Hex("010302000A")), "FF0321010001", TReplyVerdict::ChecksumError},
        {true, Ascii(Hex("010302000A")), "FF0321010001", TReplyVerdict::ChecksumError},
        {false, Rtu(Hex("FF0402000A")), "FF0321010001", TReplyVerdict::ChecksumError},
        {true, Ascii(Hex("FF0402000A")), "FF0321010001", TReplyVerdict::ChecksumError},
        {false, Rtu(Hex("FF0302000A")), "FF0921010001", TReplyVerdict::ChecksumError},
        {false, Rtu(Hex("018302")), "FF0321010001", TReplyVerdict::ChecksumError},
        {true, Ascii(Hex("FF8402")), "FF0321010001", TReplyVerdict::ChecksumError},
        {false, Rtu(Hex("FF0620000002")), "010620000002", TReplyVerdict::ChecksumError},
        // A write echo of another value or another register confirms nothing.
        {false, Rtu(Hex("FF0620000003")), "FF0620000002", TReplyVerdict::ChecksumError},
        {true, Ascii(Hex("FF0620000003")), "FF0620000002", TReplyVerdict::ChecksumError},
        {false, Rtu(Hex("FF0620010002")), "FF0620000002", TReplyVerdict::ChecksumError},
        {true, Ascii(Hex("FF0601020002")), "FF0620000002", TReplyVerdict::ChecksumError},
        {true, Ascii(Hex("FF0620000002")), "FF0620000002", TReplyVerdict::Good},
        // The advanced tool's ID is the station asked.
        {false, Rtu(Hex("0A0302000A")), "0A0321010001", TReplyVerdict::Good},
        {true, Ascii(Hex("0A8302")), "0A0321010001", TReplyVerdict::Exception},
        {false, Rtu(Hex("FF0302000A")).left(6), "FF0321010001", TReplyVerdict::ChecksumError},
        {true, lowerLrc, "FF0321010001", TReplyVerdict::ChecksumError},
        {true, QByteArray(":\r\n"), "FF0321010001", TReplyVerdict::ChecksumError},
        {false, QByteArray("\xFF\xFF", 2), "FF0321010001", TReplyVerdict::ChecksumError},
    };
    for (const Case& c : cases) {
        const TReplyCheck check = CheckReply(c.reply, c.ascii, QString::fromLatin1(c.command));
        EXPECT_EQ(int(check.Verdict), int(c.verdict)) << c.reply.toHex().constData();
    }
    // The checked ASCII reply reads as bytes, LRC and LF, like an RTU reply: 2N + 5.
    const TReplyCheck ascii = CheckReply(goodAscii, true, QStringLiteral("FF0321010001"));
    EXPECT_EQ(ascii.ReplyData.size(), 7);
    EXPECT_EQ(ReplyRegister(ascii.ReplyData, 1), 10);
    EXPECT_EQ(CheckReply(Rtu(Hex("FF8302")), false, QStringLiteral("FF0321010001")).ExceptionCode, 2);
}

// With the advanced tool's check rule cleared every frame is taken as it is: another station,
// another function, a wrong length or a wrong checksum. An ASCII frame is still read from its
// hex text whatever its LRC, so its registers and an exception are decoded.
TEST(CheckReply, UncheckedTakesEveryFrameAndStillDecodesAsciiText)
{
    const auto badLrc = [](QByteArray frame) {
        frame[frame.size() - 3] = frame[frame.size() - 3] == '0' ? '1' : '0';
        return frame;
    };
    struct Case { bool ascii; QByteArray reply; TReplyVerdict verdict; QByteArray bytes; };
    const Case cases[] = {
        {true, badLrc(Ascii(Hex("FF03021770"))), TReplyVerdict::Good, Hex("FF03021770")},
        {true, badLrc(Ascii(Hex("FF8302"))), TReplyVerdict::Exception, Hex("FF8302")},
        {true, Ascii(Hex("0104021770")), TReplyVerdict::Good, Hex("0104021770")},
        {false, Rtu(Hex("0104021770")), TReplyVerdict::Good, Hex("0104021770")},
        {false, Rtu(Hex("FF8302")).left(4), TReplyVerdict::Exception, Hex("FF8302")},
    };
    for (const Case& c : cases) {
        const TReplyCheck check =
            CheckReply(c.reply, c.ascii, QStringLiteral("FF0321010001"), false);
        EXPECT_EQ(int(check.Verdict), int(c.verdict)) << c.reply.constData();
        EXPECT_EQ(check.ReplyData.left(c.bytes.size()).toHex(), c.bytes.toHex())
            << c.reply.constData();
    }
    EXPECT_EQ(CheckReply(badLrc(Ascii(Hex("FF8302"))), true, QStringLiteral("FF0321010001"), false)
                  .ExceptionCode, 2);
    // Text that is no hex frame at all stays as received.
    const QByteArray noise("hello\r\n");
    EXPECT_EQ(CheckReply(noise, true, QStringLiteral("FF0321010001"), false).ReplyData, noise);
}

TEST(RequestQueue, TheWindowsIdiomPairsEachTextWithItsKind)
{
    TRequestQueue q;
    q.PushKind(rkSeriesSetup); // its text comes from the send timer
    q.PushKind(rkWrite);
    q.PushText(QStringLiteral("FF0620000002"));
    q.PushKind(rkBlockRead);
    q.PushText(QStringLiteral("FF0321190004"));
    ASSERT_EQ(q.Size(), 3);
    EXPECT_FALSE(q.At(0).HasText);
    EXPECT_EQ(q.At(1).Text, QStringLiteral("FF0620000002"));
    EXPECT_EQ(q.At(2).Text, QStringLiteral("FF0321190004"));
    q.Flush();
    EXPECT_TRUE(q.Empty());
}

TEST(ReplyDecode, StatusPollOfSeries0LeavesTheStatusWordToItsOwnRead)
{
    ADDRESSINFO info;
    ASSERT_TRUE(ApplyStatusDescription(info, 0));
    info.DriveSeries = 0;
    info.RawValues[1] = 0x1234;
    QByteArray reply = Hex("FF0320");
    for (int r = 0; r < 16; ++r) {
        const quint16 value = r == 0 ? 0x0007 : r == 1 ? 0x7000 : r == 2 ? 0x0017 : 0;
        reply += char(value >> 8);
        reply += char(value & 0xFF);
    }
    reply += Hex("0000");
    EXPECT_TRUE(StoreStatusPoll(info, reply));
    EXPECT_EQ(info.RawValues[1], 0x1234u);
    EXPECT_EQ(info.FaultCode, 7);
    EXPECT_EQ(info.ValueTexts[0], QStringLiteral("0.23"));
    EXPECT_EQ(info.NewStatus, 1);
}

TEST(ReplyDecode, ParameterRecordTextsKeepTheirBlanks)
{
    QByteArray reply = Hex("FF031E0064012C000002000032");
    reply += "Accel Time 1    " + QByteArray("Sec ") + Hex("0000");
    PARAMETERINFO para;
    StoreParameterRead(para, 0, reply, QString());
    EXPECT_EQ(para.Value, 100);
    EXPECT_EQ(para.MaxValue, 300);
    EXPECT_EQ(para.ParaAttribute, 0x0200);
    EXPECT_EQ(para.DefaultValue, 0x32);
    EXPECT_EQ(para.Description, QStringLiteral("Accel Time 1    "));
    EXPECT_EQ(para.UnitText, QStringLiteral("Sec "));
    EXPECT_EQ(para.ReadDone, 1);
}

TEST(ReplyDecode, BlockReadOfThreeRegistersLeavesTheRest)
{
    std::array<quint16, 20> values {};
    values[3] = 99;
    QByteArray message;
    StoreBlockRead(values, message, Rtu(Hex("FF0306000100020003")));
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values[2], 3);
    EXPECT_EQ(values[3], 99);
    EXPECT_EQ(message, Hex("000100020003"));
}

TEST(VersionText, FollowsTheSeriesRule)
{
    EXPECT_EQ(VersionText(0, 123), QStringLiteral("1.23"));
    EXPECT_EQ(VersionText(0, 5), QStringLiteral("0.05"));
    EXPECT_EQ(VersionText(3, 12), QStringLiteral("1.2"));
    EXPECT_EQ(VersionText(6, 1234), QStringLiteral("1.23"));
    EXPECT_EQ(VersionText(6, 10), QStringLiteral("0.01"));
    EXPECT_EQ(VersionText(6, 12345), QStringLiteral("12.35"));
}

// The link passes the settings object's separator on every reply; nothing may fall back to ".".
TEST(VersionText, TakesTheSeparatorItIsGiven)
{
    struct Case { int series; quint16 value; const char16_t* separator; const char* text; };
    const Case cases[] = {
        {0, 123, u",", "1,23"}, {0, 5, u",", "0,05"}, {3, 12, u",", "1,2"},
        {6, 1234, u",", "1,23"}, {6, 12345, u",", "12,35"}, {9, 118, u".", "1.18"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VersionText(c.series, c.value, QStringView(c.separator)),
                  QString::fromLatin1(c.text))
            << c.series << " " << c.value;

    ADDRESSINFO info;
    ASSERT_TRUE(ApplyStatusDescription(info, 0));
    info.DriveSeries = 0;
    QByteArray reply = Hex("FF0320");
    for (int r = 0; r < 16; ++r) {
        reply += char(0);
        reply += char(r == 2 ? 0x17 : 0);
    }
    reply += Hex("0000");
    StoreStatusPoll(info, reply, u",");
    EXPECT_EQ(info.ValueTexts[0], QStringLiteral("0,23"));
}

TEST(SeriesSetup, Series1DescriptionNamesAndScopeGrid)
{
    ADDRESSINFO info;
    ASSERT_TRUE(ApplyStatusDescription(info, 1));
    EXPECT_EQ(info.ValueCount, 9);
    EXPECT_EQ(info.Units[7], QStringLiteral("Sec"));
    EXPECT_EQ(info.Divisors[8], 10);
    EXPECT_EQ(info.Decimals[8], 2);
    EXPECT_EQ(info.Formats[8], QStringLiteral("##0"));
    const std::array<QString, 5> standard {"F", "H", "A", "U", "E"};
    const std::array<QString, 9> items {"i0", "i1", "i2", "i3", "", "", "", "", ""};
    const QStringList names = StatusValueNames(1, standard, items);
    EXPECT_EQ(names, (QStringList {"F", "H", "A", "U", "E", "i0", "i1", "i2", "i3"}));
    const QList<TGridCell> cells = ScopeGridCells(1, names, info.Units);
    auto cell = [&](int col, int row) {
        for (const TGridCell& c : cells)
            if (c.Col == col && c.Row == row)
                return c.Text;
        return QStringLiteral("<none>");
    };
    EXPECT_EQ(cell(0, 6), QStringLiteral("i0"));
    EXPECT_EQ(cell(4, 2), QStringLiteral("i3"));
    EXPECT_EQ(cell(4, 3), QString());
    EXPECT_EQ(cell(6, 1), QStringLiteral("Sec"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("<none>"));
}

TEST(SeriesSetup, Series6ListsReservedValuesAndSkipsThemInTheGrid)
{
    ADDRESSINFO info;
    ASSERT_TRUE(ApplyStatusDescription(info, 6));
    const std::array<QString, 5> standard {"F", "H", "A", "U", "E"};
    const std::array<QString, 9> items {"i0"};
    const QStringList names = StatusValueNames(6, standard, items);
    EXPECT_EQ(names, (QStringList {"F", "H", "A", "Reserved", "Reserved", "Reserved", "U", "E", "i0"}));
    EXPECT_EQ(SeriesCaption(6, 1), QStringLiteral("Ostrel series"));
    EXPECT_EQ(SeriesCaption(7, 0), QStringLiteral("Stray-?"));
    const QList<TGridCell> cells = ScopeGridCells(6, names, info.Units);
    EXPECT_EQ(cells.size(), 12);
    EXPECT_EQ(cells[6].Text, QStringLiteral("U"));     // column 0, row 4: value 6
    EXPECT_EQ(cells[11].Text, QString());              // unit of value 8
}

} // namespace
