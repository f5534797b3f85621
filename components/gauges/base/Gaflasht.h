#pragma once
// The timer component of the gauge library's flash service: calls OnTimer every Interval
// milliseconds on the GUI thread. It ticks from a QTimer on the GUI thread, so nothing ever has
// to be handed over from another thread and destruction never waits.
//
// Time comes from a replaceable clock: tests install a manual clock, which also stops the
// QTimer, and run ticks themselves (StepFlashForTests in _gaflash.h).
#include "platform/Object.h"

#include <QObject>
#include <QThread>
#include <QtGlobal>
#include <functional>

class QTimer;

// Where the flash service reads the time. TickCount is a monotonic millisecond count (64 bits,
// so it never wraps); WallMs is the wall clock in milliseconds since the epoch.
class TGaFlashClock {
public:
    virtual ~TGaFlashClock() = default;
    virtual quint64 TickCount() const = 0;
    virtual qint64 WallMs() const = 0;
};

// A clock that only moves when told to (tests).
class TGaManualFlashClock : public TGaFlashClock {
public:
    quint64 Tick = 1000;
    qint64 Wall = 1'700'000'000'000;
    quint64 TickCount() const override { return Tick; }
    qint64 WallMs() const override { return Wall; }
    void Advance(qint64 ms) { Tick += quint64(ms); Wall += ms; }
};

// The clock in use: the system's unless a test installed its own.
const TGaFlashClock& FlashClock();
// Installs a test clock (nullptr restores the system clock). While a test clock is installed,
// no TGaFlash ticks by itself; the test runs ticks explicitly.
void SetFlashClockForTests(TGaFlashClock* clock);
bool FlashClockIsManual();

class TGaFlash : public QObject {
    Q_OBJECT
public:
    using TNotifyEvent = platform::TNotifyEvent;

    explicit TGaFlash(QObject* AOwner = nullptr);
    ~TGaFlash() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    unsigned Interval() const { return FInterval; }
    void SetInterval(unsigned Value);
    // Kept for the published interface; the tick runs on the GUI thread, so it has no effect.
    QThread::Priority ThreadPriority() const { return FThreadPriority; }
    void SetThreadPriority(QThread::Priority Value);
    const TNotifyEvent& OnTimer() const { return FOnTimer; }
    void SetOnTimer(TNotifyEvent Value);

    // One tick: calls OnTimer when enabled and assigned.
    virtual void Timer();
    // Held: the QTimer does not run although the component is enabled (nothing that listens
    // is shown); an explicit Timer() call still delivers.
    bool Held() const { return FHeld; }
    void SetHeld(bool Value);
    // Starts or stops the QTimer to match Enabled, Held, Interval, OnTimer and the clock mode.
    void UpdateTimer();
    // While ticking: the next tick comes `ms` from now (at least 1), the ticks after it every
    // Interval again unless set anew. A caller that knows nothing is due sooner sleeps longer.
    void TickAfter(qint64 ms);
    // While ticking: the next tick comes within one Interval (something new may be due soon).
    void TickSoon();
    bool Ticking() const;

private:
    bool FEnabled = true;
    bool FHeld = false;
    unsigned FInterval = 16;
    TNotifyEvent FOnTimer;
    QThread::Priority FThreadPriority = QThread::NormalPriority;
    QTimer* FTimer = nullptr;
    bool FDestroying = false;
};
