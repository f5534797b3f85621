/*
 * Moves a decimal separator in and out of digit texts by cutting and padding strings, so register
 * values keep their exact digits. DecimalStrToFloat alone yields a number: it cuts the text at the
 * separator, checks both halves and converts them through IntegerOf, which raises the conversion
 * error. SameFixedPointText compares by way of WithDecimalSeparator. The routines share no state
 * and can be called in any order.
 */
#include "platform/FixedPoint.h"

namespace platform {

namespace {

// Splits a leading minus sign off: returns true when there was one.
bool TakeSign(QString& text)
{
    if (text.startsWith(QLatin1Char('-'))) {
        text.remove(0, 1);
        return true;
    }
    return false;
}

// Spaces around the number are accepted; an empty text or a value outside the range of int throws
// like any other bad text.
int IntegerOf(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

// True for an empty text too, so callers test for emptiness separately.
bool AllDigits(const QString& text)
{
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

QString WithDecimalSeparator(const QString& text, QStringView separator)
{
    qsizetype at = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            // A second separator means grouping or no number at all, so the text stays as given.
            if (at >= 0)
                return text;
            at = i;
        } else if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                   && !(i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+')))) {
            return text;
        }
    }
    if (at < 0 || text.size() == 1)
        return text;
    QString result = text;
    result.replace(at, 1, separator.toString());
    return result;
}

bool SameFixedPointText(const QString& a, const QString& b)
{
    return a == b || WithDecimalSeparator(a, u".") == WithDecimalSeparator(b, u".");
}

QString InsertDecimalPoint(int decimals, const QString& text, QStringView separator)
{
    if (decimals <= 0)
        return text;
    QString digits = text;
    const bool negative = TakeSign(digits);
    // Pads until one digit is left before the separator: "5" with 2 decimals gets 2 + 1 - 1 = 2
    // zeros, "005", which splits into "0" and "05".
    if (digits.size() <= decimals)
        digits = QString(decimals + 1 - digits.size(), QLatin1Char('0')) + digits;
    const QString result = digits.left(digits.size() - decimals) + separator.toString()
                         + digits.right(decimals);
    return negative ? QLatin1Char('-') + result : result;
}

QString RemoveDecimalPoint(int decimals, const QString& text, QStringView separator)
{
    const int n = qMax(decimals, 0);
    const qsizetype p = text.indexOf(separator);
    QString integer = text, fraction;
    if (p >= 0) {
        integer = text.left(p);
        fraction = text.mid(p + separator.size(), n);
    }
    // Short fractions are filled with zeros, and a text without a separator gets all of them: "12"
    // with 2 decimals becomes "1200".
    return integer + fraction.leftJustified(n, QLatin1Char('0'));
}

float DecimalStrToFloat(int decimals, const QString& text, QStringView separator)
{
    const int n = qMax(decimals, 0);
    QString body = text.trimmed();
    const qsizetype p = body.indexOf(separator);
    if (p < 0)
        return float(IntegerOf(body));
    const bool negative = TakeSign(body);
    // p was found while the sign was still there: in "-1.5" it is 2, but in the stripped "1.5" the
    // separator is at 1.
    const qsizetype q = p - (negative ? 1 : 0);
    const QString integerText = body.left(q);
    const QString fractionText = body.mid(q + separator.size(), n);
    // A sign belongs in front of the whole number, never inside either part.
    if (!AllDigits(integerText) || integerText.isEmpty())
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(integerText));
    if (!AllDigits(fractionText) || fractionText.isEmpty())
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(fractionText));
    const int integer = IntegerOf(integerText);
    float fraction = float(IntegerOf(fractionText));
    // One division by ten for each digit of the text, so leading zeros count: "05" is read as 5
    // and becomes 0.5, then 0.05.
    for (qsizetype i = 0; i < fractionText.size(); ++i)
        fraction = float(double(fraction) * 0.1);
    const float magnitude = float(integer) + fraction;
    return negative ? -magnitude : magnitude;
}

} // namespace platform
