// Page B's command list: editing the rows, RUN's checks, the send step that queues the ticked
// rows one after another with repeats, STOP, the end of a run, and the time-out buttons.
//
// The send step is a step machine: it queues one row and then waits without a running timer;
// the link's hooks raise SendReady and restart the step at once (RaiseSendReady), so a list runs
// at the wire's pace and nothing spins while a request is out.
#include "advanced/Advance.h"

#include "advanced/HistoryLog.h"
#include "advanced/Inputtimeout.h"
#include "advanced/UpDown.h"
#include "app/MainForm.h"
#include "app/texts/Logo.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Transbtn.h"
#include "platform/DialogService.h"
#include "app/texts/MessageTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

namespace {

const QString kHexHeader = QStringLiteral("Replied Data (Hex)");
const QString kDecHeader = QStringLiteral("Replied Data (Dec)");

// "0".."65535" and nothing else: the repeat count is a 16-bit count of passes.
bool ParseRepeat(const QString& text, quint16& value)
{
    bool ok = false;
    const QString t = text.trimmed();
    const qlonglong v = t.toLongLong(&ok, 10);
    // The conversion accepts a leading plus, so "+5" is turned away by its sign and "-5" by the
    // range test. The upper bound has to be checked before the cast below: 65536 would wrap to 0,
    // and 0 passes means a run that goes on until STOP.
    if (!ok || t.startsWith(QLatin1Char('+')) || v < 0 || v > 65535)
        return false;
    value = quint16(v);
    return true;
}

} // namespace

// --- editing ---------------------------------------------------------------------------------

void TAdvanceForm::NewTransparentButtonClick(QObject*)
{
    // The row buttons can be enabled on another page too, when the drive is "Others", so the click
    // may arrive while page B's list is out of view. The list is then left alone.
    if (ConnectionPageControl->currentWidget() != PageBTabSheet)
        return;
    const int row = CmdProStringGrid->RowCount();
    CmdProStringGrid->SetRowCount(row + 1);
    // The old row count is the index of the row just added: with rows 0 to 4 the count is 5, and
    // the new row is row 5.
    CmdProStringGrid->AddCheckBox(0, row, true, false);
}

void TAdvanceForm::DelTransparentButtonClick(QObject*)
{
    if (ConnectionPageControl->currentWidget() != PageBTabSheet)
        return;
    TProStringGrid* grid = CmdProStringGrid;
    const int row = grid->GetRealRow();
    // Heading rows and an index past the end are turned away, so a click without a data row chosen
    // changes nothing.
    if (row < grid->FixedRows() || row >= grid->RowCount())
        return;
    if (grid->RowCount() == 2) {
        // The list keeps one data row: only its command goes.
        grid->SetCells(1, 1, QString());
        return;
    }
    for (int c = 1; c < grid->ColCount(); ++c)
        grid->SetCells(c, row, QString());
    grid->RemoveRows(row, 1);
}

void TAdvanceForm::InsertTransparentButtonClick(QObject*)
{
    if (ConnectionPageControl->currentWidget() != PageBTabSheet)
        return;
    TProStringGrid* grid = CmdProStringGrid;
    const int row = grid->GetRealRow();
    if (row < grid->FixedRows() || row >= grid->RowCount())
        return;
    grid->InsertRows(row, 1);
    grid->AddCheckBox(0, row, true, false);
}

void TAdvanceForm::CmdProStringGridCheckBoxMouseUp(TProStringGrid*, int ACol, int ARow, bool State)
{
    // The grid reports the state before the click; this is the one toggle.
    if (ACol == 0 && ARow >= 1)
        CmdProStringGrid->SetCheckBoxState(0, ARow, !State);
}

void TAdvanceForm::CmdProStringGridKeyPress(TProStringGrid*, QChar& Key)
{
    // The heading in row 0 of the current column decides: text in the Note column keeps its case,
    // while a to z in the other columns turn into capitals as they are typed, through the Key
    // reference.
    if (CmdProStringGrid->Cells(CmdProStringGrid->Col(), 0) == QLatin1String("Note"))
        return;
    if (Key.unicode() >= 'a' && Key.unicode() <= 'z')
        Key = Key.toUpper();
}

