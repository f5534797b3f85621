/*
 * Runs a tick function again and again on a thread of its own, either directly or by queuing each
 * tick to the context object's thread and waiting for it. Suspend, Resume and Stop change flags in
 * the shared State under its mutex and then notify Wake; the loop in run sleeps on Wake and checks
 * those flags after each wait. A queued tick carries a sequence number that must still equal
 * Pending when it runs, so Suspend and Stop cancel it by clearing Pending.
 */
#include "components/ui/UithreadsWorker.h"

#include <QCoreApplication>
#include <chrono>
#include <condition_variable>
#include <mutex>

// Shared with the queued hand-offs, so that a hand-off that runs after its worker is gone (or
// whose handler destroys the worker) still finds valid state.
struct TUiWorkerThread::State {
    std::mutex Mutex;
    std::condition_variable Wake;
    TickFunction Tick;
    unsigned Interval = 1000;
    bool Suspended = true;
    bool Stopping = false;
    quint64 Pending = 0; // sequence number of the hand-off the worker waits for, 0 = none
    // Incremented before use, so numbers start at 1 and 0 stays free for none.
    quint64 LastSeq = 0;
    std::atomic<quint64> Ticks{0};
};

namespace {
bool ApplicationTerminating()
{
    return QCoreApplication::closingDown();
}
} // namespace

TUiWorkerThread::TUiWorkerThread(QObject* Context, TickFunction Tick, bool Paced)
    : FState(std::make_shared<State>()), FContext(Context), FPaced(Paced)
{
    FState->Tick = std::move(Tick);
}

TUiWorkerThread::~TUiWorkerThread()
{
    Stop();
}

void TUiWorkerThread::SetInterval(unsigned Ms)
{
    std::lock_guard lock(FState->Mutex);
    FState->Interval = Ms;
}

unsigned TUiWorkerThread::Interval() const
{
    std::lock_guard lock(FState->Mutex);
    return FState->Interval;
}

void TUiWorkerThread::Suspend()
{
    {
        std::lock_guard lock(FState->Mutex);
        FState->Suspended = true;
        FState->Pending = 0;
    }
    FState->Wake.notify_all();
}

void TUiWorkerThread::Resume(QThread::Priority Priority)
{
    {
        std::lock_guard lock(FState->Mutex);
        if (FState->Stopping)
            return;
        FState->Suspended = false;
    }
    FState->Wake.notify_all();
    if (!isRunning() && !isFinished())
        start(Priority);
    else if (Priority != QThread::InheritPriority && isRunning())
        setPriority(Priority);
}

bool TUiWorkerThread::Suspended() const
{
    std::lock_guard lock(FState->Mutex);
    return FState->Suspended;
}

void TUiWorkerThread::Stop()
{
    {
        std::lock_guard lock(FState->Mutex);
        FState->Stopping = true;
        FState->Pending = 0;
    }
    FState->Wake.notify_all();
    // A thread cannot join itself: when a tick on the worker calls Stop, run ends after that tick
    // returns.
    if (QThread::currentThread() != this) {
        wait();
        // The worker's last touch of the shared state happened under the lock; taking it here
        // orders everything after the join for tools that cannot see into the thread library.
        std::lock_guard lock(FState->Mutex);
    }
}

quint64 TUiWorkerThread::TickCount() const
{
    return FState->Ticks.load();
}

// True when the full interval passed: then a tick is due.
bool TUiWorkerThread::WaitInterval(std::unique_lock<std::mutex>& Lock)
{
    State& s = *FState;
    if (!FPaced)
        return true;
    const auto timeout = std::chrono::milliseconds(s.Interval);
    // wait_for returns the predicate's final value, so a stop or suspend gives false here and only
    // a full timeout gives true.
    return !s.Wake.wait_for(Lock, timeout, [&s] { return s.Stopping || s.Suspended; });
}

void TUiWorkerThread::HandToContext(std::unique_lock<std::mutex>& Lock)
{
    State& s = *FState;
    const quint64 seq = ++s.LastSeq;
    s.Pending = seq;
    std::weak_ptr<State> weak = FState;
    // The queued call takes this mutex on the other thread, so it must not stay locked here.
    Lock.unlock();
    QMetaObject::invokeMethod(
        FContext,
        [weak, seq] {
            const std::shared_ptr<State> state = weak.lock();
            if (!state)
                return;
            TickFunction tick;
            {
                std::lock_guard lock(state->Mutex);
                if (state->Pending != seq || state->Stopping || state->Suspended)
                    return; // cancelled while queued
                // Copied here and called without the lock, because the handler may call Suspend or
                // Stop, which take it.
                tick = state->Tick;
            }
            ++state->Ticks;
            tick();
            {
                std::lock_guard lock(state->Mutex);
                // Clears only its own hand-off. If tick 5 suspends and resumes the worker, that
                // may already be waiting for 6, and clearing Pending would cancel it.
                if (state->Pending == seq)
                    state->Pending = 0;
            }
            state->Wake.notify_all();
        },
        Qt::QueuedConnection);
    Lock.lock();
    s.Wake.wait(Lock, [&s, seq] { return s.Stopping || s.Suspended || s.Pending != seq; });
}

void TUiWorkerThread::run()
{
    State& s = *FState;
    std::unique_lock lock(s.Mutex);
    while (!s.Stopping) {
        if (s.Suspended) {
            s.Wake.wait(lock, [&s] { return s.Stopping || !s.Suspended; });
            continue;
        }
        // While the application shuts down no new ticks are made; the worker looks again every 10
        // ms and ends once Stop is called.
        if (ApplicationTerminating()) {
            s.Wake.wait_for(lock, std::chrono::milliseconds(10), [&s] { return s.Stopping; });
            continue;
        }
        if (!WaitInterval(lock))
            continue;
        if (FSyncEvent) {
            HandToContext(lock);
        } else {
            TickFunction tick = s.Tick;
            lock.unlock();
            ++s.Ticks;
            tick();
            lock.lock();
        }
    }
}
