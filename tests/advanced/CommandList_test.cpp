// The command list end to end against the simulated drive on a pseudo-terminal, in both
// framings: the order of the frames with repeats, the replies and values written into the rows,
// the stop conditions and error texts of each fault, the controls at the end, RUN's refusals,
// and the editing of the list.
#include "support/EventLoop.h"
#include "support/ProgramWindows.h"
#include "app/link/LinkTestSupport.h"
#include "advanced/AdvanceOnDrive.h"

#include "advanced/Advance.h"
#include "app/MainForm.h"
#include "app/link/Checksums.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Transbtn.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"
#include "project/Message.h"
#include "support/Mouse.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

using linktest::DriveOnPort1;
using platform::DialogService;
using testsupport::WaitUntil;

namespace {

// Each test runs once per framing against the drive on port 1. The drive keeps a list of the
// requests it received, which the tests compare with what the window shows.
class CommandList : public advancetest::AdvanceOnDrive {
protected:
    // The base class builds the windows, so it comes first. The registers hold 0 and 6000, which
    // is 1770 in hex, so a read of two from 2100 shows 0000H, 1770H.
    void SetUp() override
    {
        AdvanceOnDrive::SetUp();
        form->ConnectionPageControl->setCurrentWidget(form->PageBTabSheet);
        port.drive.SetRegister(0x2100, 0);
        port.drive.SetRegister(0x2101, 6000);
    }
    // STOP comes before the windows are destroyed: a failed ASSERT leaves a test in the middle of
    // a run, and a list that repeats without end would otherwise still be going.
    void TearDown() override
    {
        form->STOPTransparentButtonClick(form);
        AdvanceOnDrive::TearDown();
    }

