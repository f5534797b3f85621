// The drive link on its own, without the main window or any other window: a small subclass
// stands in for the main window and records what the link tells it. Against the simulated
// drive it identifies the drive and answers its status poll in both framings, asking its owner
// for the decimal separator on every reply, goes on polling after a request a window left, sends
// what a window hands off once or not at all, and identifies the drive again when the port is
// lost half way through the identification.
#include "LinkTestSupport.h"

#include "app/link/MainFormLink.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"
#include "support/EventLoop.h"
#include "support/LinkPatience.h"

#include "platform/LinkTick.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <utility>

using linktest::DriveOnPort1;
using testsupport::WaitUntil;

namespace {

// What the main window would do with the link's hooks, written down as one line each.
class RecordingLink : public TMainFormLink {
public:
    using TMainFormLink::Initial; // what the set-up dialog's Accept calls on the main window
    QStringList Hooks;
    QStringList History;
    QString Separator = QStringLiteral(",");
    int StatusPolls = 0;
    std::function<void()> OnIdentified; // what the test does once the first reply is in

protected:
    int BrandVariant() const override { return 0; }
    QString MsgText(int i) const override { return QStringLiteral("message %1").arg(i); }
    QString DecimalSeparator() const override { return Separator; }
    void ShowHistoryMsg(const QString& Msg) override { History << Msg; }
    void IdentifiedOnWindows(const QString& versionText) override
    {
        Hooks << QStringLiteral("identified ") + versionText;
        if (OnIdentified)
            std::exchange(OnIdentified, nullptr)();
    }
    // A series table gives the first status value (the output frequency) two decimals.
    void InitialDrive() override
    {
        Hooks << QStringLiteral("initial drive");
        AddressInfo.ValueCount = 1;
        AddressInfo.Decimals[0] = 2;
    }
    void ProcessIdInfo() override { Hooks << QStringLiteral("model code"); }
    void SetGroupName(int series, int group, const QString& name) override
    {
        (void)series;
        Hooks << QStringLiteral("group name ") + name.left(QString::number(group).size() + 3);
    }
    void IdentificationEnded() override { Hooks << QStringLiteral("identification ended"); }
    void StatusPollOnWindows() override
    {
        if (StatusPolls++ == 0)
            Hooks << QStringLiteral("status poll");
    }
};

// Long enough for a loaded machine; the waits end as soon as their event has come.
constexpr int kDeadlineMs = 60000;

struct AloneCase {
    int series;
    bool rtu;
    const char* version; // with "," for the separator
};

const AloneCase kCases[] = {
    {0, false, "2,15"}, {0, true, "2,15"}, // status word read apart, no group names
    {4, false, "1,05"}, {4, true, "1,05"}, // group names reported
};

sim::DriveConfig DriveFor(const AloneCase& c)
{
    sim::DriveConfig config;
    config.series = c.series;
    config.framing = c.rtu ? sim::Framing::Rtu : sim::Framing::Ascii;
    return config;
}

class LinkAlone : public ::testing::TestWithParam<AloneCase> {
protected:
    void SetUp() override { link.CreateLink(&owner); }
    void TearDown() override { platform::SetLinkTickMsForTests(0); }

    // The link waits a second of silence instead of the design's 60 ms: on a loaded machine
    // the simulated drive's thread can stall that long between the bytes of a reply,
    // and the link would end the reply there (a checksum error, a retry, a question). A whole
    // reply is still taken at once, so this costs nothing while the drive answers.
    void GoOnLine(bool rtu)
    {
        link.ComSetupTimeout = link.ReplyTickLimit = testsupport::PatientReplyTicks();
        linktest::StartLink(link, rtu);
    }

    // A window that has taken the link sends nothing until it queues: both timers stand still.
    bool LinkIdle() const { return !link.TxTimer->isActive() && !link.RxTimer->isActive(); }

