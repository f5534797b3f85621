#pragma once
// The history's texts for bytes the link dropped: a whole frame that answered another request,
// and anything else that was no answer (a late frame, its rest, noise). The texts are the
// program's own; users and tests search the history for them.
#include <QString>

inline QString ForeignReplyText()
{
    return QStringLiteral("Reply to another request dropped !! Receive Data > ");
}

inline QString LateReplyText()
{
    return QStringLiteral("Late reply dropped !! Receive Data > ");
}
