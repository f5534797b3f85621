#pragma once
// Another program that keeps a folder changing, and a measure of how busy that keeps the event
// loop; shared by the second file list's test and its benchmark.
//     testsupport::FolderChurn churn(folder, 6);     // a name made or removed every 6 ms
//     const auto busy = testsupport::MeasureEventLoopBusy(15000);
//     churn.Stop();                                   // churn.LastName() is in the folder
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
    qint64 busyMs = 0;
    qint64 totalMs = 0;
};

// Runs the event loop for ms and adds up how late a 5 ms timer fires: the time the loop was
// kept from its own work. onProbe runs at each firing (to sample what else the caller watches).
inline EventLoopBusy MeasureEventLoopBusy(int ms, const std::function<void()>& onProbe = {})
{
    constexpr int kProbeMs = 5;
    EventLoopBusy result;
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        result.busyMs += std::max<qint64>(0, now - last - kProbeMs);
        last = now;
        if (onProbe)
            onProbe();
    });
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    probe.start(kProbeMs);
    loop.exec();
    probe.stop();
    result.totalMs = clock.elapsed();
    return result;
}

} // namespace testsupport
