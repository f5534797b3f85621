// Grouping: the layout of header and summary rows, their merges and colours, ungrouping, the
// group calculations over data rows only, statistics of a grouped grid and the footer row.
#include "components/grid/core/Progrid.h"
#include "support/CommaMachine.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <optional>

namespace {
// The texts below are those of a machine that writes a decimal point.
const bool kPointSettings = support::UsePointSettings();

// One fixed row and one fixed column; column 1 holds the group key, column 2 a number and
// column 3 an id, so a test can follow each row.
class GroupTest : public ::testing::Test {
protected:
    // Row i + 1 receives keys[i] and the id "id" + i, so an id names a row's place in the input
    // even after sorting. Without values the number column holds i as well; a non-empty values
    // list must be at least as long as keys, because it is indexed for each key. Nothing here
    // ungroups, so a test that fills a second time has to undo its grouping first.
    void Fill(const QStringList& keys, const QList<int>& values = {})
    {
        grid.SetColCount(4);
        grid.SetRowCount(int(keys.size()) + 1);
        grid.SetFixedRows(1);
        grid.SetFixedCols(1);
        grid.SetCells(1, 0, "Key");
        grid.SetCells(2, 0, "Value");
        for (int i = 0; i < keys.size(); ++i) {
            grid.SetCells(1, i + 1, keys[i]);
            grid.SetCells(2, i + 1, QString::number(values.isEmpty() ? i : values[i]));
            grid.SetCells(3, i + 1, QStringLiteral("id%1").arg(i));
        }
    }
    // Each row as "H:text" (node row), "S" (summary row) or its id.
    QStringList Layout(int idCol = 2)
    {
        // The default idCol suits a grid grouped by column 1: removing that column moves the ids
        // from column 3 to column 2, and the header texts end up in column 1.
        QStringList out;
        for (int r = grid.FixedRows(); r < grid.RowCount(); ++r) {
            // The span is appended to the header text, so a header "A" over two data rows reads
            // "H:A/3": the header counts itself.
            if (grid.IsNode(r))
                out << "H:" + grid.Cells(1, r) + "/" + QString::number(grid.GetNodeSpan(r));
            else if (grid.IsSummary(r))
                out << "S";
            else
                out << grid.Cells(idCol, r);
        }
        return out;
    }
    // GoogleTest builds a new fixture for each test, so grouping never leaks from one test to
    // another; loops inside one test share this grid and must reset it themselves.
    TProStringGrid grid;
};

TEST_F(GroupTest, HeadersBeforeEachRunAndTheColumnRemoved)
{
    // Sorting must keep the input order among equal keys: A owns inputs 1 and 3, B owns 0 and 2,
    // and the ids are expected in just that order below their headers.
    Fill({"B", "A", "B", "A"});
    grid.Group(1);
    EXPECT_EQ(grid.GroupColumn(), 1);
    EXPECT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.Cells(1, 0), "Value");
    EXPECT_EQ(Layout(), (QStringList{"H:A/3", "id1", "id3", "H:B/3", "id0", "id2"}));
    EXPECT_EQ(grid.Row(), 1);
}

