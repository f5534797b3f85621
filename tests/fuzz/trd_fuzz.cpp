// Feeds arbitrary bytes to the .trd loader: it must accept or refuse them without a fault, accept
// only whole records, and an accepted file must read back byte for byte. The same bytes as a file
// read through ReadTrendFile give the same result and records; an accepted file appended to
// holds its records and then the new ones. The bounds are met through sparse files: a file past
// the bound whose first record is a recording's is refused as too large, one that is not as no
// recording; an append that would pass the bound is refused and leaves the file as it was.
#include "components/gauges/trend/GatrendFile.h"
#include "tests/fuzz/ScratchFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QTemporaryDir* Folder = nullptr;

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A file of `bytes`, then made `size` long (the rest a hole, no disk used).
void MakeFile(const QString& path, const QByteArray& bytes, qint64 size = -1)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        std::abort();
    if (size >= 0 && !f.resize(size))
        std::abort();
}

bool SameRecords(const TTrendRecordList& a, const TTrendRecordList& b)
{
    return a.Count() == b.Count()
           && (a.Count() == 0 || std::memcmp(a.Data(), b.Data(), size_t(a.Count()) * TrendRecordSize) == 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Folder = &fuzzsupport::ScratchFolder(QStringLiteral("trd_fuzz"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TTrendRecordList list;
    const auto* bytes = reinterpret_cast<const char*>(data);
    const int rc = DecodeTrendRecords(bytes, qsizetype(size), list);
    const bool wholeRecords = size > 0 && size % TrendRecordSize == 0;
    const QString path = Folder->filePath(QStringLiteral("fuzz.trd"));
    const QByteArray input(bytes, qsizetype(size));
    MakeFile(path, input);
    TTrendRecordList read;
    if (ReadTrendFile(path, read) != rc || !SameRecords(read, list))
        std::abort();
    if (rc != trdOk) {
        if (!list.IsEmpty())
            std::abort();
        // Only a time stamp refuses a file of whole records; only the size refuses any other.
        if (wholeRecords ? rc != trdErrNotTrendFile : rc != (size == 0 ? trdErrNoRecords : trdErrPartialRecord))
            std::abort();
        return 0;
    }
    if (!wholeRecords)
        std::abort();
    const qsizetype whole = qsizetype(size) / TrendRecordSize;
    if (list.Count() != whole)
        std::abort();
    const QByteArray again = EncodeTrendRecords(list.Data(), list.Count());
    if (again.size() != whole * TrendRecordSize || std::memcmp(again.constData(), bytes, size_t(again.size())) != 0)
        std::abort();
    for (int i = 0; i < list.Count(); ++i)
        if (!IsPlausibleRecordTime(list[i].Time))
            std::abort();

    // Appended to, the file holds its records and then the new ones (its own first few again).
    const int added = std::min(list.Count(), 3);
    if (AppendTrendFile(path, list.Data(), added) != trdOk)
        std::abort();
    if (FileBytes(path) != input + EncodeTrendRecords(list.Data(), added))
        std::abort();
    if (ReadTrendFile(path, read) != trdOk || read.Count() != list.Count() + added)
        std::abort();

    // Past the bound: refused as too large when the first record is a recording's.
    const QString big = Folder->filePath(QStringLiteral("big.trd"));
    MakeFile(big, input.left(TrendRecordSize), (MaxTrendFileBytes / TrendRecordSize + 1) * TrendRecordSize);
    if (const int bigRc = ReadTrendFile(big, read); bigRc != EFBIG || !read.IsEmpty()) {
        std::fprintf(stderr, "a file past the bound read as %d\n", bigRc);
        std::abort();
    }
    // An append that would pass the bound changes nothing.
    const qint64 bigSize = MaxTrendFileBytes - qint64(added) * TrendRecordSize + 1 + data[0] % TrendRecordSize;
    MakeFile(big, input.left(TrendRecordSize), bigSize);
    if (AppendTrendFile(big, list.Data(), added) != EFBIG || QFileInfo(big).size() != bigSize)
        std::abort();
    QFile head(big);
    if (!head.open(QIODevice::ReadOnly) || head.read(TrendRecordSize) != input.left(TrendRecordSize))
        std::abort();
    return 0;
}
