#pragma once
// Fixed-point number texts with the settings object's decimal separator (read on every call).
// The routines themselves are platform/FixedPoint's; these give them the program's separator.
// A text that is no number raises platform::EConvertError.
#include "platform/NumberFormat.h"

#include <QString>

using platform::EConvertError;

// "1234" with 2 decimals -> "12.34"; "5" -> "0.05"; "-5" -> "-0.05". 0 decimals: unchanged.
QString InsertDecimalPoint(int decimals, const QString& text);

// "12.3" with 2 decimals -> "1230"; further fraction digits are dropped, not rounded. The sign
// stays in front.
QString RemoveDecimalPoint(int decimals, const QString& text);

// The fixed-point text as a number, using at most `decimals` fraction digits. Throws
// EConvertError when the integer part or the fraction is empty or not a valid integer (so with
// 0 decimals a text holding the separator is refused). A leading sign applies to the whole value.
float DecimalStrToFloat(int decimals, const QString& text);
