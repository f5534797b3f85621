#pragma once
// The one source of the current time. Code that stamps or measures time asks here, so that tests
// can put a clock of their own in place of the system's.
#include <QDateTime>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime Now() const = 0;     // local wall-clock time
    virtual qint64 ElapsedMs() const = 0;  // monotonic milliseconds from an arbitrary start
};

// The time of the clock in use.
QDateTime Now();
qint64 ElapsedMs();

// Tests install their own clock; nullptr restores the system clock. The caller keeps ownership.
void SetClockForTests(const Clock* clock);

// A clock that moves only when told to.
class ManualClock : public Clock {
public:
    explicit ManualClock(const QDateTime& start = QDateTime(QDate(2024, 1, 1), QTime(0, 0)))
        : now_(start) {}
    QDateTime Now() const override { return now_.addMSecs(elapsed_); }
    qint64 ElapsedMs() const override { return elapsed_; }
    void Advance(qint64 ms) { elapsed_ += ms; }

private:
    QDateTime now_;
    qint64 elapsed_ = 0;
};

} // namespace platform
