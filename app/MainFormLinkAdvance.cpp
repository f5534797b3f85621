// The link while the advanced communication tool drives it: the tool's log of every frame and
// reply, its counters, and its single-command reply texts.
#include "app/MainForm.h"

#include "app/link/HexTexts.h"
#include "advanced/ReceiveMonitor.h"
#include "app/link/ReplyDecode.h"
#include "platform/ApdComPort.h"
#include "platform/DateTime.h"

#include "advanced/Advance.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTime>

namespace {

constexpr quint32 kBlack = 0x000000, kRed = 0x0000FF, kPurple = 0x800080;

QColor FromBgr(quint32 bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// The log's newest line stands at the top.
void InsertFirstLine(QTextEdit* log, const QString& text)
{
    QTextCursor cursor(log->document());
    cursor.movePosition(QTextCursor::Start);
    QTextCharFormat format;
    format.setForeground(FromBgr(kBlack));
    cursor.insertText(text, format);
    if (log->document()->blockCount() > 1 || !log->document()->firstBlock().text().isEmpty())
        cursor.insertBlock();
}

// Appends to the top line and colours the whole line.
void AppendToFirstLine(QTextEdit* log, const QString& text, quint32 colour, bool recolour)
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
    format.setForeground(FromBgr(colour));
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

void TMainForm::AdvanceLogSend()
{
    if (!AdvanceForm)
        return;
    const QTime now = QTime::currentTime();
    const QString line = QStringLiteral("[") + platform::DateToStr(platform::NowDateTime())
                       + QStringLiteral(" ") + TwoDigits(now.hour()) + QStringLiteral(":")
                       + TwoDigits(now.minute()) + QStringLiteral(":") + TwoDigits(now.second())
                       + QStringLiteral(":") + TwoDigits(now.msec() / 10) + QStringLiteral("] ")
                       + QStringLiteral("Send > ") + LastFrame + QStringLiteral(" .......  ");
    InsertFirstLine(AdvanceForm->MsgRichEdit, line);
    CountUp(AdvanceForm->StatusLine, 1);
    if (AdvanceForm->Flasher->isChecked())
        AdvanceForm->FmonitorMemo->appendPlainText(LastFrame);
}

bool TMainForm::AdvanceTimeout()
{
    if (!AdvanceForm)
        return false;
    CountUp(AdvanceForm->StatusLine, 5);
    AppendToFirstLine(AdvanceForm->MsgRichEdit, QStringLiteral("Receive > No response"), kRed, true);
    if (AdvanceForm->TimeOutCheckBox->isChecked()) {
        AdvanceForm->STOPTransparentButtonClick(this);
        return true;
    }
    if (AdvanceForm->ListRunning) {
        AdvanceForm->SendReady = 1;
        return true;
    }
    return false;
}

void TMainForm::AdvanceError(TReplyVerdict)
{
    if (!AdvanceForm || Rx.RxByteCount == 0)
        return;
    CountUp(AdvanceForm->StatusLine, 3);
    AppendToFirstLine(AdvanceForm->MsgRichEdit, QStringLiteral("Receive > ") + Rx.RxText, kPurple,
                      true);
    AdvanceForm->SendReady = 1;
    if (AdvanceForm->ErrorCheckBox->isChecked())
        AdvanceForm->STOPTransparentButtonClick(this);
}

void TMainForm::AdvanceStop()
{
    if (AdvanceForm)
        AdvanceForm->STOPTransparentButtonClick(this);
}

void TMainForm::AdvanceLogReply()
{
    if (AdvanceForm)
        AppendToFirstLine(AdvanceForm->MsgRichEdit, QStringLiteral("Receive > ") + Rx.RxText,
                          kBlack, false);
}

void TMainForm::AdvanceCommandReply()
{
    if (!AdvanceForm)
        return;
    AdvanceLogReply();
    const QString command = RequestQueue.Empty() ? QString() : RequestQueue.Front().Text;
    const QString function = command.mid(2, 2);
    if (!AdvanceForm->ListRunning && function != QLatin1String("06")) {
        // The single-command page: the texts of each register, kept for the reply table.
        const int n = qMax<qsizetype>(0, (ReplyData.size() - 5) / 2);
        AdvanceForm->RxHexTexts.clear();
        AdvanceForm->RxDecTexts.clear();
        AdvanceForm->RxBinTexts.clear();
        AdvanceForm->RxAsciiTexts.clear();
        for (int i = 0; i < n; ++i) {
            const quint8 high = ReplyByte(ReplyData, 2 * (i + 1) + 2);
            const quint8 low = ReplyByte(ReplyData, 2 * (i + 1) + 3);
            AdvanceForm->RxHexTexts << IntToBaseStr(high, 16, 2) + IntToBaseStr(low, 16, 2)
                                           + QStringLiteral("H");
            AdvanceForm->RxDecTexts << QString::number(high << 8 | low);
            AdvanceForm->RxBinTexts << Bits(high) + QStringLiteral("-") + Bits(low);
            AdvanceForm->RxAsciiTexts << QString(QLatin1Char(char(high))) + QLatin1Char(char(low));
        }
    }
    AdvanceForm->SendReady = 1;
}

void TMainForm::AdvanceMonitorChunk(qsizetype count)
{
    if (!AdvanceForm || !ApdComPort1->Open())
        return;
    // The monitor's run button comes with the advanced tool; until then the monitor runs while
    // it is chosen, and the break values are those the tool keeps (none: length mode).
    TMonitorSettings settings;
    settings.Rtu = ModbusMode == 1;
    settings.WordCount = AdvanceForm->WordCntLabeledEdit->text().toInt();
    settings.AutoBreak = AdvanceForm->AutoBreakChRadioButton->isChecked();
    settings.BreakValues = MonitorBreakValues;
    settings.BreakLength = AdvanceForm->byte4->isChecked()   ? 4
                         : AdvanceForm->byte3->isChecked() ? 3
                         : AdvanceForm->byte2->isChecked() ? 2
                                                           : 1;
    RxLineDone = 0;
    QByteArray bytes;
    for (qsizetype i = 0; i < count && ApdComPort1->InBuffUsed() > 0; ++i)
        bytes.append(ApdComPort1->GetChar());
    TMonitorLine line {RxLineText, AdvanceForm->BreakIndex};
    for (const QString& text : FeedMonitor(line, bytes, settings))
        AdvanceForm->RxMemo->appendPlainText(text);
    RxLineText = line.Text;
    AdvanceForm->BreakIndex = line.BreakIndex;
    RxLineDone = 1;
}
