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
