/*
 * Reads and writes zip archives held in memory, giving minizip callbacks that work on a byte array
 * and a position. The reader lists every entry when constructed and remembers where each one
 * starts, so Find yields an index and Read jumps to that entry and unpacks it under a size limit.
 * The writer appends entries with Add, and Finish closes the archive and hands over its bytes. One
 * failed Add spoils the whole archive: later Adds are refused and Finish returns nothing.
 */
#include "platform/ZipArchive.h"

#include <QDateTime>
#include <QStringDecoder>

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {

namespace zip_io {

// The archive's bytes as the file minizip reads and writes through its I/O callbacks.
struct TMemoryFile {
    QByteArray* Data = nullptr;
    quint64 Pos = 0;
};

} // namespace zip_io

namespace {

using zip_io::TMemoryFile;

TMemoryFile& File(voidpf stream) { return *static_cast<TMemoryFile*>(stream); }

// The opaque pointer given to minizip comes back as the stream of the other callbacks, so both are
// the same TMemoryFile.
voidpf ZCALLBACK MemOpen(voidpf opaque, const void*, int) { return opaque; }

uLong ZCALLBACK MemRead(voidpf, voidpf stream, void* buf, uLong size)
{
    TMemoryFile& f = File(stream);
    const quint64 length = quint64(f.Data->size());
    // Testing Pos first keeps the unsigned subtraction from wrapping. With 10 bytes and Pos 8, a
    // request for 4 yields 2, and the next one 0.
    const quint64 n = f.Pos < length ? std::min<quint64>(size, length - f.Pos) : 0;
    if (n)
        std::memcpy(buf, f.Data->constData() + f.Pos, n);
    f.Pos += n;
    return uLong(n);
}

// Overwrites in place and grows the array only past its end, because minizip returns to an entry's
// header to fill in sizes. With 100 bytes held, 12 written at position 14 leave the length at 100.
uLong ZCALLBACK MemWrite(voidpf, voidpf stream, const void* buf, uLong size)
{
    TMemoryFile& f = File(stream);
    const quint64 end = f.Pos + size;
    if (end > quint64(f.Data->size()))
        f.Data->resize(qsizetype(end));
    std::memcpy(f.Data->data() + f.Pos, buf, size);
    f.Pos = end;
    return size;
}

ZPOS64_T ZCALLBACK MemTell(voidpf, voidpf stream) { return File(stream).Pos; }

// Positions past the end are refused: minizip only seeks within what it read or wrote.
long ZCALLBACK MemSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    TMemoryFile& f = File(stream);
    const quint64 length = quint64(f.Data->size());
    quint64 base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = f.Pos;
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = length;
    else if (origin != ZLIB_FILEFUNC_SEEK_SET)
        return -1;
    // Compared by subtraction because base + offset could wrap. The offset is unsigned, so from
    // the end only 0 is accepted.
    if (base > length || offset > length - base)
        return -1;
    f.Pos = base + offset;
    return 0;
}

// Nothing to release: the bytes belong to the reader's or writer's state.
int ZCALLBACK MemClose(voidpf, voidpf) { return 0; }
int ZCALLBACK MemError(voidpf, voidpf) { return 0; }

zlib_filefunc64_def MemoryFunctions(TMemoryFile* file)
{
    return {MemOpen, MemRead, MemWrite, MemTell, MemSeek, MemClose, MemError, file};
}

// Bit 11 of a zip entry's flags marks its name as UTF-8.
constexpr uLong Utf8NameFlag = 1u << 11;

// A name is UTF-8 when the archive says so or when it is valid UTF-8; else the bytes are
// taken one character each, as the old archivers wrote them.
QString EntryName(const QByteArray& raw, uLong flag)
{
    if (flag & Utf8NameFlag)
        return QString::fromUtf8(raw);
    QStringDecoder utf8(QStringDecoder::Utf8);
    // hasError() tells something only after this decoding. The bytes E9 61 are not valid UTF-8, so
    // they read as "éa" from Latin-1.
    const QString name = utf8(raw);
    return utf8.hasError() ? QString::fromLatin1(raw) : name;
}

} // namespace

