// Reply gathering: the port's receive event stores the bytes and, once they can be the start of
// the answer, restarts the silence count; a reply that is complete is decided at once instead of
// after the silence. Bytes that cannot be the answer leave the wait as it was.
#include "app/link/MainFormLink.h"
#include "app/link/LinkClock.h"
#include "app/link/ReplyFit.h"
#include "platform/ApdComPort.h"
#include <QTimer>
#include <utility>

void TMainFormLink::ApdComPort1TriggerAvail(QObject*, qsizetype Count)
{
    const bool monitor = MonitorReceiving();
    if (monitor && !ApdComPort1->Open())
        return;
    QByteArray chunk;
    chunk.reserve(Count);
    for (qsizetype i = 0; i < Count && ApdComPort1->InBuffUsed() > 0; ++i)
        chunk.append(ApdComPort1->GetChar());
    if (monitor) {
        RxLineDone = false;
        AdvanceMonitorBytes(chunk);
        RxLineDone = true;
        return;
    }
    CharactersReceived += chunk.size();
    lastChunkNs_ = LinkClockNs();
    if (!replyAwaited_ || RequestQueue.Empty()) {
        TakeUnawaited(chunk); // no request waits for it
        return;
    }
    const TRequestPolicy policy = FrontPolicy();
    const bool begun = replyBegun_;
    const quint32 ticks = ReplyTickCount;
    const quint32 wireTicks = RequestWireTicks;
    GatherChunk(Rx, chunk, AsciiMode());
    if (JudgesFit(policy)) {
        // What the gathering skipped, before the frames are split off (which starts it afresh).
        KeepNoise(std::exchange(Rx.Skipped, QByteArray()));
        DropForeignFrames(RequestQueue.Front().Text);
        replyBegun_ = Rx.RxByteCount > 0
                   && AnswerStart(Rx.ReplyData, AsciiMode(), RequestQueue.Front().Text) < Rx.ReplyData.size();
        KeepNoise(std::exchange(Rx.Skipped, QByteArray()));
    } else {
        replyBegun_ = Rx.RxByteCount > 0; // the tool shows whatever came
        Rx.Skipped.clear();
    }
    if (!replyBegun_) {
        // Nothing of the answer yet (another request's frame, noise, a second master's traffic):
        // the wait for its first byte goes on as if these bytes had not come.
        ReplyTickCount = ticks;
        RequestWireTicks = wireTicks;
        return;
    }
    if (!begun)
        replyBeganNs_ = lastChunkNs_;
    ReplyTickCount = 0;
    RequestWireTicks = 0; // the reply has begun: from here only silence counts
    // A reply timer that stands still (a window's launcher has paused the link) stays so.
    if (RxTimer->isActive() && ReplyCompleteEarly(policy))
        RxTimer->start(0);
}

bool TMainFormLink::ReplyCompleteEarly(const TRequestPolicy& policy) const
{
    // More than any frame holds is taken at once, whatever the wait.
    if (Rx.Overflow)
        return true;
    // Bytes that cannot be the answer are no reply to take.
    if (!replyBegun_)
        return false;
    // A first wait of the tool's own that outlasts the link's limit is waited out whole.
    if (policy.ToolRequest && !RxSecondWait && policy.ToolFirstWaitTicks > ReplyTickLimit)
        return false;
    const QString command = RequestQueue.Empty() ? QString() : RequestQueue.Front().Text;
    return ReplyFrameComplete(Rx, AsciiMode(), command);
}

TRequestPolicy TMainFormLink::FrontPolicy() const
{
    if (RequestQueue.Empty())
        return PolicyOf(-1);
    const TRequest& front = RequestQueue.Front();
    // A request handed off keeps the policy of the window that queued it. Any other request
    // queued before the operating mode changed without a hand-off (the main window's poll
    // when a window that reads the status record opens) follows the window that drives now.
    if (front.Policy.Once || front.Policy.Mode == OperatingMode)
        return front.Policy;
    return PolicyOf(front.Kind);
}
