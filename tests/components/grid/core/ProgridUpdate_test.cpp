// The update lock, the 500 ms tick (blinking cells), the focus coming into and leaving the grid,
// and the grid's size: stretching on resize, synchronised widths, growing with its window.
#include "components/grid/core/Progrid.h"
#include "support/Mouse.h"

#include <QCursor>
#include <QImage>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Counts the cell paints and records the cells asked to repaint.
class TCountingGrid : public TProStringGrid {
public:
    int paints = 0;
    std::vector<std::pair<int, int>> repainted;
    // Runs one tick at once, so the tests need not wait for the timer.
    void Tick() { BlinkTimerTick(); }
    // Draws the viewport into an image and returns how many cell paints that caused. Taking the
    // difference leaves out paints that came before, and a locked grid gives 0.
    int RenderedPaints()
    {
        const int before = paints;
        QImage image(viewport()->size(), QImage::Format_RGB32);
        viewport()->render(&image);
        return paints - before;
    }
    void RepaintCell(int ACol, int ARow) override
    {
        // The cell is noted before the base method runs, and the base method is still called so
        // that the repaint itself takes place.
        repainted.emplace_back(ACol, ARow);
        TProStringGrid::RepaintCell(ACol, ARow);
    }

protected:
    void Paint() override
    {
        ++paints;
        TProStringGrid::Paint();
    }
};

class UpdateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 40 rows of 20 need 800 pixels in a grid 200 high, so the lower rows lie outside the
        // view.
        grid.resize(400, 200);
        grid.SetColCount(6);
        grid.SetRowCount(40);
        grid.SetDefaultColWidth(60);
        grid.SetDefaultRowHeight(20);
    }
    TCountingGrid grid;
};

TEST_F(UpdateTest, TheLockCountsEveryCallAndPaintsOnlyAtZero)
{
    ASSERT_TRUE(testsupport::ShowAndWait(&grid));
    // Shows that the counter works on an unlocked grid; without this the zeros below would prove
    // nothing.
    ASSERT_GT(grid.RenderedPaints(), 0);
    for (int i = 0; i < 3; ++i)
        grid.BeginUpdate();
    for (int i = 0; i < 2; ++i) {
        grid.EndUpdate();
        EXPECT_TRUE(grid.LockFlag());
        EXPECT_EQ(grid.RenderedPaints(), 0) << "still locked after " << i + 1 << " EndUpdate";
    }
    grid.EndUpdate();
    EXPECT_FALSE(grid.LockFlag());
    EXPECT_TRUE(grid.viewport()->updatesEnabled());
    EXPECT_GT(grid.RenderedPaints(), 0);

    grid.EndUpdate(); // already at 0: drawing stays on, the count does not go below 0
    EXPECT_EQ(grid.UpdateCount(), 0);
    EXPECT_TRUE(grid.viewport()->updatesEnabled());

    // StartUpdate raises the count as BeginUpdate does but leaves the viewport's updates on.
    // Nothing is painted all the same, so the paint code must look at the count itself.
    grid.StartUpdate();
    grid.StartUpdate();
    EXPECT_TRUE(grid.viewport()->updatesEnabled()) << "StartUpdate switches nothing";
    EXPECT_EQ(grid.RenderedPaints(), 0);
    // One call takes the count from 2 to 0, where EndUpdate would be needed twice.
    grid.ResetUpdate();
    EXPECT_FALSE(grid.LockFlag());
    EXPECT_GT(grid.RenderedPaints(), 0);

    // The flag is a view of the same count: setting it from 0 gives 1, and clearing it gives 0
    // again.
    grid.SetLockFlag(true);
    EXPECT_EQ(grid.UpdateCount(), 1);
    grid.SetLockFlag(false);
    EXPECT_EQ(grid.UpdateCount(), 0);
}

TEST_F(UpdateTest, AGridHiddenOrInvisibleDuringTheLockPaintsWhenShown)
{
    // Hidden between the two calls.
    ASSERT_TRUE(testsupport::ShowAndWait(&grid));
    grid.BeginUpdate();
    grid.hide();
    grid.EndUpdate();
    EXPECT_FALSE(grid.LockFlag());
    ASSERT_TRUE(testsupport::ShowAndWait(&grid));
    // EndUpdate ran while the grid was hidden and must still have switched the updates back on.
    EXPECT_TRUE(grid.viewport()->updatesEnabled());
    EXPECT_GT(grid.RenderedPaints(), 0);

    // Locked while invisible: counted, nothing drawn, drawing again after EndUpdate.
    grid.hide();
    grid.BeginUpdate();
    EXPECT_TRUE(grid.LockFlag());
    ASSERT_TRUE(testsupport::ShowAndWait(&grid));
    EXPECT_EQ(grid.RenderedPaints(), 0);
    grid.EndUpdate();
    EXPECT_GT(grid.RenderedPaints(), 0);
}

