// What the bytes gathered for the request in flight are, and when its wait is over. A line
// carries more than the answer: noise that happens to be the station (a spike on an idle RS-485
// line reads as FFh, the station of every request the link sends) or a colon, another request's
// frame, an answer a character of which the line broke. So:
// - a frame that opens the answer (its station and function) and ends (its CR LF in ASCII, in
//   RTU its own length, told by its own byte count, or the silence) is the answer: taken when it
//   is whole and good, else a broken reply, judged at once; only while an earlier sending's
//   answer may still come is a frame that does not fit held, and dropped as that sending's if an
//   answer that fits comes within the wait;
// - a start that falls silent before it is whole (one noise byte, a head the line broke off)
//   ends nothing: it is set aside and the wait for the answer's first byte goes on; an answer
//   that begins in that wait is taken, and the start told as dropped. The silence that ends it
//   is the frame-end silence on the clock, never the time-out ladder's longer wait;
// - bytes that cannot open the answer are noise, told once the request is through, and never
//   count toward a reply;
// - the wait ends at the first-byte wait when nothing is under way, and is bounded from the
//   sending whatever comes; an answer whose characters keep coming, each within the silence that
//   ends a frame, has the time of its longest length at that pace.
// At the end, a request that had a frame held, and no answer, ends as a broken reply; one that
// had only a start that fell silent is asked again at once as for a broken reply, but no frame of
// the drive's ended: for the lamp and the ladder it is a time-out (NoWordFromTheDrive); one that
// had nothing that could open its answer is a time-out.
#include "app/link/LinkClock.h"
#include "app/link/LinkHistoryTexts.h"
#include "app/link/MainFormLink.h"
#include "app/link/ReplyFit.h"
#include "app/link/ReplyWait.h"
#include "platform/ApdComPort.h"
#include "platform/WireTime.h"
#include <utility>

auto TMainFormLink::SortReply(const QString& command) -> TReplyState
{
    const bool ascii = AsciiMode();
    const TAnswerShape shape = AnswerShape(command);
    for (;;) {
        if (Rx.RxByteCount == 0)
            return TReplyState::None;
        if (ascii) {
            const bool opens = AsciiOpensAnswer(shape, Rx.ReplyData);
            if (!Rx.ReplyComplete) {
                // Longer than any frame and no CR LF: no frame ended, and none will. A start so
                // far, set aside; else noise, which never fills the reply.
                if (!Rx.Overflow && Rx.ReplyData.size() < LongestAnswerCharacters(TAnswerShape(), true))
                    return opens ? TReplyState::Coming : TReplyState::None;
                if (opens)
                    SetAside(false, false);
                else
                    KeepNoise(Rx.ReplyData);
                Rx.Reset(ascii);
                return TReplyState::None;
            }
            QByteArray bytes;
            const bool good = ChecksumGood(Rx.ReplyData, true, &bytes);
            if (const auto state = TakeEnded(Rx.ReplyData.size(), good, good && FitsAnswer(shape, bytes), opens))
                return *state;
            continue;
        }
        const qsizetype own = WholeFrameLength(Rx.ReplyData, false);
        if (own > 0) {
            const QByteArrayView frame = QByteArrayView(Rx.ReplyData).first(own);
            if (const auto state = TakeEnded(own, true, FitsAnswer(shape, frame), OpensAnswer(shape, frame.first(2))))
                return *state;
            continue;
        }
        // The rest of a late frame ahead of the answer: dropped, and the answer judged alone.
        const qsizetype behind = AnswerAfterNoise(Rx.ReplyData, false, command);
        if (behind > 0) {
            const QByteArray rest = SplitAfterFrame(Rx, behind, false);
            ShowHistoryMsg(LateReplyText() + Rx.RxText);
            Rx.Reset(false);
            GatherChunk(Rx, rest, false);
            continue;
        }
        // What cannot open the answer is no part of it.
        const qsizetype opens = AnswerOpens(Rx.ReplyData, shape);
        if (opens > 0) {
            KeepNoise(QByteArrayView(Rx.ReplyData).first(opens));
            const QByteArray rest = Rx.ReplyData.mid(opens);
            Rx.Reset(false);
            GatherChunk(Rx, rest, false);
            replyBeganNs_ = lastChunkNs_;
            continue;
        }
        // Measured by its own count: a longer frame of the request's station and function (a read
        // answered with more registers, a late answer to a longer read) ends where it ends, however
        // the adapter packs it. A count the line broke leaves the end to the silence.
        const qsizetype length = OwnFrameLength(Rx.ReplyData);
        if (length <= 0 || Rx.ReplyData.size() < length)
            return TReplyState::Coming;
        // As long as its own count and no good frame: broken by the line, unless a start further
        // on may still become the answer (a late frame's rest that happens to open it, ahead of
        // the answer): then the silence decides.
        for (qsizetype at = 1; at < Rx.ReplyData.size(); ++at)
            if (AnswerComing(QByteArrayView(Rx.ReplyData).sliced(at), false, shape))
                return TReplyState::Coming;
        if (const auto state = TakeEnded(length, false, false, true))
            return *state;
    }
}

