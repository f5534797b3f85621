#pragma once
// The program itself (build/bin/torquin) run as a process of its own: whether it is up. Its main
// thread sleeps in the event loop's wait (a poll) only once it is up or while a question of its
// start waits for an answer; a start at work is seen running or in other calls.
#include "support/EventLoop.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <sys/syscall.h>

namespace testsupport {

inline bool WaitsInItsEventLoop(qint64 pid)
{
    QFile syscall(QStringLiteral("/proc/%1/syscall").arg(pid));
    if (!syscall.open(QIODevice::ReadOnly))
        return false;
    bool ok = false;
    const long number = syscall.readAll().split(' ').value(0).trimmed().toLong(&ok);
#ifdef SYS_poll
    if (ok && number == SYS_poll)
        return true;
#endif
    return ok && number == SYS_ppoll;
}

// Seen there at nearly every look for a while: its timers wake it briefly now and then, while a
// start at work is seldom there at all. False at once when the process ends meanwhile.
inline bool SettlesInItsEventLoop(const QProcess& process, int deadlineMs = 60000)
{
    QElapsedTimer window;
    int looks = 0, waiting = 0;
    bool settled = false;
    WaitUntil([&] {
        if (process.state() == QProcess::NotRunning)
            return true;
        if (!window.isValid())
            window.start();
        ++looks;
        waiting += WaitsInItsEventLoop(process.processId()) ? 1 : 0;
        if (window.elapsed() < 300)
            return false;
        settled = waiting * 10 >= looks * 9;
        window.invalidate();
        looks = waiting = 0;
        return settled;
    }, deadlineMs);
    return settled && process.state() != QProcess::NotRunning;
}

} // namespace testsupport
