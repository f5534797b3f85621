#pragma once
// Work run in a forked child under a memory limit, for tests of files whose size or shape is
// hostile: a reader that would take gigabytes fails there, in the child, instead of taking the
// machine or the test program with it. The child may first build what it reads (its own memory,
// given back before the limit is set), then gets `allowanceBytes` of address space beyond what
// it uses at that moment (RLIMIT_AS), runs the work and hands its text back through a pipe:
//     const auto got = testsupport::RunLimited(512 << 20, 120000, [] { build... },
//                                              [] { return ReadSomething(); });
//     EXPECT_TRUE(got.Finished) << got.Why;
// The wait ends on the child's report or its end, with a deadline that holds on a busy machine
// (the child is killed when it passes). Under AddressSanitizer, whose shadow memory claims
// terabytes of address space, no limit is set and the child runs as it is.
#include "MemoryLimit.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <csignal>
#include <exception>
#include <functional>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace testsupport {

struct TLimitedResult {
    bool Finished = false; // the child reported and ended normally
    QString Text;          // what the work returned
    QString Why;           // otherwise: how the child ended, or that the deadline passed
    double Seconds = 0;    // from the limit set to the report, as the child measured it
    qint64 PeakKiB = 0;    // the child's peak resident size (VmHWM) after the work
    qint64 StartKiB = 0;   // its resident size as the work started (what it inherited and built)
};

inline double MonotonicSeconds()
{
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

inline TLimitedResult RunLimited(qint64 allowanceBytes, int deadlineMs, const std::function<void()>& prepare,
                                 const std::function<QString()>& work)
{
    TLimitedResult result;
    int fds[2];
    if (::pipe(fds) != 0) {
        result.Why = QStringLiteral("no pipe");
        return result;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        result.Why = QStringLiteral("no fork");
        return result;
    }
    if (pid == 0) {
        ::close(fds[0]);
        if (prepare)
            prepare();
        LimitGrowth(allowanceBytes);
        // The peak resident size from here on: what the work took, not what the child was given.
        if (QFile clear(QStringLiteral("/proc/self/clear_refs")); clear.open(QIODevice::WriteOnly))
            clear.write("5");
        const qint64 startKiB = ProcessStatusBytes("VmRSS") / 1024;
        const double start = MonotonicSeconds();
        // Nothing may leave the child but its report: an exception would run the rest of the
        // test program a second time.
        QString text;
        try {
            text = work();
        } catch (const std::exception& e) {
            const QByteArray what = QByteArray("an exception escaped: ") + e.what();
            [[maybe_unused]] const ssize_t n = ::write(fds[1], what.constData(), size_t(what.size()));
            ::_exit(4);
        } catch (...) {
            ::_exit(4);
        }
        const QByteArray report = QByteArray::number(MonotonicSeconds() - start, 'f', 3) + ' '
                                  + QByteArray::number(ProcessStatusBytes("VmHWM") / 1024) + ' '
                                  + QByteArray::number(startKiB) + ' ' + text.toUtf8();
        for (qsizetype done = 0; done < report.size();) {
            const ssize_t n = ::write(fds[1], report.constData() + done, size_t(report.size() - done));
            if (n <= 0)
                ::_exit(3);
            done += n;
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray report;
    const double end = MonotonicSeconds() + deadlineMs / 1000.0;
    bool late = false;
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        const int left = int((end - MonotonicSeconds()) * 1000);
        if (left <= 0) {
            late = true;
            break;
        }
        const int ready = ::poll(&p, 1, left);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        report.append(buffer, n);
    }
    ::close(fds[0]);
    if (late)
        ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (late) {
        result.Why = QStringLiteral("the deadline of %1 ms passed").arg(deadlineMs);
    } else if (WIFSIGNALED(status)) {
        result.Why = QStringLiteral("the child ended by signal %1").arg(WTERMSIG(status));
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        result.Why = QStringLiteral("the child ended with code %1 %2").arg(WEXITSTATUS(status)).arg(QString::fromUtf8(report));
    } else {
        const QList<QByteArray> parts = report.split(' ');
        result.Finished = parts.size() >= 3;
        result.Seconds = parts.value(0).toDouble();
        result.PeakKiB = parts.value(1).toLongLong();
        result.StartKiB = parts.value(2).toLongLong();
        result.Text = QString::fromUtf8(report.mid(parts.value(0).size() + parts.value(1).size() + parts.value(2).size() + 3));
    }
    return result;
}

} // namespace testsupport
