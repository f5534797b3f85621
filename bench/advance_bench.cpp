// The advanced tool's command list at the wire's pace: the program's own main window and tool,
// offscreen, against the drive on --port (the simulated drive, at the line's pace). The
// tool is opened (mode 6), page B gets eight ticked rows (reads of 1, 2, 4, 8 and 16 registers
// from 2100h, three writes to 2001h), the repeat count is set so that about --requests requests
// run, RUN is pressed and the natural end awaited. The time taken is compared with the time the
// frames need on the wire (their characters, and in RTU each request's end gap), over the whole
// run and over its first and last 1,000 requests (the growing history log must cost nothing per
// request).
//
//   advance_bench --port PATH --mode ascii|rtu --baud B [--data-bits 7|8] [--parity N|E|O]
//                 [--stop-bits 1|2] [--requests N] [--status-reads N] [--monitor-seconds S]
//
// With --monitor-seconds the receive monitor listens on a pseudo-terminal of the bench's own
// while the bench writes a continuous byte stream into it at the line's rate for S seconds:
// every byte must reach the monitor's log, and a 1 ms probe timer measures the longest stall.
//
// Then page A's status run reads the Harrow layout --status-reads times (default 1,000) and its
// time beyond the wire per read is compared with the same bound.
//
// Last, what a shift costs in memory (heap in use, large blocks included): the receive monitor
// fed lines of 20 RTU bytes past its bound, with its growth per hour at the line's rate and its
// level once full; the tool's history log per request and per hour at the pace of the command
// list measured above; and the main window's history pane per line and per hour at 1,000 lines an
// hour (about the fault rate of soak_bench's deliberately faulty drive).
//
// Exit code 0 when every row ended with its reply and values, 1 with the reason otherwise,
// 2 for a bad command line.
#include "LinkBenchSupport.h"

#include "advanced/Advance.h"
#include "advanced/HistoryLog.h"
#include "app/Forms.h"
#include "app/MainForm.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Transbtn.h"
#include "platform/ApdComPort.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextDocument>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#include <functional>
#include <malloc.h>

namespace {

using namespace benchlink;

constexpr const char* kBench = "advance_bench";

struct Options {
    LineOptions line;
    int requests = 2000;
    int statusReads = 1000;
    int monitorSeconds = 0;
};

bool Parse(const QStringList& args, Options& o, QString& error)
{
    return ParseCommandLine(args, &o.line,
                            {{"--requests", false, WholeNumber(o.requests, 8, INT_MAX)},
                             {"--monitor-seconds", false, WholeNumber(o.monitorSeconds, 1, INT_MAX)},
                             {"--status-reads", false, WholeNumber(o.statusReads, 1, 65535)}},
                            error);
}

int Fail(const QString& reason)
{
    return benchlink::Fail(kBench, reason);
}

const char* const kRows[] = {"FF0321000001", "FF0321000002", "FF0321000004", "FF0321000008",
                             "FF0321000010", "FF0620010000", "FF0620010001", "FF0620010002"};
constexpr int kRowCount = 8;

qint64 HeapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks + m.hblkhd);
}

