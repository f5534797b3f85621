// The column layout in its INI store: widths saved when the grid goes and restored when it is
// loaded, the column order, and nothing stored without a key or section.
#include "components/grid/core/Progrid.h"
#include "components/grid/io/GridIniStore.h"

#include "platform/ProgramFolder.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The program folder is set to a temporary directory, so a plain file name as key ends up there
// and the tests can open the same file by path.
class ColumnLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetProgramFolderForTests(dir.path()); }
    void TearDown() override { platform::SetProgramFolderForTests(QString()); }
    // Key and section together say where the widths go: the INI file's name and the group within
    // it.
    void Configure(TProStringGrid& grid, const QString& key, const QString& section)
    {
        grid.SetColCount(3);
        grid.ColumnSize()->SetSave(true);
        grid.ColumnSize()->SetKey(key);
        grid.ColumnSize()->SetSection(section);
        grid.ColumnSize()->SetLocation(clIniFile);
    }
    QTemporaryDir dir;
};

TEST_F(ColumnLayoutTest, WidthsAreSavedOnCloseAndRestoredOnShow)
{
    {
        // The inner block matters: the widths are written when the grid is destroyed at its end,
        // and the store below reads them afterwards.
        TProStringGrid grid;
        Configure(grid, "layout.ini", "Grid1");
        grid.SetColWidths(0, 30);
        grid.SetColWidths(1, 45);
        grid.SetColWidths(2, 70);
    }
    TGridIniStore store(dir.filePath("layout.ini"));
    // The default of -1 is no width set here, so a missing entry cannot pass for a stored one.
    EXPECT_EQ(store.ReadInteger("Grid1", "Col0", -1), 30);
    EXPECT_EQ(store.ReadInteger("Grid1", "Col2", -1), 70);
    TProStringGrid again;
    Configure(again, "layout.ini", "Grid1");
    // Showing the grid loads the layout; until then it has its default widths.
    again.show();
    EXPECT_EQ(again.ColWidths(1), 45);
    EXPECT_EQ(again.ColWidths(2), 70);
}

TEST_F(ColumnLayoutTest, NothingWithoutKeyOrSection)
{
    {
        TProStringGrid grid;
        Configure(grid, "layout.ini", "");
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("layout.ini")));
}

TEST_F(ColumnLayoutTest, ColumnOrderIsRestored)
{
    TProStringGrid grid;
    Configure(grid, "order.ini", "G");
    grid.SetColCount(4);
    for (int c = 0; c < 4; ++c)
        grid.SetCells(c, 0, QString::number(c));
    // Takes the present order, 0,1,2,3, as the base. Moving 3 to 1 gives 0,3,1,2, and moving 0 to
    // 2 then gives 3,1,0,2.
    grid.SetColumnOrder();
    grid.MoveColumn(3, 1);
    grid.MoveColumn(0, 2);
    EXPECT_EQ(grid.ColumnOrder().GetStrValue(), "3,1,0,2");
    grid.ResetColumnOrder();
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(grid.Cells(c, 0), QString::number(c));
    // Saved after the reset, so column 3 is back at position 3.
    grid.SaveColPositions();
    TGridIniStore store(dir.filePath("order.ini"));
    EXPECT_EQ(store.ReadInteger("G", "Pos3", -1), 3);
    grid.ColumnOrder().Clear();
    grid.ColumnOrder().SetStrValue("9,9,-5"); // damaged: never loops
    grid.ResetColumnOrder();
}
} // namespace
