// Pointer moves over the grid: the framework's row and column moving, what follows a moved
// column or row, the move and size vetoes, the sizing hint, the select modes and their cursors,
// drag selection of rows, anchors, auto-scroll while moving, dragging the selection away, and
// the cell hints.
#include "components/grid/core/Progrid.h"
#include "support/Mouse.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

using testsupport::Move;
using testsupport::Press;
using testsupport::Release;

QPoint Centre(TStringGrid& grid, int col, int row)
{
    return grid.CellRect(col, row).center();
}

// Press on one cell, one move per further point, release on the last.
void DragThrough(TStringGrid& grid, const std::vector<QPoint>& points)
{
    // With a single point the loop does nothing, and press and release fall on the same spot: a
    // plain click.
    QWidget* vp = grid.viewport();
    Press(vp, points.front());
    for (size_t i = 1; i < points.size(); ++i)
        Move(vp, points[i]);
    Release(vp, points.back());
}

// Each text is its own address, column then row, fixed cells included: "2.1" began in column 2,
// row 1. Wherever it turns up later, it shows what was moved.
void FillRows(TStringGrid& grid)
{
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c)
            grid.SetCells(c, r, QStringLiteral("%1.%2").arg(c).arg(r));
}

// --- the framework grid's moving states -------------------------------------------------------

class FrameworkMoving : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(500, 300);
        grid.SetColCount(5);
        grid.SetRowCount(6);
        FillRows(grid);
        grid.show();
    }
    // The plain base grid, so these tests pin down the moving that TProStringGrid builds on
    // without its additions.
    TStringGrid grid;
};

TEST_F(FrameworkMoving, ADragOnAFixedCellMovesItsLineOnRelease)
{
    // readCol and readRow name a cell on the target line, and moved is the text that should arrive
    // there. In the first case row 1 goes to row 4, so the cell at column 2, row 4 reads "2.1".
    struct Case {
        const char* what;
        TGridOptions option;
        int fromCol, fromRow, toCol, toRow;
        int readCol, readRow; // a cell that shows what moved
        const char* moved;
    } cases[] = {
        {"row by its fixed cell", goRowMoving, 0, 1, 0, 4, 2, 4, "2.1"},
        {"row upwards", goRowMoving, 0, 5, 0, 2, 3, 2, "3.5"},
        {"column by its header", goColMoving, 1, 0, 3, 0, 3, 2, "1.2"},
        {"column leftwards", goColMoving, 4, 0, 2, 0, 2, 1, "4.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before has shuffled the texts; the expected values count on each text being at
        // its own address again.
        FillRows(grid);
        grid.SetOptions(grid.Options() | c.option);
        QWidget* vp = grid.viewport();
        Press(vp, Centre(grid, c.fromCol, c.fromRow));
        EXPECT_EQ(grid.GridState(), gsNormal) << "a press alone moves nothing";
        Move(vp, Centre(grid, c.toCol, c.toRow));
        EXPECT_EQ(grid.GridState(), c.option == goRowMoving ? gsRowMoving : gsColMoving);
        // MoveIndex keeps the line that was picked up while MovePos follows the pointer. The cells
        // themselves change only on the release.
        EXPECT_EQ(grid.MoveIndex(), c.option == goRowMoving ? c.fromRow : c.fromCol);
        EXPECT_EQ(grid.MovePos(), c.option == goRowMoving ? c.toRow : c.toCol);
        Release(vp, Centre(grid, c.toCol, c.toRow));
        EXPECT_EQ(grid.GridState(), gsNormal);
        EXPECT_EQ(grid.Cells(c.readCol, c.readRow), QString::fromLatin1(c.moved));
        // Each case runs with its own option only, so a row cannot move because of a column option
        // or the other way round.
        grid.SetOptions(grid.Options() & ~c.option);
    }
}

TEST_F(FrameworkMoving, WithoutTheOptionOrWithoutADragNothingMoves)
{
    // Neither moving option is set yet, so the same drag that moves a row in the test above must
    // leave the texts alone.
    DragThrough(grid, {Centre(grid, 0, 1), Centre(grid, 0, 4)});
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("1.1"));
    grid.SetOptions(grid.Options() | goRowMoving | goColMoving);
    DragThrough(grid, {Centre(grid, 0, 2)}); // a click
    EXPECT_EQ(grid.Cells(1, 2), QStringLiteral("1.2"));
    DragThrough(grid, {Centre(grid, 2, 2), Centre(grid, 2, 4)}); // a data cell selects
    EXPECT_EQ(grid.Cells(2, 2), QStringLiteral("2.2"));
    // The rectangle is left, top, right, bottom: column 2, rows 2 to 4.
    EXPECT_EQ(grid.Selection(), (TGridRect{2, 2, 2, 4}));
}

