// How the link ends a window's wait, end to end against the simulated drive in both framings:
// a request the drive refuses ends once the drive's text of the refusal is in (or its read has
// failed), a request given up with Ignore or answered with a reply of the wrong length ends
// with FFh, a port that cannot be written ends it at once, and a fault's text is read once per
// fault by the status poll. The windows are
// stood in for by the test, which clears a flag, queues and waits, as they do.
#include "HistoryLink.h"
#include "LinkTestSupport.h"

#include "app/link/Checksums.h"
#include "app/link/HexTexts.h"
#include "app/link/MainFormLink.h"
#include "app/link/RequestKinds.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"
#include "platform/LinkTick.h"
#include "support/EventLoop.h"
#include "support/LinkPatience.h"

#include <QObject>
#include <QTimer>
#include <vector>

using linktest::DriveOnPort1;
using platform::DialogService;
using testsupport::Pump;
using testsupport::WaitUntil;

namespace {

class WaitingLink : public linktest::HistoryLink {
public:
    struct Poll {
        quint8 code;
        quint8 ready;
        QString text;
    };
    std::vector<Poll> Polls;

protected:
    // What the scope and the keypad would see of the fault on each poll.
    void StatusPollOnWindows() override
    {
        Polls.push_back({AddressInfo.FaultCode, AddressInfo.FaultTextRead,
                         AddressInfo.ExceptionText});
    }
};

sim::DriveConfig Config(int series, bool rtu)
{
    sim::DriveConfig c;
    c.series = series;
    c.framing = rtu ? sim::Framing::Rtu : sim::Framing::Ascii;
    return c;
}

class WaitEndings : public ::testing::Test {
protected:
    // Short ticks keep the time-out ladders quick; the link waits patiently for the drive, so
    // that a busy machine does not turn a late reply into a retry.
    void SetUp() override
    {
        platform::SetLinkTickMsForTests(1);
        link.CreateLink(&owner);
        link.ComSetupTimeout = link.ReplyTickLimit = testsupport::PatientReplyTicks();
    }
    void TearDown() override { platform::SetLinkTickMsForTests(0); }

    // Identified and polling, in the main window's mode.
    void GoOnLine(bool rtu)
    {
        link.Polls.clear();
        linktest::StartLink(link, rtu);
        ASSERT_TRUE(WaitUntil([&] { return !link.Polls.empty(); }, linktest::kOnLineWithinMs));
    }
    // A tool window takes the link over as its launcher hands it: once the request in flight is
    // through, the queue is emptied and the link sends only what the window queues.
    void TakeOver(quint8 mode)
    {
        link.OperatingMode = mode;
        ASSERT_TRUE(WaitUntil([&] { return !link.TxTimer->isActive() && !link.RxTimer->isActive(); }));
        link.FlushQueues();
    }
    quint8& Flag(TWaitFlag flag)
    {
        return flag == TWaitFlag::Write ? link.ParameterInfo.WriteDone : link.ParameterInfo.ReadDone;
    }
    // What a window does: clear the flag, queue, start the send timer, wait for the flag.
    bool Request(qint8 kind, const QString& command, TWaitFlag flag, int timeoutMs = 10000)
    {
        Flag(flag) = 0;
        link.QueueRequest(kind, command);
        link.TxTimer->start();
        return WaitUntil([&] { return Flag(flag) == 1; }, timeoutMs);
    }
    // After the wait has ended: the flag is not raised a second time and nothing more is sent.
    void ExpectQuietAfter(TWaitFlag flag, DriveOnPort1& port)
    {
        Flag(flag) = 0;
        const QStringList before = port.Requests();
        Pump(150);
        EXPECT_EQ(Flag(flag), 0);
        EXPECT_EQ(port.Requests(), before);
    }

