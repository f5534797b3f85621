// The trend window without a drive: the channels kept in default.prj, the figures of the
// auto-range and the read-out, what one status record becomes (lamps, logic lines, status grid,
// fault block and error history), zoom and the Up/Down repeat, the option dialog, recordings,
// pictures and printing. The link end to end is ScopeLink_test.
#include "support/ProgramWindows.h"
#include "support/EventLoop.h"

#include "app/MainForm.h"
#include "components/gauges/controls/Galed.h"
#include "components/gauges/trend/Gatrend.h"
#include "components/gauges/trend/GatrendRecords.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Uibuttons.h"
#include "diagnostics/Errhistory.h"
#include "diagnostics/Keypad.h"
#include "diagnostics/Scope.h"
#include "diagnostics/ScopePicture.h"
#include "diagnostics/ScopeRange.h"
#include "diagnostics/ScopeSection.h"
#include "diagnostics/Scope_tool.h"
#include "platform/DialogService.h"
#include "platform/FileDialogs.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

// Makes gtest print the text of a QString when a comparison fails. gtest finds PrintTo through the
// namespace of the argument's type, and QString lives in the global one, so this has to stay
// outside the unnamed namespace below.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

using platform::DialogService;

// Builds the program's windows afresh for each test and gives the main form the tables of an
// identified series 0 drive. Tests feed status records straight into ProcessScopeData or call the
// button handlers themselves, so no link and no real click is needed.
class ScopeWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        logo = testsupport::BuildWindows<ScopeForm, ToolForm, KeypadForm, ErrHistoryForm>();
        f = ScopeForm;
        // A series 0 drive: value 0 Hz with divisor 100 and 2 decimals, value 2 A with 1.
        ADDRESSINFO& info = MainForm->AddressInfo;
        info.DriveSeries = 0;
        // The sixteen values start out plain, without decimals and with divisor 0, then three of
        // them get a scaling. The units u0 to u15 let a test see which value a channel is bound
        // to: u3 on a channel means value 3.
        for (int k = 0; k < 16; ++k) {
            info.Decimals[k] = 0;
            info.Divisors[k] = 0;
            info.Formats[k] = QStringLiteral("##0");
            info.Units[k] = QStringLiteral("u%1").arg(k);
        }
        info.Decimals[0] = 2; info.Divisors[0] = 100; info.Formats[0] = QStringLiteral("##0.00");
        info.Decimals[2] = 1; info.Divisors[2] = 10; info.Formats[2] = QStringLiteral("##0.0");
        info.Decimals[3] = 2; info.Divisors[3] = 100; info.Formats[3] = QStringLiteral("##0.00");
        // Has to come after the tables are filled, because binding a channel takes its format and
        // unit from them.
        for (int ch = 1; ch <= 8; ++ch)
            f->ChangeChanelSetting(quint8(ch)); // lists show items 0..7
    }
    // Queued file names are held outside the fixture. A name left over by a test that stopped
    // early would otherwise answer the first file dialog of the next test.
    void TearDown() override
    {
        platform::TFileDialog::ClearQueuedFileNames();
        testsupport::DestroyWindows();
    }

    // Builds one status record on top of the fixture's tables. The status word sits in
    // RawValues[1], and status value k follows in RawValues[k + 2]. Fault 7 gets the texts "oc7"
    // and "text of 7" whether or not textReady is set; only FaultTextRead tells the window that
    // they have arrived.
    ADDRESSINFO Record(quint16 status, quint8 fault = 0, bool textReady = false) const
    {
        ADDRESSINFO r = MainForm->AddressInfo;
        r.RawValues[1] = status;
        r.FaultCode = fault;
        r.FaultTextRead = textReady ? 1 : 0;
        r.FaultCodeText = QStringLiteral("oc%1").arg(fault);
        r.ExceptionText = QStringLiteral("text of %1").arg(fault);
        return r;
    }
    TProStringGrid* History() const { return ErrHistoryForm->ErrorProStringGrid; }
    QString History(int c, int r) const { return History()->GetCellEx(c, r); }
    // Gives an empty text when no message was shown, since back() on an empty container is
    // undefined.
    QString LastMessage() const
    {
        return DialogService::Shown().empty() ? QString() : DialogService::Shown().back().text;
    }
    // Channel 1 gets the record's own number and channel 2 twice that, so the records differ from
    // one another.
    void AddRecords(int count)
    {
        for (int i = 0; i < count; ++i)
            f->GaTrend1->AddDigit({i, 2 * i, 0, 0, 0, 0, 0, 0});
    }

    // Being a member, it exists before SetUp builds the windows and lasts until after TearDown, so
    // dialogs stay scripted for the whole life of the windows.
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TLogoForm> logo;
    TScopeForm* f = nullptr;
    QTemporaryDir dir;
};

// ---- default.prj -----------------------------------------------------------------------------

QStringList Section(const QString& on3, const QString& item3)
{
    QStringList lines {QStringLiteral("[Trend Form]")};
    for (int n = 1; n <= 8; ++n)
        lines << QStringLiteral("Ch%1UiPowerButton=%2").arg(n).arg(n == 3 ? on3 : QStringLiteral("True"));
    lines << QString();
    for (int n = 1; n <= 8; ++n)
        lines << QStringLiteral("Ch%1ComboBox=%2").arg(n).arg(n == 3 ? item3 : QString::number(n - 1));
    return lines;
}

TEST(ScopeSection, EverySectionIsReadAndABrokenOneSpoilsTheWhole)
{
    struct Case {
        const char* what;
        QStringList lines;
        TTrendSectionRead result;
        // Number of sections handed back. For a broken text it is 0 even when good sections came
        // before the fault.
        int sections;
    };
    const QStringList two = QStringList {QStringLiteral("[Main Form]"), QStringLiteral("x=1")}
                            + Section(QStringLiteral("False"), QStringLiteral("4"))
                            + Section(QStringLiteral("True"), QStringLiteral("6"));
    QStringList missingLine = Section(QStringLiteral("True"), QStringLiteral("4"));
    // Drops the Ch8ComboBox line, so the section ends one line early.
    missingLine.removeLast();
    // The last case puts a bare header behind two good sections. The result is Broken with no
    // sections at all, so a caller never applies the good part of a damaged file.
    const Case cases[] = {
        {"no section", {QStringLiteral("[Main Form]")}, TTrendSectionRead::Missing, 0},
        {"two sections", two, TTrendSectionRead::Read, 2},
        {"a word for a switch", Section(QStringLiteral("maybe"), QStringLiteral("4")),
         TTrendSectionRead::Broken, 0},
        {"a word for an index", Section(QStringLiteral("False"), QStringLiteral("x")),
         TTrendSectionRead::Broken, 0},
        {"a line missing", missingLine, TTrendSectionRead::Broken, 0},
        {"header on the last line", two + QStringList {QStringLiteral("[Trend Form]")},
         TTrendSectionRead::Broken, 0},
    };
    for (const Case& c : cases) {
        std::vector<TTrendSection> sections;
        EXPECT_EQ(ReadTrendSections(c.lines, &sections), c.result) << c.what;
        EXPECT_EQ(int(sections.size()), c.sections) << c.what;
    }
    std::vector<TTrendSection> sections;
    ReadTrendSections(two, &sections);
    // On and Choice count channels from 0, so index 2 is channel 3, the one Section varies.
    EXPECT_FALSE(sections[0].On[2]);
    EXPECT_EQ(sections[0].Choice[2], 4);
    EXPECT_EQ(sections[1].Choice[2], 6);
}

