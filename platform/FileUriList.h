#pragma once
// File lists as the desktop passes them between programs, by clipboard and by drag and drop:
// "text/uri-list" (one URL a line, CR LF, "#" comments) and the file managers'
// "x-special/gnome-copied-files" ("copy" or "cut", then one URL a line). Only local files come
// out of a reader: other URLs (http:, trash:, ...) and lines that are no URL are skipped.
// Pure text work on QtCore, so that it can be fed any bytes.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

struct FileUriList {
    QStringList paths;  // absolute local paths, in the order given
    bool cut = false;   // the giver marked the files as cut (to be moved)
};

// Reads a text/uri-list.
QStringList LocalPathsFromUriList(const QByteArray& data);
// Reads an x-special/gnome-copied-files text; no paths when its first line is neither "copy"
// nor "cut".
FileUriList ParseCopiedFiles(const QByteArray& data);

// Writes paths as a text/uri-list and as a copied-files text with the mode given.
QByteArray UriListOf(const QStringList& paths);
QByteArray CopiedFilesOf(const QStringList& paths, bool cut);

} // namespace platform
