/*
 * Looks up one named stream in a container held in memory and copies its bytes out. Construction
 * checks the header and loads the main allocation table first, because the mini table, the
 * directory and large streams are found by following chains through it. Find then scans the
 * directory entries and gathers the stream's sectors, either from the file or, for small streams,
 * from the mini stream that belongs to the root entry. Damage met on the way is thrown as EDamaged
 * and becomes a status in ReadCompoundStream.
 */
#include "platform/CompoundFile.h"

#include <QtEndian>

#include <vector>

namespace platform {

namespace {

constexpr char Signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr qsizetype HeaderBytes = 512;
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FreeSector = 0xFFFFFFFF;
constexpr quint32 LastRegularSector = 0xFFFFFFFA;
constexpr qsizetype DirectoryEntryBytes = 128;
constexpr int HeaderFatEntries = 109;

struct EDamaged {
    QString Why;
};

class TCompoundReader {
public:
    explicit TCompoundReader(const QByteArray& file) : File(file)
    {
        // Must come before the header fields are read, since U16 and U32 check no bounds. The last
        // field used, entry 108 of the table's list, ends at byte 508 and so lies inside these
        // 512.
        if (File.size() < HeaderBytes)
            throw EDamaged{QStringLiteral("the header is cut short")};
        const int shift = U16(0x1E);
        const int miniShift = U16(0x20);
        if ((shift != 9 && shift != 12) || miniShift != 6)
            throw EDamaged{QStringLiteral("unknown sector size")};
        SectorBytes = qsizetype(1) << shift;
        MiniSectorBytes = qsizetype(1) << miniShift;
        MiniCutoff = U32(0x38);
        ReadFat();
        MiniFat = Entries(Gather(Chain(U32(0x3C), Fat), SectorBytes, [&](quint32 s) { return Sector(s); }));
    }

    TCompoundStream Find(const QString& streamName)
    {
        const QByteArray directory = Gather(Chain(U32(0x30), Fat), SectorBytes, [&](quint32 s) { return Sector(s); });
        // Byte 0x42 is the entry's type. The first entry must be the root (5), whose start and
        // size locate the mini stream.
        if (directory.size() < DirectoryEntryBytes || directory[0x42] != 5)
            throw EDamaged{QStringLiteral("the directory has no root")};
        const QByteArray root = directory.left(DirectoryEntryBytes);
        for (qsizetype at = 0; at + DirectoryEntryBytes <= directory.size(); at += DirectoryEntryBytes) {
            const QByteArray entry = directory.mid(at, DirectoryEntryBytes);
            // Type 2 marks a stream. The first one whose name matches is taken, in directory
            // order, whatever storage it belongs to.
            if (entry[0x42] != 2 || EntryName(entry).compare(streamName, Qt::CaseInsensitive) != 0)
                continue;
            const quint64 size = EntrySize(entry);
            // Rules out sizes the file cannot hold before anything is gathered, which also keeps
            // the later narrowing to qsizetype exact.
            if (size > quint64(File.size()))
                throw EDamaged{QStringLiteral("a stream is larger than the file")};
            const quint32 start = Le32(entry, 0x74);
            QByteArray bytes;
            // Below the cutoff, the start is an index into MiniFat and sector numbers count
            // 64-byte pieces of the mini stream: piece 3 starts at 192 and needs a mini stream of
            // at least 256 bytes.
            if (size < MiniCutoff) {
                const QByteArray mini = StreamOf(Le32(root, 0x74), EntrySize(root));
                bytes = Gather(Chain(start, MiniFat), MiniSectorBytes, [&](quint32 s) {
                    const qsizetype off = qsizetype(s) * MiniSectorBytes;
                    if (off + MiniSectorBytes > mini.size())
                        throw EDamaged{QStringLiteral("a small stream lies outside the mini stream")};
                    return QByteArrayView(mini).sliced(off, MiniSectorBytes);
                });
            } else {
                bytes = StreamOf(start, size);
            }
            // Whole sectors are gathered, so a surplus is normal, while a shortfall means bytes
            // are missing. A stream of 5000 bytes in 512-byte sectors arrives as 5120 and is cut
            // back.
            if (quint64(bytes.size()) < size)
                throw EDamaged{QStringLiteral("a stream is cut short")};
            bytes.truncate(qsizetype(size));
            return {TCompoundStream::Status::Found, bytes, {}};
        }
        return {TCompoundStream::Status::NoStream, {}, {}};
    }

private:
    quint16 U16(qsizetype off) const { return qFromLittleEndian<quint16>(File.constData() + off); }
    quint32 U32(qsizetype off) const { return qFromLittleEndian<quint32>(File.constData() + off); }
    static quint32 Le32(const QByteArray& b, qsizetype off) { return qFromLittleEndian<quint32>(b.constData() + off); }

    // A sector's bytes; the last sector of a file may stop short of a whole sector.
    QByteArrayView Sector(quint32 sector) const
    {
        // Sector 0 follows the header's sector, hence the + 1: with 512-byte sectors, sector 2
        // starts at 1536.
        const qsizetype off = (qsizetype(sector) + 1) * SectorBytes;
        if (sector > LastRegularSector || off >= File.size())
            throw EDamaged{QStringLiteral("sector %1 lies beyond the end of the file").arg(sector)};
        return QByteArrayView(File).sliced(off, std::min(SectorBytes, File.size() - off));
    }

