// The advanced tool's side of the link: its options handed to the main window's link, and what
// the link hands back (the log of every frame and reply, the counters on the status line, the
// single command's reply texts and the receive monitor's lines).
#include "advanced/Advance.h"

#include "advanced/HistoryLog.h"
#include "advanced/ReceiveMonitor.h"
#include "app/MainForm.h"
#include "app/link/HexTexts.h"
#include "app/link/ReplyDecode.h"
#include "components/grid/core/Progrid.h"
#include "platform/Clock.h"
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
    // One reading of the program's clock gives both date and time, so a frame sent at the last
    // moment of a day never carries the next day's date.
    const QDateTime stamp = platform::Now();
    const QTime now = stamp.time();
    const QString line = QStringLiteral("[")
                       + platform::DateToStr(platform::DateTimeFromQDateTime(stamp))
                       + QStringLiteral(" ") + TwoDigits(now.hour()) + QStringLiteral(":")
                       + TwoDigits(now.minute()) + QStringLiteral(":") + TwoDigits(now.second())
                       + QStringLiteral(":") + TwoDigits(now.msec() / 10) + QStringLiteral("] ")
                       + QStringLiteral("Send > ") + frame + QStringLiteral(" .......  ");
    MsgRichEdit->InsertFirstLine(line);
    CountUp(StatusLine, 1);
    if (Flasher->isChecked())
        FmonitorMemo->appendPlainText(frame);
    FFlashLineOut = false;
}

bool TAdvanceForm::TakeTimeout()
{
    CountUp(StatusLine, 5);
    MsgRichEdit->AppendToFirstLine(QStringLiteral("Receive > No response"), platform::ToQColor(platform::clRed), true);
    if (FStatusRequestOut) {
        // A status run goes on past a silent drive; the Data column and LEDs stay as they are.
        // A read under way when STOP was clicked ends here as well: the run is over, and the
        // link's retries would send it again after STOP.
        StatusRequestEnded(false);
        return true;
    }
    if (ListRunning)
        CmdProStringGrid->SetCells(2, ReplyRow(), QStringLiteral("Time Out"));
    if (TimeOutCheckBox->isChecked()) {
        STOPTransparentButtonClick(this);
        RaiseSendReady(); // the request is given up: nothing is outstanding, the tool is ready
        return true;
    }
    if (ListRunning) {
        RaiseSendReady();
        return true;
    }
    return false; // a single send: the link's retries and its Retry/Ignore/Abort window
}

int TAdvanceForm::ReplyRow() const
{
    const int last = CmdProStringGrid->RowCount() - 1;
    return CurrentRow == 0 || CurrentRow > last ? last : CurrentRow;
}

void TAdvanceForm::ShowReplyError(const QString& replyText, const QString& errorText)
{
    CountUp(StatusLine, 3);
    MsgRichEdit->AppendToFirstLine(QStringLiteral("Receive > ") + replyText, platform::ToQColor(platform::clPurple), true);
    if (FStatusRequestOut) {
        StatusRequestEnded(false);
        return;
    }
    if (ListRunning) {
        CmdProStringGrid->SetCells(2, ReplyRow(), replyText);
        CmdProStringGrid->SetCells(3, ReplyRow(), errorText);
    }
    if (ErrorCheckBox->isChecked())
        STOPTransparentButtonClick(this);
    RaiseSendReady();
}

void TAdvanceForm::LogReply(const QString& replyText)
{
    MsgRichEdit->AppendToFirstLine(QStringLiteral("Receive > ") + replyText, platform::ToQColor(platform::clBlack), false);
    if (FStatusRequestOut)
        StatusRequestEnded(true);
}

namespace {

// The registers of a read reply (byte 3 counts the data bytes; never past the reply).
int ReplyRegisterCount(const QByteArray& reply)
{
    const int counted = ReplyByte(reply, 3) / 2;
    const int present = int(qMax<qsizetype>(0, (reply.size() - 5) / 2));
    return qMin(counted, present);
}

QString ValueText(quint16 value, bool hex)
{
    return hex ? IntToBaseStr(value, 16, 4) + QStringLiteral("H") : QString::number(value);
}

} // namespace

