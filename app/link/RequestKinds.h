#pragma once
// The command texts of the request kinds: the texts the send timer supplies itself, and the
// fixed texts the link queues on its own. Upper-case hex, without framing.
#include <QString>
#include <QtGlobal>
#include <optional>

// Kinds queued alone: the send timer supplies their text when they reach the front.
bool SendTimerSuppliesText(qint8 kind);

// The text the send timer supplies for `kind`; nothing for a kind that brings its own text, or
// for a series without an entry (7, 20 or any other value).
std::optional<QString> SendTimerText(qint8 kind, int series, int groupCount, int groupIndex);

// "FF0333" + code + "0008" (series 0: "000A"): the drive's text of an exception code.
QString ExceptionTextCommand(quint8 code, int series);
// The auxiliary word read at the end of identification: series 3 "FF0301000001", else
// "FF03211B0001".
QString AuxWordCommand(int series);
// The keypad display read: series 3 "FF03210B0002", else "FF0321160003".
QString KeypadDisplayCommand(int series);
// "FF0332" + code + "000A": the drive's name and text of a fault code (ten registers).
QString FaultTextCommand(quint8 code);
// The write that ends a drive's copy mode (2005h = 5), which the parameter write run opens with
// 2005h = 3 around its writes.
inline QString CloseCopyModeCommand() { return QStringLiteral("FF0620050005"); }
// The status word read queued after a status poll of series 0 and 2.
inline QString StatusWordCommand() { return QStringLiteral("FF0321190001"); }