TEST_F(FrameworkMoving, TheCursorStaysOnItsRowAndTheSizeGoesAlong)
{
    grid.SetOptions(grid.Options() | goRowMoving);
    // Only row 1 is 40 high, so the height shows which row went where. After the move from 1 to 3,
    // row 1 is the former row 2 and has the default height.
    grid.SetRowHeights(1, 40);
    grid.FocusCell(2, 1, true);
    DragThrough(grid, {Centre(grid, 0, 1), Centre(grid, 0, 3)});
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.RowHeights(3), 40);
    EXPECT_EQ(grid.RowHeights(1), grid.DefaultRowHeight());
}

TEST_F(FrameworkMoving, SizingStateGivesTheBorderAndTheOffset)
{
    grid.SetOptions(grid.Options() | goColSizing);
    const QRect r = grid.CellRect(1, 0);
    // One pixel past the last one of the column; QRect::right() would be one less.
    const int border = r.left() + r.width();
    // The using-declaration makes CalcSizingState callable from the test and adds nothing else.
    struct Probe : TStringGrid {
        using TStringGrid::CalcSizingState;
    };
    TGridState state = gsNormal;
    // Starts with values that differ from the expected ones, so the call has to write each of
    // them.
    int index = -1, pos = 0, ofs = 0;
    static_cast<Probe&>(grid).CalcSizingState(border - 2, 5, state, index, pos, ofs);
    EXPECT_EQ(state, gsColSizing);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(pos, border);
    // The offset is the pointer minus the border: (border - 2) - border = -2. It keeps the
    // distance at which the border was caught.
    EXPECT_EQ(ofs, -2);
    // The state still says gsColSizing from the call before, so the method must also set it back
    // when no border is near.
    static_cast<Probe&>(grid).CalcSizingState(r.center().x(), 5, state, index, pos, ofs);
    EXPECT_EQ(state, gsNormal);
}

// --- what follows a moved column or row -------------------------------------------------------

class MovingGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(600, 300);
        grid.SetColCount(7);
        grid.SetRowCount(6);
        FillRows(grid);
        grid.show();
    }
    TProStringGrid grid;
};

TEST_F(MovingGrid, TheSortColumnAndTheCursorFollowAMovedColumn)
{
    // Moving 2 to 5 closes the gap: columns 3, 4 and 5 become 2, 3 and 4, and column 2 becomes 5.
    // Moving 5 to 2 pushes 2, 3 and 4 up by one. The sort column and the cursor follow the same
    // rule.
    struct Case {
        int from, to;
        int sortBefore, sortAfter;
        int colBefore, colAfter;
    } cases[] = {
        {2, 5, 4, 3, 2, 5}, // a column between moves down; the moved one goes to the target
        {2, 5, 2, 5, 3, 2},
        {2, 5, 5, 4, 5, 4}, // the target's column closes up like the ones between
        {2, 5, 6, 6, 1, 1}, // outside: unchanged
        {5, 2, 2, 3, 4, 5}, // leftward: target inclusive moves up
        {5, 2, 5, 2, 3, 4},
    };
    // The moves are not undone between cases. This does no harm, because only column numbers are
    // checked and both are set again before each move.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "->" << c.to << " sort " << c.sortBefore);
        grid.SortSettings()->SetColumn(c.sortBefore);
        grid.FocusCell(c.colBefore, 2, true);
        grid.MoveColumn(c.from, c.to);
        EXPECT_EQ(grid.SortSettings()->Column(), c.sortAfter);
        EXPECT_EQ(grid.Col(), c.colAfter);
    }
}

