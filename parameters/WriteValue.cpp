/*
 * Turns a typed decimal text into register bits with integer arithmetic only: it parses the
 * characters, scales by the decimals, then checks the range. Each early return hands back a
 * Register whose ok is still false, with kNotLegal as the message unless a range message was set
 * first. The two helpers check and format the hex digits of the write frame.
 */
#include "parameters/WriteValue.h"

namespace writevalue {

namespace {

// More digits than this cannot fit any register, whatever the Dot; stopping here keeps the
// arithmetic far from overflow.
constexpr int kMaxDigits = 12;

} // namespace

Register DataToRegister(const QString& text, int decimals, bool isSigned)
{
    Register out;
    // The write run passes -1 when a row's Dot cell is no number, which ends here as not legal.
    if (decimals < 0 || decimals > 9)
        return out;
    const QString t = text.trimmed();
    int at = 0;
    bool negative = false;
    if (at < t.size() && (t[at] == QLatin1Char('-') || t[at] == QLatin1Char('+'))) {
        negative = t[at] == QLatin1Char('-');
        ++at;
    }
    qint64 whole = 0;
    int intDigits = 0, fracDigits = 0, significant = 0;
    qint64 fraction = 0;
    bool separator = false;
    for (; at < t.size(); ++at) {
        const QChar c = t[at];
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (separator)
                return out;
            separator = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return out;
        const int digit = c.unicode() - '0';
        if (separator) {
            // Trailing zeros count as well: "1.50" with one decimal is refused.
            if (++fracDigits > decimals)
                return out; // more decimals than the parameter has
            fraction = fraction * 10 + digit;
        } else {
            ++intDigits;
            if (whole == 0 && digit == 0)
                continue; // leading zeros do not count towards the length
            if (++significant <= kMaxDigits)
                whole = whole * 10 + digit;
        }
    }
    // ".5" and "5." pass, while an empty text, a lone sign or a lone separator stops here.
    if (intDigits == 0 && fracDigits == 0)
        return out; // no digits at all
    if (significant > kMaxDigits) {
        out.message = negative ? kTooSmall : kTooLarge;
        return out;
    }
    qint64 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // Pads the fraction to full length: "1.5" with 3 decimals turns 5 into 500, giving 1500 rather
    // than 1005.
    for (int i = fracDigits; i < decimals; ++i)
        fraction *= 10;
    qint64 value = whole * scale + fraction;
    // The sign waits until now because the whole part of "-0.5" is 0 and could not carry it.
    if (negative)
        value = -value;
    const qint64 low = isSigned ? -32768 : 0;
    const qint64 high = isSigned ? 32767 : 65535;
    if (value < low) {
        out.message = kTooSmall;
        return out;
    }
    if (value > high) {
        out.message = kTooLarge;
        return out;
    }
    out.ok = true;
    // The mask keeps the low 16 bits, so -5 becomes 65531 (FFFB).
    out.value = quint16(value & 0xFFFF);
    return out;
}

bool IsRegisterText(const QString& address)
{
    if (address.size() != 4)
        return false;
    for (const QChar c : address)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    return true;
}

QString Hex4(quint16 value)
{
    // Zero-padded to four digits, so 10 gives "000A"; arg() writes hex letters in lower case,
    // hence toUpper.
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace writevalue
