#include "app/TestReply.h"

#include "app/link/FrameBuilder.h"
#include "app/link/ReplyChecker.h"
#include "app/link/ReplyShape.h"

namespace {

struct Request {
    QString command;
    bool ascii;
    TAnswerShape shape;
    QByteArray sent; // the frame as written, to tell an echo from a reply
};

Request MakeRequest(const QString& upper, bool ascii)
{
    return Request {upper, ascii, AnswerShape(upper), BuildFrame(upper, TFrameOptions {!ascii}).Wire};
}

bool Accepted(const Request& r, const QByteArray& candidate)
{
    const TReplyCheck check = CheckReply(candidate, r.ascii, r.command);
    const QByteArray& reply = check.ReplyData;
    if (reply.size() < 2 || !OpensAnswer(r.shape, reply))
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
        if (quint8(received[start]) != r.shape.Station)
            continue;
        const QByteArray rest = received.mid(start);
        const qsizetype length = AnswerLength(r.shape, rest);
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

// An RTU answer so far: its head may begin the answer; once whole by its length, a good frame.
bool RtuMayBeginAt(const Request& r, const QByteArray& received, qsizetype at)
{
    const QByteArrayView rest = QByteArrayView(received).sliced(at);
    if (!MayBeginAnswer(r.shape, rest.first(qMin<qsizetype>(6, rest.size()))))
        return false;
    const qsizetype length = AnswerLength(r.shape, rest);
    if (length > 0)
        return rest.size() < length || Accepted(r, rest.first(length).toByteArray());
    // No length rule: a good frame would already have been found whole; until the longest
    // frame has come, its end may still be on the way.
    return rest.size() < LongestRtuFrame;
}

// An ASCII answer so far: ":" and hex digits whose bytes may begin the answer, up to CR LF; once
// its CR LF has come, a good frame.
bool AsciiMayBeginAt(const Request& r, const QByteArray& received, qsizetype at)
{
    if (received[at] != ':')
        return false;
    const qsizetype longest = LongestTestReply(r.command, true);
    for (qsizetype i = at + 1; i < received.size(); ++i) {
        const char c = received[i];
        const qsizetype position = i - at;
        if (c == '\r') {
            if (i + 1 == received.size())
                break;
            return received[i + 1] == '\n' && Accepted(r, received.mid(at, position + 2));
        }
        if (!IsHexCharacter(c) || position + 2 > longest)
            return false;
    }
    return AsciiMayBeginAnswer(r.shape, QByteArrayView(received).sliced(at));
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
    if (ascii ? first != ':' : !OpensAnswer(AnswerShape(upper.left(2)), QByteArrayView(&first, 1)))
        return false;
    const Request r = MakeRequest(upper, ascii);
    return ascii ? AsciiMayBeginAt(r, received, at) : RtuMayBeginAt(r, received, at);
}
