#pragma once
// A request as the tests compare it: an ASCII frame without its ':', LRC and CR LF, an RTU frame
// in upper-case hex without its CRC, so that a test names the same request the same way in
// either framing.

#include <QByteArray>
#include <QString>

namespace testsupport {

inline QString CommandText(const QByteArray& frame, bool ascii)
{
    if (ascii) {
        QByteArray body = frame;
        if (body.startsWith(':'))
            body.remove(0, 1);
        if (body.endsWith("\r\n"))
            body.chop(2);
        body.chop(2); // LRC
        return QString::fromLatin1(body);
    }
    return QString::fromLatin1(frame.left(frame.size() - 2).toHex().toUpper());
}

} // namespace testsupport
