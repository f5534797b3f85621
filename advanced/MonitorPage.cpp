// The receive monitor page: RUN and STOP (which open and close the main window's port), the
// log's clearing, font, saving and search, and the break sequence's length.
#include "advanced/Advance.h"

#include "app/MainForm.h"
#include "app/texts/Logo.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Transbtn.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"
#include "platform/TextFile.h"
#include "app/texts/MessageTexts.h"

#include <QAction>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>
#include <exception>

bool TAdvanceForm::MonitorRunning() const
{
    return FMonitorRunning;
}

void TAdvanceForm::RUNmonitorTransparentButtonClick(QObject*)
{
    // A count that is no whole number is refused here, not on the first received byte.
    bool ok = false;
    // An empty or non-numeric text leaves ok false, and a negative number is refused with it. Zero
    // passes, since FeedMonitor reads a word count of 0 as 20.
    const int count = WordCntLabeledEdit->text().trimmed().toInt(&ok, 10);
    if (!ok || count < 0) {
        platform::DialogService::MessageBox(MsgTextIfLoaded(22), QStringLiteral("Error"),
                                            platform::MB_OK | platform::MB_ICONERROR, this);
        return;
    }
    if (MainForm && MainForm->ApdComPort1) {
        try {
            // The port opens before any control is locked, so a failed open can simply return and
            // leave the page as it was.
            MainForm->ApdComPort1->SetOpen(true);
        } catch (const platform::SerialPortError& e) {
            // No port to listen on: said once, as Com Setup's Test says it, and the monitor
            // stays idle.
            platform::DialogService::MessageBox(platform::PortFailureText(e, MsgText(18)),
                                                QStringLiteral("Error Message"),
                                                platform::MB_OK | platform::MB_ICONERROR, this);
            return;
        }
    }
    // STOP enables this same list again; a control added to one list and not to the other would
    // stay locked after a run or stay usable during it.
    for (QWidget* w : std::initializer_list<QWidget*> {
             AutoBreakChRadioButton, LengthLimitRadioButton, BreakProStringGrid, WordCntLabeledEdit,
             SearchTransparentButton, MprotocolTransparentButton, RUNmonitorTransparentButton})
        w->setEnabled(false);
    Connection->setEnabled(false);
    STOPmonitorTransparentButton->setEnabled(true);
    BreakByteCount = 0;
    // Raised last, so both refusals above leave the monitor idle and STOP does not close a port
    // that RUN failed to open.
    FMonitorRunning = true;
}

void TAdvanceForm::STOPmonitorTransparentButtonClick(QObject*)
{
    // The flag is read before it is lowered because STOP may also be called on an idle monitor. In
    // that case the port is left alone, as something else may be using it, and no text is added to
    // the memo.
    const bool wasRunning = FMonitorRunning;
    FMonitorRunning = false;
    if (wasRunning && MainForm && MainForm->ApdComPort1)
        MainForm->ApdComPort1->SetOpen(false);
    for (QWidget* w : std::initializer_list<QWidget*> {
             AutoBreakChRadioButton, LengthLimitRadioButton, BreakProStringGrid, WordCntLabeledEdit,
             SearchTransparentButton, MprotocolTransparentButton, RUNmonitorTransparentButton})
        w->setEnabled(true);
    Connection->setEnabled(true);
    STOPmonitorTransparentButton->setEnabled(false);
    // The half line received so far is shown.
    if (wasRunning && MainForm) {
        RxMemo->AppendLines(MainForm->RxLineText);
        // Without this the next run would begin with the old half line in front of its first byte.
        MainForm->RxLineText.clear();
    }
}

void TAdvanceForm::ClearRecTransparentButtonClick(QObject*)
{
    // This also resets the memo's dropped count. A line still being received is kept in the main
    // window and is not cleared here.
    RxMemo->ClearLines();
}

void TAdvanceForm::FontTransparentButtonClick(QObject*)
{
    // Qt's font dialog does not pass through DialogService, so a scripted session skips it instead
    // of waiting for an answer.
    if (platform::DialogService::Scripted())
        return;
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, RxMemo->font(), this);
    if (ok)
        RxMemo->setFont(font);
}

