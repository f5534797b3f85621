// The reply timer: waits for the reply of the request in flight, times it out, checks it, and
// then retries, pops or abandons the request.
#include "app/link/MainFormLink.h"
#include "app/link/LinkClock.h"
#include "app/link/LinkHistoryTexts.h"
#include "app/link/LinkStart.h"
#include "app/link/ReplyWait.h"
#include "app/link/RequestKinds.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"
#include "platform/LinkTick.h"
#include <QTimer>
#include <optional>

using platform::DialogService;

void TMainFormLink::RxTimerTimer(QObject*)
{
    // Bytes that came before this tick belong before it, as if the port's event had run first:
    // a loaded machine can bring the tick that ends the wait before the read notifier of a
    // reply already on the port, and the reply would be counted as silence and asked again.
    if (ApdComPort1)
        ApdComPort1->DeliverWaiting();
    ++ReplyTickCount;
    RxTimer->stop();
    const TRequestPolicy policy = FrontPolicy();
    // The limit is the silence that ends a reply once it has begun, for the tool's requests and
    // one handed off (a request the link judges ends a frame after the frame-end silence on the
    // clock, JudgedWaitOver). Its first byte is waited for longer, from when the request has left
    // the port: a drive that stores a value answers tens of milliseconds later, and an adapter
    // holds what it receives before passing it on.
    const bool firstByte = !replyBegun_;
    // A request that stores is answered only once the drive has stored the value.
    const bool stores = !RequestQueue.Empty() && StoresParameter(RequestQueue.Front().Text);
    quint32 limit = ReplyTickLimit;
    if (policy.ToolRequest) {
        if (!RxSecondWait) {
            if (policy.ToolFirstWaitTicks > ReplyTickLimit)
                limit = policy.ToolFirstWaitTicks;
            if (firstByte)
                limit = FirstByteTicks(limit, RequestWireTicks, stores);
            if (ReplyTickCount >= limit && firstByte) {
                ReplyTickCount = 0;
                RxSecondWait = true;
                limit = policy.ToolSecondWaitTicks;
            }
        } else {
            limit = policy.ToolSecondWaitTicks;
        }
    } else if (firstByte) {
        limit = FirstByteTicks(limit, RequestWireTicks, stores);
        if (!RequestQueue.Empty()) {
            TRequest& front = RequestQueue.Front();
            front.LongestWaitNs = qMax(front.LongestWaitNs, qint64(limit) * platform::LinkTickMs() * 1000000);
        }
    }
    limit = qMax<quint32>(limit, 1);
    const qint64 now = LinkClockNs();
    const bool judged = JudgesFit(policy);
    bool over = false;
    if (judged) {
        over = JudgedWaitOver(now);
    } else {
        // The first byte is waited for on the clock from the sending; the silence within a reply
        // in ticks. Whatever keeps coming on the line, the wait ends by its bound from the sending.
        const bool waitOver = !policy.ToolRequest && firstByte && firstByteByNs_ >= 0
                                ? now >= firstByteByNs_
                                : ReplyTickCount >= limit;
        const bool bound = replyWholeByNs_ >= 0 && now >= replyWholeByNs_;
        over = waitOver || ReplyCompleteEarly(policy) || bound;
    }
    if (!over) {
        RxTimer->start(platform::LinkTickMs());
        return;
    }
    ReplyTickCount = 0;
    replyAwaited_ = false; // decided: what comes from here on is late
    if (judged)
        TakeVerdict();
    replyWholeByNs_ = -1;
    firstByteByNs_ = -1;
    replyState_ = TReplyState::None;
    // A start and no frame that ended is no word from the drive: the next sending may meet this
    // one's answer, as after a time-out.
    lastTimedOut_ = Rx.RxByteCount == 0 || NoWordFromTheDrive();
    if (policy.Once) {
        // Its window has closed: whatever came back is nobody's, and silence is not retried.
        if (Rx.RxByteCount != 0)
            ++RequestsAnswered;
        EndHandedOff();
        return;
    }
    if (Rx.RxByteCount == 0)
        ReplyTimeout(policy);
    else if (NoWordFromTheDrive())
        ReplyNoWord(policy);
    else
        ReplyPresent(policy);
    if (policy.DriveStop && ErrorChoice == TErrorChoice::Retry) {
        // STOP goes once: a broken echo is not asked again, the drive most likely heard it.
        EndWaitOfFront();
        ErrorChoice = TErrorChoice::None;
    }
    // What came in the wait and was no answer is told once the request is through.
    TellNoise();
    EndOfTick(policy);
    // A send tick swallowed while the reply was awaited: the request queued meanwhile goes now.
    if (sendAsked_ && !RxTimer->isActive() && !TxTimer->isActive() && !RequestQueue.Empty())
        TxTimer->start();
    sendAsked_ = false;
    // A drive STOP given meanwhile goes now, not after the ladder's pause before a retry.
    if (RequestQueue.IndexOf(DriveStopUnsent) >= 0)
        SendDriveStopSoon();
}

