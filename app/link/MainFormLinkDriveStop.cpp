// A drive STOP: the one call through which every window stops the drive. The drive may still hear
// the program when the program no longer hears the drive (a receive pair cut, an adapter whose
// receiver failed), so a STOP is never refused, flushed or dropped while the port is open, and
// nothing that only serves the link's own bookkeeping (the ladder's pause, the answers owed to a
// read) holds it back: it goes ahead of whatever waits, as soon as the line is free.
#include "app/link/MainFormLink.h"
#include "platform/ApdComPort.h"
#include <QTimer>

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
    // One already waiting stops the drive as well: the drive hears STOP once.
    if (RequestQueue.IndexOf(DriveStopUnsent) < 0) {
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
    if (at > 0)
        RequestQueue.MoveToFront(at);
    return true;
}

void TMainFormLink::SendDriveStopBeforeStart()
{
    if (!BringDriveStopForward())
        return;
    TRequest& stop = RequestQueue.Front();
    stop.Policy.Once = true;
    stop.Policy.IdleAfter = true;
    TxTimer->start(0);
}
