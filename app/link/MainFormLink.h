#pragma once
// The link half of the main window: the serial port, the send and reply timers, the request
// queue, the drive records and the link counters, with the send tick, the reply gathering, the
// reply timer and the dispatch by request kind. TMainForm inherits it, so these are members of
// the main window; what the link does to windows goes through the virtual functions at the
// end, which the main window implements. The link reads each request's policy (filled when it
// is queued) and values its owner hands it; it never reads a window's widgets, so it can run
// alone under a small subclass (tests/app/link/LinkAlone_test.cpp).
// What the windows rely on: a parameter, refresh or block read or a write they wait on (outside
// the advanced tool) always ends with its flag raised once, and ParameterInfo.RequestError says
// how: answered (0), refused (the exception code, once the drive's text of it is in or its read
// has failed) or given up (Ignore, a port that cannot be written: RequestGivenUp). Abort
// restarts the link instead, and the owner tells the waiting windows so.
#include "app/link/LinkRecords.h"
#include "app/link/ReplyChecker.h"
#include "app/link/ReplyGatherer.h"
#include "app/link/RequestPolicy.h"
#include "app/link/RequestQueue.h"
#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

class QObject;
class QTimer;
class TApdComPort;
namespace platform {
class SerialPortError;
}

// The decision of a reply tick about the request in flight.
enum class TErrorChoice : quint8 { None, Retry, Ignore, Abort };

class TMainFormLink {
public:
    TMainFormLink() = default;
    virtual ~TMainFormLink();
    TMainFormLink(const TMainFormLink&) = delete;
    TMainFormLink& operator=(const TMainFormLink&) = delete;

    // Creates the port and the two timers, owned by `owner`, and connects their events. The
    // timers may already exist (the window design); then they are taken as they are.
    void CreateLink(QObject* owner, QTimer* txTimer = nullptr, QTimer* rxTimer = nullptr);

    // Handlers.
    void TxTimerTimer(QObject* Sender = nullptr);
    void RxTimerTimer(QObject* Sender = nullptr);
    // When the wait for owed answers ends at the latest (LinkClockNs), or -1 while none is owed.
    qint64 OwedAnswersUntilNs() const { return owed_.Active && owed_.Owed > 0 ? owed_.EndNs : -1; }
    // When the answer to the request in flight must be whole (LinkClockNs), or -1 while no reply
    // is awaited: the reply timer decides at the latest then, whatever still comes.
    qint64 ReplyWholeByNs() const { return replyWholeByNs_; }
    void ApdComPort1TriggerAvail(QObject* CP, qsizetype Count);
    // Frames and writes one command text; throws platform::SerialPortError when the port cannot
    // be opened or written.
    void SendUsart(const QString& command, const TRequestPolicy& policy = {});

    // The idioms of the windows: queue a request with its text, or a kind whose text the send
    // timer supplies; empty both queues. Each request takes the policy of its kind in the
    // present operating mode.
    void ByteQueuePush(qint8 kind) { RequestQueue.PushKind(kind, PolicyOf(kind)); }
    void StringQueuePush(const QString& text) { RequestQueue.PushText(text); }
    void QueueRequest(qint8 kind, const QString& text)
    {
        RequestQueue.Push(kind, text, PolicyOf(kind));
    }
    void QueueRequest(qint8 kind) { RequestQueue.Push(kind, PolicyOf(kind)); }
    // A fault-text read dropped unsent is asked again at the next status poll.
    void FlushQueues();
    // The link changes hands (a window hands it back, or the main window hands it to a window):
    // the requests queued so far go with the one that queued them. The request in flight, or
    // waiting for a retry, ends its wait as given up and is never sent again; a read not yet
    // sent is dropped; a write or drive command still queued stays at the front, to go out
    // once under its own policy (TRequestPolicy::Once). The time-out ladder starts afresh.
    // The send timer is left as it is: the caller decides whether the link runs. A caller
    // whose link runs on (endInFlight false) lets the request in flight end by its reply or its
    // silence, once, under its own policy.
    void HandOffRequests(bool endInFlight = true);

