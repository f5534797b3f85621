/*
 * Keeps two components calling a handler: one at an interval, from a GUI-thread timer or a worker,
 * the other without pause from a worker. Setters that need a restart call UpdateTimer or
 * UpdateThreadParams, which stop the mechanism and start it again only if the component is enabled
 * and has a handler. Ticks come back through Timer or ExecuteEvent, which check the enabled flag
 * and copy the handler under FHandlerLock, since a tick may arrive on the worker. A standard or
 * unknown exception from a handler is logged and the ticking goes on.
 */
#include "components/ui/Uithreads.h"

#include <QTimerEvent>
#include <QtDebug>
#include <climits>
#include <exception>

// Call it only from within a catch block: the bare throw raises the current exception again, and
// without one the program terminates.
void UiHandleException(const char* Where)
{
    try {
        throw;
    } catch (const std::exception& e) {
        qWarning("%s: %s", Where, e.what());
    } catch (...) {
        qWarning("%s: unknown exception", Where);
    }
}

// ---- TUiTimer ----

TUiTimer::TUiTimer(QObject* AOwner) : TUiComponent(AOwner) {}

TUiTimer::~TUiTimer()
{
    // The flag and the handler go first, so that a tick arriving late finds nothing to call; then
    // DestroyTimer joins the worker while the members it uses still exist.
    FEnabled = false;
    {
        std::lock_guard lock(FHandlerLock);
        FOnTimer = nullptr;
    }
    DestroyTimer();
}

void TUiTimer::Loaded()
{
    UpdateTimer();
}

void TUiTimer::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    // Switching off leaves the mechanism running; Timer drops its ticks until the flag is set
    // again.
    if (Value)
        UpdateTimer();
}

void TUiTimer::SetInterval(unsigned Value)
{
    if (Value == FInterval)
        return;
    FInterval = Value;
    if (FEnabled)
        UpdateTimer();
}

void TUiTimer::SetSyncEvent(bool Value)
{
    FSyncEvent = Value;
    if (FTimerThread)
        FTimerThread->SetSyncEvent(Value);
}

void TUiTimer::SetTimerType(TUiTimerType Value)
{
    if (Value == FTimerType)
        return;
    // Clearing the old mechanism makes the next UpdateTimer create one of the new type, on which
    // its unchecked use of FTimerThread relies.
    DestroyTimer();
    FTimerType = Value;
    if (FEnabled)
        UpdateTimer();
}

void TUiTimer::SetPriority(QThread::Priority Value)
{
    if (Value == FPriority)
        return;
    FPriority = Value;
    if (FTimerType == ttThread && FEnabled)
        UpdateTimer();
}

TUiTimer::TNotifyEvent TUiTimer::OnTimer() const
{
    std::lock_guard lock(FHandlerLock);
    return FOnTimer;
}

void TUiTimer::SetOnTimer(TNotifyEvent Value)
{
    bool changedAssignment;
    {
        std::lock_guard lock(FHandlerLock);
        changedAssignment = bool(FOnTimer) != bool(Value);
        FOnTimer = std::move(Value);
    }
    // Called after the lock is released, because UpdateTimer reads the handler through OnTimer,
    // which takes the same non-recursive mutex. Replacing one handler with another leaves the
    // current interval undisturbed.
    if (changedAssignment)
        UpdateTimer();
}

void TUiTimer::CreateTimer()
{
    if (FTimerType == ttThread) {
        FTimerThread = std::make_unique<TUiTimerThread>(this, [this] { Timer(); });
        FTimerThread->SetSyncEvent(FSyncEvent);
    }
    FTimerCreated = true;
}

void TUiTimer::DestroyTimer()
{
    if (!FTimerCreated)
        return;
    if (FWindowTimer) {
        killTimer(FWindowTimer);
        FWindowTimer = 0;
    }
    if (FTimerThread) {
        FTimerThread->Stop();
        FTimerThread.reset();
    }
    FTimerCreated = false;
}

void TUiTimer::UpdateTimer()
{
    if (!FTimerCreated)
        CreateTimer();
    const bool run = FInterval != 0 && FEnabled && bool(OnTimer());
    if (FTimerType == ttSystem) {
        if (FWindowTimer) {
            killTimer(FWindowTimer);
            FWindowTimer = 0;
        }
        if (run) {
            // startTimer takes an int, so an interval of 3000000000 is cut to 2147483647.
            FWindowTimer = startTimer(int(qMin<unsigned>(FInterval, INT_MAX)), Qt::PreciseTimer);
            if (FWindowTimer == 0)
                throw EOutOfResources("No timer resources left.");
        }
        return;
    }
    // Suspend also cancels a tick still queued to the GUI thread; when run is false the worker
    // stays parked.
    FTimerThread->Suspend();
    FTimerThread->SetInterval(FInterval);
    if (run)
        FTimerThread->Resume(FPriority);
}

bool TUiTimer::Ticking() const
{
    if (FTimerType == ttSystem)
        return FWindowTimer != 0;
    return FTimerThread && !FTimerThread->Suspended();
}

void TUiTimer::timerEvent(QTimerEvent* Event)
{
    if (Event->timerId() == FWindowTimer)
        Timer();
    else
        TUiComponent::timerEvent(Event);
}

void TUiTimer::Timer()
{
    if (!FEnabled)
        return;
    // A copy: the handler may destroy this timer.
    const TNotifyEvent handler = OnTimer();
    if (!handler)
        return;
    try {
        handler(this);
    } catch (...) {
        UiHandleException("TUiTimer.OnTimer");
    }
}

// ---- TUiThread ----

TUiThread::TUiThread(QObject* AOwner)
    : TUiComponent(AOwner), FSystemThread(std::make_unique<TUiSystemThread>(this, [this] { ExecuteEvent(this); }))
{
}

TUiThread::~TUiThread()
{
    FEnabled = false;
    // Joins the worker before the handler and its lock are destroyed.
    FSystemThread->Stop();
}

void TUiThread::Loaded()
{
    UpdateThreadParams();
}

void TUiThread::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    UpdateThreadParams();
}

void TUiThread::SetSyncEvent(bool Value)
{
    FSyncEvent = Value;
    FSystemThread->SetSyncEvent(Value);
}

void TUiThread::SetPriority(QThread::Priority Value)
{
    if (Value == FPriority)
        return;
    FPriority = Value;
    UpdateThreadParams();
}

TUiThread::TNotifyEvent TUiThread::OnExecute() const
{
    std::lock_guard lock(FHandlerLock);
    return FOnExecute;
}

void TUiThread::SetOnExecute(TNotifyEvent Value)
{
    bool changedAssignment;
    {
        std::lock_guard lock(FHandlerLock);
        changedAssignment = bool(FOnExecute) != bool(Value);
        FOnExecute = std::move(Value);
    }
    if (changedAssignment)
        UpdateThreadParams();
}

// Without a handler the worker would only spin, so it runs only while there is one.
void TUiThread::UpdateThreadParams()
{
    FSystemThread->Suspend();
    if (FEnabled && OnExecute())
        FSystemThread->Resume(FPriority);
}

void TUiThread::ExecuteEvent(QObject*)
{
    if (!FEnabled)
        return;
    const TNotifyEvent handler = OnExecute();
    if (!handler)
        return;
    try {
        handler(this);
    } catch (...) {
        UiHandleException("TUiThread.OnExecute");
    }
}
