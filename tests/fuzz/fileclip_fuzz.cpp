// Random bytes as a file list from the clipboard or a drop: only local absolute paths without
// NUL come out, and nothing reads past the data.
#include "platform/FileUriList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(const QStringList& paths)
{
    for (const QString& p : paths)
        if (!p.startsWith(u'/') || p.contains(QChar(0)))
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Check(platform::LocalPathsFromUriList(bytes));
    const platform::FileUriList copied = platform::ParseCopiedFiles(bytes);
    Check(copied.paths);
    // What is written from them reads back the same.
    if (platform::LocalPathsFromUriList(platform::UriListOf(copied.paths)) != copied.paths)
        std::abort();
    return 0;
}
