/*
 * Turns a request's hex text into a shape and tests bytes against it. The tests build on one
 * another: MayBeginAnswer first asks OpensAnswer, and FitsAnswer asks MayBeginAnswer before it
 * looks at the size. The ASCII tests check the characters first, then decode the head and hand it
 * to the same byte test, so both modes share the rules for byte count and echo. A field the
 * request leaves unknown excludes nothing.
 */
#include "app/link/ReplyShape.h"
#include "app/link/HexTexts.h"
#include <algorithm>

bool IsHexCharacter(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

namespace {

bool IsRead(int function)
{
    return function >= 0x01 && function <= 0x04;
}

bool IsWrite(int function)
{
    return function == 0x05 || function == 0x06 || function == 0x0F || function == 0x10;
}

// The byte count of a read of `count`: two bytes a register, a bit a coil or input.
qsizetype ReadBytes(int function, qsizetype count)
{
    // Bits are rounded up to whole bytes: 10 coils give (10 + 7) / 8 = 2 bytes, while 10 registers
    // give 20.
    return function >= 0x03 ? 2 * count : (count + 7) / 8;
}

} // namespace

TAnswerShape AnswerShape(const QString& command)
{
    TAnswerShape shape;
    const QStringView text(command);
    if (command.size() >= 2)
        shape.Station = BaseStrToInt(text.first(2), 16);
    if (command.size() >= 4)
        shape.Function = BaseStrToInt(text.mid(2, 2), 16);
    // A request without a usable station or function falls back to the default shape, which
    // accepts any frame, instead of being matched by half its fields.
    if (shape.Station < 0 || (command.size() >= 4 && shape.Function < 0))
        return TAnswerShape();
    // Twelve digits reach to the end of the count: 010300000002 gives a count of 2 from its last
    // four.
    if (IsRead(shape.Function) && command.size() >= 12)
        shape.Count = BaseStrToInt(text.mid(8, 4), 16);
    if (shape.Function == 0x06 || shape.Function == 0x10) {
        // Only whole bytes are taken, so a command cut short gives a shorter echo and an odd last
        // digit is left out.
        const qsizetype echoed = std::min<qsizetype>(6, command.size() / 2);
        shape.Echo = StrTo8bitInt(text.first(echoed * 2));
    }
    return shape;
}

qsizetype AnswerLength(const TAnswerShape& shape, QByteArrayView head)
{
    // Tested before the shape, because a refusal has its own length whatever was asked: station,
    // function, code and two check bytes.
    if (head.size() >= 2 && (quint8(head[1]) & 0x80))
        return 5;
    const int function = shape.Function >= 0 ? shape.Function : head.size() >= 2 ? quint8(head[1]) : -1;
    if (IsWrite(function))
        return 8;
    if (!IsRead(function))
        return -1;
    if (shape.Count >= 0)
        return 5 + ReadBytes(function, shape.Count);
    if (head.size() < 3)
        return -1;
    // The cast keeps a byte count of 128 or more from turning negative where char is signed.
    return 5 + qsizetype(quint8(head[2]));
}

qsizetype LongestAnswerCharacters(const TAnswerShape& shape, bool ascii)
{
    qsizetype rtu = LongestRtuFrame;
    if (IsWrite(shape.Function))
        rtu = 8;
    else if (IsRead(shape.Function) && shape.Count >= 0)
        rtu = 5 + ReadBytes(shape.Function, shape.Count);
    // Keeps the result usable for counts no frame can carry: 65535 registers would give 131075
    // bytes and become 256.
    rtu = std::clamp<qsizetype>(rtu, 5, LongestRtuFrame);
    // For an 8-byte echo this is 17: the colon, 12 digits for six bytes, two for the LRC, then CR
    // LF.
    return ascii ? 2 * rtu + 1 : rtu;
}

qsizetype LongestAnswerCharacters(const QString& command, bool ascii)
{
    return LongestAnswerCharacters(AnswerShape(command), ascii);
}

bool OpensAnswer(const TAnswerShape& shape, QByteArrayView head)
{
    if (head.isEmpty() || shape.Station < 0)
        return true;
    if (quint8(head[0]) != shape.Station)
        return false;
    // Masking the top bit lets a refusal pass as well: 83 opens the answer to function 03.
    return head.size() < 2 || shape.Function < 0 || (quint8(head[1]) & 0x7F) == shape.Function;
}

bool MayBeginAnswer(const TAnswerShape& shape, QByteArrayView head)
{
    if (!OpensAnswer(shape, head))
        return false;
    // The third byte of a refusal is its exception code, so it must not be compared with a byte
    // count or an echo.
    if (head.size() < 3 || shape.Function < 0 || (quint8(head[1]) & 0x80))
        return true;
    if (IsRead(shape.Function))
        return shape.Count < 0 || qsizetype(quint8(head[2])) == ReadBytes(shape.Function, shape.Count);
    if (!shape.Echo.isEmpty()) {
        // Only the bytes both sides have are compared, so a partial echo passes until one byte
        // differs.
        const qsizetype echoed = std::min(shape.Echo.size(), head.size());
        return head.first(echoed) == QByteArrayView(shape.Echo).first(echoed);
    }
    return true;
}

bool FitsAnswer(const TAnswerShape& shape, QByteArrayView frame)
{
    if (shape.Station < 0 || shape.Function < 0)
        return true;
    if (frame.size() < 3 || !MayBeginAnswer(shape, frame))
        return false;
    // A refusal is whole in three bytes; an echo only once it repeats all it echoes.
    return (quint8(frame[1]) & 0x80) || frame.size() >= shape.Echo.size();
}

QByteArray AsciiHead(QByteArrayView frame)
{
    if (frame.isEmpty() || frame[0] != ':')
        return QByteArray();
    qsizetype digits = 1;
    while (digits < frame.size() && IsHexCharacter(frame[digits]))
        ++digits;
    // An odd last digit is half a byte and is dropped: ":0103F" gives the two bytes 01 and 03.
    return QByteArray::fromHex(frame.sliced(1, (digits - 1) & ~qsizetype(1)).toByteArray());
}

bool AsciiOpensAnswer(const TAnswerShape& shape, QByteArrayView frame)
{
    if (frame.isEmpty() || frame[0] != ':')
        return false;
    qsizetype end = 1;
    // Stops after four digits, or earlier at the first character that is no hex digit.
    while (end < frame.size() && end <= 4 && IsHexCharacter(frame[end]))
        ++end;
    if (end == 1)
        return frame.size() == 1; // a lone colon may still be the answer's; a colon and a stray is nobody's
    if (shape.Station < 0)
        return true;
    // The opening as text: the station, then the function or its exception (the first digit
    // differs by 8 only).
    const QByteArray text = frame.sliced(1, end - 1).toByteArray().toUpper();
    // Padding to two digits keeps the leading zero, so that for station 1 a head of just "0" still
    // matches "01".
    const QByteArray station = QByteArray::number(shape.Station, 16).toUpper().rightJustified(2, '0');
    if (!station.startsWith(text.left(2)))
        return false;
    if (text.size() <= 2 || shape.Function < 0)
        return true;
    const QByteArray function = QByteArray::number(shape.Function, 16).toUpper().rightJustified(2, '0');
    const QByteArray refusal = QByteArray::number(shape.Function | 0x80, 16).toUpper().rightJustified(2, '0');
    const QByteArray given = text.mid(2);
    // A single digit may decide already: for function 03, "0" matches only the function and "8"
    // only its refusal.
    return function.startsWith(given) || refusal.startsWith(given);
}

bool AsciiMayBeginAnswer(const TAnswerShape& shape, QByteArrayView frame)
{
    if (!AsciiOpensAnswer(shape, frame))
        return false;
    for (qsizetype i = 1; i < frame.size(); ++i) {
        if (IsHexCharacter(frame[i]))
            continue;
        // A CR passes as the last character or with LF right behind it as the end; a CR followed
        // by anything else rules the frame out.
        const bool end = frame[i] == '\r'
            && (i + 1 == frame.size() || (frame[i + 1] == '\n' && i + 2 == frame.size()));
        if (!end)
            return false;
        break;
    }
    return MayBeginAnswer(shape, AsciiHead(frame));
}

qsizetype OwnFrameLength(QByteArrayView head)
{
    const qsizetype length = AnswerLength(TAnswerShape(), head);
    return length < 0 ? -1 : qMin(length, LongestRtuFrame);
}
