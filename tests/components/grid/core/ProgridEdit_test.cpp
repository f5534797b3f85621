// Editability queries, the combo list, and check-box clicks as the program's grids see them.
#include "components/grid/core/Progrid.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// Drives a small TProStringGrid through direct calls and through synthetic mouse events sent to
// its viewport, then checks what the grid answers, stores and reports. The grid is a fixture
// member, so each test starts with a newly built one, and the derived fixture runs this SetUp
// before adding its own boxes and texts. Events are delivered synchronously, so a handler has
// already filled its captured variables when the next line checks them. Tests that send mouse
// events show the grid first. The grid's calls take the column before the row, but some of its
// events pass the row first, so handler parameters need care.
class EditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(400, 300);
        grid.SetColCount(4);
        grid.SetRowCount(6);
    }
    void Click(int col, int row)
    {
        // The centre is in viewport coordinates and is looked up on each call, so a click follows
        // the layout as it is at that moment.
        const QPoint at = grid.CellRect(col, row).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // Qt's buttons() gives the state after the event: the left button is held during the
            // press and no longer counts as held on its release.
            const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent e(type, QPointF(at), QPointF(grid.viewport()->mapToGlobal(at)), Qt::LeftButton, buttons,
                          Qt::NoModifier);
            QApplication::sendEvent(grid.viewport(), &e);
        }
    }
    void Drag(int col, int fromRow, int toRow)
    {
        // Both points are taken before the press, so a layout that changes during the drag cannot
        // shift the target.
        const QPoint from = grid.CellRect(col, fromRow).center();
        const QPoint to = grid.CellRect(col, toRow).center();
        const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
            QMouseEvent e(type, QPointF(at), QPointF(grid.viewport()->mapToGlobal(at)),
                          Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(grid.viewport(), &e);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // A single move straight to the target row stands for the whole drag; no positions in
        // between are sent.
        send(QEvent::MouseMove, to, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    TProStringGrid grid;
};

TEST_F(EditTest, EditableCells)
{
    // The merge starts at column 1, row 2 and spans two columns and one row, so (1,2) is the base
    // cell and (2,2) the covered one.
    grid.MergeCells(1, 2, 2, 1);
    grid.GetCellProperties(3, 3)->ReadOnly = true;
    grid.SetFixedFooters(1);
    struct Case {
        const char* what;
        TGridOptions options;
        bool rangeSelectAndEdit;
        int col, row;
        bool editable;
    } cases[] = {
        {"no editing option", 0, false, 1, 1, false},
        {"editing", goEditing, false, 1, 1, true},
        {"range select and edit", 0, true, 1, 1, true},
        {"covered cell", goEditing, false, 2, 2, false},
        {"base cell", goEditing, false, 1, 2, true},
        {"read-only", goEditing, false, 3, 3, false},
        {"fixed column", goEditing, false, 0, 3, false},
        {"fixed row", goEditing, false, 2, 0, false},
    };
    for (const Case& k : cases) {
        // Both settings are written for each case, so the range-select flag of one case does not
        // leak into the next.
        grid.SetOptions(k.options);
        grid.MouseActions()->SetRangeSelectAndEdit(k.rangeSelectAndEdit);
        EXPECT_EQ(grid.IsEditable(k.col, k.row), k.editable) << k.what;
    }
    // With six rows and one footer the fixed footer is row 5, and row 4 is still a data row.
    EXPECT_TRUE(grid.IsFixed(2, 5));  // footer row, normal column
    EXPECT_FALSE(grid.IsFixed(2, 4));
    // With four columns, one fixed right column makes column 3 fixed, although row 2 is a normal
    // row.
    grid.SetFixedRightCols(1);
    EXPECT_TRUE(grid.IsFixed(3, 2));
    // The event passes the row first, while IsPassword takes the column first. The cell (1,2)
    // arrives as r == 2 and is a password cell; with the two swapped r would be 1 and the check
    // would fail.
    grid.OnIsPasswordCell = [](TProStringGrid*, int r, int, bool& p) { p = r == 2; };
    EXPECT_TRUE(grid.IsPassword(1, 2));
    EXPECT_FALSE(grid.IsPassword(1, 3));
}

TEST_F(EditTest, ComboList)
{
    int tag = 7;
    grid.AddComboString("one");
    grid.AddComboStringObject("two", &tag);
    grid.AddComboString("three");
    EXPECT_EQ(grid.GetComboCount(), 3);
    EXPECT_EQ(grid.ComboObject(1), &tag);
    EXPECT_FALSE(grid.RemoveComboString("four"));
    EXPECT_EQ(grid.GetComboCount(), 3);
    EXPECT_TRUE(grid.SetComboSelectionString("three"));
    EXPECT_EQ(grid.ComboSelection(), 2);
    // A string that is not in the list is refused and leaves the earlier selection, index 2, in
    // place.
    EXPECT_FALSE(grid.SetComboSelectionString("zero"));
    EXPECT_EQ(grid.ComboSelection(), 2);
    EXPECT_TRUE(grid.RemoveComboString("one"));
    EXPECT_EQ(grid.ComboItems(), (QStringList{"two", "three"}));
    // The object stays with its string: removing "one" moves "two" and its tag from index 1 to
    // index 0.
    EXPECT_EQ(grid.ComboObject(0), &tag);
    grid.SetComboSelection(0);
    EXPECT_EQ(grid.ComboSelection(), 0);
    grid.ClearComboString();
    EXPECT_EQ(grid.GetComboCount(), 0);
}

TEST_F(EditTest, UpdateEditingCellWritesCellAndOpenEditor)
{
    grid.SetOptions(grid.Options() | goEditing);
    grid.show();
    grid.FocusCell(1, 1, true);
    grid.ShowEditor();
    grid.UpdateEditingCell(1, 1, "new");
    EXPECT_EQ(grid.Cells(1, 1), "new");
    // A fatal check, because the next line dereferences the editor.
    ASSERT_NE(grid.InplaceEditor(), nullptr);
    EXPECT_EQ(grid.InplaceEditor()->text(), "new");
}

// The program's check-box grids (editing with whole-row selection): a click reports the state
// from before the click, and the window's handler toggles.
TEST_F(EditTest, RowSelectGridReportsTheStateBeforeTheClick)
{
    grid.SetOptions(grid.Options() | goEditing | goRowSelect);
    grid.AddCheckBox(2, 3, false, false);
    grid.OnCheckBoxMouseUp = [](TProStringGrid* g, int c, int r, bool state) { g->SetCheckBoxState(c, r, !state); };
    std::vector<bool> reported;
    // The toggling handler is copied out before the event is reassigned, so the recording wrapper
    // can call it. Calling grid.OnCheckBoxMouseUp from inside the wrapper would call the wrapper
    // itself without end.
    auto handler = grid.OnCheckBoxMouseUp;
    grid.OnCheckBoxMouseUp = [&](TProStringGrid* g, int c, int r, bool state) {
        reported.push_back(state);
        handler(g, c, r, state);
    };
    grid.show();
    Click(2, 3);
    Click(2, 3);
    // The first click reports false and the handler sets true; the second reports true and the
    // handler sets false again.
    EXPECT_EQ(reported, (std::vector<bool>{false, true}));
    // Starts as the opposite of the expected value, so the check also fails if GetCheckBoxState
    // returns true without writing the state.
    bool state = true;
    EXPECT_TRUE(grid.GetCheckBoxState(2, 3, state));
    EXPECT_FALSE(state);
    Click(1, 3); // no box there: no event
    EXPECT_EQ(reported.size(), 2u);
}

TEST_F(EditTest, CellEditingGridTogglesOnThePress)
{
    grid.SetOptions(grid.Options() | goEditing);
    grid.AddCheckBox(2, 3, false, false);
    // Both start false, so finding them true proves that each event fired and that it carried the
    // state after the toggle.
    bool clicked = false, released = false;
    grid.OnCheckBoxClick = [&](TProStringGrid*, int, int, bool state) { clicked = state; };
    grid.OnCheckBoxMouseUp = [&](TProStringGrid*, int, int, bool state) { released = state; };
    grid.show();
    Click(2, 3);
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(released);
    grid.GetCellProperties(2, 3)->ReadOnly = true; // refused: the box keeps its state
    Click(2, 3);
    bool state = false;
    // The first click left the box checked, so a refused second click must still read true; a
    // toggle would have given false.
    EXPECT_TRUE(grid.GetCheckBoxState(2, 3, state) && state);
}

} // namespace

namespace {

// The command-list shape: boxes in the fixed column, rows dragged by that column.
class FixedColumnBoxes : public EditTest {
protected:
    void SetUp() override
    {
        // The base SetUp must come first: the loop below runs over the row count it sets.
        EditTest::SetUp();
        grid.SetFixedCols(1);
        grid.SetFixedRows(1);
        grid.SetOptions(grid.Options() | goEditing | goRowMoving);
        // The header row gets a box too. Column 1 holds each row's original number, which shows
        // where a row went after a move.
        for (int r = 0; r < grid.RowCount(); ++r) {
            grid.AddCheckBox(0, r, false, false);
            grid.SetCells(1, r, QString::number(r));
        }
        // Records without toggling, so a state change seen in these tests comes from the grid or
        // the test, not from this handler.
        grid.OnCheckBoxMouseUp = [this](TProStringGrid*, int c, int r, bool state) {
            reported.push_back({c, r, state});
        };
        grid.show();
    }
    // The defaulted comparison is what lets whole vectors of reports be compared in one
    // expectation.
    struct Report {
        int col, row;
        bool state;
        bool operator==(const Report&) const = default;
    };
    std::vector<Report> reported;
};

} // namespace

TEST_F(FixedColumnBoxes, AReleaseInTheFixedColumnReportsTheBoxOnlyWithSortSettingsFixedCols)
{
    Click(0, 2);
    EXPECT_TRUE(reported.empty()); // the fixed column is not the data's
    grid.SortSettings()->SetFixedCols(true);
    Click(0, 2);
    Click(0, 0); // the header's box: a fixed row never reports
    ASSERT_EQ(reported, (std::vector<Report> {{0, 2, false}}));
    bool state = true;
    EXPECT_TRUE(grid.GetCheckBoxState(0, 2, state));
    EXPECT_FALSE(state) << "the press toggles nothing; the window's handler does";
}

TEST_F(FixedColumnBoxes, ADragInTheFixedColumnMovesTheRowAndReportsNoBox)
{
    grid.SortSettings()->SetFixedCols(true);
    // Only row 1 is checked, so its box can be told from the others after the move.
    grid.SetCheckBoxState(0, 1, true);
    Drag(0, 1, 4);
    EXPECT_TRUE(reported.empty());
    // Row 1 is taken out and put in at 4, and the rows between move up by one, so column 1 reads
    // 0, 2, 3, 4, 1, 5. A swap would have left "4" in row 1.
    EXPECT_EQ(grid.Cells(1, 4), QStringLiteral("1"));
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("2"));
    bool state = false;
    EXPECT_TRUE(grid.GetCheckBoxState(0, 4, state) && state) << "the box moves with its row";
    grid.SetOptions(grid.Options() & ~goRowMoving);
    // Row 1 now holds "2" and row 2 holds "3", so a move here would show as "3" in row 1.
    Drag(0, 1, 3);
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("2")) << "without goRowMoving nothing moves";
}

