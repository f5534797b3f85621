// The advanced tool's side of the link: its options handed to the main window's link, and what
// the link hands back (the log of every frame and reply, the counters on the status line, the
// single command's reply texts and the receive monitor's lines).
#include "advanced/Advance.h"

#include "advanced/ReceiveMonitor.h"
#include "app/MainForm.h"
#include "app/link/HexTexts.h"
#include "app/link/ReplyDecode.h"
#include "platform/Colors.h"
#include "platform/DateTime.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTime>

namespace {

// The log's newest line stands at the top.
void InsertFirstLine(QTextEdit* log, const QString& text)
{
    QTextCursor cursor(log->document());
    cursor.movePosition(QTextCursor::Start);
    QTextCharFormat format;
    format.setForeground(platform::ToQColor(platform::clBlack));
    cursor.insertText(text, format);
    if (log->document()->blockCount() > 1 || !log->document()->firstBlock().text().isEmpty())
        cursor.insertBlock();
}

// Appends to the top line and colours the whole line.
void AppendToFirstLine(QTextEdit* log, const QString& text, platform::TColor colour, bool recolour)
{
    QTextBlock block = log->document()->firstBlock();
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertText(text);
    if (!recolour)
        return;
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setForeground(platform::ToQColor(colour));
    cursor.mergeCharFormat(format);
}

void CountUp(TStatusBar* bar, int panel)
{
    bar->SetPanelText(panel, QString::number(bar->PanelText(panel).toLongLong() + 1));
}

QString TwoDigits(int value)
{
    return (value < 10 ? QStringLiteral("0") : QString()) + QString::number(value);
}

QString Bits(quint8 byte)
{
    QString bits;
    for (int b = 7; b >= 0; --b) {
        bits += (byte >> b) & 1 ? QLatin1Char('1') : QLatin1Char('0');
        if (b == 4)
            bits += QLatin1Char('.');
    }
    return bits;
}

} // namespace

TAdvanceLinkOptions TAdvanceForm::LinkOptions() const
{
    TAdvanceLinkOptions options;
    options.AddChecksum = AddChksumCheckBox->isChecked();
    options.Fletcher = !Vorne->isChecked();
    options.Monitor = Monitor->isChecked();
    options.Flasher = Flasher->isChecked();
    options.CheckRule = CheckRuleCheckBox->isChecked();
    options.FirstTimeoutMs = FirstTimeout;
    options.SecondTimeoutMs = SecondTimeout;
    return options;
}

void TAdvanceForm::HandLinkOptions()
{
    if (MainForm)
        MainForm->SetAdvanceOptions(LinkOptions());
}

void TAdvanceForm::LogSentFrame(const QString& frame)
{
    const QTime now = QTime::currentTime();
    const QString line = QStringLiteral("[") + platform::DateToStr(platform::NowDateTime())
                       + QStringLiteral(" ") + TwoDigits(now.hour()) + QStringLiteral(":")
                       + TwoDigits(now.minute()) + QStringLiteral(":") + TwoDigits(now.second())
                       + QStringLiteral(":") + TwoDigits(now.msec() / 10) + QStringLiteral("] ")
                       + QStringLiteral("Send > ") + frame + QStringLiteral(" .......  ");
    InsertFirstLine(MsgRichEdit, line);
    CountUp(StatusLine, 1);
    if (Flasher->isChecked())
        FmonitorMemo->appendPlainText(frame);
}

bool TAdvanceForm::TakeTimeout()
{
    CountUp(StatusLine, 5);
    AppendToFirstLine(MsgRichEdit, QStringLiteral("Receive > No response"), platform::clRed, true);
    if (TimeOutCheckBox->isChecked()) {
        STOPTransparentButtonClick(this);
        return true;
    }
    if (ListRunning) {
        SendReady = 1;
        return true;
    }
    return false;
}

void TAdvanceForm::ShowReplyError(const QString& replyText)
{
    CountUp(StatusLine, 3);
    AppendToFirstLine(MsgRichEdit, QStringLiteral("Receive > ") + replyText, platform::clPurple, true);
    SendReady = 1;
    if (ErrorCheckBox->isChecked())
        STOPTransparentButtonClick(this);
}

void TAdvanceForm::LogReply(const QString& replyText)
{
    AppendToFirstLine(MsgRichEdit, QStringLiteral("Receive > ") + replyText, platform::clBlack, false);
}

void TAdvanceForm::ShowCommandReply(const QString& command, const QByteArray& reply,
                                   const QString& replyText)
{
    LogReply(replyText);
    const QString function = command.mid(2, 2);
    if (!ListRunning && function != QLatin1String("06")) {
        // The single-command page: the texts of each register, kept for the reply table.
        const int n = qMax<qsizetype>(0, (reply.size() - 5) / 2);
        RxHexTexts.clear();
        RxDecTexts.clear();
        RxBinTexts.clear();
        RxAsciiTexts.clear();
        for (int i = 0; i < n; ++i) {
            const quint8 high = ReplyByte(reply, 2 * (i + 1) + 2);
            const quint8 low = ReplyByte(reply, 2 * (i + 1) + 3);
            RxHexTexts << IntToBaseStr(high, 16, 2) + IntToBaseStr(low, 16, 2)
                              + QStringLiteral("H");
            RxDecTexts << QString::number(high << 8 | low);
            RxBinTexts << Bits(high) + QStringLiteral("-") + Bits(low);
            RxAsciiTexts << QString(QLatin1Char(char(high))) + QLatin1Char(char(low));
        }
    }
    SendReady = 1;
}

void TAdvanceForm::MonitorBytes(const QByteArray& bytes, bool rtu, const QStringList& breakValues,
                                QString& lineText)
{
    // The monitor's run button comes with the tool's pages; until then the monitor runs while
    // it is chosen, and the break values are those the main window keeps (none: length mode).
    TMonitorSettings settings;
    settings.Rtu = rtu;
    settings.WordCount = WordCntLabeledEdit->text().toInt();
    settings.AutoBreak = AutoBreakChRadioButton->isChecked();
    settings.BreakValues = breakValues;
    settings.BreakLength = byte4->isChecked()   ? 4
                         : byte3->isChecked() ? 3
                         : byte2->isChecked() ? 2
                                              : 1;
    TMonitorLine line {lineText, BreakIndex};
    for (const QString& text : FeedMonitor(line, bytes, settings))
        RxMemo->appendPlainText(text);
    lineText = line.Text;
    BreakIndex = line.BreakIndex;
}
