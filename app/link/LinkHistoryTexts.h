#pragma once
// The history's texts for bytes the link dropped: a whole frame that answered another request,
// and anything else that was no answer (a late frame, its rest, noise); and for a reply that
// failed its check, or a start that fell silent and ended a request's wait. The texts are the
// program's own; users and tests search the history for them.
#include <QString>

inline QString ForeignReplyText()
{
    return QStringLiteral("Reply to another request dropped !! Receive Data > ");
}

inline QString BrokenReplyText()
{
    return QStringLiteral("Checksum Error !! Receive Data > ");
}

inline QString LateReplyText()
{
    return QStringLiteral("Late reply dropped !! Receive Data > ");
}
