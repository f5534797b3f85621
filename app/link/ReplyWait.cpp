#include "app/link/ReplyWait.h"

#include "app/link/HexTexts.h"
#include "platform/LinkTick.h"

quint32 TicksForMs(int ms)
{
    if (ms <= 0)
        return 0;
    const int tick = platform::LinkTickMs();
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
    return ok && address < 0x2000;
}

quint32 SearchFirstByteTicks(quint32 timeoutTicks, quint32 wireTicks)
{
    return timeoutTicks + TicksForMs(AdapterHoldMs) + wireTicks;
}

qsizetype LongestAnswerCharacters(const QString& command, bool ascii)
{
    constexpr qsizetype kLongestFrame = 256;
    qsizetype rtu = kLongestFrame;
    bool ok = false;
    const int function = command.size() >= 4 ? QStringView(command).mid(2, 2).toInt(&ok, 16) : -1;
    const int count = command.size() >= 12 ? BaseStrToInt(QStringView(command).mid(8, 4), 16) : -1;
    if (ok) {
        switch (function) {
        case 0x01: case 0x02:
            if (count >= 0)
                rtu = (count + 7) / 8 + 5;
            break;
        case 0x03: case 0x04:
            if (count >= 0)
                rtu = 2 * qsizetype(count) + 5;
            break;
        case 0x05: case 0x06: case 0x0F: case 0x10:
            rtu = 8;
            break;
        default:
            break;
        }
    }
    rtu = qBound<qsizetype>(5, rtu, kLongestFrame);
    return ascii ? 2 * rtu + 1 : rtu;
}

qint64 FrameEndSilenceNs(quint32 silenceTicks)
{
    return (qint64(silenceTicks) * platform::LinkTickMs() + AdapterHoldMs) * 1000000;
}

qint64 ReplyWholeByNs(qint64 sentNs, quint32 firstByteTicks, qint64 longestAnswerNs, qint64 silenceNs)
{
    return sentNs + qint64(firstByteTicks) * platform::LinkTickMs() * 1000000 + longestAnswerNs + silenceNs;
}

qint64 SendHoldEndNs(qint64 beganNs, qint64 lastChunkNs, qint64 longestFrameNs, qint64 silenceNs)
{
    return qMin(lastChunkNs + silenceNs, beganNs + longestFrameNs + silenceNs);
}