// The grouping walk inserting one row per step, as a straightforward rendering to compare with.
void WalkGroup(TProStringGrid& g, int col)
{
    // The text column is never the group column, so the header text survives the removal of col at
    // the end. With one fixed column, grouping by 2 writes to column 3, which then becomes 2;
    // grouping by 1 writes to column 2, which then becomes 1.
    const int textCol = g.FixedCols() + 1 == col ? g.FixedCols() + 2 : g.FixedCols() + 1;
    // The walk only compares neighbouring rows, so equal keys must be made adjacent first;
    // otherwise one key would get several headers.
    g.SortSettings()->SetColumn(col);
    g.QSort();
    const bool summary = g.Grouping()->Summary();
    // An optional rather than an empty string, so that a first key that is itself empty still
    // opens a group.
    std::optional<QString> remembered;
    // r is the row being examined and h the header row of the group still open, with -1 before the
    // first group.
    int r = g.FixedRows(), h = -1;
    // The row count is read again on every pass because the body inserts rows; footer rows stay
    // outside the groups.
    while (r <= g.RowCount() - 1 - g.FixedFooters()) {
        // A changed key closes the open group, if there is one, and then opens the next one at r.
        if (!remembered || g.Cells(col, r) != *remembered) {
            if (h >= 0) {
                // The first group has no group before it that still needs a summary row, so only
                // its node is added. Its span r - h covers the header and its data rows.
                if (!summary || g.FixedRows() >= h) {
                    g.AddNode(h, r - h);
                } else {
                    // The summary of the previous group is inserted only now, just above the
                    // header of the group being closed. That pushes the header to h + 1 and the
                    // row under examination to r + 1. The span is taken before r is advanced,
                    // hence the + 1: with h = 4 and r = 7 the header moves to 5 and the span is
                    // still 3.
                    g.InsertRows(h, 1);
                    g.AddSummary(h);
                    ++h;
                    g.AddNode(h, r - h + 1);
                    ++r;
                }
            }
            // The new row pushes the key row down to r + 1, which is why the header text is read
            // from there. After the increment r points at that data row again.
            g.InsertRows(r, 1);
            g.SetCells(textCol, r, g.Cells(col, r + 1));
            h = r;
            ++r;
        }
        remembered = g.Cells(col, r);
        ++r;
    }
    // The last group has no following key to close it. It first gets the summary of the group
    // before it, as in the loop, then its node, then its own summary at r, directly after its last
    // data row and before any footer. Keys a and b under one fixed row give header, a, summary,
    // header, b, summary in rows 1 to 6.
    if (h >= 0) {
        if (summary && h > g.FixedRows()) {
            g.InsertRows(h, 1);
            g.AddSummary(h);
            ++h;
            ++r;
        }
        g.AddNode(h, r - h);
        if (summary) {
            g.InsertRows(r, 1);
            g.AddSummary(r);
        }
    }
    // The column goes last, since the loop reads its keys on every step and the header texts are
    // copied from it.
    g.RemoveCols(col, 1);
}

TEST(GroupReference, GroupGivesTheRowsSpansAndTextsOfTheWalk)
{
    // The fixed seed makes every run draw the same grids, so the round number in a failure message
    // is enough to reproduce it.
    QRandomGenerator rng(108);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        // Up to 30 rows share at most 6 keys, so the rounds cover single groups, groups of one row
        // and long runs.
        const int rows = 1 + int(rng.bounded(30)), keys = 1 + int(rng.bounded(6));
        // Column 0 holds the nodes: grouped by it, the walk would remove them with it.
        const int fixedCols = int(rng.bounded(2)), col = std::max(1, fixedCols + int(rng.bounded(3)));
        const bool summary = rng.bounded(2);
        TProStringGrid fast, walk;
        for (TProStringGrid* g : {&fast, &walk}) {
            g->SetColCount(5);
            g->SetRowCount(rows + 1);
            g->SetFixedRows(1);
            g->SetFixedCols(fixedCols);
            g->Grouping()->SetSummary(summary);
        }
        for (int r = 1; r <= rows; ++r) {
            // The key is drawn once and written to both grids. The other cells hold "column:row",
            // unique within the grid, so a row that lands in the wrong place or order shows up in
            // the cell comparison.
            const QString key = QString(QChar('a' + int(rng.bounded(keys))));
            for (TProStringGrid* g : {&fast, &walk})
                for (int c = 0; c < 5; ++c)
                    g->SetCells(c, r, c == col ? key : QStringLiteral("%1:%2").arg(c).arg(r));
        }
        fast.Group(col);
        WalkGroup(walk, col);
        // These are assertions rather than expectations because the loops below index both grids
        // by the size of walk.
        ASSERT_EQ(fast.RowCount(), walk.RowCount());
        ASSERT_EQ(fast.ColCount(), walk.ColCount());
        for (int r = 0; r < walk.RowCount(); ++r) {
            ASSERT_EQ(fast.IsNode(r), walk.IsNode(r)) << r;
            ASSERT_EQ(fast.IsSummary(r), walk.IsSummary(r)) << r;
            if (walk.IsNode(r)) {
                ASSERT_EQ(fast.GetNodeSpan(r), walk.GetNodeSpan(r)) << r;
            }
            for (int c = 0; c < walk.ColCount(); ++c)
                ASSERT_EQ(fast.Cells(c, r), walk.Cells(c, r)) << c << "," << r;
        }
    }
}

