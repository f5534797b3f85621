/*
 * Turns Modbus messages into wire frames and cuts received bytes back into requests, in ASCII or
 * RTU framing. Received bytes enter through Feed: ASCII is split byte by byte at ":" and CR LF,
 * RTU is tried against the length its function calls for and then its CRC. What only a pause can
 * end is settled by LineSilent, so the caller has to time the line and call it. Unfinished bytes
 * stay in buffer_ between calls. Failed frames come out with an empty message and a problem text,
 * in the order they arrived.
 */
#include "sim/SimFraming.h"

namespace sim {

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

void AppendHex(QByteArray& text, quint8 byte)
{
    static const char digits[] = "0123456789ABCDEF";
    text.append(digits[byte >> 4]);
    text.append(digits[byte & 0x0F]);
}

// Requests of a fixed length, check included, by function.
struct FixedLength {
    quint8 function;
    qsizetype length;
};
constexpr FixedLength kFixedLengths[] = {
    {0x01, 8}, {0x02, 8}, {0x03, 8}, {0x04, 8}, {0x05, 8}, {0x06, 8}, {0x07, 4},
    {0x08, 8}, {0x0B, 4}, {0x0C, 4}, {0x11, 4}, {0x16, 10}, {0x18, 6},
};

// Requests that carry a byte count: where it stands, and the length around the counted bytes.
struct CountedLength {
    quint8 function;
    qsizetype countAt;
    qsizetype around;
};
// For 0x10 the byte count stands at index 6, so 7 bytes come before the data and 2 CRC bytes after
// it, which makes 9. A request with a count of 4 is therefore 13 bytes long.
constexpr CountedLength kCountedLengths[] = {
    {0x0F, 6, 9}, {0x10, 6, 9}, {0x17, 10, 13},
};

} // namespace

qsizetype WholeRtuRequestLength(const QByteArray& head)
{
    if (head.size() < 2)
        return 0;
    const auto function = static_cast<quint8>(head[1]);
    for (const FixedLength& row : kFixedLengths)
        if (row.function == function)
            return row.length;
    // The count can be read only once its own byte has arrived, hence the strict comparison. The
    // cast keeps a count above 127 from turning negative where char is signed.
    for (const CountedLength& row : kCountedLengths)
        if (row.function == function)
            return head.size() > row.countAt ? row.around + static_cast<quint8>(head[row.countAt]) : 0;
    return -1;
}

quint8 ModbusLrc(const QByteArray& bytes)
{
    quint8 sum = 0;
    for (char c : bytes)
        sum = static_cast<quint8>(sum + static_cast<quint8>(c));
    // Two's complement of the sum: the bytes 01 and 03 add up to 04 and give FC, so message and
    // LRC together add up to 0 modulo 256.
    return static_cast<quint8>(-sum);
}

quint16 ModbusCrc(const QByteArray& bytes)
{
    quint16 crc = 0xFFFF;
    for (char c : bytes) {
        crc ^= static_cast<quint8>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<quint16>((crc >> 1) ^ 0xA001) : static_cast<quint16>(crc >> 1);
    }
    return crc;
}

QByteArray BuildFrame(Framing framing, const QByteArray& message, bool corruptCheck)
{
    QByteArray frame;
    if (framing == Framing::Ascii) {
        // The LRC covers the binary message, not its hex digits, and is itself sent as two hex
        // digits. The XOR with a nonzero value makes sure that a corrupted check differs from the
        // right one.
        quint8 lrc = ModbusLrc(message);
        if (corruptCheck)
            lrc ^= 0x5A;
        frame.append(':');
        for (char c : message)
            AppendHex(frame, static_cast<quint8>(c));
        AppendHex(frame, lrc);
        frame.append("\r\n");
    } else {
        quint16 crc = ModbusCrc(message);
        if (corruptCheck)
            crc ^= 0xA55A;
        frame = message;
        frame.append(static_cast<char>(crc & 0xFF));
        frame.append(static_cast<char>(crc >> 8));
    }
    return frame;
}

void RequestParser::Feed(const char* data, qsizetype size, QList<ParsedRequest>& out)
{
    if (framing_ == Framing::Ascii) {
        for (qsizetype i = 0; i < size; ++i)
            FeedAscii(data[i], out);
        return;
    }
    buffer_.append(data, size);
    TakeRtuFrames(out);
}

