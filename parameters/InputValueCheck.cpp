#include "parameters/InputValueCheck.h"

#include "app/texts/DecimalSep.h"
#include "app/texts/NumberTexts.h"

#include <QRegularExpression>
#include <algorithm>
#include <limits>
#include <optional>

namespace inputvalue {
namespace {

// One separator at most, and at least one digit: "-", "." or "1.2.3" are no numbers, even
// though removing the separator would leave digits or nothing.
bool IsNumberShape(const QString& text, const QString& sep)
{
    const QString s = QRegularExpression::escape(sep);
    const QRegularExpression shape(QStringLiteral("^[+-]?([0-9]+(%1[0-9]*)?|%1[0-9]+)$").arg(s));
    return shape.match(text).hasMatch();
}

// The signed decimal digits as a 64-bit value, saturated far beyond the 32-bit range so that
// the comparison with the limits still gives the right side.
std::optional<qint64> ReadDigits(const QString& digits)
{
    QString body = digits;
    const bool negative = body.startsWith(QLatin1Char('-'));
    if (negative || body.startsWith(QLatin1Char('+')))
        body.remove(0, 1);
    if (body.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    constexpr qint64 kSaturated = qint64(std::numeric_limits<qint32>::max()) * 16;
    for (QChar c : body) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = std::min(value * 10 + (c.unicode() - u'0'), kSaturated);
    }
    return negative ? -value : value;
}

} // namespace

Checked Check(const QString& text, int decimals, qint32 minValue, qint32 maxValue)
{
    if (text.isEmpty())
        return {Verdict::Empty, {}};
    if (!IsNumberShape(text, CurrentDecimalSep()))
        return {Verdict::NotANumber, {}};
    const std::optional<qint64> value = ReadDigits(RemoveDecimalPoint(decimals, text));
    if (!value)
        return {Verdict::NotANumber, {}};
    if (*value < minValue)
        return {Verdict::TooSmall, {}};
    if (*value > maxValue)
        return {Verdict::TooLarge, {}};
    return {Verdict::Accepted, InsertDecimalPoint(decimals, QString::number(*value))};
}

} // namespace inputvalue