TEST_F(GroupTest, WithSummaryEveryGroupEndsWithItsSummaryRow)
{
    for (const QStringList& keys : {QStringList{"B", "A", "B", "A"}, QStringList{"x", "x"},
                                    QStringList{"c", "b", "a", "b"}}) {
        SCOPED_TRACE(keys.join(",").toStdString());
        // The previous pass leaves the grid grouped with its key column removed, so it is undone
        // before Fill sets the sizes and writes by the original column numbers.
        grid.UnGroup();
        Fill(keys);
        grid.Grouping()->SetSummary(true);
        grid.Group(1);
        const QStringList layout = Layout();
        int groups = 0;
        for (int i = 0; i < layout.size(); ++i) {
            if (!layout[i].startsWith("H:"))
                continue;
            ++groups;
            // The span counts the header and its data rows but not the summary, so i + span is the
            // summary's place. "H:A/3" at index 0 puts it at index 3.
            const int span = layout[i].section('/', 1).toInt();
            ASSERT_LT(i + span, layout.size());
            EXPECT_EQ(layout[i + span], "S") << i;
        }
        EXPECT_EQ(layout.last(), "S");
        // Each group adds a header and a summary: c, b, a, b form three groups, so 4 keys give 4 +
        // 2 * 3 = 10 rows.
        EXPECT_EQ(layout.size(), keys.size() + 2 * groups);
    }
}

TEST_F(GroupTest, HeaderAndSummaryStyling)
{
    // Two groups of one row each give header, data, summary in rows 1 to 3 and again in rows 4 to
    // 6, so row 1 is a header and row 3 a summary.
    Fill({"A", "B"});
    grid.Grouping()->SetSummary(true);
    grid.Grouping()->SetMergeHeader(true);
    grid.Grouping()->SetHeaderColor(0x00FF00);
    grid.Grouping()->SetHeaderColorTo(0x0000FF);
    grid.Grouping()->SetHeaderTextColor(0xFFFFFF);
    grid.Grouping()->SetSummaryColor(0x123456);
    grid.Grouping()->SetSummaryTextColor(0x654321);
    grid.Group(1);
    // Header rows: one block from the text column to the last column, coloured in its base cell.
    EXPECT_EQ(grid.FullCell(1, 1).Left, 1);
    EXPECT_EQ(grid.FullCell(1, 1).Right, grid.ColCount() - 1);
    EXPECT_EQ(grid.Colors(1, 1), TColor(0x00FF00));
    EXPECT_EQ(grid.ColorsTo(1, 1), TColor(0x0000FF));
    EXPECT_EQ(grid.FontColors(1, 1), TColor(0xFFFFFF));
    // Summary rows without MergeSummary: the whole row (normal columns) coloured, nothing merged.
    ASSERT_TRUE(grid.IsSummary(3));
    EXPECT_FALSE(grid.IsMergedCell(1, 3));
    for (int c = grid.FixedCols(); c < grid.ColCount(); ++c) {
        EXPECT_EQ(grid.Colors(c, 3), TColor(0x123456)) << c;
        EXPECT_EQ(grid.FontColors(c, 3), TColor(0x654321)) << c;
    }
}