    // Rows of (ticked, command).
    void SetRows(const std::vector<std::pair<bool, QString>>& rows)
    {
        // Row 0 is the heading, so the count is one more than the commands given. The reply, data
        // and note columns are not touched here; texts from an earlier run stay until something
        // else clears them.
        TProStringGrid* grid = form->CmdProStringGrid;
        grid->SetRowCount(int(rows.size()) + 1);
        for (int r = 1; r <= int(rows.size()); ++r) {
            grid->AddCheckBox(0, r, rows[r - 1].first, false);
            grid->SetCheckBoxState(0, r, rows[r - 1].first);
            grid->SetCells(1, r, rows[r - 1].second);
        }
    }
    QString Cell(int col, int row) const { return form->CmdProStringGrid->Cells(col, row); }
    // The RUN button alone is not enough: the tool must also be ready to send and the receive
    // timer at rest, otherwise the last reply could still be on its way when the cells are read.
    bool RunEnds(int ms = 20000)
    {
        return WaitUntil([&] { return form->RUNTransparentButton->isEnabled()
                                      && form->SendReady == 1
                                      && !MainForm->RxTimer->isActive(); }, ms);
    }
    // This counts what the tool says it sent, in its message window, independently of the requests
    // that the drive recorded.
    int Sent() const { return int(form->MsgRichEdit->toPlainText().count(QStringLiteral("Send > "))); }

};

TEST_P(CommandList, TickedRowsRunInOrderWithRepeatsAndTheirRepliesFillTheRows)
{
    // The row without a tick lies between two ticked ones, so a run that ignored the ticks would
    // put its frame in the middle of the expected order.
    SetRows({{true, QStringLiteral("FF0321000002")},
             {false, QStringLiteral("FF0321000001")},
             {true, QStringLiteral("FF0620010005")}});
    form->RepeatLabeledEdit->setText(QStringLiteral("3"));
    form->RUNTransparentButtonClick(form);
    // These are checked right after the click, before any event is processed, so the controls must
    // be locked by the click itself and not by the first reply.
    EXPECT_FALSE(form->RUNTransparentButton->isEnabled());
    EXPECT_TRUE(form->STOPTransparentButton->isEnabled());
    EXPECT_FALSE(form->CmdProStringGrid->isEnabled());
    EXPECT_FALSE(form->Monitor->isEnabled());
    ASSERT_TRUE(RunEnds());

    const QStringList order {QStringLiteral("FF0321000002"), QStringLiteral("FF0620010005")};
    // The whole list is repeated, not each row in turn: two ticked rows run three times give six
    // frames, first, third, first, third and so on. The drive records them without their check
    // bytes.
    EXPECT_EQ(port.Requests(), order + order + order);
    EXPECT_EQ(Sent(), 6);
    EXPECT_EQ(form->StatusLine->PanelText(1), QStringLiteral("6"));
    // The first row reads two registers, 0 and 6000. The third writes 5, and the reply to a single
    // register write repeats the value, so 0005H appears there.
    EXPECT_EQ(Cell(3, 1), QStringLiteral("0000H, 1770H"));
    EXPECT_EQ(Cell(3, 3), QStringLiteral("0005H"));
    EXPECT_TRUE(Cell(2, 2).isEmpty());
    // Only the ASCII reply is compared as text: a colon, FF, 03, the byte count 04 and then the
    // data 0000 1770, compared up to its last digit but one.
    if (!GetParam()) {
        EXPECT_TRUE(Cell(2, 1).startsWith(QStringLiteral(":FF03040000177"))) << Cell(2, 1).toStdString();
    }
    // The controls locked for the run must come back by themselves when the last repeat is done,
    // with no click on STOP.
    for (QWidget* w : std::initializer_list<QWidget*> {
             form->RUNTransparentButton, form->RepeatLabeledEdit, form->CmdProStringGrid,
             form->TimeOutCheckBox, form->NewTransparentButton, form->TimeOutTransparentButton})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(form->STOPTransparentButton->isEnabled());
    EXPECT_TRUE(form->Monitor->isEnabled());

    // The decimal form, chosen by the header.
    form->CmdProStringGridClickCell(form->CmdProStringGrid, 0, 3);
    form->RepeatLabeledEdit->setText(QStringLiteral("1"));
    form->RUNTransparentButtonClick(form);
    ASSERT_TRUE(RunEnds());
    // The same registers are read again after the header's switch, so what changes is the form of
    // the values: 1770H becomes 6000 and 0005H becomes 5.
    EXPECT_EQ(Cell(3, 1), QStringLiteral("0, 6000"));
    EXPECT_EQ(Cell(3, 3), QStringLiteral("5"));
}

// A command typed into the list through the grid's editor, with the keys an engineer uses on
// the way (lower case, Backspace, the caret keys, Delete), is sent exactly as it shows; a note
// keeps its case, Escape takes back what was typed there and Tab writes it.
TEST_P(CommandList, ACommandTypedIntoTheListIsSentAsItShows)
{
    SetRows({{true, QString()}});
    TProStringGrid* grid = form->CmdProStringGrid;
    // The window has to be shown and active, since the keys below go to whichever widget has the
    // focus.
    ASSERT_TRUE(testsupport::ShowAndWait(form));
    form->activateWindow();
    grid->setFocus();
    grid->FocusCell(1, 1, true);
    // The release goes to the widget focused after the press, because a press can move the focus:
    // the first character opens the cell's editor, and Return or Tab leaves it.
    const auto key = [](int k, const QString& text = QString()) {
        QWidget* to = QApplication::focusWidget();
        ASSERT_TRUE(to);
        testsupport::Key(to, QEvent::KeyPress, k, text);
        testsupport::Key(QApplication::focusWidget(), QEvent::KeyRelease, k, text);
    };
    // Qt's codes for letter keys are those of the capitals, so the code is raised to upper case
    // while the text keeps the case as typed. The capitals seen later are thus the grid's doing.
    const auto type = [&key](const QString& text) {
        for (QChar ch : text)
            key(ch.toUpper().unicode(), QString(ch));
    };
    // Twelve characters are typed in lower case with a wrong last one. The editor must show them
    // in capitals already, before the cell is written.
    type(QStringLiteral("ff032100000x"));
    ASSERT_TRUE(grid->EditorMode());
    EXPECT_EQ(grid->InplaceEditor()->text(), QStringLiteral("FF032100000X"));
    key(Qt::Key_Backspace, QStringLiteral("\b"));
    type(QStringLiteral("2"));
    // Home and two steps right put the caret after FF. Delete removes the 0 there and the typed 0
    // puts it back, so the text is unchanged only if each key acted at the caret.
    key(Qt::Key_Home);
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Delete);
    type(QStringLiteral("0"));
    key(Qt::Key_End);
    EXPECT_EQ(grid->InplaceEditor()->text(), QStringLiteral("FF0321000002"));
    // The caret behind the twelfth character shows that End reached the editor and did not move
    // the grid's cell instead.
    EXPECT_EQ(grid->InplaceEditor()->cursorPosition(), 12);
    key(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(Cell(1, 1), QStringLiteral("FF0321000002"));

    grid->SetCells(4, 1, QStringLiteral("pump"));
    grid->FocusCell(4, 1, true);
    // Typing on a cell replaces what it held: the editor shows speed and not pumpspeed, while the
    // cell's old text stays available for Escape.
    type(QStringLiteral("speed"));
    ASSERT_TRUE(grid->EditorMode());
    EXPECT_EQ(grid->InplaceEditor()->text(), QStringLiteral("speed")) << "notes keep their case";
    key(Qt::Key_Escape, QStringLiteral("\x1b"));
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(Cell(4, 1), QStringLiteral("pump"));
    // The list keeps no Tab: it takes the focus on to the next control and writes the note.
    type(QStringLiteral("speed"));
    key(Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(Cell(4, 1), QStringLiteral("speed"));
    // The focus must be outside the grid and outside its children too, since the cell's editor is
    // one of them and would otherwise pass as the next control.
    EXPECT_TRUE(QApplication::focusWidget() && QApplication::focusWidget() != grid
                && !grid->isAncestorOf(QApplication::focusWidget()));

    // The run proves that the text written by Return, and not just the editor's view of it, is
    // what goes out on the line.
    form->RUNTransparentButtonClick(form);
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(port.Requests(), QStringList {QStringLiteral("FF0321000002")});
    EXPECT_EQ(Cell(3, 1), QStringLiteral("0000H, 1770H"));
}

// A repeat count of 0 means no limit. RUN stays locked until STOP, which may come while a reply is
// still due.
TEST_P(CommandList, RepeatZeroRunsUntilStopAndAQueuedReplyStillLandsInItsRow)
{
    SetRows({{true, QStringLiteral("FF0321000002")}});
    form->RepeatLabeledEdit->setText(QStringLiteral("0"));
    form->RUNTransparentButtonClick(form);
    // Five requests from a list of one row show that it really repeats before it is stopped.
    ASSERT_TRUE(WaitUntil([&] { return port.Requests().size() >= 5; }, 20000));
    form->STOPTransparentButtonClick(form);
    // The wait after STOP gives a reply already on its way time to arrive, and the cell is read
    // after that.
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(Cell(3, 1), QStringLiteral("0000H, 1770H"));
    // The count is taken once the run has ended and again after 100 ms of handling events, so a
    // late timer that sent one more frame would be noticed.
    const int sent = Sent();
    testsupport::Pump(100);
    EXPECT_EQ(Sent(), sent) << "nothing goes out after STOP";
}

// A whole, well-checked reply that carries one register where two were asked for.
QByteArray OneRegisterReply(const sim::SimulatedDrive& d)
{
    // The byte count of 02 fits the two data bytes, so the reply is consistent in itself; it is
    // wrong only against the request, which asked for two registers and so for four bytes.
    const QByteArray body = QByteArray::fromHex("FF03020000");
    // In ASCII the frame is a colon, the bytes as capital hex digits, the LRC as two digits and CR
    // LF. The check must be right, or the row would show a checksum error and the length would not
    // be tested.
    if (d.config().framing == sim::Framing::Ascii)
        return ":" + body.toHex().toUpper() + IntToBaseStr(CalcLRC(body), 16, 2).toLatin1() + "\r\n";
    const quint16 crc = CalcCRC16(body);
    return body + char(crc >> 8) + char(crc & 0xFF); // as the link checks it
}

// One way to spoil the drive's answer, with what the row must show in its data column and which
// counter of the status line must go up.
struct Fault {
    const char* name;
    std::function<void(sim::SimulatedDrive&)> set;
    const char* column3;
    int errorPanel; // 3 errors, 5 time-outs
};

TEST_P(CommandList, EachFaultIsWrittenIntoItsRowAndCountedAndTheListGoesOn)
{
    // Each fault has to leave the second row alone: the exception sits on register 2100, which
    // only the first row reads, and the others are set for one reply.
    const Fault faults[] = {
        {"exception", [](sim::SimulatedDrive& d) { d.SetException(0x2100, 2); }, "CE2", 3},
        {"bad check", [](sim::SimulatedDrive& d) { d.SetBadChecksum(1); }, "Checksum Error", 3},
        {"short", [](sim::SimulatedDrive& d) { d.SetShortReply(2, 1); }, "Checksum Error", 3},
        {"one register for two", [](sim::SimulatedDrive& d) { d.SetGarbage(OneRegisterReply(d), sim::GarbagePlacement::Instead, 1); },
         "Receive data length is not correct!!", 3},
        {"silence", [](sim::SimulatedDrive& d) { d.SetSilence(1); }, "", 5},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.name);
        // The exception belongs to a register and is not used up by a reply, so it is cleared
        // before the next case sets its own fault.
        port.drive.ClearFaults();
        f.set(port.drive);
        SetRows({{true, QStringLiteral("FF0321000002")}, {true, QStringLiteral("FF0321010001")}});
        form->RepeatLabeledEdit->setText(QStringLiteral("1"));
        // The counters run on over the cases, since the same window serves them all. The number
        // before the run is kept and a rise of exactly one is expected.
        const QString before = form->StatusLine->PanelText(f.errorPanel);
        form->RUNTransparentButtonClick(form);
        ASSERT_TRUE(RunEnds());
        EXPECT_EQ(Cell(3, 1), QString::fromLatin1(f.column3));
        // A time-out has no data to show, so the third column stays empty and the text goes into
        // the reply column.
        if (f.errorPanel == 5) {
            EXPECT_EQ(Cell(2, 1), QStringLiteral("Time Out"));
        }
        EXPECT_EQ(form->StatusLine->PanelText(f.errorPanel).toInt(), before.toInt() + 1);
        EXPECT_EQ(Cell(3, 2), QStringLiteral("1770H")) << "the next row still goes";
    }
}

TEST_P(CommandList, StopConditionsEndTheRunAtTheFirstFault)
{
    // The silence has no count here, so the drive never answers. Two rows repeated five times
    // would make ten requests, and the stop must leave it at one.
    port.drive.SetSilence();
    SetRows({{true, QStringLiteral("FF0321000002")}, {true, QStringLiteral("FF0321010001")}});
    form->TimeOutCheckBox->setChecked(true);
    form->RepeatLabeledEdit->setText(QStringLiteral("5"));
    form->RUNTransparentButtonClick(form);
    ASSERT_TRUE(WaitUntil([&] { return form->RUNTransparentButton->isEnabled(); }, 20000));
    EXPECT_EQ(Cell(2, 1), QStringLiteral("Time Out"));
    // The second row's reply cell is empty because its command was not sent: the stop takes effect
    // at the failing row, not at the end of the pass.
    EXPECT_TRUE(Cell(2, 2).isEmpty());
    EXPECT_EQ(port.Requests().size(), 1);

    // The second half swaps the conditions: errors stop the list and time-outs do not. The
    // exception is on 2101, so that register is now read by the first row.
    port.drive.ClearFaults();
    port.drive.SetException(0x2101, 3);
    form->TimeOutCheckBox->setChecked(false);
    form->ErrorCheckBox->setChecked(true);
    SetRows({{true, QStringLiteral("FF0321010001")}, {true, QStringLiteral("FF0321000001")}});
    form->RUNTransparentButtonClick(form);
    ASSERT_TRUE(WaitUntil([&] { return form->RUNTransparentButton->isEnabled()
                                       && !MainForm->RxTimer->isActive(); }, 20000));
    EXPECT_EQ(Cell(3, 1), QStringLiteral("CE3"));
    // An exception is a valid reply, yet with the error box ticked it ends the run like a fault,
    // and the row after it stays without a reply.
    EXPECT_TRUE(Cell(2, 2).isEmpty());
}

// A list stopped by a time-out with "Time Out" ticked leaves nothing outstanding: the tool is
// ready, and Enter in "Input any data to send" sends its frame.
TEST_P(CommandList, AfterATimeOutStopTheToolIsReadyAndEnterSends)
{
    // The drive is silent for the whole run, so the first row times out and the ticked box ends
    // the list there.
    port.drive.SetSilence();
    SetRows({{true, QStringLiteral("FF0321000002")}, {true, QStringLiteral("FF0321010001")}});
    form->TimeOutCheckBox->setChecked(true);
    form->RepeatLabeledEdit->setText(QStringLiteral("1"));
    form->RUNTransparentButtonClick(form);
    ASSERT_TRUE(WaitUntil([&] { return form->RUNTransparentButton->isEnabled()
                                       && !MainForm->RxTimer->isActive(); }, 20000));
    EXPECT_EQ(Cell(2, 1), QStringLiteral("Time Out"));
    // The window is new in this test, so the counter can be compared with 1 itself. SendReady back
    // at 1 means that no reply is being waited for, which the input line needs before it sends.
    EXPECT_EQ(form->StatusLine->PanelText(5), QStringLiteral("1"));
    EXPECT_EQ(form->SendReady, 1);

    // The faults are lifted so that the drive takes the typed frame and answers it.
    port.drive.ClearFaults();
    ASSERT_TRUE(form->InputDataEdit->isEnabled());
    form->InputDataEdit->setText(QStringLiteral("FF0321010001"));
    // A real key event is sent to the edit rather than calling a handler, so its own handling of
    // Enter is tested too. Sending is direct, so the field can be checked on the next line.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(form->InputDataEdit, &enter);
    EXPECT_TRUE(form->InputDataEdit->text().isEmpty()) << "sent and cleared";
    // The first of the two requests is the row that timed out, the second the typed frame.
    ASSERT_TRUE(WaitUntil([&] { return port.Requests().size() == 2; }, 20000));
    EXPECT_EQ(port.Requests().last(), QStringLiteral("FF0321010001"));
}

// The checks come before the run starts, so a refusal must leave the old replies, the buttons and
// the line as they were, and give one message.
TEST_P(CommandList, RunRefusesBeforeAnythingIsClearedOrSent)
{
    struct Case {
        std::vector<std::pair<bool, QString>> rows;
        const char* repeat;
        int message;
        const char* caption;
    };
    // The cases are a ticked row without a command, next to a command that is not ticked; a
    // command of 13 digits, which does not make whole bytes; and three repeat texts: a negative
    // one, 65536, which is one more than 16 bits hold, and no number at all.
    const Case cases[] = {
        {{{false, QStringLiteral("FF0321000002")}, {true, QString()}}, "1", 30, "Cofirm"},
        {{{true, QStringLiteral("FF03210000021")}}, "1", 31, "Error"},
        {{{true, QStringLiteral("FF0321000002")}}, "-1", 22, "Error"},
        {{{true, QStringLiteral("FF0321000002")}}, "65536", 22, "Error"},
        {{{true, QStringLiteral("FF0321000002")}}, "x", 22, "Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.repeat);
        SetRows(c.rows);
        // The reply cell is given a text of its own, because a run clears old replies; if the text
        // is still there, the refusal came first.
        form->CmdProStringGrid->SetCells(2, 1, QStringLiteral("kept"));
        form->RepeatLabeledEdit->setText(QString::fromLatin1(c.repeat));
        DialogService::ClearShown();
        form->RUNTransparentButtonClick(form);
        ASSERT_EQ(DialogService::Shown().size(), 1u);
        EXPECT_EQ(DialogService::Shown()[0].text, LogoForm->MsgStr[c.message]);
        EXPECT_EQ(DialogService::Shown()[0].caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(Cell(2, 1), QStringLiteral("kept"));
        EXPECT_TRUE(form->RUNTransparentButton->isEnabled());
    }
    // The requests are checked once for all cases, after the events have had 50 ms to bring out a
    // frame that was wrongly queued.
    testsupport::Pump(50);
    EXPECT_TRUE(port.Requests().isEmpty());
}

// The parameter is the framing: false is ASCII and true is RTU. The names make a failing test say
// which one it was.
INSTANTIATE_TEST_SUITE_P(Framings, CommandList, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Rtu" : "Ascii"; });

// ---- editing, no drive needed -----------------------------------------------------------------

class CommandListEditing : public ::testing::Test {
protected:
    // Choosing page B is needed here as well: it is what enables the New, Insert and Delete
    // buttons.
    void SetUp() override
    {
        logo = testsupport::BuildWindows<AdvanceForm>();
        form = AdvanceForm;
        form->ConnectionPageControl->setCurrentWidget(form->PageBTabSheet);
    }
    // The state starts as false, so a call that does not set it reads as not ticked.
    bool Ticked(int row) const
    {
        bool state = false;
        form->CmdProStringGrid->GetCheckBoxState(0, row, state);
        return state;
    }
    std::unique_ptr<TLogoForm> logo;
    TAdvanceForm* form = nullptr;
};

TEST_F(CommandListEditing, NewDeleteInsertAndTheLastRowKept)
{
    TProStringGrid* grid = form->CmdProStringGrid;
    EXPECT_TRUE(form->NewTransparentButton->isEnabled()) << "page B enables the row buttons";
    // The new list has a single row. Deleting it keeps the row and empties its command, while the
    // note stays.
    grid->SetCells(1, 1, QStringLiteral("A1"));
    grid->SetCells(4, 1, QStringLiteral("note"));
    form->DelTransparentButtonClick(form);
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_TRUE(grid->Cells(1, 1).isEmpty());
    EXPECT_EQ(grid->Cells(4, 1), QStringLiteral("note"));

    // Two clicks take the count from 2 to 4, the heading included, and a new row comes ticked.
    form->NewTransparentButtonClick(form);
    form->NewTransparentButtonClick(form);
    EXPECT_EQ(grid->RowCount(), 4);
    EXPECT_TRUE(Ticked(3));
    for (int r = 1; r < 4; ++r)
        grid->SetCells(1, r, QString::number(r));
    // The rows hold 1, 2 and 3. Inserting at row 2 puts an empty ticked row there and moves the
    // rest down: 1, empty, 2, 3. Deleting row 3 then removes the 2 and brings the 3 up in its
    // place.
    grid->SetRow(2);
    form->InsertTransparentButtonClick(form);
    EXPECT_EQ(grid->RowCount(), 5);
    EXPECT_TRUE(grid->Cells(1, 2).isEmpty());
    EXPECT_TRUE(Ticked(2));
    EXPECT_EQ(grid->Cells(1, 3), QStringLiteral("2"));
    grid->SetRow(3);
    form->DelTransparentButtonClick(form);
    EXPECT_EQ(grid->RowCount(), 4);
    EXPECT_EQ(grid->Cells(1, 3), QStringLiteral("3"));
}

TEST_F(CommandListEditing, BoxesHeadersAndTyping)
{
    form->NewTransparentButtonClick(form);
    // This handler takes the column first and then the row, so the box is that of row 1. The last
    // argument is the state before the click, and true therefore ends as not ticked.
    form->CmdProStringGridCheckBoxMouseUp(form->CmdProStringGrid, 0, 1, true);
    EXPECT_FALSE(Ticked(1));
    form->CmdProStringGridCheckBoxMouseUp(form->CmdProStringGrid, 0, 0, true);
    EXPECT_TRUE(Ticked(0)) << "the header's box is not toggled by a click";
    // The double click turns the header's box over and gives each row the same state, whatever it
    // had: row 1 was already clear and row 2 still ticked, and both end clear.
    form->CmdProStringGridDblClickCell(form->CmdProStringGrid, 0, 0);
    EXPECT_FALSE(Ticked(0) || Ticked(1) || Ticked(2));
    form->CmdProStringGridDblClickCell(form->CmdProStringGrid, 0, 0);
    EXPECT_TRUE(Ticked(0) && Ticked(1) && Ticked(2));

    // The click handler takes the row first and then the column, the other way round from Cells,
    // so 0, 3 here is the heading read as Cells(3, 0).
    form->CmdProStringGridClickCell(form->CmdProStringGrid, 0, 3);
    EXPECT_EQ(form->CmdProStringGrid->Cells(3, 0), QStringLiteral("Replied Data (Dec)"));
    form->CmdProStringGridClickCell(form->CmdProStringGrid, 0, 3);
    EXPECT_EQ(form->CmdProStringGrid->Cells(3, 0), QStringLiteral("Replied Data (Hex)"));

    // The key is passed by reference and changed in place. The grid's current column decides it,
    // so the column is set before each call: 1 is the command, 4 the note.
    QChar key(u'f');
    form->CmdProStringGrid->SetCol(1);
    form->CmdProStringGridKeyPress(form->CmdProStringGrid, key);
    EXPECT_EQ(key, QChar(u'F'));
    key = QChar(u'f');
    form->CmdProStringGrid->SetCol(4);
    form->CmdProStringGridKeyPress(form->CmdProStringGrid, key);
    EXPECT_EQ(key, QChar(u'f')) << "notes keep their case";
}

// Real clicks on the list: each click on a row's box is one toggle (the grid reports the state
// before the click and toggles nothing), the header's box is left to its double click, and a
// click on the reply column's header switches its radix.
TEST_F(CommandListEditing, RealClicksToggleOnceAndSwitchTheReplyHeader)
{
    TProStringGrid* grid = form->CmdProStringGrid;
    form->NewTransparentButtonClick(form);
    // The press and release go to the viewport, since the cell's rectangle is in its coordinates.
    // They pass through the grid's own mouse handling, which the direct handler calls of the test
    // before leave out.
    const auto click = [grid](int col, int row) {
        const QPoint at = grid->CellRect(col, row).center();
        testsupport::Press(grid->viewport(), at);
        testsupport::Release(grid->viewport(), at);
    };
    ASSERT_TRUE(testsupport::ShowAndWait(form));
    // Rows 0 to 2 must lie within the visible part, or a click at a cell's centre would miss it
    // and the test would fail for the wrong reason.
    ASSERT_GT(grid->viewport()->height(), grid->CellRect(0, 2).bottom());
    ASSERT_TRUE(Ticked(1) && Ticked(2));
    click(0, 1);
    // A toggle done twice, by the grid and again by the handler, would leave the box ticked, so
    // one click must clear it and the next must set it.
    EXPECT_FALSE(Ticked(1));
    EXPECT_TRUE(Ticked(2));
    click(0, 1);
    EXPECT_TRUE(Ticked(1));
    click(0, 0);
    EXPECT_TRUE(Ticked(0)) << "the header's box is not toggled by a click";
    // The starting header is remembered instead of spelled out: one click must change it and a
    // second must bring it back, whichever radix comes first.
    const QString header = grid->Cells(3, 0);
    click(3, 0);
    EXPECT_NE(grid->Cells(3, 0), header);
    click(3, 0);
    EXPECT_EQ(grid->Cells(3, 0), header);
}

} // namespace
