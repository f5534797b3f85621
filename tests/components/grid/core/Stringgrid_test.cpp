// The framework string grid's contract: store, geometry, scrolling, selection, keys, editor.
#include "components/grid/core/BlockSequence.h"
#include "components/grid/core/GridAxis.h"
#include "components/grid/core/GridStore.h"
#include "components/grid/core/Stringgrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QImage>
#include <QPainter>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <set>
#include "support/EventLoop.h"

namespace {

TEST(GridAxis, PositionsFollowSizesThroughEdits)
{
    TGridAxis axis(10);
    axis.SetCount(5);
    // The sizes are now 10, 30, 10, 10, 10, so the starts are 0, 10, 40, 50 and 60.
    axis.SetSize(1, 30);
    EXPECT_EQ(axis.Start(0), 0);
    EXPECT_EQ(axis.Start(2), 40);
    EXPECT_EQ(axis.Total(), 70);
    EXPECT_EQ(axis.IndexAt(39), 1);
    EXPECT_EQ(axis.IndexAt(40), 2);
    EXPECT_EQ(axis.IndexAt(70), -1);
    axis.Insert(0, 2); // two default lines in front
    EXPECT_EQ(axis.Start(4), 20 + 10 + 30);
    axis.Remove(0, 3);
    EXPECT_EQ(axis.Size(0), 30);
    axis.Move(0, 3);
    EXPECT_EQ(axis.Size(3), 30);
    // A start is also defined for the index equal to the count; it is the end of the last line.
    EXPECT_EQ(axis.Start(4), 60);
}

TEST(GridAxis, IncrementalSetAndQueryStaysConsistent)
{
    TGridAxis axis(21);
    axis.SetCount(1000);
    qint64 expected = 0;
    for (int i = 0; i < 1000; ++i) {
        axis.SetSize(i, i % 7 + 1);
        expected += i % 7 + 1;
        // Reading after every single write catches positions that were worked out earlier and not
        // brought up to date.
        ASSERT_EQ(axis.Start(i + 1), expected) << i;
    }
}

TEST(GridAxis, ResizingALineAfterItsEndWasReadMovesTheNextStart)
{
    // A column widened after the grid has been laid out once: the columns after it move.
    TGridAxis axis(64);
    axis.SetCount(5);
    axis.SetSize(0, 24);
    // This read has to come before the second resize. A position remembered from it would still be
    // 88 when the right answer is 224.
    ASSERT_EQ(axis.Start(2), 24 + 64);
    axis.SetSize(1, 200);
    EXPECT_EQ(axis.Start(2), 24 + 200);
    EXPECT_EQ(axis.IndexAt(24 + 150), 1);
    EXPECT_EQ(axis.Total(), 24 + 200 + 3 * 64);
}

TEST(GridAxis, UniformAxisKeepsNoPerLineDataUntilASizeDiffers)
{
    TGridAxis axis(21);
    axis.SetCount(100000);
    axis.Insert(0, 1);
    axis.Remove(7, 1);
    EXPECT_EQ(axis.Count(), 100000);
    EXPECT_EQ(axis.Start(100000), 100000LL * 21);
    EXPECT_EQ(axis.IndexAt(21 * 500 + 3), 500);
    axis.SetSize(5, 10);
    EXPECT_EQ(axis.Start(6), 5 * 21 + 10);
    EXPECT_EQ(axis.Start(100000), 100000LL * 21 - 11);
    EXPECT_EQ(axis.IndexAt(5 * 21 + 9), 5);
    EXPECT_EQ(axis.IndexAt(5 * 21 + 10), 6);
    axis.SetDefaultSize(30); // every line takes the new default
    EXPECT_EQ(axis.Size(5), 30);
}

TEST(GridStore, TextsBeyondTheCountsAndAcrossMoves)
{
    TGridStore store;
    store.SetText(0, 0, "a");
    // The store is never told a size; writing far out is enough, and places never written read as
    // empty.
    store.SetText(7, 2, "far");
    store.SetText(1, 2, "b");
    EXPECT_EQ(store.Text(7, 2), "far");
    EXPECT_EQ(store.Text(3, 99), "");
    store.InsertRows(0, 1);
    EXPECT_EQ(store.Text(7, 3), "far");
    store.RemoveRows(0, 1);
    store.MoveCol(7, 0); // from beyond a short row's end into its start
    // Row 2 held "b" in column 1 and "far" in column 7. With column 7 moved to the front, "b"
    // shifts to column 2.
    EXPECT_EQ(store.Text(0, 2), "far");
    EXPECT_EQ(store.Text(2, 2), "b");
    store.SetText(0, 5, "x");
    store.MoveCol(9, 0); // an empty column moves in front: others shift right
    EXPECT_EQ(store.Text(1, 5), "x");
    store.MoveRow(5, 0);
    EXPECT_EQ(store.Text(1, 0), "x");
}

// sendEvent delivers at once and does not take ownership, so the event can live on the stack and
// the caller can check the outcome on its next line.
void KeyTo(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(w, &press);
}

// The position is in the widget's own coordinates. The buttons are those still held after the
// event, so a release passes none.
void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TEST(GridStore, RowsMoveOutAndBackWholeAndReorderInOnePass)
{
    TGridStore store;
    for (int r = 0; r < 5; ++r)
        store.SetText(0, r, QString::number(r));
    auto row2 = store.TakeRow(2);
    // The rows behind the taken one close up at once, leaving 0, 1, 3, 4.
    EXPECT_EQ(store.Text(0, 2), "3");
    store.PutRow(4, std::move(row2));
    EXPECT_EQ(store.Text(0, 4), "2");
    // The order is relative to the first row given, so index 0 stands for row 1. Reversing 1, 3,
    // 4, 2 gives 2, 4, 3, 1.
    store.ReorderRows(1, {3, 2, 1, 0}); // rows 1..4 were 1,3,4,2
    EXPECT_EQ(store.Text(0, 1), "2");
    EXPECT_EQ(store.Text(0, 2), "4");
    EXPECT_EQ(store.Text(0, 4), "1");
    // A row that does not exist comes back as null.
    EXPECT_EQ(store.TakeRow(99), nullptr);
}

// The store's row sequence against a plain vector, through edits small and large enough to split,
// join and rebuild its blocks, read back whole after every edit.
TEST(BlockSequence, EditsAgreeWithAPlainVector)
{
    TBlockSequence<int> seq;
    std::vector<int> model;
    // A fixed seed gives the same edits on each run, so a failing step can be reproduced.
    QRandomGenerator rng(4711);
    // Written values count up from 1. Each is different, and none equals the 0 that inserted
    // defaults have, so a misplaced element shows.
    int next = 1;
    for (int step = 0; step < 1500; ++step) {
        const size_t size = model.size();
        const size_t at = size_t(rng.bounded(int(size) + 1));
        // About one edit in eight covers up to 700 elements, the others one to three.
        const size_t count = rng.bounded(8) == 0 ? 1 + rng.bounded(700) : 1 + rng.bounded(3);
        switch (rng.bounded(6)) {
        case 0: // defaults in the middle or past the end
            seq.insert(at, count);
            model.insert(model.begin() + std::ptrdiff_t(std::min(at, size)), count, 0);
            break;
        case 1:
        case 2: // one value, the hot path
            seq.insert(at, next);
            model.insert(model.begin() + std::ptrdiff_t(at), next++);
            break;
        case 3:
        case 4: {
            // The range may reach past the end; the sequence has to cut it by itself, as the model
            // does through the clamped end.
            seq.erase(at, count);
            const size_t end = std::min(size, at + count);
            model.erase(model.begin() + std::ptrdiff_t(std::min(at, size)), model.begin() + std::ptrdiff_t(end));
            break;
        }
        default:
            if (rng.bounded(3) == 0) {
                // Takes the whole content out and puts it back, so the model stays as it is.
                seq.Assign(seq.Take());
            } else {
                const size_t n = size_t(rng.bounded(int(size) + 600));
                seq.resize(n);
                model.resize(n);
            }
        }
        // An empty sequence has no index to write to.
        if (!model.empty() && rng.bounded(2) == 0) { // writes land where reads find them
            const size_t i = size_t(rng.bounded(int(model.size())));
            seq.At(i) = model[i] = next++;
        }
        ASSERT_EQ(seq.size(), model.size()) << step;
        for (size_t i = 0; i < model.size(); ++i)
            ASSERT_EQ(seq.At(i), model[i]) << "step " << step << " index " << i;
    }
}

// One line out and in (hiding and showing one row) gives what the pass over all lines gives.
TEST(GridAxis, OneLineSetsMatchTheWholePass)
{
    struct Case {
        int index;     // line taken out
        int putBackAt; // place it goes back to
    };
    // The pairs cover both ends, a return to the same place, moves in either direction, and 12,
    // which lies past the nine lines that remain.
    for (const Case& k : {Case{0, 0}, Case{3, 3}, Case{3, 7}, Case{9, 9}, Case{9, 0}, Case{5, 12}}) {
        TGridAxis one(10), whole(10);
        for (TGridAxis* axis : {&one, &whole}) {
            axis->SetCount(10);
            // Sizes 10 to 19 are all different, so any two lines that trade places change the
            // starts.
            for (int i = 0; i < 10; ++i)
                axis->SetSize(i, 10 + i);
        }
        const std::vector<int> sizesOne = one.RemoveSet({k.index});
        // The result holds sizes only for lines that exist, so 99 adds nothing and both calls
        // return a single size.
        std::vector<int> sizesWhole = whole.RemoveSet({k.index, 99}); // 99 does not exist
        ASSERT_EQ(sizesOne, sizesWhole) << k.index;
        one.InsertSet({k.putBackAt}, sizesOne);
        // The whole pass puts two lines back; taking the second out again leaves the same axis.
        whole.InsertSet({k.putBackAt, 99}, {sizesWhole[0], 10});
        whole.Remove(whole.Count() - 1, 1);
        ASSERT_EQ(one.Count(), whole.Count()) << k.index;
        // Runs up to and including the count, so the total is compared as well.
        for (int i = 0; i <= one.Count(); ++i)
            EXPECT_EQ(one.Start(i), whole.Start(i)) << k.index << " line " << i;
    }
}

// A grid that records what its virtual methods are called with. Drawing and editing still go on to
// the base class, so the behaviour under test stays that of TStringGrid; only SelectCell is
// replaced, to refuse one chosen column.
class RecordingGrid : public TStringGrid {
public:
    std::set<std::pair<int, int>> drawn;
    // No column has the number -1, so nothing is refused until a test sets this.
    int vetoCol = -1;
    QString lastEdit;

protected:
    void DrawCell(int c, int r, const QRect& rect, TGridDrawState s) override
    {
        drawn.insert({c, r});
        TStringGrid::DrawCell(c, r, rect, s);
    }
    bool SelectCell(int c, int) override { return c != vetoCol; }
    void SetEditText(int c, int r, const QString& v) override
    {
        lastEdit = v;
        TStringGrid::SetEditText(c, r, v);
    }
};

// Gives each test a fresh, shown grid of 10 columns and 1000 rows. With cells of 50 by 20 and no
// line width, edges fall on multiples of the cell size, and the tests rely on that when they name
// pixel positions.
class StringGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(300, 200);
        grid.SetColCount(10);
        grid.SetRowCount(1000);
        grid.SetDefaultColWidth(50);
        grid.SetDefaultRowHeight(20);
        grid.SetGridLineWidth(0);
        grid.show();
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(&grid, &press);
    }
    RecordingGrid grid;
};

