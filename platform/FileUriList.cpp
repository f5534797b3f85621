/*
 * Converts between lists of local paths and two text forms: plain URI lines, and URI lines below a
 * first line "copy" or "cut". Both readers cut the data into lines and pass them through the same
 * filter, which drops comments, remote URLs and unusable paths without an error, so the result may
 * be shorter than the input.
 */
#include "platform/FileUriList.h"

#include <QDir>
#include <QUrl>

namespace platform {
namespace {

// A local absolute path from one line, or an empty string.
QString LocalPathOf(QByteArrayView line)
{
    line = line.trimmed();
    if (line.isEmpty() || line.front() == '#')
        return {};
    const QUrl url = QUrl::fromEncoded(line.toByteArray(), QUrl::StrictMode);
    if (!url.isValid() || !url.isLocalFile() || !url.host().isEmpty())
        return {};
    const QString path = QDir::cleanPath(url.toLocalFile());
    // A NUL would cut the path short in every system call; "//" would name a network host.
    if (!path.startsWith(u'/') || path.startsWith(QLatin1String("//")) || path.contains(QChar(0)))
        return {};
    return path;
}

QList<QByteArrayView> Lines(const QByteArray& data)
{
    // The views point into data, which must outlive them.
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= data.size(); ++i) {
        // The end of data also closes a line, so a last line without a newline counts; the empty
        // piece inside "\r\n" is dropped.
        if (i == data.size() || data[i] == '\n' || data[i] == '\r') {
            if (i > start)
                lines << QByteArrayView(data.constData() + start, i - start);
            start = i + 1;
        }
    }
    return lines;
}

} // namespace

QStringList LocalPathsFromUriList(const QByteArray& data)
{
    QStringList paths;
    for (QByteArrayView line : Lines(data)) {
        const QString path = LocalPathOf(line);
        if (!path.isEmpty())
            paths << path;
    }
    return paths;
}

FileUriList ParseCopiedFiles(const QByteArray& data)
{
    FileUriList out;
    const QList<QByteArrayView> lines = Lines(data);
    if (lines.isEmpty())
        return out;
    const QByteArrayView mode = lines.front().trimmed();
    if (mode != "copy" && mode != "cut")
        return out;
    out.cut = mode == "cut";
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString path = LocalPathOf(lines[i]);
        if (!path.isEmpty())
            out.paths << path;
    }
    return out;
}

QByteArray UriListOf(const QStringList& paths)
{
    QByteArray out;
    for (const QString& p : paths)
        out += QUrl::fromLocalFile(p).toEncoded() + "\r\n";
    return out;
}

QByteArray CopiedFilesOf(const QStringList& paths, bool cut)
{
    QByteArray out = cut ? "cut" : "copy";
    for (const QString& p : paths)
        out += '\n' + QUrl::fromLocalFile(p).toEncoded();
    return out;
}

} // namespace platform
