// The command file on the tool's side: what the window's state puts into it (SaveFile), what a
// whole, parsed file puts back (LoadFile), and the File menu's Save and Open with their dialogs.
// Files are written atomically; a broken file changes nothing.
#include "advanced/Advance.h"

#include "app/Com_setup.h"
#include "app/MainForm.h"
#include "app/texts/Logo.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Transbtn.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"
#include "platform/TextFile.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

int LanguageId()
{
    return platform::TextLanguage();
}

} // namespace

// Reads the widgets and members, and also changes state: it may refresh OthersMonitor through
// TakeOthersTable and it puts away the command grid's cell editor. Row 0 of both grids is the
// heading, so the row loops start at 1.
TCommandFile TAdvanceForm::CurrentCommandFile()
{
    TCommandFile f;
    if (ComSetupForm) {
        // The dialog hands over port, baud, mode, data bits, parity, stop bits; the file lists the
        // mode before the baud.
        const QStringList s = ComSetupForm->PortSettings();
        // QStringList::value gives an empty string for an index past the end, so a short settings
        // list leaves fields empty instead of reading out of range.
        f.ComSetup = {s.value(0), s.value(2), s.value(1), s.value(3), s.value(4), s.value(5)};
    }
    if (SelDriveComboBox->currentText() == QLatin1String("Others"))
        TakeOthersTable(); // the file holds the table as displayed
    f.Others = OthersMonitor;
    // Counts the heading row too: with 9 grid rows, the four monitor lists filled below get 8
    // entries each.
    f.MonitorRowCount = ProStringGrid1->RowCount();
    CmdProStringGrid->HideEditor();
    for (int r = 1; r < CmdProStringGrid->RowCount(); ++r) {
        TCommandRow row;
        CmdProStringGrid->GetCheckBoxState(0, r, row.Ticked);
        // Column 0 holds the tick box, so Cells[0] to Cells[3] come from grid columns 1 to 4.
        // ApplyCommandFile uses the same shift.
        for (int c = 0; c < 4; ++c)
            row.Cells[c] = CmdProStringGrid->Cells(c + 1, r);
        f.Rows << row;
    }
    // The reply format is the heading text of column 3. ShowCommandReply compares that heading
    // with "Replied Data (Hex)" to choose hex or decimal, so the text must survive a save and a
    // load unchanged.
    f.ReplyFormat = CmdProStringGrid->Cells(3, 0);
    f.FirstTimeout = FirstTimeout;
    f.TimeoutDisplay = TimeOutTransparentButton->Caption();
    // Four slots are filled whatever the grid's width: a grid of 2 columns gives its two cells and
    // then two empty strings.
    for (int c = 0; c < 4; ++c)
        f.BreakChars[c] = c < BreakProStringGrid->ColCount() ? BreakProStringGrid->Cells(c, 0)
                                                             : QString();
    for (int r = 1; r < ProStringGrid1->RowCount(); ++r) {
        f.MonitorAddr << ProStringGrid1->Cells(1, r);
        f.MonitorName << ProStringGrid1->Cells(2, r);
        f.MonitorUnit << ProStringGrid1->Cells(4, r);
        f.MonitorDot << ProStringGrid1->Cells(5, r);
    }
    return f;
}

// Only composes the text into CmdMemo; nothing reaches the disk until WriteCommandMemo, which
// writes the memo as it stands. A change made in the window between the two calls is not in the
// file.
void TAdvanceForm::SaveFile()
{
    CmdMemo->setPlainText(ComposeCommandFile(CurrentCommandFile()).join(QLatin1Char('\n')));
}

QString TAdvanceForm::CommandListText() const
{
    return CmdMemo->toPlainText();
}

bool TAdvanceForm::WriteCommandMemo(const QString& path, QString* error)
{
    return platform::WriteTextLines(path, CmdMemo->toPlainText().split(QLatin1Char('\n')), error);
}

// Reading and parsing both finish before the first widget is touched, so either failure returns
// with the window as it was. The Others table is not redrawn here; OpenClick does that after a
// successful load.
bool TAdvanceForm::LoadFile(const QString& path, QString* error)
{
    QStringList lines;
    if (!platform::ReadTextLines(path, LanguageId(), &lines, error))
        return false;
    const std::optional<TCommandFileRead> read = ParseCommandFile(lines, error);
    if (!read)
        return false;
    StatusLine->SetPanelText(7, path);
    ApplyCommandFile(*read);
    ShowCaptionFromPort();
    return true;
}

