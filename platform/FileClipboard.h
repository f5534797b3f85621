#pragma once
// Files on the system clipboard and in drops, the way file managers put them there: a
// text/uri-list, with the x-special/gnome-copied-files text that says whether they were copied
// or cut. Every file-explorer control reads and writes file lists through here. Files that no
// longer exist are dropped from what is read.
#include "platform/FileUriList.h"

class QMimeData;

namespace platform {

// Puts paths on the system clipboard, marked as copied or cut.
void WriteFilesToClipboard(const QStringList& paths, bool cut);
// The existing local files on the system clipboard; empty when it holds none.
FileUriList ReadFilesFromClipboard();
// The existing local files of a drop or a clipboard's data. Files are marked cut only when the
// data itself says so.
FileUriList FilesFromMime(const QMimeData* mime);
// New data carrying paths (for a drag or the clipboard).
QMimeData* MimeForFiles(const QStringList& paths, bool cut);

} // namespace platform