void TAdvanceForm::CmdProStringGridClickCell(TProStringGrid*, int ARow, int ACol)
{
    if (ARow != 0 || ACol != 3)
        return;
    CmdProStringGrid->SetCells(3, 0, CmdProStringGrid->Cells(3, 0) == kHexHeader ? kDecHeader
                                                                               : kHexHeader);
}

void TAdvanceForm::CmdProStringGridDblClickCell(TProStringGrid*, int ARow, int ACol)
{
    if (ARow != 0 || ACol != 0)
        return;
    // The heading row's box stands for the whole column. Its state is read once before the loop,
    // because row 0 is the first row the loop changes: reading it again inside would give the rows
    // alternating states.
    bool ticked = false;
    CmdProStringGrid->GetCheckBoxState(0, 0, ticked);
    for (int r = 0; r < CmdProStringGrid->RowCount(); ++r)
        CmdProStringGrid->SetCheckBoxState(0, r, !ticked);
}

void TAdvanceForm::ClearTransparentButtonClick(QObject*)
{
    MsgRichEdit->clear();
    for (int panel : {1, 3, 5})
        StatusLine->SetPanelText(panel, QStringLiteral("0"));
}

void TAdvanceForm::ConnectionPageControlChange(QObject*)
{
    const bool pageB = ConnectionPageControl->currentWidget() == PageBTabSheet;
    const bool others = SelDriveComboBox->currentText() == QLatin1String("Others");
    for (QWidget* w : std::initializer_list<QWidget*> {NewTransparentButton, DelTransparentButton,
                                                       InsertTransparentButton})
        w->setEnabled(pageB || others);
    for (QWidget* w : std::initializer_list<QWidget*> {TerCondLabel, ErrorCheckBox, TimeOutCheckBox})
        w->setEnabled(pageB);
    // Off page B the count goes back to 0, so a number typed for one list run does not outlast a
    // page change.
    if (!pageB)
        RepeatLabeledEdit->setText(QStringLiteral("0"));
}

// --- running ---------------------------------------------------------------------------------

void TAdvanceForm::RUNTransparentButtonClick(QObject*)
{
    // RUN serves both pages: off page B it starts the status run, and none of the list checks
    // below apply.
    if (ConnectionPageControl->currentWidget() != PageBTabSheet) {
        StartStatusRun();
        return;
    }
    TProStringGrid* grid = CmdProStringGrid;
    bool anyCommand = false, oddLength = false;
    for (int r = 1; r < grid->RowCount(); ++r) {
        bool ticked = false;
        grid->GetCheckBoxState(0, r, ticked);
        const QString command = grid->Cells(1, r);
        // The same test as in the send step, so a row that would not be sent cannot block the run:
        // an unticked "010" is passed over here, a ticked one is refused for its three characters.
        if (!ticked || command.isEmpty())
            continue;
        anyCommand = true;
        oddLength = oddLength || command.size() % 2 != 0;
    }
    // The send step relies on this check. With nothing to queue it would never clear SendReady,
    // and with a count of 0 it would restart its own timer without end.
    if (!anyCommand) {
        platform::DialogService::MessageBox(MsgTextIfLoaded(30), QStringLiteral("Cofirm"),
                                            platform::MB_OK | platform::MB_ICONINFORMATION, this);
        return;
    }
    if (oddLength) {
        platform::DialogService::MessageBox(MsgTextIfLoaded(31), QStringLiteral("Error"),
                                            platform::MB_OK | platform::MB_ICONERROR, this);
        return;
    }
    // A count that is no whole number from 0 to 65535 is refused before anything changes.
    quint16 repeat = 0;
    if (!ParseRepeat(RepeatLabeledEdit->text(), repeat)) {
        platform::DialogService::MessageBox(MsgTextIfLoaded(22), QStringLiteral("Error"),
                                            platform::MB_OK | platform::MB_ICONERROR, this);
        return;
    }
    grid->HideEditor();
    for (int r = 1; r < grid->RowCount(); ++r) {
        grid->SetCells(2, r, QString());
        grid->SetCells(3, r, QString());
    }
    // Requests still waiting from before the run are dropped, so the first ticked row does not
    // queue up behind them.
    if (MainForm)
        MainForm->FlushQueues();
    // CurrentRow is the row dealt with last, not the next one. The send step adds one before it
    // looks, so 0, the heading row, makes it begin at row 1.
    CurrentRow = 0;
    // Passes still to make, the current one included; 0 stands for no limit.
    RepeatLeft = repeat;
    SetRunning(true);
    ListRunning = 1;
    // Must be set before the timer fires, or the first tick would return at once.
    SendReady = 1;
    SendCmdTimer->start(0);
}

