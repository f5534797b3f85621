// Trend recorder: records eight channels on the flash service's ticks into a million records,
// paints a full-size trend off screen, and saves and loads a million-record file next to plain
// file operations on the same bytes. Prints name=value lines with the bound of each.
#include "components/gauges/trend/Gatrend.h"
#include "platform/NumericLocale.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int Records = 1'000'000;
constexpr int TickMs = 100; // the shortest recording interval
constexpr double FrameMs = 16.0;
constexpr int FileRounds = 3;

void Print(const char* name, double value, const QString& bound, bool ok)
{
    std::printf("%s=%.3f %s ok=%d\n", name, value, bound.toUtf8().constData(), ok ? 1 : 0);
}

void Info(const char* name, double value)
{
    std::printf("%s=%.3f\n", name, value);
}

struct Spread {
    double average = 0, p95 = 0, worst = 0;
};

Spread SpreadOf(std::vector<double> ms)
{
    Spread s;
    if (ms.empty())
        return s;
    for (double v : ms)
        s.average += v / double(ms.size());
    std::sort(ms.begin(), ms.end());
    s.p95 = ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.95))];
    s.worst = ms.back();
    return s;
}

void Feed(TGaTrend& trend, int i)
{
    for (int c = 1; c <= TrendChannelCount; ++c)
        trend.GetChannel(c)->SetDigit(500 + int(450 * std::sin(i * 0.01 * c)));
}

// Full paints of the whole control (frame, scales, labels, curves) into an image.
Spread TimePaints(TGaTrend& trend, int rounds)
{
    QImage target(trend.size(), QImage::Format_RGB32);
    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i) {
        trend.SetCaption(QStringLiteral("Scope %1").arg(i)); // makes the next paint a full one
        QElapsedTimer timer;
        timer.start();
        trend.render(&target);
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    return SpreadOf(ms);
}

void ReportPaints(const char* what, const Spread& s)
{
    const QString bound = QStringLiteral("bound=%1").arg(FrameMs);
    Print(QStringLiteral("paint_ms_avg_%1").arg(what).toUtf8().constData(), s.average, bound, s.average < FrameMs);
    Print(QStringLiteral("paint_ms_p95_%1").arg(what).toUtf8().constData(), s.p95, bound, s.p95 < FrameMs);
    Info(QStringLiteral("paint_ms_worst_%1").arg(what).toUtf8().constData(), s.worst);
}

double MBps(qint64 bytes, qint64 ns)
{
    return ns > 0 ? bytes / 1e6 / (ns / 1e9) : 0.0;
}

template <typename F>
qint64 BestOf(F&& work)
{
    qint64 best = -1;
    for (int i = 0; i < FileRounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        const qint64 ns = timer.nsecsElapsed();
        best = best < 0 ? ns : std::min(best, ns);
    }
    return best;
}

TGaTrend* NewTrend(TGaTrend& into)
{
    into.resize(1600, 900);
    into.SetOptions({opCaption, opGrid, opCursorOnRec, opSeparator, opDate, opTime, opLeftScale,
                     opRightScale});
    into.SetLeftScaleCh(2);
    into.Loaded();
    into.SetStartRecording(false);
    into.show();
    TimePaints(into, 1);
    return &into;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::KeepNumbersInC();
    TGaManualFlashClock clock;
    SetFlashClockForTests(&clock);

    TGaTrend trend;
    NewTrend(trend);
    trend.SetMaxRecords(Records);
    trend.SetInterval(TickMs);

    // A small trend first: the paint time must not depend on the record count.
    for (int i = 0; i < 1000; ++i) {
        Feed(trend, i);
        trend.GetData();
    }
    ReportPaints("1k", TimePaints(trend, 60));

    // Recording: every service tick of TickMs records one record and draws its new column.
    trend.SetStartRecording(true);
    std::vector<double> ticks;
    ticks.reserve(Records);
    for (int i = 0; trend.RecordCount() < Records; ++i) {
        Feed(trend, i);
        QElapsedTimer tick;
        tick.start();
        StepFlashForTests(clock, 1, TickMs);
        ticks.push_back(tick.nsecsElapsed() / 1e6);
    }
    std::printf("records=%d\n", trend.RecordCount());
    const Spread recording = SpreadOf(ticks);
    const QString tickBound = QStringLiteral("bound=%1").arg(TickMs);
    Print("record_tick_ms_avg", recording.average, tickBound, recording.average < TickMs);
    Info("record_tick_ms_p95", recording.p95);
    Info("record_tick_ms_worst", recording.worst);
    // The rolling window trims a grid cell's worth of the million records at a time.
    ticks.clear();
    for (int i = 0; i < 3000; ++i) {
        Feed(trend, i);
        QElapsedTimer tick;
        tick.start();
        StepFlashForTests(clock, 1, TickMs);
        ticks.push_back(tick.nsecsElapsed() / 1e6);
    }
    trend.SetStartRecording(false);
    const Spread trimming = SpreadOf(ticks);
    Print("record_trimming_tick_ms_avg", trimming.average, tickBound, trimming.average < TickMs);
    Info("record_trimming_tick_ms_worst", trimming.worst);

    ReportPaints("1m_newest", TimePaints(trend, 60));
    trend.PaintRecords(0, trend.RecordCount() - 1);
    ReportPaints("1m_oldest", TimePaints(trend, 60));

    // Files: the best of a few rounds each, so that other work on the machine weighs less.
    QTemporaryDir dir;
    const QString saved = dir.filePath("million.trd");
    int saveRc = 0, loadRc = 0;
    const qint64 saveNs = BestOf([&] { saveRc = trend.SaveToFile(saved); });
    const qint64 bytes = QFileInfo(saved).size();
    QByteArray contents;
    const qint64 readNs = BestOf([&] {
        QFile f(saved);
        if (f.open(QIODevice::ReadOnly))
            contents = f.readAll();
    });
    const qint64 copyNs = BestOf([&] {
        QFile::remove(dir.filePath("copy.trd"));
        QFile::copy(saved, dir.filePath("copy.trd"));
    });
    // An atomic save makes its data durable before it replaces the file: the fair reference is
    // a plain write of the same bytes that does the same.
    const qint64 syncedWriteNs = BestOf([&] {
        QFile f(dir.filePath("plain.trd"));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            f.write(contents);
            f.flush();
            ::fsync(f.handle());
        }
    });
    TGaTrend loader;
    NewTrend(loader);
    const qint64 loadNs = BestOf([&] { loadRc = loader.LoadFromFileEx(saved, true); });

    std::printf("file_bytes=%lld save_rc=%d load_rc=%d loaded_records=%d\n", (long long)bytes,
                saveRc, loadRc, loader.RecordCount());
    const double copyMBps = MBps(bytes, copyNs);
    const double readMBps = MBps(bytes, readNs);
    const double writeMBps = MBps(bytes, syncedWriteNs);
    const double saveMBps = MBps(bytes, saveNs);
    const double loadMBps = MBps(bytes, loadNs);
    Info("plain_copy_MBps", copyMBps);
    Info("plain_synced_write_MBps", writeMBps);
    Info("plain_read_MBps", readMBps);
    Print("save_MBps", saveMBps,
          QStringLiteral("bound>=%1 (half the plain synced write)").arg(writeMBps / 2, 0, 'f', 1),
          saveMBps >= writeMBps / 2);
    Print("load_MBps", loadMBps, QStringLiteral("bound>=%1 (half the plain read)").arg(readMBps / 2, 0, 'f', 1),
          loadMBps >= readMBps / 2);
    SetFlashClockForTests(nullptr);
    return 0;
}