TEST_F(ScopeWindow, LoadProjectAppliesEverySectionInTurn)
{
    const QString path = dir.filePath(QStringLiteral("default.prj"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Both sections set channel 3 differently, so the checks below show which one had the last
    // word: the switch ends up off and the list on item 3, not on and 6. The lines end in CR LF
    // here, while a later test writes bare LF; both must be readable.
    file.write((Section(QStringLiteral("True"), QStringLiteral("6"))
                + Section(QStringLiteral("False"), QStringLiteral("3")))
                   .join(QStringLiteral("\r\n")).toUtf8());
    // Closing writes the buffered text out before LoadProject opens the same path.
    file.close();
    f->LoadProject(path);
    EXPECT_FALSE(f->Ch3UiPowerButton->Active());
    EXPECT_FALSE(f->GaTrend1->GetChannel3()->Visible());
    EXPECT_EQ(f->Ch3Edit->text(), QString());
    EXPECT_EQ(f->ChannelItem[3], 3);
    // Value 3 has two decimals in the fixture's tables. Seeing its format and unit proves that the
    // channel was bound again, not just that the list moved.
    EXPECT_EQ(f->GaTrend1->GetChannel3()->ValueFormat(), QStringLiteral("##0.00"));
    EXPECT_EQ(f->GaTrend1->GetChannel3()->ValueUnit(), QStringLiteral("u3"));
}

TEST_F(ScopeWindow, ABrokenSectionChangesNothingAndLeavesOneHistoryLine)
{
    const QString path = dir.filePath(QStringLiteral("default.prj"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Section(QStringLiteral("maybe"), QStringLiteral("6")).join(QStringLiteral("\r\n")).toUtf8());
    file.close();
    f->LoadProject(path);
    f->LoadProject(dir.filePath(QStringLiteral("missing.prj"))); // a first start: silent
    // Switch and item are still those from SetUp. The broken section also carried a readable index
    // 6, which must not be applied on its own.
    EXPECT_TRUE(f->Ch3UiPowerButton->Active());
    EXPECT_EQ(f->ChannelItem[3], 2);
    // Exactly one line: the broken file leaves it, and the absent file loaded after it adds none.
    EXPECT_EQ(MainForm->MessageMemo->toPlainText().count(QStringLiteral("default.prj: [Trend Form] not read")), 1);
}

TEST_F(ScopeWindow, AnIndexTheListDoesNotHoldLeavesTheChannelUnbound)
{
    const QString path = dir.filePath(QStringLiteral("default.prj"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Section(QStringLiteral("True"), QStringLiteral("40")).join(QStringLiteral("\n")).toUtf8());
    file.close();
    // A marker that neither the loaded section nor the record contains. If it is still there after
    // ProcessScopeData, the unbound channel was passed over.
    f->GaTrend1->GetChannel3()->SetDigit(123);
    f->LoadProject(path);
    EXPECT_EQ(f->Ch3ComboBox->currentIndex(), -1);
    EXPECT_EQ(f->ChannelItem[3], -1);
    ADDRESSINFO r = Record(0);
    // Fills the status word as well, replacing the 0 given to Record, so only the channel digits
    // are worth checking afterwards.
    r.RawValues.fill(60000);
    f->ProcessScopeData(r);
    EXPECT_EQ(f->GaTrend1->GetChannel3()->Digit(), 123); // no samples, no range
    // Channel 4 is bound to value 3 and takes the 60000, which shows that the record was processed
    // and channel 3 alone was left out.
    EXPECT_EQ(f->GaTrend1->GetChannel4()->Digit(), 60000);
}

// Before a drive is identified its tables hold no formats: a channel chosen then starts its
// range again, and its scale reads the channel's designed range the right way up in its own
// digits (not "0" at the top down to float noise at the bottom), as the window paints it.
TEST(ScopeEmptyTrend, AChannelChosenBeforeIdentificationReadsItsDesignedRange)
{
    // Built without the fixture, whose SetUp would fill the format tables this test needs empty.
    testsupport::BuildWindows<ScopeForm>();
    TScopeForm* f = ScopeForm;
    for (QString& format : MainForm->AddressInfo.Formats)
        format.clear();
    // The list may still be empty before a drive is known, and setCurrentIndex(0) selects nothing
    // in an empty list.
    if (f->Ch1ComboBox->count() == 0)
        f->Ch1ComboBox->addItem(QStringLiteral("Output Frequency"));
    f->Ch1ComboBox->setCurrentIndex(0);
    f->ChangeChanelSetting(1);
    // Eleven labels from top to bottom: the designed range of 60 in ten steps of 6, with two
    // decimals although no format was supplied.
    EXPECT_EQ(f->GaTrend1->ScaleText(1),
              "60.00;54.00;48.00;42.00;36.00;30.00;24.00;18.00;12.00;6.00;0.00;");
    EXPECT_EQ(f->GaTrend1->GetChannel1()->ValueUnit(), "Hz");
    testsupport::DestroyWindows();
}

// ---- figures ---------------------------------------------------------------------------------

TEST(ScopeFigures, AutoRangeGrowsByTheExactFigures)
{
    struct Case {
        TChannelRange before;
        quint32 raw;
        quint8 divisor;
        float valueTo;
        int digitalTo;
    };
    // First case: 5000 / 100 is 50, a tenth more gives the new top 55.0, and 55.0 * 100 the
    // digital top 5500. The division drops the remainder, so 5099 gives the same 55.0, while 5100
    // gives 51 and thus 56.1. As a single that lies just under 56.1, so its digital top is cut to
    // 5609. In the last case divisor 0 acts like 1: 250 becomes 275 in both figures.
    const Case cases[] = {
        {{60.0f, 0}, 5000, 100, 55.0f, 5500},
        {{55.0f, 5500}, 5099, 100, 55.0f, 5500}, // limit 4999, same quotient 50
        {{55.0f, 5500}, 5100, 100, 56.1f, 5609},
        {{0.0f, 0}, 7, 10, 0.0f, 0},     // quotient 0: the bottom is refused as a top
        {{60.0f, 0}, 7, 10, 60.0f, 600}, // ... and the digital top follows the old top
        {{0.0f, 0}, 250, 0, 275.0f, 275},
    };
    for (const Case& c : cases) {
        const TChannelRange r = ScopeAutoRange(c.before, c.raw, c.divisor, 0.0f);
        EXPECT_EQ(r.ValueTo, c.valueTo) << c.raw;
        EXPECT_EQ(r.DigitalTo, c.digitalTo) << c.raw;
    }
    // The limit is the raw value above which the range is worked out again. 5500 / 1.1 is 5000 and
    // the limit is one less, so a raw 5000 already counts as above it; 13200 gives 12000 - 1 in
    // the same way.
    EXPECT_EQ(ScopeRangeLimit(5500), 4999);
    EXPECT_EQ(ScopeRangeLimit(13200), 11999);
}

TEST(ScopeFigures, ReadOutTruncates)
{
    EXPECT_EQ(ScopeReadout(12.5, 1, 10, QStringLiteral(".")), QStringLiteral("12.5"));
    // 59.996 would round to 60.00, but the read-out cuts after the wanted number of decimals:
    // 59.99 with two and 59 with none.
    EXPECT_EQ(ScopeReadout(59.996, 2, 100, QStringLiteral(".")), QStringLiteral("59.99"));
    EXPECT_EQ(ScopeReadout(59.996, 0, 100, QStringLiteral(".")), QStringLiteral("59"));
    // The separator is passed in by the caller, and a value below 1 keeps its leading zero and the
    // zero after the separator.
    EXPECT_EQ(ScopeReadout(0.05, 2, 100, QStringLiteral(",")), QStringLiteral("0,05"));
    // A raw 5999 as the trend's single-precision scaling returns it still reads 59.99.
    EXPECT_EQ(ScopeReadout(5999 * 0.01f, 2, 100, QStringLiteral(".")), QStringLiteral("59.99"));
    // The nearest single lies one step below 13. A gap that small counts as rounding noise and is
    // not cut down to 12, unlike the 59.996 above. Divisor 0 must not lead to a division by zero.
    EXPECT_EQ(ScopeReadout(12.999999f, 0, 0, QStringLiteral(".")), QStringLiteral("13"));
}

// ---- one status record -----------------------------------------------------------------------

TEST_F(ScopeWindow, LampsFollowTheStatusWord)
{
    struct Lamp {
        bool on, flashing;
    };
    struct Case {
        quint16 status;
        Lamp run, stop, rev, fwd;
        bool jog;
    };
    // Bits 0 and 1 give the run state: 0 stopped, 1 and 2 the two states in between with one lamp
    // flashing, 3 running. Bits 3 and 4 give the direction in the same way, and bit 2 is jog. So
    // 0x03 | 0x08 shows RUN steady and STOP off, with REV flashing beside a steady FWD.
    const Case cases[] = {
        {0x00, {false, false}, {true, false}, {false, false}, {true, false}, false},
        {0x01, {true, true}, {true, false}, {false, false}, {true, false}, false},
        {0x02, {true, false}, {true, true}, {false, false}, {true, false}, false},
        {0x03 | 0x08, {true, false}, {false, false}, {true, true}, {true, false}, false},
        {0x10 | 0x04, {false, false}, {true, false}, {true, false}, {true, true}, true},
        {0x18, {false, false}, {true, false}, {true, false}, {false, false}, false},
    };
    // One window takes the records in turn, so a lamp also has to go out or stop flashing when the
    // next record no longer asks for it.
    for (const Case& c : cases) {
        f->ProcessScopeData(Record(c.status));
        const std::pair<TGaLED*, Lamp> lamps[] = {
            {f->RUNGaLED, c.run}, {f->STOPGaLED, c.stop}, {f->REVGaLED, c.rev}, {f->FWDGaLED, c.fwd}};
        for (const auto& [led, lamp] : lamps) {
            EXPECT_EQ(led->Checked(), lamp.on) << led->Caption().toStdString() << " " << c.status;
            EXPECT_EQ(led->Flashing(), lamp.flashing) << led->Caption().toStdString() << " " << c.status;
        }
        EXPECT_EQ(f->JOGGaLED->Checked(), c.jog);
    }
}

TEST_F(ScopeWindow, LogicLinesAndTheCommandLinesPrimedOncePerRun)
{
    // Each logic line has its own pair of levels, so that the lines don't overlap on one scale.
    // The run status is 30 when high and 20 when low, the forward status 70 and 60. Status 0x01
    // already counts as running.
    f->ProcessScopeData(Record(0x01)); // running forward
    EXPECT_EQ(f->GaTrend2->GetChannel2()->Digit(), 30);
    EXPECT_EQ(f->GaTrend2->GetChannel4()->Digit(), 70);
    EXPECT_EQ(f->GaTrend2->GetChannel1()->Digit(), 10);
    EXPECT_EQ(f->GaTrend2->GetChannel3()->Digit(), 50);
    f->ProcessScopeData(Record(0x08)); // stopped, reverse: the command lines stay
    EXPECT_EQ(f->GaTrend2->GetChannel2()->Digit(), 20);
    EXPECT_EQ(f->GaTrend2->GetChannel4()->Digit(), 60);
    // Still 10 and 50 from the first record, although the drive has stopped and turned round. Only
    // the status lines follow the status word once the command lines are set.
    EXPECT_EQ(f->GaTrend2->GetChannel1()->Digit(), 10);
    EXPECT_EQ(f->GaTrend2->GetChannel3()->Digit(), 50);
}

TEST_F(ScopeWindow, StatusGridByTheSeries)
{
    struct Case {
        quint8 series;
        std::vector<std::pair<int, int>> filled; // (row, value) of column 1
        std::vector<std::pair<int, int>> right;  // of column 5
    };
    // Each list names the first and last filled rows, so a shifted or shortened column shows.
    // Series 0 fills both columns with values 0 to 13, and series 1 ends at value 8 in row 2 of
    // the right one. Series 6 has a single column that goes from value 2 in row 3 to value 6 in
    // row 4, passing over values 3 to 5.
    const Case cases[] = {
        {0, {{1, 0}, {7, 6}}, {{1, 7}, {7, 13}}},
        {1, {{1, 0}, {7, 6}}, {{1, 7}, {2, 8}}},
        {5, {{1, 0}, {7, 6}}, {{1, 7}, {5, 11}}},
        {6, {{1, 0}, {3, 2}, {4, 6}, {6, 8}}, {}},
    };
    for (const Case& c : cases) {
        // Without this, text from the previous series could satisfy the check: v0 stands in row 1
        // of column 1 for all four of them.
        for (int r = 1; r < 8; ++r)
            for (int col : {1, 5})
                f->InfoProStringGrid->SetCellEx(col, r, QString());
        ADDRESSINFO r = Record(0);
        r.DriveSeries = c.series;
        for (int k = 0; k < 16; ++k)
            r.ValueTexts[k] = QStringLiteral("v%1").arg(k);
        f->ProcessScopeData(r);
        for (const auto& [row, k] : c.filled)
            EXPECT_EQ(f->InfoProStringGrid->GetCellEx(1, row), QStringLiteral("v%1").arg(k)) << int(c.series);
        for (const auto& [row, k] : c.right)
            EXPECT_EQ(f->InfoProStringGrid->GetCellEx(5, row), QStringLiteral("v%1").arg(k)) << int(c.series);
        // With no right-hand pairs the loop above checks nothing, so a series with one column
        // needs this check that column 5 stayed empty.
        if (c.right.empty()) {
            EXPECT_EQ(f->InfoProStringGrid->GetCellEx(5, 1), QString());
        }
    }
    // Series 8 writes nothing.
    f->InfoProStringGrid->SetCellEx(1, 1, QStringLiteral("kept"));
    ADDRESSINFO r = Record(0);
    r.DriveSeries = 8;
    f->ProcessScopeData(r);
    EXPECT_EQ(f->InfoProStringGrid->GetCellEx(1, 1), QStringLiteral("kept"));
}

TEST_F(ScopeWindow, AFaultIsShownWithItsTextAndWrittenOnceToTheHistory)
{
    f->ProcessScopeData(Record(0, 7, false)); // the text is not in yet: no fault shown
    EXPECT_EQ(f->ErrCodeLabel->text(), QStringLiteral("0"));
    EXPECT_EQ(f->ErrDescriptLabel->text(), QStringLiteral("No errors occurred"));
    // Two rows are the empty history: the header and one blank row.
    EXPECT_EQ(History()->RowCount(), 2);

    // Records keep coming while a fault stands. Three with the same code must give one history
    // row, not three.
    for (int tick = 0; tick < 3; ++tick)
        f->ProcessScopeData(Record(0, 7, true));
    EXPECT_TRUE(f->ErrCodeGaLED->Checked());
    EXPECT_EQ(f->ErrCodeLabel->text(), QStringLiteral("7"));
    EXPECT_EQ(f->ErrDescriptLabel->text(), QStringLiteral("oc7 : text of 7"));
    ASSERT_EQ(History()->RowCount(), 3);
    EXPECT_EQ(History(0, 1), QStringLiteral("1"));
    EXPECT_EQ(History(1, 1), QStringLiteral("7"));
    EXPECT_EQ(History(2, 1), QStringLiteral("oc7 : text of 7"));
    EXPECT_FALSE(History(3, 1).isEmpty());
    // The entry went into row 1 and a blank row stays below it, which is why the row count is
    // always one more than header and entries together.
    EXPECT_EQ(History(1, 2), QString());

    // A record without a fault ends the first occurrence, so the same code coming back is a new
    // entry with number 2.
    f->ProcessScopeData(Record(0)); // cleared, then back
    f->ProcessScopeData(Record(0, 7, true));
    EXPECT_EQ(History()->RowCount(), 4);
    EXPECT_EQ(History(0, 2), QStringLiteral("2"));

    f->ProcessScopeData(Record(0));
    f->ProcessScopeData(Record(0, 5, true));
    ASSERT_EQ(History()->RowCount(), 5);
    f->ProcessScopeData(Record(0, 9, true)); // 5 straight to 9: the row comes one status later
    EXPECT_EQ(History()->RowCount(), 5);
    // The second record with code 9 writes the row. It is the fourth entry after 7, 7 and 5, hence
    // row 4 and a row count of 6.
    f->ProcessScopeData(Record(0, 9, true));
    ASSERT_EQ(History()->RowCount(), 6);
    EXPECT_EQ(History(1, 4), QStringLiteral("9"));

    ErrHistoryForm->ClearTransparentButtonClick();
    EXPECT_EQ(History()->RowCount(), 2);
    EXPECT_EQ(History(1, 1), QString());
    // Fault 9 still stands and was written before, yet after clearing it is written again, and the
    // numbering restarts at 1. Clearing therefore also has to forget which fault was last
    // recorded.
    f->ProcessScopeData(Record(0, 9, true));
    ASSERT_EQ(History()->RowCount(), 3);
    EXPECT_EQ(History(0, 1), QStringLiteral("1"));
}

TEST_F(ScopeWindow, FaultNamesOfTheSeriesWithoutTexts)
{
    // The tables are indexed by the fault code itself, so entry 7 belongs to fault 7.
    KeypadForm->FaultNameTableA[7] = QStringLiteral("nameA");
    KeypadForm->FaultNameTableB[7] = QStringLiteral("nameB");
    ADDRESSINFO r = Record(0, 7, true);
    r.DriveSeries = 1;
    f->ProcessScopeData(r);
    EXPECT_EQ(f->ErrDescriptLabel->text(), QStringLiteral("nameA : text of 7"));
    // Series 3 takes its name from the other table and shows nothing after the colon, although the
    // record still carries "text of 7".
    r.DriveSeries = 3;
    f->ProcessScopeData(r);
    EXPECT_EQ(f->ErrDescriptLabel->text(), QStringLiteral("nameB : "));
    // The code itself is still shown, but the table must not be read past its end, so only the
    // separator is left of the description.
    r.FaultCode = 60; // beyond the table: no name
    f->ProcessScopeData(r);
    EXPECT_EQ(f->ErrCodeLabel->text(), QStringLiteral("60"));
    EXPECT_EQ(f->ErrDescriptLabel->text(), QStringLiteral(" : "));
}

TEST_F(ScopeWindow, ChannelsTakeTheirValuesAndRangesGrow)
{
    ADDRESSINFO r = Record(0);
    r.RawValues[2] = 5000; // status value 0, divisor 100, on channel 1
    f->ProcessScopeData(r);
    TChSettings* ch1 = f->GaTrend1->GetChannel1();
    // The trend stores the raw figure undivided. The divisor only enters into the range, here 5000
    // / 100 = 50 and a tenth more.
    EXPECT_EQ(ch1->Digit(), 5000);
    EXPECT_EQ(ch1->ValueTo(), 55.0f);
    EXPECT_EQ(ch1->DigitalTo(), 5500);
    // Above the limit 4999 that belongs to the digital top 5500, so the range grows a second time,
    // starting from what the first record left.
    r.RawValues[2] = 5100;
    f->ProcessScopeData(r);
    EXPECT_EQ(ch1->ValueTo(), 56.1f);
    EXPECT_EQ(ch1->DigitalTo(), 5609);
    // A switched-off channel is ranged too.
    f->Ch3UiPowerButton->SetActive(false);
    f->ChannelPowerClick(3);
    // 1000 / 10 is 100 and a tenth more is 110, with a digital top of 110 * 10 = 1100.
    r.RawValues[4] = 1000; // status value 2, divisor 10
    f->ProcessScopeData(r);
    EXPECT_EQ(f->GaTrend1->GetChannel3()->ValueTo(), 110.0f);
    EXPECT_EQ(f->GaTrend1->GetChannel3()->DigitalTo(), 1100);
}

// ---- view ------------------------------------------------------------------------------------

TEST_F(ScopeWindow, ZoomShiftAndTheHeldButtonRepeat)
{
    // More presses than the range needs, so the zoom runs into its lower stop of 0.1. The 200
    // presses the other way reach the upper stop of 10 from the reset value 1.
    for (int i = 0; i < 20; ++i)
        f->ZoomInTransparentButtonClick();
    EXPECT_FLOAT_EQ(f->GaTrend1->ZoomY(), 0.1f);
    f->ResetTransparentButtonClick();
    EXPECT_FLOAT_EQ(f->GaTrend1->ZoomY(), 1.0f);
    for (int i = 0; i < 200; ++i)
        f->ZoomOutTransparentButtonClick();
    EXPECT_FLOAT_EQ(f->GaTrend1->ZoomY(), 10.0f);
    f->ResetTransparentButtonClick();
    EXPECT_EQ(f->GaTrend1->YOffset(), 0);

    f->DownTransparentButtonClick();
    EXPECT_EQ(f->GaTrend1->YOffset(), -10);
    // Twelve ticks of holding bring the offset from -10 back to 0, the same distance as the single
    // click on Down.
    f->RepeatButtonPressed(true); // "Up" held for 12 ticks: two steps
    EXPECT_TRUE(f->ButtonTimer->isActive());
    for (int tick = 0; tick < 12; ++tick)
        f->ButtonTimerTimer();
    f->RepeatButtonReleased();
    EXPECT_FALSE(f->ButtonTimer->isActive());
    EXPECT_EQ(f->GaTrend1->YOffset(), 0);
    // Four ticks are too few for a first step. The ticks of the earlier hold must not count
    // towards this one, or the short press would move the curve.
    f->RepeatButtonPressed(true); // a short click: nothing
    for (int tick = 0; tick < 4; ++tick)
        f->ButtonTimerTimer();
    f->RepeatButtonReleased();
    EXPECT_EQ(f->GaTrend1->YOffset(), 0);
    // Zooming applies to the value trend alone; the logic trend keeps its scale through the whole
    // test.
    EXPECT_FALSE(f->GaTrend2->ZoomY() != 1.0f);
}

TEST_F(ScopeWindow, ScrollingPaintsTwoHalfWidthsAroundThePosition)
{
    // A maximised window would not keep the size set next, and the half width below is taken from
    // the real width of the trend.
    f->setWindowState(Qt::WindowNoState);
    f->resize(1400, 900);
    f->show();
    AddRecords(3000);
    // Half the number of records that fit beside the 110 pixels not used for curves. A trend 1110
    // pixels wide gives h = 500, so position 2000 starts at record 1500. Up to position h the
    // start stays at 0 and never goes negative.
    const int h = (f->GaTrend1->width() - 110) / 2;
    ASSERT_GT(h, 100);
    struct Case {
        int position;
        int first;
    };
    const Case cases[] = {{0, 0}, {h - 1, 0}, {h, 0}, {2000, 2000 - h}};
    for (const Case& c : cases) {
        // setValue is held to the current maximum, so the maximum has to be raised first. 4000 is
        // also deliberately wrong: the handler must bring it back to the 3000 records plus 100.
        f->TrendScrollBar->setMaximum(4000);
        f->TrendScrollBar->setValue(c.position);
        f->TrendScrollBarChange();
        EXPECT_EQ(f->TrendScrollBar->maximum(), 3000 + 100);
        EXPECT_EQ(f->GaTrend1->FirstDisplayedIndex(), c.first) << c.position;
        // Both trends have to start at the same record, otherwise a logic line would no longer
        // stand below the value it belongs to.
        EXPECT_EQ(f->GaTrend2->FirstDisplayedIndex(), c.first) << c.position;
    }
    f->hide();
}

TEST_F(ScopeWindow, CursorReadsBothTrendsAndTheRecordLabels)
{
    f->setWindowState(Qt::WindowNoState);
    f->resize(1400, 900);
    f->show();
    TChSettings* ch1 = f->GaTrend1->GetChannel1(); // status value 0: divisor 100, 2 decimals
    // The top of 60 is matched with 6000 digits, so one digit is 0.01 and the stored 5999 has to
    // read 59.99 without rounding up.
    ch1->SetValueTo(60);
    ch1->SetDigitalTo(6000);
    f->Ch2UiPowerButton->SetActive(false);
    f->ChannelPowerClick(2);
    for (int i = 0; i < 50; ++i) {
        f->GaTrend1->AddDigit({5999, 0, 125, 0, 0, 0, 0, 0});
        // On the logic trend 10 and 50 are the high levels of the command lines, while 20 and 60
        // are the low levels of the status lines. That gives the H, L, H, L expected further down.
        f->GaTrend2->AddDigit({10, 20, 50, 60, 0, 0, 0, 0});
    }
    // The curve area is only final once the window has been laid out, and the cursor positions
    // below are counted from its corner.
    testsupport::Pump(50); // shown and laid out
    f->GaTrend1->PaintRecords(0, 49);
    f->GaTrend2->PaintRecords(0, 49);
    const QRect area = f->GaTrend1->CurveRect();
    // With painting started at record 0 and one pixel to a record, ten pixels to the right is
    // record 10.
    const QPoint at = area.topLeft() + QPoint(10, 20);
    f->GaTrend1->SetCursorLine(at.x(), at.y());
    EXPECT_EQ(f->Ch1Edit->text(), QStringLiteral("59.99"));
    EXPECT_EQ(f->Ch2Edit->text(), QString()); // hidden channel
    EXPECT_EQ(f->RecNoLabel->text(), QStringLiteral("10"));
    EXPECT_NE(f->RecTimeLabel->text(), QStringLiteral("------"));

    const QRect logic = f->GaTrend2->CurveRect();
    f->GaTrend2->SetCursorLine(logic.left() + 5, logic.top() + 5);
    EXPECT_EQ(f->RUNCmdLabel->text(), QStringLiteral("H"));
    EXPECT_EQ(f->RUNStaLabel->text(), QStringLiteral("L"));
    EXPECT_EQ(f->FWDCmdLabel->text(), QStringLiteral("H"));
    EXPECT_EQ(f->FWDStaLabel->text(), QStringLiteral("L"));
    // Both trends write to the same record label, so moving the cursor on the logic trend replaces
    // the 10 with 5.
    EXPECT_EQ(f->RecNoLabel->text(), QStringLiteral("5"));

    // The fifty records take up only the first fifty pixels, so the right edge has none. Read-outs
    // must then be emptied instead of keeping the last value.
    f->GaTrend1->SetCursorLine(area.right() - 1, at.y()); // past the last record
    EXPECT_EQ(f->Ch1Edit->text(), QString());
    EXPECT_EQ(f->RecNoLabel->text(), QStringLiteral("------"));
    f->hide();
}

TEST_F(ScopeWindow, CursorOptionSwitchesAndChannelButtonsShowAndHide)
{
    // Stands for a record number left by an earlier cursor move; switching the cursor off has to
    // replace it with dashes.
    f->RecNoLabel->setText(QStringLiteral("12"));
    f->CursorTransparentButtonClick();
    EXPECT_FALSE(f->GaTrend1->Options().Contains(opCursorOnRec));
    EXPECT_EQ(f->RecNoLabel->text(), QStringLiteral("------"));
    f->CursorTransparentButtonClick();
    EXPECT_TRUE(f->GaTrend1->Options().Contains(opCursorOnRec));

    f->Ch5UiPowerButton->SetActive(false);
    f->ChannelPowerClick(5);
    EXPECT_FALSE(f->GaTrend1->GetChannel5()->Visible());
    // An empty field marks a channel that is off, while " -- " marks one that is on but has no
    // reading yet.
    EXPECT_EQ(f->Ch5Edit->text(), QString());
    f->Ch5UiPowerButton->SetActive(true);
    f->ChannelPowerClick(5);
    EXPECT_TRUE(f->GaTrend1->GetChannel5()->Visible());
    EXPECT_EQ(f->Ch5Edit->text(), QStringLiteral(" -- "));
}

TEST_F(ScopeWindow, ColourDialogSetsTheSwatchAndTheChannel)
{
    // The scripted answer must be queued before the click that opens the dialog. The cast is
    // unchecked, so the next dialog to open really has to be the colour dialog.
    DialogService::QueueModal([](QDialog* d) {
        static_cast<QColorDialog*>(d)->setCurrentColor(QColor(0x12, 0x34, 0x56));
        return int(platform::mrOk);
    });
    f->ChannelPanelClick(2);
    // TColor keeps red in the lowest byte and blue in the highest, the reverse of the usual RGB
    // notation: 0x12, 0x34, 0x56 becomes 0x563412.
    EXPECT_EQ(f->GaTrend1->GetChannel2()->Color(), platform::TColor(0x563412));
    DialogService::QueueModal([](QDialog*) { return int(platform::mrCancel); });
    f->LogicPanelClick(1);
    // A cancelled dialog leaves the logic channel with the colour it had.
    EXPECT_EQ(f->GaTrend2->GetChannel1()->Color(), platform::clLime);
}

TEST_F(ScopeWindow, ClosingStopsAndEmptiesBothTrends)
{
    AddRecords(5);
    // Puts the switch and the timer in the state of a running recording by hand, so that closing
    // has something to stop.
    f->StartUiPowerButton->SetActive(true);
    f->GetDataTimer->start();
    f->FormClose();
    EXPECT_FALSE(f->StartUiPowerButton->Active());
    EXPECT_FALSE(f->GetDataTimer->isActive());
    EXPECT_EQ(f->GaTrend1->RecordCount(), 0);
    EXPECT_EQ(f->Ch1Edit->text(), QStringLiteral(" -- "));
}

// ---- option dialog ---------------------------------------------------------------------------

TEST_F(ScopeWindow, OptionDialogPresetsFromTheLeftScale)
{
    f->GaTrend1->GetChannel1()->SetValueTo(60);
    f->GaTrend1->SetLeftScaleCh(1);
    // Cancelling returns at once and applies nothing, but the fields filled in on opening stay
    // readable in ToolForm.
    DialogService::QueueModal([](QDialog*) { return int(platform::mrCancel); });
    f->OptionTransparentButtonClick();
    EXPECT_EQ(ToolForm->ChLeftEdit->text(), QStringLiteral("60"));
    EXPECT_TRUE(ToolForm->LeftGaLED[0]->Checked());

    // The preset is cut to a whole number, so 100.7 appears as 100 and not 101.
    f->GaTrend1->GetChannel3()->SetValueTo(100.7f);
    f->GaTrend1->SetLeftScaleCh(3);
    DialogService::QueueModal([](QDialog*) { return int(platform::mrCancel); });
    f->OptionTransparentButtonClick();
    EXPECT_EQ(ToolForm->ChLeftEdit->text(), QStringLiteral("100"));
    EXPECT_TRUE(ToolForm->LeftGaLED[2]->Checked());
    // The lamp of the previous choice has to go out, since ToolForm is the same window on the
    // second opening. Lamps count from 0, while LeftScaleSel holds the channel number from 1.
    EXPECT_FALSE(ToolForm->LeftGaLED[0]->Checked());
    EXPECT_EQ(ToolForm->LeftScaleSel, 3);
}

TEST_F(ScopeWindow, OptionDialogOkAppliesRangeFormatAndAllPens)
{
    // Set on a channel other than the one chosen in the dialog, so the pen check at the end shows
    // that OK reaches beyond channel 4.
    f->GaTrend1->GetChannel1()->SetPenWidth(4);
    struct Case {
        const char* typed;
        float valueTo;
        int digitalTo;
    };
    // 60.12 as a single is a hair below 60.12, so its digital top truncates to 6011.
    const Case cases[] = {{"50", 50.0f, 5000}, {"60.129", 60.12f, 6011}};
    // The typed text is cut to the decimals of the channel's value before it is used: 60.129
    // becomes 60.12. For 50 the digital top is simply 50 * 100.
    for (const Case& c : cases) {
        ToolForm->LeftGaLEDClick(4); // channel 4 shows status value 3: divisor 100, 2 decimals
        ToolForm->ChLeftEdit->setText(QString::fromLatin1(c.typed));
        ToolForm->OKTransparentButtonClick();
        TChSettings* ch4 = f->GaTrend1->GetChannel4();
        EXPECT_EQ(f->GaTrend1->LeftScaleCh(), 4);
        EXPECT_EQ(ch4->ValueTo(), c.valueTo) << c.typed;
        EXPECT_EQ(ch4->DigitalTo(), c.digitalTo) << c.typed;
        EXPECT_EQ(ch4->ValueFormat(), QStringLiteral("##0.00"));
    }
    for (int ch = 1; ch <= 8; ++ch)
        EXPECT_EQ(f->GaTrend1->GetChannel(ch)->PenWidth(), 1);
}

TEST_F(ScopeWindow, OptionDialogRefusesATextItCannotReadAndChangesNothing)
{
    f->GaTrend1->SetLeftScaleCh(1);
    f->GaTrend1->GetChannel(5)->SetPenWidth(3);
    const float before = f->GaTrend1->GetChannel5()->ValueTo();
    // 12.5 is a proper number, but it is refused because the channel's value has no decimals.
    for (const char* typed : {"", "abc", "12.5"}) { // channel 5 shows a value with 0 decimals
        // Clears the result of the previous round, so a 0 at the end means that OK did not close
        // the dialog this time.
        ToolForm->setResult(0);
        ToolForm->LeftGaLEDClick(5);
        ToolForm->ChLeftEdit->setText(QString::fromLatin1(typed));
        ToolForm->OKTransparentButtonClick();
        EXPECT_EQ(LastMessage(), QStringLiteral("Value is not Legal !! Please check it ...")) << typed;
        EXPECT_EQ(DialogService::Shown().back().caption, QStringLiteral("Error"));
        // Choosing channel 5 in the dialog must not reach the trend before the text has been
        // accepted.
        EXPECT_EQ(f->GaTrend1->LeftScaleCh(), 1) << typed;
        EXPECT_EQ(f->GaTrend1->GetChannel5()->ValueTo(), before);
        EXPECT_EQ(f->GaTrend1->GetChannel5()->PenWidth(), 3);
        EXPECT_EQ(ToolForm->result(), 0); // still open
    }
}

// ---- recordings ------------------------------------------------------------------------------

TEST_F(ScopeWindow, RecordingsSaveAndLoadBackAppendingAfterASeparator)
{
    AddRecords(7);
    const QString name = dir.filePath(QStringLiteral("run"));
    platform::TFileDialog::QueueFileName(name);
    f->SaveScopeDataTransparentButtonClick();
    const QString saved = name + QStringLiteral(".trd");
    ASSERT_TRUE(QFileInfo::exists(saved));
    // A record takes 24 bytes and the file has no header, so seven records make 168 bytes.
    EXPECT_EQ(QFileInfo(saved).size(), 7 * 24);

    // Loading into an empty trend adds no separator, so the count is exactly the seven records of
    // the file.
    f->ClearTransparentButtonClick();
    platform::TFileDialog::QueueFileName(saved);
    f->LoadScopeDataTransparentButtonClick();
    ASSERT_EQ(f->GaTrend1->RecordCount(), 7);
    EXPECT_EQ(f->TotalRecordsLabel->text(), QStringLiteral("7"));
    platform::TFileDialog::QueueFileName(saved);
    f->LoadFileToScope->trigger();
    // The second file follows the first behind the separator's run of records.
    const int total = 7 + SeparatorRunLength + 7;
    EXPECT_EQ(f->GaTrend1->RecordCount(), total);
    EXPECT_EQ(f->TotalRecordsLabel->text(), QString::number(total));

    // What was saved loads back equal, byte for byte.
    const QString again = dir.filePath(QStringLiteral("again.trd"));
    f->ClearTransparentButtonClick();
    platform::TFileDialog::QueueFileName(saved);
    f->LoadScopeDataTransparentButtonClick();
    platform::TFileDialog::QueueFileName(again);
    f->SaveScopeDataTransparentButtonClick();
    QFile a(saved), b(again);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
    // A recording holds the value trend only; loading it puts nothing into the logic trend.
    EXPECT_EQ(f->GaTrend2->RecordCount(), 0);
}

TEST_F(ScopeWindow, RecordingFailuresAreReportedAndChangeNothing)
{
    AddRecords(3);
    // A folder that bears the file's name makes opening fail although the path exists. The second
    // name fails because its folder does not exist.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.trd")));
    for (const QString& name : {dir.filePath(QStringLiteral("folder.trd")),
                                dir.filePath(QStringLiteral("nofolder/run.trd"))}) {
        platform::TFileDialog::QueueFileName(name);
        f->SaveScopeDataTransparentButtonClick();
        EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("Can't write ") + name + QStringLiteral(" !\n")))
            << LastMessage().toStdString();
        EXPECT_EQ(DialogService::Shown().back().caption, QStringLiteral("Error"));
    }

    const QString missing = dir.filePath(QStringLiteral("missing.trd"));
    platform::TFileDialog::QueueFileName(missing);
    f->LoadScopeDataTransparentButtonClick();
    EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("Can't open ") + missing + QStringLiteral(" !\n")));
    EXPECT_EQ(f->GaTrend1->RecordCount(), 3);

    const QString bad = dir.filePath(QStringLiteral("bad.trd"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Exactly one record long, so it passes the size check and is refused for its content.
    file.write(QByteArray(24, '\xff')); // no time stamp a recorder writes
    file.close();
    platform::TFileDialog::QueueFileName(bad);
    f->LoadScopeDataTransparentButtonClick();
    EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("Can't open ")));
    EXPECT_EQ(f->GaTrend1->RecordCount(), 3);
}

