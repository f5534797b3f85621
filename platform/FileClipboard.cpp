/*
 * Translates between path lists and clipboard or drop data, writing both formats and preferring on
 * reading the one that can say "cut".
 */
#include "platform/FileClipboard.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>

namespace platform {
namespace {

const QString kCopiedFiles = QStringLiteral("x-special/gnome-copied-files");
const QString kUriList = QStringLiteral("text/uri-list");

QStringList Existing(const QStringList& paths)
{
    QStringList out;
    for (const QString& p : paths) {
        const QFileInfo fi(p);
        // exists() follows links, so a link whose target is gone needs the second test to be kept.
        if (fi.exists() || fi.isSymLink())
            out << p;
    }
    return out;
}

} // namespace

QMimeData* MimeForFiles(const QStringList& paths, bool cut)
{
    auto* mime = new QMimeData;
    mime->setData(kUriList, UriListOf(paths));
    mime->setData(kCopiedFiles, CopiedFilesOf(paths, cut));
    return mime;
}

void WriteFilesToClipboard(const QStringList& paths, bool cut)
{
    // The clipboard takes ownership of the new data.
    if (QClipboard* cb = QGuiApplication::clipboard())
        cb->setMimeData(MimeForFiles(paths, cut));
}

FileUriList FilesFromMime(const QMimeData* mime)
{
    FileUriList out;
    if (!mime)
        return out;
    if (mime->hasFormat(kCopiedFiles)) {
        out = ParseCopiedFiles(mime->data(kCopiedFiles));
    }
    // Also reached when the first format held no paths; its cut flag must not carry over to the
    // plain list.
    if (out.paths.isEmpty() && mime->hasFormat(kUriList)) {
        out.paths = LocalPathsFromUriList(mime->data(kUriList));
        out.cut = false;
    }
    // Filtering comes last, so vanished files do not trigger the fallback.
    out.paths = Existing(out.paths);
    return out;
}

FileUriList ReadFilesFromClipboard()
{
    QClipboard* cb = QGuiApplication::clipboard();
    return cb ? FilesFromMime(cb->mimeData()) : FileUriList{};
}

} // namespace platform
