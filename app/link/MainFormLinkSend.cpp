// The send half of the link: one request per send tick, framed and written to the port.
#include "app/link/MainFormLink.h"
#include "app/link/FrameBuilder.h"
#include "app/link/LinkClock.h"
#include "app/link/ReplyWait.h"
#include "app/link/RequestKinds.h"
#include "platform/ApdComPort.h"
#include "platform/LinkTick.h"
#include "platform/WireTime.h"
#include <QTimer>

TMainFormLink::~TMainFormLink() = default;

void TMainFormLink::CreateLink(QObject* owner, QTimer* txTimer, QTimer* rxTimer)
{
    ApdComPort1 = new TApdComPort(owner);
    ApdComPort1->setObjectName(QStringLiteral("ApdComPort1"));
    // The design: port 4, 9600 baud, 2 stop bits, not opened automatically.
    ApdComPort1->SetComNumber(4);
    ApdComPort1->SetBaud(9600);
    ApdComPort1->SetStopbits(2);
    ApdComPort1->OnTriggerAvail = [this](QObject* cp, qsizetype count) {
        ApdComPort1TriggerAvail(cp, count);
    };
    TxTimer = txTimer ? txTimer : new QTimer(owner);
    RxTimer = rxTimer ? rxTimer : new QTimer(owner);
    TxTimer->stop();
    RxTimer->stop();
    TxTimer->setInterval(0); // as soon as the event loop allows
    RxTimer->setInterval(platform::LinkTickMs());
    QObject::connect(TxTimer, &QTimer::timeout, owner, [this] { TxTimerTimer(TxTimer); });
    QObject::connect(RxTimer, &QTimer::timeout, owner, [this] { RxTimerTimer(RxTimer); });
}

void TMainFormLink::FlushQueues()
{
    // A drive STOP not yet sent stays: the user gave it, and the drive may hear it still.
    RequestQueue.FlushBut(DriveStopUnsent, [this](const TRequest& request) {
        if (request.Kind == rkKeypadLedStatus)
            FaultTextAskedCode = 0;
    });
}

void TMainFormLink::ResetReceiveState()
{
    ReplyTickCount = 0;
    Rx.Reset(AsciiMode());
    ReplyData.clear();
    RxSecondWait = false;
    replyBeganNs_ = -1;
    replyBegun_ = false;
    replyWholeByNs_ = -1;
    firstByteByNs_ = -1;
    firstByteClosedNs_ = -1;
    replyState_ = TReplyState::None;
    setAside_.Reset(AsciiMode());
    setAsideGood_ = false;
    setAsideEnded_ = false;
    noWord_ = false;
    replyLastNs_ = -1;
}

void TMainFormLink::TxTimerTimer(QObject*)
{
    TxTimer->stop();
    // One request at a time: a window that queues and starts the send timer while a reply is
    // awaited would otherwise send the request in flight a second time.
    if (RxTimer->isActive()) {
        sendAsked_ = true;
        return;
    }
    sendAsked_ = false;
    // Nothing goes under the question: the answer belongs to the request it asks about.
    if (questionOpen_)
        return;
    // Bytes already on the port came before this tick, as in the reply timer: a loaded machine
    // can bring the tick first, and an answer owed to an earlier sending would then be left for
    // the request about to go, and taken for its own when it has the same shape.
    if (ApdComPort1 && ApdComPort1->Open())
        ApdComPort1->DeliverWaiting();
    // A drive STOP goes ahead of the reads and of a request waiting for its retry.
    const bool stopFirst = !replyAwaited_ && BringDriveStopForward();
    // A late frame half arrived is let in whole, and after a request that went more than once
    // its late answers are let in and dropped, before anything goes; but not while STOP waits:
    // no read's late answer can be taken for its echo (function 06 at 2000h), nor for the echo
    // of a command the user gave before it.
    if (HoldForLateFrame() || (!stopFirst && HoldForOwedAnswers()))
        return;
    EndSendHold();
    StepActivityIndicator();
    // Whatever the time-outs made of the queue meanwhile, the drive is identified from the
    // start until a request goes out again.
    if (IdentifyOnReturn)
        QueueIdentification();
    if (RequestQueue.Empty()) {
        // Brand variant 2 polls with its own request; any other value is taken as 0.
        QueueRequest(BrandVariant() == 2 ? qint8(rkAltStatusPoll) : qint8(rkStatusPoll));
    }
    TRequest& front = RequestQueue.Front();
    if (!front.HasText && SendTimerSuppliesText(front.Kind)) {
        const auto text = SendTimerText(front.Kind, AddressInfo.DriveSeries,
                                        AddressInfo.GroupCount, AddressInfo.GroupIndex);
        if (!text) {
            // No text for this series: the request is dropped, not sent.
            RequestQueue.Pop();
            if (!RequestQueue.Empty())
                TxTimer->start(0);
            return;
        }
        front.Text = *text;
        front.HasText = true;
    }
    if (!front.HasText) {
        // A kind queued without the text it needs cannot be sent; it is dropped.
        RequestQueue.Pop();
        if (!RequestQueue.Empty())
            TxTimer->start(0);
        return;
    }
    // What an earlier reply left on the line (bytes after a frame taken early) belongs to no
    // request: drop it, so that it cannot open the next reply.
    while (ApdComPort1->Open() && ApdComPort1->InBuffUsed() > 0)
        ApdComPort1->GetChar();
    TellLateBytes();
    TellNoise();
    const TRequestPolicy policy = FrontPolicy();
    // A window reads RequestError once its flag is raised: it belongs to this sending only.
    if (policy.Waits != TWaitFlag::None)
        ParameterInfo.RequestError = 0;
    front.Sent = true;
    // The front may be gone after a failed send (the queues flushed): what follows reads a copy.
    const QString command = front.Text;
    const qint64 sentBefore = FrameSentNs;
    try {
        SendUsart(front.Text, policy);
        front.SentNs.push_back(FrameSentNs);
        IdentifyOnReturn = false;
    } catch (const std::exception& e) {
        const auto* portError = dynamic_cast<const platform::SerialPortError*>(&e);
        if (!policy.Once && portError && EndLinkOnPortFailure(*portError, policy))
            return;
        if (policy.Once) {
            EndHandedOff(); // tried once: a closed window's request is not tried again
            return;
        }
        if (policy.FlushOnSendFailure) {
            EndWaitOfDropped(front);
            FlushQueues();
        }
        // A port lost half way through the identification (an adapter pulled and plugged
        // back) would leave the link polling a drive whose model and groups it never read.
        if (Identifying)
            IdentifyOnReturn = true;
    }
    // The advanced tool logs its own frames; one it handed off goes out after it has closed.
    if (policy.ToolRequest && !policy.Once)
        AdvanceLogSend();
    ResetReceiveState();
    replyAwaited_ = policy.AwaitReply;
    lastCommand_ = command;
    if (policy.AwaitReply) {
        // Counted on the clock from the sending (a send that failed: from now), so that ticks a
        // loaded machine brings late never draw the wait out.
        const qint64 sentNs = sentBefore != FrameSentNs ? FrameSentNs : LinkClockNs();
        const quint32 firstByteTicks = FirstByteWaitTicks(policy, command);
        if (!policy.ToolRequest)
            firstByteByNs_ = sentNs + qint64(firstByteTicks) * platform::LinkTickMs() * 1000000;
        replyWholeByNs_ = ::ReplyWholeByNs(sentNs, firstByteTicks, LongestAnswerNs(command),
                                           FrameEndSilenceNs());
        RxTimer->start(platform::LinkTickMs());
    }
    else if (policy.Once)
        EndHandedOff();
}

