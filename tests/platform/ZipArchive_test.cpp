// The zip archives in memory: what the writer builds reads back entry by entry, in order, with
// its methods and names; an archive that lies about an entry, is damaged or encrypted, or holds
// more than the caller's bound is refused, never handed over in part.
#include "platform/ZipArchive.h"

#include <QtEndian>
#include <gtest/gtest.h>

using platform::TZipReader;
using platform::TZipWriter;
using TResult = TZipReader::TResult;

namespace {

// Builds the input archives for the tests below. The int in each tuple is the zip method: 0 stores
// the bytes as they are, 8 deflates them. A failed Add is reported with the entry's name, and the
// run goes on.
QByteArray Archive(const std::vector<std::tuple<QString, QByteArray, int>>& entries)
{
    TZipWriter zip;
    for (const auto& [name, data, method] : entries)
        EXPECT_TRUE(zip.Add(name, data, method)) << name.toStdString();
    const QByteArray bytes = zip.Finish();
    EXPECT_FALSE(bytes.isEmpty());
    return bytes;
}

// The archive with a 16- or 32-bit field of its first central directory record (or first local
// header) replaced.
QByteArray Patched(QByteArray bytes, const char* signature, int offset, quint32 value, int width)
{
    // The first match from the start is taken, and offset counts from the first byte of the
    // signature. The array came in by value, so the caller's archive stays intact and can be
    // patched again for the next case.
    const qsizetype at = bytes.indexOf(QByteArray(signature, 4));
    EXPECT_GE(at, 0);
    // The type passed to qToLittleEndian sets how many bytes are written: quint16 writes two, the
    // plain quint32 four. A wrong width would spill into the neighbouring field.
    if (width == 2)
        qToLittleEndian(quint16(value), bytes.data() + at + offset);
    else
        qToLittleEndian(value, bytes.data() + at + offset);
    return bytes;
}

const char* const central = "PK\x01\x02";
const char* const local = "PK\x03\x04";

} // namespace

TEST(ZipArchive, WhatTheWriterBuildsReadsBackInOrder)
{
    const QByteArray text = QByteArray("<sheet>") + QByteArray(5000, 'x') + "</sheet>";
    const QByteArray binary = [] {
        QByteArray b;
        // The i / 256 term shifts the pattern by one every 256 bytes: byte 0 is 0 and byte 256 is
        // 1. Neighbouring blocks therefore differ, and swapped ones would show.
        for (int i = 0; i < 70000; ++i) // more than one read chunk
            b += char(i * 7 + i / 256);
        return b;
    }();
    // Covers both methods, a name outside ASCII and an empty entry under each method.
    const std::vector<std::tuple<QString, QByteArray, int>> entries = {
        {"mimetype", "application/vnd.oasis.opendocument.text", 0},
        {"xl/worksheets/sheet1.xml", text, 8},
        {QString::fromUtf8("Bl\xc3\xa4tter/\xe2\x82\xac.bin"), binary, 8},
        {"empty", {}, 8},
        {"stored/empty", {}, 0},
    };
    TZipReader zip(Archive(entries));
    ASSERT_TRUE(zip.IsOpen());
    const auto listed = zip.Entries();
    // Must stop the test on a mismatch, because the loop indexes listed by the positions in
    // entries.
    ASSERT_EQ(listed.size(), qsizetype(entries.size()));
    for (int i = 0; i < int(entries.size()); ++i) {
        const auto& [name, data, method] = entries[size_t(i)];
        EXPECT_EQ(listed[i].Name, name);
        EXPECT_EQ(listed[i].Method, method) << name.toStdString();
        EXPECT_EQ(listed[i].Size, data.size()) << name.toStdString();
        // Starts non-empty so that Read has to replace the content; otherwise an untouched array
        // would pass for the two empty entries.
        QByteArray read = "left over";
        // The bound equals the entry's exact size, so it is inclusive, down to 0 for an empty
        // entry.
        EXPECT_EQ(zip.Read(i, data.size(), &read), TResult::Ok) << name.toStdString();
        EXPECT_EQ(read, data) << name.toStdString();
    }
    // Entries are read in any order, and again.
    EXPECT_EQ(zip.ReadNamed("xl/worksheets/sheet1.xml"), text);
    EXPECT_EQ(zip.ReadNamed("mimetype"), "application/vnd.oasis.opendocument.text");
    EXPECT_EQ(zip.Find("XL/Worksheets/Sheet1.xml"), -1);
    EXPECT_EQ(zip.Find("XL/Worksheets/Sheet1.xml", Qt::CaseInsensitive), 1);
    EXPECT_EQ(zip.ReadNamed("absent"), QByteArray());
}