    platform::ScriptedDialogs dialogs;
    RecordingLink link;
    QObject owner; // destroyed first: it owns the link's port and timers
};

TEST_P(LinkAlone, IdentifiesTheDriveThenPollsItsStatus)
{
    const AloneCase c = GetParam();
    const sim::DriveConfig config = DriveFor(c);
    DriveOnPort1 port(config);
    ASSERT_TRUE(port.started);
    GoOnLine(c.rtu);
    ASSERT_TRUE(WaitUntil([&] { return link.StatusPolls >= 1; }, kDeadlineMs)) << link.Hooks.join(
        QStringLiteral(" | ")).toStdString();

    const int groups = port.drive.GroupCount();
    const QStringList chain = linktest::IdentificationChain(c.series, groups);
    const QStringList sent = port.Requests();
    ASSERT_GE(sent.size(), chain.size() + 1);
    EXPECT_EQ(sent.mid(0, chain.size()), chain);
    EXPECT_EQ(sent.at(chain.size()), linktest::StatusPollText(c.series));

    // The hooks in the order the chain reaches them.
    QStringList hooks {QStringLiteral("identified ") + QString::fromLatin1(c.version),
                       QStringLiteral("initial drive")};
    if (c.series == 4)
        for (int g = 0; g <= groups; ++g)
            hooks << QStringLiteral("group name %1 - ").arg(g);
    hooks << QStringLiteral("model code") << QStringLiteral("identification ended")
          << QStringLiteral("status poll");
    EXPECT_EQ(link.Hooks, hooks);

    EXPECT_EQ(link.AddressInfo.DriveSeries, c.series);
    EXPECT_EQ(link.AddressInfo.GroupCount, groups);
    for (int g = 0; g <= groups; ++g)
        EXPECT_EQ(link.AddressInfo.GroupSizes[g] + 1, port.drive.GroupSize(g)) << "group " << g;
    EXPECT_TRUE(link.LinkUp);
    EXPECT_EQ(link.AddressInfo.NewStatus, 1);
    EXPECT_EQ(link.AddressInfo.RawValues[2], 6000u);
    EXPECT_EQ(link.AddressInfo.ValueTexts[0], QStringLiteral("60,00"));
    EXPECT_TRUE(link.History.isEmpty()) << link.History.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(platform::DialogService::Shown().empty());

    // The separator is asked for anew: a change while the link runs shows in the next poll.
    link.Separator = QStringLiteral(".");
    const int polls = link.StatusPolls;
    ASSERT_TRUE(WaitUntil([&] { return link.StatusPolls > polls; }, kDeadlineMs));
    EXPECT_EQ(link.AddressInfo.ValueTexts[0], QStringLiteral("60.00"));
}

// The adapter is pulled right after the drive answered the first identification request and
// plugged back once the link has found it gone (its next send failed): the link identifies the
// drive from the start once the port is back, so the group names, the model code and the group
// sizes are all read before the polling.
TEST_P(LinkAlone, AnAdapterLostDuringIdentificationIdentifiesAgainWhenItReturns)
{
    const AloneCase c = GetParam();
    const sim::DriveConfig config = DriveFor(c);
    DriveOnPort1 port(config);
    ASSERT_TRUE(port.started);
    // The drive comes back only after the link has seen the port fail, however long that takes
    // on a loaded machine; a drive back before the next send would make no loss at all.
    QTimer returns;
    returns.setInterval(5);
    QObject::connect(&returns, &QTimer::timeout, &owner, [&] {
        if (!link.IdentifyOnReturn)
            return;
        returns.stop();
        EXPECT_TRUE(port.drive.Reappear());
    });
    link.OnIdentified = [&] {
        port.drive.Disappear();
        // The port closes as it does on the error of a vanished device; the next send fails.
        link.ApdComPort1->SetOpen(false);
        returns.start();
    };
    GoOnLine(c.rtu);
    ASSERT_TRUE(WaitUntil([&] { return link.StatusPolls >= 1; }, kDeadlineMs)) << link.Hooks.join(
        QStringLiteral(" | ")).toStdString();

    EXPECT_TRUE(link.Hooks.contains(QStringLiteral("model code")))
        << link.Hooks.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(link.Hooks.contains(QStringLiteral("identification ended")));
    const int groups = port.drive.GroupCount();
    EXPECT_EQ(link.AddressInfo.GroupCount, groups);
    for (int g = 0; g <= groups; ++g)
        EXPECT_EQ(link.AddressInfo.GroupSizes[g] + 1, port.drive.GroupSize(g)) << "group " << g;
    // After the return the drive heard the whole chain again, then the poll.
    const QStringList chain = linktest::IdentificationChain(c.series, groups);
    const QStringList sent = port.Requests();
    const int again = int(sent.lastIndexOf(chain.first()));
    ASSERT_GT(again, 0) << sent.join(' ').toStdString();
    EXPECT_EQ(sent.mid(again, chain.size()), chain) << sent.join(' ').toStdString();
    EXPECT_EQ(sent.value(again + chain.size()), linktest::StatusPollText(c.series));
}

// A window that hands the link back with a request still queued: the request goes out, and the
// main window's polling goes on after it.
TEST_P(LinkAlone, ARequestLeftByAWindowIsSentAndThePollingGoesOn)
{
    const AloneCase c = GetParam();
    const sim::DriveConfig config = DriveFor(c);
    DriveOnPort1 port(config);
    ASSERT_TRUE(port.started);
    GoOnLine(c.rtu);
    ASSERT_TRUE(WaitUntil([&] { return link.StatusPolls >= 1; }, kDeadlineMs));

    // The parameter window drives the link: once on line it sends only what it queues.
    link.OperatingMode = omParameter;
    ASSERT_TRUE(WaitUntil([&] { return LinkIdle(); }));
    link.ParameterInfo.ReadDone = 0;
    link.QueueRequest(rkRefreshRead, QStringLiteral("FF0300000001"));
    // The window closes before the request went out; the main window resumes the link.
    link.OperatingMode = omMain;
    const int polls = link.StatusPolls;
    link.TxTimer->start();
    ASSERT_TRUE(WaitUntil([&] { return link.StatusPolls > polls + 1; }, kDeadlineMs));
    EXPECT_EQ(link.ParameterInfo.ReadDone, 1);
    EXPECT_TRUE(port.Requests().contains(QStringLiteral("FF0300000001")));
}

// A window hands the link on with requests of its own: its read not yet sent is dropped (its
// wait ended), its writes go out once each under its own policy, a silent station included
// (no retry, no history line, no time-out ladder), and the polling of the drive goes on.
TEST_P(LinkAlone, HandedOffRequestsGoOnceOrNotAtAll)
{
    const AloneCase c = GetParam();
    const sim::DriveConfig config = DriveFor(c);
    DriveOnPort1 port(config);
    ASSERT_TRUE(port.started);
    GoOnLine(c.rtu);
    ASSERT_TRUE(WaitUntil([&] { return link.StatusPolls >= 1; }, kDeadlineMs));

    link.OperatingMode = omParameter;
    ASSERT_TRUE(WaitUntil([&] { return LinkIdle(); }));
    struct Queued { qint8 kind; const char* text; int timesSent; };
    const Queued queued[] = {
        {rkRefreshRead, "FF0300020001", 0},
        {rkWrite, "010620010005", 1}, // nobody answers at station 1
        {rkParameterRead, "010300000001", 0},
        {rkWrite, "FF0620010006", 1},
    };
    link.ParameterInfo.ReadDone = 0;
    for (const Queued& q : queued)
        link.QueueRequest(q.kind, QString::fromLatin1(q.text));
    link.HandOffRequests();
    EXPECT_EQ(link.ParameterInfo.ReadDone, 1) << "the dropped reads' wait has ended";
    link.OperatingMode = omMain;
    const int polls = link.StatusPolls;
    link.TxTimer->start();
    ASSERT_TRUE(WaitUntil([&] { return link.StatusPolls > polls + 2; }, kDeadlineMs));
    for (const Queued& q : queued)
        EXPECT_EQ(port.Requests().count(QString::fromLatin1(q.text)), q.timesSent) << q.text;
    EXPECT_TRUE(link.History.isEmpty()) << link.History.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(link.TimeoutCount, 0);
}

INSTANTIATE_TEST_SUITE_P(BothFramings, LinkAlone, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             return std::to_string(info.param.series)
                                  + (info.param.rtu ? "Rtu" : "Ascii");
                         });

} // namespace