TEST_F(MovingGrid, HiddenRowsAndIndexSortEntriesFollowAMovedColumn)
{
    // The entries keep their order and their directions; only the column numbers change. With 2
    // moved to 5, the first entry goes from 4 to 3 and the second from 2 to 5, still descending.
    grid.SortIndexes().AddIndex(4, true);
    grid.SortIndexes().AddIndex(2, false);
    // A hidden row is not among the visible ones while the column moves. Its cells have to be
    // rearranged as well, or they would be in the old order when the row comes back.
    grid.HideRow(3);
    grid.MoveColumn(2, 5);
    EXPECT_EQ(grid.SortIndexes().GetSortColumns(0), 3);
    EXPECT_EQ(grid.SortIndexes().GetSortColumns(1), 5);
    EXPECT_FALSE(grid.SortIndexes().GetSortDirections(1));
    grid.UnHideRowsAll();
    // Row 1 was visible during the move and row 3 was hidden; both must show the same new order.
    for (int r : {1, 3}) {
        EXPECT_EQ(grid.Cells(5, r), QStringLiteral("2.%1").arg(r));
        EXPECT_EQ(grid.Cells(2, r), QStringLiteral("3.%1").arg(r));
    }
}

TEST_F(MovingGrid, SizesMoveOnlyWithEnhRowColMove)
{
    grid.SetColWidths(2, 99);
    grid.MoveColumn(2, 4);
    EXPECT_EQ(grid.ColWidths(4), 99);
    EXPECT_TRUE(grid.RowColMoved());
    // Without the setting a width belongs to the position and no longer to the column. The texts
    // that came from column 2 go on from 4 to 1, while the 99 pixels stay at 4.
    grid.SetEnhRowColMove(false);
    grid.MoveColumn(4, 1);
    EXPECT_EQ(grid.ColWidths(4), 99) << "the width stays where it was";
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("2.1")) << "the texts moved all the same";
}

TEST_F(MovingGrid, NoRowMovesOntoOrOffTheFixedFooterRow)
{
    grid.FloatingFooter()->SetVisible(true);
    grid.FloatingFooter()->SetFooterStyle(fsFixedLastRow);
    // Tries both directions: another row onto the footer's place, and the footer away from it.
    // Both calls must do nothing.
    grid.MoveRow(2, grid.RowCount() - 1);
    grid.MoveRow(grid.RowCount() - 1, 1);
    EXPECT_EQ(grid.Cells(1, 2), QStringLiteral("1.2"));
    EXPECT_EQ(grid.Cells(1, grid.RowCount() - 1), QStringLiteral("1.%1").arg(grid.RowCount() - 1));
    grid.MoveRow(2, 1);
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("1.2")) << "other rows still move";
    // With the footer off the last row is an ordinary one. Row 2 holds "1.1" since the move just
    // before, and that is what arrives at the end.
    grid.FloatingFooter()->SetVisible(false);
    grid.MoveRow(2, grid.RowCount() - 1);
    EXPECT_EQ(grid.Cells(1, grid.RowCount() - 1), QStringLiteral("1.1"));
}

TEST_F(MovingGrid, ARefusedMoveEndsTheMove)
{
    grid.SetOptions(grid.Options() | goColMoving | goRowMoving);
    std::vector<int> asked;
    int refuseAt = 2;
    grid.OnColumnMove = [&](TProStringGrid*, int ACol, bool& Allow) {
        asked.push_back(ACol);
        // The size is taken after the push, so with refuseAt 2 the first question is allowed (1 <
        // 2) and the second refused.
        Allow = static_cast<int>(asked.size()) < refuseAt;
    };
    QWidget* vp = grid.viewport();
    Press(vp, Centre(grid, 1, 0));
    Move(vp, Centre(grid, 2, 0));
    EXPECT_EQ(grid.GridState(), gsColMoving);
    Move(vp, Centre(grid, 3, 0));
    EXPECT_EQ(grid.GridState(), gsNormal) << "the second move was refused";
    // The button is still down, but the move is over: neither this step nor the release may ask
    // again or drop the column.
    Move(vp, Centre(grid, 4, 0));
    Release(vp, Centre(grid, 4, 0));
    // The handler is asked about the column being dragged, so both entries are 1 although the
    // pointer was over columns 2 and 3.
    EXPECT_EQ(asked, (std::vector<int>{1, 1}));
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("1.1"));
    EXPECT_EQ(grid.DragPictureWindow(), nullptr);

    bool allowRows = true;
    grid.OnRowMove = [&](TProStringGrid*, int, bool& Allow) { Allow = allowRows; };
    DragThrough(grid, {Centre(grid, 0, 1), Centre(grid, 0, 3), Centre(grid, 0, 4)});
    EXPECT_EQ(grid.Cells(1, 4), QStringLiteral("1.1"));
    allowRows = false;
    // The allowed drag has taken the old row 1 to row 4, so row 1 now holds "1.2", and the refused
    // drag must leave it there.
    DragThrough(grid, {Centre(grid, 0, 1), Centre(grid, 0, 3)});
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("1.2"));
}

