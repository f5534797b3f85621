// Feeds random bytes to the readers of what other programs drag onto a grid, under ASan and
// UBSan: the "Grid Column" integer is a column of 0 or more that writes back to the same four
// bytes, or -1; a dropped file list is all local absolute paths (none when any entry is not one)
// and written again reads back the same; a dropped text holds no NUL.
#include "components/grid/dnd/DropData.h"
#include "platform/FileUriList.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    const int col = griddnd::GridColumnFromBytes(bytes);
    const bool fourNonNegative = bytes.size() == 4 && !(uchar(bytes[3]) & 0x80);
    if (fourNonNegative ? (col < 0 || griddnd::GridColumnBytes(col) != bytes) : col != -1)
        std::abort();

    const QStringList files = griddnd::DroppedFiles(bytes);
    for (const QString& f : files)
        if (!f.startsWith(QLatin1Char('/')) || f.contains(QChar(0)))
            std::abort();
    if (!files.isEmpty() && griddnd::DroppedFiles(platform::UriListOf(files)) != files)
        std::abort();

    if (griddnd::DroppedText(bytes).contains(QChar(0)))
        std::abort();
    return 0;
}
