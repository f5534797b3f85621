#pragma once
// Text as the earlier Windows program saved it: in a Windows code page (Big5 "CP950", GBK
// "CP936", "CP1251" ...), through the system's iconv, so that a test writes the files users
// bring along without keeping such bytes in the tree. Empty when the code page cannot hold the
// text or is unknown to iconv (the test then fails on the empty file, never on a wrong one).
#include <QByteArray>
#include <QString>
#include <cerrno>
#include <iconv.h>

namespace testsupport {

inline QByteArray InCodePage(const QString& text, const char* codePage)
{
    iconv_t cd = iconv_open(codePage, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    QByteArray in = text.toUtf8();
    QByteArray out(in.size() * 4 + 16, '\0');
    char* from = in.data();
    size_t fromLeft = size_t(in.size());
    char* to = out.data();
    size_t toLeft = size_t(out.size());
    const size_t rc = iconv(cd, &from, &fromLeft, &to, &toLeft);
    iconv_close(cd);
    if (rc == size_t(-1))
        return {};
    out.truncate(out.size() - qsizetype(toLeft));
    return out;
}

} // namespace testsupport