// The two halves are independent: page A replaces OthersMonitor only, and without page B the
// command grid, timeout and break characters stay as they are.
void TAdvanceForm::ApplyCommandFile(const TCommandFileRead& read)
{
    if (read.PageA)
        OthersMonitor = *read.PageA;
    if (!read.PageB)
        return;
    const TCommandFile& b = *read.PageB;
    TProStringGrid* grid = CmdProStringGrid;
    grid->HideEditor();
    // One row more than the file's, for the heading: 5 commands make 6 grid rows, and grid row r
    // takes Rows[r - 1]. With no commands only the heading is left and the loop does not run.
    grid->SetRowCount(int(b.Rows.size()) + 1);
    for (int r = 1; r < grid->RowCount(); ++r) {
        const TCommandRow& row = b.Rows[r - 1];
        grid->AddCheckBox(0, r, row.Ticked, false);
        grid->SetCheckBoxState(0, r, row.Ticked);
        for (int c = 0; c < 4; ++c)
            grid->SetCells(c + 1, r, row.Cells[c]);
    }
    grid->SetCells(3, 0, b.ReplyFormat);
    FirstTimeout = b.FirstTimeout;
    TimeOutTransparentButton->SetCaption(b.TimeoutDisplay);
    FtimeoutTransparentButton->SetCaption(b.TimeoutDisplay);
    for (int c = 0; c < 4 && c < BreakProStringGrid->ColCount(); ++c)
        BreakProStringGrid->SetCells(c, 0, b.BreakChars[c]);
    // LinkOptions reads FirstTimeout, so this must follow its assignment; otherwise the main
    // window's link would not be handed the loaded timeout.
    HandLinkOptions();
}

// Port number, baud, data bits and stop bits come from the port object; mode (index 2) and parity
// (index 4) come from the setup dialog. The loaded file's own ComSetup is not used.
void TAdvanceForm::ShowCaptionFromPort()
{
    if (!MainForm || !MainForm->ApdComPort1 || !ComSetupForm)
        return;
    const TApdComPort* port = MainForm->ApdComPort1;
    const QStringList setup = ComSetupForm->PortSettings();
    ShowPortSettings({QString::number(port->ComNumber()), QString::number(port->Baud()),
                      setup.value(2), QString::number(port->DataBits()), setup.value(4),
                      QString::number(port->StopBits())});
}

void TAdvanceForm::SaveClick(QObject*)
{
    SaveFile();
    // Set before Execute so that the overwrite question can keep the dialog open. The memo has
    // been recomposed by now, even if the user then cancels.
    CmdSaveDialog.OnCanClose = [this](platform::TFileDialog& d, bool& canClose) {
        CmdSaveDialogCanClose(d, canClose);
    };
    if (!CmdSaveDialog.Execute())
        return;
    QString error;
    if (!WriteCommandMemo(CmdSaveDialog.FileName, &error))
        platform::DialogService::MessageBox(QStringLiteral("Can't write ") + CmdSaveDialog.FileName
                                                + QStringLiteral(" !\n") + error,
                                            QStringLiteral("Error"),
                                            platform::MB_OK | platform::MB_ICONERROR, this);
}

// A path that does not exist yet leaves CanClose as the dialog passed it; for an existing file
// only Yes lets the dialog close. Without LogoForm the question's text is empty, but it is still
// asked.
void TAdvanceForm::CmdSaveDialogCanClose(platform::TFileDialog& Sender, bool& CanClose)
{
    if (!QFileInfo::exists(Sender.FileName))
        return;
    CanClose = platform::DialogService::MessageBox(
                   LogoForm ? LogoForm->MsgStr[32] : QString(), QStringLiteral("MessageBox"),
                   platform::MB_YESNO | platform::MB_ICONQUESTION, this)
            == platform::mrYes;
}

void TAdvanceForm::OpenClick(QObject*)
{
    if (!OpenDialog.Execute())
        return;
    QString error;
    if (!LoadFile(OpenDialog.FileName, &error)) {
        platform::DialogService::MessageBox(QStringLiteral("Can't read ") + OpenDialog.FileName
                                                + QStringLiteral(" !\n") + error,
                                            QStringLiteral("Error"),
                                            platform::MB_OK | platform::MB_ICONERROR, this);
        return;
    }
    // With another series selected the table shows that series' rows, so the loaded Others rows
    // stay in OthersMonitor without being displayed.
    if (SelDriveComboBox->currentText() == QLatin1String("Others"))
        RebuildOthersTable();
}