void TAdvanceForm::SetRunning(bool running)
{
    for (QWidget* w : std::initializer_list<QWidget*> {
             RUNTransparentButton, TimeOutTransparentButton, ProtocolTransparentButton,
             NewTransparentButton, DelTransparentButton, InsertTransparentButton, TerCondLabel,
             ErrorCheckBox, TimeOutCheckBox, RepeatLabeledEdit, AddChksumCheckBox,
             CheckRuleCheckBox, CmdProStringGrid, SendFixTransparentButton,
             SendAnyTransparentButton, InputDataEdit})
        w->setEnabled(!running);
    Monitor->setEnabled(!running);
    // More than display: RaiseSendReady reads this button's enabled state to learn whether a run
    // is on.
    STOPTransparentButton->setEnabled(running);
}

void TAdvanceForm::QueueCommand(qint8 kind, const QString& text)
{
    if (!MainForm)
        return;
    MainForm->QueueRequest(kind, text);
    // A zero interval lets the sending start from the event loop, after the caller has finished
    // its own changes.
    MainForm->TxTimer->start(0);
}

void TAdvanceForm::SendCmdTimerTimer()
{
    if (!SendReady)
        return;
    SendCmdTimer->stop();
    TProStringGrid* grid = CmdProStringGrid;
    const int last = grid->RowCount() - 1;
    // At most two passes: the one that reaches the last row and, for another repeat, the
    // pass that starts over "at once" when nothing was queued yet.
    for (int pass = 0; pass < 2 && SendReady; ++pass) {
        // Example with rows 1 to 3, only row 2 ticked, and a count of 2. The first tick steps to
        // row 2 and queues it. The next tick reaches row 3 with nothing to send, lowers the count
        // to 1, and the second pass queues row 2 again in the same tick. The third tick reaches
        // row 3 with the count at 1 and ends the run.
        while (CurrentRow < last) {
            ++CurrentRow;
            bool ticked = false;
            grid->GetCheckBoxState(0, CurrentRow, ticked);
            const QString command = grid->Cells(1, CurrentRow);
            if (ticked && !command.isEmpty()) {
                // Cleared before the request is queued; clearing it afterwards would wipe out a
                // raise made during the call.
                SendReady = 0;
                QueueCommand(rkAdvanceCommand, command);
                grid->SelectRows(CurrentRow, 1);
                break;
            }
        }
        // A row was queued short of the end, so the pass is not over. When the queued row is the
        // last one, the count is settled right away instead of at the next tick.
        if (CurrentRow < last)
            break;
        if (RepeatLeft == 1) {
            // The natural end; the reply to the last row still lands in its row.
            SetRunning(false);
            return;
        }
        // A count of 0 is left as it is and so never reaches 1, which keeps the list running until
        // STOP.
        if (RepeatLeft > 1)
            --RepeatLeft;
        CurrentRow = 0;
    }
    // Still ready here means both passes queued nothing. No reply will come to restart the step,
    // so it has to restart itself.
    if (SendReady)
        SendCmdTimer->start(0);
}

