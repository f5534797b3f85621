/*
 * Picks each text from LogoForm or the English design texts; the index goes to MsgStr as given, so
 * callers must keep it in range.
 */
#include "app/texts/MessageTexts.h"

#include "app/texts/EnglishTexts.h"
#include "app/texts/Logo.h"

QString MsgText(int index)
{
    if (LogoForm && !LogoForm->MsgStr[index].isEmpty())
        return LogoForm->MsgStr[index];
    return EnglishDesignTexts().MsgStr[index];
}

QString MsgTextAsLoaded(int index)
{
    return LogoForm != nullptr ? LogoForm->MsgStr[index] : EnglishDesignTexts().MsgStr[index];
}

QString MsgTextIfLoaded(int index)
{
    return LogoForm ? LogoForm->MsgStr[index] : QString();
}
