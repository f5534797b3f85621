// Searching the cells: the typed prefix lookup, one cell's match under the find options, the
// scan order and direction of Find, continuing with FindNext, and the current-cell moves.
#include "components/grid/core/Progrid.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A grid of one fixed row and column around Cols x Rows data cells, all empty.
struct FindGrid {
    TProStringGrid grid;
    FindGrid(int cols, int rows)
    {
        grid.SetColCount(cols + 1);
        grid.SetRowCount(rows + 1);
        grid.SetFixedCols(1);
        grid.SetFixedRows(1);
    }
    std::vector<QPoint> Round(const QString& text, TFindParameters params, int calls)
    {
        std::vector<QPoint> got{grid.FindFirst(text, params)};
        while (int(got.size()) < calls)
            got.push_back(grid.FindNext());
        return got;
    }
};

TEST(FindTest, OneCellMatchesUnderTheOptions)
{
    struct Case {
        const char* needle;
        TFindParameters params;
        const char* cell;
        bool hit;
    };
    const Case cases[] = {
        {"abc", 0, "xABCx", true},
        {"abc", fnMatchCase, "xABCx", false},
        {"ABC", fnMatchCase, "xABCx", true},
        {"abc", fnMatchStart, "xABCx", false},
        {"abc", fnMatchStart, "ABCx", true},
        {"abc", fnMatchFull, "ABCx", false},
        {"abc", fnMatchFull, "aBc", true},
        {"", 0, "", false},
        {"", 0, "abc", false},
        {"\"\"", 0, "", true},
        {"\"\"", 0, "x", false},
        {"a*c", fnMatchRegular, "abc", true},
        {"a*c", fnMatchRegular, "abd", false},
        {"a*c", 0, "abc", false},
        {"bx", 0, "<b>b</b>x", false},
        {"bx", fnIgnoreHTMLTags, "<b>b</b>x", true},
        {"\"\"", fnIgnoreHTMLTags, "<i></i>", true},
    };
    for (const Case& c : cases) {
        FindGrid f(1, 1);
        f.grid.SetCells(1, 1, c.cell);
        const QPoint expected = c.hit ? QPoint(1, 1) : QPoint(-1, -1);
        EXPECT_EQ(f.grid.FindFirst(c.needle, c.params), expected) << c.needle << " in " << c.cell;

        // A wide search reads the wide text and applies the pattern and tag options to it too.
        FindGrid w(1, 1);
        w.grid.SetWideCells(1, 1, c.cell);
        QPoint start(-1, -1);
        EXPECT_EQ(w.grid.FindWide(start, c.needle, c.params), expected) << "wide: " << c.needle << " in " << c.cell;
    }
}

TEST(FindTest, ScanOrderDirectionAndCycling)
{
    // Hits at (2,1) (3,1) (2,2) (1,3) in a 3 x 3 area, none in its first or last cell (those
    // are the next test's).
    struct Case {
        const char* what;
        TFindParameters params;
        std::vector<QPoint> expected;
    };
    const QPoint none(-1, -1);
    const Case cases[] = {
        {"column by column", 0, {{1, 3}, {2, 1}, {2, 2}, {3, 1}, none, {1, 3}}},
        {"row by row", fnDirectionLeftRight, {{2, 1}, {3, 1}, {2, 2}, {1, 3}, none, {2, 1}}},
        {"column by column backward", fnBackward, {{3, 1}, {2, 2}, {2, 1}, {1, 3}, none, {3, 1}}},
        {"row by row backward", fnDirectionLeftRight | fnBackward, {{1, 3}, {2, 2}, {3, 1}, {2, 1}, none, {1, 3}}},
    };
    for (const Case& c : cases) {
        FindGrid f(3, 3);
        for (QPoint p : {QPoint(2, 1), QPoint(3, 1), QPoint(2, 2), QPoint(1, 3)})
            f.grid.SetCells(p.x(), p.y(), "hit");
        f.grid.SetCells(2, 0, "hit"); // a header: found only with fnIncludeFixed
        EXPECT_EQ(f.Round("HIT", c.params, int(c.expected.size())), c.expected) << c.what;
        EXPECT_EQ(f.grid.FindPos(), c.expected.back()) << c.what;
        EXPECT_EQ(f.grid.FindText(), "HIT") << c.what;
        EXPECT_EQ(f.grid.FindParams(), c.params) << c.what;
    }
}

