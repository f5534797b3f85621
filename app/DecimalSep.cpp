/*
 * Gives the decimal separator LogoForm holds, or a point without one.
 */
#include "app/DecimalSep.h"
#include "app/Logo.h"

QString CurrentDecimalSep()
{
    if (LogoForm == nullptr || LogoForm->DecimalSep.isEmpty())
        return QStringLiteral(".");
    return LogoForm->DecimalSep;
}
