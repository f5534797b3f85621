/*
 * Converts hex text to bytes, and integers to and from digit text, without state between calls.
 * Byte decoding goes through one shared loop that takes two characters a step and checks neither,
 * whereas BaseStrToInt tests each character it reads and IntToBaseStr tests its radix.
 */
#include "app/link/HexTexts.h"

#include <stdexcept>

namespace {

unsigned HexDigit(unsigned char c)
{
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10u;
    return c < 0x3A ? c - 0x30u : c - 0x37u;
}

template <typename Text, typename CharAt>
QByteArray HexTextToBytes(const Text& text, CharAt charAt)
{
    QByteArray bytes;
    bytes.reserve(text.size() / 2);
    for (qsizetype p = 0; p + 1 < text.size(); p += 2)
        bytes.append(char(HexCharsToByte(charAt(p), charAt(p + 1))));
    return bytes;
}

// Digit value of one character for BaseStrToInt; -1 when it is no digit at all.
int DigitValue(char16_t c)
{
    if (c >= 0x80)
        return -1;
    // The ranges are tried from the highest down, so a character between two of them fails the
    // upper limit: ':' gives 58 - 48 = 10 and is refused.
    if (c >= 'a')
        return c - 87 <= 15 ? c - 87 : -1;
    if (c >= 'A')
        return c - 55 <= 15 ? c - 55 : -1;
    if (c >= '0')
        return c - 48 <= 9 ? c - 48 : -1;
    return -1;
}

} // namespace

quint8 HexCharsToByte(char high, char low)
{
    return quint8(HexDigit(quint8(high)) * 16u + HexDigit(quint8(low)));
}

quint8 HexCharsToByte(QChar high, QChar low)
{
    return HexCharsToByte(high.toLatin1(), low.toLatin1());
}

QByteArray StrTo8bitInt(QByteArrayView text)
{
    return HexTextToBytes(text, [&](qsizetype i) { return text[i]; });
}

QByteArray StrTo8bitInt(QStringView text)
{
    return HexTextToBytes(text, [&](qsizetype i) { return text[i]; });
}

QString IntToBaseStr(int value, int radix, int width)
{
    // Radix 0 would divide by zero below, and 1 would never make rest smaller.
    if (radix < 2 || radix > 36)
        throw std::invalid_argument("IntToBaseStr: radix must be 2 to 36");
    quint32 rest = value >= 0 ? quint32(value)
                 : value >= -65536 ? quint32(value + 65536)
                                   : quint32(value);
    QString digits(32, QLatin1Char('0'));
    qsizetype pos = 32;
    do {
        const unsigned d = rest % unsigned(radix);
        digits[--pos] = QChar(char16_t(d <= 9 ? 0x30 + d : 0x37 + d));
        rest /= unsigned(radix);
    } while (rest != 0 && pos > 0);
    if (width <= 0)
        return digits.mid(pos);
    if (width >= 32)
        return digits;
    return digits.right(width);
}

int BaseStrToInt(QStringView text, int radix)
{
    quint32 result = 0, weight = 1;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const int digit = DigitValue(text[i].unicode());
        if (digit < 0 || digit >= radix)
            return -1;
        // The text is read from its last character back: 1F in radix 16 adds 15 * 1, then 1 * 16,
        // giving 31.
        result += quint32(digit) * weight;
        weight *= quint32(radix);
    }
    return int(result);
}

int BaseStrToInt(QByteArrayView text, int radix)
{
    // The temporary string lives until the call returns, so the view into it stays valid.
    return BaseStrToInt(QStringView(QString::fromLatin1(text)), radix);
}