TEST(ZipArchive, BadArchivesAndEntriesAreRefusedWhole)
{
    // 20015 bytes in all: the false sizes 100 and 30000 below lie on either side of it, and both
    // are under the 1 MiB bound.
    const QByteArray part = QByteArray(20000, 'a') + QByteArray("end of the part");
    const QByteArray deflated = Archive({{"part", part, 8}});
    const QByteArray stored = Archive({{"part", part, 0}});
    const QByteArray bomb = Archive({{"part", QByteArray(4 << 20, '\0'), 8}});
    // Shows that 4 MiB of zeros pack into under 10000 bytes, so the refusal has to come from the
    // unpacked size.
    ASSERT_LT(bomb.size(), 10000);
    QByteArray flipped = deflated;
    // Skips the 30 fixed bytes of the local header and the 4 of the name "part", then goes 10
    // bytes into the data.
    flipped[flipped.indexOf(QByteArray(local, 4)) + 30 + 4 + 10] ^= 0x55; // inside the packed data

    // Method and flags stand in both headers, so those cases patch both to keep them in agreement.
    // The stored case with more bytes raises the packed size (offset 20) along with the unpacked
    // one (offset 24) for the same reason.
    const struct {
        const char* what;
        QByteArray archive;
        TResult result; // of reading the one entry with a bound of 1 MiB
    } cases[] = {
        {"sound, deflated", deflated, TResult::Ok},
        {"sound, stored", stored, TResult::Ok},
        {"unpacks past the bound", bomb, TResult::TooLarge},
        {"states past the bound", Patched(deflated, central, 24, 2u << 20, 4), TResult::TooLarge},
        {"states fewer bytes, deflated", Patched(deflated, central, 24, 100, 4), TResult::Damaged},
        {"states fewer bytes, stored", Patched(stored, central, 24, 100, 4), TResult::Damaged},
        {"states more bytes, deflated", Patched(deflated, central, 24, 30000, 4), TResult::Damaged},
        {"states more bytes, stored", Patched(Patched(stored, central, 24, 30000, 4), central, 20, 30000, 4),
         TResult::Damaged},
        {"packed data altered", flipped, TResult::Damaged},
        {"wrong checksum", Patched(deflated, central, 16, 0x12345678, 4), TResult::Damaged},
        {"unknown method", Patched(Patched(deflated, central, 10, 99, 2), local, 8, 99, 2), TResult::Damaged},
        {"encrypted", Patched(Patched(deflated, central, 8, 1, 2), local, 6, 1, 2), TResult::Encrypted},
    };
    for (const auto& c : cases) {
        TZipReader zip(c.archive);
        // These archives still open, as their directory can be read; the fault shows only when the
        // entry is read.
        ASSERT_TRUE(zip.IsOpen()) << c.what;
        QByteArray data = "left over";
        EXPECT_EQ(zip.Read(0, 1 << 20, &data), c.result) << c.what;
        EXPECT_EQ(data, c.result == TResult::Ok ? part : QByteArray()) << c.what;
    }

    // Here opening itself fails, since the end record or the directory it points to can't be used.
    const struct {
        const char* what;
        QByteArray bytes;
    } notArchives[] = {
        {"empty", {}},
        {"plain text", "plain text, no archive"},
        {"cut short", deflated.left(deflated.size() / 2)},
        {"directory beyond the end", Patched(deflated, "PK\x05\x06", 16, 0x7fffff00, 4)},
        {"directory entry broken", Patched(deflated, central, 0, 0x11111111, 4)},
    };
    for (const auto& c : notArchives) {
        TZipReader zip(c.bytes);
        EXPECT_FALSE(zip.IsOpen()) << c.what;
        EXPECT_TRUE(zip.Entries().isEmpty()) << c.what;
        QByteArray data;
        // Reading from an archive that did not open gives an error result, even for index 0.
        EXPECT_EQ(zip.Read(0, 1 << 20, &data), TResult::Damaged) << c.what;
    }
}

TEST(ZipArchive, TheWriterRefusesAnUnknownMethod)
{
    TZipWriter zip;
    EXPECT_FALSE(zip.Add("part", "data", 12));
    EXPECT_FALSE(zip.Add("next", "data", 8)); // once failed, the archive stays failed
    // An empty result reports the earlier failure, so no archive lacking the refused entry is
    // handed out.
    EXPECT_EQ(zip.Finish(), QByteArray());
}
