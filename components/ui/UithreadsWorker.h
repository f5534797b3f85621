#pragma once
// The worker threads behind TUiTimer (thread mode) and TUiThread. A worker either waits an
// interval between ticks (timer) or runs its tick again at once (thread). In synchronised mode
// a tick is handed to the GUI thread and the worker waits until it has run, so ticks never
// overlap; every wait also ends on suspend or stop, so stopping is prompt and never deadlocks,
// whatever the GUI thread is doing. Only Qt Core is needed here.
#include <QObject>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class TUiWorkerThread : public QThread {
public:
    using TickFunction = std::function<void()>;

    // Context: an object living on the GUI thread; synchronised ticks are queued to it and
    // are dropped if it is destroyed first. Paced: wait Interval ms before each tick.
    TUiWorkerThread(QObject* Context, TickFunction Tick, bool Paced);
    ~TUiWorkerThread() override; // stops and joins

    void SetInterval(unsigned Ms);
    unsigned Interval() const;
    void SetSyncEvent(bool Value) { FSyncEvent = Value; }
    bool SyncEvent() const { return FSyncEvent; }

    // Suspend: no further ticks until Resume; the thread stays. Resume starts the thread the
    // first time. Both only from the GUI thread.
    void Suspend();
    void Resume(QThread::Priority Priority = QThread::InheritPriority);
    bool Suspended() const;
    // Asks the thread to end, wakes it and waits for it (never longer than one tick that is
    // already running on the worker itself).
    void Stop();
    // Ticks delivered so far (tests and diagnostics).
    quint64 TickCount() const;

protected:
    void run() override;

private:
    struct State;
    bool WaitInterval(std::unique_lock<std::mutex>& Lock);
    void HandToContext(std::unique_lock<std::mutex>& Lock);

    std::shared_ptr<State> FState;
    QObject* FContext;
    bool FPaced;
    std::atomic<bool> FSyncEvent{true};
};

// Thread of TUiTimer: waits Interval ms (1000 at creation) between ticks.
class TUiTimerThread : public TUiWorkerThread {
public:
    TUiTimerThread(QObject* Context, TickFunction Tick) : TUiWorkerThread(Context, std::move(Tick), true) {}
};

// Thread of TUiThread: calls its handler over and over; the handler paces itself.
class TUiSystemThread : public TUiWorkerThread {
public:
    TUiSystemThread(QObject* Context, TickFunction Tick) : TUiWorkerThread(Context, std::move(Tick), false) {}
};