TEST_F(FixedColumnBoxes, APressOnAnyCellFiresOnClickCellWithTheRowFirst)
{
    std::vector<std::pair<int, int>> clicks;
    grid.OnClickCell = [&](TProStringGrid*, int r, int c) { clicks.push_back({r, c}); };
    // The first click is on the fixed header row, which fires the event as well. Click takes (3,0)
    // as column and row, and the event reports it as {0,3}.
    Click(3, 0);
    Click(2, 4);
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>> {{0, 3}, {4, 2}}));
}

TEST_F(FixedColumnBoxes, LeavingTheGridForAnotherControlFiresOnExit)
{
    QWidget window;
    grid.setParent(&window);
    auto* other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    window.show();
    window.activateWindow();
    int exits = 0;
    grid.OnExit = [&](TProStringGrid*) { ++exits; };
    grid.setFocus();
    // Lets pending activation and focus events be handled, so the grid has the focus before it is
    // asked to give it up.
    QApplication::processEvents();
    other->setFocus();
    QApplication::processEvents();
    // Confirms that the focus really moved, so a missing focus change is not mistaken for a
    // missing OnExit.
    ASSERT_EQ(QApplication::focusWidget(), other);
    EXPECT_EQ(exits, 1);
    // A QWidget deletes its children when it is destroyed. The grid is a member of the fixture and
    // not a heap object, so it must leave the window before the window goes out of scope.
    grid.setParent(nullptr);
}