// File points to Bytes and minizip keeps a pointer to File, so both must stay at their addresses
// while Zip is open. Places runs parallel to Entries, under the same index.
struct TZipReader::TState {
    QByteArray Bytes;
    zip_io::TMemoryFile File;
    unzFile Zip = nullptr;
    int Error = UNZ_OK;
    QList<TZipEntry> Entries;
    struct TPlace {
        unz64_file_pos Pos;
        uLong Flag;
    };
    std::vector<TPlace> Places;
};

TZipReader::TZipReader(const QByteArray& bytes) : S(std::make_unique<TState>())
{
    S->Bytes = bytes;
    S->File.Data = &S->Bytes;
    zlib_filefunc64_def functions = MemoryFunctions(&S->File);
    S->Zip = unzOpen2_64(&S->File, &functions);
    if (!S->Zip) {
        S->Error = UNZ_BADZIPFILE;
        return;
    }
    unz_global_info64 global{};
    int err = unzGetGlobalInfo64(S->Zip, &global);
    if (err == UNZ_OK && global.number_entry > 0)
        err = unzGoToFirstFile(S->Zip);
    // The zip format stores a name's length in 16 bits, so the longest name, 65535 bytes, fits.
    std::vector<char> name(65536);
    for (ZPOS64_T i = 0; err == UNZ_OK && i < global.number_entry; ++i) {
        if (i > 0 && (err = unzGoToNextFile(S->Zip)) != UNZ_OK)
            break;
        unz_file_info64 info{};
        TState::TPlace place{};
        err = unzGetCurrentFileInfo64(S->Zip, &info, name.data(), uLong(name.size()), nullptr, 0, nullptr, 0);
        if (err == UNZ_OK)
            err = unzGetFilePos64(S->Zip, &place.Pos);
        if (err != UNZ_OK)
            break;
        const QByteArray raw(name.data(), qsizetype(std::min<uLong>(info.size_filename, uLong(name.size()))));
        place.Flag = info.flag;
        // Sizes are capped at INT64_MAX, since a larger one would turn negative and pass Read's
        // limit check.
        S->Entries.push_back({EntryName(raw, info.flag), int(info.compression_method),
                              qint64(std::min<ZPOS64_T>(info.uncompressed_size, ZPOS64_T(INT64_MAX)))});
        S->Places.push_back(place);
    }
    // All or nothing: if one entry cannot be listed, the archive counts as not open. An archive
    // with no entries does open.
    if (err != UNZ_OK) {
        S->Error = err;
        unzClose(S->Zip);
        S->Zip = nullptr;
        S->Entries.clear();
        S->Places.clear();
    }
}

TZipReader::~TZipReader()
{
    if (S->Zip)
        unzClose(S->Zip);
}

bool TZipReader::IsOpen() const { return S->Zip != nullptr; }
int TZipReader::Error() const { return S->Error; }
QList<TZipEntry> TZipReader::Entries() const { return S->Entries; }

// A linear search; among entries of equal name the first wins.
int TZipReader::Find(const QString& name, Qt::CaseSensitivity cs) const
{
    for (int i = 0; i < S->Entries.size(); ++i)
        if (S->Entries[i].Name.compare(name, cs) == 0)
            return i;
    return -1;
}

// On any result but Ok, *data is left empty. Error() is updated only for Damaged; the other
// results leave its earlier value.
TZipReader::TResult TZipReader::Read(int index, qint64 maxBytes, QByteArray* data)
{
    data->clear();
    if (!S->Zip || index < 0 || index >= S->Entries.size()) {
        S->Error = UNZ_PARAMERROR;
        return TResult::Damaged;
    }
    const TZipEntry& entry = S->Entries[index];
    const TState::TPlace& place = S->Places[size_t(index)];
    // Bit 0 of the flags marks an encrypted entry.
    if (place.Flag & 1u)
        return TResult::Encrypted;
    if (entry.Size > maxBytes)
        return TResult::TooLarge;
    auto damaged = [&](int err) {
        S->Error = err;
        data->clear();
        return TResult::Damaged;
    };
    unz64_file_pos pos = place.Pos;
    int err = unzGoToFilePos64(S->Zip, &pos);
    if (err == UNZ_OK)
        err = unzOpenCurrentFile(S->Zip);
    if (err != UNZ_OK)
        return damaged(err);
    // The size was checked above, so this reserves no more than maxBytes.
    data->reserve(qsizetype(entry.Size));
    char chunk[65536];
    for (;;) {
        const int n = unzReadCurrentFile(S->Zip, chunk, sizeof chunk);
        if (n < 0) {
            unzCloseCurrentFile(S->Zip);
            return damaged(n);
        }
        if (n == 0)
            break;
        // The stated size bounds what minizip unpacks; this holds whatever the entry states.
        if (data->size() + n > maxBytes) {
            unzCloseCurrentFile(S->Zip);
            data->clear();
            return TResult::TooLarge;
        }
        data->append(chunk, n);
    }
    // The checksum is compared only once the stated size was unpacked: an entry that ends
    // early is damaged too.
    err = unzCloseCurrentFile(S->Zip);
    if (err != UNZ_OK)
        return damaged(err);
    if (data->size() != entry.Size)
        return damaged(UNZ_BADZIPFILE);
    return TResult::Ok;
}

