// Property objects, merged cells, merge-aware navigation and drawing, undo and redo.
#include "components/grid/core/Basegrid.h"
#include "components/grid/core/BasegridUndo.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// Makes the grid observable: footer updates are counted, and merged cells are painted in a colour
// of their own that the pixel checks look for. The using line makes Paint public.
class TestGrid : public TBaseGrid {
public:
    // Never reset, so a test that checks it also proves that none of its earlier setup steps
    // refreshed the footer.
    int footerUpdates = 0;
    TColor blockColor = platform::clRed;
    using TBaseGrid::Paint;

    void FloatFooterUpdate() override { ++footerUpdates; }
    // The merge test comes first, so a merged cell in the fixed area would get blockColor too.
    // Other cells outside the fixed area keep the brush the grid passed in.
    void GetVisualProperties(int c, int r, TGridDrawState&, bool, bool, bool, TGridBrush& brush, TColor&,
                             TGridFont&, TAlignment&, TVAlignment&, bool&) override
    {
        if (IsMergedCell(c, r))
            brush.Color = blockColor;
        else if (c < FixedCols() || r < FixedRows())
            brush.Color = platform::clBtnFace;
    }
    // Calls KeyDown directly, so neither focus nor event delivery plays a part in the navigation
    // tests.
    void Key(int key)
    {
        int k = key;
        KeyDown(k, Qt::NoModifier);
    }
    // The image has the viewport's size, so a point taken from CellRect indexes its pixels
    // directly.
    QImage Render()
    {
        QImage image(viewport()->size(), QImage::Format_RGB32);
        viewport()->render(&image);
        return image;
    }
};

class BaseGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(400, 300);
        grid.SetColCount(8);
        grid.SetRowCount(20);
        grid.SetDefaultColWidth(40);
        grid.SetDefaultRowHeight(20);
        grid.show();
    }
    TestGrid grid;
};

TEST_F(BaseGridTest, MergedBlockSharesTheBaseCellsText)
{
    // Each cell gets a text of its own before the merge, which later tells a hidden text from an
    // overwritten one.
    for (int c = 2; c <= 4; ++c)
        grid.SetCellEx(c, 3, QString("own%1").arg(c));
    // The arguments are column, row, width and height in cells: columns 2 to 4, rows 3 to 4.
    grid.MergeCells(2, 3, 3, 2);
    EXPECT_EQ(grid.GetCellEx(4, 4), "own2");
    grid.SetCellEx(3, 4, "block");
    EXPECT_EQ(grid.GetCellEx(2, 3), "block");
    EXPECT_EQ(grid.BaseCell(4, 4), (TGridCoord{2, 3}));
    // The span counts the cells beyond the base cell, so a block of 3 by 2 gives (2, 1).
    EXPECT_EQ(grid.CellSpan(3, 4), (TGridCoord{2, 1}));
    // The result fits the cells remaining to the right and below: from (3, 3) one column to 4 and
    // one row to 4. The offset from the base cell would be (1, 0).
    EXPECT_EQ(grid.CellExt(3, 3), (TGridCoord{1, 1}));
    EXPECT_EQ(grid.FullCell(4, 4), (TGridRect{2, 3, 4, 4}));
    EXPECT_TRUE(grid.IsXMergedCell(4, 4));
    EXPECT_TRUE(grid.IsYMergedCell(2, 3));
    EXPECT_FALSE(grid.IsBaseCell(3, 3));
    EXPECT_EQ(grid.CellRect(3, 4), grid.GetCellRect(2, 3).united(grid.GetCellRect(4, 4)));
    EXPECT_EQ(grid.CellSize(2, 3), (TGridCoord{120, 40}));
    EXPECT_EQ(grid.MaxRowSpan(3), 1);
    // Row 2 touches no block, and the answer is then the row count, not 0.
    EXPECT_EQ(grid.MinRowSpan(2), grid.RowCount());
    EXPECT_TRUE(grid.RowSpanIdentical(3, 4));
    // Any cell of the block may be named. The split brings "own3" back because the merge only hid
    // it, while "block" stays in the base cell it was written to.
    grid.SplitCells(3, 4);
    EXPECT_EQ(grid.GetCellEx(3, 3), "own3");
    EXPECT_EQ(grid.GetCellEx(2, 3), "block");
    EXPECT_TRUE(grid.IsBaseCell(4, 4));
}

