#include "app/link/ReplyWait.h"

#include "platform/LinkTick.h"

quint32 TicksForMs(int ms)
{
    if (ms <= 0)
        return 0;
    const int tick = platform::LinkTickMs();
    return quint32((ms + tick - 1) / tick);
}

quint32 FirstByteTicks(quint32 limitTicks, quint32 wireTicks)
{
    return qMax(limitTicks, TicksForMs(FirstByteWaitMs)) + wireTicks;
}

quint32 SearchFirstByteTicks(quint32 timeoutTicks, quint32 wireTicks)
{
    return timeoutTicks + TicksForMs(AdapterHoldMs) + wireTicks;
}
