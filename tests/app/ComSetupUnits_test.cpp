// The set-up dialog's pieces that need no window: the Auto Detect walk, the time-out by baud
// rate, and what counts as a reply to the test frame.
#include "app/AutoDetect.h"
#include "app/TestReply.h"
#include "sim/SimFraming.h"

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

} // namespace
