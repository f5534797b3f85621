#pragma once
// The message texts (MsgStr) the windows show, read from the loaded language. Windows differ in
// what they show where the language has no text, and each keeps its own way: MsgText falls back
// to English for a missing or empty text, MsgTextAsLoaded shows the language's text as loaded
// (English only before the language is read), MsgTextIfLoaded shows nothing before the language
// is read. The indices callers share are named in msgid.
#include <QString>

namespace msgid {
constexpr int NotLegal = 22;  // "Value is not Legal !! ..."
constexpr int TooSmall = 27;  // "Value is too small !! ..."
constexpr int TooLarge = 28;  // "Value is too large !! ..."
constexpr int FileLabel = 37; // "File:", a file's drive in the question before it is written
} // namespace msgid

QString MsgText(int index);
QString MsgTextAsLoaded(int index);
QString MsgTextIfLoaded(int index);
