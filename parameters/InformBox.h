#pragma once
// The information box the parameter window's commands report in: the text with an OK button
// under the caption "Cofirm" (the program's own spelling), shown modally.
#include "platform/DialogService.h"

#include <QString>

inline void InformBox(const QString& text)
{
    platform::DialogService::MessageBox(text, QStringLiteral("Cofirm"),
                                        platform::MB_OK | platform::MB_ICONINFORMATION);
}
