/*
 * Stateless wrappers: each passes its arguments and the current separator to the platform routine
 * of the same name, whose exceptions pass through uncaught.
 */
#include "app/texts/NumberTexts.h"
#include "app/texts/DecimalSep.h"
#include "platform/FixedPoint.h"

QString InsertDecimalPoint(int decimals, const QString& text)
{
    return platform::InsertDecimalPoint(decimals, text, CurrentDecimalSep());
}

QString RemoveDecimalPoint(int decimals, const QString& text)
{
    return platform::RemoveDecimalPoint(decimals, text, CurrentDecimalSep());
}

float DecimalStrToFloat(int decimals, const QString& text)
{
    return platform::DecimalStrToFloat(decimals, text, CurrentDecimalSep());
}
