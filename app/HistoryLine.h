#pragma once
// What the main window's history pane keeps of a shift. A second master on the line makes the
// link drop a frame for nearly every request, each with a history line that shows the dropped
// bytes: kept whole and without end, that history would grow to hundreds of megabytes. So the
// pane keeps its last MaximumLines lines, and a line of dropped bytes ("Late reply dropped !!
// Receive Data > ...", "Reply to another request dropped !! Receive Data > ...") shows only the
// first DroppedBytesShown of them, then "..." and how many there were.
// Any other line that shows received bytes is the verdict on a request's own reply ("Checksum
// Error !! Receive Data > ..."): a technician reads it to find what broke (a digit of the check,
// a register's value), and a request has one such line at most. It is shown whole, up to the
// longest frame Modbus has (256 bytes in RTU, 513 characters in ASCII), which is all a reply can
// be; only a line that babbled past that is cut there.
// The text before "> " is left exactly as the link wrote it: users and tests search for it.
// Plain functions of the text; no widgets.
#include <QString>

namespace history {

constexpr int MaximumLines = 10000;
constexpr int DroppedBytesShown = 64;
// The longest Modbus frame: 256 bytes in RTU; in ASCII its 255 bytes before the check as hex,
// with the colon, the LRC's two digits and CR LF, 513 characters.
constexpr int LongestRtuFrame = 256;
constexpr int LongestAsciiFrame = 513;

// The received bytes' text of `msg` cut to DroppedBytesShown bytes for a line of dropped bytes,
// or to the longest frame for a verdict line (each byte is two hex digits in RTU; in ASCII one
// character, or "\x" and two hex digits), with " ... (<n> bytes)" after it; a message with fewer
// bytes, or none, is returned as it is.
QString ShownMessage(const QString& msg, bool ascii);

} // namespace history