// An empty result may mean a missing, unreadable or too large entry, or one that is really empty;
// Find and Read tell them apart.
QByteArray TZipReader::ReadNamed(const QString& name, qint64 maxBytes)
{
    QByteArray data;
    const int index = Find(name);
    if (index < 0 || Read(index, maxBytes, &data) != TResult::Ok)
        return {};
    return data;
}

struct TZipWriter::TState {
    QByteArray Bytes;
    zip_io::TMemoryFile File;
    zipFile Zip = nullptr;
    bool Failed = false;
};

TZipWriter::TZipWriter() : S(std::make_unique<TState>())
{
    S->File.Data = &S->Bytes;
    zlib_filefunc64_def functions = MemoryFunctions(&S->File);
    S->Zip = zipOpen2_64(&S->File, APPEND_STATUS_CREATE, nullptr, &functions);
    S->Failed = !S->Zip;
}

// Closing still writes into Bytes, which is alive here because S is destroyed after this body.
TZipWriter::~TZipWriter()
{
    if (S->Zip)
        zipClose(S->Zip, nullptr);
}

// Takes method 0 (stored) or Z_DEFLATED; another method also marks the archive as failed.
bool TZipWriter::Add(const QString& name, const QByteArray& data, int method)
{
    if (S->Failed || (method != 0 && method != Z_DEFLATED)) {
        S->Failed = true;
        return false;
    }
    const QDateTime now = QDateTime::currentDateTime();
    zip_fileinfo info{};
    // minizip counts months from 0, QDate from 1.
    info.tmz_date = {uInt(now.time().second()), uInt(now.time().minute()), uInt(now.time().hour()),
                     uInt(now.date().day()), uInt(now.date().month() - 1), uInt(now.date().year())};
    const QByteArray utf8 = name.toUtf8();
    const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return uchar(c) < 0x80; });
    // Decided before writing, as the entry's header must have room for 64-bit sizes when 32 bits
    // are not enough.
    const int zip64 = data.size() >= 0xffffffffLL ? 1 : 0;
    // Negative window bits select raw deflate, without the zlib header, as zip entries require.
    int err = zipOpenNewFileInZip4_64(S->Zip, utf8.constData(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                      method ? Z_DEFAULT_COMPRESSION : 0, 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY,
                                      nullptr, 0, 0, ascii ? 0 : Utf8NameFlag, zip64);
    // minizip takes the length as an unsigned int, so data goes in pieces of at most 1 GiB: 2.5
    // GiB makes three. Empty data writes no piece, yet its entry is still created.
    constexpr qsizetype step = 1 << 30;
    for (qsizetype at = 0; err == ZIP_OK && at < data.size(); at += step)
        err = zipWriteInFileInZip(S->Zip, data.constData() + at, unsigned(std::min(step, data.size() - at)));
    if (err == ZIP_OK)
        err = zipCloseFileInZip(S->Zip);
    S->Failed = err != ZIP_OK;
    return !S->Failed;
}

QByteArray TZipWriter::Finish()
{
    if (!S->Zip)
        return {};
    // zipClose writes the central directory, so Bytes is complete only afterwards. It runs after a
    // failed Add too, to release the handle; a second Finish returns nothing.
    const int err = zipClose(S->Zip, nullptr);
    S->Zip = nullptr;
    if (S->Failed || err != ZIP_OK)
        return {};
    return S->Bytes;
}

} // namespace platform
