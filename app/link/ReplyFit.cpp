#include "app/link/ReplyFit.h"
#include "app/link/HexTexts.h"
#include "app/link/ReplyChecker.h"
#include <algorithm>

namespace {

// An RTU frame's length by its own fields: an exception 5, a read's reply 5 plus its byte count,
// a single or multiple write's echo 8; -1 for a function whose reply length it cannot tell.
qsizetype RtuOwnLength(QByteArrayView frame)
{
    if (frame.size() < 2)
        return -1;
    const quint8 function = quint8(frame[1]);
    if (function & 0x80)
        return 5;
    switch (function) {
    case 0x01: case 0x02: case 0x03: case 0x04:
        return frame.size() < 3 ? -1 : 5 + qsizetype(quint8(frame[2]));
    case 0x05: case 0x06: case 0x0F: case 0x10:
        return 8;
    default:
        return -1;
    }
}

// Whether `head` (a frame's first bytes, as many as have come) can begin an answer to `command`.
bool HeadFits(QByteArrayView head, const QString& command)
{
    if (head.isEmpty() || command.size() < 2)
        return true;
    if (quint8(head[0]) != BaseStrToInt(QStringView(command).first(2), 16))
        return false;
    if (head.size() < 2 || command.size() < 4)
        return true;
    const int function = BaseStrToInt(QStringView(command).mid(2, 2), 16);
    if ((quint8(head[1]) & 0x7F) != function)
        return false;
    if ((quint8(head[1]) & 0x80) || head.size() < 3)
        return true;
    if (function == 0x03 || function == 0x04) {
        if (command.size() < 12)
            return true;
        const int registers = BaseStrToInt(QStringView(command).mid(8, 4), 16);
        return registers < 0 || qsizetype(quint8(head[2])) == 2 * qsizetype(registers);
    }
    if (function == 0x06 || function == 0x10) {
        const qsizetype echoed = std::min<qsizetype>({6, command.size() / 2, head.size()});
        return head.first(echoed) == StrTo8bitInt(QStringView(command).first(echoed * 2));
    }
    return true;
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

} // namespace

qsizetype WholeFrameLength(QByteArrayView gathered, bool ascii)
{
    if (ascii) {
        const qsizetype end = gathered.indexOf(QByteArrayView("\r\n"));
        if (end < 0)
            return -1;
        const QByteArray frame = gathered.first(end + 2).toByteArray();
        return ChecksumGood(frame, true, nullptr) ? frame.size() : -1;
    }
    const qsizetype length = RtuOwnLength(gathered);
    if (length < 4 || gathered.size() < length)
        return -1;
    return ChecksumGood(gathered.first(length).toByteArray(), false, nullptr) ? length : -1;
}

bool FitsRequest(QByteArrayView reply, const QString& command)
{
    if (command.size() < 4)
        return true;
    const int station = BaseStrToInt(QStringView(command).first(2), 16);
    const int function = BaseStrToInt(QStringView(command).mid(2, 2), 16);
    if (reply.size() < 3 || quint8(reply[0]) != station || (quint8(reply[1]) & 0x7F) != function)
        return false;
    if (quint8(reply[1]) & 0x80)
        return true; // a refusal of this request
    if (function == 0x03 || function == 0x04) {
        if (command.size() < 12)
            return true;
        const int registers = BaseStrToInt(QStringView(command).mid(8, 4), 16);
        return registers >= 0 && qsizetype(quint8(reply[2])) == 2 * qsizetype(registers);
    }
    if (function == 0x06 || function == 0x10) {
        // The echo repeats the request's first six bytes: station, function, address, and the
        // value (06) or the count of registers written (10).
        const qsizetype echoed = qMin<qsizetype>(6, command.size() / 2);
        if (reply.size() < echoed)
            return false;
        return reply.first(echoed) == StrTo8bitInt(QStringView(command).first(echoed * 2));
    }
    return true;
}

qsizetype AnswerAfterNoise(QByteArrayView gathered, bool ascii, const QString& command)
{
    if (ascii)
        return -1;
    for (qsizetype start = 1; start + 4 <= gathered.size(); ++start) {
        const QByteArrayView rest = gathered.sliced(start);
        const qsizetype length = WholeFrameLength(rest, false);
        if (length > 0 && FitsRequest(rest.first(length), command))
            return start;
    }
    return -1;
}

qsizetype AnswerStart(QByteArrayView gathered, bool ascii, const QString& command)
{
    if (ascii) {
        if (gathered.isEmpty() || gathered[0] != ':')
            return gathered.size();
        // The hex text of the frame's bytes as far as whole pairs have come.
        qsizetype digits = 1;
        while (digits < gathered.size() && IsHexDigit(gathered[digits]))
            ++digits;
        const QByteArrayView text = gathered.sliced(1, digits - 1);
        const bool ended = digits < gathered.size(); // a character that is no hex digit
        if (ended && gathered[digits] != '\r')
            return gathered.size();
        const QByteArray head = QByteArray::fromHex(text.first(text.size() & ~qsizetype(1)).toByteArray());
        return HeadFits(head, command) ? 0 : gathered.size();
    }
    for (qsizetype start = 0; start < gathered.size(); ++start)
        if (HeadFits(gathered.sliced(start).first(qMin<qsizetype>(6, gathered.size() - start)), command))
            return start;
    return gathered.size();
}