    void ReadFat()
    {
        const quint32 fatSectors = U32(0x2C);
        // Bounds the declared count by the sectors the file has room for, so that the list cannot
        // grow without limit.
        if (qsizetype(fatSectors) > File.size() / SectorBytes + 1)
            throw EDamaged{QStringLiteral("the allocation table is larger than the file")};
        std::vector<quint32> fatList;
        for (int i = 0; i < HeaderFatEntries && fatList.size() < fatSectors; ++i)
            fatList.push_back(U32(0x4C + 4 * i));
        // The rest of the list sits in its own sectors, each ending with the next one's number.
        quint32 next = U32(0x44);
        // The last four bytes are the link: a 512-byte sector holds 127 list entries and then the
        // next sector's number.
        const qsizetype perSector = SectorBytes / 4 - 1;
        for (qsizetype hops = 0; fatList.size() < fatSectors; ++hops) {
            if (next == EndOfChain || next == FreeSector || hops > File.size() / SectorBytes)
                throw EDamaged{QStringLiteral("the allocation table's list is cut short")};
            const QByteArrayView s = Sector(next);
            if (s.size() < SectorBytes)
                throw EDamaged{QStringLiteral("the allocation table's list is cut short")};
            for (qsizetype i = 0; i < perSector && fatList.size() < fatSectors; ++i)
                fatList.push_back(qFromLittleEndian<quint32>(s.data() + 4 * i));
            next = qFromLittleEndian<quint32>(s.data() + 4 * perSector);
        }
        QByteArray table;
        for (quint32 s : fatList)
            table.append(Sector(s));
        Fat = Entries(table);
    }

    static std::vector<quint32> Entries(const QByteArray& table)
    {
        std::vector<quint32> out(size_t(table.size() / 4));
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = qFromLittleEndian<quint32>(table.constData() + 4 * i);
        return out;
    }

    // The sectors of a chain in order; a chain that leaves its table or loops is damage.
    static std::vector<quint32> Chain(quint32 start, const std::vector<quint32>& table)
    {
        std::vector<quint32> chain;
        // The step reads table[s] only after the body has checked s against the table. A start
        // that is already an end marker gives an empty chain.
        for (quint32 s = start; s != EndOfChain && s != FreeSector; s = table[s]) {
            if (s >= table.size())
                throw EDamaged{QStringLiteral("a sector chain leaves the allocation table")};
            // A table of N entries has only N different sectors, so a chain that goes on after N
            // steps must revisit one.
            if (chain.size() >= table.size())
                throw EDamaged{QStringLiteral("a sector chain runs in a circle")};
            chain.push_back(s);
        }
        return chain;
    }

    template <typename F>
    QByteArray Gather(const std::vector<quint32>& chain, qsizetype sectorBytes, F sectorAt) const
    {
        QByteArray out;
        out.reserve(qsizetype(chain.size()) * sectorBytes);
        for (quint32 s : chain)
            out.append(sectorAt(s));
        return out;
    }

    // Follows the whole chain before gathering, so damage beyond the needed bytes is reported too.
    // The result can be longer or shorter than size; the caller has to check it.
    QByteArray StreamOf(quint32 start, quint64 size) const
    {
        QByteArray bytes;
        for (quint32 s : Chain(start, Fat)) {
            if (quint64(bytes.size()) >= size)
                break;
            bytes.append(Sector(s));
        }
        return bytes;
    }

    quint64 EntrySize(const QByteArray& entry) const
    {
        // Files of 512-byte sectors may leave junk in the size's upper half.
        const quint64 low = Le32(entry, 0x78);
        return SectorBytes == 512 ? low : low | quint64(Le32(entry, 0x7C)) << 32;
    }

    static QString EntryName(const QByteArray& entry)
    {
        // The stored length counts bytes and includes the closing zero: a name of four letters
        // stores 10, and the loop stops after the fourth. An unusable length gives an empty name.
        const int bytes = qFromLittleEndian<quint16>(entry.constData() + 0x40);
        if (bytes < 2 || bytes > 64 || bytes % 2 != 0)
            return {};
        QString name;
        for (int i = 0; i + 2 < bytes; i += 2)
            name += QChar(qFromLittleEndian<quint16>(entry.constData() + i));
        return name;
    }

    // Borrowed: the caller's bytes must outlive the reader, and the views Sector returns point
    // into them.
    const QByteArray& File;
    qsizetype SectorBytes = 512;
    qsizetype MiniSectorBytes = 64;
    quint32 MiniCutoff = 4096;
    std::vector<quint32> Fat;
    std::vector<quint32> MiniFat;
};

} // namespace

bool IsCompoundFile(const QByteArray& file)
{
    return file.startsWith(QByteArrayView(Signature, 8));
}

TCompoundStream ReadCompoundStream(const QByteArray& file, const QString& streamName)
{
    if (!IsCompoundFile(file))
        return {TCompoundStream::Status::NotCompound, {}, {}};
    try {
        return TCompoundReader(file).Find(streamName);
    } catch (const EDamaged& e) {
        return {TCompoundStream::Status::Damaged, {}, e.Why};
    }
}

} // namespace platform
