#include "app/link/ReplyGatherer.h"
#include "app/link/HexTexts.h"
#include "app/link/ReplyChecker.h"
#include "app/link/ReplyShape.h"

namespace {

void AppendLog(QString& log, char c, bool ascii)
{
    const quint8 byte = quint8(c);
    if (!ascii)
        log += IntToBaseStr(byte, 16, 2);
    else if (byte < 0x21 || byte >= 0x80)
        log += QStringLiteral("\\x") + IntToBaseStr(byte, 16, 2);
    else
        log += QLatin1Char(c);
}

void Keep(TReplyGather& gather, char c, bool ascii)
{
    if (gather.ReplyData.size() >= MaxReplyBytes) {
        gather.Overflow = true;
        return;
    }
    gather.ReplyData.append(c);
    ++gather.RxByteCount;
    AppendLog(gather.RxText, c, ascii);
}

void Skip(TReplyGather& gather, QByteArrayView bytes)
{
    const qsizetype room = qMax<qsizetype>(0, MaxReplyBytes - gather.Skipped.size());
    gather.Skipped.append(bytes.first(qMin(room, bytes.size())));
}

} // namespace

void GatherChunk(TReplyGather& gather, QByteArrayView chunk, bool ascii)
{
    for (qsizetype i = 0; i < chunk.size(); ++i) {
        const char c = chunk[i];
        if (ascii && gather.ReplyComplete) {
            // The frame has ended; what follows is another frame's (bounded as the reply is).
            const qsizetype room = MaxReplyBytes - gather.After.size();
            gather.After.append(chunk.sliced(i).first(qMin(room, chunk.size() - i)));
            return;
        }
        if (ascii) {
            if (gather.RxAwaitStart) {
                if (c != ':') {
                    Skip(gather, QByteArrayView(&c, 1));
                    continue;
                }
                gather.RxAwaitStart = false;
            } else if (c == ':') {
                // A colon starts every frame and stands in none: what came before it (a noise
                // colon, a frame the line broke off) is no part of the frame it starts.
                Skip(gather, gather.ReplyData);
                gather.ReplyData.clear();
                gather.RxText.clear();
                gather.RxByteCount = 0;
                gather.RxCrSeen = false;
            } else if (c == '\r') {
                gather.RxCrSeen = true;
            } else if (c == '\n' && gather.RxCrSeen) {
                gather.ReplyComplete = true;
            }
        }
        Keep(gather, c, ascii);
    }
}

QString ReplyLogText(QByteArrayView bytes, bool ascii)
{
    QString log;
    for (const char c : bytes)
        AppendLog(log, c, ascii);
    return log;
}

QByteArray SplitAfterFrame(TReplyGather& gather, qsizetype frameLength, bool ascii)
{
    const QByteArray rest = gather.ReplyData.mid(frameLength) + gather.After;
    const QByteArray frame = gather.ReplyData.first(qMin(frameLength, gather.ReplyData.size()));
    gather.Reset(ascii);
    GatherChunk(gather, frame, ascii);
    return rest;
}

bool ReplyFrameComplete(const TReplyGather& gather, bool ascii, const QString& command)
{
    if (gather.Overflow)
        return true;
    if (ascii)
        return gather.ReplyComplete;
    const qsizetype expected = AnswerLength(AnswerShape(command), gather.ReplyData);
    // Bytes of the right length whose CRC fails are no whole frame: most often the tail of an
    // earlier reply ahead of this one (the drive still sending what the link gave up on).
    // Taken at once, they would leave the rest of this reply to open the next one, and every
    // retry after it would be cut in the wrong place; the silence takes all that is on the line.
    return expected > 0 && gather.RxByteCount == expected
        && ChecksumGood(gather.ReplyData, false, nullptr);
}
