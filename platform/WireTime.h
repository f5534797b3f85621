#pragma once
// How long a frame spends on the serial line. Writes are queued, so a request is still leaving
// the port while the reply wait runs; at low baud rates its own characters take longer than
// the whole wait. The reply waits add this time before they count silence.
#include <QtGlobal>

class TApdComPort;

namespace platform {

struct TLineSettings {
    int Baud = 9600;
    int DataBits = 8;
    bool Parity = false;
    int StopBits = 1;
};

// One start bit, the data bits, the parity bit if any and the stop bits.
int BitsPerCharacter(const TLineSettings& line);

// The time `characters` take on the line in whole reply-timer ticks (platform::LinkTickMs),
// rounded up; 0 for an empty frame or a line without a baud rate.
quint32 WireTicks(qsizetype characters, const TLineSettings& line);

// The same for the port's current line settings.
quint32 WireTicks(qsizetype characters, const TApdComPort& port);

// The time `characters` take on the line, in nanoseconds; 0 as above.
qint64 WireNs(qsizetype characters, const TLineSettings& line);
qint64 WireNs(qsizetype characters, const TApdComPort& port);

// The port's current line settings.
TLineSettings LineOf(const TApdComPort& port);

} // namespace platform
