#include "components/grid/dnd/DropData.h"

#include "platform/FileUriList.h"

#include <QtEndian>

namespace griddnd {

int GridColumnFromBytes(const QByteArray& Bytes)
{
    if (Bytes.size() != 4)
        return -1;
    const qint32 col = qFromLittleEndian<qint32>(Bytes.constData());
    return col >= 0 ? int(col) : -1;
}

QByteArray GridColumnBytes(int Col)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(qint32(Col), bytes.data());
    return bytes;
}

QStringList DroppedFiles(const QByteArray& UriList)
{
    // Every entry must come out as a local file: the entries are the lines (ended by CR, LF or
    // both, as the reader below takes them) that are neither blank nor comments.
    QByteArray lines = UriList;
    lines.replace('\r', '\n');
    qsizetype entries = 0;
    for (const QByteArray& line : lines.split('\n')) {
        const QByteArray t = line.trimmed();
        if (!t.isEmpty() && !t.startsWith('#'))
            ++entries;
    }
    const QStringList paths = platform::LocalPathsFromUriList(UriList);
    if (paths.isEmpty() || paths.size() != entries)
        return {};
    return paths;
}

QString DroppedText(const QByteArray& Bytes)
{
    const qsizetype nul = Bytes.indexOf('\0');
    return QString::fromUtf8(nul >= 0 ? Bytes.left(nul) : Bytes);
}

} // namespace griddnd
