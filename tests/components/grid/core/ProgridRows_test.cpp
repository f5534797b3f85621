// Inserting, removing, clearing and merging rows and columns: texts, properties, decorations,
// heights, merges and hidden rows stay together.
#include "components/grid/core/Progrid.h"

#include <gtest/gtest.h>

namespace {

// The text records where a cell started, so after rows or columns move, a check can tell which
// original cell landed at a position: "c0r2" found in row 5 came from row 2.
QString Text(int c, int r) { return QStringLiteral("c%1r%2").arg(c).arg(r); }

class RowsTest : public ::testing::Test {
protected:
    // Sets only the size and the texts, overwriting whatever the cells held. A test may therefore
    // call it again between rounds, but must reset other settings, such as fixed rows, itself.
    void SetUp() override
    {
        grid.SetColCount(4);
        grid.SetRowCount(10);
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 4; ++c)
                grid.SetCells(c, r, Text(c, r));
    }
    // Walks display rows, so a hidden row is missing from the result until it is shown again.
    QStringList Column(int c)
    {
        QStringList out;
        for (int r = 0; r < grid.RowCount(); ++r)
            out << grid.Cells(c, r);
        return out;
    }
    TProStringGrid grid;
};

TEST_F(RowsTest, InsertedRowsAreEmptyAndTheOthersMoveWithTheirProperties)
{
    grid.SetRowHeights(2, 40);
    grid.SetColors(1, 2, platform::clRed);
    grid.AddCheckBox(3, 2, true, false);
    // Three rows go in at index 2, so old row 2 lands on row 5 and rows 2 to 4 are the new ones.
    grid.InsertRows(2, 3);
    EXPECT_EQ(grid.RowCount(), 13);
    EXPECT_EQ(grid.Cells(0, 5), Text(0, 2));
    EXPECT_EQ(grid.RowHeights(5), 40);
    EXPECT_EQ(grid.Colors(1, 5), platform::clRed);
    bool state = false;
    EXPECT_TRUE(grid.GetCheckBoxState(3, 5, state) && state);
    for (int r = 2; r <= 4; ++r) {
        EXPECT_EQ(grid.Cells(0, r), "") << r;
        EXPECT_EQ(grid.RowHeights(r), grid.DefaultRowHeight()) << r;
        // Column 1 is the one coloured before the insert, so a property left behind at the old
        // position would show up here in row 2.
        EXPECT_FALSE(grid.HasCellProperties(1, r)) << r;
    }
}

TEST_F(RowsTest, RemovingTheCursorRowAtTheEndMovesTheCursorUp)
{
    grid.FocusCell(1, 9, true);
    grid.RemoveRows(9, 1);
    EXPECT_EQ(grid.RowCount(), 9);
    // The cursor stood on the last row, 9. With nine rows left the highest index is 8, so it has
    // to step up.
    EXPECT_EQ(grid.Row(), 8);
    grid.FocusCell(1, 3, true);
    grid.RemoveRows(5, 2); // below the cursor: it keeps its row
    EXPECT_EQ(grid.Row(), 3);
    // Rows 5 and 6 are gone, which brings old row 7 up to index 5.
    EXPECT_EQ(grid.Cells(0, 5), Text(0, 7));
}

// Left with its header and footer rows only, the grid has no cell for the cursor.
TEST_F(RowsTest, RemovingEveryNormalRowLeavesNoCellSelected)
{
    for (const int footers : {1, 2}) {
        SCOPED_TRACE(footers);
        // The previous round removed most rows, so size and texts are rebuilt before the next
        // footer count is tried.
        SetUp();
        grid.SetFixedRows(1);
        grid.SetFixedFooters(footers);
        grid.FocusCell(1, 4, true);
        // Removes everything between header and footers: 8 rows from row 1 with one footer, 7 with
        // two.
        grid.RemoveRows(1, grid.RowCount() - 1 - footers);
        ASSERT_EQ(grid.RowCount(), 1 + footers);
        ASSERT_EQ(grid.FixedRows(), 1);
        const TGridRect s = grid.Selection();
        // An index equal to the count is one past the last row or column, so this rectangle
        // touches no cell. The loop below confirms that for each cell.
        EXPECT_EQ(s.Top, grid.RowCount());
        EXPECT_EQ(s.Left, grid.ColCount());
        for (int r = 0; r < grid.RowCount(); ++r)
            for (int c = 0; c < grid.ColCount(); ++c)
                EXPECT_FALSE(grid.IsSelected(c, r)) << c << "," << r;
        grid.SetRowCount(10);
    }
}

