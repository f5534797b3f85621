// Typed cells, column and row statistics, the selection as text, numbering, sizing rows to
// lines and swapping rows and columns.
#include "components/grid/core/GridColor.h"
#include "components/grid/core/Progrid.h"
#include "support/CommaMachine.h"

#include <QFontMetrics>
#include <cmath>
#include <gtest/gtest.h>

namespace {
// The texts below are those of a machine that writes a decimal point.
const bool kPointSettings = support::UsePointSettings();

// A 4 x 6 grid with one fixed row and column, so the data cells are columns 1..3 and rows 1..5.
// The framework builds a new fixture for each test, so limits and formats set in one do not reach
// the next.
class StatsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.SetColCount(4);
        grid.SetRowCount(6);
        grid.SetFixedRows(1);
        grid.SetFixedCols(1);
    }
    TProStringGrid grid;
};

TEST_F(StatsTest, TypedCellsReadEmptyAsZeroAndRefuseWords)
{
    EXPECT_EQ(grid.GetInts(1, 1), 0);
    grid.SetCells(1, 1, "12a");
    EXPECT_THROW(grid.GetInts(1, 1), EProGridError);
    EXPECT_DOUBLE_EQ(grid.GetFloats(1, 1), 12); // separators and trailing text go first
    // Two decimal points still make no number once separators and trailing text are gone, so this
    // text raises where "12a" gave 12.
    grid.SetCells(1, 1, "1.2.3");
    EXPECT_THROW(grid.GetFloats(1, 1), EProGridError);
    grid.SetFloats(1, 1, 3.14159);
    EXPECT_EQ(grid.Cells(1, 1), "3.14");
    // With the point settings the comma is a thousands separator and is dropped before reading.
    grid.SetCells(1, 1, "1,234.5");
    EXPECT_DOUBLE_EQ(grid.GetFloats(1, 1), 1234.5);
    // A format that does not fit a number must not be trusted with it.
    grid.SetFloatFormat("%s%s%d");
    grid.SetFloats(1, 2, 2.5);
    EXPECT_EQ(grid.Cells(1, 2), "2.50");
}

// One column of texts and the statistics expected for rows from..to, both ends included. A from
// above to stands for an empty range.
struct RangeCase {
    const char* name;
    QStringList column;
    int from, to;
    double sum, avg, min, max;
};

TEST_F(StatsTest, ColumnStatisticsOverRanges)
{
    // An empty cell adds 0 to the sum but still counts in the divisor: 4 + 0 - 2 = 2 over three
    // rows gives 2/3.
    const std::vector<RangeCase> cases = {
        {"all rows", {"1", "2", "3", "4", "5"}, 1, 5, 15, 3, 1, 5},
        {"empty counts 0", {"4", "", "-2", "1", "1"}, 1, 3, 2, 2.0 / 3, -2, 4},
        {"empty range", {"1", "2", "3", "4", "5"}, 3, 2, 0, 0, 0, 0},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // List index 0 goes to row 1, below the fixed row. Each case fills the five data rows, so
        // no text of the case before remains.
        for (int i = 0; i < c.column.size(); ++i)
            grid.SetCells(2, i + 1, c.column[i]);
        EXPECT_DOUBLE_EQ(grid.ColumnSum(2, c.from, c.to), c.sum);
        EXPECT_DOUBLE_EQ(grid.ColumnAvg(2, c.from, c.to), c.avg);
        // Minimum and maximum are not checked for the empty range; sum and average must be 0
        // there, without a division by zero rows.
        if (c.to >= c.from) {
            EXPECT_DOUBLE_EQ(grid.ColumnMin(2, c.from, c.to), c.min);
            EXPECT_DOUBLE_EQ(grid.ColumnMax(2, c.from, c.to), c.max);
        }
    }
    // One unreadable cell inside the range makes the whole sum raise instead of being skipped.
    grid.SetCells(2, 3, "1.2.3");
    EXPECT_THROW(grid.ColumnSum(2, 1, 5), EProGridError);
}

TEST_F(StatsTest, RowStatistics)
{
    grid.SetCells(1, 2, "7.5");
    grid.SetCells(2, 2, "2.5");
    grid.SetCells(3, 2, "-1");
    // The row comes first, then the first and last column. A range of one column gives that cell's
    // own value.
    EXPECT_DOUBLE_EQ(grid.RowAvg(2, 1, 1), 7.5);
    EXPECT_DOUBLE_EQ(grid.RowSum(2, 1, 3), 9);
    EXPECT_DOUBLE_EQ(grid.RowMin(2, 1, 3), -1);
    EXPECT_DOUBLE_EQ(grid.RowMax(2, 1, 3), 7.5);
}