void TMainFormLink::ReplyTimeout(const TRequestPolicy& policy)
{
    if (policy.DriveStop) {
        // Sent once: its silence is not retried, and the ladder stays the one of the request it
        // went ahead of (a drive that hears and is not heard stops all the same).
        ShowHistoryMsg(QStringLiteral("Communication Timeout"));
        EndWaitOfFront();
        return;
    }
    if (policy.ToolRequest) {
        if (!AdvanceTimeout())
            StepTimeoutLadder(policy);
        TxTimer->setInterval(LadderRetryGapMs);
        return;
    }
    TimeoutOnWindows();
    StepTimeoutLadder(policy);
    ShowHistoryMsg(QStringLiteral("Communication Timeout"));
    TxTimer->setInterval(LadderRetryGapMs);
}

namespace {

TErrorChoice ChoiceOf(int answer)
{
    switch (answer) {
    case 1: return TErrorChoice::Retry;
    case 2: return TErrorChoice::Ignore;
    case 3: return TErrorChoice::Abort;
    default: return TErrorChoice::None;
    }
}

} // namespace

// Up to four time-outs in a row are retried silently with a longer wait; the fifth asks the
// user (and, outside the advanced tool, shows the link off line).
void TMainFormLink::StepTimeoutLadder(const TRequestPolicy& policy)
{
    ++TimeoutCount;
    if (TimeoutCount <= 4) {
        ShowCommNotice(true);
        ErrorChoice = TErrorChoice::Retry;
        ReplyTickLimit = TimeoutCount == 1 ? 50 : 300;
        return;
    }
    AskAfterLadder(policy);
    TimeoutCount = 0;
}

// The end of the ladder: the link shows off line and the user decides whether the request goes
// again, is dropped, or the link starts over.
void TMainFormLink::AskAfterLadder(const TRequestPolicy& policy)
{
    if (!policy.ToolRequest)
        ShowOffLine();
    ShowCommNotice(false);
    const bool ignoreVisible =
        policy.ToolRequest || !(policy.Abort == TAbortAction::CloseProgress && ProgressShowing());
    questionOpen_ = true;
    ErrorChoice = ChoiceOf(AskAfterTimeouts(ignoreVisible));
    questionOpen_ = false;
}

int TMainFormLink::AskAfterTimeouts(bool ignoreVisible)
{
    const int flags = (ignoreVisible ? platform::MB_ABORTRETRYIGNORE : platform::MB_RETRYCANCEL)
                    | platform::MB_ICONERROR;
    const int answer = DialogService::MessageBox(QStringLiteral("Communication Timeout"),
                                                 QStringLiteral("Error"), flags);
    if (answer == platform::mrRetry)
        return 1;
    if (answer == platform::mrIgnore)
        return 2;
    return 3;
}

void TMainFormLink::ReplyNoWord(const TRequestPolicy& policy)
{
    // Told as what came, and asked again at once: an answer that begins later may still come
    // whole. But nothing the drive sent came: the lamp stays as it is, the time-outs in a row and
    // the ladder's longer first-byte wait go on, and the sending is still owed its answer (it
    // counts none), which is drained as any late answer is before the next request can take it.
    ShowHistoryMsg(BrokenReplyText() + Rx.RxText);
    if (policy.DriveStop) {
        // Sent once, as after its silence.
        EndWaitOfFront();
        return;
    }
    TimeoutOnWindows();
    StepTimeoutLadder(policy);
    TxTimer->setInterval(0);
}