TEST_F(StringGridTest, TextsSurviveShrinkingTheCounts)
{
    // Cells outside the counts are hidden, not cleared, so the text is back once the counts grow
    // again.
    grid.SetCells(9, 999, "last");
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.SetColCount(10);
    grid.SetRowCount(1000);
    EXPECT_EQ(grid.Cells(9, 999), "last");
}

TEST_F(StringGridTest, ScrollsByWholeCellsAndMapsPointsToCells)
{
    const int vw = grid.viewport()->width();
    const int vh = grid.viewport()->height();
    grid.SetTopRow(500);
    EXPECT_EQ(grid.TopRow(), 500);
    // The scroll bar counts from the first scrolling row. With one fixed row, top row 500 is value
    // 499.
    EXPECT_EQ(grid.verticalScrollBar()->value(), 499);
    // The first scrolling row sits right under the fixed row.
    EXPECT_EQ(grid.CellRect(1, 500).top(), 20);
    // A row scrolled out of view has an empty rectangle.
    EXPECT_TRUE(grid.CellRect(1, 499).isEmpty());
    EXPECT_EQ(grid.CellRect(0, 0), QRect(0, 0, 50, 20));
    int c = 0, r = 0;
    // Below the fixed row, row 500 covers 20 to 39 and row 501 covers 40 to 59, so y 45 lies in
    // 501. In the same way x 75 lies in the first scrolling column.
    grid.MouseToCell(75, 45, c, r);
    EXPECT_EQ(c, 1 + (grid.LeftCol() - 1));
    EXPECT_EQ(r, 501);
    grid.MouseToCell(10, 10, c, r);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(r, 0);
    // Only rows that fit completely are counted.
    EXPECT_EQ(grid.VisibleRowCount(), (vh - 20) / 20);
    EXPECT_EQ(grid.VisibleColCount(), (vw - 50) / 50);
    grid.SetTopRow(5000);
    EXPECT_EQ(grid.TopRow() + grid.VisibleRowCount() - 1, 999) << "the last page ends on the last row";
}

