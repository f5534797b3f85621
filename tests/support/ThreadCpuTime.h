#pragma once
// The calling thread's own CPU time: what a piece of work cost, which other work on a loaded
// machine does not inflate (wall-clock time also counts the moments the process was not run).
#include <QtGlobal>

#include <ctime>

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

} // namespace testsupport
