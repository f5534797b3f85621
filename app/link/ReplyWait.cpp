/*
 * Works out the time limits of a request's wait from the current tick length. Waits for a first
 * byte are counted in ticks, while the limits set against the clock are in nanoseconds, and the
 * end-of-frame silence is derived from one tick count for both.
 */
#include "app/link/ReplyWait.h"

#include "app/link/HexTexts.h"
#include "platform/LinkTick.h"

quint32 TicksForMs(int ms)
{
    if (ms <= 0)
        return 0;
    const int tick = platform::LinkTickMs();
    // With a tick of 10 ms, 25 ms becomes (25 + 9) / 10 = 3 ticks, so a wait is never cut short by
    // rounding.
    return quint32((ms + tick - 1) / tick);
}

quint32 FirstByteTicks(quint32 limitTicks, quint32 wireTicks, bool stores)
{
    return qMax(limitTicks, TicksForMs(stores ? StoreWaitMs : FirstByteWaitMs)) + wireTicks;
}

bool StoresParameter(const QString& command)
{
    if (command.size() < 8)
        return false;
    bool ok = false;
    const int function = QStringView(command).mid(2, 2).toInt(&ok, 16);
    if (!ok || (function != 0x06 && function != 0x10))
        return false;
    const int address = QStringView(command).mid(4, 4).toInt(&ok, 16);
    // Address 1FFF still counts as storing and 2000 does not; digits that fail to parse give
    // false.
    return ok && address < 0x2000;
}

quint32 SearchFirstByteTicks(quint32 timeoutTicks, quint32 wireTicks)
{
    return timeoutTicks + TicksForMs(AdapterHoldMs) + wireTicks;
}

qint64 FrameEndSilenceNs(quint32 silenceTicks)
{
    // The Test's silence on the link's clock: one value for both.
    return qint64(FrameEndSilenceTicks(silenceTicks)) * platform::LinkTickMs() * 1000000;
}

qint64 ReplyWholeByNs(qint64 sentNs, quint32 firstByteTicks, qint64 longestAnswerNs, qint64 silenceNs)
{
    const TAnswerWait<qint64> wait {qint64(firstByteTicks) * platform::LinkTickMs() * 1000000,
                                    longestAnswerNs, silenceNs};
    return sentNs + wait.Bound();
}

quint32 FrameEndSilenceTicks(quint32 silenceTicks)
{
    return silenceTicks + TicksForMs(AdapterHoldMs);
}

qint64 SendHoldEndNs(qint64 beganNs, qint64 lastChunkNs, qint64 longestFrameNs, qint64 silenceNs)
{
    // Began at 0, last chunk at 300, longest frame 250, silence 30: the hold ends at 280, not 330.
    return qMin(lastChunkNs + silenceNs, beganNs + longestFrameNs + silenceNs);
}