TEST_F(StringGridTest, PaintsOnlyTheVisibleCells)
{
    grid.SetTopRow(700);
    // Drops whatever earlier painting has recorded, so that only the render below counts.
    grid.drawn.clear();
    QImage image(grid.viewport()->size(), QImage::Format_RGB32);
    grid.viewport()->render(&image);
    // With nothing drawn the loop below would pass without checking anything.
    ASSERT_FALSE(grid.drawn.empty());
    for (auto [c, r] : grid.drawn) {
        // One row more than the count is allowed, because the last one may be cut off by the lower
        // edge.
        EXPECT_TRUE(r == 0 || (r >= 700 && r <= 700 + grid.VisibleRowCount())) << r;
        EXPECT_LE(c, grid.LeftCol() + grid.VisibleColCount());
    }
}

TEST_F(StringGridTest, KeysMoveTheCursorAndShiftExtendsTheSelection)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        TGridCoord cell;
    };
    // The steps run on one grid, each starting where the last one ended, from cell 1,1. The
    // repeated Up and Left show that the cursor stops at the fixed cells. Home and End move within
    // the row, and with Ctrl within the column.
    const Case cases[] = {
        {Qt::Key_Down, Qt::NoModifier, {1, 2}},   {Qt::Key_Right, Qt::NoModifier, {2, 2}},
        {Qt::Key_Up, Qt::NoModifier, {2, 1}},     {Qt::Key_Up, Qt::NoModifier, {2, 1}},
        {Qt::Key_Left, Qt::NoModifier, {1, 1}},   {Qt::Key_Left, Qt::NoModifier, {1, 1}},
        {Qt::Key_End, Qt::NoModifier, {9, 1}},    {Qt::Key_Home, Qt::NoModifier, {1, 1}},
        {Qt::Key_End, Qt::ControlModifier, {1, 999}}, {Qt::Key_Home, Qt::ControlModifier, {1, 1}},
    };
    for (const Case& k : cases) {
        Key(k.key, k.mods);
        EXPECT_EQ(grid.Col(), k.cell.X) << k.key;
        EXPECT_EQ(grid.Row(), k.cell.Y) << k.key;
    }
    Key(Qt::Key_Down, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    // Shift keeps the starting cell 1,1 as one corner while the cursor moves to 2,2.
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 2, 2}));
    Key(Qt::Key_Down);
    // A key without Shift moves on from the cursor, not from the starting corner, and shrinks the
    // selection to that one cell.
    EXPECT_EQ(grid.Selection(), (TGridRect{2, 3, 2, 3}));
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_GE(grid.TopRow() + grid.VisibleRowCount() - 1, 999) << "the cursor is scrolled into view";
}

