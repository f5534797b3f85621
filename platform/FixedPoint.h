#pragma once
// Fixed-point number texts: a register value's digits with a decimal separator put in or taken
// out at a given number of decimals. The separator is a parameter, so that these routines need
// no settings object: the program passes the settings object's separator on every call, the
// drive link the one its owner hands it. A leading minus sign stays in front of the whole value
// ("-5" with 2 decimals is "-0.05"). A text that is no number raises platform::EConvertError.
#include "platform/NumberFormat.h"

#include <QString>
#include <QStringView>

namespace platform {

// "1234" with 2 decimals -> "12.34"; "5" -> "0.05"; "-5" -> "-0.05". 0 decimals: unchanged.
QString InsertDecimalPoint(int decimals, const QString& text, QStringView separator);

// "12.3" with 2 decimals -> "1230"; further fraction digits are dropped, not rounded. The sign
// stays in front.
QString RemoveDecimalPoint(int decimals, const QString& text, QStringView separator);

// A fixed-point text that may come from a machine that writes the other decimal separator (a
// table or project carried between the two kinds): its one separator, "." or ",", made
// `separator` ("12,5" -> "12.5" with "."). Only a number's shape is changed (an optional sign,
// digits, at most one separator, digits); any other text comes back unchanged.
QString WithDecimalSeparator(const QString& text, QStringView separator);

// Whether two fixed-point texts are the same value as written, whichever separator each holds
// ("12,5" and "12.5" are; "1.0" and "1.00" stay different texts, as are "ON" and "on").
bool SameFixedPointText(const QString& a, const QString& b);

// The fixed-point text as a number, using at most `decimals` fraction digits. Throws
// EConvertError when the integer part or the fraction is empty or not a valid integer (so with
// 0 decimals a text holding the separator is refused). A leading sign applies to the whole value.
float DecimalStrToFloat(int decimals, const QString& text, QStringView separator);

} // namespace platform
