// The wait for a reply's first byte, end to end through the program's windows at the real reply
// tick, against the simulated drive behind a USB serial adapter (support/AdapterRelay.h): a drive
// that takes 60 ms to store a parameter, behind an adapter that holds what it receives for 16 ms,
// is answered without a time-out at every baud rate from 9600 to 115200, in ASCII and RTU, through
// the set-up dialog's Test, Accept, the identification, the parameter window's read and a
// parameter written, and no request crosses the line twice. Auto Detect still finds the drive
// through the adapter. A drive that never answers still meets the time-out ladder, only its first
// wait longer, and a reply that comes after its wait has ended is dropped, never taken for the
// request that goes next.
#include "support/DriveBehindAdapter.h"
#include "support/EventLoop.h"
#include "support/LinkReplyTimes.h"
#include "support/PortArrivals.h"
#include "support/LinkTimeouts.h"
#include "support/MainHistory.h"
#include "support/OnLineMainWindow.h"
#include "link/LinkTestSupport.h"

#include "app/Com_setup.h"
#include "app/HistoryLine.h"
#include "app/MainForm.h"
#include "app/link/FrameBuilder.h"
#include "app/link/LinkClock.h"
#include "app/link/ReplyWait.h"
#include "app/texts/EnglishTexts.h"
#include "components/gauges/controls/Galed.h"
#include "components/grid/core/Progrid.h"
#include "parameters/Parameter.h"
#include "parameters/Progress.h"
#include "parameters/Selcomparekind.h"
#include "parameters/Selgroupload.h"
#include "parameters/Selparaprint.h"
#include "parameters/Selparasource.h"
#include "parameters/Inputvalue.h"
#include "parameters/Writecheck.h"
#include "parameters/Writecheckerrrecord.h"
#include "platform/DialogService.h"
#include "platform/ApdComPort.h"
#include "platform/LinkTick.h"
#include "project/Connect.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

#include <chrono>
#include <functional>
#include <iostream>
#include <vector>

using platform::DialogService;
using testsupport::DriveBehindAdapter;
using testsupport::History;
using testsupport::HistoryCount;
using testsupport::HistoryLines;
using testsupport::Spelled;
using testsupport::WaitUntil;

