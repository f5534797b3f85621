/*
 * Checks directory listing against a temporary folder filled with real files, a subfolder and a
 * dangling link. Each test creates its entries first, then reads the folder and looks results up
 * by name. The last test needs no folder and checks the conversions between Unix time and file
 * time.
 */
#include "platform/DirectoryReader.h"

#include "support/TempProgramFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <map>
#include <unistd.h>

using namespace platform;

namespace {

class DirectoryReaderTest : public testsupport::TempFolderTest {
protected:
    // The file is closed when f goes out of scope, so its full size is on disk before any listing.
    // A failed ASSERT leaves only this helper, not the calling test.
    void Make(const QString& name, qint64 size)
    {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(size, 'x'));
    }
    std::map<QString, DirEntry> Read(const EntryFilter& filter = {})
    {
        std::vector<DirEntry> entries;
        EXPECT_TRUE(ReadDirectory(dir.path(), entries, filter));
        // Keying by name makes the checks independent of listing order, but an entry reported
        // twice would collapse into one.
        std::map<QString, DirEntry> byName;
        for (auto& e : entries)
            byName[e.name] = e;
        return byName;
    }
};

TEST_F(DirectoryReaderTest, AttributesSizesAndTimes)
{
    Make("plain.txt", 1500);
    Make(".hidden", 3);
    Make("locked.txt", 1);
    QFile::setPermissions(Path("locked.txt"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QDir().mkdir(Path("sub"));
    // The link's target does not exist, yet the entry must still be listed, with size 0 and no
    // attributes.
    ASSERT_EQ(symlink("nowhere", QFile::encodeName(Path("dangling")).constData()), 0);

    const auto byName = Read();
    EXPECT_TRUE(byName.count(".."));
    EXPECT_TRUE(byName.count("."));
    EXPECT_EQ(byName.at("plain.txt").size, 1500);
    EXPECT_EQ(byName.at("plain.txt").attributes, 0u);
    EXPECT_EQ(byName.at(".hidden").attributes, quint32(faHidden));
    EXPECT_EQ(byName.at("locked.txt").attributes, quint32(faReadOnly));
    EXPECT_EQ(byName.at("sub").attributes, quint32(faDirectory));
    EXPECT_EQ(byName.at("dangling").attributes, 0u);
    EXPECT_EQ(byName.at("dangling").size, 0);
    // A leading dot marks a file as hidden, but the parent entry must be exempt.
    EXPECT_EQ(byName.at("..").attributes & faHidden, 0u);

    const qint64 ms = UnixMsFromFileTime(byName.at("plain.txt").lastWrite);
    EXPECT_LE(std::abs(ms - QDateTime::currentMSecsSinceEpoch()), 60000);
}

TEST_F(DirectoryReaderTest, FilterSkipsBeforeLooking)
{
    Make("a.txt", 1);
    Make("b.csv", 1);
    QDir().mkdir(Path("sub"));
    const auto byName = Read([](const QString& name, EntryHint hint) {
        // "sub" fails the name test and gets through only by its hint.
        return name.endsWith(".txt") || hint == EntryHint::Folder;
    });
    EXPECT_TRUE(byName.count("a.txt"));
    EXPECT_TRUE(byName.count("sub"));
    EXPECT_FALSE(byName.count("b.csv"));
}

TEST_F(DirectoryReaderTest, MissingFolderIsAnErrorWithAReason)
{
    std::vector<DirEntry> entries;
    QString error;
    EXPECT_FALSE(ReadDirectory(Path("gone"), entries, {}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(entries.empty());
}

TEST(FileTimes, EpochConversions)
{
    EXPECT_EQ(FileTimeFromUnix(0), 116444736000000000LL);
    // File time counts units of 100 ns from 1601, so the 123000000 ns survive as the final 123 ms.
    EXPECT_EQ(UnixMsFromFileTime(FileTimeFromUnix(1700000000, 123000000)), 1700000000123LL);
    EXPECT_EQ(UnixMsFromFileTime(FileTimeFromUnix(-1)), -1000);
}

} // namespace
