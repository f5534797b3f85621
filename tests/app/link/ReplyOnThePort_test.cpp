// What already lies on the port when a tick of the link comes. A loaded machine can bring the
// reply timer's last tick before the port's read notifier (both come due in one pass of the event
// loop, or the bytes land just after the loop looked): the reply must be taken then, not counted
// as silence and asked for again. The test holds the event loop as such a machine does: the
// drive's reply is let go and is on the program's port before the tick runs, with no pass of the
// event loop between them. The same for the send tick: an answer owed to an earlier sending is
// counted as owed, and a late frame half arrived is let in whole, before the next request goes;
// and the rest of a late frame ahead of an answer is dropped, not checked with it.
#include "HistoryLink.h"
#include "LinkTestSupport.h"

#include "app/link/FrameBuilder.h"
#include "app/link/LinkClock.h"
#include "app/link/MainFormLink.h"
#include "app/link/ReplyWait.h"
#include "app/link/RequestKinds.h"
#include "platform/DialogService.h"
#include "platform/LinkTick.h"
#include "support/EventLoop.h"
#include "support/LinkPatience.h"
#include "support/PortArrivals.h"
#include "support/PseudoTerminal.h"

#include <QTimer>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

using linktest::DriveOnPort1;
using testsupport::BytesWaitingOn;
using testsupport::WaitUntil;

namespace {

using TickLink = linktest::HistoryLink;

struct PortCase {
    const char* name;
    bool rtu;
    int replyBytes; // the reply to a read of one register
};

const PortCase kCases[] = {
    {"Ascii", false, 15}, // ":FF0302" + 4 digits + LRC + CR LF
    {"Rtu", true, 7},
};

class ReplyOnThePort : public ::testing::TestWithParam<PortCase> {
protected:
    // The real tick: the wait the test ends is the first-byte wait the link uses.
    void SetUp() override { platform::SetLinkTickMsForTests(0); }
    void TearDown() override { platform::SetLinkTickMsForTests(0); }

    // The simulated drive on port 1 and the link on line with it, its own traffic through and
    // nothing queued, for a window's reads: null when that fails. The drive may be slow to
    // answer on a busy machine while the link comes on line; the design's reply limit comes back
    // afterwards unless the test keeps the patient one.
    std::unique_ptr<DriveOnPort1> OnLine(bool keepPatience)
    {
        sim::DriveConfig config;
        config.series = 2;
        config.framing = GetParam().rtu ? sim::Framing::Rtu : sim::Framing::Ascii;
        auto port = std::make_unique<DriveOnPort1>(config);
        if (!port->started)
            return nullptr;
        link.CreateLink(&owner);
        const quint32 ticks = link.ComSetupTimeout;
        link.ComSetupTimeout = link.ReplyTickLimit = testsupport::PatientReplyTicks();
        if (!linktest::GoOnLine(link, GetParam().rtu))
            return nullptr;
        link.OperatingMode = omParameter;
        if (!WaitUntil([&] { return !link.TxTimer->isActive() && !link.RxTimer->isActive(); }))
            return nullptr;
        link.FlushQueues();
        if (!keepPatience)
            link.ComSetupTimeout = link.ReplyTickLimit = ticks;
        return port;
    }

