#include "app/TestReply.h"

#include "app/link/FrameBuilder.h"
#include "app/link/ReplyChecker.h"
#include "app/link/ReplyGatherer.h"

namespace {

struct Request {
    QString command;
    bool ascii;
    quint8 station;
    quint8 function;
    QByteArray sent; // the frame as written, to tell an echo from a reply
};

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
    Request r {upper, ascii, quint8(upper.left(2).toUInt(nullptr, 16)),
               quint8(upper.mid(2, 2).toUInt(nullptr, 16)),
               BuildFrame(upper, TFrameOptions {!ascii}).Wire};
    return ascii ? HoldsAsciiReply(r, received) : HoldsRtuReply(r, received);
}
