// The grid's keys as the keyboard delivers them to the grid widget: the key table (static
// editors, Home/End, Tab with merged blocks and wrapping, walking over declared fixed cells,
// Ctrl+A, Insert and Delete, the disjunct selection sets), Tab leaving the grid at the end, the
// clipboard keys and their vetoes, the typed characters (keypad decimal, static editors, range
// select and edit), plain characters kept from the window's shortcuts, and every key on grids
// without data rows.
#include "components/grid/core/Progrid.h"
#include "support/Mouse.h"

#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Drives a grid through synthetic key presses and then asserts on what they left behind: cursor,
// cell texts, selection, editor, focus and the events heard. The KeysTest fixture puts the grid
// and a line edit in one shown window, and Key sends each press straight to the current grid. Text
// names a cell by its column and row, so after an insert or delete the content shows which row
// moved where. The table tests loop over local case structs. KeyTable rebuilds the widgets for
// each case, while the other loops reuse one grid, so there the order of cases and the state they
// leave matter.
QString Text(int c, int r) { return QStringLiteral("c%1r%2").arg(c).arg(r); }

// Sends one press, without a release, directly to w whatever widget holds the focus. sendEvent is
// synchronous, so callers can check the result on the next line.
void SendKey(QWidget* w, int key, Qt::KeyboardModifiers mods = {}, const QString& text = QString())
{
    // Qt does not derive the text from the key code, so a caller that wants a character typed has
    // to pass it.
    QKeyEvent event(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &event);
}

// A grid of 6 columns and 8 rows (one fixed row and column) in a window with a line edit after
// it, so that focus can move on from the grid.
class KeysTest : public ::testing::Test {
protected:
    // The work sits in Build because KeyTable calls it again for each further case.
    void SetUp() override { Build(); }
    // Expects a window without layout and children: the first call finds it so, and KeyTable
    // clears it before calling again. Both widgets become children of window, which then owns
    // them.
    void Build()
    {
        // Passing the window installs the layout on it. Qt refuses a second layout on a widget
        // that still has one, which is why KeyTable deletes the old one first.
        auto* layout = new QVBoxLayout(&window);
        grid = new TProStringGrid;
        after = new QLineEdit;
        layout->addWidget(grid);
        layout->addWidget(after);
        window.resize(520, 320);
        grid->SetColCount(6);
        grid->SetRowCount(8);
        // Six columns of 60 take 360 pixels of the 520 wide window, so no test scrolls sideways
        // unless it widens the columns.
        grid->SetDefaultColWidth(60);
        grid->SetDefaultRowHeight(20);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 6; ++c)
                grid->SetCells(c, r, Text(c, r));
        ASSERT_TRUE(testsupport::ShowAndWait(&window));
        window.activateWindow();
        grid->setFocus();
        // Activation and focus arrive through the event loop, so setFocus alone does not mean the
        // grid has the focus yet.
        testsupport::WaitUntil([this] { return grid->hasFocus(); });
    }
    // Reads the grid pointer at each call, so it follows the new grid after a rebuild.
    void Key(int key, Qt::KeyboardModifiers mods = {}, const QString& text = QString())
    {
        SendKey(grid, key, mods, text);
    }
    // Held by value: its destruction at the end of a test also deletes the grid and the line edit,
    // which are its children. The two pointers below own nothing.
    QWidget window;
    TProStringGrid* grid = nullptr;
    QLineEdit* after = nullptr;
};

// One row of KeyTable: prepare the grid, put the cursor on the start cell, send one key, compare
// the cursor, then run check. Columns come before rows in both pairs.
struct KeyCase {
    const char* name;
    std::function<void(TProStringGrid&)> setUp;
    int startCol, startRow;
    int key;
    Qt::KeyboardModifiers mods;
    // A negative col skips the cursor comparison, as the Ctrl+A case does, which looks at the
    // selection instead.
    int col, row;                                   // where the cursor ends
    std::function<void(TProStringGrid&)> check;     // further expectations, may be empty
};

