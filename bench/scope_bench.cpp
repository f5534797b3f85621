// The trend window's pace: the program's own main window, offscreen, against the drive on --port
// (the simulated drive started with --line-timing, or a real one). It goes on line as link_bench
// does, opens the scope as the trend button does (mode 2), switches --channels channels on,
// presses Start and lets it record for --seconds. Then it paints the scope at 1920 x 1080 with
// --records records in the value trend, and one preview page of the print window at zoom 1.
//
//   scope_bench --port PATH --mode ascii|rtu --baud B [--data-bits 7|8] [--parity N|E|O]
//               [--stop-bits 1|2] [--seconds S] [--channels N] [--records R]
//
// Status records are counted by poll cycle: every status poll of series 0 and 2 is followed by
// the 2119h read, so a cycle is two requests there and one elsewhere. Each figure is printed with
// its bound and an _ok flag. Exit code 0 when every goal is met, 1 when one is missed or the run
// could not take place (with the reason), 2 for a bad command line.
#include "app/texts/EnglishTexts.h"
#include "app/Forms.h"
#include "app/texts/Logo.h"
#include "app/MainForm.h"
#include "components/gauges/trend/Gatrend.h"
#include "components/ui/Uibuttons.h"
#include "diagnostics/Print.h"
#include "diagnostics/Scope.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Options {
    QString port;
    bool rtu = false;
    int baud = 9600;
    int dataBits = 8;
    char parity = 'N';
    int stopBits = 2;
    int seconds = 30;
    int channels = 8;
    int records = 100000;
};

bool Parse(const QStringList& args, Options& o, QString& error)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString name = args[i];
        if (i + 1 >= args.size()) {
            error = name + QStringLiteral(" needs a value");
            return false;
        }
        const QString value = args[++i];
        bool ok = true;
        if (name == QLatin1String("--port")) {
            o.port = value;
        } else if (name == QLatin1String("--mode")) {
            ok = value == QLatin1String("ascii") || value == QLatin1String("rtu");
            o.rtu = value == QLatin1String("rtu");
        } else if (name == QLatin1String("--baud")) {
            o.baud = value.toInt(&ok);
            ok = ok && o.baud >= 300;
        } else if (name == QLatin1String("--data-bits")) {
            o.dataBits = value.toInt(&ok);
            ok = ok && (o.dataBits == 7 || o.dataBits == 8);
        } else if (name == QLatin1String("--parity")) {
            ok = value.size() == 1 && QStringLiteral("NEO").contains(value);
            o.parity = ok ? value[0].toLatin1() : 'N';
        } else if (name == QLatin1String("--stop-bits")) {
            o.stopBits = value.toInt(&ok);
            ok = ok && (o.stopBits == 1 || o.stopBits == 2);
        } else if (name == QLatin1String("--seconds")) {
            o.seconds = value.toInt(&ok);
            ok = ok && o.seconds > 0;
        } else if (name == QLatin1String("--channels")) {
            o.channels = value.toInt(&ok);
            ok = ok && o.channels >= 0 && o.channels <= 8;
        } else if (name == QLatin1String("--records")) {
            o.records = value.toInt(&ok);
            ok = ok && o.records >= 0;
        } else {
            error = QStringLiteral("unknown option ") + name;
            return false;
        }
        if (!ok) {
            error = QStringLiteral("bad value for ") + name + QStringLiteral(": ") + value;
            return false;
        }
    }
    if (o.port.isEmpty()) {
        error = QStringLiteral("--port is required");
        return false;
    }
    return true;
}

// Sleeps in the event loop between events, as the program does.
bool RunUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    QTimer ticker;
    ticker.start(5);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

int Fail(const QString& reason)
{
    std::fprintf(stderr, "scope_bench: %s\n", qPrintable(reason));
    return 1;
}

double CpuSeconds()
{
    rusage use {};
    getrusage(RUSAGE_SELF, &use);
    return double(use.ru_utime.tv_sec + use.ru_stime.tv_sec)
         + double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

double Percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t at = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[at];
}

void Figure(const char* name, double value, const char* format = "%.3f")
{
    std::printf("%s=", name);
    std::printf(format, value);
    std::printf("\n");
}

bool AllGoalsMet = true;

void Goal(const char* name, double value, double bound, bool below)
{
    const bool ok = below ? value < bound : value >= bound;
    AllGoalsMet = AllGoalsMet && ok;
    std::printf("%s_bound=%.3f\n%s_ok=%d\n", name, bound, name, ok ? 1 : 0);
}

struct Recording {
    double seconds = 0;
    qint64 requests = 0;
    qint64 characters = 0;
    qint64 cycles = 0;
    qint64 turnaroundNs = 0;
    qint64 turnarounds = 0;
    int records = 0;
    int freshRecords = 0;
    int ticks = 0;
    double tickMsTotal = 0;
    double tickMsMax = 0;
    double cpuSeconds = 0;
};

