/*
 * Takes the separator from LogoForm; an empty one also gives ".".
 */
#include "app/texts/DecimalSep.h"
#include "app/texts/Logo.h"

QString CurrentDecimalSep()
{
    if (LogoForm == nullptr || LogoForm->DecimalSep.isEmpty())
        return QStringLiteral(".");
    return LogoForm->DecimalSep;
}