TEST_F(MovingGrid, DraggingAColumnPastTheRightEdgeScrollsOneColumnAMove)
{
    grid.SetOptions(grid.Options() | goColMoving);
    // Too narrow for all seven columns, which the next line checks, since without a hidden part
    // there would be nothing to scroll to.
    grid.resize(250, 200);
    ASSERT_LT(grid.VisibleColCount(), grid.ColCount() - grid.FixedCols());
    QWidget* vp = grid.viewport();
    const QPoint outside(vp->width() + 10, Centre(grid, 1, 0).y());
    Press(vp, Centre(grid, 1, 0));
    Move(vp, Centre(grid, 2, 0));
    ASSERT_EQ(grid.LeftCol(), 1);
    EXPECT_NE(grid.DragPictureWindow(), nullptr);
    // The drag picture is a label with the header text of the column that was picked up.
    EXPECT_EQ(static_cast<QLabel*>(grid.DragPictureWindow())->text(), QStringLiteral("1.0"));
    Move(vp, outside);
    EXPECT_EQ(grid.LeftCol(), 2);
    // One pixel further is enough for a new move event, and each such event outside scrolls by one
    // column: LeftCol goes 1, 2, 3.
    Move(vp, outside + QPoint(1, 0));
    EXPECT_EQ(grid.LeftCol(), 3);
    Release(vp, outside);
    EXPECT_EQ(grid.DragPictureWindow(), nullptr);
    // Dropped beyond the edge, the column goes to the last position, column 6.
    EXPECT_EQ(grid.Cells(grid.ColCount() - 1, 1), QStringLiteral("1.1"));
}

// --- sizing: the veto and the hint ------------------------------------------------------------

TEST_F(MovingGrid, TheSizingHintShowsTheWidthAndOnColumnSizeMayRefuse)
{
    grid.SetOptions(grid.Options() | goColSizing | goRowSizing);
    grid.SetHintShowSizing(true);
    const QRect r = grid.CellRect(2, 0);
    QWidget* vp = grid.viewport();
    // The last pixel of column 2, within its border zone, so the press starts sizing.
    Press(vp, QPoint(r.left() + r.width() - 1, 5));
    ASSERT_EQ(grid.GridState(), gsColSizing);
    // The new width is the distance from the left edge of the column to the pointer, 90 here, and
    // the hint and the final width have to agree on it.
    Move(vp, QPoint(r.left() + 90, 5));
    ASSERT_NE(grid.SizingHintWindow(), nullptr);
    EXPECT_EQ(grid.SizingHintWindow()->text(), QStringLiteral("cw=<b>90</b>"));
    Release(vp, QPoint(r.left() + 90, 5));
    EXPECT_EQ(grid.SizingHintWindow(), nullptr) << "the release ends the hint";
    EXPECT_EQ(grid.ColWidths(2), 90);

    // The same for a row, caught at its lower border in the fixed column; the hint then starts
    // with "rh".
    const QRect rr = grid.CellRect(0, 2);
    Press(vp, QPoint(5, rr.top() + rr.height() - 1));
    ASSERT_EQ(grid.GridState(), gsRowSizing);
    Move(vp, QPoint(5, rr.top() + 33));
    EXPECT_EQ(grid.SizingHintWindow()->text(), QStringLiteral("rh=<b>33</b>"));
    Release(vp, QPoint(5, rr.top() + 33));

    std::vector<int> asked;
    grid.OnColumnSize = [&](TProStringGrid*, int ACol, bool& Allow) {
        asked.push_back(ACol);
        Allow = ACol != 3;
    };
    // Read only now, because the wider column 2 has shifted the columns to its right.
    const QRect r3 = grid.CellRect(3, 0);
    Press(vp, QPoint(r3.left() + r3.width() - 1, 5));
    // The veto takes effect at the press: the sizing state is never entered, so the move and the
    // release that follow have nothing to work on.
    EXPECT_EQ(grid.GridState(), gsNormal);
    Move(vp, QPoint(r3.left() + 20, 5));
    Release(vp, QPoint(r3.left() + 20, 5));
    EXPECT_EQ(grid.ColWidths(3), grid.DefaultColWidth()) << "a refused column is not sized at all";
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), 3);

    grid.SetHintShowSizing(false);
    // Column 4 is allowed by the handler, so the sizing does start and only the hint is missing.
    const QRect r4 = grid.CellRect(4, 0);
    Press(vp, QPoint(r4.left() + r4.width() - 1, 5));
    Move(vp, QPoint(r4.left() + 30, 5));
    EXPECT_EQ(grid.SizingHintWindow(), nullptr);
    Release(vp, QPoint(r4.left() + 30, 5));
}