// A file that is no whole recording is refused with its reason, and the scope stays as it was.
TEST_F(ScopeWindow, BrokenRecordingsAreRefusedWithTheirReason)
{
    AddRecords(3);
    const QString saved = dir.filePath(QStringLiteral("two.trd"));
    platform::TFileDialog::QueueFileName(saved);
    f->SaveScopeDataTransparentButtonClick();
    // The scope now holds five records and the saved file three, so a count of five after a
    // refused load cannot come from replaced contents.
    AddRecords(2);
    QFile whole(saved);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray records = whole.read(2 * 24);
    ASSERT_EQ(records.size(), 2 * 24);
    const QString text = QStringLiteral("Parameter table\r\n2101,Frequency,60.00\r\n");

    // Each file fails for one reason. cut.trd has 2 * 24 + 10 = 58 bytes and notes.trd 39, neither
    // a multiple of 24. An empty file would pass that test, since 0 is a multiple, and so has its
    // own reason. The 48 bytes of text48.trd divide evenly, which leaves the time stamp to give it
    // away.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"cut.trd", records + QByteArray(10, '\x01'), "the size is not a whole number of 24-byte records"},
        {"byte.trd", QByteArray(1, '\0'), "the size is not a whole number of 24-byte records"},
        {"empty.trd", QByteArray(), "the file holds no record"},
        {"notes.trd", text.toLatin1(), "the size is not a whole number of 24-byte records"},
        {"text48.trd", QByteArray("Forty-eight bytes of plain text, not records!!\r\n"),
         "a record holds a time stamp no recorder writes"},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        // Counted before the load, so that one file is seen to bring up exactly one message.
        const qsizetype shown = DialogService::Shown().size();
        platform::TFileDialog::QueueFileName(path);
        f->LoadScopeDataTransparentButtonClick();
        ASSERT_EQ(DialogService::Shown().size(), shown + 1) << c.name;
        EXPECT_EQ(LastMessage(), QStringLiteral("Can't open ") + path + QStringLiteral(" !\n")
                                     + QString::fromLatin1(c.reason)) << c.name;
        EXPECT_EQ(DialogService::Shown().back().caption, QStringLiteral("Error")) << c.name;
        EXPECT_EQ(f->GaTrend1->RecordCount(), 5) << c.name; // no separator, no record
        EXPECT_EQ(f->TotalRecordsLabel->text(), QStringLiteral("5")) << c.name;
    }
}

