// Answers that belong to no request waiting. Behind a slow drive or a gateway an answer can come
// after the link has given up on its sending: it must never be taken for a later request. So a
// reply is judged frame by frame, a frame that does not answer the request in flight is dropped
// and the wait goes on; bytes that come while no reply is awaited are dropped; and once a request
// that went more than once is through, the answers still owed to its sendings are waited out
// before the next request goes. Each drop is told in the history.
#include "app/link/MainFormLink.h"
#include "app/link/LinkClock.h"
#include "app/link/LinkHistoryTexts.h"
#include "app/link/ReplyFit.h"
#include "app/link/ReplyWait.h"
#include "platform/LinkTick.h"
#include <QTimer>
#include <utility>

namespace {

// The frame's bytes as the reply check reads them (ASCII decoded from its hex text).
QByteArray FrameBytes(const QByteArray& gathered, qsizetype length, bool ascii)
{
    QByteArray bytes;
    ChecksumGood(gathered.first(length), ascii, &bytes);
    return bytes;
}

} // namespace

void TMainFormLink::TakeUnawaited(QByteArrayView chunk)
{
    const bool ascii = AsciiMode();
    const qint64 now = LinkClockNs();
    if (late_.RxByteCount > 0 && lateChunkNs_ >= 0 && now - lateChunkNs_ >= FrameEndSilenceNs()) {
        // What fell silent before this chunk and was no whole frame (a noise byte that is the
        // station, a head the line broke off) ended there: it is no part of what comes now.
        KeepNoise(late_.ReplyData);
        late_.Reset(ascii);
        lateBeganNs_ = -1;
    }
    if (late_.RxByteCount == 0 && late_.After.isEmpty())
        late_.Reset(ascii);
    GatherChunk(late_, chunk, ascii);
    KeepNoise(std::exchange(late_.Skipped, QByteArray()));
    lateChunkNs_ = now;
    if (late_.RxByteCount > 0 && lateBeganNs_ < 0)
        lateBeganNs_ = lateChunkNs_;
    if (owed_.Active && owed_.Owed > 0
        && AnswerStart(late_.ReplyData, ascii, owed_.Command) < late_.ReplyData.size()) {
        // An answer on its way is let in whole before the next request goes; bytes that keep
        // coming draw the wait out no further than one answer's time.
        owed_.EndNs = qMax(owed_.EndNs, qMin(lateChunkNs_ + FrameEndSilenceNs(), owed_.CapNs));
    }
    for (;;) {
        const qsizetype length = WholeFrameLength(late_.ReplyData, ascii);
        // Noise ahead of an answer (a spike that is the station, just before it): looked past,
        // as the sort does, so that the owed answer is seen whole and counted.
        const qsizetype behind = length < 0 ? AnswerAfterNoise(late_.ReplyData, ascii, LateAnswerCommand()) : -1;
        if (behind > 0) {
            KeepNoise(QByteArrayView(late_.ReplyData).first(behind));
            const QByteArray rest = late_.ReplyData.mid(behind) + late_.After;
            late_.Reset(ascii);
            GatherChunk(late_, rest, ascii);
            continue;
        }
        if (length < 0) {
            // A frame that ended with a failed check, or more than any frame holds: told as it is.
            if (late_.Overflow || (ascii && late_.ReplyComplete)) {
                const QByteArray rest = late_.After;
                TellLateBytes();
                GatherChunk(late_, rest, ascii);
                if (late_.RxByteCount > 0)
                    lateBeganNs_ = lateChunkNs_;
                continue;
            }
            return;
        }
        const QByteArray bytes = FrameBytes(late_.ReplyData, length, ascii);
        const QByteArray rest = SplitAfterFrame(late_, length, ascii);
        TellLateBytes();
        GatherChunk(late_, rest, ascii);
        // A second frame that began in the same chunk began now: the hold before a send lets
        // it in whole as it does the first.
        if (late_.RxByteCount > 0)
            lateBeganNs_ = lateChunkNs_;
        if (owed_.Active) {
            if (owed_.Owed > 0 && FitsRequest(bytes, owed_.Command) && --owed_.Owed == 0
                && TxTimer->isActive())
                TxTimer->start(0); // nothing more is owed: the next request goes now
        } else if (!RequestQueue.Empty() && RequestQueue.Front().Sent
                   && FitsRequest(bytes, RequestQueue.Front().Text)) {
            ++RequestQueue.Front().Answers; // the late answer to a sending that timed out
        }
    }
}

qint64 TMainFormLink::FrameEndSilenceNs() const
{
    return ::FrameEndSilenceNs(ComSetupTimeout);
}

