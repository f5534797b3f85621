// Cell accessors by the current cell and by the row before sorting, zoom, version, scrolling a
// cell into view and stretching a column.
#include "components/grid/core/Progrid.h"

#include <gtest/gtest.h>

namespace {

TEST(AccessTest, UnsortedCellsFollowTheirRowAndAMissingRowReadsEmpty)
{
    TProStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(4);
    grid.SetFixedRows(1);
    // Sorting column 1 turns c, a, b in rows 1 to 3 into a, b, c. The unsorted accessors must
    // still give "c" for row 1, although it now lies in row 3.
    const QStringList values{"c", "a", "b"};
    for (int i = 0; i < 3; ++i)
        grid.SetCells(1, i + 1, values[i]);
    grid.SortSettings()->SetColumn(1);
    grid.QSort();
    ASSERT_EQ(grid.Cells(1, 1), "a");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(grid.GetUnSortedCell(1, i + 1), values[i]) << i;
    EXPECT_EQ(grid.GetUnSortedCell(1, 4), "") << "the list's count is no row";
    EXPECT_EQ(grid.GetUnSortedCell(1, 9), grid.Cells(1, 9)) << "beyond the list: the row itself";
    grid.SetUnSortedCell(1, 1, "z"); // the row that was row 1 ("c") is now row 3
    EXPECT_EQ(grid.Cells(1, 3), "z");
    // Row 4 is one past the three sorted rows, so the write is dropped. The two reads below show
    // that it did not land in another row.
    grid.SetUnSortedCell(1, 4, "lost");
    EXPECT_EQ(grid.Cells(1, 1), "a");
    EXPECT_EQ(grid.Cells(1, 2), "b");
    grid.FocusCell(1, 2, true);
    EXPECT_EQ(grid.GetCurrentCell(), "b");
    grid.SetCurrentCell("<b>bold</b>");
    EXPECT_EQ(grid.GetStrippedCell(1, 2), "bold");
}

TEST(AccessTest, ZoomStaysWithinItsRangeAndGrowsSizes)
{
    TProStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(2);
    const int w1 = grid.ColWidths(1), h = grid.RowHeights(1);
    // A step that would leave the range is refused whole, not cut down to the limit: 11 leaves the
    // level at 0. In the loop below 3, 6 and 9 are accepted and the fourth step, to 12, is
    // refused.
    grid.Zoom(11);
    EXPECT_EQ(grid.ZoomLevel(), 0);
    EXPECT_EQ(grid.ColWidths(1), w1);
    for (int i = 0; i < 4; ++i)
        grid.Zoom(3);
    EXPECT_EQ(grid.ZoomLevel(), 9);
    EXPECT_EQ(grid.ColWidths(1), w1 + 9);
    EXPECT_EQ(grid.RowHeights(1), h + 9);
    // Sizes change by the step itself. With -4, column 0 would go from 3 to -1 and so is left
    // alone, while column 1 goes from w1 + 9 to w1 + 5.
    grid.SetColWidths(0, 3);
    grid.Zoom(-4);
    EXPECT_EQ(grid.ColWidths(0), 3) << "a width that would not stay positive keeps its size";
    EXPECT_EQ(grid.ColWidths(1), w1 + 5);
    EXPECT_EQ(TProStringGrid::GetVersionNr(), 0x02060000);
    EXPECT_EQ(TProStringGrid::GetVersionString(), "2.6.0.0 July, 2003");
}

TEST(ScrollTest, StretchColumnFillsTheClientWidth)
{
    TProStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.SetColWidths(0, 100);
    grid.SetColWidths(1, 120);
    grid.show();
    // The frame's width is added so that the viewport, not the widget, is 400 wide. The figures
    // below count on that.
    grid.resize(400 + (grid.width() - grid.viewport()->width()), 200);
    ASSERT_EQ(grid.viewport()->width(), 400);
    // -1 stands for the last column, here column 2. With stretching on it gets 400 - 100 - 120 - 1
    // = 179.
    grid.StretchColumn(-1);
    EXPECT_EQ(grid.ColWidths(2), grid.DefaultColWidth()) << "nothing without ColumnSize.Stretch";
    grid.ColumnSize()->SetStretch(true);
    grid.StretchColumn(-1);
    EXPECT_EQ(grid.ColWidths(2), 179);
    grid.StretchRightColumn();
    EXPECT_EQ(grid.ColWidths(2), 179);
    // Columns 0 and 1 now take 300 + 120 = 420 of the 400 pixels, so column 2 falls back to the
    // default width.
    grid.SetColWidths(0, 300);
    grid.StretchColumn(2);
    EXPECT_EQ(grid.ColWidths(2), grid.DefaultColWidth()) << "no room left";
    try {
        grid.StretchColumn(3);
        ADD_FAILURE() << "no exception";
    } catch (const EProGridError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "Stretch column index out of range");
    }
}

TEST(ScrollTest, ScrollInViewCentresACellFarAway)
{
    TProStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(1000);
    grid.SetFixedRows(1);
    grid.resize(300, 300);
    grid.show();
    const int visible = grid.VisibleRowCount();
    // Row 3 is in view from top row 1 only if at least three rows fit, which the next call needs.
    ASSERT_GT(visible, 2);
    grid.ScrollInView(1, 3);
    EXPECT_EQ(grid.TopRow(), 1) << "a visible cell changes nothing";
    grid.ScrollInView(1, 500);
    EXPECT_EQ(grid.Row(), 500);
    // The target has half a page above it: with 12 visible rows the top row would be 500 - 6 =
    // 494.
    EXPECT_EQ(grid.TopRow(), 500 - visible / 2);
    grid.ScrollInView(1, 999);
    EXPECT_EQ(grid.Row(), 999);
    EXPECT_LE(grid.TopRow(), 1000 - visible + 1);
    grid.ScrollInView(5, 1200); // beyond the grid
    EXPECT_EQ(grid.Row(), 999);
}

} // namespace