// ---- pictures --------------------------------------------------------------------------------

// The first entry of the first quantisation table of a JPEG file.
int FirstQuantEntry(const QByteArray& jpeg)
{
    // FF DB is the JPEG marker of a quantisation table. Two length bytes and one byte for
    // precision and table number follow, so the first entry lies five bytes after the start of the
    // marker. The result is -1 when there is no such marker.
    const qsizetype at = jpeg.indexOf(QByteArray("\xFF\xDB", 2));
    return at < 0 ? -1 : quint8(jpeg[at + 5]);
}

// A screen as a desktop that gives its picture gives it: the screen's size, not one colour.
QPixmap ScreenPicture()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Geometry is in logical pixels; multiplying by the device pixel ratio gives the real size a
    // screen grab has. The colour gradient keeps the picture from being taken for a grab that came
    // back in one colour.
    QImage picture(screen->geometry().size() * screen->devicePixelRatio(), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, 128));
    return QPixmap::fromImage(picture);
}

// The screen grab a test gives, for as long as the test runs.
struct GivenScreen {
    explicit GivenScreen(scopepicture::ScreenGrab grab)
    {
        scopepicture::SetScreenGrabForTests(std::move(grab));
    }
    // Puts the platform's own grab back, also when a failed ASSERT leaves the test early, so no
    // later test works with this picture.
    ~GivenScreen() { scopepicture::SetScreenGrabForTests({}); }
};