    // The user is asked what to do after the time-outs ("Communication Timeout"): the request at
    // the front is the one asked about, and the answer (Retry, Ignore, Abort) applies to it. The
    // question runs its own event loop, so the windows' timers tick meanwhile: a window leaves the
    // link alone while this holds, and sends what came due meanwhile once the answer is in.
    bool QuestionOpen() const { return questionOpen_; }
    // A drive STOP, the one way every window stops the drive (the keypad's STOP key and JOG
    // release, the PID window's STOP, the auto-tuning run's STOP). The drive may hear the program
    // though the program no longer hears the drive, so while the port is open it is never refused,
    // flushed or dropped, whatever the lamp reads: it goes ahead of every request waiting to be
    // sent or waiting for its retry. A request already on the line finishes first within its
    // bound, and a late frame that has begun is let in whole; nothing else holds it (not the
    // ladder's pause, not the answers owed to a read, which can never be taken for its echo).
    // While the question is open it goes once the answer is in; an Abort's link start sends it
    // once ahead of the identification, then waits for the user's start. It goes once, under the
    // policy of `kind` (a window waiting on its flag hears how it ended). False, and nothing
    // queued, when the link is stopped (its port closed): the window tells the user.
    bool SendDriveStop(qint8 kind, const QString& text);
    // A drive STOP is queued or on the line.
    bool DriveStopWaiting() const;
    // The port is open or about to be (the link runs): a request can reach the drive.
    bool LinkPortOpen() const;

    // The advanced tool hands its options whenever they change (and when it opens); requests
    // queued from then on follow them.
    void SetAdvanceOptions(const TAdvanceLinkOptions& options) { AdvanceLinkOptions = options; }

    // ---- link members ----
    TApdComPort* ApdComPort1 = nullptr;
    QTimer* TxTimer = nullptr;
    QTimer* RxTimer = nullptr;

    quint32 ReplyTickCount = 0;
    // The request's own time on the line: the wait for the first reply byte is longer by it.
    quint32 RequestWireTicks = 0;
    TReplyGather Rx;          // ReplyData, RxText, RxByteCount and the ASCII frame state
    QByteArray ReplyData;     // the accepted reply as the dispatch reads it
    QString LastFrame;
    quint32 ReplyTickLimit = 6;
    quint32 ComSetupTimeout = 6; // the set-up dialog's time-out in ticks, given on every good reply
    quint8 OperatingMode = omMain; // the window that drives the link: fills each request's policy
    quint8 KeypadStartPage = 0;
    quint8 TimeoutCount = 0;
    quint8 BadReplyCount = 0;
    quint8 BadCheckCount = 0; // failed checks in a row once on line
    std::array<quint16, 20> ReplyValues {};
    QByteArray MessageText;
    quint8 ModbusMode = 0; // 1 RTU, otherwise ASCII
    QString RxLineText;       // the receive monitor's line in progress
    bool RxLineDone = true;
    ADDRESSINFO AddressInfo;
    PARAMETERINFO ParameterInfo;
    TRequestQueue RequestQueue;
    bool RxSecondWait = false; // the advanced tool's second wait has begun
    bool LinkUp = false;
    // From the link start until the identification chain has ended; a send that fails meanwhile
    // makes the chain start over with the next request that goes out.
    bool Identifying = false;
    bool IdentifyOnReturn = false;
    // A write run was cut off inside the drive's copy mode (its Abort, a lost line): the
    // closing copy-mode write goes first when the link starts again, until the drive takes it.
    bool CloseCopyModeOnReturn = false;
    bool PortPresent = true;
    // The port has opened since the link start: a device that is gone after that is waited for
    // (the port recovery); one that never opened ends the start at once.
    bool PortOpenedSinceStart = false;
    TErrorChoice ErrorChoice = TErrorChoice::None;
    TAdvanceLinkOptions AdvanceLinkOptions;
    // The fault code whose text was last asked for (0: none). The status poll asks for the text
    // of a fault once, not on every poll.
    quint8 FaultTextAskedCode = 0;