// Runs every row of the table on its own grid, so that options, merged blocks, handlers and
// selected rows of one case cannot leak into the next.
TEST_F(KeysTest, KeyTable)
{
    // Builds a set-up step that declares the given (column, row) cells fixed. Both lambdas copy
    // the set, because the handler is still called long after this function has returned.
    const auto fixedCells = [](std::set<std::pair<int, int>> cells) {
        return [cells](TProStringGrid& g) {
            g.OnIsFixedCell = [cells](TProStringGrid*, int row, int col, bool& fixed) {
                // The event hands over row before column while the set holds column first, hence
                // the swapped lookup. Or-ing with the incoming value keeps cells that are already
                // fixed as they are.
                fixed = fixed || cells.count({col, row});
            };
        };
    };
    const auto nothing = [](TProStringGrid&) {};
    // Start cells and results follow from a grid with columns 0 to 5 and rows 0 to 7, where column
    // 0 and row 0 are fixed. The first data cell is therefore (1, 1) and the last is (5, 7).
    const KeyCase cases[] = {
        {"Home to the first row", [](TProStringGrid& g) { g.Navigation()->SetHomeEndKey(heFirstLastRow); },
         3, 5, Qt::Key_Home, {}, 3, 1, {}},
        {"End to the last row", [](TProStringGrid& g) { g.Navigation()->SetHomeEndKey(heFirstLastRow); },
         3, 2, Qt::Key_End, {}, 3, 7, {}},
        {"End above a footer row",
         [](TProStringGrid& g) { g.Navigation()->SetHomeEndKey(heFirstLastRow); g.SetFixedFooters(1); },
         3, 2, Qt::Key_End, {}, 3, 6, {}},
        {"End above a visible floating footer",
         [](TProStringGrid& g) {
             g.Navigation()->SetHomeEndKey(heFirstLastRow);
             // A visible floating footer takes row 7 away from the cursor, so End stops at row 6,
             // just as with one fixed footer row.
             g.FloatingFooter()->SetVisible(true);
         },
         3, 2, Qt::Key_End, {}, 3, 6, {}},
        {"Home on a row-select grid to the first column",
         [](TProStringGrid& g) { g.SetOptions(g.Options() | goRowSelect); }, 4, 3, Qt::Key_Home, {}, 1, 3,
         [](TProStringGrid& g) { EXPECT_EQ(g.LeftCol(), 1); }},
        {"End on a row-select grid to the last column",
         [](TProStringGrid& g) { g.SetOptions(g.Options() | goRowSelect); }, 1, 3, Qt::Key_End, {}, 5, 3, {}},
        {"Home without row select is the framework's", nothing, 4, 3, Qt::Key_Home, {}, 1, 3, {}},
        {"Tab to the next column", [](TProStringGrid& g) { g.SetOptions(g.Options() | goTabs); },
         2, 3, Qt::Key_Tab, {}, 3, 3, {}},
        {"Tab at the row end wraps to the next row",
         [](TProStringGrid& g) { g.SetOptions(g.Options() | goTabs); }, 5, 3, Qt::Key_Tab, {}, 1, 4, {}},
        {"Tab before the right fixed columns wraps",
         [](TProStringGrid& g) { g.SetOptions(g.Options() | goTabs); g.SetFixedRightCols(2); },
         3, 3, Qt::Key_Tab, {}, 1, 4, {}},
        {"Tab passes a block two columns wide",
         [](TProStringGrid& g) { g.SetOptions(g.Options() | goTabs); g.MergeCells(2, 3, 2, 1); },
         2, 3, Qt::Key_Tab, {}, 4, 3, {}},
        {"Tab down a block three rows high",
         [](TProStringGrid& g) {
             g.SetOptions(g.Options() | goTabs);
             g.Navigation()->SetTabAdvanceDirection(adTopBottom);
             // The block covers rows 2 to 4 of column 2, so Tab downwards has to land on row 5 and
             // not on the covered row 3.
             g.MergeCells(2, 2, 1, 3);
         },
         2, 2, Qt::Key_Tab, {}, 2, 5, {}},
        {"Tab down at the last row goes to the next column's top",
         [](TProStringGrid& g) {
             g.SetOptions(g.Options() | goTabs);
             // Row 7 is the last, so Tab goes on in column 3 at row 1, the first row below the
             // fixed one.
             g.Navigation()->SetTabAdvanceDirection(adTopBottom);
         },
         2, 7, Qt::Key_Tab, {}, 3, 1, {}},
        {"Shift+Tab back over the row start",
         [](TProStringGrid& g) { g.SetOptions(g.Options() | goTabs); }, 1, 4, Qt::Key_Backtab,
         Qt::ShiftModifier, 5, 3, {}},
        {"Shift+Tab up a column",
         [](TProStringGrid& g) {
             g.SetOptions(g.Options() | goTabs);
             // The reverse of the case above: from the top data row of column 3 back to row 7 of
             // column 2.
             g.Navigation()->SetTabAdvanceDirection(adTopBottom);
         },
         3, 1, Qt::Key_Backtab, Qt::ShiftModifier, 2, 7, {}},
        {"Down over two declared fixed cells", fixedCells({{2, 3}, {2, 4}}), 2, 2, Qt::Key_Down, {}, 2, 5, {}},
        {"Down with every cell below fixed does nothing",
         fixedCells({{2, 3}, {2, 4}, {2, 5}, {2, 6}, {2, 7}}), 2, 2, Qt::Key_Down, {}, 2, 2, {}},
        {"Up over a declared fixed cell", fixedCells({{2, 4}}), 2, 5, Qt::Key_Up, {}, 2, 3, {}},
        {"Right over declared fixed cells", fixedCells({{3, 2}, {4, 2}}), 2, 2, Qt::Key_Right, {}, 5, 2, {}},
        {"Left over a declared fixed cell", fixedCells({{2, 2}}), 3, 2, Qt::Key_Left, {}, 1, 2, {}},
        {"Left onto the fixed column is not a skip", nothing, 1, 2, Qt::Key_Left, {}, 1, 2, {}},
        {"Down into a fixed cell without SkipFixedCells",
         [&](TProStringGrid& g) {
             fixedCells({{2, 3}})(g);
             // With skipping off, the cursor stops on (2, 3) although the handler declares it
             // fixed. With skipping left on, the earlier cases pass over such cells.
             g.Navigation()->SetSkipFixedCells(false);
         },
         2, 2, Qt::Key_Down, {}, 2, 3, {}},
        {"Ctrl+A selects the data cells",
         [](TProStringGrid& g) { g.SetFixedFooters(1); g.SetFixedRightCols(1); }, 3, 3, Qt::Key_A,
         Qt::ControlModifier, -1, -1,
         [](TProStringGrid& g) {
             // The rectangle is left, top, right, bottom. Row 7 is the footer and column 5 the
             // right fixed column, so the data cells are columns 1 to 4 and rows 1 to 6.
             EXPECT_EQ(g.Selection(), (TGridRect{1, 1, 4, 6}));
         }},
        {"Insert before the current row",
         [](TProStringGrid& g) { g.Navigation()->SetAllowInsertRow(true); }, 2, 3, Qt::Key_Insert, {}, 2, 3,
         [](TProStringGrid& g) {
             EXPECT_EQ(g.RowCount(), 9);
             // The blank row takes index 3 and the old row 3 moves to 4. The cursor keeps its row
             // number and so stands on the new row.
             EXPECT_EQ(g.Cells(2, 3), "");
             EXPECT_EQ(g.Cells(2, 4), Text(2, 3));
         }},
        {"Insert after the current row",
         [](TProStringGrid& g) {
             g.Navigation()->SetAllowInsertRow(true);
             g.Navigation()->SetInsertPosition(pInsertAfter);
         },
         2, 3, Qt::Key_Insert, {}, 2, 4,
         [](TProStringGrid& g) {
             EXPECT_EQ(g.RowCount(), 9);
             // The current row stays at 3 and the blank one becomes row 4. Here the cursor has to
             // move to reach the new row, hence the expected row 4.
             EXPECT_EQ(g.Cells(2, 3), Text(2, 3));
             EXPECT_EQ(g.Cells(2, 4), "");
         }},
        {"Insert refused by OnCanInsertRow",
         [](TProStringGrid& g) {
             g.Navigation()->SetAllowInsertRow(true);
             g.OnCanInsertRow = [](TProStringGrid*, int, bool& can) { can = false; };
         },
         2, 3, Qt::Key_Insert, {}, 2, 3, [](TProStringGrid& g) { EXPECT_EQ(g.RowCount(), 8); }},
        {"Insert without AllowInsertRow", nothing, 2, 3, Qt::Key_Insert, {}, 2, 3,
         [](TProStringGrid& g) { EXPECT_EQ(g.RowCount(), 8); }},
        {"Delete the current row",
         [](TProStringGrid& g) { g.Navigation()->SetAllowDeleteRow(true); }, 2, 3, Qt::Key_Delete, {}, 2, 3,
         [](TProStringGrid& g) {
             EXPECT_EQ(g.RowCount(), 7);
             // The row below moves up into the gap, so the cursor at row 3 now stands on what was
             // row 4.
             EXPECT_EQ(g.Cells(2, 3), Text(2, 4));
         }},
        {"Delete refused by OnCanDeleteRow",
         [](TProStringGrid& g) {
             g.Navigation()->SetAllowDeleteRow(true);
             // Refuses just row 3, where the cursor is. If the event reported another row, the
             // deletion would go through and the row count would show it.
             g.OnCanDeleteRow = [](TProStringGrid*, int row, bool& can) { can = row != 3; };
         },
         2, 3, Qt::Key_Delete, {}, 2, 3, [](TProStringGrid& g) { EXPECT_EQ(g.RowCount(), 8); }},
        {"Alt+Delete deletes nothing",
         [](TProStringGrid& g) { g.Navigation()->SetAllowDeleteRow(true); }, 2, 3, Qt::Key_Delete,
         Qt::AltModifier, 2, 3, [](TProStringGrid& g) { EXPECT_EQ(g.RowCount(), 8); }},
        {"Down with disjunct rows picks the new row only",
         [](TProStringGrid& g) {
             g.MouseActions()->SetDisjunctRowSelect(true);
             // Row 2 is picked in advance, away from the cursor on row 3, so the check shows that
             // a plain Down empties the old set before it picks row 4.
             g.SetRowSelect(2, true);
         },
         2, 3, Qt::Key_Down, {}, 2, 4,
         [](TProStringGrid& g) {
             EXPECT_EQ(g.GetRowSelectCount(), 1);
             EXPECT_TRUE(g.GetRowSelect(4));
         }},
        {"Ctrl+Down with disjunct rows adds the new row",
         [](TProStringGrid& g) {
             g.MouseActions()->SetDisjunctRowSelect(true);
             g.SetRowSelect(2, true);
         },
         2, 3, Qt::Key_Down, Qt::ControlModifier, 2, 4,
         [](TProStringGrid& g) {
             // Rows 2 and 4, but not row 3: the cursor's starting row does not join the set merely
             // because the key was pressed there.
             EXPECT_EQ(g.GetRowSelectCount(), 2);
             EXPECT_TRUE(g.GetRowSelect(2));
             EXPECT_TRUE(g.GetRowSelect(4));
         }},
        {"Space toggles the row in the disjunct set",
         [](TProStringGrid& g) {
             g.MouseActions()->SetDisjunctRowSelect(true);
             // Picks the cursor's own row first, so Space has to take it out. The column case
             // below starts from an empty set and shows the other direction.
             g.SetRowSelect(3, true);
         },
         2, 3, Qt::Key_Space, {}, 2, 3, [](TProStringGrid& g) { EXPECT_FALSE(g.GetRowSelect(3)); }},
        {"Space toggles the column in the disjunct set",
         [](TProStringGrid& g) { g.MouseActions()->SetDisjunctColSelect(true); }, 2, 3, Qt::Key_Space, {},
         2, 3, [](TProStringGrid& g) { EXPECT_TRUE(g.GetColSelect(2)); }},
    };
    // SetUp has already built the grid for the first case, so the rebuild starts with the second.
    bool first = true;
    for (const KeyCase& k : cases) {
        SCOPED_TRACE(k.name);
        if (!first) { // a fresh grid for every case
            delete grid;
            delete after;
            // The widgets are gone by now, but the window still holds the empty layout. Without
            // this, Build could not install its own.
            delete window.layout();
            Build();
        }
        first = false;
        // Comes before FocusCell, so options, merged blocks and fixed cells are in force when the
        // cursor is placed and the key arrives.
        k.setUp(*grid);
        grid->FocusCell(k.startCol, k.startRow, true);
        // Space carries its character, as a keyboard would send it. The other keys of the table go
        // without text.
        Key(k.key, k.mods, k.key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        if (k.col >= 0) {
            EXPECT_EQ(grid->Col(), k.col);
            EXPECT_EQ(grid->Row(), k.row);
        }
        // No case turns goEditing on, so an open editor here would mean that a navigation key was
        // taken for typing.
        EXPECT_FALSE(grid->EditorMode());
        if (k.check)
            k.check(*grid);
    }
}

// Space and Enter on the static editors of an editable cell; nothing on a read-only one.
TEST_F(KeysTest, StaticEditorsAnswerSpaceAndEnterOnEditableCells)
{
    // One static editor per column, all in row 3: an unchecked box, a radio group of three items
    // and a button. The case's column thus selects the kind of editor.
    grid->AddCheckBox(2, 3, false, false);
    grid->CreateRadio(3, 3, 0, 0)->append({"a", "b", "c"});
    grid->AddButton(4, 3, 40, 16, "Go", haCenter, vaCenter);
    // All three events go into one list, so a comparison also catches a wrong kind of event or a
    // second one. The value is the new box state, the radio index, or 0 for a button.
    std::vector<std::tuple<QString, int, int, int>> heard; // event, column, row, value
    grid->OnCheckBoxClick = [&](TProStringGrid*, int c, int r, bool s) { heard.emplace_back("check", c, r, s); };
    grid->OnRadioClick = [&](TProStringGrid*, int c, int r, int i) { heard.emplace_back("radio", c, r, i); };
    grid->OnButtonClick = [&](TProStringGrid*, int c, int r) { heard.emplace_back("button", c, r, 0); };
    struct Case {
        const char* name;
        bool editing;
        int col;
        int key;
        std::vector<std::tuple<QString, int, int, int>> expected;
    };
    // The cases share one grid and build on each other. The first must leave the box unchecked for
    // the second to report 1, and Enter in the third must leave it checked for the test after the
    // loop.
    const Case cases[] = {
        {"not editable: nothing", false, 2, Qt::Key_Space, {}},
        {"Space on a check box", true, 2, Qt::Key_Space, {{"check", 2, 3, 1}}},
        {"Enter on a check box", true, 2, Qt::Key_Return, {}},
        {"Space on a radio group", true, 3, Qt::Key_Space, {{"radio", 3, 3, 1}}},
        {"Space on a button", true, 4, Qt::Key_Space, {{"button", 4, 3, 0}}},
        {"Enter on a button", true, 4, Qt::Key_Return, {{"button", 4, 3, 0}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        heard.clear();
        // Sets or clears goEditing explicitly, because the option would otherwise carry over from
        // the case before.
        grid->SetOptions(k.editing ? grid->Options() | goEditing : grid->Options() & ~goEditing);
        grid->FocusCell(k.col, 3, true);
        Key(k.key, {}, k.key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r"));
        EXPECT_EQ(heard, k.expected);
        EXPECT_FALSE(grid->EditorMode()) << "a static editor opens no text editor";
    }
    bool state = false;
    ASSERT_TRUE(grid->GetCheckBoxState(2, 3, state));
    // One Space toggled the box from unchecked to checked, and neither the key on the non-editable
    // grid nor Enter changed it back.
    EXPECT_TRUE(state);
    // goEditing is still on from the last case, so the read-only mark alone is what keeps Space
    // from toggling the box.
    grid->SetReadOnly(2, 3, true);
    grid->FocusCell(2, 3, true);
    heard.clear();
    Key(Qt::Key_Space, {}, " ");
    EXPECT_TRUE(heard.empty()) << "a read-only box stays as it is";
    grid->GetCheckBoxState(2, 3, state);
    EXPECT_TRUE(state);
    // Typed characters never open the editor over a static editor; OnKeyPress still hears them.
    int pressed = 0;
    // The handler leaves the key as it is. That no editor opens is therefore due to the button in
    // the cell and not to a discarded key.
    grid->OnKeyPress = [&](TProStringGrid*, QChar&) { ++pressed; };
    grid->FocusCell(4, 3, true);
    const QString before = grid->Cells(4, 3);
    Key(Qt::Key_X, {}, "x");
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(grid->Cells(4, 3), before);
}

TEST_F(KeysTest, RowKeysKeepTheScrolledColumnsWithKeepHorizScroll)
{
    grid->SetOptions(grid->Options() | goRowSelect);
    // Six columns of 200 need 1200 pixels in a window of 520, so there is something to scroll and
    // LeftCol can stand at 3.
    grid->SetDefaultColWidth(200);
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "not kept");
        grid->Navigation()->SetKeepHorizScroll(keep);
        for (int key : {Qt::Key_Down, Qt::Key_Up}) {
            grid->FocusCell(1, 3, true);
            // Scrolls after FocusCell, so the cursor's column 1 lies left of the view when the key
            // arrives. Without KeepHorizScroll the row key brings it back and LeftCol is 1; with
            // it LeftCol stays 3.
            grid->SetLeftCol(3);
            Key(key);
            EXPECT_EQ(grid->Row(), key == Qt::Key_Down ? 4 : 2);
            EXPECT_EQ(grid->LeftCol(), keep ? 3 : 1);
        }
    }
}

TEST_F(KeysTest, TabAtTheEndMovesTheFocusOnAndShiftTabKeepsIt)
{
    grid->SetOptions(grid->Options() | goTabs);
    grid->Navigation()->SetTabToNextAtEnd(true);
    // The last cell of the grid, so the next Tab has nowhere further to go.
    grid->FocusCell(5, 7, true);
    Key(Qt::Key_Tab);
    // The cursor wraps to the first data cell even though the focus leaves the grid, so a later
    // return starts at the top.
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_TRUE(testsupport::WaitUntil([this] { return after->hasFocus(); }));

    grid->setFocus();
    ASSERT_TRUE(testsupport::WaitUntil([this] { return grid->hasFocus(); }));
    // The cursor is on (1, 1) from the wrap above, so this goes back over the start to (5, 7). The
    // option concerns the forward direction: the focus stays here.
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid->Col(), 5);
    EXPECT_EQ(grid->Row(), 7);
    EXPECT_TRUE(grid->hasFocus());

    // Tab in the editor on the last cell goes the same way.
    grid->SetOptions(grid->Options() | goEditing);
    grid->FocusCell(5, 7, true);
    grid->ShowInplaceEdit();
    ASSERT_TRUE(grid->EditorMode());
    grid->InplaceEditor()->setFocus();
    grid->InplaceEditor()->setText("typed");
    // Goes to the editor and not to the grid, since the editor holds the focus while a cell is
    // edited. The text has to be written to (5, 7) before the cursor moves away.
    SendKey(grid->InplaceEditor(), Qt::Key_Tab);
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(grid->Cells(5, 7), "typed");
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_TRUE(testsupport::WaitUntil([this] { return after->hasFocus(); }));
    grid->setFocus();
    ASSERT_TRUE(testsupport::WaitUntil([this] { return grid->hasFocus(); }));

    // Without TabToNextAtEnd the grid keeps the focus and wraps.
    grid->Navigation()->SetTabToNextAtEnd(false);
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_TRUE(grid->hasFocus());
}

// A handler stops a key by setting it to 0. The cursor and the list of heard keys together show
// which keys went on to the grid.
TEST_F(KeysTest, OnKeyDownHearsEveryKeyFirstAndMayStopIt)
{
    grid->SetOptions(grid->Options() | goTabs);
    std::vector<std::pair<int, int>> heard;
    grid->OnKeyDown = [&](TProStringGrid*, int& key, platform::TShiftState shift) {
        // Recorded before the key is cleared, so stopped keys are in the list as well.
        heard.emplace_back(key, shift);
        if (key == Qt::Key_Down || (key == Qt::Key_Tab && shift == 0))
            key = 0;
    };
    grid->FocusCell(2, 3, true);
    Key(Qt::Key_Down);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    Key(Qt::Key_Right);
    // Shift+Tab comes in from Qt as Key_Backtab but is reported as Key_Tab with ssShift, so a
    // handler can test for one key and look at the shift state.
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{Qt::Key_Down, 0},
                                                        {Qt::Key_Tab, 0},
                                                        {Qt::Key_Tab, platform::ssShift},
                                                        {Qt::Key_Right, 0}}));
    EXPECT_EQ(grid->Col(), 2) << "stopped Down and Tab moved nothing; Shift+Tab and Right moved back and on";
    EXPECT_EQ(grid->Row(), 3);
}