TEST_F(ScopeWindow, PicturesOfTheWholeScreenAsBmpAndJpeg)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen->geometry().size() * screen->devicePixelRatio();
    GivenScreen given(ScreenPicture);
    struct Case {
        int filter;
        const char* chosen;
        const char* written;
        const char* format;
    };
    // An extension is added only where the chosen name lacks one: "trace" becomes trace.jpg, while
    // again.JPG keeps its capital letters and gets no second ending.
    const Case cases[] = {
        {1, "shot", "shot.bmp", "BMP"},
        {2, "trace", "trace.jpg", "JPEG"},
        {2, "again.JPG", "again.JPG", "JPEG"},
    };
    for (const Case& c : cases) {
        f->SaveDialog1->FilterIndex = c.filter;
        platform::TFileDialog::QueueFileName(dir.filePath(QString::fromLatin1(c.chosen)));
        f->SavePICTransparentButtonClick();
        const QString written = dir.filePath(QString::fromLatin1(c.written));
        ASSERT_TRUE(QFileInfo::exists(written)) << c.written;
        QImage picture;
        // Naming the format makes the load fail if the contents don't match it, so a bitmap
        // written under a .jpg name would be noticed.
        ASSERT_TRUE(picture.load(written, c.format)) << c.written;
        EXPECT_EQ(picture.size(), size) << c.written;
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("trace.jpg.jpg"))));
    QFile jpeg(dir.filePath(QStringLiteral("trace.jpg")));
    ASSERT_TRUE(jpeg.open(QIODevice::ReadOnly));
    // The standard luminance table starts with 16. Quality 80 scales it by 200 - 2 * 80 = 40
    // percent, and (16 * 40 + 50) / 100 is 6 in whole numbers.
    EXPECT_EQ(FirstQuantEntry(jpeg.readAll()), 6); // quality 80
    EXPECT_FALSE(f->Picture.isNull());

    const int files = int(QDir(dir.path()).entryList(QDir::Files).size());
    // An empty name is what a cancelled dialog returns. The number of files must then stay the
    // same.
    platform::TFileDialog::QueueFileName(QString()); // cancelled
    f->SavePICTransparentButtonClick();
    EXPECT_EQ(int(QDir(dir.path()).entryList(QDir::Files).size()), files);

    platform::TFileDialog::QueueFileName(dir.filePath(QStringLiteral("nofolder/x")));
    f->SaveDialog1->FilterIndex = 1;
    f->SavePICTransparentButtonClick();
    EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("Can't write ")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("nofolder"))));
}

