// Every file writer of the grid on a volume that cannot take the file (no room at all, room for
// part of it, read-only): the old file stays byte for byte, nothing is left beside it, and the
// grid's error names the file. With room again the same writer writes the whole file.
#include "components/grid/core/Progrid.h"
#include "tests/components/grid/io/GridFileTestSupport.h"

#include "support/LimitedChild.h"
#include "support/SmallVolume.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using gridfiletest::Fill;
using gridfiletest::ReadBytes;
using gridfiletest::WriteBytes;

TEST(GridFileWriters, AVolumeThatCannotTakeTheFileKeepsTheOldOne)
{
    TProStringGrid grid;
    QStringList texts;
    for (int i = 0; i < 4 * 3000; ++i)
        texts << QStringLiteral("cell text %1").arg(i);
    Fill(grid, 4, 3000, texts, 0, 1);
    TIntList widths(0, 0);
    const struct {
        const char* name;
        std::function<void(const QString&)> write;
    } writers[] = {
        {"SaveToFile", [&](const QString& f) { grid.SaveToFile(f); }},
        {"SaveToFixed", [&](const QString& f) { grid.SaveToFixed(f, &widths); }},
        {"SaveToASCII", [&](const QString& f) { grid.SaveToASCII(f); }},
        {"SaveToBinFile", [&](const QString& f) { grid.SaveToBinFile(f); }},
        {"SaveToCSV", [&](const QString& f) { grid.SaveToCSV(f); }},
        {"AppendToCSV", [&](const QString& f) { grid.AppendToCSV(f); }},
        {"SaveToXML", [&](const QString& f) { grid.SaveToXML(f, "list", "record", nullptr); }},
        {"SaveToHTML", [&](const QString& f) { grid.SaveToHTML(f); }},
        {"AppendToHTML", [&](const QString& f) { grid.AppendToHTML(f); }},
        {"SaveToDOC", [&](const QString& f) { grid.SaveToDOC(f); }},
    };
    enum class Volume { NoRoom, SomeRoom, ReadOnly };
    for (const Volume v : {Volume::NoRoom, Volume::SomeRoom, Volume::ReadOnly}) {
        for (const auto& w : writers) {
            SCOPED_TRACE(std::string(w.name) + (v == Volume::NoRoom ? ", no room" : v == Volume::SomeRoom ? ", room for part" : ", read-only"));
            testsupport::SmallVolume volume;
            if (!volume.Mounted())
                GTEST_SKIP() << qPrintable(volume.Why());
            const QString path = volume.Path("grid.out");
            const QByteArray old("old contents\r\n");
            WriteBytes(path, old);
            if (v == Volume::ReadOnly)
                ASSERT_TRUE(volume.SetReadOnly(true));
            else
                volume.Fill(v == Volume::NoRoom ? 0 : 16384);
            try {
                w.write(path);
                ADD_FAILURE() << "the write was reported as done";
            } catch (const EProGridError& e) {
                EXPECT_TRUE(QString::fromStdString(e.what()).contains(path)) << e.what();
            }
            EXPECT_EQ(ReadBytes(path), old);
            EXPECT_EQ(volume.Entries(), QStringList{"grid.out"});
            volume.SetReadOnly(false);
            volume.Free();
            if (v == Volume::NoRoom) {
                w.write(path);
                EXPECT_GT(ReadBytes(path).size(), 10000);
            }
        }
    }
}

// Every file reader of the grid, handed 2 GB that take no disk (a sparse file), in a child under
// a memory limit: refused by the size (or, for a workbook, by its first bytes) before the file is
// read whole, with the grid's error naming the file and the reason; the grid stays as it was.
TEST(GridFileReaders, LargeFilesAreRefusedBeforeTheyAreRead)
{
    QTemporaryDir dir;
    const QString tooLarge = QStringLiteral(": too large: more than 268435456 bytes");
    const struct {
        const char* name;
        std::function<void(TProStringGrid&, const QString&)> read;
        QString expected;
    } readers[] = {
        {"table.csv", [](TProStringGrid& g, const QString& f) { g.InputFromCSV(f, false); }, tooLarge},
        {"table.txt", [](TProStringGrid& g, const QString& f) { g.LoadFromFile(f); }, tooLarge},
        {"table.fix", [](TProStringGrid& g, const QString& f) {
             TIntList positions(0, 0);
             positions.Add(0);
             positions.Add(4);
             g.LoadFromFixed(f, &positions);
         }, tooLarge},
        {"table.bin", [](TProStringGrid& g, const QString& f) { g.LoadFromBinFile(f); }, tooLarge},
        {"table.xls", [](TProStringGrid& g, const QString& f) { g.LoadFromXLS(f); },
         QStringLiteral(": neither an .xlsx archive nor a readable .xls workbook")},
    };
    for (const auto& r : readers) {
        SCOPED_TRACE(r.name);
        const QString path = dir.filePath(QString::fromLatin1(r.name));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(::ftruncate(f.handle(), qint64(2) << 30), 0);
        }
        const auto got = testsupport::RunLimited(qint64(128) << 20, 180000, {}, [&] {
            TProStringGrid grid;
            Fill(grid, 2, 2, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}, 0, 0);
            QString message = QStringLiteral("read");
            try {
                r.read(grid, path);
            } catch (const EProGridError& e) {
                message = e.Message();
            }
            return message + (grid.Cells(1, 1) == QStringLiteral("d") ? QString() : QStringLiteral(" (the grid changed)"));
        });
        ASSERT_TRUE(got.Finished) << qPrintable(got.Why);
        EXPECT_TRUE(got.Text == QStringLiteral("Cannot open file ") + path + r.expected || got.Text == path + r.expected)
            << qPrintable(got.Text);
        QFile::remove(path);
    }

    // Appending to a document reads it whole first: 300 MB are refused by their size, and the file
    // stays as it was (room for reading it is given, so only the bound refuses it).
    const QString page = dir.filePath(QStringLiteral("page.html"));
    {
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(::ftruncate(f.handle(), qint64(300) << 20), 0);
    }
    const auto appended = testsupport::RunLimited(qint64(768) << 20, 180000, {}, [&] {
        TProStringGrid grid;
        Fill(grid, 1, 1, {QStringLiteral("a")}, 0, 0);
        try {
            grid.AppendToHTML(page);
        } catch (const EProGridError& e) {
            return e.Message();
        }
        return QStringLiteral("appended");
    });
    ASSERT_TRUE(appended.Finished) << qPrintable(appended.Why);
    EXPECT_EQ(appended.Text, QStringLiteral("Cannot Create file ") + page);
    EXPECT_EQ(QFileInfo(page).size(), qint64(300) << 20);
}

} // namespace