TEST_F(MovingGrid, OwnFixedColumnSizingShowsAndTakesTheLine)
{
    grid.MouseActions()->SetSizeFixedCol(true);
    grid.SetHintShowSizing(true);
    QWidget* vp = grid.viewport();
    // The border of column 0 lies behind its grid line. The test catches it beside data row 3 and
    // not in the header.
    const int border = grid.ColWidths(0) + grid.GridLineWidth();
    const int y = Centre(grid, 0, 3).y();
    // The pointer comes without a button first, so the cursor shows that the border can be taken
    // before it is pressed.
    Move(vp, QPoint(border, y), Qt::NoButton);
    EXPECT_EQ(vp->cursor().shape(), Qt::SplitHCursor);
    Press(vp, QPoint(border, y));
    Move(vp, QPoint(120, y));
    // While the button is down a line marks the new border under the pointer.
    EXPECT_EQ(grid.FixedSizingLineX(), 120);
    EXPECT_EQ(grid.SizingHintWindow()->text(), QStringLiteral("cw=<b>120</b>"));
    Release(vp, QPoint(120, y));
    // -1 means that no line is shown. Column 0 starts at x = 0, so the line's last position, 120,
    // is also its new width.
    EXPECT_EQ(grid.FixedSizingLineX(), -1);
    EXPECT_EQ(grid.ColWidths(0), 120);
}

// --- select modes, cursors, drag selection ----------------------------------------------------

TEST_F(MovingGrid, TheSelectModeFollowsThePointerAndACursorChangeFromOutsideEndsIt)
{
    // One setting for each mode: the top row selects columns, the left column selects rows, and
    // the corner selects all.
    grid.MouseActions()->SetColSelect(true);
    grid.MouseActions()->SetRowSelect(true);
    grid.MouseActions()->SetAllSelect(true);
    QWidget* vp = grid.viewport();
    struct Case {
        int col, row;
        TProStringGrid::TMouseSelectMode mode;
    } cases[] = {
        {3, 0, TProStringGrid::msColumn},
        {0, 3, TProStringGrid::msRow},
        {0, 0, TProStringGrid::msAll},
        {3, 3, TProStringGrid::msNormal},
    };
    for (const Case& c : cases) {
        Move(vp, Centre(grid, c.col, c.row), Qt::NoButton);
        EXPECT_EQ(grid.MouseSelectMode(), c.mode) << c.col << "," << c.row;
    }
    Move(vp, Centre(grid, 3, 0), Qt::NoButton);
    EXPECT_NE(vp->cursor().shape(), Qt::ArrowCursor) << "the column cursor is the grid's own picture";
    Move(vp, Centre(grid, 4, 0), Qt::NoButton);
    EXPECT_EQ(grid.MouseSelectMode(), TProStringGrid::msColumn) << "the grid's own cursor keeps the mode";
    // A cursor set by someone else ends the mode, unlike the grid's own select cursor, which the
    // move before has shown to keep it.
    grid.SetCursorEx(Qt::IBeamCursor);
    EXPECT_EQ(grid.MouseSelectMode(), TProStringGrid::msNormal);
}

TEST_F(MovingGrid, TheResizeHandleAndADragWithRangeSelectAndEdit)
{
    QWidget* vp = grid.viewport();
    // Takes both columns first and then both rows, so this selects columns 1 to 2 and rows 1 to 2,
    // and the handle is in cell (2, 2).
    grid.SelectRange(1, 2, 1, 2);
    const QRect r = grid.CellRect(2, 2);
    const QPoint handle(r.left() + r.width() - 2, r.top() + r.height() - 2);
    // The pointer is already on the right spot, but the handle exists only once both settings
    // below are on.
    Move(vp, handle, Qt::NoButton);
    EXPECT_EQ(grid.MouseSelectMode(), TProStringGrid::msNormal) << "no handle without the settings";
    grid.SetSelectionRectangle(true);
    grid.SetSelectionResizer(true);
    Move(vp, handle, Qt::NoButton);
    EXPECT_EQ(grid.MouseSelectMode(), TProStringGrid::msResize);
    // Same cell, but away from its corner: the handle is a small area and not the whole last cell.
    Move(vp, r.center(), Qt::NoButton);
    EXPECT_EQ(grid.MouseSelectMode(), TProStringGrid::msNormal);

    grid.MouseActions()->SetRangeSelectAndEdit(true);
    grid.SetOptions(grid.Options() | goEditing);
    Move(vp, Centre(grid, 3, 3), Qt::NoButton);
    EXPECT_TRUE(grid.HasOption(goEditing)) << "hovering edits as before";
    // Only a move with the left button held takes goEditing away, so that the drag selects cells
    // and does not open an editor.
    Move(vp, Centre(grid, 3, 4), Qt::LeftButton);
    EXPECT_FALSE(grid.HasOption(goEditing)) << "a drag selects a range instead";
}