auto TMainFormLink::TakeEnded(qsizetype length, bool good, bool fits, bool opens)
    -> std::optional<TReplyState>
{
    const bool ascii = AsciiMode();
    const QByteArray rest = SplitAfterFrame(Rx, length, ascii);
    if ((fits && good) || (opens && !good && !EarlierAnswerOwed())) {
        // The answer, or one the line broke: judged now. What came after it is another's, late.
        if (!rest.isEmpty())
            TakeUnawaited(rest);
        return fits && good ? TReplyState::Whole : TReplyState::Broken;
    }
    if (opens)
        SetAside(good, true); // an answer that fits may still come: then this one was another sending's
    else if (good)
        ShowHistoryMsg(ForeignReplyText() + Rx.RxText);
    else
        KeepNoise(Rx.ReplyData);
    Rx.Reset(ascii);
    GatherChunk(Rx, rest, ascii);
    KeepNoise(std::exchange(Rx.Skipped, QByteArray()));
    replyBeganNs_ = lastChunkNs_;
    return std::nullopt;
}

void TMainFormLink::SetAside(const TReplyGather& frame, bool good, bool ended)
{
    if (setAside_.RxByteCount > 0 && ended && !setAsideEnded_) {
        // A frame that ended is the drive's word; the start before it was none.
        KeepNoise(setAside_.ReplyData);
        setAside_.Reset(AsciiMode());
    }
    if (setAside_.RxByteCount == 0) {
        setAside_ = frame;
        setAsideGood_ = good;
        setAsideEnded_ = ended;
    } else if (good) {
        ShowHistoryMsg(ForeignReplyText() + frame.RxText);
    } else {
        KeepNoise(frame.ReplyData);
    }
}

void TMainFormLink::KeepCutOffStart(bool inTime)
{
    const qsizetype colon = Rx.Skipped.lastIndexOf(':');
    if (!inTime || colon < 0 || RequestQueue.Empty())
        return;
    const QByteArrayView cut = QByteArrayView(Rx.Skipped).sliced(colon);
    if (!AsciiOpensAnswer(AnswerShape(RequestQueue.Front().Text), cut))
        return;
    TReplyGather start;
    start.Reset(true);
    GatherChunk(start, cut, true);
    SetAside(start, false, false);
    Rx.Skipped.truncate(colon);
}

void TMainFormLink::TellSetAside()
{
    if (setAside_.RxByteCount > 0) {
        if (setAsideGood_)
            ShowHistoryMsg(ForeignReplyText() + setAside_.RxText);
        else
            KeepNoise(setAside_.ReplyData);
    }
    setAside_.Reset(AsciiMode());
    setAsideGood_ = false;
    setAsideEnded_ = false;
}