TEST(FindTest, ARoundEndsWithTheMissWhereverItsLastHitStands)
{
    // A hit in the last cell a round searches (the bottom-right cell forward, the top-left one
    // backward, the end of the current row or column) is followed by the miss, then the round
    // starts again: a "find next until not found" loop ends.
    struct Case {
        const char* what;
        TFindParameters params;
        std::vector<QPoint> hits;
        std::vector<QPoint> expected;
    };
    const QPoint none(-1, -1);
    const Case cases[] = {
        {"column by column", 0, {{3, 3}, {2, 1}}, {{2, 1}, {3, 3}, none, {2, 1}}},
        {"row by row", fnDirectionLeftRight, {{3, 3}, {2, 1}}, {{2, 1}, {3, 3}, none, {2, 1}}},
        {"only the last cell", fnDirectionLeftRight, {{3, 3}}, {{3, 3}, none, {3, 3}, none}},
        {"column by column backward", fnBackward, {{1, 1}, {2, 3}}, {{2, 3}, {1, 1}, none, {2, 3}}},
        {"row by row backward", fnDirectionLeftRight | fnBackward, {{1, 1}, {2, 3}}, {{2, 3}, {1, 1}, none, {2, 3}}},
        {"current row", fnFindInCurrentRow, {{1, 2}, {3, 2}}, {{1, 2}, {3, 2}, none, {1, 2}}},
        {"current row, row by row", fnFindInCurrentRow | fnDirectionLeftRight, {{3, 2}}, {{3, 2}, none, {3, 2}}},
        {"current column, row by row", fnFindInCurrentCol | fnDirectionLeftRight, {{2, 1}, {2, 3}},
         {{2, 1}, {2, 3}, none, {2, 1}}},
    };
    for (const Case& c : cases) {
        FindGrid f(3, 3);
        f.grid.FocusCell(2, 2, true);
        for (QPoint p : c.hits)
            f.grid.SetCells(p.x(), p.y(), "hit");
        EXPECT_EQ(f.Round("hit", c.params, int(c.expected.size())), c.expected) << c.what;
    }
}

TEST(FindTest, BackwardFirstIsTheLastCellAndFixedCellsOnlyWhenAsked)
{
    FindGrid f(3, 3);
    for (int c = 0; c <= 3; ++c)
        for (int r = 0; r <= 3; ++r)
            f.grid.SetCells(c, r, "x");
    EXPECT_EQ(f.grid.FindFirst("x", fnBackward), QPoint(3, 3));
    EXPECT_EQ(f.grid.FindFirst("x", 0), QPoint(1, 1));
    EXPECT_EQ(f.grid.FindFirst("x", fnIncludeFixed), QPoint(0, 0));
    // From a fixed cell the scan starts in the data area instead of skipping a column.
    QPoint start(0, 2);
    EXPECT_EQ(f.grid.Find(start, "x", 0), QPoint(1, 1));

    f.grid.SetFixedFooters(1);
    f.grid.SetFixedRightCols(1);
    EXPECT_EQ(f.grid.FindFirst("x", fnBackward), QPoint(2, 2)) << "footer row and right fixed column skipped";
}

