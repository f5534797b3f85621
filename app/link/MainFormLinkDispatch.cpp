// The dispatch of an accepted reply by its request kind: the identification chain, the status
// poll, and what every other kind stores.
#include "app/link/MainFormLink.h"
#include "app/link/LinkStart.h"
#include "app/link/ReplyDecode.h"
#include "app/link/RequestKinds.h"
#include "app/link/HexTexts.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"
#include <QTimer>

using platform::DialogService;

namespace {

// Turns each accepted reply into stored drive state and, where more is needed, the next request,
// so identification moves on one reply at a time. Initial resets the link and has
// QueueIdentification queue the opening requests; the identify, series-setup and address-read
// handlers then carry the chain to IdentificationEnded. These handlers share
// AddressInfo.GroupIndex as their cursor, first over group names and then over group sizes.
// Several handlers also read the front request of RequestQueue, so it must still be the one being
// answered. Fault texts have their own small cycle, keyed by FaultTextAskedCode.
bool ReportsGroupNames(int series)
{
    return series != dsHarrow && series != dsWicket && series != dsTansy;
}

// Removes plain spaces from the end only; leading blanks and other whitespace stay, and a text of
// nothing but spaces becomes empty.
QString TrimTrailingBlanks(QString text)
{
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

} // namespace

void TMainFormLink::Dispatch()
{
    // The queue must not be empty here. The kind is copied, so the choice of handler does not
    // depend on the request afterwards.
    const qint8 kind = RequestQueue.Front().Kind;
    switch (kind) {
    case rkIdentify: DispatchIdentify(); break;
    case rkSeriesSetup: DispatchSeriesSetup(); break;
    case rkAddressRead: DispatchAddressRead(); break;
    default: DispatchOther(kind); break;
    }
}

void TMainFormLink::DispatchIdentify()
{
    int series = ReplyByte(ReplyData, 4);
    if (!IsKnownSeries(series)) {
        LinkUp = false;
        CloseInitialForm();
        DialogService::MessageBox(QStringLiteral("ID code = ") + QString::number(series)
                                      + QStringLiteral(". Can't identify this drive !"),
                                  QStringLiteral("Error"), platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    const quint8 groupCount = ReplyByte(ReplyData, 7);
    // One ID byte covers two series, and the group count tells them apart: dsPennon with 10 groups
    // becomes dsTansy, with 9 or 11 it stays dsPennon. This comes before the limit is chosen,
    // because dsTansy reports no group names and so gets the other limit.
    if (series == dsPennon && groupCount == 10)
        series = dsTansy;
    // GroupSizes holds groups 0..19, and the parameter window keeps 15 group names: a drive
    // reporting more ends the identification instead of writing past either.
    const int allowed = ReportsGroupNames(series) ? MaxNamedGroupCount : MaxGroupCount;
    if (groupCount > allowed) {
        ErrorChoice = TErrorChoice::Abort;
        CloseInitialForm();
        DialogService::MessageBox(QStringLiteral("Initial drive failed !!"), QStringLiteral("Error"),
                                  platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    // Stored only after both checks, so a rejected reply leaves the previous series and group
    // count as they were.
    AddressInfo.DriveSeries = quint8(series);
    AddressInfo.GroupCount = groupCount;
    // For dsTansy the version is not in this reply: it stays empty here, and DispatchSeriesSetup
    // reports it from the next one.
    const QString version = series == dsTansy
                              ? QString()
                              : VersionText(series, ReplyRegister(ReplyData, 3), DecimalSeparator());
    IdentifiedOnWindows(version);
    InitialDrive();
    LinkUp = true;
}

// Runs once per reply and queues itself again until the names are in. The last index equals
// GroupCount: a count of 3 takes four replies, for groups 0 to 3. A series without group names
// goes straight on after one reply.
void TMainFormLink::DispatchSeriesSetup()
{
    const int series = AddressInfo.DriveSeries;
    if (series == dsTansy)
        SeriesVersion(VersionText(series, ReplyRegister(ReplyData, 1), DecimalSeparator()));
    if (ReportsGroupNames(series)) {
        // Group 3 with the reply text "Motor" padded with blanks is stored as "3 - Motor".
        const int group = AddressInfo.GroupIndex;
        SetGroupName(series, group, QString::number(group) + QStringLiteral(" - ")
                                        + TrimTrailingBlanks(ReplyText(ReplyData, 4, 19)));
        if (AddressInfo.GroupIndex < AddressInfo.GroupCount) {
            ++AddressInfo.GroupIndex;
            QueueRequest(rkSeriesSetup);
            return;
        }
    }
    QueueRequest(rkModelCode);
    QueueRequest(rkAddressRead);
    // The address reads use the same cursor and must start at group 0. Left at GroupCount, the
    // first size would go into the last group's slot and the walk would end there.
    AddressInfo.GroupIndex = 0;
}

void TMainFormLink::DispatchAddressRead()
{
    const int group = AddressInfo.GroupIndex;
    if (group < int(AddressInfo.GroupSizes.size()))
        AddressInfo.GroupSizes[group] = ReplyRegister(ReplyData, 1);
    // The second condition keeps the cursor inside GroupSizes: with 20 slots and a GroupCount of
    // 20, the walk ends at index 19 instead of asking for a group that has no slot.
    if (AddressInfo.GroupIndex < AddressInfo.GroupCount
        && AddressInfo.GroupIndex + 1 < int(AddressInfo.GroupSizes.size())) {
        ++AddressInfo.GroupIndex;
        QueueRequest(rkAddressRead);
        return;
    }
    QueueRequest(rkAuxWordRead, AuxWordCommand(AddressInfo.DriveSeries));
    // Cleared first, so that whatever IdentificationEnded runs already finds the identification
    // over.
    Identifying = false;
    IdentificationEnded();
}

// Stores the reply for the kinds outside the identification chain; a kind without a case is
// ignored. Where a done flag goes with a value, the value is stored first, so a reader that sees
// the flag finds the new data.
void TMainFormLink::DispatchOther(qint8 kind)
{
    ADDRESSINFO& info = AddressInfo;
    switch (kind) {
    case rkModelCode:
        info.ModelCode = ReplyByte(ReplyData, 5);
        ProcessIdInfo();
        break;
    case rkAuxWordRead:
        info.AuxWord = ReplyRegister(ReplyData, 1);
        break;
    case rkStatusPoll: {
        // The first status record after a link start ends the start (the identification of a
        // set-up): the connecting window closes whichever window holds the link. The parameter
        // window keeps the link in its own mode through a restart, where nothing else closes it.
        const bool startEnds = StartUnderWay(info);
        if (StoreStatusPoll(info, ReplyData, DecimalSeparator()))
            QueueRequest(rkStatusWord, StatusWordCommand());
        // Works from info.FaultCode, so it comes after the record has been stored.
        AskFaultTextOnce();
        if (startEnds)
            CloseInitialForm();
        StatusPollOnWindows();
        break;
    }
    case rkKeypadRun: case rkKeypadJog: case rkKeypadStop: case rkKeypadDirection:
        KeypadWordsOnWindows(kind);
        break;
    case rkKeypadDisplay:
        info.DisplayWords[0] = ReplyRegister(ReplyData, 1);
        info.DisplayWords[1] = ReplyRegister(ReplyData, 2);
        // For dsTansy the third word is not read and keeps its earlier value.
        if (info.DriveSeries != dsTansy)
            info.DisplayWords[2] = ReplyRegister(ReplyData, 3);
        break;
    case rkKeypadPoll:
        info.KeypadDataReady = 1;
        break;
    case rkParameterRead: {
        const QString& text = RequestQueue.Front().Text;
        // The parameter's address comes from the command that was sent, as hex digits: "0A02" from
        // the fifth character on means group 10, index 2.
        const int group = BaseStrToInt(QStringView(text).mid(4, 2), 16);
        const int index = BaseStrToInt(QStringView(text).mid(6, 2), 16);
        StoreParameterRead(ParameterInfo, info.DriveSeries, ReplyData,
                           info.DriveSeries == dsTansy ? Series3ParameterName(group, index)
                                                       : QString());
        break;
    }
    case rkWrite:
        if (FrontPolicy().ToolRequest)
            AdvanceLogReply();
        ParameterInfo.WriteDone = 1;
        // The flag falls only when the drive has answered the closing command; until then each
        // QueueIdentification queues that command again.
        if (RequestQueue.Front().Text == CloseCopyModeCommand())
            CloseCopyModeOnReturn = false;
        break;
    // Despite its name, this kind carries the fault-text read that AskFaultTextOnce queues.
    case rkKeypadLedStatus:
        StoreFaultText();
        break;
    case rkExceptionText: {
        info.ExceptionText = ReplyText(ReplyData, 4, 19);
        ShowHistoryMsg(QStringLiteral("CE ") + QString::number(info.ExceptionCode)
                       + QStringLiteral(" : ") + info.ExceptionText);
        info.ErrorPending = 1;
        if (FrontPolicy().WriteDoneOnExceptionText)
            ParameterInfo.WriteDone = 1;
        const TRequest& textRead = RequestQueue.Front();
        // The waiting caller is released last, when the exception text and flags are already in
        // place.
        if (textRead.EndsWaitOf != TWaitFlag::None)
            RaiseWait(textRead.EndsWaitOf, textRead.RefusedCode);
        break;
    }
    case rkStatusWord:
        info.RawValues[1] = ReplyRegister(ReplyData, 1);
        break;
    case rkRefreshRead:
        ParameterInfo.Value = ReplyRegister(ReplyData, 1);
        ParameterInfo.ReadDone = 1;
        break;
    case rkAdvanceCommand:
        AdvanceCommandReply();
        break;
    case rkBlockRead:
        StoreBlockRead(ReplyValues, MessageText, ReplyData);
        if (FrontPolicy().ToolRequest)
            AdvanceLogReply();
        ParameterInfo.ReadDone = 1;
        break;
    case rkAltIdentify:
        AltIdentifyOnWindows(ReplyText(ReplyData, 4, 19), ReplyText(ReplyData, 24, 39));
        break;
    case rkAltAddress:
        info.GroupIndex = ReplyByte(ReplyData, 5);
        // A count that is too high is cut to MaxGroupCount here, while rkKeypadReadStart below
        // gives up on it.
        info.GroupCount = qMin<quint8>(ReplyByte(ReplyData, 7), MaxGroupCount);
        break;
    case rkAltStatus:
        AltVersionOnWindows(QString::number(ReplyRegister(ReplyData, 1)));
        break;
    case rkKeypadReadStart: {
        const quint8 groupCount = ReplyByte(ReplyData, 5);
        if (groupCount > MaxGroupCount) {
            ErrorChoice = TErrorChoice::Abort;
            CloseInitialForm();
            DialogService::MessageBox(QStringLiteral("Initial drive failed !!"),
                                      QStringLiteral("Error"),
                                      platform::MB_OK | platform::MB_ICONERROR);
            break;
        }
        info.GroupCount = groupCount;
        info.GroupIndex = 0;
        break;
    }
    case rkKeypadReadNext:
        if (info.GroupIndex < info.GroupSizes.size())
            info.GroupSizes[info.GroupIndex] = ReplyRegister(ReplyData, 1);
        // The same walk as in DispatchAddressRead, with the last index equal to GroupCount unless
        // GroupSizes ends sooner.
        if (info.GroupIndex < info.GroupCount && info.GroupIndex + 1 < int(info.GroupSizes.size())) {
            ++info.GroupIndex;
            QueueRequest(rkKeypadReadNext);
        } else {
            FlushQueues();
            info.NewStatus = 1;
            KeypadReadDone();
        }
        break;
    default:
        break;
    }
}

namespace {

// The fault code of a fault-text read, from its command text ("FF0332" + code + "000A").
int FaultCodeOf(const QString& command)
{
    // "FF0332" + "0E" + "000A" gives 14, from the two hex digits after the first six characters.
    return BaseStrToInt(QStringView(command).mid(6, 2), 16);
}

} // namespace

// Called on every status poll, but asks once per fault: polls showing codes 0, 5, 5, 0, 5 queue
// two reads, one for each time 5 appears.
void TMainFormLink::AskFaultTextOnce()
{
    ADDRESSINFO& info = AddressInfo;
    const quint8 code = info.FaultCode;
    if (code == 0) {
        FaultTextAskedCode = 0; // the same fault again later is a new fault
        return;
    }
    if (code == FaultTextAskedCode)
        return;
    FaultTextAskedCode = code;
    // Until the new code's text is in, the text of the old one must not be shown with it.
    info.FaultTextRead = 0;
    if (info.DriveSeries == dsTansy) {
        // This series keeps no fault texts: the code and its name are all there is.
        info.FaultTextRead = 1;
        info.ExceptionText.clear();
        info.FaultCodeText.clear();
        return;
    }
    QueueRequest(rkKeypadLedStatus, FaultTextCommand(code));
}

void TMainFormLink::StoreFaultText()
{
    ADDRESSINFO& info = AddressInfo;
    // The code comes from the request, because info.FaultCode may have changed while the reply was
    // on its way.
    const int code = FaultCodeOf(RequestQueue.Front().Text);
    if (code != FaultTextAskedCode)
        return; // the text of a fault that has changed since it was asked for
    info.FaultTextRead = 1;
    info.ExceptionText = ReplyText(ReplyData, 4, 19);
    info.FaultCodeText = ReplyText(ReplyData, 20, 23);
    ShowHistoryMsg((info.DriveSeries == dsWicket ? KeypadFaultName(code) : info.FaultCodeText)
                   + QStringLiteral(" : ") + info.ExceptionText);
}

// A drive without fault texts refuses the read: the fault is shown with its code and name, and
// the drive is not asked again for the same fault.
void TMainFormLink::FaultTextRefused()
{
    ADDRESSINFO& info = AddressInfo;
    // A refusal for an earlier fault must not mark the present one as read, since its own text may
    // still come.
    if (FaultCodeOf(RequestQueue.Front().Text) != FaultTextAskedCode)
        return;
    info.FaultTextRead = 1;
    info.ExceptionText.clear();
    info.FaultCodeText.clear();
}

void TMainFormLink::Initial()
{
    OperatingMode = omMain;
    KeypadStartPage = 0;
    AddressInfo.KeypadDataReady = 1;
    QueueIdentification();
    AddressInfo.FaultCode = 0;
    AddressInfo.ExceptionReply = 0;
    AddressInfo.NewStatus = 0;
    AddressInfo.FaultTextRead = 0;
    AddressInfo.ErrorPending = 0;
    ParameterInfo.ReadDone = 0;
    ParameterInfo.WriteDone = 0;
    ParameterInfo.RequestError = 0;
    // With no code remembered, a fault still present after the restart is asked about again.
    FaultTextAskedCode = 0;
    if (TxTimer)
        TxTimer->stop();
    if (RxTimer)
        RxTimer->stop();
    // Both timers are stopped, so no reply is awaited any more; left set, this would make
    // SendDriveStopSoon hold back every STOP.
    replyAwaited_ = false;
    if (ApdComPort1)
        ApdComPort1->SetOpen(false);
    ShowOffLine();
    ReplyTickCount = 0;
    BadReplyCount = 0;
    BadCheckCount = 0;
    Rx.Reset(AsciiMode());
    Rx.RxAwaitStart = false;
    ReplyData.clear();
    TimeoutCount = 0;
    LinkUp = true;
    Identifying = true;
    IdentifyOnReturn = false;
    PortOpenedSinceStart = false;
    // Must stay last: it moves a waiting STOP ahead of the identification queued above and starts
    // TxTimer, which an earlier call would see stopped again.
    SendDriveStopBeforeStart();
}

void TMainFormLink::QueueIdentification()
{
    FlushQueues();
    // A drive left in copy mode by a run cut off is put back first, whatever comes next.
    if (CloseCopyModeOnReturn)
        QueueRequest(rkWrite, CloseCopyModeCommand());
    const int variant = BrandVariant();
    // Variants below 2 queue only the first two requests, and the replies queue the rest. Variant
    // 2 queues its three requests at once, and a higher variant queues no identification.
    if (variant < 2) {
        QueueRequest(rkIdentify, QStringLiteral("FF0321100003"));
        QueueRequest(rkSeriesSetup);
    } else if (variant == 2) {
        QueueRequest(rkAltIdentify);
        QueueRequest(rkAltAddress);
        QueueRequest(rkAltStatus);
    }
    AddressInfo.GroupIndex = 0;
}