void TAdvanceForm::SaveTransparentButtonClick(QObject*)
{
    // The hook has to be in place before Execute, because the overwrite question is asked while
    // the dialog is still open.
    RxSaveDialog.OnCanClose = [this](platform::TFileDialog& d, bool& canClose) {
        RxSaveDialogCanClose(d, canClose);
    };
    if (!RxSaveDialog.Execute())
        return;
    QString error;
    // The memo's text has one line feed between lines, so the split gives one entry per shown
    // line, including the note of dropped lines when there is one.
    if (!platform::WriteTextLines(RxSaveDialog.FileName,
                                  RxMemo->toPlainText().split(QLatin1Char('\n')), &error))
        platform::DialogService::MessageBox(QStringLiteral("Can't write ") + RxSaveDialog.FileName
                                                + QStringLiteral(" !\n") + error,
                                            QStringLiteral("Error"),
                                            platform::MB_OK | platform::MB_ICONERROR, this);
}

void TAdvanceForm::RxSaveDialogCanClose(platform::TFileDialog& Sender, bool& CanClose)
{
    // A new file name leaves CanClose as the dialog passed it in; only an existing file brings up
    // the question, and any answer but Yes sets it to false.
    if (!QFileInfo::exists(Sender.FileName))
        return;
    CanClose = platform::DialogService::MessageBox(MsgTextIfLoaded(32), QStringLiteral("MessageBox"),
                                                   platform::MB_YESNO | platform::MB_ICONQUESTION,
                                                   this)
            == platform::mrYes;
}

void TAdvanceForm::SearchTransparentButtonClick(QObject*)
{
    // Moving the cursor drops any selection, so the first search starts at the top of the memo.
    // This happens in a scripted session too, before the early return.
    RxMemo->moveCursor(QTextCursor::Start);
    if (platform::DialogService::Scripted())
        return;
    // The tool's own find dialog: each confirmed text is one "Find Next".
    for (;;) {
        bool ok = false;
        const QString text = QInputDialog::getText(this, QStringLiteral("Find"),
                                                   QStringLiteral("Find what:"), QLineEdit::Normal,
                                                   QString(), &ok);
        // Cancel ends the loop, and so does an empty text, which would otherwise match at every
        // position.
        if (!ok || text.isEmpty())
            return;
        FindDialog1Find(text);
    }
}

void TAdvanceForm::FindDialog1Find(const QString& text)
{
    const QTextCursor current = RxMemo->textCursor();
    // The previous hit is still selected, so its end is where the next search starts: after a hit
    // at 10 to 12 the search goes on from 12, and overlapping hits are passed over. Without a
    // selection it starts at 0, wherever the caret stands.
    const int from = current.hasSelection() ? current.selectionEnd() : 0;
    const QString all = RxMemo->toPlainText();
    if (from >= all.size())
        return;
    const int at = int(all.indexOf(text, from, Qt::CaseSensitive));
    if (at >= 0) {
        // A line break counts as one character both in the plain text and in the document, so the
        // index found is also the cursor position. The second setPosition keeps the anchor, which
        // selects the hit for the next call to continue from.
        QTextCursor found(RxMemo->document());
        found.setPosition(at);
        found.setPosition(at + int(text.size()), QTextCursor::KeepAnchor);
        RxMemo->setTextCursor(found);
        RxMemo->setFocus();
        return;
    }
    platform::DialogService::MessageBox(MsgTextIfLoaded(33), QStringLiteral("Cofirm"),
                                        platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
    // Dropping the selection makes the next search start from the top again.
    RxMemo->moveCursor(QTextCursor::Start);
}

namespace {

void BreakLength(TAdvanceForm* form, QAction* chosen, int length)
{
    // The four actions behave as one choice. Setting the chosen one as well keeps its mark when it
    // is clicked a second time, which would otherwise toggle it off.
    for (QAction* item : {form->byte1, form->byte2, form->byte3, form->byte4})
        item->setChecked(item == chosen);
    TProStringGrid* grid = form->BreakProStringGrid;
    grid->SetColCount(length);
    // The grid is made just wide enough for its columns: with a default column width of 30, three
    // bytes give 3 * 30 + 12 = 102.
    grid->setFixedWidth(length * grid->DefaultColWidth() + 12);
}

} // namespace

void TAdvanceForm::byte1Click(QObject*) { BreakLength(this, byte1, 1); }
void TAdvanceForm::byte2Click(QObject*) { BreakLength(this, byte2, 2); }
void TAdvanceForm::byte3Click(QObject*) { BreakLength(this, byte3, 3); }
void TAdvanceForm::byte4Click(QObject*) { BreakLength(this, byte4, 4); }
