#pragma once
// Another program that keeps a folder changing, and a measure of how busy that keeps the event
// loop; shared by the second file list's test and its benchmark.
//     testsupport::FolderChurn churn(folder, 6);     // a name made or removed every 6 ms
//     const auto busy = testsupport::MeasureEventLoopBusy(15000);
//     churn.Stop();                                   // churn.LastName() is in the folder
#include "ThreadCpuTime.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QString>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <thread>
#include <unistd.h>

namespace testsupport {

// Name n is made, then name n - 1 removed ("churn0", "churn1", ...), one change every paceMs.
class FolderChurn {
public:
    FolderChurn(const QString& folder, int paceMs)
        : FThread([this, base = QFile::encodeName(folder + QStringLiteral("/churn")), paceMs] {
              for (int n = 0; !FStop; ++n) {
                  if (n % 2 == 0) {
                      const int fd = ::open((base + QByteArray::number(n / 2)).constData(),
                                            O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
                      if (fd >= 0)
                          ::close(fd);
                      FMade = n / 2 + 1;
                  } else if (n / 2 > 0) {
                      ::unlink((base + QByteArray::number(n / 2 - 1)).constData());
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(paceMs));
              }
          })
    {
    }
    ~FolderChurn() { Stop(); }
    FolderChurn(const FolderChurn&) = delete;
    FolderChurn& operator=(const FolderChurn&) = delete;

    void Stop()
    {
        FStop = true;
        if (FThread.joinable())
            FThread.join();
    }
    // The newest name made; after Stop it is in the folder.
    QString LastName() const { return QStringLiteral("churn%1").arg(FMade - 1); }

private:
    std::atomic<bool> FStop{false};
    std::atomic<int> FMade{0};
    std::thread FThread;  // last: it starts once the flags exist
};

struct EventLoopBusy {
    qint64 busyMs = 0;  // the event loop's own work: its thread's CPU time over the window
    qint64 totalMs = 0; // the window, wall-clock
    // How late a 5 ms timer fired, added up. Beside the loop's work this counts every moment the
    // process was not scheduled, so on a loaded machine it reads high for a list that is idle:
    // shown for comparison, never a bound.
    qint64 lateMs = 0;
};

// Runs the event loop (on the calling thread, the one that owns the list) for ms and measures
// what it cost: that thread's own CPU time, which a machine busy with other work does not
// inflate. A 5 ms timer probes meanwhile; onProbe runs at each firing (to sample what else the
// caller watches), and its lateness is added up in lateMs.
inline EventLoopBusy MeasureEventLoopBusy(int ms, const std::function<void()>& onProbe = {})
{
    constexpr int kProbeMs = 5;
    EventLoopBusy result;
    QElapsedTimer clock;
    qint64 last = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        result.lateMs += std::max<qint64>(0, now - last - kProbeMs);
        last = now;
        if (onProbe)
            onProbe();
    });
    QEventLoop loop;
    const qint64 cpuBefore = ThreadCpuNs();
    clock.start();
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    probe.start(kProbeMs);
    loop.exec();
    probe.stop();
    result.totalMs = clock.elapsed();
    result.busyMs = (ThreadCpuNs() - cpuBefore) / 1000000;
    return result;
}

} // namespace testsupport
