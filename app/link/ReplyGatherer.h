#pragma once
// Gathering of one reply from the chunks the port delivers. Only gathering: whether the reply
// is correct is decided by the reply check. No widget code here (the fuzz target builds it with
// Qt Core alone).
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Longer than any frame the program asks for (a 20-register read is 91 ASCII characters) and
// than any Modbus frame at all (513 ASCII characters); bytes beyond it are dropped and the reply
// is taken at once, so a babbling line can neither overrun nor hold the link.
constexpr qsizetype MaxReplyBytes = 600;

struct TReplyGather {
    QByteArray ReplyData;   // the accepted characters as received
    QString RxText;         // printable log text of the reply
    qsizetype RxByteCount = 0;
    bool RxAwaitStart = false; // ASCII: the start character ":" is still to come
    bool RxCrSeen = false;
    bool ReplyComplete = false; // ASCII: CR LF has arrived
    bool Overflow = false;    // more than MaxReplyBytes arrived
    // ASCII: what came after the frame's CR LF, kept as it came: the start of another frame,
    // never part of this one.
    QByteArray After;
    // ASCII: the bytes dropped ahead of a frame's colon, or cut off by a colon that started the
    // frame again, for the history (at most MaxReplyBytes).
    QByteArray Skipped;

    // Before each send.
    void Reset(bool ascii)
    {
        ReplyData.clear();
        RxText.clear();
        RxByteCount = 0;
        RxAwaitStart = ascii;
        RxCrSeen = false;
        ReplyComplete = false;
        Overflow = false;
        After.clear();
        Skipped.clear();
    }
};

// Adds one chunk. ASCII: bytes before the start character ":" are dropped (an echo or line
// noise ahead of the frame), and a ":" inside a frame starts it again; CR then LF marks the frame complete, and what follows goes to
// After. RTU: every byte is kept.
void GatherChunk(TReplyGather& gather, QByteArrayView chunk, bool ascii);

// The log text of bytes as the history shows them: RTU in hex, ASCII as printable characters
// with the others as \xNN.
QString ReplyLogText(QByteArrayView bytes, bool ascii);

// The gather keeps its first `frameLength` characters alone (one whole frame); the bytes that
// came after them are handed back, as they came.
QByteArray SplitAfterFrame(TReplyGather& gather, qsizetype frameLength, bool ascii);

// Whether the reply can be taken now, before any silence: ASCII at CR LF, RTU once the bytes
// form a whole frame (its length and a good CRC); either when the line has sent more than any
// frame can hold.
bool ReplyFrameComplete(const TReplyGather& gather, bool ascii, const QString& command);
