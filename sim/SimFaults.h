#pragma once
// The faults the simulated drive can put on its replies, and how one reply is shaped by them.
#include "sim/SimFraming.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace sim {

enum class GarbagePlacement;

// A fault with a remaining count: -1 applies until cleared, 0 is off.
struct CountedFault {
    int remaining = 0;
    bool Active() const { return remaining != 0; }
    void Use()
    {
        if (remaining > 0)
            --remaining;
    }
};

// One piece of a reply on its way out: `bytes` leave `offsetMs` after the reply is due.
struct ReplyChunk {
    double offsetMs;
    QByteArray bytes;
};

struct ShapedReply {
    QByteArray wire;          // every byte that goes out, in order
    QList<ReplyChunk> chunks; // empty when the reply is silenced
    QString note;             // the faults applied
};

struct FaultSet {
    CountedFault silence;
    CountedFault delay;
    int delayMs = 0;
    CountedFault badChecksum;
    CountedFault split;
    int splitChunkBytes = 1;
    int splitGapMs = 0;
    CountedFault shortReply;
    int missingBytes = 1;
    CountedFault garbage;
    QByteArray garbageBytes;
    GarbagePlacement garbageWhere {};
    // A spike on the line makes a character out of nothing: one byte more in a reply, after its
    // `strayPosition`-th wire character, in every `strayEvery`-th reply shaped while the fault is
    // set (`strayCounted` counts them). The count is of replies that get the byte.
    CountedFault stray;
    int strayPosition = 0;
    char strayByte = 0;
    int strayEvery = 1;
    int strayCounted = 0;
    // A drive that answers a read with the wrong length: `fewerRegisters` less than asked, its
    // byte count fitting the data and its check good. The count is of reads so answered.
    CountedFault wrongCount;
    int fewerRegisters = 1;
    QHash<quint16, quint8> exceptions;
    // Every request that starts in block hhxxh (the high byte of its address) is refused.
    QHash<quint8, quint8> blockExceptions;
    // Requests that start in block hhxxh go unanswered, a count each (-1: until cleared).
    QHash<quint8, int> blockSilence;
    // Writes to a register that the drive does not carry out and answers with the echo of
    // another write (address and value), a count each (-1: until cleared).
    struct WrongEcho {
        quint16 address = 0;
        quint16 value = 0;
        int remaining = 0;
    };
    QHash<quint16, WrongEcho> wrongEchoes;
    // Requests that start at a register are carried out but their replies are lost, a count
    // each (-1: until cleared).
    QHash<quint16, int> lostReplies;

    // The exception injected for a request PDU (function 03 or 06), 0 when there is none.
    quint8 ExceptionFor(const QByteArray& pdu) const;
    // Whether the request PDU goes unanswered under a block silence, counting it used.
    bool SilenceFor(const QByteArray& pdu);
    // The echo that replaces the answer to a write PDU (function 06) under a wrong-echo fault,
    // counting it used; empty when the write is answered as it should be.
    QByteArray WrongEchoFor(const QByteArray& pdu);
    // Whether the reply to the request PDU is lost after the drive has carried it out, counting
    // it used.
    bool ReplyLostFor(const QByteArray& pdu);
    // Frames `message` (station + reply PDU) and applies the active faults, counting them used.
    // `charTimeMs` > 0 spaces the bytes by their character time (line timing).
    ShapedReply Shape(Framing framing, const QByteArray& message, double charTimeMs);

private:
    // The read's answer with registers left out under the wrong-count fault, counting it used.
    QByteArray ShortenRead(const QByteArray& message, QStringList& notes);
    // Puts the stray byte into the framed reply when this reply is one it falls on.
    void InsertStray(QByteArray& wire, QStringList& notes);
};

} // namespace sim
