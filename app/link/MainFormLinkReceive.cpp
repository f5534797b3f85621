// Reply gathering: the port's receive event stores the bytes and, once they open the answer,
// restarts the silence count; an answer that is whole, or one the line broke, is decided at once
// instead of after the silence. Bytes that cannot be the answer leave the wait as it was
// (MainFormLinkSort.cpp sorts them).
#include "app/link/MainFormLink.h"
#include "app/link/LinkClock.h"
#include "app/link/ReplyShape.h"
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
    if (JudgesFit(policy) && ReplyDecided()) {
        TakeUnawaited(chunk); // the reply is decided: what follows it is another's
        return;
    }
    if (JudgesFit(policy)) {
        // Sorted a frame's length at a time: noise, however much of it a chunk brings, never
        // fills the reply's room.
        for (qsizetype at = 0; at < chunk.size(); at += LongestRtuFrame) {
            GatherChunk(Rx, QByteArrayView(chunk).sliced(at).first(qMin(LongestRtuFrame, chunk.size() - at)),
                        AsciiMode());
            // ASCII: a colon started the frame again. What it cut off is no answer; a head of the
            // answer the line broke off so is a start, as one that fell silent.
            if (!Rx.Skipped.isEmpty() && Rx.RxByteCount > 0) {
                // The cut frame began before this chunk, or in it.
                KeepCutOffStart(begun ? AnswerBeganInTime() : firstByteClosedNs_ < 0);
                replyBeganNs_ = lastChunkNs_;
            }
            KeepNoise(std::exchange(Rx.Skipped, QByteArray()));
            replyState_ = SortReply(RequestQueue.Front().Text);
            if (ReplyDecided()) {
                TakeUnawaited(QByteArrayView(chunk).sliced(qMin(chunk.size(), at + LongestRtuFrame)));
                break;
            }
        }
        replyBegun_ = replyState_ != TReplyState::None;
    } else {
        GatherChunk(Rx, chunk, AsciiMode());
        replyBegun_ = Rx.RxByteCount > 0; // the tool shows whatever came
        Rx.Skipped.clear();
    }
    // Nothing of the answer yet (another request's frame, noise, a second master's traffic): the
    // wait for its first byte goes on as if these bytes had not come.
    if (!replyBegun_)
        return;
    if (!begun)
        replyBeganNs_ = lastChunkNs_;
    replyLastNs_ = lastChunkNs_;
    ReplyTickCount = 0;
    RequestWireTicks = 0; // the reply has begun: from here only silence counts
    // A reply timer that stands still (a window's launcher has paused the link) stays so.
    if (RxTimer->isActive() && ReplyCompleteEarly(policy))
        RxTimer->start(0);
}

bool TMainFormLink::ReplyCompleteEarly(const TRequestPolicy& policy) const
{
    // The answer, or one the line broke, is judged at once; nothing else before its wait ends.
    if (JudgesFit(policy))
        return ReplyDecided();
    // More than any frame holds is taken at once, whatever the wait.
    if (Rx.Overflow)
        return true;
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
    // A request handed off keeps the policy of the window that queued it, and a drive STOP its
    // own. Any other request queued before the operating mode changed without a hand-off (the
    // main window's poll when a window that reads the status record opens) follows the window
    // that drives now.
    if (front.Policy.Once || front.Policy.DriveStop || front.Policy.Mode == OperatingMode)
        return front.Policy;
    return PolicyOf(front.Kind);
}
