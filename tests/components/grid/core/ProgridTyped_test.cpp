// Dates and times in cells, the print tables, column and range selections, the selection copied
// into the selection sets, hiding the selection and the fills.
#include "components/grid/core/Progrid.h"
#include "platform/DateTime.h"
#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"

#include <gtest/gtest.h>

namespace {

// A 5 x 6 grid with one fixed row and column; dates and times in the pinned numeric formats.
class TypedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The default settings are shared by the whole process. They are saved before being
        // replaced, and TearDown puts them back so that other tests see the machine's own.
        saved = platform::DefaultFormatSettings();
        platform::SetDefaultFormatSettings(platform::FormatSettings{});
        grid.resize(400, 300);
        grid.SetColCount(5);
        grid.SetRowCount(6);
        grid.SetFixedCols(1);
        grid.SetFixedRows(1);
    }
    void TearDown() override { platform::SetDefaultFormatSettings(saved); }
    platform::FormatSettings saved;
    TProStringGrid grid;
};

TEST_F(TypedTest, DatesRoundTripAndZeroDatesEmptyTheCellUnlessKept)
{
    EXPECT_FALSE(grid.KeepZeroDates());
    const double date = platform::EncodeDate(2024, 2, 29);
    grid.SetDates(1, 1, date);
    EXPECT_EQ(grid.Cells(1, 1), "2/29/2024");
    EXPECT_DOUBLE_EQ(grid.GetDates(1, 1), date);

    struct Case {
        double value;
        bool keep;
        QString expected;
    };
    // Without KeepZeroDates a value of 0 or below empties the cell, and 1 is written as a date.
    // With it, 0 is written as a date too.
    const Case cases[] = {
        {0, false, ""},
        {-3, false, ""},
        {0, true, platform::DateToStr(0)},
        {1, false, platform::DateToStr(1)},
    };
    for (const Case& c : cases) {
        // The cell starts with a text, so an empty result shows that SetDates cleared it and did
        // not just leave it alone.
        grid.SetCells(2, 1, "old");
        grid.SetKeepZeroDates(c.keep);
        grid.SetDates(2, 1, c.value);
        EXPECT_EQ(grid.Cells(2, 1), c.expected) << c.value << " keep " << c.keep;
    }
}

TEST_F(TypedTest, TimesRoundTripAndTextsThatAreNoDateOrTimeRaise)
{
    const double time = platform::EncodeTime(13, 45, 10, 0);
    grid.SetTimes(1, 1, time);
    EXPECT_EQ(grid.Cells(1, 1), "1:45:10 PM");
    // The value has gone through text and back, so it is compared with a small tolerance.
    EXPECT_NEAR(grid.GetTimes(1, 1), time, 1e-9);

    // An empty cell raises here too, unlike GetInts, which reads it as 0.
    for (const char* text : {"", "tomorrow", "32/45/2020", "12a"}) {
        grid.SetCells(2, 2, text);
        EXPECT_THROW(grid.GetDates(2, 2), platform::EConvertError) << text;
        // A failed read must leave the text as it was.
        EXPECT_EQ(grid.Cells(2, 2), text);
    }
    for (const char* text : {"", "noon", "25:99"}) {
        grid.SetCells(2, 2, text);
        EXPECT_THROW(grid.GetTimes(2, 2), platform::EConvertError) << text;
    }
}

TEST_F(TypedTest, PrintTablesCoverEveryColumnAndRefuseOthers)
{
    struct Case {
        int colCount;
        int col;
        bool valid;
    };
    // The tables hold at least 512 columns and grow with the grid: with 5 columns 511 is valid and
    // 512 is not, with 700 columns 699 is valid and 700 is not.
    const Case cases[] = {
        {5, 0, true},   {5, 511, true},   {5, 512, false},  {5, -1, false},
        {700, 699, true}, {700, 700, false}, {700, 600, true},
    };
    for (const Case& c : cases) {
        grid.SetColCount(c.colCount);
        if (!c.valid) {
            // Caught by hand because the message is checked as well as the type. ADD_FAILURE
            // reports the case where nothing is thrown.
            try {
                grid.GetPrintColWidth(c.col);
                ADD_FAILURE() << "no error for column " << c.col;
            } catch (const EProGridError& e) {
                EXPECT_STREQ(e.what(), "Columns is not in valid range");
            }
            EXPECT_THROW(grid.GetPrintColOffset(c.col), EProGridError) << c.col;
            EXPECT_THROW(grid.SetPrintColWidth(c.col, 1), EProGridError) << c.col;
            continue;
        }
        // The valid cases use four different columns, so a value written by an earlier case cannot
        // turn up here.
        EXPECT_EQ(grid.GetPrintColWidth(c.col), 0) << "not yet printed";
        // Width and offset get different values, 551 and 3577 for column 511, so a mix-up of the
        // two tables would show.
        grid.SetPrintColWidth(c.col, 40 + c.col);
        grid.SetPrintColOffset(c.col, 7 * c.col);
        EXPECT_EQ(grid.GetPrintColWidth(c.col), 40 + c.col);
        EXPECT_EQ(grid.GetPrintColOffset(c.col), 7 * c.col);
    }
}