TEST_F(StatsTest, SelectedTextJoinsCellsByTabAndRowsByCrLf)
{
    grid.SetCells(1, 1, "a");
    grid.SetCells(2, 1, "b");
    grid.SetCells(1, 2, "c");
    grid.SetCells(2, 2, "d");
    // The rectangle is left, top, right, bottom. The line break stands between rows, so none
    // follows the last one.
    grid.SetSelection(TGridRect{1, 1, 2, 2});
    EXPECT_EQ(grid.SelectedText(), "a\tb\r\nc\td");
}

struct NumberingCase {
    const char* name;
    bool reverse;
    int offset, skip, footers;
    QStringList want; // rows 1..5
};

TEST_F(StatsTest, AutoNumberColumn)
{
    const std::vector<NumberingCase> cases = {
        {"plain", false, 0, 0, 0, {"1", "2", "3", "4", "5"}},
        {"skip one", false, 0, 1, 0, {"", "2", "3", "4", "5"}},
        {"offset", false, 10, 0, 0, {"11", "12", "13", "14", "15"}},
        {"reverse before the footer", true, 0, 0, 1, {"4", "3", "2", "1", ""}},
    };
    for (const NumberingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without clearing, a row that the case leaves blank would still show the number of the
        // case before.
        grid.ClearCols(1, 1);
        grid.SetNumberingReverse(c.reverse);
        grid.SetNumberingOffset(c.offset);
        // A skipped row stays empty but keeps its place in the count: with one skipped, row 2
        // still gets 2.
        grid.SetNumberingSkip(c.skip);
        // With one footer, row 5 is left out, so reverse numbering starts at 4 in row 1 and ends
        // at 1 in row 4.
        grid.SetFixedFooters(c.footers);
        grid.AutoNumberCol(1);
        QStringList got;
        for (int r = 1; r <= 5; ++r)
            got << grid.Cells(1, r);
        EXPECT_EQ(got, c.want);
    }
}

TEST_F(StatsTest, SizeToLinesUsesTheLineHeightAndLimits)
{
    // Measured from the grid's own font, so the test does not depend on the machine. The eighth is
    // an integer division: a height of 16 gives 16 + 2 = 18 a line and 54 for three.
    const int h = QFontMetrics(GridQFont(grid.Font())).boundingRect("gh").height();
    grid.SizeToLines(2, 3, 0);
    EXPECT_EQ(grid.RowHeights(2), (h + h / 8) * 3);
    grid.SetMaxRowHeight(30);
    grid.SizeToLines(2, 3, 0);
    EXPECT_EQ(grid.RowHeights(2), 30);
}

TEST_F(StatsTest, SizeToWidthFitsTheWidestTextWithinLimits)
{
    grid.SetCells(2, 3, QString(40, 'W'));
    grid.SetColWidths(2, 10);
    grid.SizeToWidth(2, false);
    EXPECT_GT(grid.ColWidths(2), 100);
    const int fitted = grid.ColWidths(2);
    // Wider than the text needs, so a plain fit would narrow the column again.
    grid.SetColWidths(2, fitted + 50);
    grid.SizeToWidth(2, true); // only grows
    EXPECT_EQ(grid.ColWidths(2), fitted + 50);
    // The limit wins over the text, which needs more than 100.
    grid.SetMaxColWidth(60);
    grid.SizeToWidth(2, false);
    EXPECT_EQ(grid.ColWidths(2), 60);
}

TEST_F(StatsTest, SwapRowsMovesHeightsAndColoursWithTexts)
{
    grid.SetCells(1, 1, "first");
    grid.SetRowHeights(1, 40);
    grid.SetColors(1, 1, 0x0000FF);
    grid.SetCells(1, 4, "fourth");
    grid.SwapRows(1, 4);
    EXPECT_EQ(grid.Cells(1, 4), "first");
    EXPECT_EQ(grid.RowHeights(4), 40);
    EXPECT_EQ(grid.Colors(1, 4), TColor(0x0000FF));
    EXPECT_EQ(grid.Cells(1, 1), "fourth");
}

TEST_F(StatsTest, SwapColumnsCarriesTheSortColumn)
{
    grid.SetCells(1, 1, "one");
    grid.SetCells(3, 1, "three");
    grid.SetColWidths(1, 33);
    // The sort column must follow its contents: after columns 1 and 3 change places, sorting by
    // the same data means column 3.
    grid.SortSettings()->SetColumn(1);
    grid.SwapColumns(1, 3);
    EXPECT_EQ(grid.Cells(3, 1), "one");
    EXPECT_EQ(grid.Cells(1, 1), "three");
    EXPECT_EQ(grid.ColWidths(3), 33);
    EXPECT_EQ(grid.SortSettings()->Column(), 3);
}

} // namespace
