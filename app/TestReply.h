#pragma once
// Whether what came back after the set-up dialog's test frame holds a reply. Only a whole frame
// counts: from the station asked, with the request's function (or its exception), a good LRC or
// CRC and the length the request calls for. Line noise, an echo of the request or a stray byte
// is no reply, so that Auto Detect never stops on settings that do not work.
#include <QByteArray>
#include <QString>

// `command` is the test's hex text (station, function, data); `received` every byte that came
// after it. Bytes before or after the frame (an echo, noise) do not spoil it.
bool HoldsTestReply(const QByteArray& received, bool ascii, const QString& command);

// A test command is an even, non-zero number of hexadecimal digits.
bool IsTestCommand(const QString& command);

// The longest answer `command` can have, in characters on the line: a read of N registers is
// 2N+5 bytes in RTU, a write's echo 8; in ASCII the same message as hex between ":" and its
// LRC and CR LF. An exception is shorter. Where the command does not tell its answer's length
// (another function), Modbus's longest frame: 256 bytes, 513 ASCII characters.
qsizetype LongestTestReply(const QString& command, bool ascii);

// Whether an answer to `command` can begin at `at` of `received`, as far as its characters have
// come: the station asked, then its function (or the exception to it), a read's byte count, only
// hex digits up to CR LF in ASCII; once it is whole by its length (RTU) or its CR LF (ASCII) it
// must be a good reply. A frame cut by another frame's start, or longer than the longest answer,
// is no answer.
bool TestReplyMayBeginAt(const QByteArray& received, qsizetype at, bool ascii,
                         const QString& command);