void TAdvanceForm::RaiseSendReady()
{
    // Raised even when no list is running, because the Enter key of the raw edit on the input page
    // also waits for it.
    SendReady = 1;
    // STOP is enabled during a status run as well, so that run is excluded by its own flag. A
    // timer already running is not started anew.
    if (STOPTransparentButton->isEnabled() && !FStatusRunning && !SendCmdTimer->isActive())
        SendCmdTimer->start(0);
}

void TAdvanceForm::STOPTransparentButtonClick(QObject*)
{
    // STOP ends either kind of run, so both timers are stopped before the controls come back.
    SendCmdTimer->stop();
    SendDefCmdTimer->stop();
    FStatusRunning = false;
    RestoreIdleControls();
    SetStatusLeds(nullptr);
}

void TAdvanceForm::RestoreIdleControls()
{
    RepeatLabeledEdit->setEnabled(true);
    const bool pageB = ConnectionPageControl->currentWidget() == PageBTabSheet;
    const bool others = SelDriveComboBox->currentText() == QLatin1String("Others");
    // The same rule as on a page change, so STOP does not enable row buttons that the current page
    // and drive keep off.
    for (QWidget* w : std::initializer_list<QWidget*> {NewTransparentButton, DelTransparentButton,
                                                       InsertTransparentButton})
        w->setEnabled(pageB || others);
    for (QWidget* w : std::initializer_list<QWidget*> {TerCondLabel, ErrorCheckBox, TimeOutCheckBox})
        w->setEnabled(pageB);
    for (QWidget* w : std::initializer_list<QWidget*> {
             AddChksumCheckBox, CheckRuleCheckBox, CmdProStringGrid, SelDriveComboBox,
             monitorIDLabeledEdit, MonitorUpDown, RUNTransparentButton, TimeOutTransparentButton,
             ProtocolTransparentButton, SendFixTransparentButton, SendAnyTransparentButton,
             InputDataEdit})
        w->setEnabled(true);
    for (QComboBox* list : ChComboBox)
        list->setEnabled(true);
    // Only the editing flag is added; the grid's other options stay as they were.
    if (others)
        ProStringGrid1->SetOptions(ProStringGrid1->Options() | goEditing);
    Monitor->setEnabled(true);
    STOPTransparentButton->setEnabled(false);
}

// --- the time-out buttons ----------------------------------------------------------------------

void TAdvanceForm::TimeOutTransparentButtonClick(QObject*)
{
    if (!InputTimeOutForm)
        return;
    // Both time-out buttons share this dialog. Tag tells it which value is being edited and comes
    // back as the first argument of SetTimeout, so it must be set before the dialog is shown.
    InputTimeOutForm->Tag = 1;
    // The plain number is filled in, not the button's caption: a caption such as "1.500" would be
    // refused by the dialog, which takes digits only.
    InputTimeOutForm->InputLabeledEdit->setText(QString::number(FirstTimeout));
    platform::DialogService::ShowModal(InputTimeOutForm);
}

void TAdvanceForm::TimeOut2TransparentButtonClick(QObject*)
{
    if (!InputTimeOutForm)
        return;
    InputTimeOutForm->Tag = 2;
    InputTimeOutForm->InputLabeledEdit->setText(QString::number(SecondTimeout));
    platform::DialogService::ShowModal(InputTimeOutForm);
}

void TAdvanceForm::SetTimeout(int tag, quint32 value, const QString& display)
{
    // The first time-out shows on two buttons, here and on the flasher page, where it also sets
    // the pace of the next file sent. A tag other than 1 means the second time-out.
    if (tag == 1) {
        FirstTimeout = value;
        TimeOutTransparentButton->SetCaption(display);
        FtimeoutTransparentButton->SetCaption(display);
    } else {
        SecondTimeout = value;
        TimeOut2TransparentButton->SetCaption(display);
    }
    HandLinkOptions();
}