bool TMainFormLink::EarlierAnswerOwed() const
{
    if (lastTimedOut_)
        return true;
    if (RequestQueue.Empty())
        return false;
    const TRequest& front = RequestQueue.Front();
    return qsizetype(front.SentNs.size()) > qsizetype(front.Answers) + 1;
}

qint64 TMainFormLink::AnswerWholeByNs(const QString& command) const
{
    const TAnswerShape shape = AnswerShape(command);
    if (replyState_ != TReplyState::Coming || !AnswerComing(Rx.ReplyData, AsciiMode(), shape))
        return replyWholeByNs_;
    TAnswerWait<qint64> wait;
    wait.Silence = FrameEndSilenceNs();
    wait.Characters = LongestAnswerCharacters(shape, AsciiMode());
    wait.Character = platform::WireNs(1, *ApdComPort1);
    return qMax(replyWholeByNs_, wait.SlowWholeBy(replyBeganNs_));
}

void TMainFormLink::EndSilentFrame(const QString& command)
{
    const bool ascii = AsciiMode();
    if (!ascii) {
        // Ended by the silence, short of its own count: a frame whose count the line broke (as
        // long as the answer at least), or one whose check holds over what came (a drive that
        // sent too few bytes). Either is the drive's word, judged as it is; anything shorter is
        // a start.
        const TAnswerShape shape = AnswerShape(command);
        const qsizetype length = AnswerLength(shape, Rx.ReplyData);
        const qsizetype size = Rx.ReplyData.size();
        const bool good = size >= 4 && ChecksumGood(Rx.ReplyData, false, nullptr);
        if (good || (length > 0 && size >= length)) {
            if (const auto state = TakeEnded(size, good, good && FitsAnswer(shape, Rx.ReplyData), true)) {
                replyState_ = *state;
                return;
            }
        }
    }
    if (Rx.RxByteCount > 0)
        SetAside(false, false);
    Rx.Reset(ascii);
    replyBegun_ = false;
    replyState_ = TReplyState::None;
}

bool TMainFormLink::JudgedWaitOver(qint64 now)
{
    const QString command = RequestQueue.Empty() ? QString() : RequestQueue.Front().Text;
    if (ReplyDecided())
        return true;
    // A frame under way ends after the frame-end silence, the Test's own: the ladder lengthens
    // the wait for the first byte, never this. A start earns the slow-answer allowance only
    // while its characters keep coming within it.
    if (replyBegun_ && now - replyLastNs_ >= FrameEndSilenceNs()) {
        EndSilentFrame(command);
        if (replyState_ == TReplyState::Broken)
            return true;
    }
    const bool firstByteOver = firstByteByNs_ >= 0 && now >= firstByteByNs_;
    if (firstByteOver && firstByteClosedNs_ < 0)
        firstByteClosedNs_ = now;
    const bool live = replyBegun_ && AnswerBeganInTime();
    if (!live)
        return firstByteOver || (replyWholeByNs_ >= 0 && now >= replyWholeByNs_);
    return now >= AnswerWholeByNs(command);
}

void TMainFormLink::TakeVerdict()
{
    const bool ascii = AsciiMode();
    const bool live = replyBegun_ && AnswerBeganInTime();
    const bool frameHeld = setAside_.RxByteCount > 0 && setAsideEnded_;
    noWord_ = false;
    if (ReplyDecided() || (live && !frameHeld)) {
        // The answer, a broken one, or a start still under way at the bound (judged as it is; no
        // frame of the drive's ended).
        TellSetAside();
        noWord_ = !ReplyDecided();
        return;
    }
    // Nothing under way began in time, or a frame held outweighs it: what there is is no answer.
    if (Rx.RxByteCount > 0)
        KeepNoise(Rx.ReplyData);
    Rx.Reset(ascii);
    if (setAside_.RxByteCount > 0) {
        // A frame held for an answer that never came: the request's broken reply. A start that
        // fell silent: that too, but no word from the drive.
        noWord_ = !setAsideEnded_;
        Rx = setAside_;
        setAside_.Reset(ascii);
        setAsideGood_ = false;
        setAsideEnded_ = false;
    }
}