TEST_F(MovingGrid, DraggingOverRowHeadersSelectsWholeRows)
{
    grid.MouseActions()->SetRowSelect(true);
    QWidget* vp = grid.viewport();
    // The row mode is entered by hovering; the press after it then selects the row.
    Move(vp, Centre(grid, 0, 2), Qt::NoButton);
    ASSERT_EQ(grid.MouseSelectMode(), TProStringGrid::msRow);
    std::vector<TGridRect> changes;
    grid.OnSelectionChanged = [&](TProStringGrid*, int l, int t, int r, int b) { changes.push_back({l, t, r, b}); };
    Press(vp, Centre(grid, 0, 2));
    // Left 1 to right 6: all seven columns except the fixed column 0.
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 2, 6, 2}));
    Move(vp, Centre(grid, 3, 4)); // over the data the drag still selects rows
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 2, 6, 4}));
    // Row 2, where the press was, stays the fixed end. Above it the range runs from 1 to 2, and
    // the rows reached earlier below it are given up.
    Move(vp, Centre(grid, 0, 1));
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 6, 2}));
    Release(vp, Centre(grid, 0, 1));
    ASSERT_FALSE(changes.empty());
    // The number of reports is left open, but the last one must match the range at the release.
    EXPECT_EQ(changes.back(), (TGridRect{1, 1, 6, 2}));
}

TEST_F(MovingGrid, UrlCellsAreAnchorsWithTheHandCursor)
{
    grid.SetURLShow(true);
    grid.SetCells(2, 2, QStringLiteral("http://example.org"));
    grid.SetCells(2, 3, QStringLiteral("mailto:a@b.c"));
    std::vector<QString> log;
    grid.OnAnchorEnter = [&](TProStringGrid*, int r, int c, const QString& a) {
        log.push_back(QStringLiteral("enter %1,%2 %3").arg(r).arg(c).arg(a));
    };
    grid.OnAnchorExit = [&](TProStringGrid*, int r, int c, const QString& a) {
        log.push_back(QStringLiteral("exit %1,%2 %3").arg(r).arg(c).arg(a));
    };
    QWidget* vp = grid.viewport();
    Move(vp, Centre(grid, 2, 2), Qt::NoButton);
    EXPECT_EQ(vp->cursor().shape(), Qt::PointingHandCursor);
    // Still inside the same cell, so this step must not add a second "enter" to the log.
    Move(vp, Centre(grid, 2, 2) + QPoint(1, 0), Qt::NoButton);
    // Straight from one anchor to the next: the old one is left before the new one is entered.
    // Both handlers get the row first.
    Move(vp, Centre(grid, 2, 3), Qt::NoButton);
    Move(vp, Centre(grid, 4, 4), Qt::NoButton);
    EXPECT_EQ(vp->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(log, (std::vector<QString>{"enter 2,2 http://example.org", "exit 2,2 http://example.org",
                                         "enter 3,2 mailto:a@b.c", "exit 3,2 mailto:a@b.c"}));
}

// --- dragging the selection away --------------------------------------------------------------

class DragSourceGrid : public TProStringGrid {
public:
    // The result the replaced drag hands back. The tests use 2 for a drag that moved the text away
    // and DragCancelled for one that came to nothing.
    int effect = 2;
    QStringList dragged;

protected:
    // Replaces the real drag, which would need a drop target and a user. It records the text and
    // returns at once, so the grid goes on as if the drag had ended.
    int StartTextDoDragDrop(const QString& Text) override
    {
        dragged << Text;
        return effect;
    }
};

TEST(DragSource, AMovedSelectionIsClearedAndARefusedDragSelectsARange)
{
    DragSourceGrid grid;
    grid.resize(500, 300);
    grid.SetColCount(5);
    grid.SetRowCount(6);
    FillRows(grid);
    grid.show();
    grid.DragDropSettings()->SetOleDropSource(true);
    std::vector<int> stops;
    grid.OnOleDragStop = [&](TProStringGrid*, int e) { stops.push_back(e); };
    bool allow = false;
    grid.OnOleDrag = [&](TProStringGrid*, int, int, QString&, bool& Allow) { Allow = allow; };
    grid.SelectRange(1, 2, 1, 2);

    // Pressed inside the selection, then six pixels aside within the cell, where the grid asks
    // OnOleDrag. After the refusal the same gesture continues as a normal selection from (1, 1) to
    // (3, 3).
    DragThrough(grid, {Centre(grid, 1, 1), Centre(grid, 1, 1) + QPoint(6, 0), Centre(grid, 3, 3)});
    EXPECT_TRUE(grid.dragged.isEmpty());
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 3, 3})) << "refused: the drag selects from the pressed cell";

    allow = true;
    // The refused drag has changed the selection, so the block of four cells is selected again
    // before it is dragged.
    grid.SelectRange(1, 2, 1, 2);
    DragThrough(grid, {Centre(grid, 2, 2), Centre(grid, 2, 2) + QPoint(0, 6)});
    ASSERT_EQ(grid.dragged.size(), 1);
    EXPECT_EQ(stops, (std::vector<int>{2}));
    EXPECT_TRUE(grid.Cells(1, 1).isEmpty() && grid.Cells(2, 2).isEmpty()) << "moved away: the cells go";
    // The clearing stops at the edge of the selection.
    EXPECT_EQ(grid.Cells(3, 3), QStringLiteral("3.3"));

    grid.effect = TProStringGrid::DragCancelled;
    // The successful drag before has emptied this cell, so it needs a text that a wrong clearing
    // would remove.
    grid.SetCells(1, 1, QStringLiteral("kept"));
    grid.SelectRange(1, 1, 1, 1);
    DragThrough(grid, {Centre(grid, 1, 1), Centre(grid, 1, 1) + QPoint(6, 6)});
    EXPECT_EQ(stops.size(), 1u) << "a cancelled drag reports nothing";
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("kept"));
}

