// The cursor advance after an edit: both orders in both directions with their wraps, a row or
// column added at the end, merged cells passed in one step, cells that cannot be edited skipped
// (and a grid with none), the changing veto; and the grid's typed Enter and incremental search.
#include "components/grid/core/Progrid.h"
#include "support/Mouse.h"

#include <QApplication>
#include <algorithm>
#include <vector>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// Delivers the key straight to the widget and returns after it was handled, so the result can be
// checked on the next line. No release follows; a test that needs one sends it itself.
void Press(QWidget* w, int key, const QString& text = QString(), Qt::KeyboardModifiers mods = {})
{
    QKeyEvent event(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &event);
}

// Six columns and six rows, one fixed of each: data cells (1..5, 1..5).
class AdvanceTest : public ::testing::Test {
protected:
    // All cells fit in the window, about 360 by 120 in 520 by 220, so no move depends on
    // scrolling. The grid is shown and activated first because Qt gives the keyboard focus to a
    // widget in the active window.
    void SetUp() override
    {
        grid.resize(520, 220);
        grid.SetColCount(6);
        grid.SetRowCount(6);
        grid.SetDefaultColWidth(60);
        grid.SetDefaultRowHeight(20);
        grid.SetOptions(grid.Options() | goEditing);
        ASSERT_TRUE(testsupport::ShowAndWait(&grid));
        grid.activateWindow();
        grid.setFocus();
    }
    TProStringGrid grid;
};