TEST_F(KeysTest, ClipboardKeysAskTheirEventAndMayBeRefused)
{
    // Row insertion stays on in both passes, so the row count at the end also covers Shift+Insert
    // and Ctrl+Insert with the clipboard keys off: neither may insert a row.
    grid->Navigation()->SetAllowInsertRow(true);
    // With editing on, a control character taken for typed text would open the editor, which the
    // loop checks against.
    grid->SetOptions(grid->Options() | goEditing);
    QStringList asked;
    // Stays false throughout, so each event refuses and the cell must keep its text even after a
    // cut or paste key.
    bool allow = false;
    grid->OnClipboardCut = [&](TProStringGrid*, bool& a) { asked << "cut"; a = allow; };
    grid->OnClipboardPaste = [&](TProStringGrid*, bool& a) { asked << "paste"; a = allow; };
    grid->OnClipboardCopy = [&](TProStringGrid*, bool& a) { asked << "copy"; a = allow; };
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        const char* text;
        const char* asks;
    };
    // The Ctrl+letter rows carry the control character a keyboard sends along, such as 0x18 for
    // Ctrl+X. The Insert and Delete rows have no text.
    const Case cases[] = {
        {Qt::Key_X, Qt::ControlModifier, "\x18", "cut"},
        {Qt::Key_Delete, Qt::ShiftModifier, "", "cut"},
        {Qt::Key_V, Qt::ControlModifier, "\x16", "paste"},
        {Qt::Key_Insert, Qt::ShiftModifier, "", "paste"},
        {Qt::Key_C, Qt::ControlModifier, "\x03", "copy"},
        {Qt::Key_Insert, Qt::ControlModifier, "", "copy"},
    };
    grid->FocusCell(2, 3, true);
    for (bool shortcuts : {false, true}) {
        grid->Navigation()->SetAllowClipboardShortCuts(shortcuts);
        grid->Navigation()->SetAllowDeleteRow(shortcuts); // Shift+Delete would delete a row
        for (const Case& k : cases) {
            SCOPED_TRACE(k.asks);
            asked.clear();
            Key(k.key, k.mods, QString::fromLatin1(k.text));
            // With the shortcuts on, exactly one event of the right kind is expected per key; with
            // them off, none.
            EXPECT_EQ(asked, shortcuts ? QStringList{k.asks} : QStringList{});
            EXPECT_FALSE(grid->EditorMode()) << "a clipboard key types nothing";
            EXPECT_EQ(grid->Cells(2, 3), Text(2, 3));
        }
    }
    // With the clipboard keys on, Shift+Delete and Shift+Insert are theirs, not the rows'.
    EXPECT_EQ(grid->RowCount(), 8);
}

