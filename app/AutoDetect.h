#pragma once
// The Auto Detect walk of the communication set-up: what each search position tries, the order
// in which the positions are visited, and the reply time-out that belongs to a baud rate.
//
// A position is one byte: bit 0 two stop bits (else one); bits 1-2 parity (0 none, 1 even,
// 2 odd; 3 is never visited); bit 3 eight data bits (else seven), only below 7Fh; bits 4-6 the
// baud index; bit 7 RTU (else ASCII).
#include <QString>
#include <QtGlobal>

// The last position of the walk: RTU, 1200 baud, 8 data bits, odd parity, 2 stop bits.
constexpr quint8 LastAutoDetectState = 0xDD;

struct TAutoDetectSetting {
    int Baud = 9600;
    bool Rtu = false;
    int DataBits = 7;
    int ParityIndex = 0; // the parity combo's item: 0 "N", 1 "E", 2 "O"
    int StopBits = 1;
    // For the search window, such as "Modbus ASCII mode, protocol <7, N, 1 >".
    QString Description;
};

TAutoDetectSetting AutoDetectSetting(quint8 state);

// The position after `state`: the low four bits run 0-5, then 8-13, then the baud index
// advances. Past LastAutoDetectState the search is over.
quint8 NextAutoDetectState(quint8 state);

// The set-up dialog's reply time-out in reply-timer ticks for a baud rate.
quint32 TimeoutTicksForBaud(qint64 baud);