TEST(DragSource, AHeaderDragsItsColumn)
{
    DragSourceGrid grid;
    grid.resize(500, 300);
    grid.SetColCount(4);
    grid.SetRowCount(3);
    FillRows(grid);
    grid.show();
    grid.DragDropSettings()->SetOleDropSource(true);
    grid.DragDropSettings()->SetOleColumnDragDrop(true);
    // A header press offers a drag only without the grid's own column moving.
    grid.SetEnhRowColMove(false);
    std::vector<int> started, stops;
    grid.OnOleDragStart = [&](TProStringGrid*, int c) { started.push_back(c); };
    grid.OnOleDragStop = [&](TProStringGrid*, int e) { stops.push_back(e); };
    DragThrough(grid, {Centre(grid, 2, 0), Centre(grid, 2, 0) + QPoint(8, 0)});
    EXPECT_EQ(started, (std::vector<int>{2}));
    EXPECT_EQ(stops, (std::vector<int>{2}));
    // The text holds the whole column with its header, one row per line and no line break at the
    // end.
    EXPECT_EQ(grid.dragged, (QStringList{QStringLiteral("2.0\r\n2.1\r\n2.2")}));
    // The drag returns 2 here as well, which cleared the cells in the test above, but a column
    // dragged by its header keeps them.
    EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("2.1")) << "a column drag removes nothing here";
    EXPECT_EQ(grid.DragPictureWindow(), nullptr);
}

// --- hints --------------------------------------------------------------------------------------

class HintGrid : public MovingGrid {
protected:
    // Asks the grid for its hint directly, without tooltip events or waiting. The position comes
    // back in screen coordinates and is mapped to the viewport, so it can be compared with cell
    // rectangles.
    QString HintAt(int col, int row, QPoint* pos = nullptr)
    {
        QString hint;
        // Starts as false, and each call checks that the grid allows the hint exactly when there
        // is a text to show.
        bool canShow = false;
        TProStringGrid::TGridHintInfo info;
        info.CursorPos = Centre(grid, col, row);
        grid.ShowHintProc(hint, canShow, info);
        if (pos)
            *pos = grid.viewport()->mapFromGlobal(info.HintPos);
        EXPECT_EQ(canShow, !hint.isEmpty());
        return hint;
    }
};

