#include "app/TestReply.h"

#include "app/link/FrameBuilder.h"
#include "app/link/ReplyChecker.h"
#include "app/link/ReplyGatherer.h"
#include "app/link/ReplyWait.h"

namespace {

struct Request {
    QString command;
    bool ascii;
    quint8 station;
    quint8 function;
    QByteArray sent; // the frame as written, to tell an echo from a reply
};

// Modbus's longest RTU frame; its ASCII form is 513 characters.
constexpr qsizetype kLongestRtuFrame = 256;

Request MakeRequest(const QString& upper, bool ascii)
{
    return Request {upper, ascii, quint8(upper.left(2).toUInt(nullptr, 16)),
                    quint8(upper.mid(2, 2).toUInt(nullptr, 16)),
                    BuildFrame(upper, TFrameOptions {!ascii}).Wire};
}

// The RTU length of the answer (not an exception) to `upper`; -1 when the command does not tell.
qsizetype RtuAnswerBytes(const QString& upper)
{
    switch (upper.mid(2, 2).toUInt(nullptr, 16)) {
    case 0x03:
    case 0x04: {
        bool ok = false;
        const qsizetype registers = upper.size() >= 12 ? upper.mid(8, 4).toUInt(&ok, 16) : 0;
        return ok ? qMin(2 * registers + 5, kLongestRtuFrame) : -1;
    }
    case 0x06:
    case 0x10:
        return 8; // the echo of the address and the value, or of the address and the count
    default:
        return -1;
    }
}

bool Accepted(const Request& r, const QByteArray& candidate)
{
    const TReplyCheck check = CheckReply(candidate, r.ascii, r.command);
    const QByteArray& reply = check.ReplyData;
    if (reply.size() < 2 || quint8(reply[0]) != r.station
        || (quint8(reply[1]) & 0x7F) != r.function)
        return false;
    switch (check.Verdict) {
    case TReplyVerdict::Good:
    case TReplyVerdict::Exception:
        return true;
    case TReplyVerdict::FunctionError:
        // A function whose reply length is not known: any checked frame but the echo.
        return candidate != r.sent;
    default:
        return false;
    }
}

bool HoldsAsciiReply(const Request& r, const QByteArray& received)
{
    for (qsizetype start = received.indexOf(':'); start >= 0;
         start = received.indexOf(':', start + 1)) {
        const qsizetype end = received.indexOf("\r\n", start);
        if (end < 0)
            return false;
        if (Accepted(r, received.mid(start, end + 2 - start)))
            return true;
    }
    return false;
}

bool HoldsRtuReply(const Request& r, const QByteArray& received)
{
    for (qsizetype start = 0; start < received.size(); ++start) {
        if (quint8(received[start]) != r.station)
            continue;
        const QByteArray rest = received.mid(start);
        const qsizetype length = ExpectedRtuLength(r.command, rest);
        if (length > 0) {
            if (length <= rest.size() && Accepted(r, rest.first(length)))
                return true;
            continue;
        }
        // No length rule for this function: every length whose CRC checks is a candidate.
        for (qsizetype n = 4; n <= rest.size(); ++n)
            if (ChecksumGood(rest.first(n), false, nullptr) && Accepted(r, rest.first(n)))
                return true;
    }
    return false;
}

// An RTU answer so far: the station, the function or its exception, a read's byte count; once
// whole by its length, a good frame.
bool RtuMayBeginAt(const Request& r, const QByteArray& received, qsizetype at)
{
    const QByteArrayView rest = QByteArrayView(received).sliced(at);
    if (quint8(rest[0]) != r.station)
        return false;
    if (rest.size() < 2)
        return true;
    const quint8 function = quint8(rest[1]);
    if ((function & 0x7F) != r.function)
        return false;
    const bool exception = (function & 0x80) != 0;
    const qsizetype length = exception ? 5 : RtuAnswerBytes(r.command);
    const bool read = r.function == 0x03 || r.function == 0x04;
    if (!exception && read && length > 0 && rest.size() >= 3 && quint8(rest[2]) != length - 5)
        return false;
    if (length > 0)
        return rest.size() < length || Accepted(r, rest.first(length).toByteArray());
    // No length rule: a good frame would already have been found whole; until the longest
    // frame has come, its end may still be on the way.
    return rest.size() < kLongestRtuFrame;
}

// An ASCII answer so far: ":" and the station and function (or exception) in hex, then hex
// digits up to CR LF; once its CR LF has come, a good frame.
bool AsciiMayBeginAt(const Request& r, const QByteArray& received, qsizetype at)
{
    if (received[at] != ':')
        return false;
    const auto hex = [](int byte) { return QByteArray::number(byte, 16).rightJustified(2, '0').toUpper(); };
    const QByteArray answer = ':' + hex(r.station) + hex(r.function);
    const QByteArray exception = ':' + hex(r.station) + hex(r.function | 0x80);
    const qsizetype longest = LongestTestReply(r.command, true);
    for (qsizetype i = at + 1; i < received.size(); ++i) {
        const char c = received[i];
        const qsizetype position = i - at;
        if (c == '\r') {
            if (i + 1 == received.size())
                return true;
            return received[i + 1] == '\n' && Accepted(r, received.mid(at, position + 2));
        }
        const char upper = (c >= 'a' && c <= 'f') ? char(c - 'a' + 'A') : c;
        const bool digit = (upper >= '0' && upper <= '9') || (upper >= 'A' && upper <= 'F');
        if (!digit || position + 2 > longest)
            return false;
        // The exception sets the function's top bit: only the first of its digits differs.
        if (position < answer.size() && upper != answer[position] && upper != exception[position])
            return false;
    }
    return true;
}

} // namespace

bool IsTestCommand(const QString& command)
{
    if (command.isEmpty() || command.size() % 2 != 0)
        return false;
    for (const QChar c : command)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9'))
              || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
              || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    return true;
}

bool HoldsTestReply(const QByteArray& received, bool ascii, const QString& command)
{
    const QString upper = command.toUpper();
    if (!IsTestCommand(upper) || upper.size() < 4)
        return false;
    const Request r = MakeRequest(upper, ascii);
    return ascii ? HoldsAsciiReply(r, received) : HoldsRtuReply(r, received);
}

qsizetype LongestTestReply(const QString& command, bool ascii)
{
    // The link's own rule; a command that is no test command tells nothing: the longest frame.
    const QString upper = command.toUpper();
    return LongestAnswerCharacters(IsTestCommand(upper) ? upper : QString(), ascii);
}

bool TestReplyMayBeginAt(const QByteArray& received, qsizetype at, bool ascii,
                         const QString& command)
{
    if (at < 0 || at >= received.size())
        return false;
    const QString upper = command.toUpper();
    if (!IsTestCommand(upper) || upper.size() < 4)
        return false;
    // Most bytes of a noisy line are no frame's start: told before the request is built.
    const char first = received[at];
    if (ascii ? first != ':' : quint8(first) != quint8(upper.left(2).toUInt(nullptr, 16)))
        return false;
    const Request r = MakeRequest(upper, ascii);
    return ascii ? AsciiMayBeginAt(r, received, at) : RtuMayBeginAt(r, received, at);
}