TEST_F(UpdateTest, ABlinkTickRepaintsOnlyTheVisibleCellsHoldingTheBlinkTag)
{
    grid.SetCells(2, 3, "<BLINK>on</BLINK>");
    grid.SetCells(3, 5, "a <blink>b</blink>");
    // The opening characters are enough, in upper or lower case: this unfinished tag counts as
    // blinking, while "<B>" in cell 2, 4 does not.
    grid.SetCells(4, 0, "<Bli");         // fixed row
    grid.SetCells(0, 6, "<bLiNk>x</BLINK>"); // fixed column
    grid.SetCells(2, 4, "<B>bold</B>");
    grid.SetCells(2, 39, "<BLINK>far</BLINK>"); // below the visible rows
    ASSERT_TRUE(testsupport::ShowAndWait(&grid));
    // Showing the grid may have asked for repaints of its own; the list must hold those of the
    // tick alone.
    grid.repainted.clear();
    grid.Tick();
    EXPECT_TRUE(grid.repainted.empty()) << "EnableBlink is off";
    EXPECT_FALSE(grid.BlinkPhase());

    grid.SetEnableBlink(true);
    // Each tick turns the phase over, and the cells are repainted in both phases, since the text
    // has to go as well as come back.
    for (bool phase : {true, false}) {
        grid.repainted.clear();
        grid.Tick();
        EXPECT_EQ(grid.BlinkPhase(), phase);
        // The order of the repaints is not fixed by the test, so the pairs of column and row are
        // sorted before comparing.
        std::sort(grid.repainted.begin(), grid.repainted.end());
        EXPECT_EQ(grid.repainted, (std::vector<std::pair<int, int>>{{0, 6}, {2, 3}, {3, 5}, {4, 0}}));
    }
}

TEST_F(UpdateTest, WithHoveringTheTickMakesTheDataCellUnderThePointerCurrent)
{
    ASSERT_TRUE(testsupport::ShowAndWait(&grid));
    // Moves the real pointer, because the tick reads its position and gets no mouse event.
    const auto pointAt = [&](int c, int r) {
        QCursor::setPos(grid.viewport()->mapToGlobal(grid.CellRect(c, r).center()));
    };
    grid.FocusCell(1, 1, true);
    pointAt(3, 4);
    grid.Tick();
    EXPECT_EQ(grid.Col(), 1) << "Hovering is off";
    grid.SetHovering(true);
    grid.Tick();
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_EQ(grid.Row(), 4);
    // Over a fixed cell the current cell stays, so the row remains 4 and does not become 6.
    pointAt(0, 6); // a fixed cell
    grid.Tick();
    EXPECT_EQ(grid.Row(), 4);
}

TEST_F(UpdateTest, TheFocusFromAnotherControlEntersOpensTheEditorAndLeaves)
{
    QWidget window;
    window.resize(500, 300);
    grid.setParent(&window);
    auto* other = new QLineEdit(&window);
    other->move(0, 250);
    grid.SetOptions(grid.Options() | goEditing);
    grid.Navigation()->SetAlwaysEdit(true);
    grid.FocusCell(2, 3, true);
    ASSERT_TRUE(testsupport::ShowAndWait(&window));
    // The focus starts in the other control before the handlers are set, so the first count comes
    // from the grid taking it over.
    window.activateWindow();
    other->setFocus();
    QApplication::processEvents();
    int enters = 0, exits = 0;
    std::vector<std::pair<int, int>> selected;
    grid.OnEnter = [&](TProStringGrid*) { ++enters; };
    grid.OnExit = [&](TProStringGrid*) { ++exits; };
    grid.OnSelectCell = [&](TProStringGrid*, int c, int r, bool&) { selected.emplace_back(c, r); };

    grid.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(enters, 1);
    EXPECT_TRUE(grid.EditorMode()) << "AlwaysEdit shows the editor when the grid takes the focus";
    EXPECT_EQ(QApplication::focusWidget(), grid.InplaceEditor());
    // The current cell is reported once more on entering, although the cursor does not move.
    EXPECT_EQ(selected, (std::vector<std::pair<int, int>>{{2, 3}}));

    // Between the grid and its own editor the focus neither enters nor leaves.
    grid.setFocus();
    QApplication::processEvents();
    grid.InplaceEditor()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 0);

    // Only a control outside the grid counts as leaving, so this is the first exit.
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(enters, 1);
    // The grid belongs to the fixture, but a window deletes its children when it goes. It must be
    // taken out before the window is destroyed at the end of this test.
    grid.setParent(nullptr);
}