    // Counters of what crossed the wire (for the benchmark and the tests).
    qint64 CharactersSent = 0;
    qint64 CharactersReceived = 0;
    qint64 RequestsAnswered = 0;
    // When the last frame was handed to the port, on LinkClockNs (-1 before the first).
    qint64 FrameSentNs = -1;
    // The link's own turnaround: from the last byte of a reply to the next frame written.
    qint64 TurnaroundNs = 0;
    qint64 Turnarounds = 0;

    bool AsciiMode() const { return ModbusMode != 1; }

protected:
    // ---- what the link does to windows; the main window implements them ----
    // The settings object's brand variant (2 polls with its own requests), message text i of
    // the current language, and its decimal separator; read anew on every use, since the
    // settings may change while the link runs.
    virtual int BrandVariant() const = 0;
    virtual QString MsgText(int i) const = 0;
    virtual QString DecimalSeparator() const = 0;
    virtual void ShowHistoryMsg(const QString& Msg) { (void)Msg; }
    virtual void Initial();
    virtual void ShowFocusForm(int Mode) { (void)Mode; }
    virtual void StepActivityIndicator() {}
    virtual bool LinkLedOnLine() const { return onLine_; }
    virtual void ShowOnLine() { onLine_ = true; }
    virtual void ShowOffLine() { onLine_ = false; }
    virtual void AdvanceLogSend() {}
    // A time-out of the tool's request; true when the tool took it (nothing more to do).
    virtual bool AdvanceTimeout() { return false; }
    virtual void AdvanceError(TReplyVerdict verdict) { (void)verdict; }
    virtual void AdvanceStop() {}
    // Received bytes while the tool's receive monitor is on.
    virtual void AdvanceMonitorBytes(const QByteArray& bytes) { (void)bytes; }
    // The time-out on the windows: keypad "CE 10", the trend's recording stopped.
    virtual void TimeoutOnWindows() {}
    // A reply after time-outs: the trend resumes.
    virtual void ResumeOnWindows() {}
    virtual void ShowCommNotice(bool show) { (void)show; }
    // The port did not open: the link has ended, and the user is told why (once).
    virtual void ShowPortFailure(const QString& text) { (void)text; }
    // The Retry/Ignore/Abort window; returns 1 (Retry), 2 (Ignore) or 3 (Abort).
    virtual int AskAfterTimeouts(bool ignoreVisible);
    virtual bool ProgressShowing() const { return false; }
    virtual bool WriteCheckShowing() const { return false; }
    virtual void AbortProgress() {}
    virtual void CloseInitialForm() {}
    virtual void StopKeypadDataTimer() {}
    // Dispatch on windows.
    virtual void IdentifiedOnWindows(const QString& versionText) { (void)versionText; }
    virtual void InitialDrive() {}
    virtual void ProcessIdInfo() {}
    virtual void SetGroupName(int series, int group, const QString& name)
    {
        (void)series; (void)group; (void)name;
    }
    virtual void SeriesVersion(const QString& versionText) { (void)versionText; }
    virtual void IdentificationEnded() {}
    virtual void StatusPollOnWindows() {}
    virtual void KeypadWordsOnWindows(qint8 kind) { (void)kind; }
    virtual QString KeypadFaultName(int code) const { (void)code; return QString(); }
    virtual QString Series3ParameterName(int group, int index) const
    {
        (void)group; (void)index;
        return QString();
    }
    virtual void AdvanceCommandReply() {}
    virtual void AdvanceLogReply() {}
    virtual void AltIdentifyOnWindows(const QString& drive, const QString& power)
    {
        (void)drive; (void)power;
    }
    virtual void AltVersionOnWindows(const QString& version) { (void)version; }
    virtual void KeypadReadDone() {}

