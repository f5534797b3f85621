#include "platform/AtomicFile.h"
#include "platform/TextFile.h"
#include "platform/Workbook.h"
#include "support/PipeWatchdog.h"
#include "support/SmallVolume.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>

using testsupport::TempFolderTest;

class AtomicFileTest : public TempFolderTest {};

TEST_F(AtomicFileTest, ReplacesTheWholeFile)
{
    const QString path = Path("default.prj");
    ASSERT_TRUE(platform::WriteFileAtomically(path, "old contents that are longer\r\n"));
    ASSERT_TRUE(platform::WriteFileAtomically(path, "new\r\n"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("new\r\n"));
}

TEST_F(AtomicFileTest, FailureIsReportedAndKeepsTheOldFile)
{
    const QString path = Path("missing-folder/x.txt");
    QString error;
    EXPECT_FALSE(platform::WriteFileAtomically(path, "data", &error));
    EXPECT_TRUE(error.contains("missing-folder"));
    EXPECT_FALSE(QFileInfo::exists(path));
}

// Every whole read of a file the user names (text lines, workbooks, raw bytes) takes a regular
// file, through a symbolic link too, and refuses a pipe or a device without waiting on it.
TEST_F(AtomicFileTest, WholeReadsTakeOnlyRegularFiles)
{
    ASSERT_TRUE(platform::WriteFileAtomically(Path("plain.txt"), "one\r\ntwo\r\n"));
    ASSERT_TRUE(QFile::link(Path("plain.txt"), Path("link.txt")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe.txt")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), Path("zero.txt")));
    const struct {
        const char* name;
        const char* refusal; // empty: read
    } cases[] = {{"plain.txt", ""}, {"link.txt", ""}, {"pipe.txt", "it is a pipe"},
                 {"zero.txt", "it is a device"}, {"missing.txt", std::strerror(ENOENT)}}; // the system's reason, in its language
    const std::function<bool(const QString&, QString*)> readers[] = {
        [](const QString& path, QString* error) {
            QByteArray bytes;
            if (platform::ReadRegularFile(path, &bytes, error))
                return bytes == "one\r\ntwo\r\n";
            *error = path + QStringLiteral(": ") + *error; // the callers name the file
            return false;
        },
        [](const QString& path, QString* error) {
            QStringList lines;
            return platform::ReadTextLines(path, 0, &lines, error)
                && lines == QStringList{"one", "two"};
        },
        // Plain text is no workbook: read means the reader got as far as the contents.
        [](const QString& path, QString* error) {
            try {
                platform::ReadWorkbook(path, u'.');
            } catch (const platform::EWorkbookError& e) {
                *error = e.Message;
                return e.Message.contains(QStringLiteral("workbook"));
            }
            return false;
        },
    };
    for (const auto& c : cases) {
        const QString path = Path(c.name);
        for (size_t r = 0; r < std::size(readers); ++r) {
            SCOPED_TRACE(std::string(c.name) + " reader " + std::to_string(r));
            testsupport::PipeWatchdog watchdog(path);
            QString error;
            const bool read = readers[r](path, &error);
            EXPECT_FALSE(watchdog.Stop()) << "the read waited on the pipe";
            if (*c.refusal == 0) {
                EXPECT_TRUE(read) << qPrintable(error);
            } else {
                EXPECT_FALSE(read);
                EXPECT_TRUE(error.contains(QString::fromLocal8Bit(c.refusal))) << qPrintable(error);
                EXPECT_TRUE(error.contains(path)) << qPrintable(error);
            }
        }
    }
}

// A whole read gives the file's bytes exactly, small or large (a large one is read into memory
// made present first), and a file whose size says nothing of what it holds (the system's files
// under /proc say 0) is read to its end.
TEST_F(AtomicFileTest, WholeReadsGiveEveryByte)
{
    for (const qsizetype size : {qsizetype(0), qsizetype(1), qsizetype(4097), qsizetype(1 << 20) + 3, qsizetype(3) << 20}) {
        SCOPED_TRACE(std::to_string(size) + " bytes");
        QByteArray written(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i)
            written[i] = char((i * 7 + i / 4096) & 0xFF);
        const QString path = Path(QStringLiteral("whole.bin"));
        ASSERT_TRUE(platform::WriteFileAtomically(path, written));
        QByteArray read("left over");
        QString why;
        ASSERT_TRUE(platform::ReadRegularFile(path, &read, &why)) << qPrintable(why);
        EXPECT_EQ(read.size(), size);
        EXPECT_TRUE(read == written);
    }
    QByteArray status;
    ASSERT_TRUE(platform::ReadRegularFile(QStringLiteral("/proc/self/status"), &status));
    EXPECT_TRUE(status.startsWith("Name:")) << status.left(40).constData();
    EXPECT_TRUE(status.endsWith('\n'));
}

namespace {

QByteArray Contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

// A full disk, with no room at all or with room for part of the file, is a failed write for
// files of every size, written whole or in pieces: the old file stays byte for byte, nothing is
// left beside it, and the reason is the system's. Once there is room the same write succeeds.
TEST(AtomicFileVolumeTest, FullDiskKeepsTheOldFile)
{
    const QByteArray old("[Language]\r\nLangID=4\r\n");
    const struct {
        qsizetype size;
        qint64 leave; // bytes left free
    } cases[] = {{535, 0}, {16000, 0}, {200000, 0}, {40000, 12000}, {200000, 64000}};
    for (const auto& c : cases) {
        for (const bool inPieces : {false, true}) {
            SCOPED_TRACE(std::to_string(c.size) + " bytes, " + std::to_string(c.leave) + " free"
                         + (inPieces ? ", in pieces" : ""));
            testsupport::SmallVolume volume;
            if (!volume.Mounted())
                GTEST_SKIP() << qPrintable(volume.Why());
            const QString path = volume.Path("default.prj");
            ASSERT_TRUE(platform::WriteFileAtomically(path, old));
            volume.Fill(c.leave);
            const QByteArray data(c.size, 'x');
            QString error;
            bool written = false;
            if (inPieces) {
                platform::AtomicFileWriter file(path);
                written = file.Open();
                for (qsizetype at = 0; written && at < data.size(); at += 4000)
                    written = file.Write(QByteArrayView(data).sliced(at, std::min<qsizetype>(4000, data.size() - at)));
                written = written && file.Commit();
                error = file.Error();
            } else {
                written = platform::WriteFileAtomically(path, data, &error);
            }
            EXPECT_FALSE(written);
            EXPECT_EQ(Contents(path), old);
            EXPECT_EQ(volume.Entries(), QStringList{"default.prj"});
            EXPECT_EQ(error.toStdString(), ("Cannot write " + path + ": No space left on device").toStdString());
            volume.Free();
            EXPECT_TRUE(platform::WriteFileAtomically(path, data));
            EXPECT_EQ(Contents(path), data);
        }
    }
}

// A read-only volume is refused with the system's reason, for a file there and a new one; a
// pipe, a device or a folder where the file goes stays as it was, and nothing waits on a pipe.
TEST(AtomicFileVolumeTest, RefusalsGiveTheSystemsReason)
{
    testsupport::SmallVolume volume;
    if (!volume.Mounted())
        GTEST_SKIP() << qPrintable(volume.Why());
    ASSERT_TRUE(platform::WriteFileAtomically(volume.Path("table.txt"), "old"));
    ASSERT_TRUE(QDir(volume.Root()).mkdir("folder"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(volume.Path("pipe.txt")).constData(), 0600), 0);
    // A device node of the volume's own: a writer that replaced it would harm nothing else.
    ASSERT_EQ(::mknod(QFile::encodeName(volume.Path("null.txt")).constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
    const struct {
        const char* name;
        const char* reason;
    } writable[] = {{"folder", "it is a folder"}, {"pipe.txt", "it is a pipe"}, {"null.txt", "it is a device"}};
    for (const auto& c : writable) {
        SCOPED_TRACE(c.name);
        testsupport::PipeWatchdog watchdog(volume.Path(c.name));
        QString error;
        EXPECT_FALSE(platform::WriteFileAtomically(volume.Path(c.name), "new", &error));
        EXPECT_FALSE(watchdog.Stop()) << "the write waited on the pipe";
        EXPECT_EQ(error.toStdString(), ("Cannot write " + volume.Path(c.name) + ": " + c.reason).toStdString());
    }
    EXPECT_TRUE(QFileInfo(volume.Path("pipe.txt")).isFile() == false);
    ASSERT_TRUE(volume.SetReadOnly(true));
    for (const char* name : {"table.txt", "new.txt"}) {
        SCOPED_TRACE(name);
        QString error;
        EXPECT_FALSE(platform::WriteFileAtomically(volume.Path(name), "new", &error));
        EXPECT_EQ(error.toStdString(), ("Cannot write " + volume.Path(name) + ": Read-only file system").toStdString());
    }
    EXPECT_EQ(Contents(volume.Path("table.txt")), "old");
    volume.SetReadOnly(false);
}
