#pragma once
// Tests never sleep to wait for the link or a timer: they run the event loop until a condition
// holds, with a generous deadline. A wait that succeeds returns at once, so the default deadline
// costs nothing; it is long because window timers and the link's ticks run late on a loaded
// two-core machine running several test programs at once. Each pass of the loop, here as in any
// other loop of the main thread, notes how long the machine held the thread back since the last
// (MainThreadHeldBack.h, started by the test main): ready to run and not run, as a busy machine
// holds it, not the pass's own work or its short sleep. A wait held to its bound is allowed that
// time (WaitBound.h).
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <functional>

namespace testsupport {

inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 20000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
    return true;
}

// Runs the event loop for a while (to show that something does NOT happen).
inline void Pump(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
}

// The timers that run below `owner` (its own and its children's), by object name: a window
// nobody sees runs none.
inline QStringList RunningTimers(const QObject* owner)
{
    QStringList running;
    for (const QTimer* timer : owner->findChildren<QTimer*>())
        if (timer->isActive())
            running << timer->objectName();
    return running;
}

} // namespace testsupport
