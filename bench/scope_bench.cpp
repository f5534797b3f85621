// The trend window's pace: the program's own main window, offscreen, against the drive on --port
// (the simulated drive at the line's pace, or a real one). It goes on line as link_bench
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
#include "LinkBenchSupport.h"

#include "app/Forms.h"
#include "app/MainForm.h"
#include "components/gauges/trend/Gatrend.h"
#include "components/ui/Uibuttons.h"
#include "diagnostics/Print.h"
#include "diagnostics/Scope.h"
#include "platform/DialogService.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace benchlink;

constexpr const char* kBench = "scope_bench";

struct Options {
    LineOptions line;
    int seconds = 30;
    int channels = 8;
    int records = 100000;
};

bool Parse(const QStringList& args, Options& o, QString& error)
{
    return ParseCommandLine(args, &o.line,
                            {{"--seconds", false, WholeNumber(o.seconds, 1, INT_MAX)},
                             {"--channels", false, WholeNumber(o.channels, 0, 8)},
                             {"--records", false, WholeNumber(o.records, 0, INT_MAX)}},
                            error);
}

int Fail(const QString& reason)
{
    return benchlink::Fail(kBench, reason);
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
    WireCount wire;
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
    const WireCount before = WireCount::Of(form);
    const qint64 requests0 = before.requests;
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
    r.wire = WireCount::Of(form) - before;
    r.requests = r.wire.requests;
    r.characters = r.wire.Characters();
    r.cycles = r.requests / cycleRequests;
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
    ProgramWindows windows(o.line.port);
    if (!windows.Ready())
        return Fail(QStringLiteral("cannot write ports.map"));
    TMainForm* form = MainForm;
    TScopeForm* scope = ScopeForm;

    StartLikeAccept(form, o.line);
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

        const int bits = o.line.BitsPerCharacter();
        const double cycleCharacters = r.cycles ? double(r.characters) / double(r.cycles) : 0;
        // RTU: 3.5 characters of silence end every frame, request and reply.
        const double cycleGaps = o.line.rtu ? 3.5 * 2 * double(r.requests) / std::max<qint64>(1, r.cycles) : 0;
        const double cycleWire = (cycleCharacters + cycleGaps) * bits / o.line.baud;
        const double samples = r.seconds > 0 ? double(r.cycles) / r.seconds : 0;
        const double wireSamples = cycleWire > 0 ? 1.0 / cycleWire : 0;
        const double ratio = wireSamples > 0 ? samples / wireSamples : 0;
        // As link_bench: the RTU silence counted once per request.
        const double wireSeconds = WireSeconds(o.line, r.characters, r.requests);
        const double overhead = OverheadMs(r.seconds, wireSeconds, r.requests);

        std::printf("series=%d\nchannels_on=%d\n", series, o.channels);
        PrintFigure("seconds", r.seconds);
        std::printf("status_records=%lld\n", static_cast<long long>(r.cycles));
        PrintFigure("samples_per_s", samples);
        PrintFigure("wire_samples_per_s", wireSamples);
        PrintFigure("samples_ratio", ratio);
        Goal("samples_ratio", ratio, 0.9, false);
        PrintFigure("records_per_s", r.seconds > 0 ? r.records / r.seconds : 0);
        PrintFigure("fresh_records_ratio", r.records ? double(r.freshRecords) / r.records : 0);
        PrintFigure("overhead_ms", overhead);
        Goal("overhead_ms", overhead, 1.0, true);
        // The program's own share of it: from a reply's last byte to the next frame written.
        PrintFigure("turnaround_ms", r.wire.TurnaroundMs());
        PrintFigure("tick_ms_avg", r.ticks ? r.tickMsTotal / r.ticks : 0);
        PrintFigure("tick_ms_max", r.tickMsMax);
        PrintFigure("ticks_per_s", r.seconds > 0 ? r.ticks / r.seconds : 0);
        PrintFigure("cpu_percent", r.seconds > 0 ? 100.0 * r.cpuSeconds / r.seconds : 0, "%.1f");

        form->TxTimer->stop();
        form->RxTimer->stop();
        const std::vector<double> paints = PaintTimes(scope, o.records);
        const double p95 = Percentile(paints, 0.95);
        std::printf("frame_ms=16.000\n");
        PrintFigure("paint_ms_p95", p95);
        PrintFigure("paint_ms_max", paints.empty() ? 0 : *std::max_element(paints.begin(), paints.end()));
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
        PrintFigure("preview_paint_ms", clock.nsecsElapsed() / 1e6);
        if (!AllGoalsMet)
            result = 1;
    }
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    return BenchMain(argc, argv, kBench,
                     "scope_bench --port PATH --mode ascii|rtu --baud B "
                     "[--data-bits 7|8] [--parity N|E|O] [--stop-bits 1|2] [--seconds S] "
                     "[--channels N] [--records R]",
                     [&](const QStringList& args, QString& error) { return Parse(args, options, error); },
                     [&] { return Run(options); });
}
