#pragma once
// What the link does with one request: how long it waits for the reply, whether the reply may
// be taken before the silence, who hears about a bad reply or a time-out, what an Abort does and
// what the send timer does once the request is through. The policy is filled from the request's
// kind and the window that drives the link when the request is queued, so the engine reads the
// request instead of asking which window is open. Plain values; no I/O.
#include "app/link/LinkRecords.h"
#include <QtGlobal>

// The advanced tool's options that shape its frames and waits. The tool hands them to the link
// as a value whenever they change; the link never reads the tool's widgets.
struct TAdvanceLinkOptions {
    bool AddChecksum = true;
    bool Fletcher = false;     // Orbel chosen in place of Vorne
    bool Monitor = false;
    bool Flasher = false;
    bool CheckRule = true;
    quint32 FirstTimeoutMs = 20;
    quint32 SecondTimeoutMs = 0;

    bool operator==(const TAdvanceLinkOptions&) const = default;
};

// The windows that drive the link with requests of their own, named, never by the
// enumeration's order.
bool IsToolMode(int mode); // parameter, quick setup, advanced tool, auto-tuning, PID

// What an Abort (or a failed identification) does.
enum class TAbortAction : quint8 {
    RestartLink,   // the link starts over with the identification
    CloseProgress, // the parameter window's progress window closes when it shows; else restart
    StopTool,      // the advanced tool stops its command list
};
// CloseProgress also shapes the rest of the parameter window's ladder while its progress window
// shows: Ignore closes it too, and the fifth time-out offers Retry and Abort only.

// The completion flag a window waits on for a request, raised however the request ends.
enum class TWaitFlag : quint8 { None, Read, Write };

struct TRequestPolicy {
    // The operating mode the policy was filled for.
    quint8 Mode = omMain;
    // The advanced tool's request: it is logged by the tool, its frame and check follow the
    // tool's options, bad replies and time-outs go to the tool (no retries, no history line, no
    // message box), and the link's LED is left as it is.
    bool ToolRequest = false;
    // The tool's own waits in ticks; 0 for every other request, which waits by the link's limit
    // (ReplyTickLimit, raised by the time-out ladder). A first wait longer than the link's limit
    // is waited out whole: early completion does not apply to it. Until the reply's first byte
    // either wait is at least FirstByteWaitMs (ReplyWait.h).
    quint32 ToolFirstWaitTicks = 0;
    quint32 ToolSecondWaitTicks = 0;
    // False while the tool's monitor or flasher is on: the frame goes out, no reply is awaited.
    bool AwaitReply = true;
    // The frame as sent (tool options; every other request has the check characters).
    bool AddCheck = true;
    bool FletcherCheck = false;
    bool CheckRule = true;
    // What the fifth time-out's Abort, a checksum Cancel and a failed identification do.
    TAbortAction Abort = TAbortAction::RestartLink;
    // After the request is through: the next request goes out at once while the link is up
    // (the main window's own polling) ...
    bool SendNextWhileUp = true;
    // ... or, for a window's reading sequence, only until the first status poll has come in
    // or after an exception; otherwise the window's own timer queues the next request.
    bool SendNextBeforeStatus = false;
    // Auto-tuning and PID: whatever is still queued is dropped once a request is through.
    bool FlushAfterReply = false;
    // The drive's text of an exception code read for the quick-setup wizard ends the wizard's
    // wait for its write, which the drive refused.
    bool WriteDoneOnExceptionText = false;
    // A port that cannot be written empties the queue (the tool keeps its list; a write stays,
    // for the time-outs and the user's answer).
    bool FlushOnSendFailure = true;
    // The flag a window waits on for this request (parameter, refresh and block reads, writes;
    // the advanced tool keeps its own handling). It is raised when the request is answered,
    // refused (once the drive's text of the refusal is in) or given up, and RequestError says
    // which.
    TWaitFlag Waits = TWaitFlag::None;
    // Handed back by a window that has closed: the request goes out once under the policy it
    // was queued with, and however it ends (reply, silence, a port that refuses it) it is done
    // with: no retry, no time-out ladder, no history line, nothing handed to a window.
    bool Once = false;
    // Handed on after a link start (a drive STOP the start found waiting): once it is through,
    // the link waits for the user's start again, as the start left it, instead of going on.
    bool IdleAfter = false;
    // A drive STOP (TMainFormLink::SendDriveStop): it goes ahead of every request waiting to be
    // sent or waiting for its retry, is never flushed before it has gone, and goes once: however
    // it ends it is not sent again, and it leaves the time-out ladder to the request it went
    // ahead of.
    bool DriveStop = false;
};

// The flag a window waits on for a request of `kind`: ReadDone for the parameter, refresh and
// block reads, WriteDone for a write, none for the kinds the link handles alone.
TWaitFlag WaitFlagOf(qint8 kind);

// The policy of a request of `kind` queued while `mode` drives the link.
TRequestPolicy PolicyFor(qint8 kind, int mode, const TAdvanceLinkOptions& tool);
