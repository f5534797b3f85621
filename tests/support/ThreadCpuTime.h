#pragma once
// The CPU time of a thread: the calling thread's own, for what a piece of work cost, which other
// work on a loaded machine does not inflate (wall-clock time also counts the moments the process
// was not run); and that of a thread of this process known by its name, for a thread the code
// under test starts and runs on its own (a serving loop that must wait, not spin).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <ctime>
#include <unistd.h>

namespace testsupport {

// The calling thread's CPU time so far, in nanoseconds.
inline qint64 ThreadCpuNs()
{
    timespec t {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The thread's CPU time `run` took, in milliseconds.
template <typename F>
double ThreadCpuMs(F&& run)
{
    const qint64 before = ThreadCpuNs();
    run();
    return (ThreadCpuNs() - before) / 1e6;
}

// The CPU time so far, in nanoseconds, of the thread of this process named `name` (as the system
// shows it: /proc/self/task/<tid>/comm, at most 15 characters); -1 when no thread bears the name.
// From the scheduler's own count where the kernel keeps it, else in clock ticks (10 ms).
inline qint64 NamedThreadCpuNs(const QByteArray& name)
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != name)
            continue;
        QFile schedstat(tasks.filePath(tid + QStringLiteral("/schedstat")));
        if (schedstat.open(QIODevice::ReadOnly))
            return schedstat.readAll().split(' ').value(0).toLongLong();
        QFile stat(tasks.filePath(tid + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            return -1;
        // utime and stime are the 14th and 15th fields; the name before them may hold spaces.
        const QByteArray all = stat.readAll();
        const QList<QByteArray> fields = all.mid(all.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 13)
            return -1;
        const qint64 ticks = fields[11].toLongLong() + fields[12].toLongLong();
        return ticks * (1000000000 / ::sysconf(_SC_CLK_TCK));
    }
    return -1;
}

} // namespace testsupport