// The same through each way of removing, with and without footer rows, on a shown grid: nothing
// after the removal puts the cursor back on a header row.
TEST(RowsRemovedToTheFixedRows, TheSelectionLeavesTheGrid)
{
    struct Case {
        const char* what;
        int footers;
        bool ex;
    };
    const Case cases[] = {
        {"RemoveRows", 0, false}, {"RemoveRows with a footer", 1, false},
        {"RemoveRowsEx", 0, true}, {"RemoveRowsEx with a footer", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new grid for each case, so no cursor or fixed-row setting carries over from the case
        // before.
        TProStringGrid grid;
        grid.resize(300, 200);
        grid.SetColCount(4);
        grid.SetRowCount(8);
        grid.SetFixedRows(2);
        grid.SetFixedFooters(c.footers);
        grid.show();
        // Row 4 lies inside the removed range in every case, so the cursor always loses its row.
        grid.FocusCell(2, 4, true);
        // Of 8 rows, 2 are headers, which leaves 6 to remove without a footer and 5 with one.
        const int normal = grid.RowCount() - 2 - c.footers;
        c.ex ? grid.RemoveRowsEx(2, normal) : grid.RemoveRows(2, normal);
        ASSERT_EQ(grid.RowCount(), 2 + c.footers);
        const TGridRect s = grid.Selection();
        // Any position at or past the count is accepted here, as the point is only that no
        // existing row is selected.
        EXPECT_GE(s.Top, grid.RowCount()) << s.Left << "," << s.Top;
        EXPECT_GE(s.Left, grid.ColCount());
        for (int r = 0; r < grid.RowCount(); ++r)
            for (int col = 0; col < grid.ColCount(); ++col)
                EXPECT_FALSE(grid.IsSelected(col, r)) << col << "," << r;
    }
}

TEST_F(RowsTest, HiddenRowsKeepTheirPlaceAcrossInsertsAndRemovals)
{
    grid.HideRow(6);
    grid.RemoveRows(2, 1);     // display row 2 = real row 2
    grid.InsertRows(1, 2);     // two empty rows before real row 1
    grid.UnHideRowsAll();
    // Hidden row 6 moves to real row 5 with the removal and to 7 with the insert, so its text must
    // reappear at index 7, between its old neighbours. The total is 10 - 1 + 2 = 11 rows.
    EXPECT_EQ(Column(0), (QStringList{Text(0, 0), "", "", Text(0, 1), Text(0, 3), Text(0, 4), Text(0, 5),
                                      Text(0, 6), Text(0, 7), Text(0, 8), Text(0, 9)}));
}

TEST_F(RowsTest, MergedBlocksFollowInsertedAndRemovedRows)
{
    grid.MergeCells(1, 2, 2, 3); // columns 1-2, rows 2-4, text of (1,2)
    // The steps build on each other, so their order matters: each change acts on the block the
    // previous one left, and top and height describe it afterwards. Rows run 2-5, 4-7, 4-6, 4-5
    // and finally 4 alone. Removing the base row keeps the text, which passes to the row that
    // takes its place.
    struct Step {
        const char* what;
        std::function<void()> change;
        int top, height;
        QString text;
    } steps[] = {
        {"insert inside the block", [&] { grid.InsertRows(3, 1); }, 2, 4, Text(1, 2)},
        {"insert above the block", [&] { grid.InsertRows(1, 2); }, 4, 4, Text(1, 2)},
        {"remove a covered row", [&] { grid.RemoveRows(6, 1); }, 4, 3, Text(1, 2)},
        {"remove the base row", [&] { grid.RemoveRows(4, 1); }, 4, 2, Text(1, 2)},
        {"remove across its bottom", [&] { grid.RemoveRows(5, 3); }, 4, 1, Text(1, 2)},
    };
    for (const Step& s : steps) {
        s.change();
        // Asks from the block's bottom right corner, a cell that is not the base, so the lookup
        // has to find its way back to the whole block.
        const TGridRect block = grid.FullCell(2, s.top + s.height - 1);
        EXPECT_EQ(block.Top, s.top) << s.what;
        EXPECT_EQ(block.Bottom, s.top + s.height - 1) << s.what;
        EXPECT_EQ(block.Left, 1) << s.what;
        EXPECT_EQ(block.Right, 2) << s.what;
        EXPECT_EQ(grid.Cells(2, s.top + s.height - 1), s.text) << s.what;
        EXPECT_TRUE(grid.IsBaseCell(1, s.top)) << s.what;
        EXPECT_FALSE(grid.IsMergedCell(1, s.top + s.height)) << s.what; // nothing below is swallowed
    }
}

TEST_F(RowsTest, ClearingAColourKeepsCheckBoxesAndMerges)
{
    grid.AddCheckBox(1, 1, true, false);
    grid.SetColors(1, 1, platform::clRed);
    grid.MergeCells(2, 3, 2, 1);
    // Colours the whole row, including the merged block at column 2, so that clearing the row
    // colour later has to leave the merge alone.
    grid.SetRowColor(3, platform::clYellow);
    grid.SetColors(1, 5, platform::clBlue);
    grid.SetRowColor(1, platform::clNone);
    grid.SetRowColor(3, platform::clNone);
    grid.SetColors(1, 5, platform::clNone);
    bool state = false;
    EXPECT_TRUE(grid.GetCheckBoxState(1, 1, state) && state);
    EXPECT_EQ(grid.Colors(1, 1), platform::clNone);
    EXPECT_TRUE(grid.IsMergedCell(2, 3));
    EXPECT_EQ(grid.Colors(2, 3), platform::clNone);
    EXPECT_FALSE(grid.HasCellProperties(1, 5)); // nothing else was kept: the object goes
}

TEST_F(RowsTest, ClearRectFreesDecorationsAndMergesOfItsCells)
{
    grid.AddCheckBox(1, 1, true, false);
    grid.MergeCells(2, 1, 2, 2);
    // Row -1 cannot come from a real change, so the checks on Top and Bottom also fail if the
    // handler is never called.
    TGridRect changed{-1, -1, -1, -1};
    grid.OnCellsChanged = [&](TProStringGrid*, const TGridRect& r) { changed = r; };
    grid.ClearRows(1, 2);
    EXPECT_FALSE(grid.HasCheckBox(1, 1));
    EXPECT_FALSE(grid.IsMergedCell(2, 1));
    EXPECT_EQ(grid.Cells(0, 1), "");
    // The second argument of ClearRows is a count, not a last row: rows 1 and 2 are emptied and
    // row 3 keeps its text.
    EXPECT_EQ(grid.Cells(0, 3), Text(0, 3));
    EXPECT_EQ(changed.Top, 1);
    EXPECT_EQ(changed.Bottom, 2);
}

TEST_F(RowsTest, RemoveDuplicatesIgnoresCase)
{
    grid.SetCells(1, 2, "Alpha");
    grid.SetCells(1, 3, "ALPHA");
    grid.SetCells(1, 4, "beta");
    grid.SetCells(1, 5, "alpha");
    grid.RemoveDuplicates(1, false);
    // Rows 3 and 5 repeat row 2 apart from case and are removed, 10 - 2 = 8. The first spelling
    // stays and "beta" moves up from row 4 to 3.
    EXPECT_EQ(grid.RowCount(), 8);
    EXPECT_EQ(grid.Cells(1, 2), "Alpha");
    EXPECT_EQ(grid.Cells(1, 3), "beta");
}

TEST_F(RowsTest, MergeColumnCellsMergesRunsOfEqualTexts)
{
    const QStringList texts{"A", "A", "B", "B", "B"};
    for (int i = 0; i < texts.size(); ++i)
        grid.SetCells(1, 1 + i, texts[i]);
    grid.MergeColumnCells(1, true);
    // CellSpan counts the cells beyond the base: the run of two "A" gives 1, the run of three "B"
    // gives 2.
    EXPECT_EQ(grid.CellSpan(1, 1).Y, 1);
    EXPECT_EQ(grid.CellSpan(1, 3).Y, 2);
    EXPECT_EQ(grid.BaseCell(1, 5).Y, 3);
    grid.SplitColumnCells(1);
    EXPECT_FALSE(grid.IsMergedCell(1, 1) || grid.IsMergedCell(1, 3));
}

TEST_F(RowsTest, MergeColsJoinsTextsAndRemovesTheSecondColumn)
{
    // With one side empty the joined text must be the other side alone, without a trailing space.
    // Row 2 below shows the single space put between two texts.
    grid.SetCells(2, 1, "");
    grid.MergeCols(1, 2);
    EXPECT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.Cells(1, 1), Text(1, 1));
    EXPECT_EQ(grid.Cells(1, 2), Text(1, 2) + " " + Text(2, 2));
    EXPECT_EQ(grid.Cells(2, 2), Text(3, 2));
}

