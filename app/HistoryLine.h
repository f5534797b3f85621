#pragma once
// What the main window's history pane keeps of a shift. A second master on the line makes the
// link drop a frame for nearly every request, each with a history line that shows the dropped
// bytes: kept whole and without end, that history would grow to hundreds of megabytes. So the
// pane keeps its last MaximumLines lines, and a line that shows received bytes (the text after
// "Receive Data > ") shows only the first BytesShown of them, then "..." and how many there were.
// The text before "> " is left exactly as the link wrote it: users and tests search for it.
// Plain functions of the text; no widgets.
#include <QString>

namespace history {

constexpr int MaximumLines = 10000;
constexpr int BytesShown = 64;

// The received bytes' text of `msg` cut to BytesShown bytes (each byte is two hex digits in RTU;
// in ASCII one character or "\x" and two hex digits), with " ... (<n> bytes)" after it; a message
// with fewer bytes, or none, is returned as it is.
QString ShownMessage(const QString& msg, bool ascii);

} // namespace history