TEST_F(KeysTest, KeypadDecimalTypesTheLocaleSeparator)
{
    // A default constructed QLocale takes the current default, which is put back at the end so
    // that later tests do not run with German separators.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    grid->SetOptions(grid->Options() | goEditing);
    struct Case {
        const char* name;
        bool excel;
        Qt::KeyboardModifiers mods;
        QString typed;
    };
    // Each case sends the same key and the same text, a period. What decides between comma and
    // period is the keypad modifier together with the option.
    const Case cases[] = {
        {"keypad with ExcelStyleDecimalSeparator", true, Qt::KeypadModifier, ","},
        {"main keyboard", true, {}, "."},
        {"keypad without ExcelStyleDecimalSeparator", false, Qt::KeypadModifier, "."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        grid->SetExcelStyleDecimalSeparator(k.excel);
        grid->FocusCell(2, 3, true);
        Key(Qt::Key_Period, k.mods, ".");
        ASSERT_TRUE(grid->EditorMode());
        EXPECT_EQ(grid->InplaceEditor()->text(), k.typed);
        // Holds the character after the replacement: a comma in the first case, although the event
        // carried a period.
        EXPECT_EQ(grid->LastTypedChar(), k.typed.at(0));
        // Drops the typed text and closes the editor, so the next case again starts with a key to
        // the grid and not inside an open editor.
        grid->CancelEditor();
        grid->setFocus();
    }
    QLocale::setDefault(saved);
}

TEST_F(KeysTest, RangeSelectAndEditOpensTheEditorOnTheCurrentCell)
{
    grid->MouseActions()->SetRangeSelectAndEdit(true);
    grid->SetSelection({2, 2, 4, 4});
    // Makes sure that the editor opens because of RangeSelectAndEdit and not because the grid is
    // editable anyway.
    ASSERT_FALSE(grid->HasOption(goEditing));
    Key(Qt::Key_Q, {}, "q");
    ASSERT_TRUE(grid->EditorMode());
    EXPECT_EQ(grid->InplaceEditor()->text(), "q");
    // The range covers columns and rows 2 to 4, and its current cell is the bottom right corner.
    // Typing reduces the selection to that cell, where the editor stands.
    EXPECT_EQ(grid->Selection(), (TGridRect{4, 4, 4, 4}));
}

TEST_F(KeysTest, EditLimitHoldsForTypingAndKeepsLongerTexts)
{
    grid->SetOptions(grid->Options() | goEditing);
    grid->SetMaxEditLength(3);
    // Empties the cell, so its own text cannot exceed the limit and the editor takes the limit of
    // 3 unchanged.
    grid->SetCells(2, 3, "");
    grid->FocusCell(2, 3, true);
    Key(Qt::Key_A, {}, "a");
    ASSERT_TRUE(grid->EditorMode());
    EXPECT_EQ(grid->InplaceEditor()->maxLength(), 3);
    grid->CancelEditor();
    // Six characters against a limit of 3. If the editor cut the text when loading it, merely
    // opening and closing it could leave "lon" in the cell.
    grid->SetCells(3, 3, "longer");
    grid->FocusCell(3, 3, true);
    grid->ShowInplaceEdit();
    EXPECT_EQ(grid->InplaceEditor()->text(), "longer");
    grid->HideInplaceEdit();
    EXPECT_EQ(grid->Cells(3, 3), "longer");
}

// Qt sends ShortcutOverride before it looks for a matching shortcut. A widget that accepts it gets
// the key as an ordinary press, so acceptance is what keeps a one-letter shortcut of the window
// from firing.
TEST_F(KeysTest, PlainCharactersNeverReachTheWindowsShortcuts)
{
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
        const char* text;
        bool kept;
    };
    // Shift still counts as plain typing, while Alt or Ctrl leaves the key to the shortcuts, even
    // for Alt+A, which carries the text "a". The function key has no text at all.
    const Case cases[] = {
        {"letter", Qt::Key_A, {}, "a", true},
        {"capital", Qt::Key_A, Qt::ShiftModifier, "A", true},
        {"digit", Qt::Key_1, {}, "1", true},
        {"Alt+letter", Qt::Key_A, Qt::AltModifier, "a", false},
        {"Ctrl+letter", Qt::Key_S, Qt::ControlModifier, "\x13", false},
        {"function key", Qt::Key_F5, {}, "", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        QKeyEvent event(QEvent::ShortcutOverride, k.key, k.mods, QString::fromLatin1(k.text));
        // Starts as not accepted, so an accepted event afterwards shows that its handling claimed
        // the key.
        event.ignore();
        QApplication::sendEvent(grid, &event);
        EXPECT_EQ(event.isAccepted(), k.kept);
    }
}

TEST_F(KeysTest, ColumnCountsForKeys)
{
    EXPECT_EQ(grid->FixedColsVis(), 1);
    grid->SetFixedCols(0);
    EXPECT_EQ(grid->FixedColsVis(), 0);
    grid->AddNode(1, 2);
    EXPECT_EQ(grid->FixedColsVis(), 1) << "node glyphs take column 0";
    grid->SetFixedRightCols(2);
    // The last two of six columns, 4 and 5. Hiding column 5 below leaves one of them visible.
    EXPECT_EQ(grid->NumFixedRightVis(), 2);
    grid->HideColumn(5);
    EXPECT_EQ(grid->NumFixedRightVis(), 1);
    grid->HideColumn(1);
    EXPECT_EQ(grid->NumFixedRightVis(), 1) << "a hidden column left of them does not count";
}

// Grids without a data row: every key leaves them as they are, without a crash; Insert after
// the heading row of a FixedRowAlways grid adds the first data row below it.
TEST_F(KeysTest, KeysOnGridsWithoutDataRows)
{
    // No text goes with A and X, so plain presses type nothing; with Ctrl they are the select-all
    // and cut keys.
    const int keys[] = {Qt::Key_Home,   Qt::Key_End,  Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Left,
                        Qt::Key_Right,  Qt::Key_Up,   Qt::Key_Down,   Qt::Key_PageUp,  Qt::Key_PageDown,
                        Qt::Key_Delete, Qt::Key_Space, Qt::Key_Return, Qt::Key_A,      Qt::Key_X};
    struct Case {
        const char* name;
        int cols, rows, fixedRows;
        bool always;
    };
    // Three ways to have no data row: no rows at all, a single row serving as heading, and two
    // rows taken up by one fixed row and one footer.
    const Case cases[] = {
        {"empty", 0, 0, 0, false},
        {"heading row only", 4, 1, 0, true},
        {"fixed rows only", 4, 2, 1, false},
    };
    int deleteAsked = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        grid->SetRowCount(k.rows);
        grid->SetColCount(k.cols);
        grid->SetFixedRows(k.fixedRows);
        grid->SetFixedRowAlways(k.always);
        // The third case needs the footer: with two rows and one fixed, row 1 would otherwise be a
        // data row. The std::string makes this compare the characters and not the pointers.
        if (k.name == std::string("fixed rows only"))
            grid->SetFixedFooters(1);
        grid->SetOptions(grid->Options() | goTabs | goEditing);
        grid->Navigation()->SetAllowDeleteRow(true);
        grid->Navigation()->SetAllowClipboardShortCuts(true);
        grid->MouseActions()->SetDisjunctRowSelect(true);
        grid->MouseActions()->SetDisjunctColSelect(true);
        // Counts without refusing, so a count of 0 shows that the grid gave up before asking and
        // was not held back by the handler.
        grid->OnCanDeleteRow = [&](TProStringGrid*, int, bool&) { ++deleteAsked; };
        for (auto he : {heFirstLastColumn, heFirstLastRow}) {
            grid->Navigation()->SetHomeEndKey(he);
            // 15 keys with three modifier states under two Home/End settings make 90 presses per
            // case, all on the same grid, so a key also meets whatever state the earlier ones
            // left.
            for (int key : keys)
                for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier),
                                                   Qt::KeyboardModifiers(Qt::ShiftModifier)})
                    Key(key, mods, key == Qt::Key_Space ? " " : QString());
        }
        EXPECT_EQ(grid->RowCount(), k.rows);
        EXPECT_EQ(grid->ColCount(), k.cols);
        EXPECT_EQ(deleteAsked, 0) << "Delete with no data row asks nothing";
        // Undone here because the grid is reused: a footer left over would take up a row in the
        // insert part below.
        grid->SetFixedFooters(0);
        grid->setFocus();
    }

    grid->SetColCount(4);
    grid->SetRowCount(1);
    grid->SetFixedRowAlways(true);
    grid->SetCells(1, 0, "Heading");
    grid->Navigation()->SetAllowInsertRow(true);
    // Both positions must give the same result. The current row can only be the heading, and
    // inserting before it would push it down from the top.
    for (TInsertPosition position : {pInsertAfter, pInsertBefore}) {
        // Removes the row added in the round before, so each position starts from the heading
        // alone.
        grid->SetRowCount(1);
        grid->Navigation()->SetInsertPosition(position);
        Key(Qt::Key_Insert);
        EXPECT_EQ(grid->RowCount(), 2);
        // The cursor has moved from the heading to the new data row.
        EXPECT_EQ(grid->Row(), 1);
        EXPECT_EQ(grid->Cells(1, 0), "Heading") << "the heading stays on top";
        EXPECT_EQ(grid->Cells(1, 1), "");
        EXPECT_EQ(grid->FixedRows(), 1);
    }
}

} // namespace
