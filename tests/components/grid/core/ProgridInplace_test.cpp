// The grid's control over its in-place editor (opening, closing, an edit ended on a key, the
// ellipsis button, the key release, Tab kept by the editor), controls placed in cells, the combo
// notifications and middle-button panning.
#include "components/grid/core/Progrid.h"
#include "support/Mouse.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Gives each cell a text of its own, such as "c2r3" for column 2, row 3, so a value read from or
// written to the wrong cell shows up as a wrong string.
QString Text(int c, int r) { return QStringLiteral("c%1r%2").arg(c).arg(r); }

// Records what the seams the cursor advance and the edit controls fill in are asked to do.
class TRecordingGrid : public TProStringGrid {
public:
    // One call of AdvanceEdit together with the grid's state at that moment. The defaulted
    // comparison lets a test check a whole vector of calls in one expectation.
    struct Advance {
        int col, row;
        bool force, show, forward, alwaysEditDuring, doneRunning;
        bool operator==(const Advance&) const = default;
    };
    std::vector<Advance> advances;
    std::vector<std::pair<int, int>> editControlsHidden;
    // Does not call the base class, so the cursor stays where it was and a test sees the request
    // itself instead of its outcome.
    void AdvanceEdit(int ACol, int ARow, bool Force, bool Show, bool Forward) override
    {
        // The last two values are sampled during the call because DoneInplaceEdit restores both
        // before it returns; read afterwards, they would say nothing about the state the advance
        // ran in.
        advances.push_back({ACol, ARow, Force, Show, Forward, Navigation()->AlwaysEdit(), DoneInplaceEditRunning()});
    }
    // Records the position exactly as passed. With a hidden column this is the visible column,
    // unlike the real column that OnSelectCell receives.
    void HideEditControl(int ACol, int ARow) override { editControlsHidden.emplace_back(ACol, ARow); }
};

class InplaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(420, 240);
        grid.SetColCount(8);
        grid.SetRowCount(30);
        grid.SetDefaultColWidth(60);
        grid.SetDefaultRowHeight(20);
        grid.SetOptions(grid.Options() | goEditing);
        for (int r = 0; r < 30; ++r)
            for (int c = 0; c < 8; ++c)
                grid.SetCells(c, r, Text(c, r));
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs its
        // focus and visibility checks on a grid that never appeared.
        ASSERT_TRUE(testsupport::ShowAndWait(&grid));
        grid.setFocus();
    }
    // Sends the press synchronously, so its effect can be checked on the next line. No release
    // follows: with AlwaysEdit a release can open the editor by itself, so tests that need one
    // send it separately.
    static void Type(QWidget* w, int key, const QString& text = QString(), Qt::KeyboardModifiers mods = {})
    {
        QKeyEvent event(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(w, &event);
    }
    static void Release(QWidget* w, int key, bool autoRepeat = false)
    {
        QKeyEvent event(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(w, &event);
    }
    // A fresh grid for each test. As a fixture member it outlives the test body's locals, so
    // controls declared on the stack there are destroyed before the grid.
    TRecordingGrid grid;
};

TEST_F(InplaceTest, EditorNeverOpensOverACellEditedByItsDecoration)
{
    struct Case {
        const char* name;
        std::function<void(TProStringGrid&)> decorate;
        bool opens;
    };
    const Case cases[] = {
        {"plain text", [](TProStringGrid&) {}, true},
        {"data check box", [](TProStringGrid& g) { g.AddCheckBox(2, 3, false, true); }, false},
        {"plain check box", [](TProStringGrid& g) { g.AddCheckBox(2, 3, false, false); }, false},
        {"radio", [](TProStringGrid& g) { g.AddRadio(2, 3, 0, 0, nullptr); }, false},
        {"button", [](TProStringGrid& g) { g.AddButton(2, 3, 20, 16, "b", haBeforeText, vaCenter); }, false},
        {"comment", [](TProStringGrid& g) { g.AddComment(2, 3, "note"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases share the cell, so the decoration of the previous case has to go first; otherwise
        // a check box could still keep the editor shut in the "radio" case.
        grid.FreeCellGraphic(2, 3);
        c.decorate(grid);
        grid.FocusCell(2, 3, true);
        grid.setFocus();
        // Every road the keyboard and mouse take to the editor.
        Type(&grid, Qt::Key_F2);
        EXPECT_EQ(grid.EditorMode(), c.opens) << "F2";
        // Closes the editor before the next key is tried; an editor left open by F2 would make the
        // Enter check pass without Enter doing anything.
        grid.HideInplaceEdit();
        Type(&grid, Qt::Key_Return, "\r");
        EXPECT_EQ(grid.EditorMode(), c.opens) << "Enter";
        grid.HideInplaceEdit();
        Type(&grid, Qt::Key_Z, "z");
        EXPECT_EQ(grid.EditorMode(), c.opens) << "typing";
        grid.HideInplaceEdit();
        // Where the editor opens, the typed letter replaces the old text: "c2r3" becomes "z", not
        // "c2r3z". In a cell edited by its decoration, none of the three keys may change the text.
        EXPECT_EQ(grid.Cells(2, 3), c.opens ? QStringLiteral("z") : Text(2, 3));
        grid.SetCells(2, 3, Text(2, 3));
    }
}

TEST_F(InplaceTest, HideWritesTheTextLetsTheEditControlWriteAndSelectsTheCellAgain)
{
    // Hiding column 1 separates the two ways of counting columns: visible column 2 is now real
    // column 3. Cells and OnSelectCell use the real number, while FocusCell, Col and
    // HideEditControl use the visible one.
    grid.HideColumn(1);
    grid.FocusCell(2, 3, true); // real column 3
    std::vector<std::pair<int, int>> selected;
    // Set after FocusCell, so the list holds the selection made by closing the editor and not the
    // one made by placing the cursor.
    grid.OnSelectCell = [&](TProStringGrid*, int col, int row, bool&) { selected.emplace_back(col, row); };
    grid.HideInplaceEdit();
    EXPECT_TRUE(grid.editControlsHidden.empty()) << "nothing open: nothing to hide";
    EXPECT_TRUE(selected.empty());

    grid.ShowInplaceEdit();
    ASSERT_TRUE(grid.EditorMode());
    grid.InplaceEditor()->setText("typed");
    grid.HideInplaceEdit();
    EXPECT_FALSE(grid.EditorMode());
    EXPECT_FALSE(grid.InplaceEditor()->isVisible());
    EXPECT_EQ(grid.Cells(3, 3), "typed");
    EXPECT_EQ(grid.editControlsHidden, (std::vector<std::pair<int, int>>{{2, 3}}));
    EXPECT_EQ(selected, (std::vector<std::pair<int, int>>{{3, 3}}));
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Row(), 3);
}

TEST_F(InplaceTest, EnterInTheEditorStillReachesTheWindowAndClosesIt)
{
    // The windows' key handlers see Enter from the editor and may change typed keys.
    QString seen;
    // The handler notes the key before changing it, so seen holds "ab\r" while the cell gets "AB".
    // The first key goes to the grid and opens the editor, the second goes to the editor itself,
    // and both pass through here. Enter has no upper case and arrives unchanged.
    grid.OnKeyPress = [&](TProStringGrid*, QChar& key) {
        seen += key;
        key = key.toUpper();
    };
    grid.FocusCell(4, 5, true);
    Type(&grid, Qt::Key_A, "a");
    ASSERT_TRUE(grid.EditorMode());
    Type(grid.InplaceEditor(), Qt::Key_B, "b");
    Type(grid.InplaceEditor(), Qt::Key_Return, "\r");
    EXPECT_FALSE(grid.EditorMode());
    EXPECT_EQ(grid.Cells(4, 5), "AB");
    EXPECT_EQ(seen, "ab\r");
    EXPECT_EQ(grid.Row(), 5) << "the default editor's Enter does not advance by itself";
}

TEST_F(InplaceTest, EditingDoneWhenTheEditorLosesTheFocus)
{
    int done = 0;
    grid.OnEditingDone = [&](TProStringGrid* g) {
        EXPECT_EQ(g, &grid);
        ++done;
    };
    grid.FocusCell(2, 2, true);
    grid.ShowInplaceEdit();
    EXPECT_EQ(done, 0);
    Type(grid.InplaceEditor(), Qt::Key_Return, "\r");
    // Closing by Enter must report exactly once, even though the key and the editor's loss of
    // focus are both part of the same closing.
    EXPECT_EQ(done, 1);
    // Calling DoneEditing directly reports again although the editor is already closed, so the
    // count goes from 1 to 2.
    grid.DoneEditing();
    EXPECT_EQ(done, 2);
}

// A window deletes its grid among its children, after its own destructor has run: once the
// grid's destructor has begun, nothing may reach the grid's code or a handler the window set
// (the sanitizers report a call into the half-destroyed grid; the count shows the handlers
// stay silent). What the window's own hiding does before that is the grid's ordinary work.
TEST(InplaceDestroyed, TheGridRunsNoCodeAndCallsNoHandlerOnceItIsBeingDestroyed)
{
    // The destructor body of a derived class runs before the base destructors, so the flag is set
    // before any of TProStringGrid's own teardown starts.
    struct TProbeGrid : TProStringGrid {
        using TProStringGrid::TProStringGrid;
        // Points to a flag outside the grid, because the test reads it after the grid is gone.
        bool* Dying = nullptr;
        ~TProbeGrid() override { *Dying = true; }
    };
    enum How { GridDeleted, WindowDeleted, WindowClosedThenDeleted };
    struct Case {
        const char* name;
        std::function<void(TProStringGrid&)> before; // what is open or focused at the delete
        How how;
    };
    const auto openEditor = [](TProStringGrid& g) {
        g.FocusCell(2, 2, true);
        g.ShowInplaceEdit();
    };
    const auto focusedEditor = [&](TProStringGrid& g) {
        openEditor(g);
        g.InplaceEditor()->setFocus();
    };
    const Case cases[] = {
        {"open editor", [&](TProStringGrid& g) { openEditor(g); g.setFocus(); }, GridDeleted},
        {"focused editor", focusedEditor, GridDeleted},
        {"focused editor, window deleted", focusedEditor, WindowDeleted},
        {"focused editor, window closed", focusedEditor, WindowClosedThenDeleted},
        {"focus in the grid", [](TProStringGrid& g) { g.setFocus(); }, GridDeleted},
        {"focus in the grid, window deleted", [](TProStringGrid& g) { g.setFocus(); }, WindowDeleted},
        {"fixed-cell editor", [](TProStringGrid& g) { g.StartFixedEdit(2, 0); }, GridDeleted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both variables are declared before the window, so they outlive it and its grid. The
        // destructor and the handlers write to them through a pointer and references, even when a
        // failed assertion leaves the loop body early.
        bool dying = false;
        int calls = 0;
        auto window = std::make_unique<QWidget>();
        window->resize(420, 240);
        // The window owns the grid as its parent. Deleting the grid directly takes it out of the
        // window's children, so the later reset does not delete it a second time.
        auto* grid = new TProbeGrid(window.get());
        grid->Dying = &dying;
        grid->resize(400, 220);
        grid->SetOptions(grid->Options() | goEditing);
        // Handlers may run while the case is set up or the window hides; those calls add 0. A call
        // counts from the moment the probe's destructor has set the flag.
        const auto count = [&calls, &dying](TProStringGrid*) { calls += dying ? 1 : 0; };
        grid->OnEditingDone = count;
        grid->OnExit = count;
        grid->OnEnter = count;
        ASSERT_TRUE(testsupport::ShowAndWait(window.get()));
        window->activateWindow();
        grid->setFocus();
        c.before(*grid);
        // Delivers waiting focus and activation events now, so the delete meets the state the case
        // describes and not one still on its way.
        QCoreApplication::processEvents();
        if (c.how == GridDeleted)
            delete grid;
        // Closing hides the window but does not delete it, so the grid first loses its visibility
        // and focus while whole and is destroyed by the reset below.
        if (c.how == WindowClosedThenDeleted)
            window->close();
        window.reset();
        EXPECT_TRUE(dying);
        EXPECT_EQ(calls, 0) << "a handler ran while the grid was being destroyed";
    }
}

TEST_F(InplaceTest, DoneInplaceEditClosesThenMovesOrAdvances)
{
    grid.SetOptions(grid.Options() | goTabs);
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers shift;
        int col, row; // where the cursor ends
        bool advances, forward;
    };
    // All cases start at column 3, row 5. Tab and the arrows move the cursor by one cell, Escape
    // leaves it in place, and Enter hands the move to AdvanceEdit, which only records here, so the
    // cursor still reads 3, 5.
    const Case cases[] = {
        {"Tab", Qt::Key_Tab, {}, 4, 5, false, false},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, 2, 5, false, false},
        {"Down", Qt::Key_Down, {}, 3, 6, false, false},
        {"Up", Qt::Key_Up, {}, 3, 4, false, false},
        {"Right", Qt::Key_Right, {}, 4, 5, false, false},
        {"Left", Qt::Key_Left, {}, 2, 5, false, false},
        {"Enter", Qt::Key_Return, {}, 3, 5, true, true},
        {"Shift+Enter", Qt::Key_Return, Qt::ShiftModifier, 3, 5, true, false},
        {"Escape", Qt::Key_Escape, {}, 3, 5, false, false},
    };
    // Switched on so the test can tell that DoneInplaceEdit turns it off for the duration of the
    // advance and back on afterwards.
    grid.Navigation()->SetAlwaysEdit(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.advances.clear();
        grid.FocusCell(3, 5, true);
        grid.ShowInplaceEdit();
        ASSERT_TRUE(grid.EditorMode());
        // The case's own name serves as the typed text. It differs in each case, so text left in
        // the cell by the previous case cannot pass for a fresh write.
        grid.InplaceEditor()->setText(c.name);
        grid.DoneInplaceEdit(c.key, c.shift);
        EXPECT_FALSE(grid.EditorMode());
        EXPECT_EQ(grid.Cells(3, 5), c.name) << "the edit is written before the cursor moves";
        EXPECT_EQ(grid.Col(), c.col);
        EXPECT_EQ(grid.Row(), c.row);
        EXPECT_TRUE(grid.hasFocus());
        EXPECT_FALSE(grid.DoneInplaceEditRunning());
        EXPECT_TRUE(grid.Navigation()->AlwaysEdit()) << "restored";
        if (c.advances) {
            // Enter moves forward, Shift+Enter backward; the grid's focus opens no editor meanwhile.
            using A = TRecordingGrid::Advance;
            // In order: column 3, row 5, not forced, editor to be shown, the direction, AlwaysEdit
            // off during the call, and DoneInplaceEdit still running. Exactly one such call is
            // expected.
            EXPECT_EQ(grid.advances, (std::vector<A>{{3, 5, false, true, c.forward, false, true}}));
        } else {
            EXPECT_TRUE(grid.advances.empty());
        }
    }
}

TEST_F(InplaceTest, EditorKeepsTabOnlyWhenTheGridTakesTabs)
{
    grid.FocusCell(3, 5, true);
    grid.ShowInplaceEdit();
    TInplaceEdit* editor = grid.InplaceEditor();
    ASSERT_TRUE(editor);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // SubclassProc returns whether it took the event. False leaves the key to the editor's normal
    // handling, and the edit stays open.
    EXPECT_FALSE(grid.SubclassProc(editor, &tab)) << "without goTabs Tab leaves the editor as usual";
    EXPECT_TRUE(grid.EditorMode());

    grid.SetOptions(grid.Options() | goTabs);
    editor->setText("tabbed");
    Type(editor, Qt::Key_Tab);
    EXPECT_FALSE(grid.EditorMode());
    EXPECT_EQ(grid.Cells(3, 5), "tabbed");
    EXPECT_EQ(grid.Col(), 4);
    EXPECT_TRUE(grid.hasFocus());

    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    // With goTabs set, a plain letter and Ctrl+Tab are still passed on; taking the letter would
    // stop the user from typing.
    EXPECT_FALSE(grid.SubclassProc(editor, &letter));
    QKeyEvent ctrlTab(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_FALSE(grid.SubclassProc(editor, &ctrlTab));

    // Another editor gets the same treatment once subclassed, and loses it again.
    QLineEdit control; // not in the grid: a key it leaves unhandled never reaches the grid
    grid.SubclassEditor(&control);
    // The Tab above closed the editor and left the cursor in column 4. Opening it again gives the
    // control's Tab an edit to end, which moves the cursor to 5.
    grid.ShowInplaceEdit();
    Type(&control, Qt::Key_Tab);
    EXPECT_EQ(grid.Col(), 5);
    grid.UnsubclassEditor(&control);
    Type(&control, Qt::Key_Tab);
    EXPECT_EQ(grid.Col(), 5);
}

TEST_F(InplaceTest, EllipsClickPassesRealColumnAndLetsTheHandlerChangeTheText)
{
    EXPECT_EQ(grid.EllipsClick("same"), "same") << "no handler: the text stays";
    grid.HideColumn(1);
    grid.FocusCell(2, 4, true);
    int col = -1, row = -1;
    // The text comes in by reference, and what the handler leaves in it is what EllipsClick
    // returns: "picked" becomes "picked!". The column passed is the real one, 3 for visible column
    // 2 with column 1 hidden.
    grid.OnEllipsClick = [&](TProStringGrid*, int c, int r, QString& s) {
        col = c;
        row = r;
        s += "!";
    };
    EXPECT_EQ(grid.EllipsClick("picked"), "picked!");
    EXPECT_EQ(col, 3);
    EXPECT_EQ(row, 4);
}

TEST_F(InplaceTest, KeyReleaseClearsLookupAndOpensTheEditorWithAlwaysEdit)
{
    struct Case {
        const char* name;
        bool alwaysEdit, tabs;
        int key;
        bool autoRepeat;
        bool opens;
    };
    // The release opens the editor when AlwaysEdit is on, the key is one that moves the cursor,
    // and it is not an auto-repeat. Tab counts as such a key while goTabs is set. The "letter"
    // case also shows that focusing the cell does not open the editor by itself.
    const Case cases[] = {
        {"arrow, always edit", true, false, Qt::Key_Down, false, true},
        {"arrow, no always edit", false, false, Qt::Key_Down, false, false},
        {"Tab with goTabs", true, true, Qt::Key_Tab, false, true},
        {"Tab without goTabs", true, false, Qt::Key_Tab, false, false},
        {"letter", true, false, Qt::Key_A, false, false},
        {"repeated arrow", true, false, Qt::Key_Down, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closes what the previous case opened; otherwise a case that expects no editor would find
        // the old one.
        grid.HideInplaceEdit();
        grid.Navigation()->SetAlwaysEdit(c.alwaysEdit);
        // The option is set or cleared explicitly, because the grid keeps its options from one
        // case to the next.
        grid.SetOptions(c.tabs ? grid.Options() | goTabs : grid.Options() & ~goTabs);
        grid.FocusCell(3, 5, true);
        Release(&grid, c.key, c.autoRepeat);
        EXPECT_EQ(grid.EditorMode(), c.opens);
    }
}

// --- cell controls ----------------------------------------------------------------------------
TEST_F(InplaceTest, CellControlStaysOnItsCellWhileRowsAndColumnsScrollHideAndShow)
{
    QLineEdit edit;
    EXPECT_EQ(grid.GetCellControls(2, 4), nullptr);
    grid.SetCellControls(2, 4, &edit);
    EXPECT_EQ(grid.CellControlCount(), 1);
    EXPECT_EQ(grid.GetCellControls(2, 4), &edit);
    EXPECT_EQ(edit.parentWidget(), grid.viewport());
    EXPECT_EQ(grid.GetCellProperties(2, 4)->Control, &edit);
    EXPECT_TRUE(edit.isVisible());
    EXPECT_EQ(edit.geometry(), grid.CellRect(2, 4));

    grid.SetTopRow(10);
    EXPECT_FALSE(edit.isVisible()) << "scrolled out";
    grid.SetTopRow(3);
    EXPECT_TRUE(edit.isVisible());
    EXPECT_EQ(edit.geometry(), grid.CellRect(2, 4)) << "scrolled with its cell";
    grid.SetTopRow(1);

    // The control belongs to real row 4. With row 1 hidden, that row stands at visible row 3,
    // which is the number CellRect takes.
    grid.HideRow(1);
    grid.viewport()->grab(); // the cells' paint puts the control back on its cell
    EXPECT_EQ(edit.geometry(), grid.CellRect(2, 3)) << "a row hidden above moves it up";
    grid.SetColWidths(1, 90);
    grid.viewport()->grab();
    EXPECT_EQ(edit.geometry(), grid.CellRect(2, 3)) << "a column before it grew";
    // HideRow takes the real row: 4 still names the control's row although it now stands at
    // visible row 3. HideColumn(2) below works the same way with column 1 hidden.
    grid.HideRow(4);
    // Places and hides the controls at once, without waiting for a paint as the grabs above do.
    grid.CellControlsUpdate();
    EXPECT_FALSE(edit.isVisible()) << "its own row hidden";
    grid.UnHideRowsAll();
    grid.HideColumn(1);
    grid.CellControlsUpdate();
    EXPECT_EQ(edit.geometry(), grid.CellRect(1, 4)) << "a column hidden before it";
    grid.HideColumn(2);
    grid.CellControlsUpdate();
    EXPECT_FALSE(edit.isVisible()) << "its own column hidden";
    grid.UnHideColumnsAll();

    QLineEdit second;
    grid.SetCellControls(2, 4, &second); // replaces, the count stays
    EXPECT_EQ(grid.CellControlCount(), 1);
    EXPECT_EQ(grid.GetCellControls(2, 4), &second);
    grid.SetCellControls(2, 4, nullptr);
    EXPECT_EQ(grid.CellControlCount(), 0);
    EXPECT_EQ(grid.GetCellControls(2, 4), nullptr);
    EXPECT_EQ(grid.GetCellProperties(2, 4)->Control, nullptr);
    grid.SetCellControls(2, 4, nullptr);
    EXPECT_EQ(grid.CellControlCount(), 0) << "clearing an empty cell counts nothing";
    // Both controls live on the stack, so they are taken away from any parent before they go out
    // of scope.
    second.setParent(nullptr);
    edit.setParent(nullptr);
}

TEST_F(InplaceTest, DeletedCellControlLeavesItsCellEmpty)
{
    auto* edit = new QLineEdit;
    grid.SetCellControls(3, 2, edit);
    auto* kept = new QLineEdit;
    grid.SetCellControls(4, 2, kept);
    // The grid is not told by the caller; it has to notice the deletion itself, clear the cell's
    // pointer and lower the count from 2 to 1.
    delete edit;
    EXPECT_EQ(grid.GetCellControls(3, 2), nullptr);
    EXPECT_EQ(grid.GetCellProperties(3, 2)->Control, nullptr);
    EXPECT_EQ(grid.CellControlCount(), 1);
    grid.SetTopRow(2);
    grid.viewport()->grab(); // the paint moves only the control that still exists
    EXPECT_EQ(kept->geometry(), grid.CellRect(4, 2));
    // A control taken out of its cell and deleted later touches the grid no more.
    grid.SetCellControls(4, 2, nullptr);
    // The control moves to a second cell before it is released, so neither the old nor the new
    // cell may keep a link to it. After the delete the count stays 0 and does not drop below it.
    grid.SetCellControls(4, 3, kept);
    grid.SetCellControls(4, 3, nullptr);
    delete kept;
    EXPECT_EQ(grid.CellControlCount(), 0);
    // A control still placed goes with the grid.
    auto* owned = new TProStringGrid;
    // A QPointer turns null when its object is deleted, which makes it possible to check the
    // control after the grid has been deleted.
    QPointer<QLineEdit> placed = new QLineEdit;
    owned->SetCellControls(1, 1, placed);
    delete owned;
    EXPECT_TRUE(placed.isNull());
}

// --- combo notifications ---------------------------------------------------------------------
TEST_F(InplaceTest, CombosReportSelectionTypedTextAndClosing)
{
    struct Event {
        QString kind;
        int col, row, index;
        QString text;
        bool operator==(const Event&) const = default;
    };
    std::vector<Event> events;
    // Only its address matters: it shows that the very object given to the grid's list comes back
    // through the event.
    int objectTag = 7;
    grid.OnComboChange = [&](TProStringGrid*, int c, int r, int i, const QString& s) {
        events.push_back({"change", c, r, i, s});
    };
    grid.OnComboObjectChange = [&](TProStringGrid*, int c, int r, int i, void* o) {
        events.push_back({"object", c, r, i, o == &objectTag ? "tag" : "none"});
    };
    // This handler receives the row before the column, the reverse of the other two, so the
    // recorder swaps them back. It gets no index or text; -1 and the empty string just fill the
    // record.
    grid.OnComboCloseUp = [&](TProStringGrid*, int r, int c) { events.push_back({"closeup", c, r, -1, {}}); };

    // The in-place combo speaks for the current cell; its items' objects are the grid's list.
    grid.AddComboString("one");
    grid.AddComboStringObject("two", &objectTag);
    grid.HideColumn(1);
    grid.FocusCell(2, 6, true);
    QComboBox editor(grid.viewport());
    editor.setEditable(true);
    editor.addItems({"one", "two"});
    grid.ConnectComboEditor(&editor, false);
    // Emitting the signal does not change the combo's current item, so the text "two" has to be
    // looked up from index 1. Column 3 is the real column of visible column 2.
    emit editor.activated(1);
    // Typed text is reported with index -1 and brings no object event.
    emit editor.lineEdit()->textEdited("tw");
    EXPECT_EQ(events, (std::vector<Event>{{"change", 3, 6, 1, "two"}, {"object", 3, 6, 1, "tag"},
                                          {"change", 3, 6, -1, "tw"}}));

    // A combo standing in a cell speaks for its own cell, wherever the cursor is.
    events.clear();
    QComboBox control;
    control.addItems({"a", "b"});
    grid.SetCellControls(5, 2, &control);
    emit control.activated(0);
    // Opening and closing the popup yields one close-up event, and the opening itself reports
    // nothing.
    control.showPopup();
    control.hidePopup();
    EXPECT_EQ(events, (std::vector<Event>{{"change", 5, 2, 0, "a"}, {"closeup", 5, 2, -1, {}}}));
    grid.SetCellControls(5, 2, nullptr);
    control.setParent(nullptr);
}

// --- panning ---------------------------------------------------------------------------------
class PanTest : public InplaceTest {
protected:
    void Start(QPoint at) { testsupport::Press(grid.viewport(), at, Qt::MiddleButton); }
    // Moves the pointer with no button down: after the middle press, panning follows the pointer
    // without the button being held.
    void PointerAt(QPoint at) { testsupport::Move(grid.viewport(), at, Qt::NoButton); }
    QPoint origin{150, 100};
};

TEST_F(PanTest, StepsOneCellPerTickTowardsThePointerOutsideTheDeadZone)
{
    struct Case {
        const char* name;
        TProStringGrid::TIntelliPan pan;
        QPoint offset;
        int dCol, dRow;
    };
    // The dead zone is judged per axis: 5 pixels off does nothing, 6 starts a step. Distance
    // beyond that does not change the pace, so -6 and -40 both step by one cell per tick.
    const Case cases[] = {
        {"inside the dead zone", TProStringGrid::ipBoth, {5, -5}, 0, 0},
        {"down", TProStringGrid::ipBoth, {0, 6}, 0, 1},
        {"up-left", TProStringGrid::ipBoth, {-6, -40}, -1, -1},
        {"vertical never moves the column", TProStringGrid::ipVertical, {60, 60}, 0, 1},
        {"horizontal never moves the row", TProStringGrid::ipHorizontal, {60, 60}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.SetIntelliPan(c.pan);
        grid.FocusCell(4, 10, true);
        Start(origin);
        ASSERT_TRUE(grid.Panning());
        PointerAt(origin + c.offset);
        // The ticks are called directly, so the result does not depend on timer speed. For
        // "up-left", two ticks take the cursor from 4, 10 to 2, 8.
        grid.PanTimerTick();
        grid.PanTimerTick();
        EXPECT_EQ(grid.Col(), 4 + 2 * c.dCol);
        EXPECT_EQ(grid.Row(), 10 + 2 * c.dRow);
        // Needed before the next case, because a middle press during panning ends it instead of
        // starting a new one.
        grid.StopPanning();
    }
}

TEST_F(PanTest, StaysInsideTheNormalCellsAndEndsOnAnyButtonOrKey)
{
    grid.SetIntelliPan(TProStringGrid::ipBoth);
    grid.SetFixedFooters(1);
    const Qt::CursorShape normal = grid.viewport()->cursor().shape();
    // Of rows 0 to 29 the last is the footer, so 28 is the last normal row, and column 1 is the
    // first normal column. The pointer then pulls left and down, against both limits at once.
    grid.FocusCell(1, 28, true);
    Start(origin);
    PointerAt(origin + QPoint(-50, 50));
    for (int i = 0; i < 5; ++i)
        grid.PanTimerTick();
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.Row(), 28) << "the footer row is not panned into";

    Start(origin); // the middle button again ends it
    EXPECT_FALSE(grid.Panning());
    Start(origin);
    ASSERT_TRUE(grid.Panning());
    // One wheel notch, an angle delta of 120. It must neither move the cursor nor end the panning,
    // unlike a button or a key.
    QWheelEvent wheel(QPointF(origin), QPointF(grid.viewport()->mapToGlobal(origin)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid.viewport(), &wheel);
    EXPECT_EQ(grid.Row(), 28) << "the wheel rests while panning";
    EXPECT_TRUE(grid.Panning());
    const QPoint cell = grid.CellRect(3, 27).center();
    testsupport::Press(grid.viewport(), cell);
    testsupport::Release(grid.viewport(), cell);
    EXPECT_FALSE(grid.Panning());
    EXPECT_EQ(grid.Col(), 3) << "the left press still does its own work";
    EXPECT_EQ(grid.Row(), 27);
    Start(origin);
    // The key ends the panning and still does its own work, moving the cursor from row 27 to 28.
    Type(&grid, Qt::Key_Down);
    EXPECT_FALSE(grid.Panning());
    EXPECT_EQ(grid.Row(), 28);
    EXPECT_EQ(grid.viewport()->cursor().shape(), normal) << "the cursor before panning is back";
}

TEST_F(PanTest, DoesNotStartWithoutPanningOrWithoutNormalRows)
{
    grid.SetIntelliPan(TProStringGrid::ipNone);
    Start(origin);
    EXPECT_FALSE(grid.Panning());
    grid.SetIntelliPan(TProStringGrid::ipVertical);
    // Panning is allowed this time, so the missing rows alone must keep it from starting.
    grid.SetRowCount(0); // no row to pan to
    Start(origin);
    EXPECT_FALSE(grid.Panning());
}

TEST_F(PanTest, FocusPointStandsAtTheOriginOnWhite)
{
    for (auto pan : {TProStringGrid::ipVertical, TProStringGrid::ipHorizontal, TProStringGrid::ipBoth}) {
        const QImage glyph = TProStringGrid::IntelliFocusGlyph(pan);
        EXPECT_EQ(glyph.size(), QSize(32, 32));
        EXPECT_NE(glyph.pixel(16, 16), glyph.pixel(0, 0)) << "the origin mark is drawn";
        // The arrows tell the directions apart.
        const bool up = glyph.pixel(16, 5) != glyph.pixel(0, 0);
        const bool right = glyph.pixel(26, 16) != glyph.pixel(0, 0);
        EXPECT_EQ(up, pan != TProStringGrid::ipHorizontal);
        EXPECT_EQ(right, pan != TProStringGrid::ipVertical);
    }
    grid.SetIntelliPan(TProStringGrid::ipBoth);
    Start(origin);
    const QImage shot = grid.viewport()->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(origin)), QColor(Qt::white)) << "the glyph's background turns white";
    // The glyph's top left corner lies on the pressed point, so its centre mark is 16 pixels
    // further right and down, at 166, 116.
    EXPECT_EQ(QColor(shot.pixel(origin + QPoint(16, 16))), QColor(Qt::black));
    grid.StopPanning();
    const QImage after = grid.viewport()->grab().toImage();
    EXPECT_NE(after.copy(QRect(origin, QSize(32, 32))), shot.copy(QRect(origin, QSize(32, 32)))) << "erased";
}

} // namespace
