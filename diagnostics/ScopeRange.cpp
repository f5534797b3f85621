#include "diagnostics/ScopeRange.h"

#include "platform/FixedPoint.h"

#include <cmath>

namespace {
// 1 / 1.1 as the extended constant 0.90909090909090906: a hair below 10/11.
constexpr long double kLimitFactor = 0.90909090909090906L;
constexpr long double kGrow = 1.1L;
} // namespace

qint64 ScopeRangeLimit(int digitalTo)
{
    return qint64(static_cast<long double>(digitalTo) * kLimitFactor);
}

TChannelRange ScopeAutoRange(TChannelRange range, quint32 raw, quint8 divisor, float valueFrom)
{
    const qint64 limit = ScopeRangeLimit(range.DigitalTo);
    // A negative top (never set by the scope itself) counts as no range at all.
    if (limit >= 0 && quint64(limit) >= raw)
        return range;
    const quint32 q = divisor != 0 ? raw / divisor : raw;
    const float valueTo = float(static_cast<long double>(q) * kGrow);
    if (valueTo != valueFrom)
        range.ValueTo = valueTo;
    const long double scale = divisor != 0 ? divisor : 1;
    range.DigitalTo = int(static_cast<long double>(range.ValueTo) * scale);
    return range;
}

// The trend hands back a channel's value as a single-precision product of its raw digits, so a
// raw 5999 with divisor 100 may come back as 59.989998: truncated as it stands it would read
// 59.98. A hundredth of a digit is far above that error and far below any fraction the
// truncation is meant to drop.
constexpr double kDigitTolerance = 0.01;

QString ScopeReadout(double v, quint8 decimals, quint8 divisor, const QString& separator)
{
    if (decimals == 0)
        return QString::number(qint64(std::trunc(v + kDigitTolerance / qMax<int>(1, divisor))));
    // The digits as the unsigned register word they came from.
    const quint32 digits = quint32(qint64(std::trunc(v * divisor + kDigitTolerance)));
    return platform::InsertDecimalPoint(decimals, QString::number(digits), separator);
}