bool TMainFormLink::EndLinkOnPortFailure(const platform::SerialPortError& error,
                                         const TRequestPolicy& policy)
{
    if (!error.FromOpen())
        return false;
    // A device gone after it served the link may come back: the recovery reopens it.
    if (PortOpenedSinceStart && error.Kind() == platform::SerialPortFault::NoDevice)
        return false;
    const QString text = platform::PortFailureText(error, MsgText(18));
    EndWaitOfFront();
    FlushQueues();
    if (policy.Abort == TAbortAction::StopTool) {
        AdvanceStop();
        TxTimer->stop();
        RxTimer->stop();
        ShowOffLine();
    } else {
        if (policy.Abort == TAbortAction::CloseProgress && ProgressShowing())
            AbortProgress();
        Initial();
    }
    ShowPortFailure(text);
    return true;
}

void TMainFormLink::SendUsart(const QString& command, const TRequestPolicy& policy)
{
    RequestWireTicks = 0;
    if (!ApdComPort1->Open()) {
        ApdComPort1->SetOpen(true);
        PortOpenedSinceStart = true;
    }
    TFrameOptions frame;
    frame.Rtu = ModbusMode == 1;
    frame.AddCheck = policy.AddCheck;
    frame.FletcherCheck = policy.FletcherCheck;
    const TBuiltFrame built = BuildFrame(command, frame);
    LastFrame = built.LastFrame;
    // Taken before the write: once the system has the frame it may reach the drive, and its
    // answer come, while a loaded machine still holds this thread back.
    const qint64 handedNs = LinkClockNs();
    if (!ApdComPort1->PutBlock(built.Wire))
        throw platform::SerialPortError(QStringLiteral("The port refused the frame"));
    // The write is queued: the frame is still leaving the port while the reply ticks run.
    RequestWireTicks = platform::WireTicks(built.Wire.size(), *ApdComPort1);
    CharactersSent += built.Wire.size();
    FrameSentNs = handedNs;
    if (lastChunkNs_ >= 0) {
        TurnaroundNs += handedNs - lastChunkNs_;
        ++Turnarounds;
        lastChunkNs_ = -1;
    }
}

quint32 TMainFormLink::FirstByteWaitTicks(const TRequestPolicy& policy, const QString& command) const
{
    const bool stores = StoresParameter(command);
    if (!policy.ToolRequest)
        return FirstByteTicks(ReplyTickLimit, RequestWireTicks, stores);
    // The tool's first wait, then its second one when nothing came in the first.
    const quint32 first = qMax(policy.ToolFirstWaitTicks, ReplyTickLimit);
    return FirstByteTicks(first, RequestWireTicks, stores) + policy.ToolSecondWaitTicks;
}

qint64 TMainFormLink::LongestAnswerNs(const QString& command) const
{
    return platform::WireNs(LongestAnswerCharacters(command, AsciiMode()), *ApdComPort1);
}
