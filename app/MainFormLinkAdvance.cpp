// The link while the advanced communication tool drives it: each hook hands the tool what the
// link saw; the tool logs, counts and shows it (advanced/AdvanceLink.cpp).
#include "app/MainForm.h"

#include "advanced/Advance.h"

void TMainForm::AdvanceLogSend()
{
    if (AdvanceForm)
        AdvanceForm->LogSentFrame(LastFrame);
}

// Without the tool window the answer is false, and TakeTimeout is not called.
bool TMainForm::AdvanceTimeout()
{
    return AdvanceForm && AdvanceForm->TakeTimeout();
}

void TMainForm::AdvanceError(TReplyVerdict verdict)
{
    // With no byte received there is no reply text to show, so the verdict is dropped, whatever it
    // is.
    if (!AdvanceForm || Rx.RxByteCount == 0)
        return;
    QString error;
    switch (verdict) {
    case TReplyVerdict::ChecksumError: error = QStringLiteral("Checksum Error"); break;
    case TReplyVerdict::Exception:
        // The number is appended in decimal: exception code 2 shows as "CE2".
        error = QStringLiteral("CE") + QString::number(AddressInfo.ExceptionCode);
        break;
    case TReplyVerdict::LengthError:
        error = QStringLiteral("Receive data length is not correct!!");
        break;
    case TReplyVerdict::FunctionError: error = QStringLiteral("Function code error!!"); break;
    // Good leaves the error text empty, yet the received text still goes to the tool below.
    case TReplyVerdict::Good: break;
    }
    AdvanceForm->ShowReplyError(Rx.RxText, error);
}

void TMainForm::AdvanceStop()
{
    if (AdvanceForm)
        AdvanceForm->STOPTransparentButtonClick(this);
}

void TMainForm::AdvanceLogReply()
{
    if (AdvanceForm)
        AdvanceForm->LogReply(Rx.RxText);
}

void TMainForm::AdvanceCommandReply()
{
    // The front request is taken as the one this reply answers, so call this before it is popped;
    // an empty queue gives an empty command text.
    if (AdvanceForm)
        AdvanceForm->ShowCommandReply(RequestQueue.Empty() ? QString() : RequestQueue.Front().Text,
                                      ReplyData, Rx.RxText);
}

void TMainForm::AdvanceMonitorBytes(const QByteArray& bytes)
{
    if (AdvanceForm)
        AdvanceForm->MonitorBytes(bytes, ModbusMode == 1, RxLineText);
}