TEST_F(StringGridTest, RowSelectCoversWholeRowsAndSelectCellCanVeto)
{
    grid.SetOptions(grid.Options() | goRowSelect);
    grid.SetRow(4);
    // The selection leaves out the fixed column, so it runs from 1 to 9.
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 4, 9, 4}));
    grid.SetOptions(grid.Options() & ~goRowSelect);
    grid.vetoCol = 3;
    grid.SetCol(3);
    // A refused move leaves the cursor where it was.
    EXPECT_EQ(grid.Col(), 1);
}

TEST_F(StringGridTest, EditorWritesBackOnEnterAndNotOnEscape)
{
    grid.SetOptions(grid.Options() | goEditing);
    grid.FocusCell(2, 3, true);
    EXPECT_EQ(grid.InplaceEditor(), nullptr) << "the editor is made on first use";
    grid.setFocus();
    // This key press carries no text, unlike the next one, so the editor ends up with a single x.
    Key(Qt::Key_X, Qt::NoModifier);
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(&grid, &typed);
    ASSERT_TRUE(grid.EditorMode());
    ASSERT_NE(grid.InplaceEditor(), nullptr);
    EXPECT_EQ(grid.InplaceEditor()->text(), "x");
    // Both rectangles are compared directly, so the editor has to sit in the same coordinates as
    // the cells.
    EXPECT_EQ(grid.InplaceEditor()->geometry(), grid.CellRect(2, 3));
    grid.InplaceEditor()->setText("12.5");
    KeyTo(grid.InplaceEditor(), Qt::Key_Return);
    EXPECT_FALSE(grid.EditorMode());
    EXPECT_EQ(grid.Cells(2, 3), "12.5");
    grid.ShowEditor();
    grid.InplaceEditor()->setText("lost");
    KeyTo(grid.InplaceEditor(), Qt::Key_Escape);
    EXPECT_EQ(grid.Cells(2, 3), "12.5");
    grid.ShowEditor();
    grid.InplaceEditor()->setText("moved");
    KeyTo(grid.InplaceEditor(), Qt::Key_Down);
    EXPECT_EQ(grid.Cells(2, 3), "moved") << "leaving the cell keeps the edit";
    EXPECT_EQ(grid.Row(), 4);
}