TEST_F(GroupTest, UnGroupBringsBackTheColumnInGroupOrder)
{
    for (bool summary : {false, true})
        for (bool merge : {false, true}) {
            SCOPED_TRACE(testing::Message() << "summary " << summary << " merge " << merge);
            Fill({"B", "A", "B", "A", "C"});
            grid.Grouping()->SetSummary(summary);
            grid.Grouping()->SetMergeHeader(merge);
            grid.Grouping()->SetMergeSummary(merge);
            grid.Group(1);
            // Ungrouping starts from contracted nodes, so it must also bring back the data rows
            // they hide; the row count of 6 below checks that.
            grid.ContractAll();
            grid.UnGroup();
            EXPECT_EQ(grid.GroupColumn(), -1);
            EXPECT_EQ(grid.ColCount(), 4);
            EXPECT_EQ(grid.RowCount(), 6);
            EXPECT_EQ(grid.Cells(1, 0), "Key");
            // The rows stay sorted by key after ungrouping, with the input order kept inside each
            // key; the original order is not restored.
            const QStringList keys{"A", "A", "B", "B", "C"}, ids{"id1", "id3", "id0", "id2", "id4"};
            for (int r = 1; r < grid.RowCount(); ++r) {
                EXPECT_EQ(grid.Cells(1, r), keys[r - 1]) << r;
                EXPECT_EQ(grid.Cells(3, r), ids[r - 1]) << r;
                EXPECT_FALSE(grid.IsNode(r) || grid.IsSummary(r) || grid.IsMergedCell(2, r)) << r;
            }
            EXPECT_FALSE(grid.HasNodes());
        }
}

TEST_F(GroupTest, UnGroupReadsTheHeaderTextWhereGroupWroteIt)
{
    // Grouped by column FixedCols+1, the headers go one column further (FixedCols+2), which is
    // column 2 once the group column is gone; UnGroup must read them there.
    Fill({"q", "p"});
    // Fill gave q the number 0 and p the number 1, so grouping by the number column puts "0" in
    // the first header.
    grid.Group(2);
    EXPECT_EQ(grid.Cells(2, 1), "0");
    grid.UnGroup();
    EXPECT_EQ(grid.Cells(2, 1), "0");
    EXPECT_EQ(grid.Cells(2, 2), "1");
    grid.Group(1); // the text column is FixedCols+1, column 1 once the group column is gone
    EXPECT_EQ(grid.Cells(1, 1), "p");
    grid.UnGroup();
    EXPECT_EQ(grid.Cells(1, 1), "p");
    EXPECT_EQ(grid.Cells(1, 2), "q");
}

TEST_F(GroupTest, SetGroupColumnValues)
{
    Fill({"b", "a"});
    // Column 0 is a fixed column in this fixture, so it is refused as a key and the grid stays as
    // it was.
    grid.SetGroupColumn(0);
    EXPECT_EQ(grid.GroupColumn(), -1);
    EXPECT_EQ(grid.RowCount(), 3);
    grid.SetGroupColumn(-5);
    EXPECT_EQ(grid.GroupColumn(), -1);
    grid.SetGroupColumn(1);
    EXPECT_EQ(grid.GroupColumn(), 1);
    // The heading row, two data rows and a header for each of the two keys make 5.
    EXPECT_EQ(grid.RowCount(), 5);
    grid.SetGroupColumn(1); // grouped again: ungrouped first, the same layout
    EXPECT_EQ(grid.RowCount(), 5);
    grid.SetGroupColumn(-1);
    EXPECT_EQ(grid.GroupColumn(), -1);
    EXPECT_EQ(grid.RowCount(), 3);
}