TEST_F(TypedTest, SelectColsSpansTheDataRowsOrFillsTheColumnSet)
{
    // The second argument is a count: two columns from 2 are columns 2 and 3. The rows run from
    // the first data row 1 to the last row 5.
    grid.SelectCols(2, 2);
    EXPECT_EQ(grid.Selection(), (TGridRect{2, 1, 3, 5}));
    EXPECT_EQ(grid.GetColSelectCount(), 0);

    // From here SelectCols marks columns in the set, where before it moved the selection rectangle
    // and left the set empty.
    grid.MouseActions()->SetDisjunctColSelect(true);
    grid.SelectCols(3, 5); // columns past the last are left out
    EXPECT_EQ(grid.GetColSelectCount(), 2);
    EXPECT_TRUE(grid.GetColSelect(3));
    EXPECT_TRUE(grid.GetColSelect(4));
    grid.ClearColSelect();
    EXPECT_EQ(grid.GetColSelectCount(), 0);
}

TEST_F(TypedTest, SelectRangePutsTheCursorOnItsEndCorner)
{
    // SelectRange takes both columns first and then both rows, while TGridRect lists left, top,
    // right, bottom. So 1, 3, 2, 4 becomes {1, 2, 3, 4}.
    grid.SelectRange(1, 3, 2, 4);
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 2, 3, 4}));
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_EQ(grid.Row(), 4);
}

TEST_F(TypedTest, SelectionCopiedIntoTheSelectionSets)
{
    struct Case {
        bool all;
        std::vector<bool> rows; // flags of rows 1..5 afterwards; row 5 was set beforehand
    };
    // The flag decides about rows outside the selection: true clears row 5, false leaves it set.
    // The selected rows 2 and 3 are set either way.
    const Case cases[] = {
        {true, {false, true, true, false, false}},
        {false, {false, true, true, false, true}},
    };
    for (const Case& c : cases) {
        // The flags outlive a case, so each one starts from an empty set with just row 5 marked.
        grid.ClearRowSelect();
        grid.SetRowSelect(5, true);
        grid.SelectRange(1, 2, 2, 3);
        grid.SelectToRowSelect(c.all);
        for (int r = 1; r <= 5; ++r)
            EXPECT_EQ(grid.GetRowSelect(r), c.rows[static_cast<size_t>(r - 1)]) << "row " << r << " all " << c.all;
        EXPECT_FALSE(grid.GetRowSelect(0)) << "fixed rows are never touched";

        // The same rule for columns: the selection spans columns 2 and 3, and column 4 is marked
        // beforehand.
        grid.ClearColSelect();
        grid.SetColSelect(4, true);
        grid.SelectRange(2, 3, 1, 1);
        grid.SelectToColSelect(c.all);
        EXPECT_FALSE(grid.GetColSelect(1));
        EXPECT_TRUE(grid.GetColSelect(2));
        EXPECT_TRUE(grid.GetColSelect(3));
        EXPECT_EQ(grid.GetColSelect(4), !c.all);
    }
}

TEST_F(TypedTest, PersistentRowSetTakesRealRowsPastHiddenOnes)
{
    // In persistent mode the flags belong to real rows. With row 2 hidden, display row 2 must be
    // translated to real row 3 before its flag is set.
    grid.MouseActions()->SetRowSelectPersistent(true);
    grid.HideRow(2);
    grid.SelectRange(1, 1, 2, 2); // display row 2 is real row 3
    grid.SelectToRowSelect(true);
    EXPECT_TRUE(grid.GetRowSelect(3));
    // Taking the display row as it stands would have marked the hidden row instead.
    EXPECT_FALSE(grid.GetRowSelect(2));
}