    platform::ScriptedDialogs dialogs;
    WaitingLink link;
    QObject owner; // destroyed first: it owns the link's port and timers
};

// ---- refusals, Ignore, a lost port -------------------------------------------------------------

struct OutcomeCase {
    const char* name;
    qint8 kind;
    quint8 mode;
    int series;
    bool rtu;
    const char* command; // the request, at register 0100h
    quint8 code;
    const char* text;    // the drive's text of the code, as the link keeps it
};

// Series 0 keeps 20-character exception texts and is asked for ten registers.
const OutcomeCase kOutcomes[] = {
    {"ParameterReadAscii", rkParameterRead, omParameter, 2, false, "FF030100000F", 2, "Illegal Address "},
    {"ParameterReadHarrowRtu", rkParameterRead, omParameter, 0, true, "FF030100000F", 3, "Illegal Data Val"},
    {"WriteRtu", rkWrite, omQuickSetup, 2, true, "FF0601001770", 3, "Illegal Data Val"},
    {"RefreshReadHarrowAscii", rkRefreshRead, omParameter, 0, false, "FF0301000001", 2, "Illegal Data Add"},
    {"BlockReadAutoTuningAscii", rkBlockRead, omAutoTuning, 2, false, "FF0301000004", 2, "Illegal Address "},
    {"BlockReadPidRtu", rkBlockRead, omPID, 2, true, "FF0301000004", 2, "Illegal Address "},
};

class RequestOutcome : public WaitEndings, public ::testing::WithParamInterface<OutcomeCase> {
protected:
    TWaitFlag FlagOf(const OutcomeCase& c) const { return WaitFlagOf(c.kind); }
    QString TextRead(const OutcomeCase& c) const
    {
        return ExceptionTextCommand(c.code, c.series);
    }
};

// The request, then the drive's text of the code, then the flag with the code: in every mode,
// the auto-tuning and PID windows (whose queues the link empties after each reply) included.
// The next request starts at 0 again.
TEST_P(RequestOutcome, ARefusalEndsTheWaitWithTheCodeOnceItsTextIsIn)
{
    const OutcomeCase c = GetParam();
    DriveOnPort1 port(Config(c.series, c.rtu));
    ASSERT_TRUE(port.started);
    GoOnLine(c.rtu);
    TakeOver(c.mode);
    port.drive.ClearLog();
    port.drive.SetException(0x0100, c.code);
    const QString command = QString::fromLatin1(c.command);
    ASSERT_TRUE(Request(c.kind, command, FlagOf(c)))
        << port.Requests().join(' ').toStdString();
    EXPECT_EQ(port.Requests(), (QStringList {command, TextRead(c)}));
    EXPECT_EQ(link.ParameterInfo.RequestError, c.code);
    EXPECT_EQ(link.AddressInfo.ExceptionText, QString::fromLatin1(c.text));
    EXPECT_EQ(link.AddressInfo.ErrorPending, 1);
    EXPECT_TRUE(link.History.contains(QStringLiteral("CE %1 : %2").arg(c.code).arg(
        QString::fromLatin1(c.text))));
    ExpectQuietAfter(FlagOf(c), port);

    port.drive.ClearException(0x0100);
    ASSERT_TRUE(Request(c.kind, command, FlagOf(c)));
    EXPECT_EQ(link.ParameterInfo.RequestError, 0);
    EXPECT_EQ(port.Requests().count(command), 2);
}

// The drive refuses the text read too: one text read, no text, the original code.
TEST_P(RequestOutcome, ARefusedTextReadEndsTheWaitWithTheOriginalCode)
{
    const OutcomeCase c = GetParam();
    DriveOnPort1 port(Config(c.series, c.rtu));
    GoOnLine(c.rtu);
    TakeOver(c.mode);
    port.drive.ClearLog();
    port.drive.SetException(0x0100, c.code);
    port.drive.SetBlockException(0x33, 2);
    link.AddressInfo.ExceptionText = QStringLiteral("left from before");
    ASSERT_TRUE(Request(c.kind, QString::fromLatin1(c.command), FlagOf(c)));
    EXPECT_EQ(port.Requests(), (QStringList {QString::fromLatin1(c.command), TextRead(c)}));
    EXPECT_EQ(link.ParameterInfo.RequestError, c.code);
    EXPECT_EQ(link.AddressInfo.ExceptionText, QString());
    EXPECT_EQ(link.AddressInfo.ErrorPending, 1);
    ExpectQuietAfter(FlagOf(c), port);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RequestOutcome, ::testing::ValuesIn(kOutcomes),
                         [](const auto& info) { return std::string(info.param.name); });

// Five time-outs, then Ignore: the request is given up (FFh) and the link goes on.
TEST_F(WaitEndings, IgnoreAfterFiveTimeOutsGivesTheRequestUp)
{
    for (const bool rtu : {false, true}) {
        SCOPED_TRACE(rtu ? "RTU" : "ASCII");
        DriveOnPort1 port(Config(2, rtu));
        GoOnLine(rtu);
        TakeOver(omParameter);
        port.drive.ClearLog();
        port.drive.SetBlockSilence(0x01, 5);
        DialogService::QueueAnswer(platform::mrIgnore);
        const QString command = QStringLiteral("FF030100000F");
        ASSERT_TRUE(Request(rkParameterRead, command, TWaitFlag::Read, 20000));
        EXPECT_EQ(link.ParameterInfo.RequestError, RequestGivenUp);
        EXPECT_EQ(port.Requests(), QStringList(5, command));
        ExpectQuietAfter(TWaitFlag::Read, port);
        ASSERT_TRUE(Request(rkParameterRead, command, TWaitFlag::Read));
        EXPECT_EQ(link.ParameterInfo.RequestError, 0);
        link.OperatingMode = omMain;
    }
}

// The text read times out five times and is given up: the wait ends with the refusal's own
// code and no text.
TEST_F(WaitEndings, ATextReadGivenUpEndsTheWaitWithTheRefusalsCode)
{
    for (const bool rtu : {false, true}) {
        SCOPED_TRACE(rtu ? "RTU" : "ASCII");
        DriveOnPort1 port(Config(2, rtu));
        GoOnLine(rtu);
        TakeOver(omQuickSetup);
        port.drive.ClearLog();
        port.drive.SetException(0x0100, 3);
        port.drive.SetBlockSilence(0x33, 5);
        DialogService::QueueAnswer(platform::mrIgnore);
        link.AddressInfo.ExceptionText = QStringLiteral("left from before");
        link.AddressInfo.ErrorPending = 0;
        const QString command = QStringLiteral("FF0601001770");
        ASSERT_TRUE(Request(rkWrite, command, TWaitFlag::Write, 20000));
        EXPECT_EQ(link.ParameterInfo.RequestError, 3);
        EXPECT_EQ(link.AddressInfo.ExceptionText, QString());
        EXPECT_EQ(link.AddressInfo.ErrorPending, 1);
        QStringList expected {command};
        expected << QStringList(5, QStringLiteral("FF0333030008"));
        EXPECT_EQ(port.Requests(), expected);
        ExpectQuietAfter(TWaitFlag::Write, port);
        link.OperatingMode = omMain;
    }
}

// The adapter is gone when the window's request is to go out: the wait ends at once.
TEST_F(WaitEndings, APortThatCannotBeWrittenGivesTheWaitingRequestUp)
{
    for (const bool rtu : {false, true}) {
        SCOPED_TRACE(rtu ? "RTU" : "ASCII");
        DriveOnPort1 port(Config(2, rtu));
        GoOnLine(rtu);
        TakeOver(omParameter);
        port.drive.Disappear();
        link.ApdComPort1->SetOpen(false);
        link.ParameterInfo.RequestError = 0;
        ASSERT_TRUE(Request(rkRefreshRead, QStringLiteral("FF0301000001"), TWaitFlag::Read));
        EXPECT_EQ(link.ParameterInfo.RequestError, RequestGivenUp);
        EXPECT_TRUE(link.RequestQueue.Empty());
        link.RxTimer->stop();
        link.OperatingMode = omMain;
        ASSERT_TRUE(port.drive.Reappear());
    }
}

// A well-checked reply whose byte count is that of a read of fifteen registers but that carries
// one: a reply of the wrong length for the read it answers. (A whole frame of another read's byte
// count answers another request: it is dropped and the wait goes on.)
QByteArray OneRegisterReply(bool rtu)
{
    const QByteArray body = QByteArray::fromHex("FF031E0000");
    if (!rtu)
        return ":" + body.toHex().toUpper() + IntToBaseStr(CalcLRC(body), 16, 2).toLatin1() + "\r\n";
    const quint16 crc = CalcCRC16(body);
    return body + char(crc >> 8) + char(crc & 0xFF); // as the link checks it
}

// On line a reply of the wrong length is dropped without a retry: the window's wait ends as
// given up instead of lasting for ever, and the next request is answered as usual.
TEST_F(WaitEndings, AReplyOfTheWrongLengthOnLineGivesTheWaitingRequestUp)
{
    for (const quint8 mode : {quint8(omParameter), quint8(omAutoTuning)}) {
        for (const bool rtu : {false, true}) {
            SCOPED_TRACE(testing::Message() << (rtu ? "RTU" : "ASCII") << " mode " << int(mode));
            DriveOnPort1 port(Config(2, rtu));
            GoOnLine(rtu);
            TakeOver(mode);
            port.drive.ClearLog();
            port.drive.SetGarbage(OneRegisterReply(rtu), sim::GarbagePlacement::Instead, 1);
            const QString command = QStringLiteral("FF030100000F");
            link.ParameterInfo.RequestError = 0;
            ASSERT_TRUE(Request(rkParameterRead, command, TWaitFlag::Read));
            EXPECT_EQ(link.ParameterInfo.RequestError, RequestGivenUp);
            EXPECT_TRUE(link.History.contains(QStringLiteral("Receive data length is not correct !!")));
            EXPECT_EQ(port.Requests(), QStringList {command}) << "dropped, not sent again";
            ExpectQuietAfter(TWaitFlag::Read, port);
            ASSERT_TRUE(Request(rkParameterRead, command, TWaitFlag::Read));
            EXPECT_EQ(link.ParameterInfo.RequestError, 0);
            link.OperatingMode = omMain;
        }
    }
}

// ---- fault texts -------------------------------------------------------------------------------

class FaultTexts : public WaitEndings, public ::testing::WithParamInterface<bool> {
protected:
    static QString TextRead(int code) { return FaultTextCommand(quint8(code)); }
    int PollsSeen() const { return int(link.Polls.size()); }
    bool WaitPolls(int more)
    {
        const int target = PollsSeen() + more;
        return WaitUntil([&] { return PollsSeen() >= target; }, 10000);
    }
};

TEST_P(FaultTexts, AHeldFaultIsAskedForOnceAndAgainAfterItCleared)
{
    const bool rtu = GetParam();
    DriveOnPort1 port(Config(2, rtu));
    GoOnLine(rtu);
    port.drive.SetFaultCode(7);
    ASSERT_TRUE(WaitUntil([&] { return link.AddressInfo.FaultTextRead == 1; }));
    ASSERT_TRUE(WaitPolls(20));
    EXPECT_EQ(port.Requests().count(TextRead(7)), 1);
    EXPECT_EQ(link.AddressInfo.ExceptionText, QStringLiteral("Low voltage     "));
    EXPECT_EQ(link.AddressInfo.FaultCodeText, QStringLiteral("Lv  "));
    EXPECT_TRUE(link.History.contains(QStringLiteral("Lv   : Low voltage     ")));

    port.drive.SetFaultCode(0);
    ASSERT_TRUE(WaitUntil([&] { return link.AddressInfo.FaultCode == 0; }));
    EXPECT_EQ(link.AddressInfo.FaultTextRead, 0);
    port.drive.SetFaultCode(7);
    ASSERT_TRUE(WaitUntil([&] { return link.AddressInfo.FaultTextRead == 1; }));
    ASSERT_TRUE(WaitPolls(5));
    EXPECT_EQ(port.Requests().count(TextRead(7)), 2);
}

// 5 changes straight to 9: no poll shows 9 as ready with the text of 5.
TEST_P(FaultTexts, AChangedFaultIsNotShownWithTheOldText)
{
    const bool rtu = GetParam();
    DriveOnPort1 port(Config(2, rtu));
    GoOnLine(rtu);
    port.drive.SetFaultCode(5);
    ASSERT_TRUE(WaitUntil([&] { return link.AddressInfo.FaultTextRead == 1; }));
    const size_t from = link.Polls.size();
    port.drive.ScheduleFaultCode(1, 9);
    ASSERT_TRUE(WaitUntil([&] {
        return link.AddressInfo.FaultCode == 9 && link.AddressInfo.FaultTextRead == 1;
    }));
    const QString text9 = QStringLiteral("Comm. error     ");
    EXPECT_EQ(link.AddressInfo.ExceptionText, text9);
    bool sawNotReady = false;
    for (size_t i = from; i < link.Polls.size(); ++i) {
        const WaitingLink::Poll& p = link.Polls[i];
        if (p.code != 9)
            continue;
        sawNotReady |= p.ready == 0;
        if (p.ready) {
            EXPECT_EQ(p.text, text9) << "poll " << i;
        }
    }
    EXPECT_TRUE(sawNotReady);
    EXPECT_EQ(port.Requests().count(TextRead(5)), 1);
    EXPECT_EQ(port.Requests().count(TextRead(9)), 1);
}

// A drive without fault texts: the fault is ready with empty texts and not asked about again,
// nor is the refusal's own text read.
TEST_P(FaultTexts, ARefusedTextReadIsShownWithEmptyTextsAndNotRepeated)
{
    const bool rtu = GetParam();
    DriveOnPort1 port(Config(2, rtu));
    GoOnLine(rtu);
    port.drive.SetBlockException(0x32, 2);
    link.AddressInfo.ExceptionText = QStringLiteral("left from before");
    port.drive.SetFaultCode(7);
    ASSERT_TRUE(WaitUntil([&] { return link.AddressInfo.FaultTextRead == 1; }));
    ASSERT_TRUE(WaitPolls(20));
    const QStringList sent = port.Requests();
    EXPECT_EQ(sent.count(TextRead(7)), 1);
    EXPECT_FALSE(sent.join(' ').contains(QStringLiteral("FF0333")));
    EXPECT_EQ(link.AddressInfo.ExceptionText, QString());
    EXPECT_EQ(link.AddressInfo.FaultCodeText, QString());
}

// The text read times out five times and is given up: the next poll asks again.
TEST_P(FaultTexts, ATextReadGivenUpIsAskedForAgainAtTheNextPoll)
{
    const bool rtu = GetParam();
    DriveOnPort1 port(Config(2, rtu));
    GoOnLine(rtu);
    port.drive.SetBlockSilence(0x32, 5);
    DialogService::QueueAnswer(platform::mrIgnore);
    port.drive.SetFaultCode(7);
    ASSERT_TRUE(WaitUntil([&] { return link.AddressInfo.FaultTextRead == 1; }, 20000));
    ASSERT_TRUE(WaitPolls(10));
    EXPECT_EQ(port.Requests().count(TextRead(7)), 6);
    EXPECT_EQ(link.AddressInfo.ExceptionText, QStringLiteral("Low voltage     "));
}

// Series 3 keeps no fault texts: ready at once, nothing read; a code past every table neither.
TEST_P(FaultTexts, Series3IsReadyAtOnceWithoutARead)
{
    const bool rtu = GetParam();
    DriveOnPort1 port(Config(3, rtu));
    GoOnLine(rtu);
    link.AddressInfo.ExceptionText = QStringLiteral("left from before");
    for (const quint8 code : {quint8(7), quint8(55)}) {
        port.drive.SetFaultCode(code);
        ASSERT_TRUE(WaitUntil([&] { return link.AddressInfo.FaultCode == code; }));
        EXPECT_EQ(link.AddressInfo.FaultTextRead, 1);
        EXPECT_EQ(link.AddressInfo.ExceptionText, QString());
        ASSERT_TRUE(WaitPolls(10));
    }
    EXPECT_FALSE(port.Requests().join(' ').contains(QStringLiteral("FF0332")));
}

INSTANTIATE_TEST_SUITE_P(BothFramings, FaultTexts, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Rtu" : "Ascii"); });

} // namespace