TEST(FindTest, GridsWithoutDataCellsFindNothing)
{
    // The framework keeps one row and one column that are not fixed, so a grid without data
    // cells is one without rows or columns.
    for (QSize size : {QSize(3, 0), QSize(0, 3)}) {
        TProStringGrid grid;
        grid.SetColCount(size.width());
        grid.SetRowCount(size.height());
        EXPECT_EQ(grid.FindFirst("", fnIncludeFixed), QPoint(-1, -1));
        EXPECT_EQ(grid.FindFirst("\"\"", fnIncludeFixed), QPoint(-1, -1));
        EXPECT_EQ(grid.FindNext(), QPoint(-1, -1));
        EXPECT_EQ(grid.Search(""), -1);
    }
    TProStringGrid oneRow;
    oneRow.SetColCount(3);
    oneRow.SetRowCount(1);
    oneRow.SetCells(1, 0, "X");
    EXPECT_EQ(oneRow.Search("X"), -1) << "a single row is never searched";
}

TEST(FindTest, AutoGotoAndCurrentRowOrColumn)
{
    FindGrid f(3, 3);
    for (QPoint p : {QPoint(1, 1), QPoint(3, 1), QPoint(2, 2), QPoint(3, 3)})
        f.grid.SetCells(p.x(), p.y(), "hit");
    f.grid.FocusCell(1, 1, true);

    EXPECT_EQ(f.grid.FindFirst("hit", fnAutoGoto | fnDirectionLeftRight | fnFindInCurrentRow), QPoint(1, 1));
    EXPECT_EQ(f.grid.FindNext(), QPoint(3, 1));
    EXPECT_EQ(f.grid.Col(), 3);
    EXPECT_EQ(f.grid.Row(), 1);

    f.grid.FocusCell(2, 1, true);
    EXPECT_EQ(f.grid.FindFirst("hit", fnAutoGoto | fnFindInCurrentCol), QPoint(2, 2));
    EXPECT_EQ(f.grid.Row(), 2);
    EXPECT_EQ(f.grid.Col(), 2);

    // Without fnAutoGoto the cursor stays.
    EXPECT_EQ(f.grid.FindFirst("hit", fnBackward), QPoint(3, 3));
    EXPECT_EQ(f.grid.Row(), 2);
}

TEST(FindTest, HiddenColumnsAreSkippedUnlessAsked)
{
    FindGrid f(3, 2);
    f.grid.SetCells(2, 1, "secret");
    f.grid.SetCells(3, 1, "secret");
    f.grid.HideColumn(2);
    // Displayed column 2 is stored column 3 now.
    EXPECT_EQ(f.grid.FindFirst("secret", 0), QPoint(2, 1));
    EXPECT_EQ(f.grid.FindNext(), QPoint(-1, -1));
    EXPECT_EQ(f.grid.FindFirst("secret", fnIncludeHiddenColumns), QPoint(2, 1));
    EXPECT_EQ(f.grid.FindNext(), QPoint(3, 1));
    // Going to a hidden column's hit moves the row only.
    f.grid.FocusCell(1, 2, true);
    EXPECT_EQ(f.grid.FindFirst("secret", fnIncludeHiddenColumns | fnAutoGoto), QPoint(2, 1));
    EXPECT_EQ(f.grid.Row(), 1);
    EXPECT_EQ(f.grid.Col(), 1);
    EXPECT_EQ(f.grid.FindNext(), QPoint(3, 1));
    EXPECT_EQ(f.grid.Col(), 2) << "stored column 3 is displayed column 2";
}

TEST(FindTest, SearchComparesAPrefixOfTheKeyColumn)
{
    FindGrid f(3, 3);
    f.grid.SetCells(1, 1, "zz");
    f.grid.SetCells(1, 2, "<b>abc</b>");
    f.grid.SetCells(3, 3, "abc");
    EXPECT_EQ(f.grid.Search("AB"), 2);
    EXPECT_EQ(f.grid.Search("ab"), -1) << "the caller upper-cases";
    EXPECT_EQ(f.grid.Search("ABCD"), -1);
    f.grid.SortSettings()->SetColumn(3);
    EXPECT_EQ(f.grid.Search("AB"), 2) << "the sort column is the key only while its indicator shows";
    f.grid.SortSettings()->SetShow(true);
    EXPECT_EQ(f.grid.Search("AB"), 3);
}

} // namespace
