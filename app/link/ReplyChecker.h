#pragma once
// The checks of a gathered reply: checksum (LRC or CRC-16), the station and function asked,
// exception bit, length against the request, function. No widget code here (the fuzz target
// builds it with Qt Core alone).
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

// `gathered` is the reply as received; `command` the request's hex text. A frame whose checksum
// holds but that does not answer the request (another station than the command's first byte,
// another function than its second, with or without the exception bit, a write echo of another
// register or value than the command's) is a ChecksumError: the link handles it as a garbled
// reply. With `checkRule` false (the advanced tool's choice) no
// check is made and every frame is taken as it is; an ASCII frame is still decoded from its hex
// text whatever its LRC, so that its data and an exception reply are read.
TReplyCheck CheckReply(const QByteArray& gathered, bool ascii, const QString& command,
                       bool checkRule = true);

// The checksum alone. On success `bytes` receives the reply's bytes as the dispatch reads them.
bool ChecksumGood(const QByteArray& gathered, bool ascii, QByteArray* bytes);
