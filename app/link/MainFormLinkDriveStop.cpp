// A drive STOP: the one call through which every window stops the drive. The drive may still hear
// the program when the program no longer hears the drive (a receive pair cut, an adapter whose
// receiver failed), so a STOP is never refused, flushed or dropped while the port is open, and
// nothing that only serves the link's own bookkeeping (the ladder's pause, the answers owed to a
// read) holds it back: it goes ahead of whatever waits, as soon as the line is free.
#include "app/link/MainFormLink.h"
#include "app/link/ReplyWait.h"
#include "platform/ApdComPort.h"
#include <QTimer>
#include <deque>

bool TMainFormLink::LinkPortOpen() const
{
    if (!ApdComPort1)
        return false;
    // The send timer opens the port with its first request: a link that runs has it open.
    return ApdComPort1->Open() || (TxTimer && TxTimer->isActive()) || (RxTimer && RxTimer->isActive());
}

bool TMainFormLink::SendDriveStop(qint8 kind, const QString& text)
{
    if (!LinkPortOpen())
        return false;
    // A STOP still waiting, with no command of the user's after it, stops the drive as well: the
    // drive hears STOP once. After a command given since (a JOG pressed), STOP is owed again.
    qsizetype lastCommand = -1;
    for (qsizetype i = 0; i < RequestQueue.Size(); ++i)
        if (ChangesTheDrive(RequestQueue.At(i)))
            lastCommand = i;
    if (lastCommand < 0 || !DriveStopUnsent(RequestQueue.At(lastCommand))) {
        QueueRequest(kind, text);
        RequestQueue.Back().Policy.DriveStop = true;
    }
    SendDriveStopSoon();
    return true;
}

bool TMainFormLink::DriveStopWaiting() const
{
    return RequestQueue.IndexOf([](const TRequest& r) { return r.Policy.DriveStop; }) >= 0;
}

void TMainFormLink::SendDriveStopSoon()
{
    // A request on the line finishes first (the line is half duplex): the reply timer sends STOP
    // once that request is through. Under the question the answer comes first, and falls on the
    // request it asked about.
    if (questionOpen_ || replyAwaited_ || RxTimer->isActive())
        return;
    TxTimer->start(0);
}

bool TMainFormLink::BringDriveStopForward()
{
    const qsizetype at = RequestQueue.IndexOf(DriveStopUnsent);
    if (at < 0)
        return false;
    // What only the link waits on gives way: the reads, and a parameter write waiting for its
    // retry, go after STOP. The user's own commands given before STOP keep their order, each
    // sent once ahead of it. A drive command waiting for its retry (a RUN whose echo did not
    // come) is overtaken for good: sent again after STOP it would start the drive anew.
    std::deque<TRequest> all = RequestQueue.TakeAll();
    std::deque<TRequest> giveWay;
    for (qsizetype i = 0; i < qsizetype(all.size()); ++i) {
        TRequest& request = all[size_t(i)];
        const bool command = ChangesTheDrive(request);
        if (i > at || (!request.Sent && !command))
            giveWay.push_back(std::move(request));
        else if (i == at || !request.Sent)
            RequestQueue.Restore(request);
        else if (StoresParameter(request.Text))
            giveWay.push_back(std::move(request));
        else
            EndWaitOfDropped(request);
    }
    for (const TRequest& request : giveWay)
        RequestQueue.Restore(request);
    return true;
}

void TMainFormLink::SendDriveStopBeforeStart()
{
    if (!BringDriveStopForward() || !RequestQueue.Front().Policy.DriveStop)
        return;
    TRequest& stop = RequestQueue.Front();
    stop.Policy.Once = true;
    stop.Policy.IdleAfter = true;
    TxTimer->start(0);
}
