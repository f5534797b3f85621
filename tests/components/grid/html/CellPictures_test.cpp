// Pictures that HTML cells name by address ("file://..."): a cell from a stranger's table can
// name any file, so a picture is read only when it is a regular file within the picture bound.
// A cell naming a 16 GB sparse file, a file one byte over the bound, a pipe or a device paints at
// once, reads nothing of the file, and shows a missing picture; a small picture still shows. A
// small file declaring a huge image is not decoded; the cache holds one picture per file, keeps
// names that differ in case apart, and stays within its bound.
#include "components/grid/core/Progrid.h"
#include "components/grid/html/Picturecontainer.h"
#include "tests/components/grid/html/PictureBytes.h"
#include "components/grid/html/Psghtml.h"
#include "platform/AtomicFile.h"
#include "support/AddressSanitized.h"
#include "support/LimitedChild.h"
#include "support/MemoryLimit.h"
#include "support/Mouse.h"
#include "support/UiPixels.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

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

QString Address(const QString& path)
{
    return QStringLiteral("file://") + path;
}

QString ImageCell(const QString& path)
{
    return QStringLiteral("<IMG SRC=\"%1\">").arg(Address(path));
}

bool SavePicture(const QString& path, QRgb colour, QSize size = QSize(16, 10))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "PNG");
}

// A 5,600 x 5,600 PNG (some 100 KB; decoded it would take 125 MB) as it stands, in the 16 x 16
// entry of an icon and in the 256 x 256 entry of a cursor: the icon's directory states a small
// size, the PNG's header the size that would be decoded.
QByteArray HugePng()
{
    static const QByteArray png = [] {
        QImage huge(5600, 5600, QImage::Format_RGB888);
        huge.fill(qRgb(0, 200, 0));
        return picturebytes::Encoded(huge, "PNG");
    }();
    return png;
}

