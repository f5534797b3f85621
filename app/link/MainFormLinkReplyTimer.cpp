// The reply timer: waits for the reply of the request in flight, times it out, checks it, and
// then retries, pops or abandons the request.
#include "app/link/MainFormLink.h"
#include "app/link/RequestKinds.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"
#include "platform/LinkTick.h"
#include <QTimer>

using platform::DialogService;

void TMainFormLink::RxTimerTimer(QObject*)
{
    ++ReplyTickCount;
    RxTimer->stop();
    // Until the first reply byte the wait also covers the request's own time on the line.
    quint32 limit = ReplyTickLimit + RequestWireTicks;
    bool early = true;
    if (OperatingMode == omAdvance) {
        const TAdvanceLinkOptions options = AdvanceOptions();
        if (!RxSecondWait) {
            const quint32 t1 = options.FirstTimeoutMs / 10;
            if (t1 > ReplyTickLimit) {
                limit = t1 + RequestWireTicks;
                early = false;
            }
            if (ReplyTickCount >= limit && Rx.RxByteCount == 0) {
                ReplyTickCount = 0;
                RxSecondWait = 1;
                limit = options.SecondTimeoutMs / 10;
            }
        } else {
            limit = options.SecondTimeoutMs / 10;
        }
    }
    limit = qMax<quint32>(limit, 1);
    const QString command = RequestQueue.Empty() ? QString() : RequestQueue.Front().Text;
    const bool complete = early && ReplyFrameComplete(Rx, AsciiMode(), command);
    if (ReplyTickCount < limit && !complete) {
        RxTimer->start(platform::LinkTickMs());
        return;
    }
    ReplyTickCount = 0;
    if (Rx.RxByteCount == 0)
        ReplyTimeout();
    else
        ReplyPresent();
    EndOfTick();
}

void TMainFormLink::ReplyTimeout()
{
    if (OperatingMode == omAdvance) {
        if (!AdvanceTimeout())
            StepTimeoutLadder(true);
        TxTimer->setInterval(1000);
        return;
    }
    TimeoutOnWindows();
    StepTimeoutLadder(false);
    ShowHistoryMsg(QStringLiteral("Communication Timeout"));
    TxTimer->setInterval(1000);
}

