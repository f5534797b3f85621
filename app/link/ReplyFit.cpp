/*
 * Cuts frames out of gathered bytes and matches them with the answer shape of a request, keeping
 * no state between calls. Whole frames are measured and checked by WholeFrameLength before they
 * are compared with a request. The functions that judge only a beginning compute no check, so
 * their yes means that nothing has contradicted the request so far.
 */
#include "app/link/ReplyFit.h"
#include "app/link/ReplyChecker.h"

qsizetype WholeFrameLength(QByteArrayView gathered, bool ascii)
{
    if (ascii) {
        const qsizetype end = gathered.indexOf(QByteArrayView("\r\n"));
        if (end < 0)
            return -1;
        const QByteArray frame = gathered.first(end + 2).toByteArray();
        return ChecksumGood(frame, true, nullptr) ? frame.size() : -1;
    }
    // Measured by its own fields: nobody's request sizes a frame that may be anyone's.
    const qsizetype length = OwnFrameLength(gathered);
    // The -1 of a length not yet told ends here too, and the size test must come before first(),
    // which needs that many bytes to be there.
    if (length < 4 || gathered.size() < length)
        return -1;
    return ChecksumGood(gathered.first(length).toByteArray(), false, nullptr) ? length : -1;
}

bool FitsRequest(QByteArrayView reply, const QString& command)
{
    return FitsAnswer(AnswerShape(command), reply);
}

qsizetype AnswerAfterNoise(QByteArrayView gathered, bool ascii, const QString& command)
{
    if (ascii)
        return -1;
    const TAnswerShape shape = AnswerShape(command);
    for (qsizetype start = 1; start + 4 <= gathered.size(); ++start) {
        const QByteArrayView rest = gathered.sliced(start);
        const qsizetype length = WholeFrameLength(rest, false);
        // Both tests are needed: the check shows that the bytes form a frame, the shape that it
        // answers this request.
        if (length > 0 && FitsAnswer(shape, rest.first(length)))
            return start;
    }
    return -1;
}

qsizetype AnswerStart(QByteArrayView gathered, bool ascii, const QString& command)
{
    const TAnswerShape shape = AnswerShape(command);
    if (ascii)
        return AsciiMayBeginAnswer(shape, gathered) ? 0 : gathered.size();
    // Six bytes cover the longest echo a shape holds. A shorter tail is judged by what it has, so
    // a last byte equal to the station counts as a start.
    for (qsizetype start = 0; start < gathered.size(); ++start)
        if (MayBeginAnswer(shape, gathered.sliced(start).first(qMin<qsizetype>(6, gathered.size() - start))))
            return start;
    return gathered.size();
}

qsizetype AnswerOpens(QByteArrayView gathered, const TAnswerShape& shape)
{
    for (qsizetype start = 0; start < gathered.size(); ++start)
        if (OpensAnswer(shape, gathered.sliced(start).first(qMin<qsizetype>(2, gathered.size() - start))))
            return start;
    return gathered.size();
}

bool AnswerComing(QByteArrayView gathered, bool ascii, const TAnswerShape& shape)
{
    if (ascii)
        return !gathered.endsWith("\r\n") && gathered.size() < LongestAnswerCharacters(shape, true)
            && AsciiMayBeginAnswer(shape, gathered);
    if (gathered.isEmpty() || !MayBeginAnswer(shape, gathered.first(qMin<qsizetype>(6, gathered.size()))))
        return false;
    const qsizetype length = AnswerLength(shape, gathered);
    // A read of 2 registers is 9 bytes long: with 7 gathered the answer is still coming, with 9 it
    // is not.
    return gathered.size() < (length > 0 ? length : LongestRtuFrame);
}