TEST_F(TypedTest, HiddenSelectionComesBackOrFallsToTheFirstNormalCell)
{
    grid.SelectRange(2, 3, 2, 4);
    grid.HideSelection();
    EXPECT_TRUE(grid.SelectionHidden());
    // Column count and row count, each one past the last index, so no cell of the grid lies
    // inside.
    EXPECT_EQ(grid.Selection(), (TGridRect{5, 6, 5, 6})) << "off the grid";
    grid.HideSelection(); // a second hide keeps the first rectangle
    grid.UnHideSelection();
    EXPECT_FALSE(grid.SelectionHidden());
    EXPECT_EQ(grid.Selection(), (TGridRect{2, 2, 3, 4}));

    grid.HideSelection();
    // Rows 0..3 remain, so the kept rectangle {2, 2, 3, 4} comes back with its bottom cut from 4
    // to 3.
    grid.SetRowCount(4); // the rectangle's bottom is gone, its top stays
    grid.UnHideSelection();
    EXPECT_EQ(grid.Selection(), (TGridRect{2, 2, 3, 3}));

    grid.SelectRange(2, 3, 3, 3);
    grid.HideSelection();
    // Rows 0..2 remain and the kept rectangle lay on row 3. With nothing left to cut, the
    // selection falls to the first cell after the fixed row and column.
    grid.SetRowCount(3); // the whole rectangle is gone
    grid.UnHideSelection();
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 1, 1}));
}

// Counts the bulk loads the fills report.
class LoadCountingGrid : public TProStringGrid {
public:
    int loads = 0;
    // Replaces the base method without calling it, so here a report does nothing but count.
    void CellsLoaded() override { ++loads; }
};

TEST(FillTest, FillsCoverTheRangeRuleAndReportTheLoad)
{
    struct Case {
        bool fixed;
        int footers;
        int rightCols;
        TGridRect filled;
    };
    // Without the fixed flag the fill leaves out fixed rows and columns, footers and fixed right
    // columns: one footer and one right column end it at column 3 and row 4. With the flag it
    // covers the whole grid.
    const Case cases[] = {
        {false, 0, 0, {1, 1, 4, 5}},
        {true, 0, 0, {0, 0, 4, 5}},
        {false, 1, 1, {1, 1, 3, 4}},
        {true, 1, 1, {0, 0, 4, 5}},
    };
    for (const Case& c : cases) {
        // A new grid for each case, so the load count starts at 0 and no earlier footer setting
        // remains.
        LoadCountingGrid grid;
        grid.SetColCount(5);
        grid.SetRowCount(6);
        grid.SetFixedCols(1);
        grid.SetFixedRows(1);
        grid.SetFixedFooters(c.footers);
        grid.SetFixedRightCols(c.rightCols);
        // The marker shows which cells a fill left alone.
        for (int r = 0; r < 6; ++r)
            for (int col = 0; col < 5; ++col)
                grid.SetCells(col, r, "-");

        grid.LinearFill(c.fixed);
        for (int r = 0; r < 6; ++r)
            for (int col = 0; col < 5; ++col) {
                const bool inside = col >= c.filled.Left && col <= c.filled.Right && r >= c.filled.Top &&
                                    r <= c.filled.Bottom;
                // The text holds the row first and the column second, the reverse of the argument
                // order of Cells.
                EXPECT_EQ(grid.Cells(col, r), inside ? QStringLiteral("%1:%2").arg(r).arg(col) : QString("-"))
                    << col << "," << r << " fixed " << c.fixed;
            }
        grid.TextFill(c.fixed, "x");
        EXPECT_EQ(grid.Cells(c.filled.Right, c.filled.Bottom), "x");
        // LinearFill and TextFill report one load each, however many cells they write.
        EXPECT_EQ(grid.loads, 2);
    }
}

TEST(FillTest, RandomFillStaysBelowItsBound)
{
    TProStringGrid grid;
    grid.SetColCount(6);
    grid.SetRowCount(20);
    // The bound itself is excluded: 1 allows nothing but 0, and 3 allows 0, 1 and 2.
    for (int max : {1, 3}) {
        grid.RandomFill(false, max);
        for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
            for (int c = grid.FixedCols(); c < grid.ColCount(); ++c) {
                const int v = grid.GetInts(c, r);
                EXPECT_TRUE(v >= 0 && v < max) << v;
            }
    }
    grid.RandomFill(false, 0); // no numbers to draw from: zeros, no failure
    EXPECT_EQ(grid.Cells(1, 1), "0");
}

TEST(FillTest, LinearFillWritesThroughHiddenColumnsToTheShownOnes)
{
    TProStringGrid grid;
    grid.SetColCount(4);
    grid.SetRowCount(3);
    grid.HideColumn(2);
    grid.LinearFill(false);
    // The text carries the display column, not the real one: the cell reads "1:2" although it is
    // stored in real column 3.
    EXPECT_EQ(grid.Cells(3, 1), "1:2") << "display column 2 is real column 3";
    EXPECT_EQ(grid.Cells(2, 1), "") << "the hidden column is left alone";
}

} // namespace
