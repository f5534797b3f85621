/*
 * Converts between numbers and their written forms: pairs of hex characters to bytes, integers to
 * and from text in a chosen base, and decimal text to and from a digit string whose point is
 * implied. The public functions lean on the small helpers in the unnamed namespace and keep no
 * state, but the three decimal ones ask for the current separator on each call. Bad input is
 * reported in two ways: the decimal-to-float path throws EConvertError, while BaseStrToInt returns
 * -1.
 */
#include "app/NumberTexts.h"
#include "app/DecimalSep.h"

EConvertError::EConvertError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

namespace {

// Does not validate: a character that is no hex digit still yields some number, so callers must
// pass hex text.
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
    // Stopping at p + 1 drops an unpaired last character: "1A2" gives the single byte 0x1A.
    for (qsizetype p = 0; p + 1 < text.size(); p += 2)
        bytes.append(char(HexCharsToByte(charAt(p), charAt(p + 1))));
    return bytes;
}

// Digit value of one character for BaseStrToInt; -1 when it is no digit at all.
int DigitValue(char16_t c)
{
    if (c >= 0x80)
        return -1;
    if (c >= 'a')
        return c - 87 <= 15 ? c - 87 : -1;
    if (c >= 'A')
        return c - 55 <= 15 ? c - 55 : -1;
    if (c >= '0')
        return c - 48 <= 9 ? c - 48 : -1;
    return -1;
}

// Splits a leading minus sign off: returns true when there was one.
bool TakeSign(QString& text)
{
    if (text.startsWith(QLatin1Char('-'))) {
        text.remove(0, 1);
        return true;
    }
    return false;
}

// Blanks around the number are accepted; empty text, stray characters and values outside int
// throw, quoting the text as it was passed.
int StrToInt(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

// True for empty text as well, so callers test for emptiness separately.
bool AllDigits(const QString& text)
{
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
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
    if (radix < 2 || radix > 36)
        throw std::invalid_argument("IntToBaseStr: radix must be 2 to 36");
    // Negatives down to -65536 are written as 16-bit two's complement, so -1 becomes 65535, "FFFF"
    // in base 16. Anything lower keeps its full 32-bit pattern.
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
    // A fixed width pads with the zeros already in the buffer or cuts the high digits: in base 16,
    // 255 at width 4 gives "00FF" and 300 at width 2 gives "2C".
    return digits.right(width);
}

int BaseStrToInt(QStringView text, int radix)
{
    quint32 result = 0, weight = 1;
    // Works from the last digit up, weight growing by the radix. Empty text gives 0, and large
    // values wrap in unsigned arithmetic.
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const int digit = DigitValue(text[i].unicode());
        if (digit < 0 || digit >= radix)
            return -1;
        result += quint32(digit) * weight;
        weight *= quint32(radix);
    }
    return int(result);
}

int BaseStrToInt(QByteArrayView text, int radix)
{
    return BaseStrToInt(QStringView(QString::fromLatin1(text)), radix);
}

QString InsertDecimalPoint(int decimals, const QString& text)
{
    if (decimals <= 0)
        return text;
    QString digits = text;
    const bool negative = TakeSign(digits);
    // Zeros are added until one digit stands before the point: "-5" with 2 decimals becomes "005",
    // then "-0.05". The sign is off by now, so the zeros cannot land in front of it.
    if (digits.size() <= decimals)
        digits = QString(decimals + 1 - digits.size(), QLatin1Char('0')) + digits;
    const QString result = digits.left(digits.size() - decimals) + CurrentDecimalSep()
                         + digits.right(decimals);
    return negative ? QLatin1Char('-') + result : result;
}

QString RemoveDecimalPoint(int decimals, const QString& text)
{
    const int n = qMax(decimals, 0);
    const QString sep = CurrentDecimalSep();
    const qsizetype p = text.indexOf(sep);
    QString integer = text, fraction;
    if (p >= 0) {
        integer = text.left(p);
        // Surplus decimals are cut, not rounded, and missing ones filled with zeros: with 2
        // decimals, "1.567" gives "156" and "1.5" gives "150".
        fraction = text.mid(p + sep.size(), n);
    }
    return integer + fraction.leftJustified(n, QLatin1Char('0'));
}

float DecimalStrToFloat(int decimals, const QString& text)
{
    const int n = qMax(decimals, 0);
    const QString sep = CurrentDecimalSep();
    QString body = text.trimmed();
    const qsizetype p = body.indexOf(sep);
    if (p < 0)
        return float(StrToInt(body));
    const bool negative = TakeSign(body);
    // p was found with the sign still in place, so it moves back by one once the minus is gone.
    const qsizetype q = p - (negative ? 1 : 0);
    const QString integerText = body.left(q);
    const QString fractionText = body.mid(q + sep.size(), n);
    // A sign belongs in front of the whole number, never inside either part.
    if (!AllDigits(integerText) || integerText.isEmpty())
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(integerText));
    if (!AllDigits(fractionText) || fractionText.isEmpty())
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(fractionText));
    const int integer = StrToInt(integerText);
    float fraction = float(StrToInt(fractionText));
    // Scales by the length of the text, not the value, so leading zeros count: "05" is read as 5
    // and becomes 0.05.
    for (qsizetype i = 0; i < fractionText.size(); ++i)
        fraction = float(double(fraction) * 0.1);
    const float magnitude = float(integer) + fraction;
    // The sign goes on last, because an integer part of 0, as in "-0.5", could not carry it.
    return negative ? -magnitude : magnitude;
}
