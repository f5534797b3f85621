#pragma once
// The data a drag carries, as bytes: the names of the formats the grid offers and reads, the
// "Grid Column" format (the dragged column as a 4-byte little-endian integer), dropped file
// lists (text/uri-list) and rich text cut at its terminator. Pure work on Qt Core, so that any
// bytes another program drags in can be fed to it; what cannot be read is reported as absent
// (column -1, no files), never half taken.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace griddnd {

inline constexpr const char* kTextMime = "text/plain";
inline constexpr const char* kTextUtf8Mime = "text/plain;charset=utf-8";
inline constexpr const char* kUriListMime = "text/uri-list";
inline constexpr const char* kGridColumnMime = "application/x-torquin-grid-column";
// Rich text as programs offer it; the first is the one the grid offers.
inline constexpr const char* kRtfMimes[] = {"text/rtf", "application/rtf"};

// The dragged column: exactly four bytes holding a column index of 0 or more; -1 for anything
// else (empty, short, long, negative).
int GridColumnFromBytes(const QByteArray& Bytes);
QByteArray GridColumnBytes(int Col);

// The local files of a text/uri-list, in the order given. A list naming anything that is not a
// local file (an http: link, a trash: entry, a line that is no URL) gives no files at all: a
// drop is taken whole or not at all.
QStringList DroppedFiles(const QByteArray& UriList);

// A text format's bytes as text, up to the first NUL (programs may send the terminator).
QString DroppedText(const QByteArray& Bytes);

} // namespace griddnd