    // The steps of a reply tick.
    // Early completion, for the port's arrival and the reply timer alike: whether the reply
    // gathered so far is whole and may be taken before the silence, under the policy of the
    // request in flight.
    bool ReplyCompleteEarly(const TRequestPolicy& policy) const;
    // The policy of the request in flight (of the present mode when the queue is empty, or when
    // the mode has changed since the request was queued).
    TRequestPolicy FrontPolicy() const;
    TRequestPolicy PolicyOf(qint8 kind) const
    {
        return PolicyFor(kind, OperatingMode, AdvanceLinkOptions);
    }
    // The receive monitor takes every byte while the advanced tool drives the link with it on.
    bool MonitorReceiving() const
    {
        return OperatingMode == omAdvance && AdvanceLinkOptions.Monitor;
    }
    void ReplyTimeout(const TRequestPolicy& policy);
    void StepTimeoutLadder(const TRequestPolicy& policy);
    void ReplyPresent(const TRequestPolicy& policy);
    // The wait ended with a start and no frame of the drive's that ended (NoWordFromTheDrive).
    void ReplyNoWord(const TRequestPolicy& policy);
    void ChecksumFailed(const TRequestPolicy& policy);
    void AskAfterLadder(const TRequestPolicy& policy);
    void BadReply();
    void ExceptionTextRefused();
    // A refusal on line of a request a window waits on: the text read that follows it carries
    // the flag and the code, and ends the wait when it ends.
    void QueueExceptionText(const TRequestPolicy& policy, quint8 code);
    // Ends a window's wait: RequestError and the flag.
    void RaiseWait(TWaitFlag flag, quint8 requestError);
    // The request at the front is dropped unanswered (Ignore, a port that cannot be written):
    // a window waiting on it hears so.
    void EndWaitOfDropped(const TRequest& request);
    // The same for the request at the front, where there is one.
    void EndWaitOfFront();
    // The status poll's fault code: its text is asked for once per fault.
    void AskFaultTextOnce();
    void StoreFaultText();
    void FaultTextRefused();
    void EndOfTick(const TRequestPolicy& policy);
    // A handed-off request is through, however it ended: it leaves the queue, and the link goes
    // on with what is queued, or with the main window's polling when the main window drives it.
    void EndHandedOff();
    // A drive STOP that waits is brought forward in the queue (never ahead of a request on the
    // line): ahead of the reads and of a request waiting for its retry, behind the user's own
    // commands given before it; true when one waits.
    bool BringDriveStopForward();
    // A drive STOP waits: the send timer goes at once, not after the ladder's pause.
    void SendDriveStopSoon();
    // The link starts over with a drive STOP still waiting: it goes once ahead of the
    // identification, and the link then waits for the user's start as the start left it.
    void SendDriveStopBeforeStart();
    void Dispatch();
    void DispatchIdentify();
    void DispatchSeriesSetup();
    void DispatchAddressRead();
    void DispatchOther(qint8 kind);
    void ResetReceiveState();
    void QueueIdentification();
    // A port that does not open ends the link with its reason, in place of the time-out ladder:
    // at the start whatever the reason, on line when the device exists but refuses (taken by
    // another program, its mode changed). True when it did.
    bool EndLinkOnPortFailure(const platform::SerialPortError& error, const TRequestPolicy& policy);

