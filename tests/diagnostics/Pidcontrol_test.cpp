// The PID window end to end against the simulated drive: the read of a series, signed Corvel
// words, Write without a read back, RUN and STOP through the monitor, the lamps, the case pages,
// closing, and the faults a read or write sequence meets (refusals, silence answered Ignore or
// Abort), none of which may leave a modal wait open.
#include "support/OnLineWindowTest.h"

#include "app/MainForm.h"
#include "components/gauges/controls/Galed.h"
#include "components/grid/core/Progrid.h"
#include "diagnostics/Pidcontrol.h"
#include "diagnostics/TuningRows.h"
#include "parameters/Inputvalue.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"
#include "platform/LinkTick.h"
#include "project/Initial.h"
#include "support/EventLoop.h"

#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTabWidget>
#include <QTimer>
#include <functional>

using platform::DialogService;
using testsupport::WaitUntil;

namespace {

// The monitor's status read as the request log shows it: station FF, function 03, one word from
// register 2119. Tests match the whole text, which tells monitoring apart from the reads and
// writes of the rows.
const QString kPoll = QStringLiteral("FF0321190001");

// A test starts a drive, goes on line in the same framing, then passes InWindow the steps that
// need the PID window open. Closing the window clears its grid, so what is checked afterwards is
// first copied into the test's own variables.
class PidWindow : public testsupport::OnLineWindowTest {
protected:
    std::unique_ptr<TLogoForm> BuildTheWindows() override
    {
        return testsupport::BuildWindows<PIDForm, InitialForm, InputValueForm>();
    }

    // Opens the window from the main form and runs the given steps inside it. The first queued
    // modal is taken by the wait window of the opening read, so it has to be queued before the
    // click. Steps can read the grid at once, because that read is over when they start.
    void InWindow(linktest::DriveOnPort1& port, const std::function<void()>& inWindow)
    {
        DialogService::QueueShownModal(60000);
        InModalWindow(inWindow, [&] {
            // Taken just before the click, so that Sent() leaves out what going on line put on the
            // line but still has the opening read's first frame.
            start = port.Requests().size();
            form->PIDControlClick(nullptr);
        });
    }

    // The frames logged from an index on, or since the window was opened if none is given. The
    // default is -1 because 0 is a valid index. Status reads equal to kPoll stay in the list;
    // tests count them.
    QStringList Sent(const linktest::DriveOnPort1& port, qsizetype from = -1) const
    {
        return FramesBesidePolls(port, from < 0 ? start : from);
    }

    // The texts of the warnings shown so far, oldest first. The list grows until ClearShown, so a
    // test that opens the window twice has to clear it in between.
    QStringList WarningBoxes() const
    {
        QStringList boxes;
        for (const auto& shown : DialogService::Shown())
            if (shown.kind == platform::ShownDialog::Kind::Message
                && shown.caption == QStringLiteral("Warning Message"))
                boxes << shown.text;
        return boxes;
    }

    TProStringGrid* Grid() const { return PIDForm->ParaProStringGrid; }
    // Column first, then row: both are plain ints, so swapped arguments would still compile.
    QString Cell(int c, int r) const { return Grid()->GetCellEx(c, r); }