TEST_F(StringGridTest, InsertingAndDeletingRowsMovesTextsSizesAndCursor)
{
    grid.SetCells(1, 1, "first");
    grid.SetRowHeights(1, 33);
    grid.SetRow(5);
    // Two rows go in front of row 1, so its text and height move to row 3 and the cursor stays
    // with its row, going from 5 to 7.
    grid.InsertRowsAt(1, 2);
    EXPECT_EQ(grid.RowCount(), 1002);
    EXPECT_EQ(grid.Cells(1, 3), "first");
    EXPECT_EQ(grid.RowHeights(3), 33);
    EXPECT_EQ(grid.Row(), 7);
    grid.DeleteRowsAt(1, 2);
    EXPECT_EQ(grid.Cells(1, 1), "first");
    EXPECT_EQ(grid.Row(), 5);
    grid.DeleteRowsAt(1, 999); // cut to what exists
    EXPECT_EQ(grid.RowCount(), 1);
    // Only the fixed row is left, so the cursor has to fall back to it.
    EXPECT_EQ(grid.Row(), 0);
}

// Rows inserted and deleted one at a time leave the scroll bars synced once the event loop runs:
// the same range as a grid given that row count at once.
TEST_F(StringGridTest, ScrollBarsFollowRowsInsertedAndDeletedOneAtATime)
{
    // Reaches the same row count in one step and serves as the reference; its size and cell
    // measures must match the fixture's, or the ranges could not be compared.
    RecordingGrid direct;
    direct.resize(300, 200);
    direct.SetColCount(10);
    direct.SetDefaultColWidth(50);
    direct.SetDefaultRowHeight(20);
    direct.SetGridLineWidth(0);
    direct.show();
    for (int i = 0; i < 300; ++i)
        grid.DeleteRowsAt(2, 1);
    for (int i = 0; i < 50; ++i)
        grid.InsertRowsAt(5, 1);
    // 1000 rows less 300 plus 50.
    direct.SetRowCount(750);
    // The bars are brought up to date from the event loop, so it has to run before their ranges
    // are read.
    testsupport::Pump(10);
    EXPECT_EQ(grid.RowCount(), 750);
    EXPECT_EQ(grid.verticalScrollBar()->maximum(), direct.verticalScrollBar()->maximum());
    // Two ranges of 0 would be equal as well.
    EXPECT_GT(grid.verticalScrollBar()->maximum(), 0);
}

