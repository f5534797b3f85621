// Pictures that HTML cells name by address ("file://..."): a cell from a stranger's table can
// name any file, so a picture is read only when it is a regular file within the picture bound.
// A cell naming a 16 GB sparse file, a file one byte over the bound, a pipe or a device paints at
// once, reads nothing of the file, and shows a missing picture; a small picture still shows.
#include "components/grid/core/Progrid.h"
#include "components/grid/html/Picturecontainer.h"
#include "platform/AtomicFile.h"
#include "support/Mouse.h"
#include "support/UiPixels.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bytes this process has read through read() and its kin so far.
qint64 BytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

qint64 PeakMemoryKb()
{
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

bool MakeSparse(const QString& path, qint64 size)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool ok = ::ftruncate(fd, off_t(size)) == 0;
    ::close(fd);
    return ok;
}

TEST(CellPictures, AFileOverTheBoundPaintsAtOnceAsAMissingPicture)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString huge = dir.filePath(QStringLiteral("huge.png"));
    const QString over = dir.filePath(QStringLiteral("over.png"));
    const QString pipe = dir.filePath(QStringLiteral("pipe.png"));
    const QString small = dir.filePath(QStringLiteral("small.png"));
    if (!MakeSparse(huge, qint64(16) << 30))
        GTEST_SKIP() << "this file system refuses a 16 GB sparse file";
    ASSERT_TRUE(MakeSparse(over, THTMLPicture::MaxFileSize + 1));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QImage green(16, 10, QImage::Format_RGB32);
    green.fill(qRgb(0, 200, 0));
    ASSERT_TRUE(green.save(small));

    TProStringGrid grid;
    grid.resize(420, 200);
    grid.SetColCount(2);
    grid.SetRowCount(3);
    grid.SetDefaultColWidth(200);
    grid.SetDefaultRowHeight(24);
    grid.SetCells(1, 1, QStringLiteral("plain"));
    ASSERT_TRUE(testsupport::ShowAndWait(&grid));
    grid.viewport()->grab(); // fonts and the first paint's own reads come before the cases

    struct Case {
        const char* what;
        QString path;
        bool shown;
    };
    const Case cases[] = {
        {"a 16 GB sparse file", huge, false},
        {"a file one byte over the bound", over, false},
        {"a pipe", pipe, false},
        {"a device", QStringLiteral("/dev/zero"), false},
        {"a small picture", small, true},
    };
    for (const Case& c : cases) {
        const QString source = QStringLiteral("file://") + c.path;
        grid.SetCells(1, 1, QStringLiteral("<IMG SRC=\"%1\">").arg(source));
        const qint64 readBefore = BytesRead();
        const qint64 memoryBefore = PeakMemoryKb();
        QElapsedTimer clock;
        clock.start();
        const QImage shot = grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qint64 ms = clock.elapsed();
        const qint64 read = BytesRead() - readBefore;
        const qint64 grownKb = PeakMemoryKb() - memoryBefore;
        std::printf("picture case=\"%s\" paint_ms=%lld read_bytes=%lld peak_memory_growth_kb=%lld\n", c.what,
                    qlonglong(ms), qlonglong(read), qlonglong(grownKb));

        const THTMLPicture* picture = grid.PictureCache()->FindPicture(source.toUpper());
        ASSERT_NE(picture, nullptr) << c.what;
        EXPECT_EQ(!picture->Empty(), c.shown) << c.what;
        EXPECT_EQ(uitest::HasColour(shot, grid.CellRect(1, 1), qRgb(0, 200, 0)), c.shown) << c.what;
        // Generous bounds for a busy machine; reading the huge file took tens of seconds and
        // gigabytes, and one byte over the bound would read 16 MB.
        EXPECT_LT(ms, 3000) << c.what;
        EXPECT_LT(read, qint64(1) << 20) << c.what;
        EXPECT_LT(grownKb, 32 * 1024) << c.what;
    }
}

// The bound is kept while reading too: a file whose size the system does not give (a /proc
// file reports 0) is refused as soon as more than the bound has come, and a file within the
// bound is read whole.
TEST(CellPictures, TheBoundHoldsWhileReading)
{
    QByteArray bytes = "kept";
    QString why;
    EXPECT_FALSE(platform::ReadRegularFile(QStringLiteral("/proc/self/status"), &bytes, &why, 16));
    EXPECT_EQ(bytes, "kept");
    EXPECT_EQ(why, QStringLiteral("too large: more than 16 bytes"));
    EXPECT_TRUE(platform::ReadRegularFile(QStringLiteral("/proc/self/status"), &bytes, &why, 1 << 20));
    EXPECT_TRUE(bytes.startsWith("Name:"));

    QTemporaryDir dir;
    const QString exact = dir.filePath(QStringLiteral("exact"));
    QFile file(exact);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(100, 'x'));
    file.close();
    EXPECT_TRUE(platform::ReadRegularFile(exact, &bytes, &why, 100));
    EXPECT_EQ(bytes.size(), 100);
    EXPECT_FALSE(platform::ReadRegularFile(exact, &bytes, &why, 99));
    EXPECT_EQ(bytes.size(), 100);
}

} // namespace
