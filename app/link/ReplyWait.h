#pragma once
// How long the link and the set-up dialog's Test wait for the first byte of a reply, counted in
// reply-timer ticks from the moment the request has left the port. A drive answers a read within
// a few milliseconds, but it answers a parameter write only once it has stored the value, tens of
// milliseconds later, and a USB serial adapter holds the bytes it receives for up to 16 ms before
// it passes them on. A drive that stores the value in EEPROM, or a gateway before the drive, takes
// a tenth of a second and more: a request that stores waits StoreWaitMs for its first byte, as
// the time-out ladder's retry does, while reads and commands keep FirstByteWaitMs. The per-speed
// tick counts of the set-up dialog (30 to 80 ms) are the silence
// that ends a reply once it has begun; for its first byte the wait is at least FirstByteWaitMs.
// The Auto Detect search keeps its own pace, the dialog's ticks with the adapter's hold added, so
// that a search over every setting with nothing answering takes no longer than that.
//
// Whatever else comes on the line (noise picked up from a motor cable, a frame for another
// request, a second master's traffic) a request's wait ends: counted from its sending, its
// answer must be whole within the first-byte wait, the longest answer's time on the line and the
// silence that ends a frame (ReplyWholeByNs), and a hold before a send, for a late frame let in
// whole, ends at the latest a longest frame's time and that silence after the frame began
// (SendHoldEndNs). Bytes that are no answer move neither.
// Plain arithmetic on the current tick length (platform::LinkTickMs); no I/O.
#include "app/link/ReplyShape.h" // LongestAnswerCharacters
#include <QString>
#include <QtGlobal>

// The least wait for a reply's first byte once the request has left the port.
constexpr int FirstByteWaitMs = 100;
// The least wait for the first byte of a request that stores (the ladder's 50 ticks of 10 ms).
constexpr int StoreWaitMs = 500;
// What a USB serial adapter may hold received bytes before passing them on (its 16 ms latency
// timer, rounded up).
constexpr int AdapterHoldMs = 20;
// The pause of the time-out ladder between a sending that timed out and the next one.
constexpr int LadderRetryGapMs = 1000;

// `ms` in reply-timer ticks, rounded up (at least 1 for any time above 0).
quint32 TicksForMs(int ms);

// The wait for the first byte of a reply whose silence limit is `limitTicks` (the set-up
// dialog's count, or the longer one of the time-out ladder or of the advanced tool), for a
// request that spends `wireTicks` on the line: the longer of the limit and FirstByteWaitMs, and
// the request's time on the line. A request that `stores` waits at least StoreWaitMs instead.
quint32 FirstByteTicks(quint32 limitTicks, quint32 wireTicks, bool stores = false);

// Whether the request (its hex command text) stores a parameter in the drive: a write, function
// 06 or 10, to an address below 2000h. The registers from 2000h on are commands and status,
// which the drive answers at once.
bool StoresParameter(const QString& command);


// The silence after which a frame that has begun is taken as ended: `silenceTicks` reply-timer
// ticks (the set-up dialog's count for the line's speed) and the adapter's hold, in nanoseconds:
// FrameEndSilenceTicks on the clock, so that the link and the set-up dialog's Test end a frame
// after the same silence. The time-out ladder never lengthens it: it lengthens only the wait for
// a reply's first byte.
qint64 FrameEndSilenceNs(quint32 silenceTicks);

// When the answer to a request sent at `sentNs` (LinkClockNs) must be whole: its first-byte wait
// (`firstByteTicks`, the request's own time on the line included), the longest answer's time on
// the line and the silence that ends a frame.
qint64 ReplyWholeByNs(qint64 sentNs, quint32 firstByteTicks, qint64 longestAnswerNs, qint64 silenceNs);

// A request's wait for its answer, in one unit of time (the link counts nanoseconds on the clock,
// the set-up dialog's Test its reply ticks), counted from the sending: the answer begins within
// FirstByte, and is whole within the longest answer's time on the line and the silence that ends
// a frame after that (Bound), whatever else comes on the line. An answer whose characters keep
// coming, each followed by a pause short of that silence (a slow sender, a gateway, a radio
// link), is whole within its longest length at that pace from its start (SlowWholeBy): only bytes
// that can still make the answer earn that time.
template <class T>
struct TAnswerWait {
    T FirstByte {};
    T Answer {};    // the longest answer's time on the line
    T Silence {};   // ends a frame once it has begun; the adapter's hold included
    qsizetype Characters = 0; // the longest answer's characters
    T Character {};           // one character's time
    constexpr T Bound() const { return FirstByte + Answer + Silence; }
    constexpr T SlowWholeBy(T began) const { return began + T(Characters) * (Character + Silence); }
};

// The silence that ends a frame, in reply ticks: `silenceTicks` and the adapter's hold.
quint32 FrameEndSilenceTicks(quint32 silenceTicks);

// When a hold before a send ends: once the line has been silent for `silenceNs` after the last
// chunk came at `lastChunkNs`, and at the latest a longest frame's time (`longestFrameNs`) and
// that silence after the held frame began at `beganNs`, whatever still comes.
qint64 SendHoldEndNs(qint64 beganNs, qint64 lastChunkNs, qint64 longestFrameNs, qint64 silenceNs);

// The wait of one Auto Detect setting for its first byte: the dialog's count for the baud rate,
// the adapter's hold and the request's time on the line.
quint32 SearchFirstByteTicks(quint32 timeoutTicks, quint32 wireTicks);
