// The monitor window's pace against the drive on --port (the simulated drive at the line's
// pace, or a real one): the program's own main window goes on line, the monitor opens
// at 1920 x 1080 and starts sampling, and for --seconds the status polls run while every new
// status record is sampled onto the five gauges and the trend and the window repaints. Then the
// same again with the keypad shown beside it (--keypad), its data timer running: the frames the
// keypad adds and the status-poll rate it leaves are measured in the same run.
//
//   monitor_bench --port PATH --mode ascii|rtu --baud B [--data-bits 7|8] [--parity N|E|O]
//                 [--stop-bits 1|2] [--seconds S] [--keypad]
//
// Figures, each with its bound and verdict: samples_per_s and wire_samples_per_s (what the wire
// allows), overhead_ms (what the link adds per request), tick_ms_* (one sample onto every
// gauge), paint_ms_* (one repaint of the window), and with --keypad keypad_requests_per_period
// (per period of the keypad's data timer, from its first read on) and poll_rate_ratio (the status-poll rate with the keypad shown over the rate without it).
// Exit code 0 with figures, 1 when the drive was not identified, 2 for a bad command line.
#include "LinkBenchSupport.h"

#include "app/MainForm.h"
#include "components/ui/Uibuttons.h"
#include "diagnostics/Keypad.h"
#include "diagnostics/Monitor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace benchlink;

constexpr const char* kBench = "monitor_bench";

struct Options {
    LineOptions line;
    double seconds = 5;
    bool keypad = false;
};

bool Parse(const QStringList& args, Options& o, QString& error)
{
    // The scope benchmark's spelling, --window monitor, is taken and dropped here.
    QStringList rest;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--window")) {
            if (i + 1 < args.size() && args[i + 1] == QLatin1String("monitor")) {
                ++i;
                continue;
            }
            error = QStringLiteral("only --window monitor is measured here");
            return false;
        }
        rest << args[i];
    }
    return ParseCommandLine(rest, &o.line,
                            {{"--keypad", true, [&](const QString&) { return o.keypad = true; }},
                             {"--seconds", false, [&](const QString& value) {
                                  bool ok = false;
                                  o.seconds = value.toDouble(&ok);
                                  return ok && o.seconds > 0;
                              }}},
                            error);
}

struct Phase {
    double seconds = 0;
    qint64 requests = 0;
    qint64 characters = 0;
    qint64 samples = 0; // status records sampled onto the gauges
    qint64 keypadRequests = 0;
    qint64 keypadTicks = 0; // the keypad's data-timer ticks
    std::vector<double> tickMs, paintMs;
};

// Runs for `seconds` with the monitor's own sampling tick (its data timer's handler, timed, then
// a repaint of the window, timed). Status polls are counted from the requests answered: the
// keypad's requests and, for series 0 and 2, the status-word read after each poll are not polls.
Phase Measure(TMainForm* form, double seconds)
{
    Phase p;
    const WireCount before = WireCount::Of(form);
    const qint64 keypad0 = TKeypadForm::RequestsQueued;
    QElapsedTimer clock;
    clock.start();
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        QElapsedTimer t;
        t.start();
        MonitorForm->GetDataTimerTimer(MonitorForm);
        p.tickMs.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        MonitorForm->repaint();
        p.paintMs.push_back(t.nsecsElapsed() / 1e6);
    });
    sampler.start(MonitorForm->GetDataTimer->interval());
    const QMetaObject::Connection ticks =
        QObject::connect(KeypadForm->GetDataTimer, &QTimer::timeout, [&] { ++p.keypadTicks; });
    RunUntil([&] { return clock.elapsed() >= qint64(seconds * 1000); }, int(seconds * 1000) + 5000);
    sampler.stop();
    QObject::disconnect(ticks);
    p.seconds = clock.nsecsElapsed() / 1e9;
    const WireCount phase = WireCount::Of(form) - before;
    p.requests = phase.requests;
    p.characters = phase.Characters();
    p.keypadRequests = TKeypadForm::RequestsQueued - keypad0;
    const int series = form->AddressInfo.DriveSeries;
    const qint64 perPoll = series == 0 || series == 2 ? 2 : 1;
    p.samples = std::max<qint64>(0, p.requests - p.keypadRequests) / perPoll;
    return p;
}

enum class Goal { Below, AtMost, AtLeast };