TEST_F(StringGridTest, ReorderMovesTextsAndHeightsAndRefusesANonPermutation)
{
    grid.SetCells(1, 1, "a");
    grid.SetCells(1, 2, "b");
    grid.SetRowHeights(1, 40);
    grid.ReorderRows(1, {1, 0});
    EXPECT_EQ(grid.Cells(1, 1), "b");
    EXPECT_EQ(grid.RowHeights(2), 40);
    // Index 0 appears twice and 1 is missing, which would lose a row, so the call changes nothing.
    grid.ReorderRows(1, {0, 0});
    EXPECT_EQ(grid.Cells(1, 1), "b");
}

TEST_F(StringGridTest, MouseClickAndDragSelect)
{
    const QRect a = grid.CellRect(1, 2);
    const QRect b = grid.CellRect(3, 4);
    Mouse(grid.viewport(), QEvent::MouseButtonPress, a.center(), Qt::LeftButton);
    // The button must still be reported as held, since that is what makes the move a drag.
    Mouse(grid.viewport(), QEvent::MouseMove, b.center(), Qt::LeftButton);
    Mouse(grid.viewport(), QEvent::MouseButtonRelease, b.center(), Qt::NoButton);
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 2, 3, 4}));
    EXPECT_EQ(grid.GridState(), gsNormal);
}

TEST_F(StringGridTest, ChangingTheFixedCountsRestartsViewAndCursor)
{
    grid.SetTopRow(300);
    grid.FocusCell(4, 310, true);
    // Without fixed lines, row 0 and column 0 scroll too, so the view and the cursor go back to
    // them instead of staying near row 310.
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    EXPECT_EQ(grid.TopRow(), 0);
    EXPECT_EQ(grid.LeftCol(), 0);
    EXPECT_EQ(grid.Selection(), (TGridRect{0, 0, 0, 0}));
    EXPECT_EQ(grid.CellRect(0, 0).topLeft(), QPoint(0, 0));
    grid.SetFixedRows(2);
    // The first row that can scroll is the one after the fixed rows, so both view and cursor start
    // at 2.
    EXPECT_EQ(grid.TopRow(), 2);
    EXPECT_EQ(grid.Row(), 2);
    grid.SetRowCount(2); // no more rows than fixed ones: one row scrolls again
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.Row(), 1);
}

TEST_F(StringGridTest, DraggingABorderInTheFixedRowSizesTheColumn)
{
    grid.SetOptions(grid.Options() | goColSizing);
    const QRect header = grid.CellRect(1, 0);
    // A point next to the right edge of the header, close enough to take hold of the border.
    const QPoint border(RectRight(header) - 1, header.center().y());
    Mouse(grid.viewport(), QEvent::MouseButtonPress, border, Qt::LeftButton);
    EXPECT_EQ(grid.GridState(), gsColSizing);
    Mouse(grid.viewport(), QEvent::MouseMove, QPoint(header.left() + 80, border.y()), Qt::LeftButton);
    Mouse(grid.viewport(), QEvent::MouseButtonRelease, QPoint(header.left() + 80, border.y()), Qt::NoButton);
    // The width follows the pointer's distance from the column's left edge, here 80.
    EXPECT_EQ(grid.ColWidths(1), 80);
    EXPECT_EQ(grid.GridState(), gsNormal);
    EXPECT_EQ(grid.Col(), 1) << "sizing does not move the cursor";
    EXPECT_EQ(grid.Row(), 1);
}

} // namespace