// Start pressed on line; the scope records for `seconds` while its tick and its records are
// watched from outside.
Recording Record(TMainForm* form, TScopeForm* scope, const Options& o, int cycleRequests)
{
    Recording r;
    QObject::disconnect(scope->GetDataTimer, &QTimer::timeout, scope, &TScopeForm::GetDataTimerTimer);
    QElapsedTimer tickClock;
    QObject::connect(scope->GetDataTimer, &QTimer::timeout, scope, [&] {
        tickClock.start();
        scope->GetDataTimerTimer();
        const double ms = tickClock.nsecsElapsed() / 1e6;
        ++r.ticks;
        r.tickMsTotal += ms;
        r.tickMsMax = std::max(r.tickMsMax, ms);
    });
    const qint64 requests0 = form->RequestsAnswered;
    const qint64 characters0 = form->CharactersSent + form->CharactersReceived;
    const qint64 turnaroundNs0 = form->TurnaroundNs;
    const qint64 turnarounds0 = form->Turnarounds;
    qint64 cyclesAtLastRecord = 0;
    const auto interval = scope->GaTrend1->OnInterval;
    scope->GaTrend1->OnInterval = [&](QObject* sender) {
        if (interval)
            interval(sender);
        const qint64 cycles = (form->RequestsAnswered - requests0) / cycleRequests;
        ++r.records;
        if (cycles > cyclesAtLastRecord)
            ++r.freshRecords;
        cyclesAtLastRecord = cycles;
    };
    const double cpu0 = CpuSeconds();
    QElapsedTimer clock;
    clock.start();
    scope->StartUiPowerButton->SetActive(true);
    scope->StartUiPowerButtonClick();
    RunUntil([&] { return clock.elapsed() >= qint64(o.seconds) * 1000; }, o.seconds * 1000 + 5000);
    r.seconds = clock.nsecsElapsed() / 1e9;
    r.cpuSeconds = CpuSeconds() - cpu0;
    scope->StartUiPowerButton->SetActive(false);
    scope->StartUiPowerButtonClick();
    r.requests = form->RequestsAnswered - requests0;
    r.characters = form->CharactersSent + form->CharactersReceived - characters0;
    r.cycles = r.requests / cycleRequests;
    r.turnaroundNs = form->TurnaroundNs - turnaroundNs0;
    r.turnarounds = form->Turnarounds - turnarounds0;
    scope->GaTrend1->OnInterval = interval;
    return r;
}

std::vector<double> PaintTimes(TScopeForm* scope, int records)
{
    scope->FormClose();
    for (int i = 0; i < records; ++i)
        scope->GaTrend1->AddDigit({i % 6000, (i * 7) % 6000, 100 + i % 50, 3100, 220, 5, 0, i % 9});
    scope->setWindowState(Qt::WindowNoState);
    scope->resize(1920, 1080);
    scope->show();
    QCoreApplication::processEvents();
    std::vector<double> times;
    QElapsedTimer clock;
    constexpr int kWarmUp = 3; // the first showing builds font and glyph caches once
    constexpr int kFrames = 60;
    for (int i = 0; i < kWarmUp + kFrames; ++i) {
        // Each frame shows another stretch of the recording.
        scope->TrendScrollBar->setMaximum(records + 100);
        scope->TrendScrollBar->setValue((records / (kWarmUp + kFrames)) * i);
        clock.start();
        scope->TrendScrollBarChange();
        const QPixmap frame = scope->grab();
        if (i >= kWarmUp)
            times.push_back(clock.nsecsElapsed() / 1e6);
    }
    return times;
}

