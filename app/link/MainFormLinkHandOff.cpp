// The link changing hands: a window that hands the link back (or the main window handing it to
// a window) takes its requests with it, so that nothing it queued is sent on under another
// window's policy, to its station, with the main window's retries. A drive STOP still waiting
// goes once, under the policy it was queued with.
#include "app/link/MainFormLink.h"
#include "platform/ApdComPort.h"
#include "platform/LinkTick.h"
#include <QTimer>

void TMainFormLink::HandOffRequests(bool endInFlight)
{
    const bool awaited = RxTimer->isActive();
    if (endInFlight) {
        RxTimer->stop();
        sendAsked_ = false;
        replyAwaited_ = false;
    }
    bool front = true;
    for (TRequest& request : RequestQueue.TakeAll()) {
        const bool inFlight = front && awaited && request.Sent;
        front = false;
        if (inFlight && !endInFlight) {
            // Its reply is still taken, under its own policy, and ends it.
            request.Policy.Once = true;
            RequestQueue.Restore(request);
            continue;
        }
        if (!request.Sent && ChangesTheDrive(request)) {
            // A command the user gave is never lost; it goes once, as its window would send it.
            request.Policy.Once = true;
            RequestQueue.Restore(request);
            continue;
        }
        // In flight, waiting for a retry, or a read nobody will look at: its wait ends here, as
        // the window would have ended it.
        EndWaitOfDropped(request);
        if (request.Policy.ToolRequest) {
            ParameterInfo.ReadDone = 1;
            ParameterInfo.WriteDone = 1;
        }
    }
    // The time-out ladder counted the window's silences, not the main window's.
    TimeoutCount = 0;
    if (!endInFlight && awaited)
        return; // the reply in flight is still gathered
    BadCheckCount = 0;
    ReplyTickLimit = ComSetupTimeout;
    ErrorChoice = TErrorChoice::None;
    TxTimer->setInterval(0);
    ShowCommNotice(false);
    ResetReceiveState();
}

void TMainFormLink::EndHandedOff()
{
    const bool idleAfter = !RequestQueue.Empty() && RequestQueue.Front().Policy.IdleAfter;
    RequestQueue.Pop();
    ResetReceiveState();
    TxTimer->setInterval(0);
    if (idleAfter) {
        // What the link start left is waiting for the user's start: the port as well.
        ApdComPort1->SetOpen(false);
        return;
    }
    if (!RequestQueue.Empty() || (LinkUp && !IsToolMode(OperatingMode)))
        TxTimer->start();
}