    // Index into the drive's request log, set by InWindow.
    qsizetype start = 0;
};

TEST_F(PidWindow, ReadsTheSeriesRowsThenMonitorsTheStatusWord)
{
    linktest::DriveOnPort1 port(Config(1, false));
    ASSERT_TRUE(port.started);
    // The flag has to agree with the second argument of Config: both choose the framing, true for
    // RTU and false for ASCII.
    GoOnLine(false);
    InWindow(port, [&] {
        EXPECT_TRUE(WaitUntil([&] { return Sent(port).count(kPoll) >= 3; }, 10000));
    });
    // One read per row, 15 words (000F) each, from registers 0A00 to 0A07: for i = 3 the frame is
    // FF030A03000F. The digit is appended as it is, which holds for fewer than ten rows.
    QStringList expected;
    for (int i = 0; i < 8; ++i)
        expected << QStringLiteral("FF030A0") + QString::number(i) + QStringLiteral("000F");
    const QStringList sent = Sent(port);
    EXPECT_EQ(sent.mid(0, 8), expected);
    // Opening the window must not write to the drive: no function 06 frame may follow the reads.
    EXPECT_EQ(sent.mid(8).filter(QStringLiteral("FF06")), QStringList());
    EXPECT_GE(sent.mid(8).count(kPoll), 3);
    // Row r shows the parameter of register r - 1, so row 8 belongs to 0A07 and is labelled 10-07.
    EXPECT_EQ(Cell(0, 8), QStringLiteral("10-07"));
}

TEST_F(PidWindow, ASignedCorvelWordShowsNegativeAndIsWrittenAsTwosComplementWithoutReadBack)
{
    linktest::DriveOnPort1 port(Config(4, true));
    ASSERT_TRUE(port.started);
    GoOnLine(true);
    qsizetype mark = 0;
    QString shown, minimum;
    bool monitoringBack = false;
    InWindow(port, [&] {
        shown = Cell(3, 10);
        minimum = Cell(5, 10);
        // The write sequence opens a wait window of its own, which needs its own queued answer
        // before the click.
        DialogService::QueueShownModal(60000);
        mark = port.Requests().size();
        PIDForm->WriteTransparentButtonClick();
        monitoringBack = WaitUntil([&] { return Sent(port, mark).contains(kPoll); }, 10000);
    });
    EXPECT_EQ(shown, QStringLiteral("-5"));
    EXPECT_EQ(minimum, QStringLiteral("-100"));
    const QStringList sent = Sent(port, mark);
    // Stops here if frames are missing, since the checks below index up to sent[10].
    ASSERT_GE(sent.size(), 11);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(sent[i].startsWith(QStringLiteral("FF0608"))) << sent[i].toStdString();
    // Row 10 is register 0809, and -5 goes out as 65536 - 5 = 65531, which is FFFB.
    EXPECT_EQ(sent[9], QStringLiteral("FF060809FFFB"));
    EXPECT_TRUE(monitoringBack);
    EXPECT_EQ(sent[10], kPoll) << "no read back: monitoring follows the last write";
}

TEST_F(PidWindow, RunPressedTwiceBeforeATickSendsOneRunAndStopStopsTheDrive)
{
    linktest::DriveOnPort1 port(Config(2, false));
    ASSERT_TRUE(port.started);
    GoOnLine(false);
    qsizetype mark = 0;
    bool running = false, stopped = false, lampsFollow = false;
    InWindow(port, [&] {
        mark = port.Requests().size();
        PIDForm->RUNTransparentButtonClick();
        // No event runs between the two clicks, so no timer can send the first RUN before the
        // second arrives. The count of RUN frames below shows that the pair became one request.
        PIDForm->RUNTransparentButtonClick();
        // The low two bits of the status word are 3 while the drive runs and 0 when it is stopped.
        // A register that can't be read counts as 0 here and as 3 in the wait for the stop, so a
        // missing value never passes for the state awaited.
        running = WaitUntil([&] { return (port.drive.ReadRegister(0x2119).value_or(0) & 3) == 3; }, 10000);
        lampsFollow = WaitUntil([&] { return PIDForm->RUNGaLED->Checked() && !PIDForm->STOPGaLED->Checked(); }, 10000);
        PIDForm->STOPTransparentButtonClick();
        stopped = WaitUntil([&] { return (port.drive.ReadRegister(0x2119).value_or(3) & 3) == 0; }, 10000);
        WaitUntil([&] { return PIDForm->STOPGaLED->Checked() && !PIDForm->RUNGaLED->Checked(); }, 10000);
    });
    EXPECT_TRUE(running);
    EXPECT_TRUE(lampsFollow);
    EXPECT_TRUE(stopped);
    const QStringList sent = Sent(port, mark);
    EXPECT_EQ(sent.count(QStringLiteral("FF0620000002")), 1);
    EXPECT_EQ(sent.count(QStringLiteral("FF0620000001")), 1);
}

// The drive goes silent while it runs: STOP clicked while the monitor's status read waits out
// the link's pause before its retry goes out in the read's place, not after its retries, and
// stops the drive once the line lets it.
TEST_F(PidWindow, StopGoesAheadOfAStatusReadWaitingForItsRetry)
{
    linktest::DriveOnPort1 port(Config(2, false));
    ASSERT_TRUE(port.started);
    GoOnLine(false);
    QStringList afterStop;
    bool stopped = false;
    InWindow(port, [&] {
        PIDForm->RUNTransparentButtonClick();
        // An ASSERT in this lambda leaves the lambda and not the test. The checks after InWindow
        // still run, and fail on stopped and on the empty afterStop.
        ASSERT_TRUE(WaitUntil([&] { return (port.drive.ReadRegister(0x2119).value_or(0) & 3) == 3; },
                              10000));
        const qsizetype running = port.Requests().size();
        // Waits for a status read sent after the drive was seen running, so that monitoring is
        // under way again before the silence begins.
        ASSERT_TRUE(WaitUntil([&] { return Sent(port, running).contains(kPoll); }, 10000));
        port.drive.SetSilence(2);
        // No event runs from here to the click: the retry is still to go.
        ASSERT_TRUE(WaitUntil([&] { return form->TimeoutCount >= 1 && !form->RxTimer->isActive(); },
                              20000));
        // Marked right before the click: the first frame from here on shows whether STOP or the
        // read's retry went out first.
        const qsizetype mark = port.Requests().size();
        PIDForm->STOPTransparentButtonClick();
        stopped = WaitUntil([&] { return (port.drive.ReadRegister(0x2119).value_or(3) & 3) == 0; }, 20000);
        afterStop = Sent(port, mark);
    });
    EXPECT_TRUE(stopped);
    ASSERT_FALSE(afterStop.isEmpty());
    EXPECT_EQ(afterStop.first(), QStringLiteral("FF0620000001")) << afterStop.join(QLatin1Char(' ')).toStdString();
}

TEST_F(PidWindow, TheLampsWaitForThisMonitoringsOwnStatusWord)
{
    linktest::DriveOnPort1 port(Config(2, false));
    ASSERT_TRUE(port.started);
    GoOnLine(false);
    bool staleIgnored = false, realShown = false;
    InWindow(port, [&] {
        PIDForm->MonitorTimer->stop();
        // The lamp is cleared first, so that finding it lit later could only come from the stale
        // value.
        PIDForm->RUNGaLED->SetChecked(false);
        form->ReplyValues[0] = 0x0003; // another window's register, not a status word
        PIDForm->ReadTransparentButtonClick(); // no wait dialog queued: the read runs on
        // An active monitor timer means the rows are read and a new monitoring has begun.
        WaitUntil([&] { return PIDForm->MonitorTimer->isActive(); }, 10000);
        // Set again because the replies of the read just made may have replaced the value. The
        // handler is then called directly, with no event in between, so no real status word can
        // arrive before the lamp is checked.
        form->ReplyValues[0] = 0x0003;
        PIDForm->MonitorTimerTimer();
        staleIgnored = !PIDForm->RUNGaLED->Checked();
        // The drive was never started, so its own status word lights STOP, where the stale 0003
        // would have lit RUN.
        realShown = WaitUntil([&] { return PIDForm->STOPGaLED->Checked(); }, 10000);
    });
    EXPECT_TRUE(staleIgnored);
    EXPECT_TRUE(realShown);
}

// A status word and the lamps expected for it. JOG has no flash column because its flashing must
// not depend on the word.
struct LampCase {
    quint16 status;
    bool run, runFlash, stop, stopFlash, jog, fwd, fwdFlash, rev, revFlash;
};

class Lamps : public PidWindow, public ::testing::WithParamInterface<LampCase> {};

TEST_P(Lamps, FollowTheStatusWord)
{
    const LampCase c = GetParam();
    // Switched on beforehand, so that the check below notices if ShowStatus touches it.
    PIDForm->JOGGaLED->SetFlashing(true);
    PIDForm->ShowStatus(c.status);
    EXPECT_EQ(PIDForm->RUNGaLED->Checked(), c.run);
    EXPECT_EQ(PIDForm->RUNGaLED->Flashing(), c.runFlash);
    EXPECT_EQ(PIDForm->STOPGaLED->Checked(), c.stop);
    EXPECT_EQ(PIDForm->STOPGaLED->Flashing(), c.stopFlash);
    EXPECT_EQ(PIDForm->JOGGaLED->Checked(), c.jog);
    EXPECT_TRUE(PIDForm->JOGGaLED->Flashing()) << "JOG keeps its flashing setting";
    EXPECT_EQ(PIDForm->FWDGaLED->Checked(), c.fwd);
    EXPECT_EQ(PIDForm->FWDGaLED->Flashing(), c.fwdFlash);
    EXPECT_EQ(PIDForm->REVGaLED->Checked(), c.rev);
    EXPECT_EQ(PIDForm->REVGaLED->Flashing(), c.revFlash);
}

// The low two bits set RUN and STOP: 3 is RUN, 0 is STOP, 1 is RUN flashing with STOP steady, 2
// the reverse. Bit 2 is JOG. Bits 3 and 4 set the direction: 0 is FWD, 3 is REV, 2 is FWD flashing
// with REV steady. So 0016, binary 10110, gives STOP flashing, JOG on and FWD flashing.
INSTANTIATE_TEST_SUITE_P(
    Status, Lamps,
    ::testing::Values(LampCase {0x0003, true, false, false, false, false, true, false, false, false},
                      LampCase {0x0019, true, true, true, false, false, false, false, true, false},
                      LampCase {0x0000, false, false, true, false, false, true, false, false, false},
                      LampCase {0x0016, true, false, true, true, true, true, true, true, false}));

TEST_F(PidWindow, CaseLampsShowTheirPageAndAStatusLampShowsCaseOne)
{
    EXPECT_TRUE(PIDForm->Case1GaLED->Checked());
    EXPECT_EQ(PIDForm->PageControl1->currentWidget(), PIDForm->TabSheet1);
    EXPECT_FALSE(PIDForm->PageControl1->tabBar()->isVisible());
    PIDForm->Case3GaLED->OnClick(PIDForm->Case3GaLED);
    EXPECT_EQ(PIDForm->PageControl1->currentWidget(), PIDForm->TabSheet3);
    EXPECT_TRUE(PIDForm->Case3GaLED->Checked());
    EXPECT_FALSE(PIDForm->Case1GaLED->Checked());
    // Clicked while case 3 is showing, so that the return to case 1 is a visible change.
    PIDForm->STOPGaLED->OnClick(PIDForm->STOPGaLED);
    EXPECT_EQ(PIDForm->PageControl1->currentWidget(), PIDForm->TabSheet1);
    EXPECT_TRUE(PIDForm->Case1GaLED->Checked());
    EXPECT_FALSE(PIDForm->Case3GaLED->Checked());
}

TEST_F(PidWindow, ExitStopsEveryFrame)
{
    linktest::DriveOnPort1 port(Config(5, false));
    ASSERT_TRUE(port.started);
    GoOnLine(false);
    qsizetype closedAt = 0;
    InWindow(port, [&] {
        EXPECT_EQ(Cell(0, 8), QStringLiteral("01-07"));
        // Column 8 holds the register in hexadecimal: parameter 01-07 is register 0107.
        EXPECT_EQ(Cell(8, 8), QStringLiteral("0107"));
        WaitUntil([&] { return Sent(port).count(kPoll) >= 2; }, 10000);
        PIDForm->ExitTransparentButtonClick();
        EXPECT_FALSE(PIDForm->MonitorTimer->isActive());
        EXPECT_FALSE(PIDForm->RdTimer->isActive());
        EXPECT_FALSE(PIDForm->WrTimer->isActive());
        EXPECT_EQ(Cell(0, 8), QString()) << "closing clears the rows";
        testsupport::Pump(30);
        closedAt = port.Requests().size();
        form->TxTimer->stop();
        testsupport::Pump(200);
        EXPECT_EQ(Sent(port, closedAt), QStringList()) << "the line is quiet";
    });
}

// ---- faults ------------------------------------------------------------------------------------

enum class Fault { ReadRefused, WriteRefused, SilenceIgnore, SilenceAbort };

// One fault and the name that ends its test's name, so the name may hold letters and digits but no
// spaces.
struct FaultCase {
    const char* name;
    Fault fault;
};

class Faults : public PidWindow, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(Faults, EndWithoutAModalWaitLeftOpen)
{
    const FaultCase c = GetParam();
    linktest::DriveOnPort1 port(Config(2, false));
    ASSERT_TRUE(port.started);
    GoOnLine(false);
    if (c.fault == Fault::ReadRefused)
        port.drive.SetException(0x0A00, 0x02); // only the first row's record covers it
    const bool silence = c.fault == Fault::SilenceIgnore || c.fault == Fault::SilenceAbort;
    if (silence) {
        // The first row's read and its retries go unanswered; the question is answered.
        port.drive.SetBlockSilence(0x0A, 5);
        // The question comes up during the opening read, so its answer has to be queued before
        // InWindow.
        DialogService::QueueAnswer(c.fault == Fault::SilenceIgnore ? platform::mrIgnore
                                                                   : platform::mrAbort);
    }
    QString unreadRow;
    InWindow(port, [&] {
        unreadRow = Cell(3, 1);
        // Abort has ended the read and taken the link off line, so there is no monitoring to
        // expect and no write to try.
        if (c.fault == Fault::SilenceAbort) {
            EXPECT_FALSE(PIDForm->RdTimer->isActive());
            EXPECT_FALSE(PIDForm->MonitorTimer->isActive());
            return;
        }
        // Set after the opening read, so that row 10-02 has a value and the refusal meets its
        // write alone.
        if (c.fault == Fault::WriteRefused)
            port.drive.SetException(0x0A02, 0x03);
        DialogService::QueueShownModal(60000);
        PIDForm->WriteTransparentButtonClick();
        EXPECT_TRUE(PIDForm->MonitorTimer->isActive()) << "monitoring resumes after the write"
            << Sent(port).join(QLatin1Char(' ')).toStdString() << " row " << int(PIDForm->ReadRow)
            << " wd " << int(form->ParameterInfo.WriteDone) << " rd " << int(form->ParameterInfo.ReadDone)
            << " wr " << PIDForm->WrTimer->isActive() << " rx " << form->RxTimer->isActive()
            << " q " << form->RequestQueue.Size();
    });
    EXPECT_FALSE(InitialForm->isVisible());
    switch (c.fault) {
    case Fault::ReadRefused:
        EXPECT_EQ(unreadRow, QStringLiteral("*****"));
        EXPECT_EQ(WarningBoxes(), QStringList {logo->MsgStr[25] + QStringLiteral("\n10-00")});
        // A row that was never read shows asterisks and is left out of the write, while the next
        // row, 0A01, is still written.
        EXPECT_TRUE(port.Requests().filter(QStringLiteral("FF060A00")).isEmpty());
        EXPECT_FALSE(port.Requests().filter(QStringLiteral("FF060A01")).isEmpty());
        break;
    case Fault::WriteRefused:
        EXPECT_EQ(WarningBoxes(), QStringList {logo->MsgStr[25] + QStringLiteral("\n10-02")});
        EXPECT_FALSE(port.Requests().filter(QStringLiteral("FF060A07")).isEmpty()) << "the write went on";
        break;
    case Fault::SilenceIgnore:
        EXPECT_EQ(unreadRow, QStringLiteral("*****"));
        EXPECT_EQ(WarningBoxes(), QStringList {logo->MsgStr[25] + QStringLiteral("\n10-00")});
        break;
    case Fault::SilenceAbort:
        EXPECT_FALSE(form->IsOnLine());
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, Faults,
    ::testing::Values(FaultCase {"ReadRefused", Fault::ReadRefused},
                      FaultCase {"WriteRefused", Fault::WriteRefused},
                      FaultCase {"SilenceIgnore", Fault::SilenceIgnore},
                      FaultCase {"SilenceAbort", Fault::SilenceAbort}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// The troubleshooting notes, in the window at its own size, break only between words: a word
// cut in two ("Differenti" "al") reads as two.
TEST(PidNotes, BreakOnlyBetweenWords)
{
    // This test has no fixture, so it sets up the scripted dialogs itself, before any window is
    // built.
    platform::ScriptedDialogs dialogs;
    auto logo = testsupport::BuildWindows<PIDForm>();
    PIDForm->show();
    for (QPlainTextEdit* memo : {PIDForm->Case1Memo, PIDForm->Case2Memo, PIDForm->Case3Memo,
                                 PIDForm->Case4Memo}) {
        // Each memo sits on a page of its own, which is made current before waiting for the memo's
        // text to be laid out in lines.
        PIDForm->PageControl1->setCurrentWidget(memo->parentWidget());
        const QTextBlock block = memo->document()->firstBlock();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return block.layout()->lineCount() > 0; }));
        const QString text = block.text();
        SCOPED_TRACE(text.toStdString());
        // The last line is left out: it ends with the text, and text[end] would lie past it.
        for (int i = 0; i + 1 < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            const int end = line.textStart() + line.textLength();
            // end is the index of the next line's first character. For "Differenti" and "al" the
            // two characters at the break are "i" and "a", neither a space, so the check fails.
            EXPECT_TRUE(text[end - 1].isSpace() || text[end].isSpace())
                << "line " << i << " ends inside a word: " << text.mid(line.textStart(), line.textLength()).toStdString();
        }
    }
    PIDForm->hide();
    testsupport::DestroyWindows();
}

} // namespace

