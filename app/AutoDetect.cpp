#include "app/AutoDetect.h"

namespace {

// Baud rate by the index in bits 4-6; the order puts the usual rates first.
constexpr int kBaudByIndex[8] = {9600, 19200, 38400, 4800, 2400, 1200, 57600, 115200};

struct TimeoutRow {
    qint64 baud;
    quint32 ticks;
};

// Slower lines need longer for the same reply.
constexpr TimeoutRow kTimeoutTicks[] = {
    {1200, 8}, {2400, 8}, {4800, 8}, {9600, 7}, {19200, 6}, {38400, 5}, {57600, 4}, {115200, 3},
};

constexpr const char* kParityDescribed[3] = {"N, ", "E, ", "O, "};

} // namespace

TAutoDetectSetting AutoDetectSetting(quint8 state)
{
    TAutoDetectSetting s;
    s.Baud = kBaudByIndex[(state >> 4) & 0x07];
    s.Rtu = (state & 0x80) != 0;
    s.Description = s.Rtu ? QStringLiteral("Modbus RTU mode, protocol < ")
                          : QStringLiteral("Modbus ASCII mode, protocol <");
    // RTU frames are binary: from the RTU half on, bit 3 no longer chooses seven data bits.
    s.DataBits = state < 0x7F ? ((state & 0x08) ? 8 : 7) : 8;
    s.Description += QString::number(s.DataBits) + QStringLiteral(", ");
    // Parity 3 is skipped by the walk; it would describe none and leave the parity alone.
    const int parity = (state >> 1) & 0x03;
    s.ParityIndex = parity < 3 ? parity : 0;
    if (parity < 3)
        s.Description += QLatin1String(kParityDescribed[parity]);
    s.StopBits = (state & 0x01) ? 2 : 1;
    s.Description += QString::number(s.StopBits) + QStringLiteral(" >");
    return s;
}

quint8 NextAutoDetectState(quint8 state)
{
    // From parity odd with two stop bits (x5h, xDh) the skipped parity 3 is stepped over.
    const bool lastOfSix = (state & 0x01) && (state & 0x04);
    return quint8(state + (lastOfSix ? 3 : 1));
}

quint32 TimeoutTicksForBaud(qint64 baud)
{
    for (const TimeoutRow& row : kTimeoutTicks)
        if (row.baud == baud)
            return row.ticks;
    return baud > 115200 ? 1 : 8;
}