TEST_F(UpdateTest, OneRowWithFixedRowAlwaysHidesTheSelectionOnFocus)
{
    grid.SetRowCount(1);
    grid.SetFixedRows(0);
    grid.SetFixedRowAlways(true);
    ASSERT_TRUE(testsupport::ShowAndWait(&grid));
    grid.setFocus();
    // Sent by hand as well, so the focus handling runs whether or not setFocus brought an event.
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(&grid, &in);
    EXPECT_EQ(grid.Selection().Left, grid.ColCount()) << "the selection lies off the grid";
}

TEST_F(UpdateTest, AResizeStretchesTheStretchColumnOrScalesSynchronisedWidths)
{
    grid.SetColCount(4);
    grid.ColumnSize()->SetStretch(true);
    // -1 picks the last column, which is column 3 here.
    grid.ColumnSize()->SetStretchColumn(-1);
    ASSERT_TRUE(testsupport::ShowAndWait(&grid));
    for (int width : {500, 360, 640}) {
        SCOPED_TRACE(width);
        grid.resize(width, 200);
        QApplication::processEvents();
        const int others = grid.ColWidths(0) + grid.ColWidths(1) + grid.ColWidths(2);
        // The stretched column takes what the others leave, less one pixel: with three columns of
        // 60, a viewport of 480 gives 480 - 180 - 1 = 299.
        EXPECT_EQ(grid.ColWidths(3), grid.viewport()->width() - others - 1);
    }

    grid.ColumnSize()->SetStretch(false);
    grid.ColumnSize()->SetSynchWithGrid(true);
    for (int c = 0; c < 4; ++c)
        grid.SetColWidths(c, 50 + 10 * c);
    grid.resize(320, 200);
    QApplication::processEvents();
    // Read after the resize to 320, which may already have scaled the widths. Doubling the grid to
    // 640 must then double each of them.
    const int before[] = {grid.ColWidths(0), grid.ColWidths(1), grid.ColWidths(2), grid.ColWidths(3)};
    grid.resize(640, 200);
    QApplication::processEvents();
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(grid.ColWidths(c), before[c] * 2) << c;
}

TEST_F(UpdateTest, WithSizeWithFormTheGridGrowsAndShrinksWithItsWindow)
{
    struct Case {
        bool sizeWithForm;
        QSize windowSize;
        QSize gridSize;
    };
    // The grid changes by the same number of pixels as the window: 400 to 440 takes its width from
    // 200 to 240, and 380 x 290 takes 20 and 10 off. At 150 the width would be 200 - 250, below
    // zero, so the size is left as it is.
    const Case cases[] = {
        {true, {440, 300}, {240, 100}},
        {true, {380, 290}, {180, 90}},
        {false, {440, 300}, {200, 100}},
        {true, {150, 300}, {200, 100}}, // the grid would lose all its width: nothing changes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windowSize.width());
        QWidget window;
        window.resize(400, 300);
        TProStringGrid child(&window);
        child.setGeometry(10, 10, 200, 100);
        child.SetSizeWithForm(c.sizeWithForm);
        ASSERT_TRUE(testsupport::ShowAndWait(&window));
        window.resize(c.windowSize);
        // The new window size may arrive later through the event loop, and the grid can follow
        // only then.
        ASSERT_TRUE(testsupport::WaitUntil([&] { return window.size() == c.windowSize; }));
        EXPECT_EQ(child.size(), c.gridSize);
    }
}

TEST_F(UpdateTest, IntegralHeightRoundsTheHeightToWholeRowsWhenSet)
{
    grid.SetBorderStyle(bsNone);
    grid.SetColCount(3);
    // 107 is no multiple of the row height 20, so the remainder can become 0 only if the grid
    // changes its own height.
    grid.setGeometry(0, 0, 150, 107);
    grid.SetIntegralHeight(true);
    EXPECT_TRUE(grid.IntegralHeight());
    EXPECT_EQ(grid.height() % grid.DefaultRowHeight(), 0);
}

} // namespace
