#include "app/TestTry.h"

#include "app/TestReply.h"

TTestTry::TTestTry(const QString& command, bool ascii, const TTestTryWait& wait,
                   const TTestTryLine& line)
    : command_(command.trimmed().toUpper()), ascii_(ascii), wait_(wait), line_(line)
{
}

void TTestTry::Take(QByteArrayView chunk, qint64 sinceSendNs, quint32 tick)
{
    if (chunk.isEmpty())
        return;
    arrivals_.append({received_.size(), tick});
    received_.append(chunk);
    const qint64 sinceRequestNs = sinceSendNs - line_.RequestNs;
    if (sinceRequestNs < 0) {
        ownFrom_ = received_.size();
        return;
    }
    if (line_.CharacterNs <= 0)
        return;
    // The characters that can have crossed the line since the request's end, and one more for
    // a character under way.
    const qint64 ownAtMost = sinceRequestNs / line_.CharacterNs + 1;
    ownFrom_ = qMax(ownFrom_, qsizetype(qMax<qint64>(0, received_.size() - ownAtMost)));
}

bool TTestTry::Answered() const
{
    return HoldsTestReply(received_.mid(ownFrom_), ascii_, command_);
}

bool TTestTry::Over(quint32 tick) const
{
    if (Answered())
        return true;
    for (qsizetype at = ownFrom_; at < received_.size(); ++at) {
        const quint32 began = TickOf(at);
        if (began > wait_.FirstByte)
            break; // too late to be the answer
        if (!TestReplyMayBeginAt(received_, at, ascii_, command_) || BrokenOff(at, tick))
            continue;
        // An answer may be coming: it has the longest answer's time and the silence, and while
        // its characters keep coming, its longest length at their pace.
        return tick >= qMax(began + wait_.Answer + wait_.Silence, wait_.SlowWholeBy(began));
    }
    return tick >= wait_.FirstByte;
}

quint32 TTestTry::TickOf(qsizetype index) const
{
    quint32 tick = 0;
    for (const Arrival& a : arrivals_) {
        if (a.At > index)
            break;
        tick = a.Tick;
    }
    return tick;
}

bool TTestTry::BrokenOff(qsizetype index, quint32 tick) const
{
    quint32 last = TickOf(index);
    for (const Arrival& a : arrivals_) {
        if (a.At <= index)
            continue;
        if (a.Tick - last >= wait_.Silence)
            return true;
        last = a.Tick;
    }
    return tick - last >= wait_.Silence;
}
