#pragma once
// What the answer to one request looks like, told from the request's hex text alone: where such
// an answer can begin, how long it is, and whether a frame is that answer. The link's reply wait,
// its drops of other frames, the reply check and the set-up dialog's Test all ask this one unit,
// so that what the link waits for and what the Test takes can never drift apart.
//
// Three degrees of "the same request" matter on a line that carries noise and other frames:
// - a head that opens the answer (its station and its function, or the function's exception), as
//   far as it has come: a frame that begins so and then ends is the request's answer, broken
//   where it fails its check or does not fit, whatever stray character the line put inside it;
// - a head that may begin the answer: it opens the answer, and a read's byte count and a write's
//   echo are those of the request, as far as they have come: such bytes may still become the
//   whole, good answer, so a wait for them is worth its time;
// - a frame that fits: all of the above, whole.
// Plain functions on bytes; no I/O (the fuzz targets build it with Qt Core alone).
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Modbus's longest RTU frame; its ASCII form is 2 x 256 + 1 characters.
constexpr qsizetype LongestRtuFrame = 256;

struct TAnswerShape {
    int Station = -1;  // -1: any (a command too short to name it)
    int Function = -1; // -1: any
    // A read's count: registers for 03 and 04, coils or inputs for 01 and 02; -1 where the
    // command does not tell it.
    int Count = -1;
    // A write's first six bytes (station, function, address, and the value of 06 or the count of
    // 10), which its echo repeats; empty for any other request.
    QByteArray Echo;
};

// The shape of the answer to `command`, a hex text (station, function, data).
TAnswerShape AnswerShape(const QString& command);

// The RTU length of the answer that begins with `head`: 5 for an exception; a read of N registers
// 2N + 5 (of N coils or inputs ceil(N / 8) + 5); a write's echo 8. Where the shape does not tell
// a read's count, the frame's own byte count tells it once it has come; -1 where the length
// cannot be told (another function, or not enough of the head). A shape of any function takes the
// frame's own function, so that a frame nobody asked for is measured by its own fields.
qsizetype AnswerLength(const TAnswerShape& shape, QByteArrayView head);

// The longest answer the shape allows, in characters on the line: its RTU length (a refusal, 5,
// where that is longer), Modbus's longest frame where the request does not size its answer; in
// ASCII every byte but the check is two characters, with the colon, the LRC and CR LF: 2L + 1.
qsizetype LongestAnswerCharacters(const TAnswerShape& shape, bool ascii);
qsizetype LongestAnswerCharacters(const QString& command, bool ascii);

// Whether `head` (a frame's first bytes, as many as have come; RTU bytes, or an ASCII frame's
// bytes decoded) opens the answer: its station, then its function or the exception to it.
bool OpensAnswer(const TAnswerShape& shape, QByteArrayView head);

// Whether `head` may begin the answer: it opens it, and a read's byte count and a write's echo
// are the request's, as far as they have come.
bool MayBeginAnswer(const TAnswerShape& shape, QByteArrayView head);

// Whether `frame` (a whole frame's bytes from its station on, check left out of account) is the
// answer: it may begin it and is as long as the answer (an exception of this request fits).
bool FitsAnswer(const TAnswerShape& shape, QByteArrayView frame);

// An RTU frame's own length, told by its own fields from its head (AnswerLength for a frame
// nobody asked for) and never more than the longest frame: a frame that opens the answer is
// measured so, not cut at the answer's length, so that how the adapter packs its bytes never
// changes where it ends. -1 where its head does not tell it yet.
qsizetype OwnFrameLength(QByteArrayView head);

// Whether an ASCII frame (from its colon, as far as it has come; ended by CR LF, cut off by
// another colon, or still on its way) opens the answer: the hex digits after the colon up to the
// first character that is none, as far as the first four, are those of the station and then of
// the function or of the exception to it. A head the line broke after its first digit still
// shows whose it was; a colon with no digit behind it opens the answer only while nothing else
// has followed it. The link and the set-up dialog's Test both ask this one rule.
bool AsciiOpensAnswer(const TAnswerShape& shape, QByteArrayView frame);

// Whether an ASCII frame so far may become the answer: it opens it, holds only hex digits up to
// its CR LF (or a CR that has just come), and the bytes of its whole hex pairs may begin it.
bool AsciiMayBeginAnswer(const TAnswerShape& shape, QByteArrayView frame);

// A hex digit of either case, as an ASCII frame carries them.
bool IsHexCharacter(char c);

// An ASCII frame's head: the bytes of the whole hex pairs after the colon that starts `frame`, up
// to the first character that is no hex digit. Empty for a frame without its colon.
QByteArray AsciiHead(QByteArrayView frame);
