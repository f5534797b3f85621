// The flasher page: a Motorola S-record file loaded whole, then sent line by line at the pace of
// the first time-out, unframed (the Flasher item is checked while the page shows), with a gauge.
//
// A line is queued only after the link has written the one before it, so none is ever replaced
// by the next: a slow line delays the rest instead of losing itself. The link sends these
// without waiting for a reply and leaves each at the front of its queue; the tick that follows
// the write empties the queue before it queues the next line.
#include "advanced/Advance.h"

#include "advanced/MotFile.h"
#include "app/MainForm.h"
#include "app/texts/Logo.h"
#include "components/ui/Transbtn.h"
#include "platform/DialogService.h"
#include "platform/TextFile.h"

#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextBlock>
#include <QTimer>

void TAdvanceForm::LoadFileTransparentButtonClick(QObject*)
{
    if (!OpenDialog1.Execute())
        return;
    QStringList lines;
    QString error;
    const int langId = platform::TextLanguage();
    if (!platform::ReadTextLines(OpenDialog1.FileName, langId, &lines, &error)) {
        platform::DialogService::MessageBox(QStringLiteral("Can't read ") + OpenDialog1.FileName
                                                + QStringLiteral(" !\n") + error,
                                            QStringLiteral("Error"),
                                            platform::MB_OK | platform::MB_ICONERROR, this);
        return;
    }
    const TMotLoad load = ConvertMotLines(lines);
    if (load.BadLine != 0) {
        const QString why = load.BadSum ? QStringLiteral("\nLine %1 is not an S-record: its byte count or "
                                                         "checksum does not match.")
                                         : QStringLiteral("\nLine %1 is not an S-record.");
        platform::DialogService::MessageBox(OpenDialog1.FileName + why.arg(load.BadLine),
                                            QStringLiteral("Error"),
                                            platform::MB_OK | platform::MB_ICONERROR, this);
        return;
    }
    FlashLines = load.Lines;
    FlashLineCount = quint32(FlashLines.size());
    FileMemo->setVisible(false);
    FileMemo->setPlainText(FlashLines.join(QLatin1Char('\n')));
    FileMemo->setVisible(true);
}

void TAdvanceForm::SendFileTransparentButtonClick(QObject*)
{
    // The memo's lines as shown are sent, edits included.
    const int lines = FileMemo->toPlainText().isEmpty() ? 0 : FileMemo->document()->blockCount();
    FlashLineCount = quint32(lines);
    SendCGauge->setRange(0, lines);
    SendCGauge->setValue(0);
    MotTimer->setInterval(int(qMax<quint32>(1, qMin<quint32>(FirstTimeout, 1u << 30))));
    FlashLineIndex = 0;
    FFlashLineOut = false;
    FFlashing = true;
    for (QWidget* w : std::initializer_list<QWidget*> {
             FprotocolTransparentButton, FtimeoutTransparentButton, LoadFileTransparentButton,
             SendFileTransparentButton})
        w->setEnabled(false);
    StopSendFileTransparentButton->setEnabled(true);
    MotTimer->start();
}

void TAdvanceForm::StopSendFileTransparentButtonClick(QObject*)
{
    for (QWidget* w : std::initializer_list<QWidget*> {
             FprotocolTransparentButton, FtimeoutTransparentButton, LoadFileTransparentButton,
             SendFileTransparentButton})
        w->setEnabled(true);
    StopSendFileTransparentButton->setEnabled(false);
    MotTimer->stop();
    if (FFlashing && MainForm)
        MainForm->FlushQueues();
    FFlashing = false;
    FFlashLineOut = false;
}

void TAdvanceForm::MotTimerTimer()
{
    if (FFlashLineOut)
        return; // the previous line is not written yet
    // The link keeps an unanswered request at the front of its queue: the written line goes.
    if (MainForm)
        MainForm->FlushQueues();
    if (FlashLineIndex >= FlashLineCount) {
        // The page stays in its sending state until STOP.
        MotTimer->stop();
        return;
    }
    FFlashLineOut = true;
    QueueCommand(rkAdvanceCommand, FileMemo->document()->findBlockByNumber(int(FlashLineIndex)).text());
    ++FlashLineIndex;
    SendCGauge->setValue(int(FlashLineIndex));
}