void TMainFormLink::ReplyPresent(const TRequestPolicy& policy)
{
    ++RequestsAnswered;
    if (!RequestQueue.Empty()) {
        TRequest& front = RequestQueue.Front();
        ++front.Answers;
        front.AnsweredNs = replyBeganNs_;
    }
    TxTimer->setInterval(0);
    ShowCommNotice(false);
    TimeoutCount = 0;
    ReplyTickLimit = ComSetupTimeout;
    ResumeOnWindows();
    if (!policy.ToolRequest && !LinkLedOnLine())
        ShowOnLine();
    StepActivityIndicator();

    const bool advance = policy.ToolRequest;
    const QString command = RequestQueue.Empty() ? QString() : RequestQueue.Front().Text;
    const TReplyCheck check = CheckReply(Rx.ReplyData, AsciiMode(), command, policy.CheckRule);
    ReplyData = check.ReplyData;
    if (check.Verdict != TReplyVerdict::ChecksumError)
        BadCheckCount = 0;
    switch (check.Verdict) {
    case TReplyVerdict::ChecksumError:
        if (advance)
            AdvanceError(check.Verdict);
        else
            ChecksumFailed(policy);
        return;
    case TReplyVerdict::Exception:
        AddressInfo.ExceptionReply = 1;
        if (!advance && !RequestQueue.Empty() && RequestQueue.Front().Kind == rkExceptionText) {
            ExceptionTextRefused();
            return;
        }
        AddressInfo.ExceptionCode = check.ExceptionCode;
        if (advance) {
            AdvanceError(check.Verdict);
            return;
        }
        if (!RequestQueue.Empty() && RequestQueue.Front().Kind == rkKeypadPoll)
            AddressInfo.KeypadDataReady = 1;
        if (!RequestQueue.Empty() && RequestQueue.Front().Kind == rkKeypadLedStatus) {
            FaultTextRefused();
            return;
        }
        QueueExceptionText(policy, check.ExceptionCode);
        BadReply();
        return;
    case TReplyVerdict::LengthError:
    case TReplyVerdict::FunctionError:
        if (advance) {
            AdvanceError(check.Verdict);
            return;
        }
        ShowHistoryMsg(check.Verdict == TReplyVerdict::LengthError
                           ? QStringLiteral("Receive data length is not correct !!")
                           : QStringLiteral("Function code error !! -> "));
        BadReply();
        // On line the reply is dropped without a retry, and with it the request: a window that
        // waits for the request (or for the text of its refusal) would wait for ever. Its wait
        // ends as given up.
        if (AddressInfo.NewStatus != 0 && !RequestQueue.Empty()) {
            const TRequest& front = RequestQueue.Front();
            if (front.Policy.Waits != TWaitFlag::None || front.EndsWaitOf != TWaitFlag::None)
                EndWaitOfDropped(front);
        }
        return;
    case TReplyVerdict::Good:
        if (AddressInfo.NewStatus == 0)
            BadReplyCount = 0;
        AddressInfo.ExceptionReply = 0;
        if (!RequestQueue.Empty())
            Dispatch();
        if (AddressInfo.NewStatus != 0)
            Identifying = false; // the chains without a model code end with the first status
        return;
    }
}

void TMainFormLink::ChecksumFailed(const TRequestPolicy& policy)
{
    ShowHistoryMsg(BrokenReplyText() + Rx.RxText);
    if (policy.DriveStop) {
        ErrorChoice = TErrorChoice::Retry; // taken as given up: STOP goes once
        return;
    }
    if (AddressInfo.NewStatus == 0) {
        const int answer = DialogService::MessageBox(
            MsgText(2), QStringLiteral("Cofirm"), platform::MB_RETRYCANCEL | platform::MB_ICONERROR);
        if (answer == platform::mrRetry) {
            ErrorChoice = TErrorChoice::Retry;
        } else {
            ErrorChoice = TErrorChoice::Abort;
            DialogService::MessageBox(MsgText(3), QStringLiteral("Cofirm"),
                                      platform::MB_OK | platform::MB_ICONINFORMATION);
        }
        return;
    }
    ReplyTickCount = 0;
    ErrorChoice = TErrorChoice::Retry;
    StopKeypadDataTimer();
    // Replies that all fail their check (line settings changed under the link, a noisy cable)
    // are as good as none: five in a row end the way the fifth time-out does.
    if (++BadCheckCount < 5)
        return;
    BadCheckCount = 0;
    TimeoutOnWindows();
    AskAfterLadder(policy);
}

// A drive without the text block refuses the text read itself. Asking for the text of that
// refusal would be refused again, without end, and the polling would never come back: the
// text stays empty and the read is done with, as if it had been answered. The exception code
// stays that of the request the text was asked for.
void TMainFormLink::ExceptionTextRefused()
{
    AddressInfo.ExceptionText.clear();
    ShowHistoryMsg(QStringLiteral("CE ") + QString::number(AddressInfo.ExceptionCode)
                   + QStringLiteral(" : "));
    AddressInfo.ErrorPending = 1;
    if (FrontPolicy().WriteDoneOnExceptionText)
        ParameterInfo.WriteDone = 1;
    const TRequest& textRead = RequestQueue.Front();
    if (textRead.EndsWaitOf != TWaitFlag::None)
        RaiseWait(textRead.EndsWaitOf, textRead.RefusedCode);
}

// Once on line, a window's wait for a refused request ends when the drive's text of the code
// has come (or its read has failed), so the window can show both. Before the first status the
// refusal is retried as any bad reply, and the text read only informs the history.
void TMainFormLink::QueueExceptionText(const TRequestPolicy& policy, quint8 code)
{
    QueueRequest(rkExceptionText, ExceptionTextCommand(code, AddressInfo.DriveSeries));
    if (AddressInfo.NewStatus == 0 || policy.Waits == TWaitFlag::None)
        return;
    TRequest& textRead = RequestQueue.Back();
    textRead.EndsWaitOf = policy.Waits;
    textRead.RefusedCode = code;
}