bool TMainFormLink::HoldForLateFrame()
{
    // What is gathered here is never a whole frame (those are told at once): a late frame whose
    // rest is still on its way, in the adapter's next packet. A request sent now would meet it
    // on the line. The send waits for the silence that ends a frame, or at the latest for a
    // longest answer's time after the frame began: a line that is never quiet (noise, another
    // master) must not hold the link. What has come by then is dropped whole. Bytes that cannot
    // begin an answer to the request sent last are no late frame, and hold nothing.
    if (late_.RxByteCount == 0
        || AnswerStart(late_.ReplyData, AsciiMode(), lastCommand_) >= late_.ReplyData.size())
        return false;
    const qint64 end =
        SendHoldEndNs(lateBeganNs_, lateChunkNs_, LongestAnswerNs(lastCommand_), FrameEndSilenceNs());
    const qint64 remaining = end - LinkClockNs();
    if (remaining <= 0)
        return false;
    HoldSendFor(remaining);
    return true;
}

void TMainFormLink::HoldSendFor(qint64 remainingNs)
{
    // The interval to give back is the one the send timer had before the holds, unless something
    // set a new one meanwhile (a hand-off's 0, a time-out's pause): then that one.
    if (heldInterval_ < 0 || TxTimer->interval() != heldMs_)
        heldInterval_ = TxTimer->interval();
    heldMs_ = int((remainingNs + 999999) / 1000000);
    TxTimer->start(heldMs_);
}

void TMainFormLink::EndSendHold()
{
    // An interval set anew during the last hold stays; one set during an earlier hold was taken
    // up by the next (HoldSendFor).
    if (heldInterval_ >= 0 && TxTimer->interval() == heldMs_)
        TxTimer->setInterval(heldInterval_);
    heldInterval_ = -1;
}

void TMainFormLink::TellLateBytes()
{
    if (late_.RxByteCount > 0)
        ShowHistoryMsg(LateReplyText() + late_.RxText);
    late_.Reset(AsciiMode());
    lateBeganNs_ = -1;
}

void TMainFormLink::KeepNoise(QByteArrayView bytes)
{
    // A line that is never quiet brings more in a request's wait than a history line can show.
    const qsizetype room = qMax<qsizetype>(0, MaxReplyBytes - noise_.size());
    noise_.append(bytes.first(qMin(room, bytes.size())));
}

void TMainFormLink::TellNoise()
{
    if (noise_.isEmpty())
        return;
    ShowHistoryMsg(LateReplyText() + ReplyLogText(noise_, AsciiMode()));
    noise_.clear();
}

void TMainFormLink::NoteRequestThrough(const TRequest& request)
{
    const int sendings = int(request.SentNs.size());
    if (sendings < 2 || !JudgesFit(request.Policy))
        return; // a request that went once owes nothing: polling keeps its pace
    const int owed = sendings - request.Answers;
    if (owed <= 0)
        return;
    // The owed answers come at the latest after the longest wait the request was given (a drive
    // that answers at all answers within it), counted from its last sending ...
    qint64 end = request.SentNs.back() + request.LongestWaitNs;
    if (request.AnsweredNs >= 0 && request.Answers > 0) {
        // ... and a drive that answered late answers each sending as late. The frames come back
        // in the order of the sendings, so the one taken answers the sending of its rank, or a
        // later one when earlier sendings met a drive that was silent: then the rank's time is
        // no drive's turnaround (after a silence over the whole ladder it would be tens of
        // seconds), so no turnaround is taken above what an answer taken within a later
        // sending's wait can have, the longest wait and the ladder's pause before it.
        const qint64 ranked =
            request.AnsweredNs - request.SentNs[size_t(qMin(request.Answers, sendings) - 1)];
        const qint64 turnaround =
            qMin(ranked, request.LongestWaitNs + qint64(LadderRetryGapMs) * 1000000);
        // The turnaround is measured on this side of the line, between two moments a loaded
        // machine can each hold back; a slow gateway's own pace varies with it. The margin grows
        // with the turnaround: it costs only when an owed answer never comes.
        const qint64 slack = FrameEndSilenceNs() + turnaround / 4;
        end = qMax(end, request.SentNs.back() + turnaround + slack);
    }
    owed_.Active = true;
    owed_.Command = request.Text;
    owed_.Owed = owed;
    owed_.EndNs = end;
    owed_.CapNs = end + LongestAnswerNs(request.Text) + FrameEndSilenceNs();
}

bool TMainFormLink::HoldForOwedAnswers()
{
    if (!owed_.Active)
        return false;
    const qint64 now = LinkClockNs();
    if (owed_.Owed > 0 && now < owed_.EndNs) {
        HoldSendFor(owed_.EndNs - now);
        return true;
    }
    owed_ = TOwedAnswers();
    return false;
}