// Where the desktop gives no picture of the screen (Wayland; the offscreen platform; a grab that
// comes back in one colour), the picture is the trend window alone, whole, as it paints itself:
// never the program's windows laid out where the program guesses they stand, the main window
// over the trend.
TEST_F(ScopeWindow, WithoutAPictureOfTheScreenThePictureIsTheTrendWindowWhole)
{
    // The main window covers the place where the trend window is put next, so a picture pieced
    // together from the screen positions would differ from the trend window alone.
    MainForm->setGeometry(0, 0, 900, 700);
    MainForm->show();
    f->move(40, 40);
    f->show();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return f->isVisible() && MainForm->isVisible(); }));
    struct Case {
        const char* what;
        scopepicture::ScreenGrab grab; // empty: the platform's own grab
    };
    const Case cases[] = {
        {"the platform's own grab", {}},
        {"no picture", [] { return QPixmap(); }},
        {"one colour throughout", [] {
             QPixmap black(QGuiApplication::primaryScreen()->geometry().size());
             black.fill(Qt::black);
             return black;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GivenScreen given(c.grab);
        if (!c.grab) {
            // Where the platform does give a real screen picture, this case does not apply. Corner
            // and centre pixel are compared as a quick sign of that; equal colours are taken as no
            // picture.
            QScreen* screen = QGuiApplication::primaryScreen();
            const QImage platform = screen->grabWindow(0).toImage();
            if (!platform.isNull() && platform.pixelColor(0, 0) != platform.pixelColor(platform.width() / 2, platform.height() / 2))
                continue; // this platform gives a picture of the screen
        }
        // Brought to the same pixel format as the pictures compared below, because QImage
        // comparison looks at the contents in the format they are held in.
        const QImage own = f->grab().toImage().convertToFormat(QImage::Format_RGB32);
        f->SaveDialog1->FilterIndex = 1;
        const QString chosen = dir.filePath(QStringLiteral("own"));
        // The three cases write to one name, so a file left by the previous case could otherwise
        // hide that nothing was written this time.
        QFile::remove(chosen + QStringLiteral(".bmp"));
        platform::TFileDialog::QueueFileName(chosen);
        f->SavePICTransparentButtonClick();
        EXPECT_EQ(f->Picture.size(), own.size());
        EXPECT_TRUE(f->Picture == own) << "the picture is the window's own";
        QImage written;
        ASSERT_TRUE(written.load(chosen + QStringLiteral(".bmp"), "BMP"));
        EXPECT_TRUE(written.convertToFormat(QImage::Format_RGB32) == own);
    }
    f->hide();
    MainForm->hide();
}

} // namespace