// Six cells each of a PNG, an icon and a cursor holding that PNG (each file well under 1 MB): none
// is decoded (each would take 125 MB, kept for the grid's life, and the cache, holding two, would
// decode them all again at every paint), all show as missing, and painting them stays within a
// few MB, in a child whose address space may grow 512 MB at most.
TEST(CellPictures, PicturesDecodingToMoreThanTheBoundShowMissingWithoutBeingDecoded)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray png = HugePng();
    ASSERT_LT(png.size(), 1 << 20);
    const std::pair<const char*, QByteArray> kinds[] = {
        {"png", png}, {"ico", picturebytes::Icon(1, {{16, png}})}, {"cur", picturebytes::Icon(2, {{0, png}})}};
    QStringList paths;
    for (const auto& [extension, bytes] : kinds) {
        for (int i = 0; i < 6; ++i) {
            paths << dir.filePath(QStringLiteral("huge%1.%2").arg(i).arg(QLatin1String(extension)));
            QFile file(paths.back());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(bytes), bytes.size());
        }
    }
    testsupport::RunInChild();
    EXPECT_EXIT(
        {
            if (!testsupport::LimitGrowth(qint64(512) << 20))
                std::exit(2);
            TProStringGrid grid;
            grid.resize(700, 120);
            grid.SetColCount(6);
            grid.SetRowCount(4);
            grid.SetDefaultColWidth(100);
            grid.SetDefaultRowHeight(24);
            grid.SetCells(0, 0, QStringLiteral("plain"));
            if (!testsupport::ShowAndWait(&grid))
                std::exit(3);
            grid.viewport()->grab(); // fonts and the first paint's own memory come first
            const qint64 before = testsupport::ProcessStatusBytes("VmHWM");
            QElapsedTimer clock;
            clock.start();
            for (int i = 0; i < paths.size(); ++i)
                grid.SetCells(i % 6, 1 + i / 6, ImageCell(paths[i]));
            QImage shot = grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const qint64 firstMs = clock.elapsed();
            shot = grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const qint64 grownMb = (testsupport::ProcessStatusBytes("VmHWM") - before) >> 20;
            std::fprintf(stderr, "eighteen huge pictures first_paint_ms=%lld two_paints_ms=%lld peak_growth_mb=%lld\n",
                         qlonglong(firstMs), qlonglong(clock.elapsed()), qlonglong(grownMb));
            bool missing = true;
            for (int i = 0; i < paths.size(); ++i) {
                const THTMLPicture* picture = grid.PictureCache()->FindPicture(Address(paths[i]).toUpper());
                const bool shown = uitest::HasColour(shot, grid.CellRect(i % 6, 1 + i / 6), qRgb(0, 200, 0));
                if (!picture || !picture->Empty() || !picture->DecodedPicture().isNull() || shown) {
                    std::fprintf(stderr, "%s was decoded or shown\n", qPrintable(paths[i]));
                    missing = false;
                }
            }
            std::exit(missing && grownMb < 64 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// One icon holding the huge PNG, loaded in a child under a memory limit: refused from the PNG's
// header at once, with the child's peak a few MB above where it started.
TEST(CellPictures, AnIconHoldingAHugePngIsRefusedFromThePngHeader)
{
    QByteArray icon;
    const auto got = testsupport::RunLimited(
        qint64(256) << 20, 180000, [&] { icon = picturebytes::Icon(1, {{16, HugePng()}}); },
        [&] {
            THTMLPicture picture;
            QBuffer in(&icon);
            in.open(QIODevice::ReadOnly);
            try {
                picture.LoadFromStream(&in);
            } catch (const std::runtime_error& e) {
                return QString::fromLatin1(e.what());
            }
            return QStringLiteral("shown at %1 x %2").arg(picture.DecodedPicture().width()).arg(picture.DecodedPicture().height());
        });
    ASSERT_TRUE(got.Finished) << got.Why.toStdString();
    std::printf("icon holding a huge PNG: %.3f s, peak %lld KiB\n", got.Seconds, qlonglong(got.PeakKiB));
    EXPECT_EQ(got.Text.toStdString(), SPictureNoMemory);
    // Decoded, the image alone would take 125 MB. Under AddressSanitizer the child starts with
    // the parent's freed memory still resident (held back by the sanitizer), so there only what
    // the work added above its start is bounded.
    EXPECT_LT(got.PeakKiB - got.StartKiB, qint64(64) << 10);
#if !defined(TORQUIN_ADDRESS_SANITIZED)
    EXPECT_LT(got.PeakKiB, qint64(64) << 10);
#endif
}

// One file is one picture whatever the spelling of its address ("//", "./", "..", a link), and
// "a.png" beside "A.png" are two files, each showing its own picture.
TEST(CellPictures, OneFileIsOnePictureAndNamesDifferingInCaseAreTwo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString lower = dir.filePath(QStringLiteral("a.png"));
    const QString upper = dir.filePath(QStringLiteral("A.png"));
    ASSERT_TRUE(SavePicture(lower, qRgb(200, 0, 0)));
    ASSERT_TRUE(SavePicture(upper, qRgb(0, 0, 200)));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    ASSERT_TRUE(QFile::link(lower, dir.filePath(QStringLiteral("link.png"))));

    TProStringGrid grid;
    grid.resize(800, 100);
    grid.SetColCount(7);
    grid.SetRowCount(2);
    grid.SetDefaultColWidth(100);
    grid.SetDefaultRowHeight(24);
    const QString spellings[] = {
        lower,
        upper,
        dir.path() + QStringLiteral("//a.png"),
        dir.path() + QStringLiteral("/./a.png"),
        dir.path() + QStringLiteral("/sub/../a.png"),
        dir.filePath(QStringLiteral("link.png")),
    };
    for (int i = 0; i < 6; ++i)
        grid.SetCells(i, 1, ImageCell(spellings[i]));
    ASSERT_TRUE(testsupport::ShowAndWait(&grid));
    const QImage shot = grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(spellings[i].toStdString());
        const bool blue = i == 1;
        EXPECT_EQ(uitest::HasColour(shot, grid.CellRect(i, 1), qRgb(200, 0, 0)), !blue);
        EXPECT_EQ(uitest::HasColour(shot, grid.CellRect(i, 1), qRgb(0, 0, 200)), blue);
    }
    EXPECT_EQ(grid.PictureCache()->Count(), 2);
}

// The cache keeps at most its bound of file bytes and decoded images: a picture added beyond it
// drops the least recently used one, which a reference taken before then no longer draws, and
// is loaded again when next asked for.
TEST(CellPictures, TheCacheDropsTheLeastRecentlyUsedPictureBeyondItsBound)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList sources;
    for (int i = 0; i < 3; ++i) {
        const QString path = dir.filePath(QStringLiteral("p%1.png").arg(i));
        ASSERT_TRUE(SavePicture(path, qRgb(0, 200, 0), QSize(64, 64)));
        sources << Address(path);
    }
    THTMLPictureCache cache;
    const qint64 one = 64 * 64 * 4;
    cache.SetMaxBytes(2 * one + 4096); // two pictures and their small files
    ASSERT_TRUE(HTMLLookupPicture(&cache, nullptr, sources[0]).Found);
    const THTMLPictureRef second = HTMLLookupPicture(&cache, nullptr, sources[1]);
    ASSERT_TRUE(second.Found);
    ASSERT_TRUE(HTMLLookupPicture(&cache, nullptr, sources[0]).Found); // p0 used again: p1 is the oldest
    ASSERT_TRUE(HTMLLookupPicture(&cache, nullptr, sources[2]).Found);
    EXPECT_EQ(cache.Count(), 2);
    EXPECT_LE(cache.HeldBytes(), cache.MaxBytes());
    EXPECT_NE(cache.FindPicture(sources[0].toUpper()), nullptr);
    EXPECT_EQ(cache.FindPicture(sources[1].toUpper()), nullptr);
    EXPECT_NE(cache.FindPicture(sources[2].toUpper()), nullptr);
    QImage canvas(80, 80, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        second.Draw(&painter, QRect(0, 0, 64, 64));
    }
    EXPECT_FALSE(uitest::HasColour(canvas, canvas.rect(), qRgb(0, 200, 0)));
    EXPECT_TRUE(HTMLLookupPicture(&cache, nullptr, sources[1]).Found);
    EXPECT_EQ(cache.Count(), 2);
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