// Up to four time-outs in a row are retried silently with a longer wait; the fifth asks the
// user (and, outside the advanced tool, shows the link off line).
void TMainFormLink::StepTimeoutLadder(bool advance)
{
    ++TimeoutCount;
    if (TimeoutCount <= 4) {
        ShowCommNotice(true);
        ErrorChoice = 1;
        ReplyTickLimit = TimeoutCount == 1 ? 50 : 300;
        return;
    }
    if (!advance)
        ShowOffLine();
    ShowCommNotice(false);
    const bool ignoreVisible = advance || !(OperatingMode == omParameter && ProgressShowing());
    ErrorChoice = quint8(AskAfterTimeouts(ignoreVisible));
    TimeoutCount = 0;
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

void TMainFormLink::ReplyPresent()
{
    ++RequestsAnswered;
    TxTimer->setInterval(0);
    ShowCommNotice(false);
    TimeoutCount = 0;
    ReplyTickLimit = ComSetupTimeout;
    ResumeOnWindows();
    if (OperatingMode != omAdvance && !LinkLedOnLine())
        ShowOnLine();
    StepActivityIndicator();

    const bool advance = OperatingMode == omAdvance;
    const bool checkRule = advance ? AdvanceOptions().CheckRule : true;
    const QString command = RequestQueue.Empty() ? QString() : RequestQueue.Front().Text;
    const TReplyCheck check = CheckReply(Rx.ReplyData, AsciiMode(), command, checkRule);
    ReplyData = check.ReplyData;
    switch (check.Verdict) {
    case TReplyVerdict::ChecksumError:
        if (advance)
            AdvanceError(check.Verdict);
        else
            ChecksumFailed();
        return;
    case TReplyVerdict::Exception:
        AddressInfo.ExceptionReply = 1;
        AddressInfo.ExceptionCode = check.ExceptionCode;
        if (advance) {
            AdvanceError(check.Verdict);
            return;
        }
        if (!RequestQueue.Empty() && RequestQueue.Front().Kind == rkKeypadPoll)
            AddressInfo.KeypadDataReady = 1;
        QueueRequest(rkExceptionText,
                     ExceptionTextCommand(check.ExceptionCode, AddressInfo.DriveSeries));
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
        return;
    case TReplyVerdict::Good:
        if (AddressInfo.NewStatus == 0)
            BadReplyCount = 0;
        AddressInfo.ExceptionReply = 0;
        if (!RequestQueue.Empty())
            Dispatch();
        return;
    }
}

void TMainFormLink::ChecksumFailed()
{
    ShowHistoryMsg(QStringLiteral("Checksum Error !! Receive Data > ") + Rx.RxText);
    if (AddressInfo.NewStatus == 0) {
        const int answer = DialogService::MessageBox(
            MsgText(2), QStringLiteral("Cofirm"), platform::MB_RETRYCANCEL | platform::MB_ICONERROR);
        if (answer == platform::mrRetry) {
            ErrorChoice = 1;
        } else {
            ErrorChoice = 3;
            DialogService::MessageBox(MsgText(3), QStringLiteral("Cofirm"),
                                      platform::MB_OK | platform::MB_ICONINFORMATION);
        }
        return;
    }
    ReplyTickCount = 0;
    ErrorChoice = 1;
    StopKeypadDataTimer();
}

void TMainFormLink::BadReply()
{
    if (AddressInfo.NewStatus != 0)
        return; // once on line a bad reply is dropped without a retry
    ++BadReplyCount;
    if (BadReplyCount <= 4) {
        ErrorChoice = 1;
        return;
    }
    ErrorChoice = 3;
    CloseInitialForm();
    DialogService::MessageBox(QStringLiteral("Initial drive failed !!"), QStringLiteral("Error"),
                              platform::MB_OK | platform::MB_ICONERROR);
}

void TMainFormLink::EndOfTick()
{
    const bool progressInParameterMode = OperatingMode == omParameter && ProgressShowing();
    switch (ErrorChoice) {
    case 1:
        TxTimer->start();
        ErrorChoice = 0;
        return; // nothing popped: the same request goes again
    case 3:
        FlushQueues();
        if (progressInParameterMode) {
            AbortProgress();
        } else if (OperatingMode != omAdvance) {
            Initial();
        } else {
            AdvanceStop();
        }
        if (WriteCheckShowing())
            AddressInfo.ErrorPending = 1;
        break;
    case 2:
        if (progressInParameterMode)
            AbortProgress();
        if (WriteCheckShowing()) {
            ParameterInfo.WriteDone = 1;
            ErrorChoice = 0;
        }
        [[fallthrough]];
    default: {
        RequestQueue.Pop();
        if (OperatingMode == omAdvance) {
            ParameterInfo.ReadDone = 1;
            ParameterInfo.WriteDone = 1;
        }
        const int mode = OperatingMode;
        const bool toolMode = mode >= omParameter && mode <= omPID;
        bool restart = !toolMode && LinkUp == 1;
        if ((mode == omParameter || mode == omQuickSetup || mode == omAutoTuning) && LinkUp == 1
            && !WriteCheckShowing()
            && (AddressInfo.NewStatus == 0 || AddressInfo.ExceptionReply == 1))
            restart = true;
        if (AddressInfo.ExceptionReply == 1 && WriteCheckShowing())
            restart = true;
        if (restart)
            TxTimer->start();
        if (mode == omAutoTuning || mode == omPID)
            FlushQueues();
        break;
    }
    }
    if (!(WriteCheckShowing() && !ProgressShowing()))
        ErrorChoice = 0;
}
