#pragma once
// Which answer belongs to which request, among the bytes gathered from the line. A line behind a
// slow drive or a gateway carries answers that belong to no request still waiting: the late
// answer to a sending the link gave up on, a retry's second answer, another station's frame,
// noise. The link takes a frame only for the request it answers, and only one frame at a time, so
// it needs these told from the bytes alone: where the first whole frame of what has been gathered
// ends (by the frame's own length and check; in ASCII at CR LF), whether a frame answers the
// request waiting, where the answer can begin, and whether an answer is still coming. What an
// answer looks like is the request's shape (ReplyShape); this unit applies it to gathered bytes.
// Plain functions on bytes; no I/O (the fuzz target of the reply parsers builds it with Qt Core
// alone).
#include "app/link/ReplyShape.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The length, in gathered characters, of the first whole frame at the start of `gathered` whose
// check holds; -1 while there is none (not all of it has come, its length cannot be told, or its
// check fails: such bytes wait for the silence that ends a reply, and fail their check there).
// ASCII: `gathered` starts at ":" and the frame ends at its CR LF.
qsizetype WholeFrameLength(QByteArrayView gathered, bool ascii);

// Whether `reply` (the frame's bytes from its station on, as the reply check reads them)
// answers the request `command` (its hex text): the station and function of the command, the
// function with the exception bit for a refusal; for a read the byte count of the registers it
// asked for; for a write the echo of its address and value (function 06) or of its address and
// count (function 10). A command too short to name station and function is answered by any frame.
bool FitsRequest(QByteArrayView reply, const QString& command);

// In RTU, where a whole frame that answers `command` starts after bytes that begin no frame (the
// rest of a late frame the line held back, ahead of the reply); -1 where none does, and always
// in ASCII, whose frames are found by their colon as they are gathered.
qsizetype AnswerAfterNoise(QByteArrayView gathered, bool ascii, const QString& command);

// Where in `gathered` the answer to `command` can begin: the first place from which what has come
// so far may begin it (MayBeginAnswer); gathered.size() where there is none, so that bytes which
// cannot be the answer (line noise, another station's or another master's frame) never count as
// its start. ASCII: the frame at the colon that starts `gathered`, by its hex text. A command of
// the station alone (two digits) asks only for the station.
qsizetype AnswerStart(QByteArrayView gathered, bool ascii, const QString& command);

// In RTU, the first place in `gathered` from which the bytes open the answer (its station, then
// its function or the exception to it, as far as they have come); gathered.size() where none
// does. Whatever lies before it can be no part of the answer.
qsizetype AnswerOpens(QByteArrayView gathered, const TAnswerShape& shape);

// Whether the frame at the start of `gathered` (in ASCII from its colon) is still on its way and
// may become the whole, good answer: its head may begin the answer, it is not yet as long as the
// answer (RTU) or has not reached its CR LF with only hex digits before it (ASCII). Only such
// bytes earn the wait of an answer whose characters come with pauses.
bool AnswerComing(QByteArrayView gathered, bool ascii, const TAnswerShape& shape);
