#include "platform/AtomicFile.h"
#include "platform/TextFile.h"
#include "platform/Workbook.h"
#include "support/PipeWatchdog.h"
#include "support/TempProgramFolder.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/stat.h>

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