namespace {


const QString kTimeout = QStringLiteral("Communication Timeout");
// A deadline that holds on a loaded machine; it costs nothing when the event comes in time.
constexpr int kUnderLoadMs = 180000;

sim::DriveConfig Drive(int baud, bool rtu)
{
    return testsupport::SmallDrive(baud, rtu);
}

class ReplyWaits
    : public testsupport::OnLineMainWindow<ComSetupForm, ConnectForm, ParameterForm, ProgressForm,
                                           SelGroupLoadForm, WriteCheckForm, WriteCheckErrRecordForm,
                                           SelParaSourceForm, SelCompKindForm, SelParaPrintForm,
                                           InputValueForm> {
protected:
    ReplyWaits() : OnLineMainWindow(kUnderLoadMs) {}

    // What the user does: pick the item in each combo; its handler runs.
    static void Pick(QComboBox* combo, const QString& text)
    {
        const int item = combo->findText(text);
        ASSERT_GE(item, 0) << text.toStdString();
        combo->setCurrentIndex(item);
        emit combo->activated(item);
    }
    static void ChooseLine(int baud, bool rtu)
    {
        TComSetupForm* setup = ComSetupForm;
        Pick(setup->ComPortComboBox, QStringLiteral("1"));
        Pick(setup->ModeComboBox, rtu ? QStringLiteral("RTU") : QStringLiteral("ASCII"));
        Pick(setup->BaudComboBox, QString::number(baud));
        Pick(setup->DataBitsComboBox, QStringLiteral("8"));
        Pick(setup->ParityComboBox, QStringLiteral("N"));
        Pick(setup->StopBitsComboBox, QStringLiteral("2"));
    }
    // The parameter window opened between two polls, its drive table read, and the first
    // writable row written back with Write Select (OK, Yes, and the read-back).
    void WriteOneParameter(QString* written)
    {
        DialogService::QueueModal([&](QDialog*) {
            DialogService::QueueShownModal(kUnderLoadMs);
            ParameterForm->ReadDriveTransparentButtonClick(nullptr);
            EXPECT_EQ(ParameterForm->DriveTableLoaded, 1u);
            TProStringGrid* grid = ParameterForm->DriveProStringGrid;
            for (int r = 1; r < grid->RowCount() && written->isEmpty(); ++r)
                if (grid->GetCellsEx(9, r) == QStringLiteral("Writable")) {
                    grid->SetCheckBoxState(0, r, true);
                    *written = grid->GetCellsEx(10, r);
                }
            EXPECT_FALSE(written->isEmpty());
            DialogService::QueueShownModal(kUnderLoadMs, [](QDialog*) {
                DialogService::QueueAnswer(platform::mrYes);
                DialogService::QueueShownModal(kUnderLoadMs); // the read-back
                WriteCheckForm->OKTransparentButtonClick(nullptr);
            });
            ParameterForm->WriteCheckTransparentButtonClick(nullptr);
            return int(platform::mrOk);
        });
        ASSERT_TRUE(linktest::QuietLink(form));
        form->ParameterTransparentButtonClick(nullptr);
    }
};

// ---- a drive that stores for 60 ms, behind a 16 ms adapter, at every speed -----------------

struct Speed {
    int baud;
    bool rtu;
};

void PrintTo(const Speed& s, std::ostream* os)
{
    *os << s.baud << (s.rtu ? " RTU" : " ASCII");
}

class StoreBehindAdapter : public ReplyWaits, public ::testing::WithParamInterface<Speed> {};

TEST_P(StoreBehindAdapter, TestAcceptIdentificationAndAWriteGoWithoutATimeOut)
{
    const Speed speed = GetParam();
    testsupport::AdapterSettings adapter;
    adapter.StoreMs = 60;
    DriveBehindAdapter line(Drive(speed.baud, speed.rtu), adapter);
    ASSERT_TRUE(line.started);

    // The set-up dialog's Test. Only a reply that a loaded machine held back past 90 ms of the
    // try's wait, or that paused for the silence that ends a reply, may fail it; the user then
    // tests again, for as long as each failure is such a reply. Measured from the program's side,
    // when the try left the port and when the reply's bytes reached the dialog: the relay does
    // not see what the pseudo-terminals held back.
    form->Initial(); // what the set-up command does before it shows the dialog
    ChooseLine(speed.baud, speed.rtu);
    QElapsedTimer testing;
    testing.start();
    {
        testsupport::PortArrivals seen(*ComSetupForm->ApdComPort1);
        const std::vector<qint64>& arrivals = seen.Times();
        while (!ComSetupForm->SuccessGaLED->Checked() && testing.elapsed() < 60000) {
            seen.Clear();
            const qint64 sentNs = LinkClockNs(); // the request is written no earlier
            ComSetupForm->TestButton->click();
            ASSERT_TRUE(WaitUntil([] {
                return ComSetupForm->SuccessGaLED->Checked() || ComSetupForm->FailGaLED->Checked();
            }, kUnderLoadMs));
            const qint64 endedByNs = LinkClockNs(); // the try had ended by now
            if (ComSetupForm->FailGaLED->Checked()) {
                // The try's window opens once its request has left the port (ten bits a character
                // at the least), and a reply's silence is the dialog's ticks less one.
                TFrameOptions frame;
                frame.Rtu = speed.rtu;
                const qsizetype bytes = BuildFrame(QStringLiteral("FF0321010001"), frame).Wire.size();
                const qint64 leftNs = sentNs + qint64(bytes) * 10 * 1000000000 / speed.baud;
                const qint64 silenceNs = qint64(std::max<quint32>(ComSetupForm->TimeoutTicks, 2) - 1)
                                       * platform::LinkTickMs() * 1000000;
                bool stalled = false;
                for (std::size_t i = 1; i < arrivals.size(); ++i)
                    stalled |= arrivals[i] - arrivals[i - 1] >= silenceNs;
                // The try waited its whole window, however late a loaded machine let it end ...
                ASSERT_GE(endedByNs - leftNs, 90 * 1000000) << "the Test gave up before its window had passed";
                // ... and what came within it was no whole reply.
                ASSERT_TRUE(arrivals.empty() || arrivals[0] - leftNs > 90 * 1000000 || stalled)
                    << "the Test gave up on a reply that reached the program in time";
            }
        }
    }
    ASSERT_TRUE(ComSetupForm->SuccessGaLED->Checked());
    for (const QString& request : line.Requests())
        EXPECT_EQ(request, QStringLiteral("FF0321010001"));

    // Accept with Yes: the link starts with the identification; then a parameter written.
    const qsizetype linkFrom = line.RequestCount();
    const qint64 answeredBefore = form->RequestsAnswered;
    testsupport::LinkReplyTimes<TMainForm> times(*form);
    DialogService::QueueAnswer(platform::mrYes);
    ComSetupForm->OKBitBtn->click();
    ASSERT_TRUE(WaitUntil([this] { return form->AddressInfo.NewStatus == 1; }, kUnderLoadMs))
        << History().toStdString();
    QString written;
    WriteOneParameter(&written);
    ASSERT_TRUE(linktest::QuietLink(form));

    // No time-out but for a reply held back past 90 ms, and each request sent once but for
    // those. Late is measured from the program's side: the relay does not see what the
    // pseudo-terminals held back.
    const int late = times.Late(0);
    const int timeouts = HistoryCount(kTimeout);
    EXPECT_LE(timeouts, late) << "time-outs of replies that came in time\n" << History().toStdString();
    EXPECT_TRUE(line.AnsweredOnceButTheLate(linkFrom, form->RequestsAnswered - answeredBefore, timeouts, late));
    QStringList writes;
    for (const QString& r : line.Requests(linkFrom))
        if (r.startsWith(QStringLiteral("FF06")))
            writes << r;
    EXPECT_TRUE(std::any_of(writes.begin(), writes.end(), [&](const QString& w) {
        return w.startsWith(QStringLiteral("FF06") + written);
    })) << writes.join(QLatin1Char(' ')).toStdString();
    EXPECT_LE(writes.removeDuplicates(), late) << writes.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(form->IsOnLine());
}

INSTANTIATE_TEST_SUITE_P(, StoreBehindAdapter,
    ::testing::Values(Speed {9600, false}, Speed {9600, true}, Speed {19200, false},
                      Speed {19200, true}, Speed {38400, false}, Speed {38400, true},
                      Speed {57600, false}, Speed {57600, true}, Speed {115200, false},
                      Speed {115200, true}),
    [](const ::testing::TestParamInfo<Speed>& info) {
        return (info.param.rtu ? std::string("Rtu") : std::string("Ascii")) + std::to_string(info.param.baud);
    });

// ---- Auto Detect through the adapter --------------------------------------------------------

TEST_F(ReplyWaits, AutoDetectFindsTheDriveThroughTheAdapter)
{
    DriveBehindAdapter line(Drive(19200, false));
    ASSERT_TRUE(line.started);
    ComSetupForm->ComPortComboBox->setCurrentIndex(0);
    ComSetupForm->ComPortComboBoxChange(ComSetupForm->ComPortComboBox);
    ComSetupForm->AutoDetectRadioButton->click();
    ComSetupForm->TestButton->click();
    // The settings the drive does not hear at the real tick; the one it answers with ticks of
    // 100 ms, which a loaded machine's stalls cannot outlast (the adapter's hold is still added).
    ASSERT_TRUE(WaitUntil([] { return ComSetupForm->AutoDetectTries >= 12; }, kUnderLoadMs));
    platform::SetLinkTickMsForTests(100);
    ASSERT_EQ(ComSetupForm->AutoDetectTries, 12);
    const QString found = EnglishDesignTexts().MsgStr[21];
    const QString none = EnglishDesignTexts().MsgStr[19];
    ASSERT_TRUE(WaitUntil([&] {
        for (const platform::ShownDialog& d : DialogService::Shown())
            if (d.text == found || d.text == none)
                return true;
        return false;
    }, kUnderLoadMs));
    EXPECT_TRUE(ComSetupForm->SuccessGaLED->Checked());
    // Twelve ASCII settings at 9600, which the drive does not hear, then the first at 19200.
    EXPECT_EQ(ComSetupForm->AutoDetectTries, 12 + 1);
    EXPECT_EQ(ComSetupForm->BaudComboBox->currentText(), QStringLiteral("19200"));
    EXPECT_EQ(ComSetupForm->ModeComboBox->currentText(), QStringLiteral("ASCII"));
}

// ---- a drive that never answers -------------------------------------------------------------

TEST_F(ReplyWaits, ADriveThatNeverAnswersMeetsTheLadderWithOnlyTheFirstWaitLonger)
{
    // The real tick: the ladder's 50 and 300 ticks are its 500 ms and 3 s.
    DriveBehindAdapter line(Drive(19200, false));
    ASSERT_TRUE(line.started);
    ASSERT_TRUE(GoOnLine(19200, false)) << History().toStdString();
    ASSERT_TRUE(linktest::QuietLink(form));
    const quint32 firstLimit = form->ReplyTickLimit;
    testsupport::LinkTimeouts timeouts(*form);
    line.drive.SetSilence();
    DialogService::QueueAnswer(platform::mrAbort); // the question after the fifth
    const qsizetype from = line.RequestCount();
    form->TxTimer->start();
    const bool fifth = WaitUntil([&] { return timeouts.Size() >= 5; }, kUnderLoadMs);
    form->TxTimer->stop();
    timeouts.Stop();
    ASSERT_TRUE(fifth);

    // The same request five times, the question after the fifth.
    const QList<testsupport::AdapterRelay::Passed> requests = line.relay.Requests().mid(from);
    ASSERT_GE(requests.size(), 5);
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(requests[i].Bytes, requests[0].Bytes) << i;
    int asked = 0;
    for (const platform::ShownDialog& d : DialogService::Shown())
        asked += d.text == kTimeout ? 1 : 0;
    EXPECT_EQ(asked, 1);
    // After the first time-out the ladder's 50 ticks, after each later one 300.
    EXPECT_EQ(timeouts[0].NextLimit, 50u);
    EXPECT_EQ(timeouts[1].NextLimit, 300u);
    EXPECT_EQ(timeouts[2].NextLimit, 300u);
    EXPECT_EQ(timeouts[3].NextLimit, 300u);
    EXPECT_EQ(timeouts[4].Count, 0); // the fifth asked and started the count again

    // Each wait from the request's sending to its time-out, at its bound from the link's own
    // figures: its limit (the set-up's for the first, at least the least first-byte wait, then the
    // ladder's) and the request's own ticks on the line; no later than a loaded machine's late
    // ticks allow.
    const int tickMs = platform::LinkTickMs();
    const quint32 wireTicks = platform::WireTicks(requests[0].Bytes.size(), *form->ApdComPort1);
    for (int i = 0; i < 5; ++i) {
        const quint32 limit = i == 0 ? firstLimit : timeouts[i - 1].NextLimit;
        const qint64 bound = timeouts[i].SentNs + qint64(FirstByteTicks(limit, wireTicks)) * tickMs * 1000000;
        std::cout << "[ figures  ] wait " << i + 1 << " ended after " << (timeouts[i].AtNs - timeouts[i].SentNs) / 1000000
                  << " ms, its bound " << (bound - timeouts[i].SentNs) / 1000000 << " ms\n";
        EXPECT_TRUE(testsupport::EndedWithinItsBound(timeouts[i].AtNs, bound, bound)) << "wait " << i + 1;
    }
    // The first at least 100 ms (well past the set-up's 6 ticks), then the ladder's 500 ms and 3 s.
    const auto waited = [&](int i) { return timeouts.WaitedMs(i, requests[i].Bytes.size(), 19200); };
    EXPECT_GE(waited(0), 90);
    EXPECT_GE(waited(1), 500 - 10);
    for (int i = 2; i < 5; ++i)
        EXPECT_GE(waited(i), 3000 - 10) << i;
    // Only the first wait is longer: the second is the ladder's.
    EXPECT_LT(waited(0), waited(2));
    // Each ended at the first reply tick past its bound, however late a loaded machine brought
    // that tick.
    const int boundsMs[] = {std::max<int>(100, int(form->ComSetupTimeout) * tickMs), 50 * tickMs,
                            300 * tickMs, 300 * tickMs, 300 * tickMs};
    for (int i = 0; i < 5; ++i)
        EXPECT_LE(timeouts.OverdueMs(i, boundsMs[i]), 0) << i;
}

// ---- a reply that comes too late ------------------------------------------------------------

// The drive answers one status poll 400 ms late, after the link's wait for it has ended: the
// time-out is counted once, the late reply arrives while the link pauses before the retry and is
// dropped with a history line that shows it, and every request after it is answered by its own
// reply.
TEST_F(ReplyWaits, ALateReplyIsDroppedNotTakenForTheNextRequest)
{
    DriveBehindAdapter line(Drive(19200, false));
    ASSERT_TRUE(line.started);
    // From the start: the broken replies are counted in the whole history.
    testsupport::LinkReplyTimes<TMainForm> times(*form);
    ASSERT_TRUE(GoOnLine(19200, false)) << History().toStdString();
    ASSERT_TRUE(linktest::QuietLink(form));
    const qsizetype from = line.RequestCount();
    const qsizetype packetsFrom = line.relay.Packets().size();
    const qint64 answeredBefore = form->RequestsAnswered;
    const int timeoutsBefore = HistoryCount(kTimeout); // a drive held back while coming on line
    const qsizetype linesFrom = HistoryLines().size();
    const qsizetype sentFrom = times.Sent();
    line.relay.DelayNextReply(400);
    form->TxTimer->start();
    ASSERT_TRUE(WaitUntil([&] { return HistoryCount(kTimeout) > timeoutsBefore; }, kUnderLoadMs));
    const qint64 answeredAtTimeout = form->RequestsAnswered;
    ASSERT_TRUE(WaitUntil([&] { return form->RequestsAnswered >= answeredAtTimeout + 5; }, kUnderLoadMs))
        << History().toStdString();
    ASSERT_TRUE(linktest::QuietLink(form));

    const QList<testsupport::AdapterRelay::Passed> requests = line.relay.Requests().mid(from);
    ASSERT_GE(requests.size(), 2);
    // The late request went again after the pause; the late reply reached the program before it.
    EXPECT_EQ(requests[1].Bytes, requests[0].Bytes);
    QByteArray lateReply;
    for (const testsupport::AdapterRelay::Passed& p : line.relay.Packets().mid(packetsFrom))
        if (p.Began >= requests[0].Ended + std::chrono::milliseconds(400) && p.Began < requests[1].Began)
            lateReply += p.Bytes;
    EXPECT_FALSE(lateReply.isEmpty());
    // No reply taken for a request it does not answer; every request answered once but those
    // given up on: the late one, and any other a loaded machine held back. A reply a loaded
    // machine held back half way is rightly a broken one.
    const int stalled = times.Stalled(0);
    for (const char* wrong : {"Checksum Error", "Receive data length is not correct", "Function code error"})
        EXPECT_LE(HistoryCount(QString::fromLatin1(wrong)), stalled) << wrong << "\n" << History().toStdString();
    const int timeouts = HistoryCount(kTimeout) - timeoutsBefore;
    EXPECT_LE(timeouts, times.Late(sentFrom)) << History().toStdString();
    // The late reply dropped in one line; another only for another reply that came past its wait.
    const QStringList dropped = HistoryLines().mid(linesFrom).filter(QRegularExpression(QStringLiteral("^Late reply dropped !! Receive Data > ")));
    EXPECT_GE(dropped.size(), 1) << History().toStdString();
    EXPECT_LE(dropped.size(), timeouts) << History().toStdString();
    if (timeouts == 1) {
        EXPECT_EQ(dropped.join('\n').toStdString(),
                  history::ShownMessage(QStringLiteral("Late reply dropped !! Receive Data > ") + Spelled(lateReply, false),
                                        true)
                      .toStdString());
    }
    EXPECT_TRUE(line.AnsweredOnceButTheLate(from, form->RequestsAnswered - answeredBefore, timeouts,
                                            times.Late(sentFrom)));
    EXPECT_TRUE(form->IsOnLine());
}

} // namespace
