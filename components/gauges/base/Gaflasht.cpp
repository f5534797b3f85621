/*
 * Runs a callback from a QTimer whose start and stop conditions are all judged in UpdateTimer; the
 * setters call it after a relevant change. A static set of the live instances lets a clock switch
 * reach each of them. TickAfter and TickSoon only move the next tick of a timer that already runs
 * and never start a stopped one.
 */
#include "components/gauges/base/Gaflasht.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <climits>

namespace {

class SystemFlashClock : public TGaFlashClock {
public:
    SystemFlashClock() { Elapsed.start(); }
    // Offset so that the first tick count is not 0 (a due time of 0 would look "unset").
    quint64 TickCount() const override { return quint64(Elapsed.elapsed()) + 1000; }
    qint64 WallMs() const override { return QDateTime::currentMSecsSinceEpoch(); }

private:
    QElapsedTimer Elapsed;
};

TGaFlashClock* TestClock = nullptr;

QSet<TGaFlash*>& AllFlashes()
{
    static QSet<TGaFlash*> all;
    return all;
}

} // namespace

const TGaFlashClock& FlashClock()
{
    static SystemFlashClock system;
    return TestClock ? *TestClock : static_cast<const TGaFlashClock&>(system);
}

void SetFlashClockForTests(TGaFlashClock* clock)
{
    // The clock is not owned and must stay alive until another one or nullptr is installed.
    TestClock = clock;
    for (TGaFlash* flash : AllFlashes())
        flash->UpdateTimer();
}

bool FlashClockIsManual()
{
    return TestClock != nullptr;
}

TGaFlash::TGaFlash(QObject* AOwner) : QObject(AOwner), FTimer(new QTimer(this))
{
    FTimer->setTimerType(Qt::PreciseTimer);
    connect(FTimer, &QTimer::timeout, this, [this] { Timer(); });
    AllFlashes().insert(this);
}

TGaFlash::~TGaFlash()
{
    FDestroying = true;
    FEnabled = false;
    FOnTimer = nullptr;
    FTimer->stop();
    // Leaving the set keeps a later clock switch from calling a destroyed object.
    AllFlashes().remove(this);
}

void TGaFlash::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    UpdateTimer();
}

void TGaFlash::SetHeld(bool Value)
{
    if (Value == FHeld)
        return;
    FHeld = Value;
    UpdateTimer();
}

void TGaFlash::SetInterval(unsigned Value)
{
    if (Value == FInterval)
        return;
    FInterval = Value;
    UpdateTimer();
}

void TGaFlash::SetThreadPriority(QThread::Priority Value)
{
    if (Value == FThreadPriority)
        return;
    FThreadPriority = Value;
    UpdateTimer();
}

void TGaFlash::SetOnTimer(TNotifyEvent Value)
{
    // Swapping one handler for another leaves the running timer and its phase alone; only gaining
    // or losing a handler matters.
    const bool wasAssigned = bool(FOnTimer);
    FOnTimer = std::move(Value);
    if (wasAssigned != bool(FOnTimer))
        UpdateTimer();
}

void TGaFlash::Timer()
{
    if (FEnabled && !FDestroying && FOnTimer)
        FOnTimer(this);
}

void TGaFlash::UpdateTimer()
{
    // Stopping first means that any call made while ticking begins a full new interval.
    FTimer->stop();
    if (FInterval != 0 && FEnabled && !FHeld && FOnTimer && !FDestroying && !FlashClockIsManual())
        FTimer->start(int(qMin<unsigned>(FInterval, INT_MAX)));
}

void TGaFlash::TickAfter(qint64 ms)
{
    if (!FTimer->isActive())
        return;
    // The lower bound matters because a QTimer at 0 would fire on every pass of the event loop.
    FTimer->start(int(std::clamp<qint64>(ms, 1, INT_MAX)));
}

void TGaFlash::TickSoon()
{
    // At an interval of 16, a tick 500 ms away is pulled in to 16, while one 10 ms away stays.
    if (FTimer->isActive() && FTimer->remainingTime() > int(qMin<unsigned>(FInterval, INT_MAX)))
        FTimer->start(int(qMin<unsigned>(FInterval, INT_MAX)));
}

bool TGaFlash::Ticking() const
{
    return FTimer->isActive();
}
