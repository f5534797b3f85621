// Answers behind a slow drive or a gateway, end to end through the program's windows at the real
// reply tick, against the simulated drive behind a USB serial adapter (support/AdapterRelay.h):
// an answer is taken only for the sending it answers. A drive that answers its writes, or its
// reads, 1.2 s late while the main window polls: every value read afterwards is the drive's, no
// frames run together into a checksum or length error, the identification reads the drive's whole
// table. A stray frame (another register's value, another function's echo) that comes while a
// request waits is dropped with a history line, and the request is answered by its own reply,
// sent once. A reply a gateway passes on in two pieces, with a pause past the silence that ends
// a reply: one broken reply, asked again, the rest dropped. Write All with a store of 150 ms and 400 ms goes without a time-out and sends
// nothing twice. A stored write to a drive that never answers waits 500 ms for its first byte and
// still ends in the time-out question.
#include "support/DriveBehindAdapter.h"
#include "support/EventLoop.h"
#include "support/LinkReplyTimes.h"
#include "support/LinkTimeouts.h"
#include "support/MainHistory.h"
#include "support/OnLineMainWindow.h"
#include "link/LinkTestSupport.h"

#include "app/Com_setup.h"
#include "app/HistoryLine.h"
#include "app/MainForm.h"
#include "app/link/FrameBuilder.h"
#include "app/link/ReplyWait.h"
#include "components/grid/core/Progrid.h"
#include "parameters/Inputvalue.h"
#include "parameters/Parameter.h"
#include "parameters/Progress.h"
#include "parameters/Selcomparekind.h"
#include "parameters/Selgroupload.h"
#include "parameters/Selparaprint.h"
#include "parameters/Selparasource.h"
#include "parameters/Writecheck.h"
#include "parameters/Writecheckerrrecord.h"
#include "platform/DialogService.h"
#include "platform/LinkTick.h"
#include "project/Connect.h"

#include <QPlainTextEdit>
#include <QTimer>

#include <chrono>

using platform::DialogService;
using testsupport::DriveBehindAdapter;
using testsupport::History;
using testsupport::HistoryCount;
using testsupport::HistoryLines;
using testsupport::HistoryLinesFrom;
using testsupport::Spelled;
using testsupport::WaitUntil;

