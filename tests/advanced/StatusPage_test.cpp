// Page A of the advanced tool: the series layouts of the status table, the "Others" table and
// the station edit, the LEDs a status word lights, the record chart's axis, and the status run
// end to end against the simulated drive in both framings (values in both displays, LEDs,
// repeats, STOP, a silent drive, a read under way at STOP, the drive buttons idle and during a
// run).
#include "support/EventLoop.h"
#include "support/ProgramWindows.h"
#include "app/link/LinkTestSupport.h"
#include "advanced/AdvanceOnDrive.h"

#include "advanced/Advance.h"
#include "advanced/AdvanceTables.h"
#include "advanced/StatusDecode.h"
#include "advanced/UpDown.h"
#include "app/MainForm.h"
#include "app/texts/Logo.h"
#include "components/gauges/controls/Galed.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Transbtn.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"
#include "project/Message.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QValueAxis>

using linktest::DriveOnPort1;
using platform::DialogService;
using testsupport::WaitUntil;

namespace {

// --- the status word's LEDs, as data -----------------------------------------------------------

struct LedCase {
    quint16 word;
    bool paired;
    TLedState run, stop, jog, fwd, rev, pu;
};

TEST(StatusLeds, EachDecodingStyleLightsTheLedsOfItsStatusWord)
{
    const TLedState off, on {true, false}, flash {true, true};
    const LedCase cases[] = {
        // Paired: bits 0-1 the run state, bit 2 JOG, bits 3-4 the direction.
        {0x0000, true, off, on, off, on, off, off},
        {0x0005, true, flash, on, on, on, off, off},
        {0x0002, true, on, flash, off, on, off, off},
        {0x0003, true, on, off, off, on, off, off},
        {0x0008, true, off, on, off, on, flash, off},
        {0x0010, true, off, on, off, flash, on, off},
        {0x0018, true, off, on, off, off, on, off},
        {0x0400, true, off, on, off, on, off, on},
        // Single-bit: one bit per LED, nothing flashes.
        {0x0005, false, on, off, on, off, off, off},
        {0x001A, false, off, on, off, on, on, off},
        {0x0400, false, off, off, off, off, off, on},
    };
    for (const LedCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.word << (c.paired ? " paired" : " single"));
        const TStatusLeds l = DecodeStatusWord(c.word, c.paired);
        EXPECT_EQ(l.Run, c.run);
        EXPECT_EQ(l.Stop, c.stop);
        EXPECT_EQ(l.Jog, c.jog);
        EXPECT_EQ(l.Fwd, c.fwd);
        EXPECT_EQ(l.Rev, c.rev);
        EXPECT_EQ(l.Pu, c.pu);
    }
    EXPECT_TRUE(PairedStatusDecoding(QStringLiteral("Others")));
    EXPECT_TRUE(PairedStatusDecoding(QStringLiteral("Rook series")));
    EXPECT_FALSE(PairedStatusDecoding(QStringLiteral("Rooklet series")));
    EXPECT_FALSE(PairedStatusDecoding(QStringLiteral("Ostrel series")));
}

TEST(StatusValues, TheDataCellAndTheChartValueFollowTheRowsDecimals)
{
    struct Case { quint16 v; bool hex; const char* decimals; const char* text; double chart; };
    const Case cases[] = {
        {6000, false, "2", "60.00", 60.0}, {3200, true, "2", "0C80H", 32.0},
        {5, false, "2", "0.05", 0.05},     {65535, false, "0", "65535", 65535},
        {1234, false, "", "1234", 1234},   {1234, false, "x", "1234", 1234},
        {1234, false, "12", "1234", 1234}, {1234, false, "-1", "1234", 1234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StatusValueText(c.v, c.hex, QString::fromLatin1(c.decimals), QStringLiteral(".")),
                  QString::fromLatin1(c.text));
        EXPECT_DOUBLE_EQ(StatusChartValue(c.v, QString::fromLatin1(c.decimals)), c.chart);
    }
}

// --- the window without a drive ------------------------------------------------------------------

class StatusTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        logo = testsupport::BuildWindows<MessageForm, AdvanceForm>();
        form = AdvanceForm;
        for (int i = 0; i < 20; ++i)
            LogoForm->TrendText.Label[i] = QStringLiteral("label %1").arg(i);
    }
    QString Cell(int c, int r) const { return form->ProStringGrid1->Cells(c, r); }
    void Choose(const QString& text)
    {
        // Also when the entry shows already: the names are this test's.
        form->SelDriveComboBox->setCurrentIndex(form->SelDriveComboBox->findText(text));
        form->SelDriveComboBoxChange(form->SelDriveComboBox);
    }

    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TLogoForm> logo;
    TAdvanceForm* form = nullptr;
};

TEST_F(StatusTable, TheRegisterGridsDrawTheirCellsInCourierNew)
{
    // The grid draws cells and opens its editor in its own font, not in the widget's.
    for (TProStringGrid* grid : {form->ProStringGrid1, form->RxProStringGrid})
        EXPECT_EQ(grid->Font().Name, QStringLiteral("Courier New")) << grid->objectName().toStdString();
}

TEST_F(StatusTable, EachSeriesShowsItsLayout)
{
    struct Case {
        const char* series;
        int rows;
        const char* command;
        int unitRow; const char* unit;
        const char* decimals;
        int slot; // SeriesMonitorItems slot naming rows 8..
    };
    const Case cases[] = {
        {"Harrow series", 16, "FF0321000010", 15, "Hz", "0022111000120122", 0},
        {"Wicket series", 11, "FF032100000B", 7, "V", "00222020002", 1},
        {"Quill series", 16, "FF0321000010", 16, "KW", "0022111000110002", 2},
        {"Tansy series", 11, "FF032100000B", 5, "A", "00221000000", 3},
        {"Corvel series", 16, "FF0321000010", 16, "KW", "0022211000110002", 4},
        {"Pennon series", 14, "FF032100000E", 6, "V", "00221112212200", 5},
        {"Rook series", 11, "FF032100000B", 10, "V", "00221000111", 6},
        {"Rooklet series", 16, "FF032100000E", 16, "kW", "0022102011101102", 8},
        {"Corvan series", 16, "FF0321000010", 16, "KW", "0022211000110002", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.series);
        Choose(QString::fromLatin1(c.series));
        ASSERT_EQ(form->ProStringGrid1->RowCount(), c.rows + 1);
        EXPECT_EQ(form->DefCmdLabeledEdit->text(), QString::fromLatin1(c.command));
        EXPECT_FALSE(form->DefCmdLabeledEdit->isEnabled());
        EXPECT_EQ(Cell(1, 1), QStringLiteral("2100"));
        EXPECT_EQ(Cell(1, c.rows), QStringLiteral("210") + QString::number(c.rows - 1, 16).toUpper());
        EXPECT_EQ(Cell(4, c.unitRow), QString::fromLatin1(c.unit));
        QString decimals;
        for (int r = 1; r <= c.rows; ++r)
            decimals += Cell(5, r);
        EXPECT_EQ(decimals, QString::fromLatin1(c.decimals));
        EXPECT_EQ(Cell(2, 1), QStringLiteral("label 6"));
        EXPECT_EQ(Cell(2, 3), QStringLiteral("label 13"));
        if (c.slot != 6) { // the Rook names its rows 6-11 itself
            EXPECT_EQ(Cell(2, 8), LogoForm->SeriesMonitorItems[c.slot * 9]);
        }
        EXPECT_FALSE(form->NewTransparentButton->isEnabled());
        // The chart's channels offer the rows by name.
        EXPECT_EQ(form->ChComboBox[3]->count(), c.rows + 1);
        EXPECT_EQ(form->ChComboBox[3]->itemText(3), Cell(2, 3));
    }
    Choose(QStringLiteral("Rook series"));
    EXPECT_EQ(Cell(2, 6), QStringLiteral("Reserved"));
    EXPECT_EQ(Cell(2, 8), QStringLiteral("Reserved"));
    EXPECT_EQ(Cell(2, 11), QStringLiteral("Display temperature of IGBT"));
    EXPECT_TRUE(Cell(4, 6).isEmpty());
    // The distributors' builds: the series entry by index + 4, "Others" as the user table.
    EXPECT_EQ(LayoutIndexOf(0, QStringLiteral("Ostrel series"), 1), 4);
    EXPECT_EQ(LayoutIndexOf(1, QStringLiteral("Others"), 2), kOthersLayout);
    EXPECT_EQ(LayoutIndexOf(-1, QString(), 0), -1);
}

