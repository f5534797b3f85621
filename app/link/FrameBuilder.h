#pragma once
// Framing of one command text for the wire: Modbus ASCII (":" + text + LRC + CR LF) or RTU
// (bytes + CRC-16, low byte first), or, for the advanced tool, the text with the Fletcher check
// bytes or without any check characters.
#include <QByteArray>
#include <QString>

struct TFrameOptions {
    bool Rtu = false;
    bool AddCheck = true;      // false: the text goes out as it stands
    bool FletcherCheck = false; // RTU only: the two Fletcher check bytes in place of the CRC
};

struct TBuiltFrame {
    QByteArray Wire;   // the bytes written to the port
    QString LastFrame; // the frame as logged ("\x0D\x0A" for control characters in ASCII)
};

TBuiltFrame BuildFrame(const QString& command, const TFrameOptions& options);

// The printable log form of ASCII frame characters: codes below 21h and from 80h up become
// "\x" and two upper-case hex digits.
QString AsciiLogText(const QByteArray& bytes);