TEST_F(AdvanceTest, BothOrdersBothDirectionsWrapAndAddAtTheEnd)
{
    struct Case {
        const char* name;
        TAdvanceDirection direction;
        bool forward, insert;
        int col, row;       // the cell left
        int toCol, toRow;   // the cell reached
        int cols, rows;     // the counts afterwards
        int added;          // the row or column the event reported, -1 none
    };
    // Row 0 and column 0 are fixed, so wraps land on 1. With insert on, leaving (5, 5) left to
    // right adds row 6 and goes to (1, 6); the event reports 6 and the row count becomes 7.
    // Without insert the same step goes to (1, 1).
    const Case cases[] = {
        {"left-right next column", adLeftRight, true, false, 2, 2, 3, 2, 6, 6, -1},
        {"left-right end of a row", adLeftRight, true, false, 5, 2, 1, 3, 6, 6, -1},
        {"left-right last cell wraps", adLeftRight, true, false, 5, 5, 1, 1, 6, 6, -1},
        {"left-right last cell adds a row", adLeftRight, true, true, 5, 5, 1, 6, 6, 7, 6},
        {"top-bottom next row", adTopBottom, true, false, 2, 2, 2, 3, 6, 6, -1},
        {"top-bottom end of a column", adTopBottom, true, false, 2, 5, 3, 1, 6, 6, -1},
        {"top-bottom last cell wraps", adTopBottom, true, false, 5, 5, 1, 1, 6, 6, -1},
        {"top-bottom last cell adds a column", adTopBottom, true, true, 5, 5, 6, 1, 7, 6, 6},
        {"left-right back", adLeftRight, false, false, 2, 2, 1, 2, 6, 6, -1},
        {"left-right back over a row start", adLeftRight, false, false, 1, 2, 5, 1, 6, 6, -1},
        {"left-right back from the first cell wraps", adLeftRight, false, false, 1, 1, 5, 5, 6, 6, -1},
        {"top-bottom back", adTopBottom, false, false, 2, 2, 2, 1, 6, 6, -1},
        {"top-bottom back over a column start", adTopBottom, false, false, 2, 1, 1, 5, 6, 6, -1},
        {"top-bottom back from the first cell wraps", adTopBottom, false, false, 1, 1, 5, 5, 6, 6, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A row or column added by the case before would shift the end of the grid, so both counts
        // are set back first.
        grid.SetColCount(6);
        grid.SetRowCount(6);
        grid.Navigation()->SetAdvanceDirection(c.direction);
        grid.Navigation()->SetAdvanceInsert(c.insert);
        int added = -1;
        grid.OnAutoAddRow = [&](TProStringGrid*, int r) { added = r; };
        grid.OnAutoInsertCol = [&](TProStringGrid*, int col) { added = col; };
        grid.FocusCell(c.col, c.row, true);
        // After the cell come force, show and forward. Force makes the advance run although
        // AdvanceOnEnter is off, and show off leaves the next cell without an editor.
        grid.AdvanceEdit(c.col, c.row, true, false, c.forward);
        EXPECT_EQ(grid.Col(), c.toCol);
        EXPECT_EQ(grid.Row(), c.toRow);
        EXPECT_EQ(grid.ColCount(), c.cols);
        EXPECT_EQ(grid.RowCount(), c.rows);
        EXPECT_EQ(added, c.added);
        // The flag is up during an advance at most and must be down again once the call returns.
        EXPECT_FALSE(grid.AdvancingCell);
        EXPECT_FALSE(grid.EditorMode()) << "Show off: no editor";
    }
}

TEST_F(AdvanceTest, MergedReadOnlyAndRefusedCells)
{
    // Column 2, row 2, three columns wide and one row high: the merged cell covers columns 2 to 4,
    // so the next one is 5.
    grid.MergeCells(2, 2, 3, 1);
    grid.FocusCell(2, 2, true);
    grid.AdvanceEdit(2, 2, true, false, true);
    EXPECT_EQ(grid.Col(), 5) << "a merged cell spanning three columns is passed in one step";

    // The handler gets the row before the column, the reverse of FocusCell and AdvanceEdit. It
    // refuses columns 2 and 3 of row 3, so the step from column 1 ends on 4.
    grid.OnCanEditCell = [](TProStringGrid*, int r, int c, bool& can) { can = !(r == 3 && (c == 2 || c == 3)); };
    grid.FocusCell(1, 3, true);
    grid.AdvanceEdit(1, 3, true, false, true);
    EXPECT_EQ(grid.Col(), 4) << "read-only cells are skipped";

    grid.OnCanEditCell = [](TProStringGrid*, int, int, bool& can) { can = false; };
    grid.FocusCell(4, 4, true);
    grid.AdvanceEdit(4, 4, true, true, true);
    EXPECT_EQ(grid.Col(), 4) << "no editable cell: one pass, and the cursor stays";
    EXPECT_EQ(grid.Row(), 4);
    // Without a limit, a search that finds no editable cell would add row after row at the end.
    // Starting from the last cell with insert on brings it there at once.
    grid.Navigation()->SetAdvanceInsert(true);
    grid.FocusCell(5, 5, true);
    grid.AdvanceEdit(5, 5, true, true, true);
    EXPECT_LE(grid.RowCount(), 7) << "at most one row is added while searching";
    grid.OnCanEditCell = nullptr;
    grid.Navigation()->SetAdvanceInsert(false);
    // Takes away the row the search may have added, since the checks below count on row 5 being
    // the last.
    grid.SetRowCount(6);

    // The cursor is placed before the handler is assigned: a move made outside the advance is
    // itself a cell change the handler hears and may refuse.
    grid.FocusCell(1, 4, true);
    std::vector<std::array<int, 4>> asked;
    grid.OnCellChanging = [&](TProStringGrid*, int oldRow, int oldCol, int newRow, int newCol, bool& allow) {
        asked.push_back({oldRow, oldCol, newRow, newCol});
        allow = false;
    };
    grid.AdvanceEdit(1, 4, true, false, true);
    EXPECT_EQ(grid.Col(), 1) << "OnCellChanging vetoes";
    // Rows come before columns here as well: the advance asks once, to go from column 1 to column
    // 2 within row 4.
    EXPECT_EQ(asked, (std::vector<std::array<int, 4>>{{4, 1, 4, 2}}));
    grid.OnCellChanging = nullptr;

    grid.Navigation()->SetAdvanceInsert(true);
    grid.OnCanAddRow = [](TProStringGrid*, bool& can) { can = false; };
    grid.FocusCell(5, 5, true);
    grid.AdvanceEdit(5, 5, true, false, true);
    EXPECT_EQ(grid.RowCount(), 6);
    // A refused row is not the same as insert being off: the cursor stays in row 5 and goes to its
    // first column, where a wrap would have taken it to row 1.
    EXPECT_EQ(grid.Col(), 1) << "a refused row: the first column of the last row";
    EXPECT_EQ(grid.Row(), 5);
}

// Force is off in both calls, so AdvanceOnEnter alone decides. The first call leaves the cursor on
// column 2, and the second moves it to 3 and opens the editor there because show is on.
TEST_F(AdvanceTest, OnlyForcedOrWithAdvanceOnEnterAndTheNextEditorOpensWithShow)
{
    grid.FocusCell(2, 2, true);
    grid.AdvanceEdit(2, 2, false, true, true);
    EXPECT_EQ(grid.Col(), 2) << "AdvanceOnEnter off";
    grid.Navigation()->SetAdvanceOnEnter(true);
    grid.AdvanceEdit(2, 2, false, true, true);
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_TRUE(grid.EditorMode());
}

TEST_F(AdvanceTest, EnterOnTheGridAndFromTheEditor)
{
    grid.Navigation()->SetAdvanceOnEnter(true);
    grid.SetOptions(grid.Options() & ~goEditing);
    grid.FocusCell(2, 2, true);
    Press(&grid, Qt::Key_Return, "\r");
    EXPECT_EQ(grid.Col(), 2) << "not editing and no check box: Enter does not move the cursor";

    grid.SetOptions(grid.Options() | goEditing);
    // Typing a letter on an editable grid opens the editor with that letter in it. The Enter then
    // goes to the editor and not to the grid, which stores the text before the cursor moves.
    Press(&grid, Qt::Key_A, "a");
    ASSERT_TRUE(grid.EditorMode());
    Press(grid.InplaceEditor(), Qt::Key_Return, "\r");
    EXPECT_EQ(grid.Cells(2, 2), "a");
    EXPECT_EQ(grid.Col(), 3) << "an Enter that ends an edit advances forward";
    EXPECT_TRUE(grid.EditorMode()) << "with the next cell's editor open";
    // The editor now belongs to column 3, so this text has to land there before Shift+Enter goes
    // back to column 2.
    grid.InplaceEditor()->setText("b");
    Press(grid.InplaceEditor(), Qt::Key_Return, "\r", Qt::ShiftModifier);
    EXPECT_EQ(grid.Cells(3, 2), "b");
    EXPECT_EQ(grid.Col(), 2) << "Shift+Enter goes back";
}

TEST_F(AdvanceTest, ACheckBoxInTheNextCellIsEnteredFromTheOldCell)
{
    grid.Navigation()->SetAdvanceOnEnter(true);
    grid.AddCheckBox(3, 2, false, false);
    std::vector<std::pair<int, int>> selected;
    // Column first here, unlike in OnCellChanging. The handler leaves the last argument alone, so
    // no selection is refused.
    grid.OnSelectCell = [&](TProStringGrid*, int c, int r, bool&) { selected.emplace_back(c, r); };
    grid.FocusCell(2, 2, true);
    Press(&grid, Qt::Key_A, "a");
    ASSERT_TRUE(grid.EditorMode());
    // Placing the cursor and opening the editor may have reported selections already; the list
    // should hold those of the Enter alone.
    selected.clear();
    Press(grid.InplaceEditor(), Qt::Key_Return, "\r");
    EXPECT_EQ(grid.Cells(2, 2), "a");
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_FALSE(grid.EditorMode()) << "a check box is no text to type in";
    // Into the cell, back to the old one, and into it again: the move is a change of cell.
    const std::vector<std::pair<int, int>> expected{{3, 2}, {2, 2}, {3, 2}};
    // The three selections must follow each other directly, but others may come before or after
    // them.
    EXPECT_NE(std::search(selected.begin(), selected.end(), expected.begin(), expected.end()), selected.end());
}

TEST_F(AdvanceTest, TypingOnASortedGridThatIsNotEditedSearches)
{
    // With editing on, a letter would open the editor instead of searching.
    grid.SetOptions(grid.Options() & ~goEditing);
    const char* names[] = {"alpha", "beta", "bravo", "charlie", "delta"};
    // The names are written in ascending order, so beta is row 2 and bravo row 3. A search for "b"
    // stops at the first match, row 2, and "br" goes on to row 3.
    for (int r = 1; r < 6; ++r)
        grid.SetCells(1, r, names[r - 1]);
    grid.Navigation()->SetAutoGotoWhenSorted(true);
    grid.FocusCell(1, 1, true);
    Press(&grid, Qt::Key_B, "b");
    EXPECT_EQ(grid.Row(), 2);
    Press(&grid, Qt::Key_R, "r");
    EXPECT_EQ(grid.Row(), 2) << "without AutoGotoIncremental the text is the last key: no 'r' row";
    grid.Navigation()->SetAutoGotoIncremental(true);
    // A key release alone is enough to clear the text, and without a press the cursor does not
    // move.
    QKeyEvent left(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(&grid, &left); // a navigation key starts the search text afresh
    Press(&grid, Qt::Key_B, "b");
    Press(&grid, Qt::Key_R, "r");
    EXPECT_EQ(grid.SearchText(), "br");
    EXPECT_EQ(grid.Row(), 3);
    // Backspace takes the last letter off the search text and leaves the rest in place.
    Press(&grid, Qt::Key_Backspace, "\b");
    EXPECT_EQ(grid.SearchText(), "b");
}

} // namespace
