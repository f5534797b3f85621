#pragma once
// The range check of a typed parameter value: the text with the settings object's decimal
// separator, compared in raw units (decimals removed) against inclusive signed 32-bit limits.
#include <QString>

namespace inputvalue {

enum class Verdict { Empty, NotANumber, TooSmall, TooLarge, Accepted };

struct Checked {
    Verdict verdict = Verdict::Empty;
    QString text; // when accepted: the value with exactly `decimals` fraction digits
};

// A number is an optional sign, digits, and at most one separator; fraction digits beyond
// `decimals` are dropped, not rounded. A value beyond 32 bits counts as too large or too small,
// never wrapped.
Checked Check(const QString& text, int decimals, qint32 minValue, qint32 maxValue);

} // namespace inputvalue