void TMainFormLink::RaiseWait(TWaitFlag flag, quint8 requestError)
{
    ParameterInfo.RequestError = requestError;
    if (flag == TWaitFlag::Read)
        ParameterInfo.ReadDone = 1;
    else if (flag == TWaitFlag::Write)
        ParameterInfo.WriteDone = 1;
}

void TMainFormLink::EndWaitOfFront()
{
    if (!RequestQueue.Empty())
        EndWaitOfDropped(RequestQueue.Front());
}

void TMainFormLink::EndWaitOfDropped(const TRequest& request)
{
    if (request.Policy.Waits != TWaitFlag::None) {
        RaiseWait(request.Policy.Waits, RequestGivenUp);
    } else if (request.EndsWaitOf != TWaitFlag::None) {
        // The refusal stands; only its text is missing.
        AddressInfo.ExceptionText.clear();
        AddressInfo.ErrorPending = 1;
        RaiseWait(request.EndsWaitOf, request.RefusedCode);
    } else if (request.Kind == rkKeypadLedStatus) {
        FaultTextAskedCode = 0; // asked again at the next status poll
    }
}

void TMainFormLink::BadReply()
{
    if (AddressInfo.NewStatus != 0)
        return; // once on line a bad reply is dropped without a retry
    ++BadReplyCount;
    if (BadReplyCount <= 4) {
        ErrorChoice = TErrorChoice::Retry;
        return;
    }
    ErrorChoice = TErrorChoice::Abort;
    CloseInitialForm();
    DialogService::MessageBox(QStringLiteral("Initial drive failed !!"), QStringLiteral("Error"),
                              platform::MB_OK | platform::MB_ICONERROR);
}

void TMainFormLink::EndOfTick(const TRequestPolicy& policy)
{
    const bool closeProgress = policy.Abort == TAbortAction::CloseProgress && ProgressShowing();
    switch (ErrorChoice) {
    case TErrorChoice::Retry:
        TxTimer->start();
        ErrorChoice = TErrorChoice::None;
        return; // nothing popped: the same request goes again
    case TErrorChoice::Abort:
        if (!RequestQueue.Empty())
            NoteRequestThrough(RequestQueue.Front());
        FlushQueues();
        if (closeProgress)
            AbortProgress();
        else if (policy.Abort == TAbortAction::StopTool)
            AdvanceStop();
        else
            Initial();
        if (WriteCheckShowing())
            AddressInfo.ErrorPending = 1;
        break;
    case TErrorChoice::Ignore:
        EndWaitOfFront();
        if (closeProgress)
            AbortProgress();
        if (WriteCheckShowing()) {
            ParameterInfo.WriteDone = 1;
            ErrorChoice = TErrorChoice::None;
        }
        [[fallthrough]];
    case TErrorChoice::None: {
        if (!RequestQueue.Empty())
            NoteRequestThrough(RequestQueue.Front());
        RequestQueue.Pop();
        if (policy.ToolRequest) {
            ParameterInfo.ReadDone = 1;
            ParameterInfo.WriteDone = 1;
        }
        bool restart = policy.SendNextWhileUp && LinkUp;
        // After an exception the text read goes out; after a refused text read there is nothing
        // of the link's own to send, and a poll sent then would cross the window's next request.
        // A link start runs on to its first status record under an open write check too (a
        // set-up given from its OK): the check sends nothing of its own until the set-up ends.
        if (policy.SendNextBeforeStatus && LinkUp && (!WriteCheckShowing() || StartUnderWay(AddressInfo))
            && (AddressInfo.NewStatus == 0
                || (AddressInfo.ExceptionReply == 1 && !RequestQueue.Empty())))
            restart = true;
        if (AddressInfo.ExceptionReply == 1 && WriteCheckShowing())
            restart = true;
        if (restart)
            TxTimer->start();
        if (policy.FlushAfterReply) {
            // The text read of a refusal is kept: the window waits for it to end its request. So
            // is the text read of a new fault, which the link asks for once per fault.
            // A drive STOP not yet sent stays too. What is dropped ends its window's wait: a
            // read that waited for its retry behind a STOP is given up, not left unanswered.
            bool first = true;
            RequestQueue.FlushBut(
                [&first](const TRequest& r) {
                    const bool keep = (first && r.EndsWaitOf != TWaitFlag::None)
                                   || r.Kind == rkKeypadLedStatus || DriveStopUnsent(r);
                    first = false;
                    return keep;
                },
                [this](const TRequest& r) { EndWaitOfDropped(r); });
            if (!RequestQueue.Empty())
                TxTimer->start();
        }
        break;
    }
    }
    if (!(WriteCheckShowing() && !ProgressShowing()))
        ErrorChoice = TErrorChoice::None;
}