void TAdvanceForm::ShowCommandReply(const QString& command, const QByteArray& reply,
                                   const QString& replyText)
{
    MsgRichEdit->AppendToFirstLine(QStringLiteral("Receive > ") + replyText, platform::ToQColor(platform::clBlack), false);
    const QString function = command.mid(2, 2);
    if (ListRunning) {
        const int row = ReplyRow();
        const bool hex = CmdProStringGrid->Cells(3, 0) == QLatin1String("Replied Data (Hex)");
        QStringList values;
        if (function == QLatin1String("03")) {
            for (int r = 1; r <= ReplyRegisterCount(reply); ++r)
                values << ValueText(ReplyRegister(reply, r), hex);
        } else if (function == QLatin1String("06")) {
            values << ValueText(quint16(ReplyByte(reply, 5) << 8 | ReplyByte(reply, 6)), hex);
        }
        CmdProStringGrid->SetCells(2, row, replyText);
        CmdProStringGrid->SetCells(3, row, values.join(QStringLiteral(", ")));
    } else if (function != QLatin1String("06")) {
        // The single-command page: the texts of each register, kept for the reply table.
        const int n = ReplyRegisterCount(reply);
        RxHexTexts.clear();
        RxDecTexts.clear();
        RxBinTexts.clear();
        RxAsciiTexts.clear();
        bool ok = false;
        const int start = command.mid(4, 4).toInt(&ok, 16);
        for (int r = 1; r < RxProStringGrid->RowCount(); ++r)
            for (int c = 0; c < RxProStringGrid->ColCount(); ++c)
                RxProStringGrid->SetCells(c, r, QString());
        RxProStringGrid->SetRowCount(n + 2);
        for (int i = 0; i < n; ++i) {
            const quint8 high = ReplyByte(reply, 2 * (i + 1) + 2);
            const quint8 low = ReplyByte(reply, 2 * (i + 1) + 3);
            RxHexTexts << IntToBaseStr(high, 16, 2) + IntToBaseStr(low, 16, 2)
                              + QStringLiteral("H");
            RxDecTexts << QString::number(high << 8 | low);
            RxBinTexts << Bits(high) + QStringLiteral("-") + Bits(low);
            RxAsciiTexts << QString(QLatin1Char(char(high))) + QLatin1Char(char(low));
            RxProStringGrid->SetCells(0, i + 1, IntToBaseStr((start + i) & 0xFFFF, 16, 4)
                                                    + QStringLiteral("H"));
            RxProStringGrid->SetCells(1, i + 1, RxHexTexts.last());
            RxProStringGrid->SetCells(2, i + 1, RxDecTexts.last());
            RxProStringGrid->SetCells(3, i + 1, RxBinTexts.last());
            RxProStringGrid->SetCells(4, i + 1, RxAsciiTexts.last());
        }
    }
    RaiseSendReady();
}

void TAdvanceForm::MonitorBytes(const QByteArray& bytes, bool rtu, QString& lineText)
{
    // Bytes are made into lines only while the monitor runs; otherwise they are dropped.
    if (!FMonitorRunning)
        return;
    TMonitorSettings settings;
    settings.Rtu = rtu;
    settings.WordCount = WordCntLabeledEdit->text().toInt();
    settings.AutoBreak = AutoBreakChRadioButton->isChecked();
    for (int c = 0; c < BreakProStringGrid->ColCount(); ++c)
        settings.BreakValues << BreakProStringGrid->Cells(c, 0);
    settings.BreakLength = BreakProStringGrid->ColCount();
    TMonitorLine line {lineText, BreakByteCount};
    const QStringList done = FeedMonitor(line, bytes, settings);
    if (!done.isEmpty())
        RxMemo->AppendLines(done.join(QLatin1Char('\n')));
    lineText = line.Text;
    BreakByteCount = line.BreakIndex;
}
