#pragma once
// Modbus framing of the simulated drive: its own LRC and CRC-16 and its own request parser, kept
// apart from the program's routines so that the two sides check each other on the wire.
// Only Qt Core and libc: the request parser is fuzzed on its own.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

namespace sim {

enum class Framing { Ascii, Rtu };

quint8 ModbusLrc(const QByteArray& bytes);
// CRC-16/MODBUS (polynomial A001h reflected, start FFFFh); on the wire the low byte goes first.
quint16 ModbusCrc(const QByteArray& bytes);

// Frames a message (station, function, data): ":" + hex + LRC + CR LF, or bytes + CRC low, high.
// corruptCheck flips the check so that a correct master refuses the frame.
QByteArray BuildFrame(Framing framing, const QByteArray& message, bool corruptCheck = false);

// The whole length of an RTU request (check included) from its first bytes, by its function:
// 0 while too few bytes are there to tell, -1 for a function whose requests have no length of
// their own here (only the silence after it ends such a frame).
qsizetype WholeRtuRequestLength(const QByteArray& head);

// One request taken off the line. `message` holds station, function and data (check removed).
struct ParsedRequest {
    QByteArray raw;       // the frame as received
    QByteArray message;   // station, function, data; empty when the frame could not be decoded
    bool checkOk = false; // LRC/CRC matched
    QString problem;      // why the frame is not answered (empty when it is a good frame)
};

// Gathers bytes into frames. ASCII frames run from ":" to CR LF; an RTU frame is taken as soon as
// its function's whole length (WholeRtuRequestLength) holds a good CRC, otherwise at the silence
// that ends it (LineSilent). Frames that are not answered (bad check,
// malformed, bytes outside a frame) come out too, with the reason, for the drive's log.
class RequestParser {
public:
    static constexpr qsizetype MaxFrameLength = 513; // longest ASCII Modbus frame

    explicit RequestParser(Framing framing) : framing_(framing) {}

    Framing framing() const { return framing_; }
    // Appends received bytes; complete frames go to `out`.
    void Feed(const char* data, qsizetype size, QList<ParsedRequest>& out);
    // The line has been silent for the inter-frame gap: an RTU frame in progress ends here.
    void LineSilent(QList<ParsedRequest>& out);
    // True while bytes wait for the silence that ends them (LineSilent would take something).
    bool AwaitsSilence() const { return framing_ == Framing::Rtu ? !buffer_.isEmpty() : !noise_.isEmpty(); }
    void Reset()
    {
        buffer_.clear();
        noise_.clear();
    }

private:
    void FeedAscii(char c, QList<ParsedRequest>& out);
    void TakeRtuFrames(QList<ParsedRequest>& out);
    static ParsedRequest DecodeAscii(const QByteArray& frame);
    static ParsedRequest DecodeRtu(const QByteArray& frame);

    void TakeNoise(QList<ParsedRequest>& out);

    Framing framing_;
    QByteArray buffer_;
    QByteArray noise_; // ASCII: bytes outside a frame, reported when the line goes quiet
};

} // namespace sim
