/*
 * Decides which injected faults hit a request and turns the drive's answer into the bytes and
 * timing that go out. The request-side methods look up the address in the raw PDU, while Shape
 * works on the finished answer with its station byte in front. Apart from ExceptionFor, the public
 * methods use up fault counts, so each should be called just once for a request. A positive count
 * runs down to 0 and a negative one stays in force.
 */
#include "sim/SimFaults.h"
#include "sim/SimulatedDrive.h"

namespace sim {

quint8 FaultSet::ExceptionFor(const QByteArray& pdu) const
{
    if ((exceptions.isEmpty() && blockExceptions.isEmpty()) || pdu.size() < 5)
        return 0;
    const quint8 function = static_cast<quint8>(pdu[0]);
    const quint16 address = static_cast<quint16>((static_cast<quint8>(pdu[1]) << 8) | static_cast<quint8>(pdu[2]));
    // A block entry wins over entries for single registers.
    if (const auto block = blockExceptions.constFind(static_cast<quint8>(address >> 8));
        block != blockExceptions.constEnd())
        return *block;
    const quint16 count = static_cast<quint16>((static_cast<quint8>(pdu[3]) << 8) | static_cast<quint8>(pdu[4]));
    const int span = function == 0x03 ? count : 1;
    // A read is hit when the register lies anywhere in its range: 4 registers from 2100h meet an
    // entry at 2103h but not one at 2104h. If several match, the hash order decides which code is
    // returned.
    for (auto it = exceptions.constBegin(); it != exceptions.constEnd(); ++it)
        if (it.key() >= address && it.key() - address < span)
            return it.value();
    return 0;
}

bool FaultSet::SilenceFor(const QByteArray& pdu)
{
    if (blockSilence.isEmpty() || pdu.size() < 3)
        return false;
    // Only the high byte of the start address matters, so a read that runs into the block from
    // below is still answered.
    const auto it = blockSilence.find(static_cast<quint8>(pdu[1]));
    if (it == blockSilence.end() || *it == 0)
        return false;
    if (*it > 0)
        --*it;
    return true;
}

bool FaultSet::ReplyLostFor(const QByteArray& pdu)
{
    if (lostReplies.isEmpty() || pdu.size() < 3)
        return false;
    const quint16 address = static_cast<quint16>((static_cast<quint8>(pdu[1]) << 8) | static_cast<quint8>(pdu[2]));
    // The start address must match exactly; a read that merely covers the register keeps its
    // reply.
    const auto it = lostReplies.find(address);
    if (it == lostReplies.end() || *it == 0)
        return false;
    if (*it > 0)
        --*it;
    return true;
}

QByteArray FaultSet::WrongEchoFor(const QByteArray& pdu)
{
    if (wrongEchoes.isEmpty() || pdu.size() < 5 || static_cast<quint8>(pdu[0]) != 0x06)
        return {};
    const quint16 address = static_cast<quint16>((static_cast<quint8>(pdu[1]) << 8) | static_cast<quint8>(pdu[2]));
    // The lookup uses the address in the request, but the echo is built from the entry. An entry
    // with address 2001h and value 1388h answers 06 20 01 13 88.
    const auto it = wrongEchoes.find(address);
    if (it == wrongEchoes.end() || it->remaining == 0)
        return {};
    if (it->remaining > 0)
        --it->remaining;
    QByteArray echo(1, static_cast<char>(0x06));
    echo.append(static_cast<char>(it->address >> 8)).append(static_cast<char>(it->address & 0xFF));
    echo.append(static_cast<char>(it->value >> 8)).append(static_cast<char>(it->value & 0xFF));
    return echo;
}

QByteArray FaultSet::ShortenRead(const QByteArray& message, QStringList& notes)
{
    // Only a read's own answer (station, 03, byte count, data): an exception is three bytes and
    // says nothing of registers.
    if (!wrongCount.Active() || message.size() < 3 || static_cast<quint8>(message[1]) != 0x03)
        return message;
    wrongCount.Use();
    const int registers = static_cast<quint8>(message[2]) / 2;
    // The bound keeps the length from going negative when more registers are to be dropped than
    // were read. With 4 registers and 1 to drop, 11 bytes become 9 and the byte count goes from 8
    // to 6.
    const int fewer = qBound(0, fewerRegisters, registers);
    QByteArray shortened = message.left(message.size() - 2 * fewer);
    shortened[2] = static_cast<char>(2 * (registers - fewer));
    notes << QStringLiteral("%1 registers fewer").arg(fewer);
    return shortened;
}

void FaultSet::InsertStray(QByteArray& wire, QStringList& notes)
{
    if (!stray.Active())
        return;
    // Replies are counted only while the fault is active. With strayEvery at 3, the third, sixth
    // and ninth get the byte; qMax avoids a division by zero.
    if (++strayCounted % qMax(1, strayEvery) != 0)
        return;
    stray.Use();
    // The frame's check stays as the drive computed it: the line broke the frame, not the drive.
    wire.insert(qBound(0, strayPosition, static_cast<int>(wire.size())), strayByte);
    notes << QStringLiteral("stray byte after %1").arg(strayPosition);
}

// Active faults add up, and their order matters. Registers are dropped before framing so that the
// check fits the shorter message, while cutting, stray byte and garbage act on the finished frame.
ShapedReply FaultSet::Shape(Framing framing, const QByteArray& given, double charTimeMs)
{
    ShapedReply reply;
    QStringList notes;
    const QByteArray message = ShortenRead(given, notes);
    const bool corrupt = badChecksum.Active();
    if (corrupt) {
        badChecksum.Use();
        notes << QStringLiteral("bad check");
    }
    QByteArray wire = BuildFrame(framing, message, corrupt);
    if (shortReply.Active()) {
        shortReply.Use();
        // At least one byte of the frame is left, however many are to go missing.
        wire.chop(qBound(0, missingBytes, static_cast<int>(wire.size()) - 1));
        notes << QStringLiteral("short by %1").arg(missingBytes);
    }
    InsertStray(wire, notes);
    if (garbage.Active()) {
        garbage.Use();
        switch (garbageWhere) {
        case GarbagePlacement::Instead: wire = garbageBytes; break;
        case GarbagePlacement::Before: wire.prepend(garbageBytes); break;
        case GarbagePlacement::After: wire.append(garbageBytes); break;
        }
        notes << QStringLiteral("garbage");
    }
    double startMs = 0;
    if (delay.Active()) {
        delay.Use();
        startMs = delayMs;
        notes << QStringLiteral("delay %1 ms").arg(delayMs);
    }
    // Silence does not end the work here: the other active faults are still counted as used, and
    // wire still holds what would have been sent.
    const bool silenced = silence.Active();
    if (silenced) {
        silence.Use();
        notes << QStringLiteral("silenced");
    }
    int chunkBytes = static_cast<int>(wire.size());
    double gapMs = 0;
    if (split.Active()) {
        split.Use();
        // A chunk size below 1 would keep the loop at the end from advancing.
        chunkBytes = qMax(1, splitChunkBytes);
        gapMs = splitGapMs;
        notes << QStringLiteral("split %1/%2 ms").arg(chunkBytes).arg(splitGapMs);
    }
    reply.wire = wire;
    reply.note = notes.join(QStringLiteral(", "));
    if (silenced)
        return reply;
    double at = startMs;
    // Time runs on across chunks. Four bytes split by 2 with a gap of 5 ms leave at 1, 2, 8 and 9
    // ms when a character takes 1 ms; without character timing the two chunks leave at 0 and 5 ms.
    for (qsizetype pos = 0; pos < wire.size(); pos += chunkBytes) {
        const QByteArray chunk = wire.mid(pos, chunkBytes);
        if (charTimeMs > 0) {
            for (char byte : chunk) { // each byte leaves once its character time has passed
                at += charTimeMs;
                reply.chunks.append({at, QByteArray(1, byte)});
            }
        } else {
            reply.chunks.append({at, chunk});
        }
        at += gapMs;
    }
    return reply;
}

} // namespace sim
