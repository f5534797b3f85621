#pragma once
// One try of the set-up dialog's Test (a Test by hand, or one setting of an Auto Detect search):
// which of the bytes that came back after its request can be its answer, and when its wait is
// over. The dialog gives it what the port delivers, with the time since the request was handed
// to the port and the reply tick it came in; it asks after every tick whether the wait is over.
//
// The wait is counted in reply ticks from the sending and is bounded whatever comes on the line:
// the answer begins within the first-byte wait and is whole within the longest answer's time on
// the line plus the silence that ends a frame. Bytes that cannot begin the answer (noise, another
// station's frame, a frame cut by another) never lengthen it; an answer that has begun and then
// falls silent for the silence is broken off, and the wait goes on for another only until the
// first-byte wait has passed. So a line that never stops talking costs a try no more than its
// bound, and a try without an answer ends at its first-byte wait, as on a quiet line.
//
// An answer can only begin once the request could have reached the drive: its own time on the
// line, counted from the sending. What came before belongs to the try before (the drive still
// answering it, the adapter still holding it) and is never taken. The line carries no character
// faster than its character time, so bytes the event loop reads late are still told apart: of
// what has come by a moment, the try's own answer can only be the last characters that fit
// between the request's end and that moment.
//
// Plain bookkeeping on the times its caller gives: no I/O, no clock, no widget.
#include "app/link/ReplyWait.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QtGlobal>

// The try's wait, in reply ticks from the sending: the link's rule (ReplyWait.h).
using TTestTryWait = TAnswerWait<quint32>;

// The line at the try's settings.
struct TTestTryLine {
    qint64 RequestNs = 0;   // the request's own time on the line
    qint64 CharacterNs = 0; // one character's time
};

class TTestTry {
public:
    TTestTry() = default;
    // `command` is the test's hex text (station, function, data).
    TTestTry(const QString& command, bool ascii, const TTestTryWait& wait, const TTestTryLine& line);

    // What the port delivered `sinceSendNs` after the request was handed to it, at reply tick
    // `tick` (ticks counted since the sending).
    void Take(QByteArrayView chunk, qint64 sinceSendNs, quint32 tick);

    // Whether a whole good reply has come among the bytes that can be the try's own.
    bool Answered() const;
    // Whether the wait is over at reply tick `tick`: answered, or no answer can still come whole
    // within the wait.
    bool Over(quint32 tick) const;

    const QByteArray& Received() const { return received_; }
    // The bytes before this index came before the try's own answer could have begun.
    qsizetype OwnFrom() const { return ownFrom_; }
    const TTestTryWait& Wait() const { return wait_; }

private:
    struct Arrival {
        qsizetype At;  // the chunk's first byte in received_
        quint32 Tick;
    };
    quint32 TickOf(qsizetype index) const;
    // Whether the line fell silent for the silence between the byte at `index` and `tick`.
    bool BrokenOff(qsizetype index, quint32 tick) const;

    QString command_;
    bool ascii_ = true;
    TTestTryWait wait_;
    TTestTryLine line_;
    QByteArray received_;
    QList<Arrival> arrivals_;
    qsizetype ownFrom_ = 0;
};