double Mb(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

// What a shift costs the monitor, the tool's history log and the main window's history pane.
bool ShiftFigures(TAdvanceForm* tool, TMainForm* form, double bytesPerSecond, double requestsPerHour)
{
    // The monitor: a line of 20 bytes in RTU framing, as the length mode cuts them.
    QString monitorLine;
    for (int i = 0; i < 20; ++i)
        monitorLine += QStringLiteral("\\x%1").arg(0xA0 + i, 2, 16, QLatin1Char('0')).toUpper();
    const int bound = tool->RxMemo->MaximumLines();
    tool->ClearRecTransparentButtonClick(tool);
    const qint64 monitor0 = HeapInUse();
    const auto feed = [&](int lines) {
        for (int i = 0; i < lines; i += 100) {
            QStringList chunk;
            for (int k = 0; k < 100; ++k)
                chunk << monitorLine;
            tool->RxMemo->AppendLines(chunk.join(QLatin1Char('\n')));
        }
    };
    feed(bound / 2);
    const qint64 monitorHalf = HeapInUse();
    feed(bound / 2);
    const qint64 monitorFull = HeapInUse();
    feed(bound);
    const qint64 monitorTwice = HeapInUse();
    const double perLine = double(monitorHalf - monitor0) / (bound / 2);
    const double linesPerHour = bytesPerSecond * 3600 / 20;
    const double afterFullMb = Mb(monitorTwice - monitorFull);
    std::printf("monitor_bound_lines=%d\n", bound);
    std::printf("monitor_lines_dropped=%lld\n", static_cast<long long>(tool->RxMemo->DroppedLines()));
    std::printf("monitor_bytes_per_line=%.0f\n", perLine);
    std::printf("monitor_lines_per_hour_at_line_rate=%.0f\n", linesPerHour);
    std::printf("monitor_unbounded_mb_per_hour=%.1f\n", Mb(qint64(perLine * linesPerHour)));
    std::printf("monitor_full_mb=%.1f\n", Mb(monitorFull - monitor0));
    std::printf("monitor_growth_after_full_mb=%.2f\n", afterFullMb);
    std::printf("monitor_growth_after_full_mb_bound=1.00\n");
    std::printf("monitor_growth_after_full_mb_ok=%d\n", afterFullMb < 1.0 ? 1 : 0);
    tool->ClearRecTransparentButtonClick(tool);

    // The tool's history log: a send line finished by its reply, as the command list writes it.
    constexpr int kLogLines = 20000;
    tool->ClearTransparentButtonClick(tool);
    const qint64 log0 = HeapInUse();
    for (int i = 0; i < kLogLines; ++i) {
        tool->LogSentFrame(QStringLiteral(":FF032100000AD2\\x0D\\x0A"));
        tool->MsgRichEdit->AppendToFirstLine(
            QStringLiteral("Receive > :FF031400010002000300040005000600070008000900\\x0D\\x0A"),
            Qt::black, false);
    }
    const double perRequest = double(HeapInUse() - log0) / kLogLines;
    std::printf("history_log_bytes_per_request=%.0f\n", perRequest);
    std::printf("history_log_requests_per_hour=%.0f\n", requestsPerHour);
    std::printf("history_log_mb_per_hour=%.1f\n", Mb(qint64(perRequest * requestsPerHour)));
    tool->ClearTransparentButtonClick(tool);

    // The main window's history pane: one line per fault, kept for the whole run.
    constexpr int kPaneLines = 20000;
    const qint64 pane0 = HeapInUse();
    for (int i = 0; i < kPaneLines; ++i)
        form->ShowHistoryMsg(QStringLiteral("Communication time out ! Retry (%1)").arg(i));
    const double perPaneLine = double(HeapInUse() - pane0) / kPaneLines;
    std::printf("history_pane_bytes_per_line=%.0f\n", perPaneLine);
    std::printf("history_pane_lines_per_hour=1000\n");
    std::printf("history_pane_kb_per_hour=%.0f\n", perPaneLine * 1000 / 1024);
    return afterFullMb < 1.0;
}

// Where the run stood when a count of sent frames was first seen.
struct Mark {
    qint64 sent = -1;
    double seconds = 0;
    qint64 characters = 0;
};

int Run(const Options& o)
{
    // The monitor's own line: the bench writes on the master side.
    int monitorMaster = -1;
    QByteArray monitorMapLine;
    if (o.monitorSeconds > 0) {
        monitorMaster = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (monitorMaster < 0 || grantpt(monitorMaster) != 0 || unlockpt(monitorMaster) != 0)
            return Fail(QStringLiteral("cannot open a pseudo-terminal"));
        monitorMapLine = QByteArray("2=") + ptsname(monitorMaster) + "\n";
    }
    ProgramWindows windows(o.line.port, monitorMapLine);
    if (!windows.Ready())
        return Fail(QStringLiteral("cannot write ports.map"));
    TMainForm* form = MainForm;
    TAdvanceForm* tool = AdvanceForm;

    // What opening the tool does, with the line settings of the command line.
    SetLine(form, o.line);
    form->TxTimer->stop();
    form->RxTimer->stop();
    form->FlushQueues();
    form->OperatingMode = omAdvance;
    tool->HandLinkOptions();

    tool->ConnectionPageControl->setCurrentWidget(tool->PageBTabSheet);
    TProStringGrid* grid = tool->CmdProStringGrid;
    grid->SetRowCount(kRowCount + 1);
    for (int r = 1; r <= kRowCount; ++r) {
        grid->AddCheckBox(0, r, true, false);
        grid->SetCheckBoxState(0, r, true);
        grid->SetCells(1, r, QString::fromLatin1(kRows[r - 1]));
    }
    const int repeat = (o.requests + kRowCount - 1) / kRowCount;
    const qint64 requests = qint64(repeat) * kRowCount;
    tool->RepeatLabeledEdit->setText(QString::number(repeat));

    const int bitsPerCharacter = o.line.BitsPerCharacter();
    const auto characters = [form] { return form->CharactersSent + form->CharactersReceived; };
    const auto sent = [tool] { return tool->StatusLine->PanelText(1).toLongLong(); };
    const qint64 characters0 = characters();
    Mark first, lastStart, end;
    const qint64 window = qMin<qint64>(1000, requests / 2);
    QElapsedTimer clock;
    clock.start();
    const auto note = [&](Mark& m) {
        if (m.sent >= 0)
            return;
        m.sent = sent();
        m.seconds = clock.nsecsElapsed() / 1e9;
        m.characters = characters() - characters0;
    };
    tool->RUNTransparentButtonClick(tool);
    QDeadlineTimer deadline(qint64(requests) * 2000 + 60000);
    bool done = false;
    // The loop sleeps until the next event (a wake-up timer bounds the wait): a bench that spins
    // takes the processor from the drive it measures on a loaded machine.
    QTimer wake;
    wake.start(50);
    while (!deadline.hasExpired()) {
        const qint64 n = sent();
        if (n >= window + 1)
            note(first);
        if (n >= requests - window + 1)
            note(lastStart);
        if (tool->RUNTransparentButton->isEnabled() && tool->SendReady == 1
            && !form->RxTimer->isActive()) {
            done = true;
            break;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    note(end);
    const double seconds = end.seconds;
    const double wireSeconds = WireSeconds(o.line, end.characters, requests);
    const auto overheadMs = [&](double dt, qint64 chars, qint64 count) {
        return OverheadMs(dt, WireSeconds(o.line, chars, count), count);
    };
    const double overhead = overheadMs(seconds, end.characters, requests);
    const double overheadFirst = overheadMs(first.seconds, first.characters, first.sent - 1);
    const double overheadLast = overheadMs(end.seconds - lastStart.seconds,
                                           end.characters - lastStart.characters,
                                           end.sent - lastStart.sent + 1);
    bool rowsOk = true;
    for (int r = 1; r <= kRowCount; ++r) {
        const QString reply = grid->Cells(2, r);
        rowsOk = rowsOk && !reply.isEmpty() && reply != QLatin1String("Time Out")
              && !grid->Cells(3, r).isEmpty() && !grid->Cells(3, r).startsWith(QLatin1String("CE"))
              && grid->Cells(3, r).endsWith(QLatin1Char('H'));
    }
    const qint64 logLines = tool->MsgRichEdit->toPlainText().count(QStringLiteral("Send > "));
    std::printf("requests=%lld\n", static_cast<long long>(requests));
    std::printf("seconds=%.3f\n", seconds);
    std::printf("wire_seconds=%.3f\n", wireSeconds);
    std::printf("per_request_ms=%.3f\n", seconds * 1000.0 / double(requests));
    std::printf("overhead_ms=%.3f\n", overhead);
    std::printf("overhead_ms_bound=1.000\n");
    std::printf("overhead_ms_ok=%d\n", overhead < 1.0 ? 1 : 0);
    std::printf("overhead_first_1000_ms=%.3f\n", overheadFirst);
    std::printf("overhead_last_1000_ms=%.3f\n", overheadLast);
    std::printf("overhead_last_1000_ms_bound=%.3f\n", overheadFirst + 0.5);
    std::printf("overhead_last_1000_ms_ok=%d\n", overheadLast <= overheadFirst + 0.5 ? 1 : 0);
    std::printf("turnaround_ms=%.3f\n", WireCount::Of(form).TurnaroundMs());
    std::printf("rows_ok=%d\n", rowsOk ? 1 : 0);
    std::printf("log_lines=%lld\n", static_cast<long long>(logLines));
    std::printf("log_lines_bound=%lld\n", static_cast<long long>(requests));
    std::printf("log_lines_ok=%d\n", logLines == requests ? 1 : 0);

    // Page A: the status run of the Harrow layout.
    tool->ConnectionPageControl->setCurrentWidget(tool->PageATabSheet);
    tool->SelDriveComboBox->setCurrentIndex(0);
    tool->SelDriveComboBoxChange(tool->SelDriveComboBox);
    tool->RepeatLabeledEdit->setText(QString::number(o.statusReads));
    const qint64 statusCharacters0 = characters();
    const qint64 statusSent0 = sent();
    QElapsedTimer statusClock;
    statusClock.start();
    tool->RUNTransparentButtonClick(tool);
    QDeadlineTimer statusDeadline(qint64(o.statusReads) * 2000 + 60000);
    bool statusDone = false;
    while (!statusDeadline.hasExpired()) {
        if (!tool->StatusRunning() && tool->RUNTransparentButton->isEnabled()
            && !form->RxTimer->isActive()) {
            statusDone = true;
            break;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    const double statusSeconds = statusClock.nsecsElapsed() / 1e9;
    const qint64 statusReads = sent() - statusSent0;
    const double statusOverhead = overheadMs(statusSeconds, characters() - statusCharacters0,
                                             statusReads);
    const bool statusOk = statusDone && statusReads == o.statusReads
                       && !tool->ProStringGrid1->Cells(3, 3).isEmpty();
    std::printf("status_reads=%lld\n", static_cast<long long>(statusReads));
    std::printf("status_seconds=%.3f\n", statusSeconds);
    std::printf("status_overhead_ms=%.3f\n", statusOverhead);
    std::printf("status_overhead_ms_bound=1.000\n");
    std::printf("status_overhead_ms_ok=%d\n", statusOverhead < 1.0 ? 1 : 0);

    int result = 0;
    if (monitorMaster >= 0) {
        form->ApdComPort1->SetOpen(false);
        form->ApdComPort1->SetComNumber(2);
        tool->MonitorClick(tool);
        tool->WordCntLabeledEdit->setText(QStringLiteral("20"));
        tool->LengthLimitRadioButton->setChecked(true);
        tool->RUNmonitorTransparentButtonClick(tool);
        const double bytesPerSecond = double(o.line.baud) / bitsPerCharacter;
        qint64 written = 0;
        qint64 maxStallNs = 0;
        QElapsedTimer monitorClock;
        monitorClock.start();
        qint64 lastProbe = 0;
        QTimer probe;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const qint64 now = monitorClock.nsecsElapsed();
            maxStallNs = qMax(maxStallNs, now - lastProbe);
            lastProbe = now;
        });
        // Letters in ASCII framing (one unit each in the log), every byte value in RTU.
        const auto byteAt = [&](qint64 i) {
            return o.line.rtu ? char(i & 0xFF) : char('A' + i % 26);
        };
        QTimer writer;
        QObject::connect(&writer, &QTimer::timeout, [&] {
            const qint64 due = qMin<qint64>(qint64(monitorClock.nsecsElapsed() / 1e9 * bytesPerSecond),
                                            qint64(o.monitorSeconds * bytesPerSecond));
            QByteArray chunk;
            for (qint64 i = written; i < due; ++i)
                chunk.append(byteAt(i));
            const ssize_t n = chunk.isEmpty() ? 0 : ::write(monitorMaster, chunk.constData(), size_t(chunk.size()));
            if (n > 0)
                written += n;
        });
        probe.start(1);
        writer.start(1);
        QDeadlineTimer monitorEnd(qint64(o.monitorSeconds) * 1000 + 500);
        while (!monitorEnd.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        writer.stop();
        probe.stop();
        tool->STOPmonitorTransparentButtonClick(tool);
        const QString log = tool->RxMemo->toPlainText();
        const qint64 logged = o.line.rtu ? log.count(QStringLiteral("\\x")) : log.count(QLatin1Char(' '));
        const double stallMs = maxStallNs / 1e6;
        std::printf("monitor_bytes_sent=%lld\n", static_cast<long long>(written));
        std::printf("monitor_bytes_logged=%lld\n", static_cast<long long>(logged));
        std::printf("monitor_bytes_logged_bound=%lld\n", static_cast<long long>(written));
        std::printf("monitor_bytes_logged_ok=%d\n", logged == written ? 1 : 0);
        std::printf("monitor_max_stall_ms=%.3f\n", stallMs);
        std::printf("monitor_max_stall_ms_bound=16.000\n");
        std::printf("monitor_max_stall_ms_ok=%d\n", stallMs < 16.0 ? 1 : 0);
        ::close(monitorMaster);
        if (logged != written)
            result = Fail(QStringLiteral("the monitor logged %1 of %2 bytes").arg(logged).arg(written));
    }
    if (!ShiftFigures(tool, form, double(o.line.baud) / bitsPerCharacter,
                      double(requests) * 3600 / seconds))
        result = Fail(QStringLiteral("the receive monitor kept growing past its bound"));
    if (!statusOk)
        result = Fail(QStringLiteral("the status run did not end with its values: %1 of %2 reads")
                          .arg(statusReads).arg(o.statusReads));
    if (!done)
        result = Fail(QStringLiteral("the run did not end: %1 of %2 sent").arg(sent()).arg(requests));
    else if (!rowsOk)
        result = Fail(QStringLiteral("a row ended without its reply and values"));
    tool->STOPTransparentButtonClick(tool);
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    return BenchMain(argc, argv, kBench,
                     "advance_bench --port PATH --mode ascii|rtu "
                     "--baud B [--data-bits 7|8] [--parity N|E|O] [--stop-bits 1|2] "
                     "[--requests N] [--status-reads N] [--monitor-seconds S]",
                     [&](const QStringList& args, QString& error) { return Parse(args, options, error); },
                     [&] { return Run(options); });
}