TEST_F(BaseGridTest, DisplayTextHookAndUserObjects)
{
    // The hook changes what GetCellEx returns; GetGridCell still gives the stored text.
    grid.OnGetDisplText = [](TBaseGrid*, int, int, QString& v) { v = "<" + v + ">"; };
    grid.SetCellEx(1, 1, "x");
    EXPECT_EQ(grid.GetCellEx(1, 1), "<x>");
    EXPECT_EQ(grid.GetGridCell(1, 1), "x");
    int marker = 7;
    grid.SetObjectEx(5, 5, &marker);
    EXPECT_EQ(grid.GetObjectEx(5, 5), &marker);
    EXPECT_EQ(grid.GetGridCell(5, 5), "");
    // Asking for an object must not create properties for the cell, which the next check confirms.
    EXPECT_EQ(grid.GetObjectEx(6, 6), nullptr);
    EXPECT_FALSE(grid.HasCellProperties(6, 6));
}

TEST_F(BaseGridTest, ClearPropsRemovesMergesAndColoursButNotUserObjects)
{
    int user = 1;
    grid.MergeCells(1, 1, 2, 2);
    grid.GetCellProperties(5, 5)->BrushColor = platform::clRed;
    grid.SetObjectEx(6, 6, &user);
    // The stored pointer goes too, so (6, 6) answers null; the integer it pointed to keeps its
    // value.
    grid.ClearProps();
    EXPECT_FALSE(grid.IsMergedCell(1, 1));
    EXPECT_TRUE(grid.IsBaseCell(2, 2));
    EXPECT_FALSE(grid.HasCellProperties(5, 5));
    EXPECT_EQ(grid.GetObjectEx(6, 6), nullptr);
    EXPECT_EQ(user, 1);
}

TEST_F(BaseGridTest, ArrowKeysLeaveABlockByOneCell)
{
    grid.MergeCells(2, 2, 3, 1);
    struct Case {
        TGridCoord from;
        int key;
        TGridCoord to;
    };
    // The block covers columns 2 to 4 of row 2. Right leaves it for 5 and Left for 1 from
    // whichever cell holds the focus, and Down keeps column 3.
    const Case cases[] = {
        {{2, 2}, Qt::Key_Right, {5, 2}},
        {{4, 2}, Qt::Key_Left, {1, 2}},
        {{3, 2}, Qt::Key_Down, {3, 3}},
    };
    for (const Case& k : cases) {
        grid.FocusCell(k.from.X, k.from.Y, true);
        grid.Key(k.key);
        EXPECT_EQ(grid.Col(), k.to.X) << k.key;
        EXPECT_EQ(grid.Row(), k.to.Y) << k.key;
    }
    grid.FocusCell(1, 2, true);
    grid.Key(Qt::Key_Right);
    EXPECT_EQ(grid.Col(), 2) << "entering a block lands on its base cell";
}

TEST_F(BaseGridTest, BlockUnderTheFixedColumnIsClippedAndDrawnOncePerPaint)
{
    grid.SetColCount(30);
    grid.MergeCells(1, 2, 4, 1);
    // Scrolls column 1, the block's base cell, under the fixed column, so the block starts left of
    // the visible area.
    grid.SetLeftCol(2);
    const QRect block = grid.CellRect(2, 2);
    // Without this overlap the two pixel checks below would prove nothing about clipping.
    ASSERT_LT(block.left(), grid.FixedColsWidth());
    const QImage image = grid.Render();
    const int y = block.center().y();
    EXPECT_NE(image.pixel(grid.FixedColsWidth() - 5, y), QColor(Qt::red).rgb()) << "fixed column painted over";
    EXPECT_EQ(image.pixel(grid.FixedColsWidth() + 5, y), QColor(Qt::red).rgb());
    const int stamp = grid.GetCellProperties(1, 2)->PaintStamp;
    // The base cell's stamp carries the number of the last paint, and the counter stands one past
    // it once the paint is over.
    EXPECT_EQ(stamp, grid.PaintCount() - 1);
}

TEST_F(BaseGridTest, LastRowFooterRowIsPlainAndEditsRefreshTheFooter)
{
    grid.SetLastRowFooter(true);
    grid.SetRowCount(6);
    // Row 5 is the last of six rows. Its red brush must not show, because the footer row is drawn
    // in the grid's own colour.
    grid.GetCellProperties(2, 5)->BrushColor = platform::clRed;
    grid.SetColor(platform::clWhite);
    const QImage image = grid.Render();
    const QRect r = grid.CellRect(2, 5);
    EXPECT_EQ(image.pixel(r.center()), QColor(Qt::white).rgb());
    grid.SetCellEx(2, 5, "7");
    EXPECT_EQ(grid.footerUpdates, 1);
    grid.SetCellEx(2, 4, "7");
    EXPECT_EQ(grid.footerUpdates, 1);
}

