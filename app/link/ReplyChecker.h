#pragma once
// The checks of a gathered reply: checksum (LRC or CRC-16), exception bit, length against the
// request, function. No widget code here (the fuzz target builds it with Qt Core alone).
#include <QByteArray>
#include <QString>

enum class TReplyVerdict {
    Good,
    ChecksumError,
    Exception,     // function byte with bit 7 set; the code is in ExceptionCode
    LengthError,
    FunctionError,
};

struct TReplyCheck {
    TReplyVerdict Verdict = TReplyVerdict::ChecksumError;
    // The reply as the dispatch reads it: address, function, byte count, data, and two more
    // (RTU: the CRC; ASCII: the LRC and the final LF). For an ASCII reply whose checksum failed
    // it stays the received text.
    QByteArray ReplyData;
    quint8 ExceptionCode = 0;
};

// `gathered` is the reply as received; `command` the request's hex text. With `checkRule`
// false (the advanced tool's choice) every checksum counts as good and no frame check is made.
TReplyCheck CheckReply(const QByteArray& gathered, bool ascii, const QString& command,
                       bool checkRule = true);

// The checksum alone. On success `bytes` receives the reply's bytes as the dispatch reads them.
bool ChecksumGood(const QByteArray& gathered, bool ascii, QByteArray* bytes);
