#pragma once
// A case that must stay within a memory bound runs in a child under a limit on its address
// space, so that a fault shows as the child failing (an allocation refused, the child ending by
// a signal) and never as this machine swapping. The child is this test program run again by
// GoogleTest's death test in its "threadsafe" style (a fresh process, not a fork of one with
// threads), which runs the case from its start up to the statement:
//
//     testsupport::RunInChild();
//     EXPECT_EXIT({ testsupport::LimitGrowth(512 << 20); ...; std::exit(ok ? 0 : 1); },
//                 ::testing::ExitedWithCode(0), "");
//
// What the child prints on standard error is shown when it fails.
#include "support/AddressSanitized.h"

#include <QByteArray>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/resource.h>

namespace testsupport {

// A field of /proc/self/status in bytes ("VmSize", "VmHWM"), or -1.
inline qint64 ProcessStatusBytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// The death tests of this case run in a fresh process.
inline void RunInChild()
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
}

// From now on this process's address space may grow by at most `bytes` beyond what it holds.
// Under AddressSanitizer, whose shadow memory claims terabytes of address space, no limit is set.
inline bool LimitGrowth(qint64 bytes)
{
#ifdef TORQUIN_ADDRESS_SANITIZED
    (void)bytes;
    return true;
#else
    const qint64 now = ProcessStatusBytes("VmSize");
    if (now < 0)
        return false;
    const struct rlimit limit {rlim_t(now + bytes), rlim_t(now + bytes)};
    return ::setrlimit(RLIMIT_AS, &limit) == 0;
#endif
}

} // namespace testsupport