// Abort in the write: the row in flight and every row after it are named, nothing is written
// after the Abort, the rows never sent show the drive's values again and the row in flight, which
// the drive may or may not have taken, shows as unknown.
TEST_F(PidWindow, AbortInTheWriteNamesTheRowsNotWrittenAndShowsTheDrivesValues)
{
    for (bool rtu : {false, true}) {
        SCOPED_TRACE(rtu ? "RTU" : "ASCII");
        linktest::DriveOnPort1 port(Config(2, rtu));
        ASSERT_TRUE(port.started);
        GoOnLine(rtu);
        QStringList readData, typed;
        int cut = 0;
        qsizetype before = 0;
        // Each framing is a pass of its own, and warnings left from before would spoil the exact
        // comparison in WarningBoxes.
        DialogService::ClearShown();
        InWindow(port, [&] {
            // The cut is at row 3, so there must be a row after it to show what happens to rows
            // never sent.
            ASSERT_GT(Grid()->RowCount(), 4);
            for (int r = 0; r < Grid()->RowCount(); ++r)
                readData << Cell(tuningrows::cData, r);
            // New values typed into every row, as the value entry puts them.
            for (int r = 1; r < Grid()->RowCount(); ++r) {
                const QString min = Cell(tuningrows::cMin, r);
                // Takes the minimum, or the maximum where the drive already holds the minimum, so
                // that a typed value can be told from the one read.
                const QString value = readData[r] == min ? Cell(tuningrows::cMax, r) : min;
                Grid()->SetCellEx(tuningrows::cData, r, value);
                typed << value;
            }
            cut = 3;
            const quint16 reg = quint16(Cell(tuningrows::cRegister, cut).toUInt(nullptr, 16));
            // Five lost replies use up the write and its retries, which the count of five frames
            // below confirms; then the link asks and gets Abort.
            port.drive.SetLostReplies(reg, 5);
            DialogService::QueueAnswer(platform::mrAbort);
            DialogService::QueueShownModal(60000);
            before = port.Requests().size();
            PIDForm->WriteTransparentButtonClick();
            EXPECT_FALSE(InitialForm->isVisible());
            EXPECT_FALSE(PIDForm->WrTimer->isActive());
            QStringList notSet;
            for (int r = cut; r < Grid()->RowCount(); ++r)
                notSet << Cell(tuningrows::cPrNo, r);
            EXPECT_EQ(WarningBoxes(), QStringList {logo->MsgStr[25] + QLatin1Char('\n')
                                                   + notSet.join(QLatin1Char('\n'))});
            const QStringList writes = port.Requests().mid(before).filter(QStringLiteral("FF06"));
            // Matches function and register without the value, so that a write to this row counts
            // whatever it carries.
            const QString cutWrite = QStringLiteral("FF06") + Cell(tuningrows::cRegister, cut);
            EXPECT_EQ(writes.filter(cutWrite).size(), 5);
            ASSERT_FALSE(writes.isEmpty());
            EXPECT_TRUE(writes.last().startsWith(cutWrite)) << "nothing written after Abort";
            for (int r = 1; r < Grid()->RowCount(); ++r) {
                SCOPED_TRACE(r);
                // With the cut at 3, rows 1 and 2 keep the typed values, row 3 is unknown, and
                // rows from 4 on show what was read. typed starts at row 1 and readData at row 0,
                // hence the r - 1 in one of them.
                const QString expected = r < cut    ? typed[r - 1]
                                         : r == cut ? QStringLiteral("*****")
                                                    : readData[r];
                EXPECT_EQ(Cell(tuningrows::cData, r), expected);
            }
        });
        DialogService::ClearShown();
    }
}