TEST_F(BaseGridTest, IsSelectedCoversTheBlockOfTheCurrentCell)
{
    grid.MergeCells(3, 3, 2, 2);
    grid.FocusCell(3, 3, true);
    EXPECT_TRUE(grid.IsSelected(4, 4));
    EXPECT_FALSE(grid.IsSelected(5, 5));
}

TEST_F(BaseGridTest, EditorCoversTheWholeBlockAndWritesItsBaseCell)
{
    grid.SetOptions(grid.Options() | goEditing);
    grid.MergeCells(2, 2, 2, 2);
    grid.FocusCell(2, 2, true);
    grid.ShowEditor();
    ASSERT_TRUE(grid.EditorMode());
    EXPECT_EQ(grid.InplaceEditor()->geometry(), grid.CellRect(3, 3));
    // Two columns of 40 pixels; this editor leaves no room for a grid line.
    EXPECT_EQ(grid.InplaceEditor()->width(), 80);
    grid.InplaceEditor()->setText("merged");
    grid.HideEditor();
    EXPECT_EQ(grid.GetCellEx(3, 3), "merged");
}

TEST(UndoRedo, SequenceOfEditsStepsBackAndForth)
{
    TBaseGrid grid;
    grid.SetColCount(5);
    grid.SetRowCount(5);
    TProGridUndoRedo undo;
    grid.SetUndoRedo(&undo);
    EXPECT_EQ(undo.Grid(), &grid);
    undo.SetMaxLevel(3);
    const char* texts[] = {"", "a", "b", "c", "d"};
    // The old text registered for column i is the text of column i - 1, although the cell was
    // empty. Undoing column 4 therefore writes "c", which shows that the undo uses the registered
    // text.
    for (int i = 1; i <= 4; ++i) {
        grid.SetCellEx(i, 1, texts[i]);
        undo.RegisterChange(i, 1, texts[i - 1], texts[i]);
    }
    // With a limit of three, the fourth change pushes out the oldest, that of column 1.
    EXPECT_EQ(undo.Items().size(), 3u);
    undo.Undo();
    EXPECT_EQ(grid.GetCellEx(4, 1), "c");
    EXPECT_EQ(grid.Col(), 4);
    undo.Undo();
    undo.Undo();
    EXPECT_EQ(grid.GetCellEx(2, 1), "a");
    EXPECT_EQ(undo.Level(), 0);
    undo.Undo(); // nothing left
    EXPECT_EQ(grid.GetCellEx(2, 1), "a");
    undo.Redo();
    EXPECT_EQ(grid.GetCellEx(2, 1), "b");
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Row(), 1);
    // A limit of 0 puts no bound on the list here: three items plus the new one make four. The
    // undone items stay, and the level jumps from 1 to 4, so the Redo below finds nothing to do.
    undo.SetMaxLevel(0);
    undo.RegisterChange(1, 2, "", "z"); // appended after the undone ones
    EXPECT_EQ(undo.Items().size(), 4u);
    EXPECT_EQ(undo.Level(), 4);
    undo.Redo();
    EXPECT_EQ(undo.Level(), 4);
}

TEST(UndoRedo, UndoWritesTheBaseCellOfABlockAndLinksClearOnDestruction)
{
    TProGridUndoRedo undo;
    {
        TBaseGrid grid;
        grid.SetColCount(5);
        grid.SetRowCount(5);
        grid.SetUndoRedo(&undo);
        grid.MergeCells(1, 1, 2, 2);
        grid.SetCellEx(2, 2, "new");
        undo.RegisterChange(2, 2, "old", "new");
        // The change was registered for (2, 2), but its old text lands in the base cell (1, 1).
        undo.Undo();
        EXPECT_EQ(grid.GetGridCell(1, 1), "old");
    }
    EXPECT_EQ(undo.Grid(), nullptr);
    undo.Redo(); // no grid: nothing happens
    {
        TBaseGrid grid;
        auto* owned = new TProGridUndoRedo(&grid);
        grid.SetUndoRedo(owned);
        // Deleted while the grid still lives, so the grid has to drop its pointer.
        delete owned;
        EXPECT_EQ(grid.UndoRedo(), nullptr);
    }
}

} // namespace
