/*
 * Works out how long a frame occupies the serial line from its character count and the line
 * settings. The overloads for a port read its settings through LineOf at each call and share the
 * same arithmetic.
 */
#include "platform/WireTime.h"

#include "platform/ApdComPort.h"
#include "platform/LinkTick.h"

namespace platform {

int BitsPerCharacter(const TLineSettings& line)
{
    return 1 + line.DataBits + (line.Parity ? 1 : 0) + line.StopBits;
}

quint32 WireTicks(qsizetype characters, const TLineSettings& line)
{
    if (characters <= 0 || line.Baud <= 0)
        return 0;
    // bits * 1000 / baud milliseconds, divided into ticks and rounded up, in whole numbers.
    const qint64 bitMs = qint64(characters) * BitsPerCharacter(line) * 1000;
    const qint64 tickBits = qint64(line.Baud) * LinkTickMs();
    // Ten characters of 10 bits at 9600 baud give bitMs 100000; if a tick were 10 ms, tickBits
    // would be 96000 and the result 2, not 1.
    return quint32((bitMs + tickBits - 1) / tickBits);
}

TLineSettings LineOf(const TApdComPort& port)
{
    return TLineSettings {port.Baud(), port.DataBits(), port.Parity() != TApdComPort::pNone,
                          port.StopBits()};
}

quint32 WireTicks(qsizetype characters, const TApdComPort& port)
{
    return WireTicks(characters, LineOf(port));
}

qint64 WireNs(qsizetype characters, const TLineSettings& line)
{
    if (characters <= 0 || line.Baud <= 0)
        return 0;
    // Multiplying before dividing keeps the precision: one 10-bit character at 9600 baud gives
    // 1041666 ns, rounded down.
    return qint64(characters) * BitsPerCharacter(line) * 1000000000 / line.Baud;
}

qint64 WireNs(qsizetype characters, const TApdComPort& port)
{
    return WireNs(characters, LineOf(port));
}

} // namespace platform