void Bound(const char* name, double value, double bound, Goal goal)
{
    const bool ok = goal == Goal::Below ? value < bound
                    : goal == Goal::AtMost ? value <= bound
                                           : value >= bound;
    std::printf("%s=%.3f\n%s_bound=%.3f\n%s_ok=%d\n", name, value, name, bound, name, ok ? 1 : 0);
}

int Run(const Options& o)
{
    ProgramWindows windows(o.line.port);
    if (!windows.Ready())
        return 1;
    TMainForm* form = MainForm;
    StartLikeAccept(form, o.line);
    int result = 0;
    if (!RunUntil([form] { return form->AddressInfo.NewStatus == 1; }, 60000)) {
        std::fprintf(stderr, "monitor_bench: the drive was not identified within 60 s\n");
        result = 1;
    } else {
        // The monitor as its launcher opens it, at full HD, sampling.
        form->OperatingMode = omMonitor;
        MonitorForm->setWindowState(Qt::WindowNoState);
        MonitorForm->resize(1920, 1080);
        MonitorForm->show();
        MonitorForm->StartUiPowerButton->SetActive(true);
        MonitorForm->StartUiPowerButtonClick(MonitorForm);
        // Its own timer's work is done, and timed, by the measuring tick instead.
        MonitorForm->GetDataTimer->stop();
        const Phase alone = Measure(form, o.seconds);
        const double wireSeconds = WireSeconds(o.line, alone.characters, alone.requests);
        const double perSample = alone.samples ? double(alone.requests) / alone.samples : 1;
        std::printf("samples=%lld\n", static_cast<long long>(alone.samples));
        std::printf("samples_per_s=%.3f\n", alone.samples / alone.seconds);
        std::printf("wire_samples_per_s=%.3f\n",
                    wireSeconds > 0 ? alone.samples / wireSeconds : 0.0);
        std::printf("requests_per_sample=%.3f\n", perSample);
        Bound("overhead_ms", OverheadMs(alone.seconds, wireSeconds, alone.requests), 1.0,
              Goal::Below);
        std::printf("tick_ms_p50=%.3f\ntick_ms_p95=%.3f\ntick_ms_max=%.3f\n",
                    Percentile(alone.tickMs, 0.5), Percentile(alone.tickMs, 0.95),
                    Percentile(alone.tickMs, 1.0));
        std::printf("paint_ms_p50=%.3f\n", Percentile(alone.paintMs, 0.5));
        const double frameMs = 16.0;
        std::printf("frame_ms=%.3f\n", frameMs);
        Bound("paint_ms_p95", Percentile(alone.paintMs, 0.95), frameMs, Goal::Below);
        std::printf("paint_ms_max=%.3f\n", Percentile(alone.paintMs, 1.0));
        if (o.keypad) {
            // The keypad reads once as it shows, then once a period of its data timer: counted
            // from its first read on, per period, the figure does not depend on the run's length
            // or on how late the timer ticks.
            const qint64 shown = TKeypadForm::RequestsQueued;
            KeypadForm->show();
            RunUntil([&] { return TKeypadForm::RequestsQueued > shown; }, 10000);
            const Phase beside = Measure(form, o.seconds);
            const double periods = double(beside.keypadTicks) / TKeypadForm::AuxPollTicks;
            std::printf("keypad_requests_per_s=%.3f\nkeypad_periods=%.3f\n",
                        beside.keypadRequests / beside.seconds, periods);
            Bound("keypad_requests_per_period",
                  periods >= 1 ? beside.keypadRequests / periods : 0.0, 1.05, Goal::AtMost);
            const double rateAlone = alone.samples / alone.seconds;
            const double rateBeside = beside.samples / beside.seconds;
            std::printf("poll_rate_alone=%.3f\npoll_rate_keypad=%.3f\n", rateAlone, rateBeside);
            Bound("poll_rate_ratio", rateAlone > 0 ? rateBeside / rateAlone : 0.0, 0.9, Goal::AtLeast);
            KeypadForm->close();
        }
        MonitorForm->close();
    }
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    return BenchMain(argc, argv, kBench,
                     "monitor_bench --port PATH --mode ascii|rtu "
                     "--baud B [--data-bits 7|8] [--parity N|E|O] [--stop-bits 1|2] "
                     "[--seconds S] [--window monitor] [--keypad]",
                     [&](const QStringList& args, QString& error) { return Parse(args, options, error); },
                     [&] { return Run(options); });
}