TEST_F(StatusTable, TheOthersTableSurvivesASeriesChangeAndItsAddressesFollowTheCommand)
{
    Choose(QStringLiteral("Others"));
    EXPECT_TRUE(form->DefCmdLabeledEdit->isEnabled());
    form->ConnectionPageControl->setCurrentWidget(form->PageATabSheet);
    EXPECT_TRUE(form->NewTransparentButton->isEnabled());
    form->ProStringGrid1->SetRowCount(4);
    form->DefCmdLabeledEdit->setText(QStringLiteral("FF03300A0003"));
    form->ProStringGrid1->SetCells(2, 1, QStringLiteral("Speed"));
    form->ProStringGrid1->SetCells(2, 2, QStringLiteral("Torque"));
    form->ProStringGrid1->SetCells(5, 2, QString());
    form->ProStringGrid1Exit(form->ProStringGrid1);
    EXPECT_EQ(Cell(5, 2), QStringLiteral("0"));
    // Enter rebuilds the channels: only the names up to the first empty one.
    QChar enter(13);
    form->ProStringGrid1KeyPress(form->ProStringGrid1, enter);
    EXPECT_EQ(form->ChComboBox[0]->count(), 3);

    Choose(QStringLiteral("Quill series"));
    Choose(QStringLiteral("Others"));
    EXPECT_EQ(form->ProStringGrid1->RowCount(), 4);
    EXPECT_EQ(Cell(2, 2), QStringLiteral("Torque"));
    EXPECT_EQ(Cell(1, 1), QStringLiteral("300A"));
    EXPECT_EQ(Cell(1, 3), QStringLiteral("300C"));

    // A start address that is no hex leaves the addresses empty.
    form->DefCmdLabeledEdit->setText(QStringLiteral("FF03ZZ0A0003"));
    Choose(QStringLiteral("Harrow series"));
    Choose(QStringLiteral("Others"));
    EXPECT_TRUE(Cell(1, 1).isEmpty());
    EXPECT_EQ(Cell(2, 1), QStringLiteral("Speed"));
}

