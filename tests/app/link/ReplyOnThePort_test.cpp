// The tick that ends a reply wait, against a reply that already lies on the port. A loaded
// machine can bring the reply timer's last tick before the port's read notifier (both come due
// in one pass of the event loop, or the bytes land just after the loop looked): the reply must
// be taken then, not counted as silence and asked for again. The test holds the event loop as
// such a machine does: the drive's reply is let go and is on the program's port before the tick
// runs, with no pass of the event loop between them.
#include "HistoryLink.h"
#include "LinkTestSupport.h"

#include "app/link/MainFormLink.h"
#include "app/link/ReplyWait.h"
#include "app/link/RequestKinds.h"
#include "platform/DialogService.h"
#include "platform/LinkTick.h"
#include "support/EventLoop.h"
#include "support/LinkPatience.h"
#include "support/PseudoTerminal.h"

#include <QTimer>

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

    platform::ScriptedDialogs dialogs;
    TickLink link;
    QObject owner; // destroyed first: it owns the link's port and timers
};

TEST_P(ReplyOnThePort, TheTickThatEndsTheWaitTakesIt)
{
    sim::DriveConfig config;
    config.series = 2;
    config.framing = GetParam().rtu ? sim::Framing::Rtu : sim::Framing::Ascii;
    DriveOnPort1 port(config);
    ASSERT_TRUE(port.started);
    link.CreateLink(&owner);
    // The drive may be slow to answer on a busy machine while the link comes on line.
    link.ComSetupTimeout = link.ReplyTickLimit = testsupport::PatientReplyTicks();
    ASSERT_TRUE(linktest::GoOnLine(link, GetParam().rtu));

    // A window's read, once the link's own traffic is through: nothing else is sent.
    link.OperatingMode = omParameter;
    ASSERT_TRUE(WaitUntil([&] { return !link.TxTimer->isActive() && !link.RxTimer->isActive(); }));
    link.FlushQueues();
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

INSTANTIATE_TEST_SUITE_P(BothFramings, ReplyOnThePort, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