namespace {


const QString kTimeout = QStringLiteral("Communication Timeout");
const QString kDropped = QStringLiteral("dropped !! Receive Data > ");
const QString kLateDropped = QStringLiteral("Late reply dropped !! Receive Data > ");
const QString kForeignDropped = QStringLiteral("Reply to another request dropped !! Receive Data > ");
const QString kChecksumError = QStringLiteral("Checksum Error !! Receive Data > ");
// What frames run together, or a reply taken for the wrong request, leave in the history.
const char* const kRunTogether[] = {"Checksum Error", "Receive data length is not correct",
                                    "Function code error"};
// A deadline that holds on a loaded machine; it costs nothing when the event comes in time.
constexpr int kUnderLoadMs = 240000;
constexpr int kLateMs = 1200;

sim::DriveConfig Drive(int baud, bool rtu)
{
    return testsupport::SmallDrive(baud, rtu);
}

// A whole frame with its check, as the drive would put it on the line.
QByteArray Frame(const QString& hex, bool rtu)
{
    TFrameOptions options;
    options.Rtu = rtu;
    return BuildFrame(hex, options).Wire;
}

class LateAnswers
    : public testsupport::OnLineMainWindow<ComSetupForm, ConnectForm, ParameterForm, ProgressForm,
                                           SelGroupLoadForm, WriteCheckForm, WriteCheckErrRecordForm,
                                           SelParaSourceForm, SelCompKindForm, SelParaPrintForm,
                                           InputValueForm> {
protected:
    LateAnswers() : OnLineMainWindow(kUnderLoadMs) {}

    // A request queued as a window queues it, while the main window polls; true once its flag is up.
    bool Request(qint8 kind, const QString& text)
    {
        const bool write = kind == rkWrite;
        (write ? form->ParameterInfo.WriteDone : form->ParameterInfo.ReadDone) = 0;
        form->QueueRequest(kind, text);
        if (!form->RxTimer->isActive())
            form->TxTimer->start();
        return WaitUntil([&] {
            return (write ? form->ParameterInfo.WriteDone : form->ParameterInfo.ReadDone) == 1;
        }, kUnderLoadMs);
    }

    // The main window's next `count` status polls answered.
    bool Polls(int count)
    {
        const qint64 answered = form->RequestsAnswered;
        if (!form->RxTimer->isActive() && !form->TxTimer->isActive())
            form->TxTimer->start();
        return WaitUntil([&] { return form->RequestsAnswered >= answered + count; }, kUnderLoadMs);
    }

    // What the history has that frames run together would leave.
    // No reply checked with another's bytes, or cut short, but for `late` replies a loaded
    // machine held back half way.
    static void ExpectNothingRunTogether(int late = 0)
    {
        for (const char* line : kRunTogether)
            EXPECT_LE(HistoryCount(QString::fromLatin1(line)), late) << line << "\n" << History().toStdString();
    }

    // The status record is the drive's: its first value and its status word.
    void ExpectStatusOf(DriveBehindAdapter& line)
    {
        EXPECT_EQ(form->AddressInfo.RawValues[1], line.drive.ReadRegister(0x2101).value_or(0xFFFF));
        EXPECT_EQ(form->AddressInfo.RawValues[2], line.drive.ReadRegister(0x2102).value_or(0xFFFF));
    }
};

// ---- a drive that answers 1.2 s late -----------------------------------------------------------

struct LateCase {
    const char* name;
    bool rtu;
    bool writesLate; // else every read is late (a slow gateway)
};

void PrintTo(const LateCase& c, std::ostream* os)
{
    *os << c.name;
}

class LateDrive : public LateAnswers, public ::testing::WithParamInterface<LateCase> {};

// Writes late: four writes of one parameter, each followed by a read of the status word (one
// register, as the parameter's own read back is: only its value tells the two answers apart),
// the main window polling between them; the parameter read back is the last value written, and
// the polls after it read the drive's status. Reads late: the identification reads the drive's
// groups whole, and the polls and a parameter read all read the drive's values. A reply that a
// loaded machine held back half way, past the silence that ends it, is rightly a broken reply.
TEST_P(LateDrive, EveryValueReadIsTheDrivesAndNoFramesRunTogether)
{
    const LateCase p = GetParam();
    DriveBehindAdapter line(Drive(19200, p.rtu));
    ASSERT_TRUE(line.started);
    testsupport::LinkReplyTimes<TMainForm> times(*form);
    // The drive's table as the identification reads it from a drive that answers at once.
    ASSERT_TRUE(GoOnLine(19200, p.rtu)) << History().toStdString();
    ASSERT_TRUE(linktest::QuietLink(form));
    const quint8 groupCount = form->AddressInfo.GroupCount;
    const auto groupSizes = form->AddressInfo.GroupSizes;
    if (!p.writesLate) {
        line.relay.SetReadTurnaroundMs(kLateMs);
        form->AddressInfo.GroupCount = 0;
        form->AddressInfo.GroupSizes.fill(0);
        ASSERT_TRUE(GoOnLine(19200, p.rtu)) << History().toStdString();
        EXPECT_EQ(form->AddressInfo.GroupCount, groupCount) << History().toStdString();
        EXPECT_EQ(form->AddressInfo.GroupSizes, groupSizes) << History().toStdString();
    }
    ASSERT_TRUE(Polls(2));

    const QString read = QStringLiteral("FF030003000F");
    if (p.writesLate) {
        line.relay.SetStoreMs(kLateMs);
        for (const char* value : {"01F4", "01FE", "0208", "0212"}) {
            ASSERT_TRUE(Request(rkWrite, QStringLiteral("FF060003") + QLatin1String(value))) << value;
            ASSERT_TRUE(Request(rkRefreshRead, QStringLiteral("FF0321010001"))) << value;
            EXPECT_EQ(form->ParameterInfo.Value, line.drive.ReadRegister(0x2101).value_or(0xFFFF)) << value;
        }
        EXPECT_EQ(line.drive.ParameterValue(0, 3), quint16(0x0212));
        ASSERT_TRUE(Request(rkRefreshRead, QStringLiteral("FF0300030001")));
        EXPECT_EQ(form->ParameterInfo.Value, 0x0212);
    }
    ASSERT_TRUE(Request(rkParameterRead, read));
    EXPECT_EQ(form->ParameterInfo.RequestError, 0);
    EXPECT_EQ(form->ParameterInfo.Value, line.drive.ParameterValue(0, 3).value_or(0));
    EXPECT_EQ(form->ParameterInfo.MaxValue, 4000);
    line.drive.SetRegister(0x2102, 1234);
    ASSERT_TRUE(Polls(3));
    ASSERT_TRUE(linktest::QuietLink(form));
    ExpectStatusOf(line);
    ExpectNothingRunTogether(times.Stalled(0));
    EXPECT_TRUE(form->IsOnLine());
}

INSTANTIATE_TEST_SUITE_P(, LateDrive,
    ::testing::Values(LateCase {"WritesAscii", false, true}, LateCase {"WritesRtu", true, true},
                      LateCase {"ReadsAscii", false, false}, LateCase {"ReadsRtu", true, false}),
    [](const ::testing::TestParamInfo<LateCase>& info) { return std::string(info.param.name); });

// ---- a stray frame while a request waits -------------------------------------------------------

struct StrayCase {
    const char* name;
    bool rtu;
    const char* frame; // without its check
    bool lateWhileComingOnLine = false; // the first reply of the identification comes 400 ms late
};

void PrintTo(const StrayCase& c, std::ostream* os)
{
    *os << c.name;
}

class StrayFrame : public LateAnswers, public ::testing::WithParamInterface<StrayCase> {};

TEST_P(StrayFrame, IsDroppedAndTheRequestTakesItsOwnReply)
{
    const StrayCase p = GetParam();
    DriveBehindAdapter line(Drive(19200, p.rtu));
    ASSERT_TRUE(line.started);
    // From the start: the history counted below holds the coming on line too.
    testsupport::LinkReplyTimes<TMainForm> times(*form);
    if (p.lateWhileComingOnLine)
        line.relay.DelayNextReply(400);
    ASSERT_TRUE(GoOnLine(19200, p.rtu)) << History().toStdString();
    ASSERT_TRUE(linktest::QuietLink(form));
    // The drive takes its time, so that the stray frame reaches the program on its own.
    line.relay.SetReadTurnaroundMs(40);
    line.drive.SetRegister(0x2102, 4321);
    const qsizetype from = line.RequestCount();
    const int timeoutsBefore = HistoryCount(kTimeout);
    const qsizetype sentFrom = times.Sent();
    line.relay.SendAheadOfNextReply(Frame(QString::fromLatin1(p.frame), p.rtu));
    ASSERT_TRUE(Request(rkParameterRead, QStringLiteral("FF030003000F")));
    EXPECT_EQ(form->ParameterInfo.RequestError, 0);
    EXPECT_EQ(form->ParameterInfo.Value, line.drive.ParameterValue(0, 3).value_or(0));
    ASSERT_TRUE(Polls(2));
    ASSERT_TRUE(linktest::QuietLink(form));
    // The stray frame dropped; no time-out, no late reply dropped and no request sent twice but
    // for a reply a loaded machine held back past the link's wait (measured from the program's
    // side: the relay does not see what the pseudo-terminals held back). The history's drops and
    // broken replies are counted whole, with the late replies since the start; a reply late while
    // the link came on line is dropped when it comes, which may be after the stray frame went.
    const int late = times.Late(sentFrom);
    const int lateSinceStart = times.Late(0);
    EXPECT_GE(HistoryCount(kDropped), 1) << History().toStdString();
    EXPECT_LE(HistoryCount(kDropped), 1 + lateSinceStart) << History().toStdString();
    // The stray frame's own line, once: as another request's reply, or as a late one where a
    // loaded machine held it back past the wait.
    const QString stray = Spelled(Frame(QString::fromLatin1(p.frame), p.rtu), p.rtu);
    const QString asForeign = history::ShownMessage(kForeignDropped + stray, !p.rtu);
    const QStringList lines = HistoryLines();
    EXPECT_EQ(lines.count(asForeign) + lines.count(history::ShownMessage(kLateDropped + stray, !p.rtu)), 1)
        << stray.toStdString() << "\n" << History().toStdString();
    if (late == 0) {
        EXPECT_EQ(lines.count(asForeign), 1) << History().toStdString();
    }
    ExpectNothingRunTogether(lateSinceStart);
    EXPECT_LE(HistoryCount(kTimeout) - timeoutsBefore, late) << History().toStdString();
    const QStringList sent = line.Requests(from);
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(sent.front(), QStringLiteral("FF030003000F"));
    EXPECT_LE(sent.count(QStringLiteral("FF030003000F")), 1 + late) << sent.join(' ').toStdString();
    ExpectStatusOf(line);
}

INSTANTIATE_TEST_SUITE_P(, StrayFrame,
    ::testing::Values(StrayCase {"AnotherRegistersValueAscii", false, "FF03020001"},
                      StrayCase {"AnotherFunctionRtu", true, "FF0620000002"},
                      StrayCase {"AfterALateReplyAscii", false, "FF03020001", true}),
    [](const ::testing::TestParamInfo<StrayCase>& info) { return std::string(info.param.name); });

// ---- a reply held back half way -----------------------------------------------------------------

class HeldHalfWay : public LateAnswers, public ::testing::WithParamInterface<bool> {};

// A gateway passes a reply on in two pieces with a pause longer than the silence that ends a
// reply: the link rightly takes the first piece for a broken reply ("Checksum Error") and asks
// again. The rest, which then comes ahead of the second answer, is dropped as a late reply, and
// the value read is the drive's. The measure from the program's side shows the pause, and any
// other a busy machine made: a broken reply, and a sending more, for each of those only. A busy
// machine may also hold the program back past the whole pause, which then never shows.
TEST_P(HeldHalfWay, TheFirstPieceIsABrokenReplyAndTheRestIsDropped)
{
    const bool rtu = GetParam();
    DriveBehindAdapter line(Drive(19200, rtu));
    ASSERT_TRUE(line.started);
    ASSERT_TRUE(GoOnLine(19200, rtu)) << History().toStdString();
    ASSERT_TRUE(linktest::QuietLink(form));
    testsupport::LinkReplyTimes<TMainForm> times(*form);
    const qsizetype sentFrom = times.Sent();
    const qsizetype from = line.RequestCount();
    const qsizetype packetsFrom = line.relay.Packets().size();
    const qsizetype linesFrom = HistoryLines().size();
    const int timeoutsBefore = HistoryCount(kTimeout);
    constexpr int kFirstPiece = 8;
    const int silenceMs = int(form->ReplyTickLimit) * platform::LinkTickMs();
    line.relay.PauseNextReply(kFirstPiece, silenceMs + 60);
    const QString read = QStringLiteral("FF030003000F");
    ASSERT_TRUE(Request(rkParameterRead, read));
    ASSERT_TRUE(linktest::QuietLink(form));
    EXPECT_EQ(form->ParameterInfo.RequestError, 0);
    EXPECT_EQ(form->ParameterInfo.Value, line.drive.ParameterValue(0, 3).value_or(0));

    // The drive's first reply as it reached the program, in two pieces.
    QByteArray passed;
    for (const testsupport::AdapterRelay::Passed& p : line.relay.Packets().mid(packetsFrom))
        passed += p.Bytes;
    const QByteArray reply = passed.left(rtu ? 2 * 15 + 5 : 1 + 2 * (2 * 15 + 4) + 2);
    const QString firstPiece = Spelled(reply.left(kFirstPiece), rtu);
    const QString rest = Spelled(reply.mid(kFirstPiece), rtu);

    const QStringList lines = HistoryLines().mid(linesFrom);
    const QStringList broken = HistoryLinesFrom(lines, kChecksumError);
    const QStringList dropped = HistoryLinesFrom(lines, kLateDropped);
    const int stalled = times.Stalled(sentFrom);
    const int timeouts = HistoryCount(kTimeout) - timeoutsBefore;
    const std::string shown = lines.join('\n').toStdString();
    // A broken reply for each reply the program saw pause, and for every pause the link's reply
    // timer ticked through.
    EXPECT_LE(broken.size(), stalled) << shown;
    EXPECT_GE(broken.size(), times.StalledThroughTicks(sentFrom)) << shown;
    for (const char* wrong : {"Receive data length is not correct", "Function code error"})
        EXPECT_EQ(lines.filter(QLatin1String(wrong)).size(), 0) << wrong << "\n" << shown;
    // Sent again once for each broken reply, and at most once more for each time-out of a reply
    // held back past its wait (the time-outs may be the polls' that follow).
    EXPECT_GE(line.Requests(from).count(read), 1 + broken.size()) << line.Requests(from).join(' ').toStdString();
    EXPECT_LE(line.Requests(from).count(read), 1 + broken.size() + timeouts)
        << line.Requests(from).join(' ').toStdString();
    EXPECT_LE(broken.size() + timeouts, times.Late(sentFrom)) << shown;
    // The rest of each broken reply is dropped as late, never checked with the answer behind it.
    EXPECT_GE(dropped.size(), broken.size()) << shown;
    if (stalled == 1 && broken.size() == 1 && timeouts == 0) {
        // The gateway's pause alone: the first piece broken, its rest dropped, one line each.
        EXPECT_EQ(broken.join('\n').toStdString(), history::ShownMessage(kChecksumError + firstPiece, !rtu).toStdString());
        EXPECT_EQ(dropped.join('\n').toStdString(), history::ShownMessage(kLateDropped + rest, !rtu).toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(, HeldHalfWay, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) { return std::string(info.param ? "Rtu" : "Ascii"); });

// ---- Write All behind a drive that stores slowly ----------------------------------------------

struct StoreCase {
    const char* name;
    int baud;
    bool rtu;
    int storeMs;
};

void PrintTo(const StoreCase& c, std::ostream* os)
{
    *os << c.name;
}

class SlowStore : public LateAnswers, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(SlowStore, WriteAllSendsNothingTwiceAndTimesNothingOut)
{
    const StoreCase p = GetParam();
    testsupport::AdapterSettings adapter;
    adapter.StoreMs = p.storeMs;
    DriveBehindAdapter line(Drive(p.baud, p.rtu), adapter);
    ASSERT_TRUE(line.started);
    // From the start: the broken replies are counted in the whole history.
    testsupport::LinkReplyTimes<TMainForm> times(*form);
    ASSERT_TRUE(GoOnLine(p.baud, p.rtu)) << History().toStdString();
    int writable = 0;
    qsizetype from = 0;
    qsizetype sentFrom = 0;
    const int timeoutsBefore = HistoryCount(kTimeout);
    DialogService::QueueModal([&](QDialog*) {
        TParameterForm* window = ParameterForm;
        DialogService::QueueShownModal(kUnderLoadMs);
        window->ReadDriveTransparentButtonClick(nullptr);
        EXPECT_EQ(window->DriveTableLoaded, 1u);
        TProStringGrid* grid = window->DriveProStringGrid;
        for (int r = 1; r < grid->RowCount(); ++r)
            writable += grid->GetCellsEx(9, r) == QStringLiteral("Writable") ? 1 : 0;
        from = line.RequestCount();
        sentFrom = times.Sent();
        DialogService::QueueShownModal(kUnderLoadMs, [](QDialog*) {
            DialogService::QueueAnswer(platform::mrYes);
            DialogService::QueueShownModal(kUnderLoadMs); // the read-back
            WriteCheckForm->OKTransparentButtonClick(nullptr);
        });
        window->WriteAllTransparentButtonClick(nullptr);
        return int(platform::mrOk);
    });
    ASSERT_TRUE(linktest::QuietLink(form));
    form->ParameterTransparentButtonClick(nullptr);
    ASSERT_GT(writable, 0);
    QStringList writes;
    for (const QString& r : line.Requests(from))
        if (r.mid(2, 2) == QStringLiteral("06"))
            writes << r;
    // No time-out but for a reply a loaded machine held back past the link's wait for it (a read's
    // 100 ms, a stored write's 500 ms), measured from the program's side: the relay does not see
    // what the pseudo-terminals held back. The time-outs are counted from the table's read on.
    const int late = times.Late(0);
    EXPECT_LE(HistoryCount(kTimeout) - timeoutsBefore, late) << History().toStdString();
    ExpectNothingRunTogether(late);
    // Every row once, and the copy mode's two (2005h set to 3 before the rows, to 5 after them).
    // A write goes again after its time-out or broken reply, which only a write whose reply was
    // late or stalled can have: rightly, so those sendings, and no other, may come twice.
    int lateWrites = 0;
    for (const QString& r : times.LateRequests(sentFrom))
        lateWrites += r.mid(2, 2) == QStringLiteral("06") ? 1 : 0;
    const QString sent = writes.join(' ');
    const qsizetype twice = writes.removeDuplicates();
    EXPECT_EQ(writes.size(), writable + 2) << "the rows and the copy mode's two\n" << sent.toStdString();
    EXPECT_LE(twice, lateWrites) << sent.toStdString();
}

INSTANTIATE_TEST_SUITE_P(, SlowStore,
    ::testing::Values(StoreCase {"Ascii19200Store400", 19200, false, 400},
                      StoreCase {"Rtu57600Store150", 57600, true, 150}),
    [](const ::testing::TestParamInfo<StoreCase>& info) { return std::string(info.param.name); });

// ---- a stored write to a drive that never answers ----------------------------------------------

TEST_F(LateAnswers, AStoredWriteToASilentDriveWaits500MsAndEndsInTheQuestion)
{
    DriveBehindAdapter line(Drive(19200, false));
    ASSERT_TRUE(line.started);
    ASSERT_TRUE(GoOnLine(19200, false)) << History().toStdString();
    ASSERT_TRUE(linktest::QuietLink(form));
    const quint32 firstLimit = form->ReplyTickLimit;
    testsupport::LinkTimeouts timeouts(*form);
    line.drive.SetSilence();
    DialogService::QueueAnswer(platform::mrIgnore); // the question after the fifth
    const qsizetype from = line.RequestCount();
    const QString write = QStringLiteral("FF06000301F4");
    ASSERT_TRUE(Request(rkWrite, write));
    timeouts.Stop();
    ASSERT_TRUE(linktest::QuietLink(form));

    EXPECT_EQ(form->ParameterInfo.RequestError, RequestGivenUp);
    const QList<testsupport::AdapterRelay::Passed> requests = line.relay.Requests().mid(from);
    ASSERT_GE(requests.size(), 5);
    ASSERT_EQ(timeouts.Size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(line.Requests(from).value(i), write) << i;
    int asked = 0;
    for (const platform::ShownDialog& d : DialogService::Shown())
        asked += d.text == kTimeout ? 1 : 0;
    EXPECT_EQ(asked, 1);
    // The first wait is the store's, from the request's end on the line to its time-out.
    const qint64 waited = timeouts.WaitedMs(0, requests[0].Bytes.size(), 19200);
    EXPECT_GE(waited, 490);
    EXPECT_LT(waited, 3000);
    // Each wait from the write's sending to its time-out, at its bound from the link's own
    // figures: the store's least wait or the ladder's limit, whichever is longer, and the
    // request's own ticks on the line, and no later than a loaded machine's late ticks allow.
    const quint32 wireTicks = platform::WireTicks(requests[0].Bytes.size(), *form->ApdComPort1);
    ASSERT_TRUE(StoresParameter(write));
    for (int i = 0; i < 5; ++i) {
        const quint32 limit = i == 0 ? firstLimit : timeouts[i - 1].NextLimit;
        const qint64 bound = timeouts[i].SentNs
                           + qint64(FirstByteTicks(limit, wireTicks, true)) * platform::LinkTickMs() * 1000000;
        EXPECT_TRUE(testsupport::EndedWithinItsBound(timeouts[i].AtNs, bound, bound)) << "wait " << i + 1;
    }
    // Each wait ended at the first reply tick past its bound, the store's 500 ms and then the
    // ladder's, however late a loaded machine brought that tick.
    const int boundsMs[] = {500, 500, 3000, 3000, 3000};
    for (int i = 0; i < 5; ++i)
        EXPECT_LE(timeouts.OverdueMs(i, boundsMs[i]), 0) << i;
}

} // namespace
