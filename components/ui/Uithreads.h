#pragma once
// The periodic tick of the animated Ui widgets (TUiTimer) and a component that runs a handler
// over and over on a worker (TUiThread). TUiTimer ticks either from a timer of the GUI thread
// (ttSystem) or from a worker thread of its own (ttThread, the default), whose ticks are handed
// to the GUI thread unless SyncEvent is off.
#include "components/ui/Uicontrols.h"
#include "components/ui/UithreadsWorker.h"

#include "platform/Object.h"

#include <QObject>
#include <QThread>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>

// Raised when the system refuses a timer.
class EOutOfResources : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum TUiTimerType { ttThread, ttSystem };

class TUiTimer : public TUiComponent {
public:
    using TNotifyEvent = platform::TNotifyEvent;

    explicit TUiTimer(QObject* AOwner = nullptr);
    ~TUiTimer() override;

    // Creates the mechanism once the owner has set the properties.
    virtual void Loaded();

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    unsigned Interval() const { return FInterval; }
    void SetInterval(unsigned Value);
    bool SyncEvent() const { return FSyncEvent; }
    void SetSyncEvent(bool Value);
    TUiTimerType TimerType() const { return FTimerType; }
    void SetTimerType(TUiTimerType Value);
    QThread::Priority Priority() const { return FPriority; }
    void SetPriority(QThread::Priority Value);
    TNotifyEvent OnTimer() const;
    // Setting a handler where there was none (or clearing it) updates the mechanism, so a
    // timer built in code ticks without a separate Loaded call.
    void SetOnTimer(TNotifyEvent Value);

    void UpdateTimer();
    // One tick: raises OnTimer when enabled and assigned; a failing handler is reported and
    // the ticking goes on.
    virtual void Timer();

    // Read-outs for tests: whether a mechanism exists, whether it is ticking, and the worker.
    bool TimerCreated() const { return FTimerCreated; }
    bool Ticking() const;
    const TUiTimerThread* TimerThread() const { return FTimerThread.get(); }

protected:
    void timerEvent(QTimerEvent* Event) override;

private:
    void CreateTimer();
    void DestroyTimer();

    std::atomic<bool> FEnabled{true};
    unsigned FInterval = 1000;
    TNotifyEvent FOnTimer;
    mutable std::mutex FHandlerLock; // OnTimer may be read on the worker
    int FWindowTimer = 0;            // timer id of the ttSystem mode
    bool FSyncEvent = true;
    TUiTimerType FTimerType = ttThread;
    std::unique_ptr<TUiTimerThread> FTimerThread;
    QThread::Priority FPriority = QThread::NormalPriority;
    bool FTimerCreated = false;
};

class TUiThread : public TUiComponent {
public:
    using TNotifyEvent = platform::TNotifyEvent;

    explicit TUiThread(QObject* AOwner = nullptr);
    ~TUiThread() override;

    virtual void Loaded();

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    bool SyncEvent() const { return FSyncEvent; }
    void SetSyncEvent(bool Value);
    QThread::Priority Priority() const { return FPriority; }
    void SetPriority(QThread::Priority Value);
    TNotifyEvent OnExecute() const;
    void SetOnExecute(TNotifyEvent Value);

    void UpdateThreadParams();
    void ExecuteEvent(QObject* Sender);
    const TUiSystemThread* SystemThread() const { return FSystemThread.get(); }

private:
    std::atomic<bool> FEnabled{true};
    bool FSyncEvent = true;
    QThread::Priority FPriority = QThread::NormalPriority;
    TNotifyEvent FOnExecute;
    mutable std::mutex FHandlerLock;
    std::unique_ptr<TUiSystemThread> FSystemThread;
};

// Reports an exception escaping a handler, as the application's handler would.
void UiHandleException(const char* Where);
