// Reply gathering: the port's receive event stores the bytes and restarts the silence count;
// a reply that is complete is decided at once instead of after the silence.
#include "app/link/MainFormLink.h"
#include "platform/ApdComPort.h"
#include <QTimer>
#include "app/link/LinkClock.h"

void TMainFormLink::ApdComPort1TriggerAvail(QObject*, qsizetype Count)
{
    if (OperatingMode == omAdvance && AdvanceOptions().Monitor) {
        AdvanceMonitorChunk(Count);
        return;
    }
    QByteArray chunk;
    chunk.reserve(Count);
    for (qsizetype i = 0; i < Count && ApdComPort1->InBuffUsed() > 0; ++i)
        chunk.append(ApdComPort1->GetChar());
    CharactersReceived += chunk.size();
    lastChunkNs_ = LinkClockNs();
    GatherChunk(Rx, chunk, AsciiMode());
    ReplyTickCount = 0;
    RequestWireTicks = 0; // the reply has begun: from here only silence counts
    if (!RxTimer->isActive() || RequestQueue.Empty())
        return;
    // Early completion is off while the advanced tool waits longer than the link's limit.
    bool early = true;
    if (OperatingMode == omAdvance && !RxSecondWait) {
        const quint32 t1 = AdvanceOptions().FirstTimeoutMs / 10;
        early = t1 <= ReplyTickLimit;
    }
    if (early && ReplyFrameComplete(Rx, AsciiMode(), RequestQueue.Front().Text))
        RxTimer->start(0);
}
