/*
 * Answers the free time functions from an installed clock or, while none is installed, from a
 * system clock built at its first use.
 */
#include "platform/Clock.h"
#include <QElapsedTimer>

namespace platform {

namespace {

class SystemClock : public Clock {
public:
    SystemClock() { timer_.start(); }
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
    qint64 ElapsedMs() const override { return timer_.elapsed(); }

private:
    QElapsedTimer timer_;
};

const Clock& TheSystemClock()
{
    static const SystemClock clock;
    return clock;
}

// Borrowed and read without a lock; an installed clock must stay alive until it is replaced.
const Clock* installed = nullptr;

const Clock& Current()
{
    return installed ? *installed : TheSystemClock();
}

} // namespace

QDateTime Now()
{
    return Current().Now();
}

qint64 ElapsedMs()
{
    return Current().ElapsedMs();
}

void SetClockForTests(const Clock* clock)
{
    installed = clock;
}

} // namespace platform