// Without fixed columns, column 0 is a key like any other: its group undoes, and grouping again
// (by another column, or by SetGroupColumn) starts from the ungrouped table.
TEST(GroupFirstColumn, GroupOnColumnZeroUndoesAndRegroupsFromTheTable)
{
    // Letters and numbers each occur twice, so either column forms two groups of two, while the
    // third column identifies the row.
    const QList<QStringList> table{{"b", "1", "x"}, {"a", "2", "y"}, {"b", "2", "z"}, {"a", "1", "w"}};
    auto fill = [&](TProStringGrid& g) {
        g.SetColCount(3);
        g.SetRowCount(int(table.size()) + 1);
        g.SetFixedRows(1);
        g.SetFixedCols(0);
        g.SetCells(0, 0, "K");
        g.SetCells(1, 0, "N");
        g.SetCells(2, 0, "Id");
        for (int r = 0; r < table.size(); ++r)
            for (int c = 0; c < 3; ++c)
                g.SetCells(c, r + 1, table[r][c]);
    };
    // The data rows as "key/number/id", in the grid's order.
    auto rows = [](TProStringGrid& g) {
        QStringList out;
        for (int r = g.FixedRows(); r < g.RowCount(); ++r)
            out << g.Cells(0, r) + "/" + g.Cells(1, r) + "/" + g.Cells(2, r);
        // Sorting makes the comparison check that each row survives intact, whatever order the
        // regrouping left them in.
        out.sort();
        return out;
    };
    const QStringList whole{"a/1/w", "a/2/y", "b/1/x", "b/2/z"};
    for (const bool bySetter : {false, true}) {
        SCOPED_TRACE(bySetter ? "SetGroupColumn" : "Group/UnGroup");
        TProStringGrid grid;
        fill(grid);
        bySetter ? grid.SetGroupColumn(0) : grid.Group(0);
        ASSERT_EQ(grid.GroupColumn(), 0);
        ASSERT_EQ(grid.ColCount(), 2);
        bySetter ? grid.SetGroupColumn(-1) : grid.UnGroup();
        EXPECT_EQ(grid.GroupColumn(), -1);
        EXPECT_EQ(grid.ColCount(), 3);
        EXPECT_EQ(grid.RowCount(), 5);
        EXPECT_EQ(grid.Cells(0, 0), "K");
        EXPECT_EQ(rows(grid), whole);
        EXPECT_FALSE(grid.HasNodes());

        bySetter ? grid.SetGroupColumn(0) : grid.Group(0);
        // The grid is still grouped by column 0 here, so the number column currently sits at index
        // 0. The argument 1 must nevertheless mean the number column of the restored table, which
        // the letter and id pairs expected below confirm.
        bySetter ? grid.SetGroupColumn(1) : grid.Group(1);
        EXPECT_EQ(grid.GroupColumn(), 1);
        EXPECT_EQ(grid.RowCount(), 1 + 2 + 4); // a header per number, every data row once
        QStringList data;
        for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
            if (!grid.IsNode(r))
                data << grid.Cells(0, r) + "/" + grid.Cells(1, r);
        data.sort();
        EXPECT_EQ(data, (QStringList{"a/w", "a/y", "b/x", "b/z"}));
        grid.UnGroup();
        EXPECT_EQ(rows(grid), whole);
    }
}

// The calculation is a pointer to member taking the column, so one loop can run them all; summary
// chooses whether the result is expected in the summary row or in the header.
struct CalcCase {
    const char* name;
    void (TProStringGrid::*calc)(int);
    bool summary;
    QStringList out; // per group, in group order
};

