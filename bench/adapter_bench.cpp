// The program's pace through a USB serial adapter: the program's own windows, offscreen, against
// the simulated drive (in this process) behind the test support's adapter relay, which holds the
// bytes toward the program as an adapter's latency timer does and gives the drive its turnaround
// (a read after a few milliseconds, a parameter write after its store time).
//
//   adapter_bench [--baud B] [--mode ascii|rtu] [--store-ms MS] [--latency-ms MS]
//                 [--only write-all|auto-detect|no-drive]
//
// write-all: on line at the given line (19200 ASCII, a 50 ms store, a 16 ms adapter by default),
// the parameter window reads the series-0 drive table, then "Write All" writes it back (OK, Yes)
// with its read-back. `write_all_seconds` is from the click to the write check closed;
// `write_all_line_seconds` what its requests need at least: every character on the line, the
// drive's turnaround for each and the adapter's hold for each reply; the bound is that and 1 ms a
// request. The writes sent are counted against the rows written (no write twice), and the
// time-outs in the history.
// auto-detect: the set-up dialog's Auto Detect over every setting with nothing answering (the
// drive silent behind the adapter), to "Can not detect any driver !!"; its bound is each
// setting's own wait (the dialog's ticks for the baud rate, the adapter's hold, the request's time
// on the line) summed, with a quarter and 0.2 s to spare.
// no-drive: on line, then the drive falls silent: for a status poll and then for a parameter
// write, the time from its sending to the time-out question after the ladder
// (`no_drive_poll_question_seconds`, `no_drive_write_question_seconds`), and the requests that
// went more than once (the one request, five times, by the ladder).
// Exit 0 when every figure is within its bound, 1 otherwise (with the reason), 2 for a bad
// command line.
#include "LinkBenchSupport.h"
#include "support/AdapterRelay.h"

#include "app/AutoDetect.h"
#include "app/Com_setup.h"
#include "app/MainForm.h"
#include "app/link/ReplyWait.h"
#include "components/gauges/controls/Galed.h"
#include "components/grid/core/Progrid.h"
#include "parameters/Parameter.h"
#include "parameters/Writecheck.h"
#include "parameters/Writecheckerrrecord.h"
#include "platform/DialogService.h"
#include "platform/LinkTick.h"
#include "platform/WireTime.h"
#include "sim/SimulatedDrive.h"

#include <QComboBox>
#include <QPushButton>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSet>
#include <QTimer>
#include <cstdio>

using platform::DialogService;