TEST_F(RowsTest, AddRowGoesAboveAVisibleFloatingFooter)
{
    grid.FloatingFooter()->SetVisible(true);
    grid.AddRow();
    EXPECT_EQ(grid.RowCount(), 11);
    EXPECT_EQ(grid.Cells(0, 9), "");
    // The old last row stays last and the empty row takes index 9 in front of it.
    EXPECT_EQ(grid.Cells(0, 10), Text(0, 9));
}

TEST_F(RowsTest, ColumnsInsertedAndRemovedAroundAHiddenColumn)
{
    grid.HideColumn(2);
    grid.InsertCols(1, 1); // display 1 = real 1
    // The hidden column moves from real 2 to real 3 with the insert. ColCount leaves it out, hence
    // 5 - 1 = 4.
    EXPECT_TRUE(grid.IsHiddenColumn(3));
    EXPECT_EQ(grid.ColCount(), 4);
    // Cells takes the real column here: index 3 reads the hidden column's own text, though
    // InsertCols was given a display column.
    EXPECT_EQ(grid.Cells(3, 1), Text(2, 1));
    grid.RemoveCols(1, 1);
    EXPECT_TRUE(grid.IsHiddenColumn(2));
    grid.UnHideColumnsAll();
    EXPECT_EQ(grid.Cells(2, 4), Text(2, 4));
    EXPECT_EQ(grid.Cells(3, 4), Text(3, 4));
}

TEST_F(RowsTest, IsCellFindsTheFirstExactText)
{
    // Starting at -1 shows that the 2 and 3 checked below were written by the call. After the
    // failed search only the return value is checked, not what c and r hold.
    int c = -1, r = -1;
    EXPECT_TRUE(grid.IsCell(Text(2, 3), c, r));
    EXPECT_EQ(c, 2);
    EXPECT_EQ(r, 3);
    EXPECT_FALSE(grid.IsCell("nothing", c, r));
}

} // namespace