int Run(const Options& o)
{
    QTemporaryDir folder;
    QFile map(folder.filePath(QStringLiteral("ports.map")));
    if (!map.open(QIODevice::WriteOnly))
        return Fail(QStringLiteral("cannot write ports.map"));
    map.write("1=" + o.port.toLocal8Bit() + "\n");
    map.close();
    platform::SetProgramFolderForTests(folder.path());
    platform::ScriptedDialogs dialogs;

    TLogoForm logo;
    StoreEnglishDefaults(logo);
    LogoForm = &logo;
    forms::CreateForms();
    TMainForm* form = MainForm;
    TScopeForm* scope = ScopeForm;

    form->ApdComPort1->SetComNumber(1);
    form->ApdComPort1->SetBaud(o.baud);
    form->ApdComPort1->SetDatabits(o.dataBits);
    form->ApdComPort1->SetParity(o.parity == 'E'   ? TApdComPort::pEven
                                 : o.parity == 'O' ? TApdComPort::pOdd
                                                   : TApdComPort::pNone);
    form->ApdComPort1->SetStopbits(o.stopBits);
    form->ModbusMode = o.rtu ? 1 : 0;
    form->Initial();
    form->TxTimer->start();
    int result = 0;
    if (!RunUntil([&] { return form->AddressInfo.NewStatus == 1; }, 60000)) {
        result = Fail(QStringLiteral("identification did not end within 60 s"));
    } else {
        const int series = form->AddressInfo.DriveSeries;
        const int cycleRequests = series == 0 || series == 2 ? 2 : 1;
        Recording r;
        platform::DialogService::QueueModal([&](QDialog*) {
            const auto powers = scope->ChannelPowers();
            for (int c = 0; c < 8; ++c) {
                powers[c]->SetActive(c < o.channels);
                scope->ChannelPowerClick(c + 1);
            }
            r = Record(form, scope, o, cycleRequests);
            return int(platform::mrOk);
        });
        form->TrendTransparentButtonClick(form);

        const int bits = 1 + o.dataBits + (o.parity == 'N' ? 0 : 1) + o.stopBits;
        const double cycleCharacters = r.cycles ? double(r.characters) / double(r.cycles) : 0;
        // RTU: 3.5 characters of silence end every frame, request and reply.
        const double cycleGaps = o.rtu ? 3.5 * 2 * double(r.requests) / std::max<qint64>(1, r.cycles) : 0;
        const double cycleWire = (cycleCharacters + cycleGaps) * bits / o.baud;
        const double samples = r.seconds > 0 ? double(r.cycles) / r.seconds : 0;
        const double wireSamples = cycleWire > 0 ? 1.0 / cycleWire : 0;
        const double ratio = wireSamples > 0 ? samples / wireSamples : 0;
        // As link_bench: the RTU silence counted once per request.
        const double wireSeconds =
            (double(r.characters) + (o.rtu ? 3.5 * double(r.requests) : 0.0)) * bits / o.baud;
        const double overhead = r.requests ? (r.seconds - wireSeconds) * 1000.0 / double(r.requests) : 0;

        std::printf("series=%d\nchannels_on=%d\n", series, o.channels);
        Figure("seconds", r.seconds);
        std::printf("status_records=%lld\n", static_cast<long long>(r.cycles));
        Figure("samples_per_s", samples);
        Figure("wire_samples_per_s", wireSamples);
        Figure("samples_ratio", ratio);
        Goal("samples_ratio", ratio, 0.9, false);
        Figure("records_per_s", r.seconds > 0 ? r.records / r.seconds : 0);
        Figure("fresh_records_ratio", r.records ? double(r.freshRecords) / r.records : 0);
        Figure("overhead_ms", overhead);
        Goal("overhead_ms", overhead, 1.0, true);
        // The program's own share of it: from a reply's last byte to the next frame written.
        Figure("turnaround_ms", r.turnarounds ? double(r.turnaroundNs) / 1e6 / double(r.turnarounds) : 0);
        Figure("tick_ms_avg", r.ticks ? r.tickMsTotal / r.ticks : 0);
        Figure("tick_ms_max", r.tickMsMax);
        Figure("ticks_per_s", r.seconds > 0 ? r.ticks / r.seconds : 0);
        Figure("cpu_percent", r.seconds > 0 ? 100.0 * r.cpuSeconds / r.seconds : 0, "%.1f");

        form->TxTimer->stop();
        form->RxTimer->stop();
        const std::vector<double> paints = PaintTimes(scope, o.records);
        const double p95 = Percentile(paints, 0.95);
        std::printf("frame_ms=16.000\n");
        Figure("paint_ms_p95", p95);
        Figure("paint_ms_max", paints.empty() ? 0 : *std::max_element(paints.begin(), paints.end()));
        Goal("paint_ms_p95", p95, 16.0, true);
        // The print window's preview at zoom 1 over the same records.
        PrintForm->FirstRecEdit->setText(QStringLiteral("0"));
        PrintForm->FirstRecEditKeyPress();
        PrintForm->LastRecEdit->setText(QString::number(o.records - 1));
        PrintForm->LastRecEditKeyPress();
        PrintForm->ZoomComboBox->setCurrentIndex(9); // "100"
        PrintForm->resize(1200, 900);
        PrintForm->show();
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        PrintForm->RefreshPreview();
        const QPixmap preview = PrintForm->PaintBox1->grab();
        Figure("preview_paint_ms", clock.nsecsElapsed() / 1e6);
        if (!AllGoalsMet)
            result = 1;
    }
    form->TxTimer->stop();
    form->RxTimer->stop();
    forms::DestroyForms();
    LogoForm = nullptr;
    platform::SetProgramFolderForTests(QString());
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Options options;
    QString error;
    if (!Parse(app.arguments().mid(1), options, error)) {
        std::fprintf(stderr,
                     "scope_bench: %s\nusage: scope_bench --port PATH --mode ascii|rtu --baud B "
                     "[--data-bits 7|8] [--parity N|E|O] [--stop-bits 1|2] [--seconds S] "
                     "[--channels N] [--records R]\n",
                     qPrintable(error));
        return 2;
    }
    return Run(options);
}
