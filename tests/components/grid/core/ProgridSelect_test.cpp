// Selecting runs of rows, as the windows do to show a row or to leave none highlighted, and the
// row-selection set: the picked rows follow their rows through inserts and removals.
#include "components/grid/core/GridColor.h"
#include "components/grid/core/Progrid.h"
#include "support/Mouse.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

class SelectRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(420, 300);
        grid.SetColCount(5);
        grid.SetRowCount(8);
        grid.SetDefaultColWidth(60);
        grid.SetDefaultRowHeight(20);
    }
    // The rows whose data cells count as selected.
    std::vector<int> SelectedRows()
    {
        std::vector<int> rows;
        for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
            if (grid.IsSelected(2, r))
                rows.push_back(r);
        return rows;
    }
    // The rows painted in the selection colour.
    std::vector<int> HighlightedRows()
    {
        QImage image(grid.viewport()->size(), QImage::Format_RGB32);
        grid.viewport()->render(&image);
        const QRgb selection = GridQColor(grid.SelectionColor()).rgb();
        std::vector<int> rows;
        for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
            if (image.pixel(grid.CellRect(2, r).center()) == selection)
                rows.push_back(r);
        return rows;
    }
    TProStringGrid grid;
};

TEST_F(SelectRowsTest, SelectsTheRunOfRowsOverTheDataColumns)
{
    struct Case {
        int first, count;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {2, 3, {2, 3, 4}},
        {7, 1, {7}},
        {6, 5, {6, 7}},       // cut at the last row
        {3, 0, {6, 7}},       // no rows asked for: the selection stays
        {8, 1, {}},           // one past the last row: nothing stays selected
        {8, 3, {}},
    };
    for (bool rowSelect : {false, true}) {
        grid.SetOptions(rowSelect ? grid.Options() | goRowSelect : grid.Options() & ~goRowSelect);
        grid.SelectRows(2, 3);
        for (const Case& k : cases) {
            grid.SelectRows(k.first, k.count);
            EXPECT_EQ(SelectedRows(), k.rows) << k.first << "+" << k.count << (rowSelect ? " row select" : "");
            if (k.count > 0 && k.first < grid.RowCount()) {
                EXPECT_EQ(grid.Selection().Left, grid.FixedCols());
                EXPECT_EQ(grid.Selection().Right, grid.ColCount() - 1);
            }
        }
    }
}

// The parameter window's way to leave nothing highlighted: the cursor stays, its cell is not
// drawn selected (not even when it holds a check box), and the next move selects again.
TEST_F(SelectRowsTest, RowCountAsFirstRowLeavesNothingHighlighted)
{
    ASSERT_TRUE(testsupport::ShowAndWait(&grid));
    grid.AddCheckBox(2, 4, false, false);
    grid.FocusCell(2, 4, true);
    EXPECT_EQ(HighlightedRows(), std::vector<int>{4});
    grid.SelectRows(grid.RowCount(), 1);
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_TRUE(SelectedRows().empty());
    EXPECT_TRUE(HighlightedRows().empty());
    grid.SetRowCount(12); // rows added later are not selected either
    EXPECT_TRUE(SelectedRows().empty());
    grid.ClearSelection();
    EXPECT_EQ(grid.Cells(2, 8), "") << "nothing to clear";
    grid.SetRow(6);
    EXPECT_EQ(SelectedRows(), std::vector<int>{6});
}

TEST_F(SelectRowsTest, DisjunctRowSelectFillsTheRowSelectionSet)
{
    ASSERT_TRUE(testsupport::ShowAndWait(&grid));
    grid.MouseActions()->SetDisjunctRowSelect(true);
    grid.SelectRows(2, 2);
    grid.SelectRows(grid.RowCount(), 1);
    EXPECT_EQ(grid.GetRowSelectCount(), 2);
    EXPECT_TRUE(grid.GetRowSelect(2));
    EXPECT_TRUE(grid.GetRowSelect(3));
    EXPECT_FALSE(grid.GetRowSelect(4));
    EXPECT_EQ(HighlightedRows(), (std::vector<int>{2, 3}));
    EXPECT_THROW(grid.GetRowSelect(grid.RowCount()), EProGridError);
    grid.ClearRowSelect();
    EXPECT_EQ(grid.GetRowSelectCount(), 0);

    // Persistent row selections keep real rows: shown row 2 is real row 3 with row 1 hidden.
    grid.MouseActions()->SetRowSelectPersistent(true);
    grid.HideRow(1);
    grid.SelectRows(2, 1);
    EXPECT_TRUE(grid.GetRowSelect(3));
    EXPECT_EQ(grid.GetRowSelectCount(), 1);
    EXPECT_EQ(HighlightedRows(), std::vector<int>{2});
}

// A grid with one header row whose column 1 names each row ("r0" .. "r7"), and the row-selection
// set in use.
class RowSelectionSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.SetColCount(4);
        grid.SetRowCount(8);
        grid.SetFixedRows(1);
        for (int r = 0; r < 8; ++r)
            grid.SetCells(1, r, QStringLiteral("r%1").arg(r));
        grid.MouseActions()->SetDisjunctRowSelect(true);
    }
    int Find(const QString& name)
    {
        for (int r = 0; r < grid.RowCount(); ++r)
            if (grid.Cells(1, r) == name)
                return r;
        return -1;
    }
    void Pick(std::initializer_list<const char*> names)
    {
        for (const char* n : names)
            grid.SelectRows(Find(QString::fromLatin1(n)), 1);
    }
    // The names of the shown rows whose flag is set (kept by real row when persistent).
    QString Picked()
    {
        const bool persistent = grid.MouseActions()->RowSelectPersistent();
        QStringList out;
        for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
            if (grid.GetRowSelect(persistent ? grid.RealRowIndex(r) : r))
                out << grid.Cells(1, r);
        return out.join(' ');
    }
    TProStringGrid grid;
};

TEST_F(RowSelectionSetTest, PickedRowsMoveWithInsertedAndRemovedRows)
{
    enum Op { Insert, Remove };
    struct Case {
        bool persistent;
        int hidden; // real row hidden first, or -1
        Op op;
        int row, count; // display rows
        QString picked;
    };
    const Case cases[] = {
        {false, -1, Remove, 2, 1, "r3 r5"},
        {false, -1, Remove, 3, 2, "r5"},
        {false, -1, Insert, 2, 2, "r3 r5"},
        {false, -1, Insert, 4, 1, "r3 r5"},
        {true, 1, Remove, 2, 1, "r5"},  // display 2 is r3
        {true, 1, Remove, 1, 1, "r3 r5"},
        {true, 1, Insert, 1, 2, "r3 r5"},
        {true, 4, Insert, 4, 1, "r3 r5"}, // display 4 is r5
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.persistent << " hidden " << k.hidden << " op " << k.op << " at "
                                        << k.row << " x" << k.count);
        grid.ClearRowSelect();
        grid.UnHideRowsAll();
        SetUp();
        grid.MouseActions()->SetRowSelectPersistent(k.persistent);
        if (k.hidden >= 0)
            grid.HideRow(k.hidden);
        Pick({"r3", "r5"});
        if (k.op == Insert)
            grid.InsertRows(k.row, k.count);
        else
            grid.RemoveRows(k.row, k.count);
        EXPECT_EQ(Picked(), k.picked);
        EXPECT_EQ(grid.GetRowSelectCount(), k.picked.count(' ') + 1);
    }
}

} // namespace