    // Answers that belong to no request waiting (MainFormLinkLateReplies.cpp).
    // Whether the request's reply is judged frame by frame, and a frame that does not answer it
    // dropped: every request of the link's and the windows'; not the advanced tool's, which
    // shows whatever came back as the reply, nor one handed back, which any reply ends.
    static bool JudgesFit(const TRequestPolicy& policy)
    {
        return !policy.ToolRequest && !policy.Once && policy.CheckRule;
    }
    // What the reply gathered holds for the request in flight (MainFormLinkSort.cpp).
    enum class TReplyState : quint8 {
        None,   // nothing that can be its answer (ASCII: perhaps another frame still under way)
        Coming, // the start of a frame that opens its answer, not yet ended
        Whole,  // its answer, whole and good: taken at once
        Broken, // a frame that opened its answer and ended broken: judged at once
    };
    // Sorts what was gathered for `command`: whole frames that are not its answer are dropped
    // with a history line, bytes that cannot open its answer are kept as noise, a frame that opens
    // it and ends broken is judged at once, or set aside while an earlier sending's answer may
    // still come; what is left in Rx is the answer, a broken one, or one still under way.
    TReplyState SortReply(const QString& command);
    // A frame that opened the answer has fallen silent before the wait's end: in RTU as long as
    // the answer at least (its own count broken by the line), it was ended by the silence and is
    // a broken reply; else it is a start that fell silent, set aside, and the wait for the
    // answer's first byte goes on.
    void EndSilentFrame(const QString& command);
    // Whether the wait of the request in flight is over at `now`: the frame under way fell silent
    // for the frame-end silence (on the clock, whatever the ladder made of the first-byte wait),
    // its first-byte wait, its bound.
    bool JudgedWaitOver(qint64 now);
    // Makes Rx what the request's wait ended with: its answer, a broken one, the start that fell
    // silent or the frame set aside, or nothing; what else came is told as dropped. Whether what
    // it made is a word from the drive is NoWordFromTheDrive().
    void TakeVerdict();
    // The verdict is a start and no frame that ended (CR LF in ASCII; in RTU its own length or
    // the silence): a noise byte that happened to be the station, a lone colon, a head the line
    // broke off, one still under way at the bound. Nothing the drive sent came: the request goes
    // again at once, but the lamp, the time-out count and the ladder's wait go on as for a
    // time-out, and the sending is still owed its answer.
    bool NoWordFromTheDrive() const { return noWord_; }
    // Bytes that came while no reply was awaited: whole frames are told in the history and
    // dropped, and counted for the request they answer (the one waiting for its retry, or the one
    // whose late answers are being waited out).
    void TakeUnawaited(QByteArrayView chunk);
    // The request at the front is through (answered, dropped or given up): when it went more than
    // once, the answers still owed to its sendings are waited out before the next request goes.
    void NoteRequestThrough(const TRequest& request);
    // The send tick: true while owed answers are waited out (the tick is brought back when the
    // wait ends).
    bool HoldForOwedAnswers();
    // The send tick: true while a late frame that has begun is let in whole (the tick is brought
    // back when the line has been silent for a frame's end).
    bool HoldForLateFrame();
    // The send tick brought back in `remainingNs`, the send timer's own interval kept; and that
    // interval back once the tick goes on.
    void HoldSendFor(qint64 remainingNs);
    void EndSendHold();
    // The wait for the first byte of the answer to `command` under `policy`, in ticks (the tool's
    // second wait included), and the longest answer's time on the line at the port's speed.
    quint32 FirstByteWaitTicks(const TRequestPolicy& policy, const QString& command) const;
    qint64 LongestAnswerNs(const QString& command) const;
    // Bytes that were no answer to anything: kept, bounded, and told in one history line before
    // the next request goes.
    void KeepNoise(QByteArrayView bytes);
    void TellNoise();

private:
    // Drops what is left of the late bytes gathered, telling it in the history.
    void TellLateBytes();
    // A frame that opened the answer and ended at `length` characters of Rx: taken (Whole),
    // judged now (Broken), or dropped or set aside and what followed it sorted on (nullopt).
    std::optional<TReplyState> TakeEnded(qsizetype length, bool good, bool fits, bool opens);
    // Rx (or `frame`), a start that fell silent or a frame held (`ended`: a frame that ended,
    // the drive's word), set aside as the wait's verdict when no answer comes. The first is kept,
    // but a frame that ended takes the place of a start: it is what the drive said.
    void SetAside(bool good, bool ended) { SetAside(Rx, good, ended); }
    void SetAside(const TReplyGather& frame, bool good, bool ended);
    // ASCII: the frame a colon cut off, at the end of Rx.Skipped, is set aside as a start when
    // `inTime` and it opens the answer as far as its hex digits go (a colon alone, broken by a
    // stray character, too); the rest of Rx.Skipped is left as noise.
    void KeepCutOffStart(bool inTime);
    // Whether the frame under way began before the reply timer saw the first-byte wait over.
    bool AnswerBeganInTime() const
    {
        return firstByteClosedNs_ < 0 || replyBeganNs_ <= firstByteClosedNs_;
    }
    // Tells the frame set aside as dropped: an answer came after all.
    void TellSetAside();
    // An answer to an earlier sending may still come: the sending before this one had none, or
    // this request went before and an answer is owed to it.
    bool EarlierAnswerOwed() const;
    // The latest the answer under way may be whole: the request's bound, or for an answer whose
    // characters keep coming with pauses, its longest length at a pause short of the silence.
    qint64 AnswerWholeByNs(const QString& command) const;
    TReplyState replyState_ = TReplyState::None;
    // The reply in Rx is judged at once: the answer whole, or one the line broke.
    bool ReplyDecided() const
    {
        return replyState_ == TReplyState::Whole || replyState_ == TReplyState::Broken;
    }
    TReplyGather setAside_;        // see SetAside
    bool setAsideGood_ = false;    // its check held: it is another request's answer
    bool setAsideEnded_ = false;   // a frame that ended, not a start
    bool noWord_ = false;          // see NoWordFromTheDrive
    bool lastTimedOut_ = false;    // the sending before this one ended with nothing
    // When the reply timer first saw the first-byte wait over: an answer begun after it is late.
    qint64 firstByteClosedNs_ = -1;
    struct TOwedAnswers {
        bool Active = false;
        QString Command;  // the request they answer
        int Owed = 0;     // sendings not yet answered
        qint64 EndNs = 0; // when the wait for them ends (LinkClockNs)
        // The latest the wait may be drawn out to by an answer on its way: one longest answer's
        // time and the silence that ends a frame after its first end.
        qint64 CapNs = 0;
    };
    TOwedAnswers owed_;
    // The request a late answer is most likely for: the one whose owed answers are waited out,
    // else the one sent last.
    const QString& LateAnswerCommand() const { return owed_.Active ? owed_.Command : lastCommand_; }
    TReplyGather late_; // bytes that came while no reply was awaited
    qint64 lateChunkNs_ = -1; // when the last of them came (LinkClockNs)
    qint64 lateBeganNs_ = -1; // when the first of them came
    QByteArray noise_;        // bytes that were no answer, since the last request went
    QString lastCommand_;     // the request sent last: a late frame is most likely its answer
    qint64 replyWholeByNs_ = -1;
    qint64 firstByteByNs_ = -1; // when the wait for the answer's first byte ends (not the tool's)
    // What has come of the reply can be the start of the request's answer; until then the wait
    // for its first byte goes on.
    bool replyBegun_ = false;
    int heldInterval_ = -1; // the send timer's interval before a hold took it over
    int heldMs_ = -1;       // the interval the hold gave it
    // The silence after which a frame that has begun is taken as ended: the link's reply limit
    // and the adapter's hold.
    qint64 FrameEndSilenceNs() const;
    qint64 replyBeganNs_ = -1;
    // When the last byte of the frame under way came: it ends once the line has been silent for
    // FrameEndSilenceNs since.
    qint64 replyLastNs_ = -1;
    // A sending's reply is awaited: from the send until the reply tick decides (or the link
    // drops the request). The reply timer may stand still meanwhile (a window's launcher pauses
    // it); what comes then is still that sending's reply.
    bool replyAwaited_ = false;
    bool onLine_ = false;
    // The question after the time-outs is open (QuestionOpen).
    bool questionOpen_ = false;
    // A send tick came while a reply was awaited: it is served once that request is through.
    bool sendAsked_ = false;
    qint64 lastChunkNs_ = -1;
};