TEST_F(HintGrid, LargeTextCellsAndComments)
{
    grid.SetCells(2, 2, QStringLiteral("<b>short</b>"));
    grid.SetCells(3, 2, QStringLiteral("a text far too long for a column of the default width"));
    grid.AddComment(4, 3, QStringLiteral("a note"));
    EXPECT_TRUE(HintAt(3, 2).isEmpty()) << "no hint setting: no cell-text hint";

    grid.SetHintShowLargeText(true);
    QPoint pos;
    EXPECT_TRUE(HintAt(2, 2).isEmpty()) << "a text that fits shows none";
    EXPECT_EQ(HintAt(3, 2, &pos), QStringLiteral("a text far too long for a column of the default width"));
    // The hint is placed over its cell, so the full text starts where the cut one does.
    EXPECT_EQ(pos, grid.CellRect(3, 2).topLeft());

    grid.SetHintShowLargeText(false);
    // With this setting a cell shows its text as a hint even when it fits, as "short" does.
    grid.SetHintShowCells(true);
    EXPECT_EQ(HintAt(2, 2), QStringLiteral("short")) << "tags stripped without HTMLHint";
    grid.SetHTMLHint(true);
    EXPECT_EQ(HintAt(2, 2), QStringLiteral("<b>short</b>"));
    EXPECT_TRUE(HintAt(2, 0).isEmpty()) << "fixed cells show no cell-text hint";

    const QRect r = grid.CellRect(4, 3);
    // Cell hints are still on, so the comment has to win over the cell's own text "4.3".
    EXPECT_EQ(HintAt(4, 3, &pos), QStringLiteral("a note"));
    EXPECT_EQ(pos, QPoint(r.left() + r.width(), r.top())) << "a comment shows at the top-right corner";

    grid.OnGridHint = [](TProStringGrid*, int ARow, int ACol, QString& H) {
        if (ARow == 3 && ACol == 4)
            H += QStringLiteral("!");
    };
    EXPECT_EQ(HintAt(4, 3), QStringLiteral("a note!")) << "GetCellHint has the last word";
}

TEST_F(HintGrid, AToolTipEventShowsTheHintAndLeavingTheCellEndsIt)
{
    grid.SetHintShowCells(true);
    // The number is read as blue, green, red from the high end: blue C0, green FF, red FF. The
    // QColor checked below takes red first, hence FF, FF, C0.
    grid.SetHintColor(0x00C0FFFF);
    QWidget* vp = grid.viewport();
    const QPoint at = Centre(grid, 2, 2);
    // QHelpEvent needs the point twice, in the widget and on the screen. Sending it directly
    // avoids waiting for the tooltip delay.
    QHelpEvent help(QEvent::ToolTip, at, vp->mapToGlobal(at));
    QApplication::sendEvent(vp, &help);
    ASSERT_NE(grid.CellHintWindow(), nullptr);
    EXPECT_EQ(grid.CellHintWindow()->text(), QStringLiteral("2.2"));
    EXPECT_EQ(grid.CellHintWindow()->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xC0));
    Move(vp, Centre(grid, 3, 2), Qt::NoButton);
    EXPECT_EQ(grid.CellHintWindow(), nullptr);
}

TEST_F(HintGrid, AnAnchorIsItsOwnHint)
{
    grid.SetURLShow(true);
    grid.SetAnchorHint(true);
    grid.SetCells(2, 2, QStringLiteral("http://example.org"));
    // The handler changes the text in place, and the grid shows what it leaves there.
    grid.OnAnchorHint = [](TProStringGrid*, int, int, QString& A) { A = QStringLiteral("go to ") + A; };
    EXPECT_EQ(HintAt(2, 2), QStringLiteral("go to http://example.org"));
}

TEST(SelectCursors, EachCursorIsDrawnAndDiffers)
{
    // The three images are the cursors for selecting rows, columns and everything.
    const QImage row = TProStringGrid::SelectCursorImage(8010);
    const QImage col = TProStringGrid::SelectCursorImage(8011);
    const QImage all = TProStringGrid::SelectCursorImage(8012);
    EXPECT_EQ(row.size(), QSize(32, 32));
    EXPECT_NE(row, col);
    EXPECT_NE(col, all);
    // The image is 32 by 32, so (22, 16) lies right of the middle and (16, 22) below it. An opaque
    // pixel there shows that the arrow reaches to that side.
    EXPECT_EQ(qAlpha(row.pixel(22, 16)), 255) << "the row arrow points right";
    EXPECT_EQ(qAlpha(col.pixel(16, 22)), 255) << "the column arrow points down";
}

} // namespace
