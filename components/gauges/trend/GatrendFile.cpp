#include "components/gauges/trend/GatrendFile.h"

#include "platform/AtomicFile.h"
#include "platform/SystemReason.h"

#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QtEndian>

#include <climits>
#include <cstring>
#include <new>

namespace {

constexpr bool HostIsLittleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;

void SwapRecordBytes(TTrendRecord& r)
{
    quint64 bits;
    std::memcpy(&bits, &r.Time, sizeof bits);
    bits = qbswap(bits);
    std::memcpy(&r.Time, &bits, sizeof bits);
    for (quint16& w : r.Words)
        w = qbswap(w);
}

// Converts records read in file order to host order and checks that every one can be a trend
// record.
bool ConvertAndCheck(TTrendRecord* records, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i) {
        if constexpr (!HostIsLittleEndian)
            SwapRecordBytes(records[i]);
        if (!IsPlausibleRecordTime(records[i].Time))
            return false;
    }
    return true;
}

int OpenErrorNumber(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return ENOENT;
    if (info.isDir())
        return EISDIR;
    if (!info.isReadable())
        return EACCES;
    return EIO;
}

// The atomic writer's result: 0, or the system's error number for the call that failed.
int WriteTrendBytes(const QString& path, const QByteArray& bytes)
{
    int error = 0;
    return platform::WriteFileAtomically(path, bytes, nullptr, &error) ? trdOk : error;
}

// A pipe or a device in a recording's place is never opened: the open could wait for ever, and
// its size says nothing. 0 when nothing or a plain file stands there.
int NotAFileError(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isFile())
        return 0;
    return info.isDir() ? EISDIR : ENODEV;
}

int ResultOfSizes(qsizetype bytes, qsizetype& count)
{
    count = bytes / TrendRecordSize;
    if (bytes % TrendRecordSize != 0)
        return trdErrPartialRecord;
    if (count <= 0)
        return trdErrNoRecords;
    return count > INT_MAX ? EFBIG : trdOk;
}

} // namespace

QString TrendFileErrorText(int error)
{
    switch (error) {
    case trdErrNotTrendFile: return QStringLiteral("a record holds a time stamp no recorder writes");
    case trdErrPartialRecord: return QStringLiteral("the size is not a whole number of 24-byte records");
    case trdErrNoRecords: return QStringLiteral("the file holds no record");
    case EFBIG:
        return QStringLiteral("the file is too large: more than %1 records (%2 bytes)")
            .arg(MaxTrendFileBytes / TrendRecordSize)
            .arg(MaxTrendFileBytes);
    default: return platform::SystemReason(error);
    }
}

int DecodeTrendRecords(const char* bytes, qsizetype size, TTrendRecordList& out)
{
    out.Clear();
    qsizetype count = 0;
    if (const int rc = ResultOfSizes(size, count))
        return rc;
    try {
        TTrendRecord* dest = out.AppendZeroed(count);
        std::memcpy(static_cast<void*>(dest), bytes, size_t(count) * TrendRecordSize);
        if (!ConvertAndCheck(dest, count)) {
            out.Clear();
            return trdErrNotTrendFile;
        }
    } catch (const std::bad_alloc&) {
        out.Clear();
        return ENOMEM;
    }
    return trdOk;
}

int ReadTrendFile(const QString& path, TTrendRecordList& out)
{
    out.Clear();
    if (const int rc = NotAFileError(path))
        return rc;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return OpenErrorNumber(path);
    qsizetype count = 0;
    if (const int rc = ResultOfSizes(file.size(), count))
        return rc;
    // The first record says whether this is a recording at all before anything is read into
    // memory, then the size whether it may be read.
    TTrendRecord first{};
    if (file.read(reinterpret_cast<char*>(&first), TrendRecordSize) != TrendRecordSize)
        return EIO;
    if (!ConvertAndCheck(&first, 1))
        return trdErrNotTrendFile;
    if (file.size() > MaxTrendFileBytes)
        return EFBIG;
    try {
        // Read straight into the record array: one copy from the page cache, no staging buffer.
        TTrendRecord* dest = out.AppendZeroed(count);
        dest[0] = first;
        const qint64 want = qint64(count - 1) * TrendRecordSize;
        if (file.read(reinterpret_cast<char*>(dest + 1), want) != want) {
            out.Clear();
            return EIO;
        }
        if (!ConvertAndCheck(dest + 1, count - 1)) {
            out.Clear();
            return trdErrNotTrendFile;
        }
    } catch (const std::bad_alloc&) {
        out.Clear();
        return ENOMEM;
    }
    return trdOk;
}

QByteArray EncodeTrendRecords(const TTrendRecord* first, qsizetype count)
{
    QByteArray bytes(reinterpret_cast<const char*>(first), count * TrendRecordSize);
    if constexpr (!HostIsLittleEndian) {
        auto* records = reinterpret_cast<TTrendRecord*>(bytes.data());
        for (qsizetype i = 0; i < count; ++i)
            SwapRecordBytes(records[i]);
    }
    return bytes;
}

int WriteTrendFile(const QString& path, const TTrendRecord* first, qsizetype count)
{
    // On a little-endian host the array already is the file: hand it over without a copy.
    const QByteArray bytes = HostIsLittleEndian
        ? QByteArray::fromRawData(reinterpret_cast<const char*>(first), count * TrendRecordSize)
        : EncodeTrendRecords(first, count);
    return WriteTrendBytes(path, bytes);
}

int AppendTrendFile(const QString& path, const TTrendRecord* first, qsizetype count)
{
    QByteArray bytes;
    if (const int rc = NotAFileError(path))
        return rc;
    // A file that could no longer be read is not written: refused by its size before it is read.
    const qint64 added = qint64(count) * TrendRecordSize;
    if (QFileInfo(path).size() + added > MaxTrendFileBytes)
        return EFBIG;
    int error = 0;
    if (QFileInfo::exists(path) && !platform::ReadRegularFile(path, &bytes, nullptr, MaxTrendFileBytes - added, &error))
        return error == EFBIG || error == ENOMEM ? error : OpenErrorNumber(path);
    try {
        bytes.append(EncodeTrendRecords(first, count));
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    }
    return WriteTrendBytes(path, bytes);
}