TEST_F(StatusTable, TheStationEditPutsItsStationIntoTheDefaultCommand)
{
    struct Case { const char* typed; const char* shown; const char* command; bool message; };
    const Case cases[] = {
        {"1", "1", "010321000010", false},
        {"300", "255", "FF0321000010", false},
        {"-4", "0", "000321000010", false},
        {"x", "255", "FF0321000010", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        DialogService::ClearShown();
        form->monitorIDLabeledEdit->setText(QString::fromLatin1(c.typed));
        form->monitorIDLabeledEditEnter(form->monitorIDLabeledEdit);
        EXPECT_EQ(form->monitorIDLabeledEdit->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(form->DefCmdLabeledEdit->text(), QString::fromLatin1(c.command));
        ASSERT_EQ(DialogService::Shown().size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(DialogService::Shown()[0].text, LogoForm->MsgStr[22]);
            EXPECT_EQ(DialogService::Shown()[0].caption, QStringLiteral("Error Message"));
        }
    }
    // The arrows wrap at both ends.
    form->MonitorUpDown->SetPosition(255);
    form->MonitorUpDown->Step(1);
    EXPECT_EQ(form->DefCmdLabeledEdit->text(), QStringLiteral("000321000010"));
    form->MonitorUpDown->Step(-1);
    EXPECT_EQ(form->DefCmdLabeledEdit->text(), QStringLiteral("FF0321000010"));
}

TEST_F(StatusTable, TheChartKeepsTheNewestPointsInView)
{
    Choose(QStringLiteral("Harrow series"));
    form->FigButtonClick(form);
    EXPECT_EQ(form->PageControl2->currentWidget(), form->RecordTabSheet);
    EXPECT_EQ(form->FigButton->text(), QStringLiteral("<<"));
    form->ChComboBox[0]->setCurrentIndex(3);
    struct Case { const char* points; int fed; double min, max; };
    const Case cases[] = {
        {"20", 5, 0, 4},
        {"5", 30, 24, 29},
        {"x", 30, 24, 29}, // keeps the last good width
        {"20", 1, 0, 0},
    };
    quint16 values[20] {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        form->ClearChartButtonClick(form);
        EXPECT_EQ(form->Chart1XAxis->max(), 20);
        form->PointLabeledEdit->setText(QString::fromLatin1(c.points));
        for (int i = 0; i < c.fed; ++i) {
            values[2] = quint16(6000 + i);
            form->FeedChart(values, 16);
        }
        EXPECT_EQ(form->Chart1XAxis->min(), c.min);
        EXPECT_EQ(form->Chart1XAxis->max(), c.max);
        EXPECT_DOUBLE_EQ(form->Series[0]->at(form->Series[0]->count() - 1).y(),
                         (6000 + c.fed - 1) / 100.0);
        EXPECT_EQ(form->Series[1]->count(), 0);
        EXPECT_FALSE(form->Series[1]->isVisible());
    }
    // An endless run keeps a bounded number of points.
    form->ClearChartButtonClick(form);
    for (int i = 0; i < 10050; ++i)
        form->FeedChart(values, 16);
    EXPECT_EQ(form->Series[0]->count(), 10000);
    EXPECT_EQ(form->Chart1XAxis->max(), 10049);
}

// --- the status run against the drive ----------------------------------------------------------

class StatusRun : public advancetest::AdvanceOnDrive {
protected:
    void SetUp() override
    {
        AdvanceOnDrive::SetUp();
        form->ConnectionPageControl->setCurrentWidget(form->PageATabSheet);
        port.drive.SetRegister(0x2101, 0x0405);
        port.drive.SetRegister(0x2102, 6000);
        port.drive.SetRegister(0x2103, 3200);
    }
    void TearDown() override
    {
        form->STOPTransparentButtonClick(form);
        AdvanceOnDrive::TearDown();
    }
    // The run is over and the link has drained: a read the run queued just before STOP has
    // gone out and been answered (or timed out), and no timer is left that could send.
    bool RunEnds(int ms = 20000)
    {
        return WaitUntil([&] { return form->RUNTransparentButton->isEnabled()
                                      && !MainForm->RxTimer->isActive()
                                      && !MainForm->TxTimer->isActive()
                                      && MainForm->RequestQueue.Empty()
                                      && !form->SendDefCmdTimer->isActive(); }, ms);
    }
    QString Data(int row) const { return form->ProStringGrid1->Cells(3, row); }
    int Count(const QString& request) const { return int(port.Requests().count(request)); }
    // The frames the program wrote, by its own count on the status line.
    int Sent() const { return form->StatusLine->PanelText(1).toInt(); }

    // STOP was clicked when the program had written `sentAtStop` frames: at most the one read
    // under way then (queued or on the line) still goes out, and nothing after the run ended.
    void ExpectNothingSentAfterTheRunEnded(int sentAtStop)
    {
        ASSERT_TRUE(RunEnds());
        const int sent = Sent();
        EXPECT_LE(sent, sentAtStop + 1);
        // The drive's thread logs a frame once it has read it: wait for it to have read them all.
        ASSERT_TRUE(WaitUntil([&] { return port.Requests().size() >= sent; }, 20000));
        testsupport::Pump(100);
        EXPECT_EQ(port.Requests().size(), sent);
        EXPECT_EQ(Sent(), sent);
    }

};

TEST_P(StatusRun, RepeatedReadsFillTheDataColumnAndLightTheLeds)
{
    form->SelDriveComboBox->setCurrentIndex(0); // Harrow: single-bit decoding
    form->RepeatLabeledEdit->setText(QStringLiteral("3"));
    form->RUNTransparentButtonClick(form);
    for (QWidget* w : std::initializer_list<QWidget*> {
             form->RUNTransparentButton, form->SelDriveComboBox, form->monitorIDLabeledEdit,
             form->RepeatLabeledEdit, form->SendFixTransparentButton, form->InputDataEdit,
             form->ChComboBox[0]})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(form->STOPTransparentButton->isEnabled());
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(port.Requests(), QStringList(3, QStringLiteral("FF0321000010")));
    EXPECT_EQ(Data(2), QStringLiteral("1029"));
    EXPECT_EQ(Data(3), QStringLiteral("60.00"));
    EXPECT_TRUE(form->RUNGaLED->Checked());
    EXPECT_TRUE(form->JOGGaLED->Checked());
    EXPECT_FALSE(form->STOPGaLED->Checked());
    EXPECT_TRUE(form->PUGaLED->Checked());
    EXPECT_FALSE(form->EXTGaLED->Checked());
    EXPECT_FALSE(form->RUNGaLED->Flashing());
    // The natural end gives the controls back and leaves the LEDs as they were.
    for (QWidget* w : std::initializer_list<QWidget*> {
             form->RUNTransparentButton, form->SelDriveComboBox, form->RepeatLabeledEdit,
             form->SendFixTransparentButton, form->InputDataEdit, form->ChComboBox[0]})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(form->STOPTransparentButton->isEnabled());
    EXPECT_EQ(form->StatusLine->PanelText(1), QStringLiteral("3"));

    // The hex display; Wicket decodes the same word in pairs.
    form->ProStringGrid1ClickCell(form->ProStringGrid1, 0, 3);
    form->SelDriveComboBox->setCurrentIndex(1);
    form->RepeatLabeledEdit->setText(QStringLiteral("1"));
    form->RUNTransparentButtonClick(form);
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(port.Requests().last(), QStringLiteral("FF032100000B"));
    EXPECT_EQ(Data(4), QStringLiteral("0C80H"));
    EXPECT_TRUE(form->RUNGaLED->Checked());
    EXPECT_TRUE(form->RUNGaLED->Flashing());
    EXPECT_TRUE(form->STOPGaLED->Checked());
    EXPECT_TRUE(form->FWDGaLED->Checked());
    EXPECT_FALSE(form->REVGaLED->Checked());
    EXPECT_TRUE(form->PUGaLED->Checked());
}

TEST_P(StatusRun, StopEndsAnEndlessRunWithTheLedsOffAndASilentDriveDoesNotEndIt)
{
    form->RepeatLabeledEdit->setText(QStringLiteral("0"));
    form->RUNTransparentButtonClick(form);
    ASSERT_TRUE(WaitUntil([&] { return port.Requests().size() >= 3; }, 20000));
    EXPECT_EQ(Data(3), QStringLiteral("60.00"));
    // Silence: the run goes on, the shown values stay.
    port.drive.SetSilence(2);
    const int before = int(port.Requests().size());
    ASSERT_TRUE(WaitUntil([&] { return port.Requests().size() >= before + 4; }, 20000));
    EXPECT_EQ(Data(3), QStringLiteral("60.00"));
    EXPECT_GE(form->StatusLine->PanelText(5).toInt(), 2);
    EXPECT_TRUE(form->CmdProStringGrid->Cells(2, 1).isEmpty()) << "no command-list row is touched";
    form->STOPTransparentButtonClick(form);
    for (TGaLED* led : {form->RUNGaLED, form->JOGGaLED, form->PUGaLED})
        EXPECT_FALSE(led->Checked());
    ExpectNothingSentAfterTheRunEnded(Sent());
}

TEST_P(StatusRun, StopClickedWhenTheNextReadIsQueuedLetsThatReadGoAndNothingAfterIt)
{
    // STOP lands between the polling step that queues the next read and the send tick that
    // writes it: the queued read still goes, as a request queued before STOP always does.
    int sentAtStop = -1;
    QObject::connect(form->SendDefCmdTimer, &QTimer::timeout, form, [&] {
        if (sentAtStop < 0 && Sent() >= 2 && !MainForm->RequestQueue.Empty()) {
            sentAtStop = Sent();
            form->STOPTransparentButtonClick(form);
        }
    });
    form->RepeatLabeledEdit->setText(QStringLiteral("0"));
    form->RUNTransparentButtonClick(form);
    ASSERT_TRUE(WaitUntil([&] { return sentAtStop >= 0; }, 20000));
    ExpectNothingSentAfterTheRunEnded(sentAtStop);
    EXPECT_EQ(Sent(), sentAtStop + 1);
}

TEST_P(StatusRun, AReadUnderWayAtStopThatTheDriveLeavesUnansweredIsNotSentAgain)
{
    port.drive.SetSilence();
    form->RepeatLabeledEdit->setText(QStringLiteral("0"));
    form->RUNTransparentButtonClick(form);
    ASSERT_TRUE(WaitUntil([&] { return port.Requests().size() >= 1; }, 20000));
    form->STOPTransparentButtonClick(form);
    ExpectNothingSentAfterTheRunEnded(1);
    EXPECT_EQ(port.Requests().size(), 1);
    EXPECT_EQ(form->StatusLine->PanelText(5), QStringLiteral("1")) << "one time-out, no retries";
    EXPECT_TRUE(DialogService::Shown().empty());
}

TEST_P(StatusRun, DriveButtonsGoOutAtOnceWhenIdleAndBetweenTwoReadsDuringARun)
{
    // Idle: at once, to the page's station.
    form->RUNButtonClick(form->RUNButton);
    ASSERT_TRUE(WaitUntil([&] { return Count(QStringLiteral("FF0620000002")) == 1
                                       && !MainForm->RxTimer->isActive(); }, 20000));
    form->monitorIDLabeledEdit->setText(QStringLiteral("1"));
    form->monitorIDLabeledEditEnter(form->monitorIDLabeledEdit);
    // The drive answers station FF only: with "Time Out" ticked the silence ends it at once.
    form->TimeOutCheckBox->setChecked(true);
    form->STOPButtonClick(form->STOPButton);
    ASSERT_TRUE(WaitUntil([&] { return Count(QStringLiteral("010620000001")) >= 1; }, 20000));
    ASSERT_TRUE(WaitUntil([&] { return !MainForm->RxTimer->isActive()
                                       && MainForm->RequestQueue.Empty(); }, 20000));
    port.drive.ClearLog();
    form->TimeOutCheckBox->setChecked(false);

    // During a run: slotted after the current read; its echo counts as no pass.
    form->monitorIDLabeledEdit->setText(QStringLiteral("255"));
    form->monitorIDLabeledEditEnter(form->monitorIDLabeledEdit);
    form->RepeatLabeledEdit->setText(QStringLiteral("3"));
    form->RUNTransparentButtonClick(form);
    form->JOGButtonClick(form->JOGButton);
    EXPECT_EQ(form->PendingDriveCommand, 4);
    ASSERT_TRUE(RunEnds());
    const QStringList expected {QStringLiteral("FF0321000010"), QStringLiteral("FF0620000003"),
                                QStringLiteral("FF0321000010"), QStringLiteral("FF0321000010"),
                                QStringLiteral("FF0321000010")};
    EXPECT_EQ(port.Requests(), expected);
    EXPECT_EQ(Data(3), QStringLiteral("60.00"));
}

TEST_P(StatusRun, ARepeatTextThatIsNoCountIsRefusedBeforeAnythingChanges)
{
    for (const char* repeat : {"-1", "65536", "x", ""}) {
        SCOPED_TRACE(repeat);
        DialogService::ClearShown();
        form->ProStringGrid1->SetCells(3, 3, QStringLiteral("kept"));
        form->RepeatLabeledEdit->setText(QString::fromLatin1(repeat));
        form->RUNTransparentButtonClick(form);
        ASSERT_EQ(DialogService::Shown().size(), 1u);
        EXPECT_EQ(DialogService::Shown()[0].text, LogoForm->MsgStr[22]);
        EXPECT_EQ(Data(3), QStringLiteral("kept"));
        EXPECT_TRUE(form->RUNTransparentButton->isEnabled());
    }
    testsupport::Pump(50);
    EXPECT_TRUE(port.Requests().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Framings, StatusRun, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Rtu" : "Ascii"; });

} // namespace
