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
    // The names of all shown rows; "-" for a cleared row.
    QString Shown()
    {
        QStringList out;
        for (int r = 0; r < grid.RowCount(); ++r)
            out << (grid.Cells(1, r).isEmpty() ? QStringLiteral("-") : grid.Cells(1, r));
        return out.join(' ');
    }
    // The names of the shown rows whose flag is set (kept by real row when persistent).
    QString Picked()
    {
        const bool persistent = grid.MouseActions()->RowSelectPersistent();
        QStringList out;
        for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
            if (grid.GetRowSelect(persistent ? grid.RealRowIndex(r) : r))
                out << (grid.Cells(1, r).isEmpty() ? QStringLiteral("-") : grid.Cells(1, r));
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

// The operations on "the selected rows" take the picked rows, not the selection rectangle (here
// on row r6), and the flags stay on the rows that remain.
TEST_F(RowSelectionSetTest, SelectedRowOperationsTakeThePickedRows)
{
    struct Case {
        const char* name;
        void (TProStringGrid::*op)();
        bool persistent;
        QString shown, picked;
        int flags; // flags set once every row is shown again: persistent picks outlive hiding
    };
    const Case cases[] = {
        {"ClearSelection", &TProStringGrid::ClearSelection, false, "r0 r1 - r3 - r5 r6 r7", "- -", 2},
        {"ClearSelection", &TProStringGrid::ClearSelection, true, "r0 r1 - r3 - r5 r6 r7", "- -", 2},
        {"RemoveSelectedRows", &TProStringGrid::RemoveSelectedRows, false, "r0 r1 r3 r5 r6 r7", "", 0},
        {"RemoveSelectedRows", &TProStringGrid::RemoveSelectedRows, true, "r0 r1 r3 r5 r6 r7", "", 0},
        {"RemoveUnSelectedRows", &TProStringGrid::RemoveUnSelectedRows, false, "r0 r2 r4", "r2 r4", 2},
        {"RemoveUnSelectedRows", &TProStringGrid::RemoveUnSelectedRows, true, "r0 r2 r4", "r2 r4", 2},
        {"HideSelectedRows", &TProStringGrid::HideSelectedRows, false, "r0 r1 r3 r5 r6 r7", "", 0},
        {"HideSelectedRows", &TProStringGrid::HideSelectedRows, true, "r0 r1 r3 r5 r6 r7", "", 2},
        {"HideUnSelectedRows", &TProStringGrid::HideUnSelectedRows, false, "r0 r2 r4", "r2 r4", 2},
        {"HideUnSelectedRows", &TProStringGrid::HideUnSelectedRows, true, "r0 r2 r4", "r2 r4", 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.name << (k.persistent ? " persistent" : ""));
        grid.ClearRowSelect();
        grid.UnHideRowsAll();
        grid.SetRowCount(8);
        SetUp();
        grid.MouseActions()->SetRowSelectPersistent(k.persistent);
        Pick({"r2", "r4"});
        grid.FocusCell(1, 6, true);
        (grid.*k.op)();
        EXPECT_EQ(Shown(), k.shown);
        EXPECT_EQ(Picked(), k.picked);
        grid.UnHideRowsAll();
        EXPECT_EQ(grid.GetRowSelectCount(), k.flags);
    }
}

// With rows hidden, a persistent pick stays on its real row and the operations find it there.
TEST_F(RowSelectionSetTest, PersistentPicksAreFoundBehindHiddenRows)
{
    grid.MouseActions()->SetRowSelectPersistent(true);
    grid.HideRow(1);
    Pick({"r2", "r4"});
    grid.FocusCell(1, 5, true);
    grid.RemoveSelectedRows();
    EXPECT_EQ(Shown(), "r0 r3 r5 r6 r7");
    grid.UnHideRowsAll();
    EXPECT_EQ(Shown(), "r0 r1 r3 r5 r6 r7");
    EXPECT_EQ(grid.GetRowSelectCount(), 0);
}

TEST_F(RowSelectionSetTest, ClearSelectionWithPickedColumnsClearsThoseColumns)
{
    grid.MouseActions()->SetDisjunctRowSelect(false);
    grid.MouseActions()->SetDisjunctColSelect(true);
    grid.SetFixedCols(1);
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c : {2, 3})
            grid.SetCells(c, r, QStringLiteral("k"));
    grid.SetColSelect(1, true);
    grid.SetColSelect(3, true);
    EXPECT_EQ(grid.GetColSelectCount(), 2);
    EXPECT_THROW(grid.GetColSelect(grid.ColCount()), EProGridError);
    grid.FocusCell(2, 6, true);
    grid.ClearSelection();
    for (int r = 0; r < grid.RowCount(); ++r) {
        EXPECT_EQ(grid.Cells(1, r), "") << r;
        EXPECT_EQ(grid.Cells(2, r), "k") << r;
        EXPECT_EQ(grid.Cells(3, r), "") << r;
    }
}

} // namespace