    platform::ScriptedDialogs dialogs;
    TickLink link;
    QObject owner; // destroyed first: it owns the link's port and timers
};

TEST_P(ReplyOnThePort, TheTickThatEndsTheWaitTakesIt)
{
    // A window's read, once the link's own traffic is through: nothing else is sent.
    const auto line = OnLine(true);
    ASSERT_TRUE(line);
    DriveOnPort1& port = *line;
    port.drive.HoldReplies();
    const qsizetype heard = port.Requests().size();
    link.ParameterInfo.ReadDone = 0;
    link.QueueRequest(rkParameterRead, QStringLiteral("FF0301000001"));
    link.TxTimer->start();
    ASSERT_TRUE(WaitUntil([&] { return port.Requests().size() > heard; }));
    ASSERT_TRUE(link.RxTimer->isActive());

    // The reply lands; the next tick is the last of the first-byte wait, and it comes first.
    port.drive.ReleaseReplies();
    ASSERT_TRUE(BytesWaitingOn(port.drive.SlavePath(), GetParam().replyBytes, 10000));
    link.ReplyTickCount = FirstByteTicks(link.ReplyTickLimit, link.RequestWireTicks) - 1;
    const qint64 answered = link.RequestsAnswered;
    link.RxTimerTimer();

    EXPECT_FALSE(link.History.contains(QStringLiteral("Communication Timeout"))) << link.History.join('\n').toStdString();
    EXPECT_EQ(link.TimeoutCount, 0);
    EXPECT_EQ(link.RequestsAnswered, answered + 1);
    EXPECT_EQ(link.ParameterInfo.ReadDone, 1);
    EXPECT_TRUE(link.RequestQueue.Empty());
}

// A request that went twice and was answered owes the answer to its other sending. A loaded
// machine brings the send tick, past the time that answer was waited for, before the read
// notifier of the answer already on the port: the answer is counted as the one owed, and the
// next request of the same shape (one register) takes its own answer, not that one.
TEST_P(ReplyOnThePort, TheSendTickCountsAnOwedAnswerAlreadyThere)
{
    const bool rtu = GetParam().rtu;
    const auto line = OnLine(false);
    ASSERT_TRUE(line);
    DriveOnPort1& port = *line;
    ASSERT_TRUE(port.drive.SetParameterValue(0, 3, 111));
    ASSERT_TRUE(port.drive.SetParameterValue(0, 4, 222));

    // The first sending meets silence; the retry is answered, and after the answer comes a
    // second one of the same shape, as a slow gateway's answer to the first sending would.
    port.drive.SetSilence(1);
    const qsizetype heard = port.Requests().size();
    link.ParameterInfo.ReadDone = 0;
    link.QueueRequest(rkRefreshRead, QStringLiteral("FF0300030001"));
    link.TxTimer->start();
    ASSERT_TRUE(WaitUntil([&] { return port.Requests().size() > heard; }));
    TFrameOptions frame;
    frame.Rtu = rtu;
    port.drive.SetGarbage(BuildFrame(QStringLiteral("FF0302006F"), frame).Wire, sim::GarbagePlacement::After, 1);
    port.drive.SetSplitReply(GetParam().replyBytes, 200, 1);
    ASSERT_TRUE(WaitUntil([&] { return link.ParameterInfo.ReadDone == 1; }));
    EXPECT_EQ(link.ParameterInfo.Value, 111);
    EXPECT_EQ(port.Requests().size(), heard + 2);

    // The next request is queued; the second answer lands, and the event loop is held until
    // the wait for it is over.
    link.ParameterInfo.ReadDone = 0;
    link.QueueRequest(rkRefreshRead, QStringLiteral("FF0300040001"));
    ASSERT_TRUE(BytesWaitingOn(port.drive.SlavePath(), GetParam().replyBytes, 10000));
    const qint64 until = link.OwedAnswersUntilNs();
    EXPECT_GE(until, 0);
    while (LinkClockNs() <= until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    link.TxTimer->stop();
    link.TxTimerTimer();

    ASSERT_TRUE(WaitUntil([&] { return link.ParameterInfo.ReadDone == 1; }));
    EXPECT_EQ(link.ParameterInfo.Value, 222) << link.History.join('\n').toStdString();
    // The answer owed to the first sending dropped in one line that shows it.
    const QStringList late = link.History.filter(QStringLiteral("Late reply dropped"));
    ASSERT_EQ(late.size(), 1) << link.History.join('\n').toStdString();
    EXPECT_TRUE(late[0].contains(rtu ? QStringLiteral("> FF0302006F") : QStringLiteral("> :FF0302006F")))
        << late[0].toStdString();
}

// A late answer that comes in two of the adapter's packets, the send tick between them: the
// request is not sent into the rest of that frame, and the rest does not open its reply.
TEST_P(ReplyOnThePort, TheSendTickLetsALateFrameInWholeFirst)
{
    const bool rtu = GetParam().rtu;
    const auto line = OnLine(false);
    ASSERT_TRUE(line);
    DriveOnPort1& port = *line;
    ASSERT_TRUE(port.drive.SetParameterValue(0, 3, 111));

    // The answer comes after the first wait has ended, in two packets 30 ms apart: its first
    // three bytes (RTU), or eight characters (ASCII), then the rest.
    port.drive.SetReplyDelay(500, 1);
    port.drive.SetSplitReply(rtu ? 3 : 8, 30, 1);
    link.ParameterInfo.ReadDone = 0;
    link.QueueRequest(rkRefreshRead, QStringLiteral("FF0300030001"));
    link.TxTimer->start();
    ASSERT_TRUE(WaitUntil([&] { return link.History.contains(QStringLiteral("Communication Timeout")); }));
    link.TxTimer->stop(); // the retry's tick is the test's
    ASSERT_TRUE(BytesWaitingOn(port.drive.SlavePath(), 3, 10000));
    // When the program took in each piece from here on: a loaded machine can hold the drive's
    // second packet back past the silence that ends a frame, and the link then rightly drops
    // the first piece as the whole late frame and the rest as a second one.
    std::vector<qint64> arrivals;
    {
        testsupport::PortArrivals seen(*link.ApdComPort1);
        link.TxTimerTimer();
        ASSERT_TRUE(WaitUntil([&] { return link.ParameterInfo.ReadDone == 1; }));
        arrivals = seen.Times();
    }
    EXPECT_EQ(link.ParameterInfo.Value, 111);
    for (const char* line : {"Checksum Error", "Receive data length is not correct"})
        EXPECT_FALSE(link.History.join('\n').contains(QLatin1String(line))) << link.History.join('\n').toStdString();
    ASSERT_GE(arrivals.size(), 2u);
    const bool paused = arrivals[1] - arrivals[0] >= FrameEndSilenceNs(link.ComSetupTimeout);
    // The late answer is dropped whole, in one line. Only where the program saw it pause may it
    // be two; even then the hold's tick, late on a loaded machine, may take in the rest first.
    const QStringList late = link.History.filter(QStringLiteral("Late reply dropped"));
    ASSERT_TRUE(late.size() == 1 || (paused && late.size() == 2))
        << (paused ? "paused; " : "no pause; ") << link.History.join('\n').toStdString();
    const QString whole = rtu ? QStringLiteral("FF0302006FD1BC") : QStringLiteral(":FF0302006F8D");
    QString dropped;
    for (const QString& line : late)
        dropped += line.mid(line.indexOf(QStringLiteral("Receive Data > ")) + 15);
    EXPECT_TRUE(dropped.startsWith(whole)) << late.join('\n').toStdString();
}

// The rest of a late frame that the line held back, just ahead of the answer: it is dropped, and
// the answer behind it is taken at once, without a failed check and a second sending.
TEST_P(ReplyOnThePort, TheRestOfALateFrameAheadOfTheAnswerIsDropped)
{
    const bool rtu = GetParam().rtu;
    const auto line = OnLine(true);
    ASSERT_TRUE(line);
    DriveOnPort1& port = *line;
    ASSERT_TRUE(port.drive.SetParameterValue(0, 3, 111));

    // The last nine bytes of a status record's answer.
    const QByteArray rest = rtu ? QByteArray::fromHex("00000017700000F1D0") : QByteArray("00177000003B\r\n");
    port.drive.SetGarbage(rest, sim::GarbagePlacement::Before, 1);
    const qsizetype heard = port.Requests().size();
    link.ParameterInfo.ReadDone = 0;
    link.QueueRequest(rkRefreshRead, QStringLiteral("FF0300030001"));
    link.TxTimer->start();
    ASSERT_TRUE(WaitUntil([&] { return link.ParameterInfo.ReadDone == 1; }));
    EXPECT_EQ(link.ParameterInfo.Value, 111);
    EXPECT_EQ(port.Requests().size(), heard + 1);
    EXPECT_FALSE(link.History.join('\n').contains(QStringLiteral("Checksum Error"))) << link.History.join('\n').toStdString();
    // The rest dropped in one line that shows it.
    EXPECT_EQ(link.History.filter(QStringLiteral("Late reply dropped")).join('\n').toStdString(),
              "Late reply dropped !! Receive Data > "
                  + std::string(rtu ? "00000017700000F1D0" : "00177000003B\\x0D\\x0A"));
}

// Noise just ahead of the answer (a stray colon in ASCII, a stray byte in RTU, a broken-off
// frame's start): the answer behind it is taken whole, on its first sending.
TEST_P(ReplyOnThePort, NoiseAheadOfTheAnswerLeavesTheAnswerWhole)
{
    const bool rtu = GetParam().rtu;
    const auto line = OnLine(false);
    ASSERT_TRUE(line);
    DriveOnPort1& port = *line;
    ASSERT_TRUE(port.drive.SetParameterValue(0, 3, 111));
    for (const QByteArray& noise : rtu ? QList<QByteArray> {QByteArray("\x5A"), QByteArray::fromHex("FF03")}
                                       : QList<QByteArray> {QByteArray(":"), QByteArray(":FF03\x13")}) {
        port.drive.SetGarbage(noise, sim::GarbagePlacement::Before, 1);
        const qsizetype heard = port.Requests().size();
        link.ParameterInfo.ReadDone = 0;
        link.QueueRequest(rkRefreshRead, QStringLiteral("FF0300030001"));
        link.TxTimer->start();
        ASSERT_TRUE(WaitUntil([&] { return link.ParameterInfo.ReadDone == 1; }));
        EXPECT_EQ(link.ParameterInfo.Value, 111) << noise.toHex().constData();
        EXPECT_EQ(port.Requests().size(), heard + 1) << noise.toHex().constData();
        EXPECT_FALSE(link.History.join('\n').contains(QStringLiteral("Checksum Error")))
            << link.History.join('\n').toStdString();
    }
}

// A hold before a send gives the send timer its interval back when it ends; an interval set anew
// between two holds (a hand-off's 0, that lets the window's request go at once) is the one given
// back, not the one from before the first hold.
TEST(SendHold, AnIntervalSetBetweenTwoHoldsIsTheOneGivenBack)
{
    linktest::HistoryLink link;
    QObject owner;
    link.CreateLink(&owner);
    link.TxTimer->setInterval(LadderRetryGapMs);
    link.HoldSendFor(30 * 1000000LL);
    EXPECT_EQ(link.TxTimer->interval(), 30);
    link.TxTimer->setInterval(0); // the link changes hands meanwhile
    link.HoldSendFor(20 * 1000000LL);
    link.EndSendHold();
    EXPECT_EQ(link.TxTimer->interval(), 0);
    // One hold alone gives back what was there before it.
    link.TxTimer->setInterval(LadderRetryGapMs);
    link.HoldSendFor(10 * 1000000LL);
    link.EndSendHold();
    EXPECT_EQ(link.TxTimer->interval(), LadderRetryGapMs);
}

INSTANTIATE_TEST_SUITE_P(BothFramings, ReplyOnThePort, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
