#include "app/link/ReplyChecker.h"
#include "app/link/Checksums.h"
#include "app/link/HexTexts.h"

namespace {

bool IsUpperHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

bool AsciiChecksumGood(const QByteArray& gathered, QByteArray* bytes)
{
    // ":" + payload + two LRC characters + CR LF.
    if (gathered.size() < 5 || gathered.front() != ':')
        return false;
    const QByteArray payload = gathered.mid(1, gathered.size() - 5);
    const QByteArray lrcText = gathered.mid(gathered.size() - 4, 2);
    if (payload.isEmpty() || payload.size() % 2 != 0)
        return false;
    for (char c : payload)
        if (!IsUpperHex(c))
            return false;
    if (IntToBaseStr(CalcLRC(StrTo8bitInt(payload)), 16, 2).toLatin1() != lrcText)
        return false;
    if (bytes)
        *bytes = StrTo8bitInt(payload + lrcText) + gathered.back();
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

TReplyCheck CheckReply(const QByteArray& gathered, bool ascii, const QString& command,
                       bool checkRule)
{
    TReplyCheck check;
    check.ReplyData = gathered;
    if (!ChecksumGood(gathered, ascii, &check.ReplyData) && checkRule) {
        check.Verdict = TReplyVerdict::ChecksumError;
        return check;
    }
    const QByteArray& reply = check.ReplyData;
    const bool exception = reply.size() >= 3 && (quint8(reply[1]) & 0x80);
    if (exception)
        check.ExceptionCode = quint8(reply[2]);
    if (!checkRule) {
        check.Verdict = exception ? TReplyVerdict::Exception : TReplyVerdict::Good;
        return check;
    }
    bool lengthGood = false;
    bool functionKnown = true;
    const QChar function = command.size() >= 4 ? command.at(3) : QChar();
    if (function == QLatin1Char('3')) {
        const int n = command.size() >= 12 ? BaseStrToInt(QStringView(command).mid(8, 4), 16) : -1;
        lengthGood = n >= 0 && reply.size() == 2 * qsizetype(n) + 5;
    } else if (function == QLatin1Char('6')) {
        lengthGood = reply.size() == command.size() / 2 + 2;
    } else {
        functionKnown = false;
    }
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
