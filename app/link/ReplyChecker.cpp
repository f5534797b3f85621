#include "app/link/ReplyChecker.h"
#include "app/link/Checksums.h"
#include "app/link/HexTexts.h"
#include "app/link/ReplyShape.h"

namespace {

bool IsUpperHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// An ASCII frame's bytes: ":" + payload + two LRC characters + CR LF, all in upper-case hex.
// False when the frame has not that shape; `lrcGood` says whether its LRC matches.
bool AsciiFrameBytes(const QByteArray& gathered, QByteArray* bytes, bool* lrcGood)
{
    if (gathered.size() < 5 || gathered.front() != ':')
        return false;
    const QByteArray payload = gathered.mid(1, gathered.size() - 5);
    const QByteArray lrcText = gathered.mid(gathered.size() - 4, 2);
    if (payload.isEmpty() || payload.size() % 2 != 0)
        return false;
    for (char c : payload)
        if (!IsUpperHex(c))
            return false;
    *lrcGood = IntToBaseStr(CalcLRC(StrTo8bitInt(payload)), 16, 2).toLatin1() == lrcText;
    if (bytes)
        *bytes = StrTo8bitInt(payload + lrcText) + gathered.back();
    return true;
}

bool AsciiChecksumGood(const QByteArray& gathered, QByteArray* bytes)
{
    QByteArray decoded;
    bool lrcGood = false;
    if (!AsciiFrameBytes(gathered, &decoded, &lrcGood) || !lrcGood)
        return false;
    if (bytes)
        *bytes = decoded;
    return true;
}

bool RtuChecksumGood(const QByteArray& gathered)
{
    if (gathered.size() < 4)
        return false;
    const qsizetype n = gathered.size() - 2;
    const quint16 crc = CalcCRC16(QByteArrayView(gathered).first(n));
    return quint8(crc & 0xFF) == quint8(gathered[n + 1]) && quint8(crc >> 8) == quint8(gathered[n]);
}

} // namespace

bool ChecksumGood(const QByteArray& gathered, bool ascii, QByteArray* bytes)
{
    if (ascii)
        return AsciiChecksumGood(gathered, bytes);
    if (!RtuChecksumGood(gathered))
        return false;
    if (bytes)
        *bytes = gathered;
    return true;
}

namespace {

// Whether a checked frame answers the request: its station is the one asked (FFh for the
// program's own requests, the advanced tool's ID for its own) and its function the one sent,
// or that function with the exception bit. A write's echo of the right length repeats the
// request's register and value: any other is the answer to another write (a late one) or a
// value the drive did not take, and confirms nothing. A command too short to name station and
// function is not judged here; a length other than the answer's is the length check's.
bool AnswersRequest(const QByteArray& reply, const TAnswerShape& shape)
{
    if (shape.Function < 0)
        return true;
    if (reply.size() < 2 || !OpensAnswer(shape, reply))
        return false;
    const bool writeEcho = shape.Function == 0x06 && !(quint8(reply[1]) & 0x80);
    if (!writeEcho || reply.size() != AnswerLength(shape, reply))
        return true; // an exception, or a length the length check reports
    return FitsAnswer(shape, reply);
}

} // namespace

TReplyCheck CheckReply(const QByteArray& gathered, bool ascii, const QString& command,
                       bool checkRule)
{
    TReplyCheck check;
    check.ReplyData = gathered;
    if (!checkRule) {
        // Unchecked skips the checks, not the decoding: an ASCII frame's hex text is read
        // whatever its LRC, and an exception is still one.
        bool lrcGood = false;
        if (ascii)
            AsciiFrameBytes(gathered, &check.ReplyData, &lrcGood);
        const QByteArray& reply = check.ReplyData;
        const bool exception = reply.size() >= 3 && (quint8(reply[1]) & 0x80);
        if (exception)
            check.ExceptionCode = quint8(reply[2]);
        check.Verdict = exception ? TReplyVerdict::Exception : TReplyVerdict::Good;
        return check;
    }
    // A frame that is not the answer (another station on the line, another function) is as
    // good as a garbled one: retried, never stored.
    const TAnswerShape shape = AnswerShape(command);
    if (!ChecksumGood(gathered, ascii, &check.ReplyData)
        || !AnswersRequest(check.ReplyData, shape)) {
        check.Verdict = TReplyVerdict::ChecksumError;
        return check;
    }
    const QByteArray& reply = check.ReplyData;
    const bool exception = reply.size() >= 3 && (quint8(reply[1]) & 0x80);
    if (exception)
        check.ExceptionCode = quint8(reply[2]);
    // The lengths the check knows: a read's (function 03) and a write's echo (function 06).
    const bool functionKnown = shape.Function == 0x03 || shape.Function == 0x06;
    const bool lengthGood = functionKnown && reply.size() == AnswerLength(shape, reply);
    if (exception) {
        check.Verdict = TReplyVerdict::Exception;
    } else if (!functionKnown) {
        check.Verdict = TReplyVerdict::FunctionError;
    } else if (!lengthGood) {
        check.Verdict = TReplyVerdict::LengthError;
    } else {
        check.Verdict = TReplyVerdict::Good;
    }
    return check;
}
