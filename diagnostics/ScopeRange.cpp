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

QString ScopeReadout(double v, quint8 decimals, quint8 divisor, const QString& separator)
{
    if (decimals == 0)
        return QString::number(qint64(std::trunc(v)));
    // The digits as the unsigned register word they came from.
    const quint32 digits = quint32(qint64(std::trunc(v * divisor)));
    return platform::InsertDecimalPoint(decimals, QString::number(digits), separator);
}