TEST_F(GroupTest, GroupCalculationsCountOnlyTheDataRows)
{
    const std::vector<CalcCase> cases = {
        {"sum into summary", &TProStringGrid::GroupSum, true, {"7.00", "30.00"}},
        {"sum into header", &TProStringGrid::GroupSum, false, {"7.00", "30.00"}},
        {"average", &TProStringGrid::GroupAvg, true, {"3.50", "15.00"}},
        {"minimum", &TProStringGrid::GroupMin, true, {"3.00", "10.00"}},
        {"maximum", &TProStringGrid::GroupMax, false, {"4.00", "20.00"}},
        {"count", &TProStringGrid::GroupCount, true, {"2.00", "2.00"}},
    };
    for (const CalcCase& c : cases) {
        SCOPED_TRACE(c.name);
        grid.UnGroup();
        // A holds 3 and 4, B holds 10 and 20. Counting a header or summary as a further row would
        // turn the count of 2 into 3 and pull the averages away from 3.50 and 15.00.
        Fill({"A", "B", "A", "B"}, {3, 10, 4, 20});
        grid.Grouping()->SetSummary(c.summary);
        grid.Group(1);
        // Column 1 now holds the values; the header texts sit in it too.
        (grid.*c.calc)(1);
        QStringList got;
        // With summaries the result is read span rows below the header; without them it replaces
        // the header's own text.
        for (int r = 1; r < grid.RowCount(); ++r)
            if (grid.IsNode(r))
                got << grid.Cells(1, c.summary ? r + grid.GetNodeSpan(r) : r);
        EXPECT_EQ(got, c.out);
    }
}

TEST_F(GroupTest, StatisticsOfAGroupedGridSkipHeaderAndSummaryRows)
{
    // Negative values expose a header text read as 0, which would win the maximum. The rows become
    // header, -3, -4, summary in 1 to 4 and header, -10, -20, summary in 5 to 8.
    Fill({"A", "B", "A", "B"}, {-3, -10, -4, -20});
    grid.Grouping()->SetSummary(true);
    grid.Group(1);
    const int last = grid.RowCount() - 1;
    EXPECT_DOUBLE_EQ(grid.ColumnSum(1, 2, 3), -7);
    // Rows 1 to 7 include both headers and the first summary, yet the sum of -37 must be divided
    // by 4, not 7.
    EXPECT_DOUBLE_EQ(grid.ColumnAvg(1, 1, last - 1), -37.0 / 4) << "divided by the four data rows";
    EXPECT_DOUBLE_EQ(grid.ColumnMax(1, 1, 4), -3) << "the header row's 0 is no value";
    EXPECT_DOUBLE_EQ(grid.ColumnMin(1, 1, 4), -4);
}

TEST_F(GroupTest, FooterCalculationByEachColumnsKind)
{
    // One fixed row, eight normal rows and the footer row: ten rows in all.
    grid.SetColCount(4);
    grid.SetRowCount(10);
    grid.SetFixedRows(1);
    grid.SetFixedCols(0);
    for (int r = 1; r <= 8; ++r)
        for (int c = 0; c < 4; ++c)
            grid.SetCells(c, r, QString::number(r));
    // One kind for each column: the count of eight rows gives "8.00", the sum 1 + ... + 8 gives
    // "36.00", acNONE clears the cell and acSPREAD leaves the old text alone.
    const TColumnCalcType kinds[] = {acCOUNT, acSUM, acNONE, acSPREAD};
    for (int c = 0; c < 4; ++c) {
        grid.SetCells(c, 9, "old");
        grid.FloatingFooter()->SetColumnCalc(c, kinds[c]);
    }
    grid.CalcFooter(-1);
    EXPECT_EQ(grid.Cells(0, 9), "old") << "nothing while the footer is hidden";
    grid.FloatingFooter()->SetVisible(true);
    // A column number recalculates that column only, so column 0 keeps "old"; -1 stands for all
    // columns.
    grid.CalcFooter(1);
    EXPECT_EQ(grid.Cells(0, 9), "old");
    EXPECT_EQ(grid.Cells(1, 9), "36.00");
    grid.CalcFooter(-1);
    EXPECT_EQ(grid.Cells(0, 9), "8.00");
    EXPECT_EQ(grid.Cells(2, 9), "");
    EXPECT_EQ(grid.Cells(3, 9), "old");
    // In this style the calculation must leave the footer cells alone, even though column 0 still
    // has acCOUNT set.
    grid.FloatingFooter()->SetFooterStyle(fsColumnPreview);
    grid.SetCells(0, 9, "kept");
    grid.CalcFooter(-1);
    EXPECT_EQ(grid.Cells(0, 9), "kept");
}

} // namespace