namespace {

using namespace benchlink;

constexpr const char* kBench = "adapter_bench";

struct Options {
    LineOptions line;
    int storeMs = 50;
    int latencyMs = 16;
    QString only;
};

bool Parse(const QStringList& args, Options& o, QString& error)
{
    o.line.baud = 19200;
    QStringList withPort = args;
    withPort << QStringLiteral("--port") << QStringLiteral("relay"); // the relay's, chosen at run time
    if (!ParseCommandLine(withPort, &o.line,
                          {{"--store-ms", false, WholeNumber(o.storeMs, 0, 10000)},
                           {"--latency-ms", false, WholeNumber(o.latencyMs, 1, 255)},
                           {"--only", false, [&](const QString& value) {
                                o.only = value;
                                return value == QLatin1String("write-all") || value == QLatin1String("auto-detect")
                                    || value == QLatin1String("no-drive");
                            }}},
                          error))
        return false;
    return true;
}

int HistoryCount(const QString& text)
{
    return int(MainForm->MessageMemo->toPlainText().count(text));
}

int FunctionOf(const QByteArray& frame)
{
    if (frame.startsWith(':'))
        return frame.mid(3, 2).toInt(nullptr, 16);
    return frame.size() >= 2 ? quint8(frame[1]) : -1;
}

// The drive behind the adapter, and the program's windows on it.
struct Bench {
    explicit Bench(const Options& o, const testsupport::AdapterSettings& adapter)
        : drive([&] {
              sim::DriveConfig c;
              c.series = 0;
              c.framing = o.line.rtu ? sim::Framing::Rtu : sim::Framing::Ascii;
              c.baud = o.line.baud;
              c.stopBits = o.line.stopBits;
              return c;
          }()),
          relay(adapter)
    {
        ok = drive.Start(&error) && relay.Start(drive.SlavePath(), &error);
    }
    sim::SimulatedDrive drive;
    testsupport::AdapterRelay relay;
    bool ok = false;
    QString error;
};

int WriteAll(const Options& o)
{
    testsupport::AdapterSettings adapter;
    adapter.LatencyMs = o.latencyMs;
    adapter.StoreMs = o.storeMs;
    Bench bench(o, adapter);
    if (!bench.ok)
        return Fail(kBench, bench.error);
    ProgramWindows windows(bench.relay.ProgramPath());
    if (!windows.Ready())
        return Fail(kBench, QStringLiteral("cannot write ports.map"));
    TMainForm* form = MainForm;
    StartLikeAccept(form, o.line);
    if (!RunUntil([&] { return form->AddressInfo.NewStatus == 1; }, 120000))
        return Fail(kBench, QStringLiteral("identification did not end within 120 s"));
    const auto quiet = QObject::connect(form->RxTimer, &QTimer::timeout, form, [form] { form->TxTimer->stop(); });
    form->TxTimer->stop();
    RunUntil([form] { return !form->RxTimer->isActive(); }, 10000);
    QObject::disconnect(quiet);

    int result = 0;
    DialogService::QueueModal([&](QDialog*) {
        TParameterForm* p = ParameterForm;
        DialogService::QueueShownModal(600000);
        p->ReadDriveTransparentButtonClick(p->ReadDriveTransparentButton);
        if (p->DriveTableLoaded != 1) {
            result = Fail(kBench, QStringLiteral("the drive table was not read"));
            return int(platform::mrOk);
        }
        int writable = 0;
        TProStringGrid* grid = p->DriveProStringGrid;
        for (int r = 1; r < grid->RowCount(); ++r)
            writable += grid->GetCellsEx(9, r) == QStringLiteral("Writable") ? 1 : 0;
        const int timeoutsBefore = HistoryCount(QStringLiteral("Communication Timeout"));
        const qsizetype from = bench.relay.Requests().size();
        const WireCount start = WireCount::Of(form);
        DialogService::QueueShownModal(600000, [](QDialog*) {
            DialogService::QueueAnswer(platform::mrYes);
            DialogService::QueueShownModal(600000, [](QDialog* d) {
                if (auto* record = qobject_cast<TWriteCheckErrRecordForm*>(d))
                    QTimer::singleShot(0, record, [record] { record->close(); });
            });
            DialogService::QueueShownModal(600000);
            WriteCheckForm->OKTransparentButtonClick(nullptr);
        });
        QElapsedTimer clock;
        clock.start();
        p->WriteAllTransparentButtonClick(p->WriteAllTransparentButton);
        const double seconds = clock.nsecsElapsed() / 1e9;
        const WireCount run = WireCount::Of(form) - start;
        const QList<testsupport::AdapterRelay::Passed> requests = bench.relay.Requests().mid(from);
        int writes = 0;
        QList<QByteArray> written;
        for (const auto& r : requests) {
            if (FunctionOf(r.Bytes) != 0x06)
                continue;
            ++writes;
            written << r.Bytes;
        }
        const qsizetype distinct = QSet<QByteArray>(written.begin(), written.end()).size();
        const qint64 reads = requests.size() - writes;
        const double lineSeconds = WireSeconds(o.line, run.Characters(), requests.size())
                                 + (writes * o.storeMs + reads * adapter.ReadTurnaroundMs
                                    + double(requests.size()) * o.latencyMs) / 1000.0;
        const double bound = lineSeconds + requests.size() * 0.001;
        const int timeouts = HistoryCount(QStringLiteral("Communication Timeout")) - timeoutsBefore;
        std::printf("write_all_rows=%d\n", writable);
        std::printf("write_all_writes=%d\n", writes);
        std::printf("write_all_writes_expected=%d\n", writable + 2); // and the copy mode's two
        std::printf("write_all_requests=%lld\n", static_cast<long long>(requests.size()));
        std::printf("write_all_sent_twice=%lld\n", static_cast<long long>(written.size() - distinct));
        std::printf("write_all_sent_twice_max=0\n");
        std::printf("write_all_timeouts=%d\n", timeouts);
        std::printf("write_all_timeouts_max=0\n");
        PrintFigure("write_all_seconds", seconds);
        PrintFigure("write_all_line_seconds", lineSeconds);
        PrintFigure("write_all_seconds_max", bound);
        const bool good = seconds <= bound && timeouts == 0 && writes == writable + 2;
        std::printf("write_all_ok=%d\n", good ? 1 : 0);
        if (!good)
            result = 1;
        return int(platform::mrOk);
    });
    form->ParameterTransparentButtonClick(nullptr);
    return result;
}

int AutoDetectAgainstSilence(const Options& o)
{
    testsupport::AdapterSettings adapter;
    adapter.LatencyMs = o.latencyMs;
    Bench bench(o, adapter);
    if (!bench.ok)
        return Fail(kBench, bench.error);
    bench.drive.SetSilence();
    ProgramWindows windows(bench.relay.ProgramPath());
    if (!windows.Ready())
        return Fail(kBench, QStringLiteral("cannot write ports.map"));
    MainForm->Initial(); // what the set-up command does before it shows the dialog
    TComSetupForm* setup = ComSetupForm;
    setup->ComPortComboBox->setCurrentIndex(0);
    setup->ComPortComboBoxChange(setup->ComPortComboBox);
    setup->AutoDetectRadioButton->setChecked(true);
    setup->AutoDetectRadioButtonClick(setup->AutoDetectRadioButton);
    QElapsedTimer clock;
    clock.start();
    setup->TestButtonClick(setup->TestButton);
    const bool ended = RunUntil([setup] { return setup->AutoDetectState == 0 && !setup->RxTimer->isActive(); },
                                600000);
    const double seconds = clock.nsecsElapsed() / 1e9;
    if (!ended)
        return Fail(kBench, QStringLiteral("the search did not end within 600 s"));
    // Each setting's own wait: the dialog's ticks, the adapter's hold, the request on the line.
    double wait = 0;
    quint8 state = 0;
    const qsizetype commandBytes = setup->TestCommand.trimmed().size() / 2;
    for (int t = 0; t < setup->AutoDetectTries; ++t, state = NextAutoDetectState(state)) {
        const TAutoDetectSetting tried = AutoDetectSetting(state);
        const platform::TLineSettings line {tried.Baud, tried.DataBits, tried.ParityIndex != 0, tried.StopBits};
        const qsizetype characters = tried.Rtu ? commandBytes + 2 : 1 + 2 * commandBytes + 4;
        wait += SearchFirstByteTicks(TimeoutTicksForBaud(tried.Baud), platform::WireTicks(characters, line))
              * platform::LinkTickMs() / 1000.0;
    }
    const double bound = wait * 1.25 + 0.2;
    std::printf("auto_detect_tries=%d\n", setup->AutoDetectTries);
    std::printf("auto_detect_found=%d\n", setup->SuccessGaLED->Checked() ? 1 : 0);
    PrintFigure("auto_detect_seconds", seconds);
    PrintFigure("auto_detect_wait_seconds", wait);
    PrintFigure("auto_detect_seconds_max", bound);
    std::printf("auto_detect_ok=%d\n", seconds <= bound ? 1 : 0);
    return seconds <= bound ? 0 : 1;
}

int NoDrive(const Options& o)
{
    testsupport::AdapterSettings adapter;
    adapter.LatencyMs = o.latencyMs;
    adapter.StoreMs = o.storeMs;
    Bench bench(o, adapter);
    if (!bench.ok)
        return Fail(kBench, bench.error);
    ProgramWindows windows(bench.relay.ProgramPath());
    if (!windows.Ready())
        return Fail(kBench, QStringLiteral("cannot write ports.map"));
    TMainForm* form = MainForm;
    StartLikeAccept(form, o.line);
    if (!RunUntil([&] { return form->AddressInfo.NewStatus == 1; }, 120000))
        return Fail(kBench, QStringLiteral("identification did not end within 120 s"));
    const auto quiet = QObject::connect(form->RxTimer, &QTimer::timeout, form, [form] { form->TxTimer->stop(); });
    form->TxTimer->stop();
    RunUntil([form] { return !form->RxTimer->isActive(); }, 10000);
    QObject::disconnect(quiet);

    bench.drive.SetSilence();
    // A status poll, then a parameter write: each to the question, answered Ignore.
    for (const bool write : {false, true}) {
        const char* name = write ? "no_drive_write" : "no_drive_poll";
        const qsizetype from = bench.relay.Requests().size();
        const int timeoutsBefore = HistoryCount(QStringLiteral("Communication Timeout"));
        DialogService::QueueAnswer(platform::mrIgnore); // the question after the fifth time-out
        if (write) {
            form->ParameterInfo.WriteDone = 0;
            form->QueueRequest(rkWrite, QStringLiteral("FF06000301F4"));
        }
        QElapsedTimer clock;
        clock.start();
        form->TxTimer->start();
        // The fifth time-out's history line follows the user's answer to the question at once.
        if (!RunUntil([&] { return HistoryCount(QStringLiteral("Communication Timeout")) >= timeoutsBefore + 5; },
                      120000))
            return Fail(kBench, QStringLiteral("no time-out question within 120 s"));
        const double seconds = clock.nsecsElapsed() / 1e9;
        // The next measure starts on an idle link with a fresh ladder.
        form->TxTimer->stop();
        form->HandOffRequests();
        QList<QByteArray> sent;
        for (const auto& r : bench.relay.Requests().mid(from))
            sent << r.Bytes;
        int twice = 0;
        for (const QByteArray& b : QSet<QByteArray>(sent.begin(), sent.end()))
            twice += sent.count(b) > 1 ? 1 : 0;
        std::printf("%s_requests=%lld\n", name, static_cast<long long>(sent.size()));
        std::printf("%s_requests_sent_more_than_once=%d\n", name, twice);
        PrintFigure((QString::fromLatin1(name) + QStringLiteral("_question_seconds")).toLatin1().constData(), seconds);
    }
    return 0;
}

int Run(const Options& o)
{
    int result = 0;
    if (o.only.isEmpty() || o.only == QLatin1String("write-all"))
        result |= WriteAll(o);
    if (o.only.isEmpty() || o.only == QLatin1String("auto-detect"))
        result |= AutoDetectAgainstSilence(o);
    if (o.only == QLatin1String("no-drive"))
        result |= NoDrive(o);
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    return BenchMain(argc, argv, kBench,
                     "adapter_bench [--baud B] [--mode ascii|rtu] [--store-ms MS] [--latency-ms MS] "
                     "[--only write-all|auto-detect|no-drive]",
                     [&](const QStringList& args, QString& error) { return Parse(args, options, error); },
                     [&] { return Run(options); });
}
