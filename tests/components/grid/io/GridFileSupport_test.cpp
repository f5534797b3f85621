// Every file writer of the grid on a volume that cannot take the file (no room at all, room for
// part of it, read-only): the old file stays byte for byte, nothing is left beside it, and the
// grid's error names the file. With room again the same writer writes the whole file.
#include "components/grid/core/Progrid.h"
#include "tests/components/grid/io/GridFileTestSupport.h"

#include "support/SmallVolume.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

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

} // namespace