void RequestParser::FeedAscii(char c, QList<ParsedRequest>& out)
{
    if (c == ':') {
        // Noise goes out before the cut-off frame and the new start, which keeps `out` in order of
        // arrival.
        TakeNoise(out);
        if (!buffer_.isEmpty())
            out.append({buffer_, {}, false, QStringLiteral("frame cut off by a new start")});
        buffer_ = QByteArray(1, c);
        return;
    }
    // During a frame buffer_ holds at least its ":", so an empty buffer means that no frame has
    // begun. Noise past MaxFrameLength is dropped, which bounds the memory a line without any ":"
    // can take.
    if (buffer_.isEmpty()) {
        if (noise_.size() < MaxFrameLength)
            noise_.append(c);
        return;
    }
    buffer_.append(c);
    // The end is tested before the length, so a frame whose LF is byte 513 is still decoded. After
    // an overlong frame the rest of its bytes count as noise until the next ":".
    if (buffer_.endsWith("\r\n")) {
        out.append(DecodeAscii(buffer_));
        buffer_.clear();
    } else if (buffer_.size() >= MaxFrameLength) {
        out.append({buffer_, {}, false, QStringLiteral("frame too long")});
        buffer_.clear();
    }
}

ParsedRequest RequestParser::DecodeAscii(const QByteArray& frame)
{
    ParsedRequest request{frame, {}, false, {}};
    // Strips ":" in front and CR LF behind. FeedAscii calls this only with both present, so the
    // frame has at least 3 bytes. Six hex digits are the least that can hold station, function and
    // LRC.
    const QByteArray hex = frame.mid(1, frame.size() - 3);
    if (hex.size() < 6 || hex.size() % 2 != 0) {
        request.problem = QStringLiteral("malformed ASCII frame");
        return request;
    }
    QByteArray bytes;
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) {
            request.problem = QStringLiteral("non-hex character in ASCII frame");
            return request;
        }
        bytes.append(static_cast<char>(high * 16 + low));
    }
    const quint8 received = static_cast<quint8>(bytes.back());
    bytes.chop(1);
    request.checkOk = ModbusLrc(bytes) == received;
    if (!request.checkOk) {
        request.problem = QStringLiteral("bad LRC");
        return request;
    }
    request.message = bytes;
    return request;
}

void RequestParser::TakeRtuFrames(QList<ParsedRequest>& out)
{
    for (;;) {
        const qsizetype requestLength = WholeRtuRequestLength(buffer_);
        // Zero means too few bytes to tell and -1 a function without a known length; both leave
        // the bytes in buffer_ for the next Feed or for LineSilent. The loop goes on after a good
        // frame because one read may bring several requests.
        if (requestLength <= 0 || buffer_.size() < requestLength)
            break;
        const QByteArray candidate = buffer_.left(requestLength);
        ParsedRequest request = DecodeRtu(candidate);
        if (!request.checkOk)
            break; // longer frame, or garbage: the silence after it decides
        out.append(request);
        buffer_.remove(0, requestLength);
    }
    // Bytes that never form a good frame would otherwise pile up for as long as the line does not
    // go quiet.
    if (buffer_.size() > MaxFrameLength) {
        out.append({buffer_, {}, false, QStringLiteral("frame too long")});
        buffer_.clear();
    }
}

void RequestParser::TakeNoise(QList<ParsedRequest>& out)
{
    if (noise_.isEmpty())
        return;
    out.append({noise_, {}, false, QStringLiteral("bytes outside a frame")});
    noise_.clear();
}

void RequestParser::LineSilent(QList<ParsedRequest>& out)
{
    if (framing_ == Framing::Ascii) {
        TakeNoise(out); // a frame in progress is ended by CR LF only
        return;
    }
    if (buffer_.isEmpty())
        return;
    ParsedRequest request = DecodeRtu(buffer_);
    if (!request.checkOk && request.problem.isEmpty())
        request.problem = QStringLiteral("bad CRC");
    out.append(request);
    buffer_.clear();
}

ParsedRequest RequestParser::DecodeRtu(const QByteArray& frame)
{
    ParsedRequest request{frame, {}, false, {}};
    // Station, function and two CRC bytes are the least a frame can have; the test also keeps the
    // indexes from the end within the array.
    if (frame.size() < 4) {
        request.problem = QStringLiteral("RTU frame too short");
        return request;
    }
    const QByteArray message = frame.left(frame.size() - 2);
    const quint16 crc = ModbusCrc(message);
    request.checkOk = static_cast<quint8>(frame[frame.size() - 2]) == (crc & 0xFF)
                      && static_cast<quint8>(frame[frame.size() - 1]) == (crc >> 8);
    if (request.checkOk)
        request.message = message;
    else
        request.problem = QStringLiteral("bad CRC");
    return request;
}

} // namespace sim
