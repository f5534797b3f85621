// Scroll bars (hints, thumb following, proportional thumbs), size notifications (stretching again,
// scaling every column with the one the user sized, the size events), the change notifiers,
// sizing zones, the appearance setters and the row indicator.
#include "components/grid/core/Progrid.h"
#include "components/grid/core/GridColor.h"
#include "components/grid/core/Psgcheck.h"
#include "support/Mouse.h"
#include "support/UiPixels.h"

#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

using testsupport::Move;
using testsupport::Press;
using testsupport::Release;

// ProportionalScroll is a plain function of pixel extents, so the figures are checked here without
// a grid. In each proportional row below Max - Page + 1 is 127 (176 - 50 + 1, 1193 - 1067 + 1, 127
// - 1 + 1), so the end of the travel is position 127 whatever the size of the thumb.
TEST(ScrollerFigures, ProportionalThumbAsTheClassicBarsGiveIt)
{
    // fixed, total, before and client are pixels along the direction of the bar. before starts at
    // 1, not 0, so a list at its top gives position 0.
    struct Case {
        const char* what;
        qint64 fixed, total, before;
        int client;
        bool vertical;
        bool proportional;
        int max, page, position;
    };
    // Half way: before is 351, which is 350 past the top, and 350 of the 700 pixels beyond the
    // client (1000 - 300) is half of 127, rounded to 64. A before of 990 lies past the end and is
    // held at 127.
    const Case cases[] = {
        {"everything fits", 22, 200, 1, 300, true, false, 0, 0, -1},
        {"top of a long list", 22, 1000, 1, 300, true, true, 176, 50, 0},
        {"half way", 22, 1000, 351, 300, true, true, 176, 50, 64},
        {"scrolled past the end is the end", 22, 1000, 990, 300, false, true, 176, 50, 127},
        // Lines that fit except for the fixed part: a vertical bar at the end, a horizontal
        // one where it was.
        {"fits but for the fixed rows", 50, 280, 1, 300, true, true, 1193, 1067, 127},
        {"fits but for the fixed columns", 50, 280, 1, 300, false, true, 1193, 1067, -1},
        {"client smaller than the fixed part", 400, 1000, 1, 300, true, true, 127, 1, 0},
    };
    for (const Case& c : cases) {
        const TProportionalScroll s = ProportionalScroll(c.fixed, c.total, c.before, c.client, c.vertical);
        EXPECT_EQ(s.Proportional, c.proportional) << c.what;
        // Without a proportional thumb the other figures mean nothing, so the zeros and the -1 in
        // that row are not compared.
        if (!c.proportional)
            continue;
        EXPECT_EQ(s.Max, c.max) << c.what;
        EXPECT_EQ(s.Page, c.page) << c.what;
        EXPECT_EQ(s.Position, c.position) << c.what;
    }
    // On a bar counting 100 lines the thumb keeps the share 50/177 of the trough.
    const TProportionalScroll s = ProportionalScroll(22, 1000, 1, 300, true);
    // The thumb takes 50 of 177 units and leaves 127 free, so a bar with a range of 100 needs 100
    // * 50 / 127 = 39.4, cut to 39. The share is then 39 / 139 = 0.281 against 50 / 177 = 0.282,
    // within the tolerance that whole steps need.
    const int step = ProportionalPageStep(s, 100);
    EXPECT_EQ(step, 39);
    EXPECT_NEAR(double(step) / (100 + step), 50.0 / 177, 0.005);
    // A bar with an empty range still gets a page step of 1, not 0.
    EXPECT_EQ(ProportionalPageStep(s, 0), 1);
}

// The grid is far larger than its view in both directions, so both bars have a range to drag. Each
// test starts with a fresh grid, without hints or ScrollSynch.
class ScrollBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.SetColCount(50);
        grid.SetRowCount(200);
        grid.resize(400, 300);
        grid.show();
    }
    // Gives an empty text both when no hint window exists and when it is not a QLabel, so tests
    // that care about the window itself ask ScrollHintWindow directly.
    QString HintText() const
    {
        auto* label = qobject_cast<QLabel*>(grid.ScrollHintWindow());
        return label ? label->text() : QString();
    }
    TProStringGrid grid;
};

// A drag is played on the bar itself: slider down, position changed, slider up. The order matters,
// because QAbstractSlider reports a move as a drag only while the slider is down, and it is the
// release that hands a pending position over as the new value.
TEST_F(ScrollBarTest, DraggedThumbShowsTheLineItStandsForAndScrollsAtRelease)
{
    grid.SetScrollHints(shBoth);
    QScrollBar* bar = grid.horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setSliderDown(true);
    bar->setSliderPosition(bar->maximum());
    // The bar counts from the first column that can scroll, so value 0 stands for column
    // FixedCols() and the column is always the value plus the fixed count.
    const int lastLeft = bar->maximum() + grid.FixedCols();
    ASSERT_NE(grid.ScrollHintWindow(), nullptr);
    EXPECT_EQ(HintText(), QString("Col : %1").arg(lastLeft)) << "the last column that can be the left column";
    EXPECT_EQ(grid.LeftCol(), 1) << "without ScrollSynch the cells wait for the release";
    bar->setSliderDown(false);
    EXPECT_EQ(grid.ScrollHintWindow(), nullptr);
    EXPECT_EQ(grid.LeftCol(), lastLeft);
    grid.SetLeftCol(lastLeft);

    // Rows, with the text changed by the handler; with ScrollSynch the rows follow at once.
    grid.OnScrollHint = [](TProStringGrid*, int ARow, QString& Hint) { Hint = QString("row %1").arg(ARow); };
    // The handler replaces the ready text through its reference argument. Slider position 10
    // stands for row 11, as there is one fixed row, and TopRow is already 11 before the slider is
    // let go.
    grid.SetScrollSynch(true);
    QScrollBar* vbar = grid.verticalScrollBar();
    vbar->setSliderDown(true);
    vbar->setSliderPosition(10);
    EXPECT_EQ(HintText(), "row 11");
    EXPECT_EQ(grid.TopRow(), 11);
    vbar->setSliderDown(false);

    // Hints for the vertical bar only: the horizontal thumb shows none.
    grid.SetScrollHints(shVertical);
    bar->setSliderDown(true);
    bar->setSliderPosition(3);
    EXPECT_EQ(grid.ScrollHintWindow(), nullptr);
    EXPECT_EQ(grid.LeftCol(), 4) << "ScrollSynch holds for both bars";
    bar->setSliderDown(false);
}

// The proportional thumb changes the page step alone: the range and value of the bar still count
// rows, so scrolling code that turns a value into a row works the same in both modes.
TEST_F(ScrollBarTest, ProportionalThumbFollowsThePixelsNotTheLineCount)
{
    for (int r = 100; r < 200; ++r)
        grid.SetRowHeights(r, 100); // the lower half is tall
    QScrollBar* bar = grid.verticalScrollBar();
    // Taken before the mode is switched on, while the page step is a count of rows, to compare
    // with the share in pixels below.
    const int plain = bar->pageStep();
    grid.SetScrollProportional(true);
    const int line = grid.GridLineWidth();
    // The fixed part is the outer line, row 0 and the line under it. The total takes in row 0 as
    // well: rows 0 to 99 at the default height and rows 100 to 199 at 100 pixels, each with its
    // grid line.
    const qint64 fixed = line + grid.RowHeights(0) + line;
    const qint64 total = line + 100 * (grid.DefaultRowHeight() + line) + 100 * (100 + line);
    const TProportionalScroll s = ProportionalScroll(fixed, total, line, grid.viewport()->height(), true);
    // If all the rows fitted, the page step comparisons below would say nothing, so the test stops
    // here.
    ASSERT_TRUE(s.Proportional);
    EXPECT_EQ(bar->pageStep(), ProportionalPageStep(s, bar->maximum()));
    EXPECT_LT(bar->pageStep(), plain) << "the thumb shows the share of the pixels in view";
    // Row 50 is value 49 because of the fixed row. The figures in s were worked out for the top of
    // the list and still hold here, since Max and Page depend on the extents and not on how far
    // the grid is scrolled.
    grid.SetTopRow(50);
    EXPECT_EQ(bar->value(), 49) << "the bar still counts rows";
    EXPECT_EQ(bar->pageStep(), ProportionalPageStep(s, bar->maximum()));
    grid.SetScrollProportional(false);
    EXPECT_EQ(bar->pageStep(), grid.VisibleRowCount());
}

// The stretch column takes what the others leave of the view. It is worked out again after a
// change of the column count or of a width, and both paths have to cope with a stretch column that
// no longer exists.
TEST(SizeNotifyTest, StretchedColumnFollowsCountAndWidthChanges)
{
    QWidget parent;
    TProStringGrid grid(&parent);
    grid.SetColCount(3);
    grid.SetRowCount(3);
    parent.resize(500, 300);
    // The frame takes part of the widget's width, so the difference between widget and viewport is
    // added to get a view of exactly 300 pixels, on which the widths below are based.
    grid.resize(300 + (grid.width() - grid.viewport()->width()), 200);
    parent.show();
    ASSERT_EQ(grid.viewport()->width(), 300);
    grid.ColumnSize()->SetStretch(true);
    grid.SetColCount(4); // a count change stretches the stretch column (-1: the last)
    // 300 - 192 - 1 leaves 107 for the last column.
    EXPECT_EQ(grid.ColWidths(3), 300 - 3 * 64 - 1);
    grid.SetColWidths(1, 40); // once stretched, a width change stretches again
    // Column 1 went from 64 to 40, and the 24 pixels go to the last column: 107 becomes 131.
    EXPECT_EQ(grid.ColWidths(3), 300 - 64 - 40 - 64 - 1);
    grid.ColumnSize()->SetStretchColumn(3);
    grid.SetColCount(2); // the stretch column is gone: no exception from a width change
    EXPECT_EQ(grid.ColCount(), 2);
    // Column 3 is named as the stretch column but only columns 0 and 1 are left, so the new width
    // of 50 has to stand with nothing stretched.
    grid.SetColWidths(0, 50);
    EXPECT_EQ(grid.ColWidths(0), 50);
}

// The widths all differ, so a scaled, kept or swapped width can be told from the number alone.
// Sizing by mouse has to be switched on in the options, otherwise a press on a border starts no
// sizing.
class UserSizingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.SetColCount(5);
        grid.SetRowCount(5);
        grid.SetOptions(grid.Options() | goColSizing | goRowSizing);
        const int widths[] = {30, 100, 80, 60, 40};
        for (int c = 0; c < 5; ++c)
            grid.SetColWidths(c, widths[c]);
        grid.resize(500, 300);
        grid.show();
    }
    // Drags the right border of a column in row 0 to make it Width wide.
    void SizeColumn(int ACol, int Width)
    {
        const QRect r = grid.CellRect(ACol, 0);
        QWidget* vp = grid.viewport();
        // RectRight is one past the last pixel, so this presses on the last pixel of the column.
        // The new width is the distance from the left edge to the pointer, not the length of the
        // drag: column 1 pressed at left + 99 and moved to left + 50 becomes 50 wide.
        Press(vp, QPoint(RectRight(r) - 1, 5));
        // A failed ASSERT leaves this helper only; the calling test goes on with its own checks.
        ASSERT_EQ(grid.GridState(), gsColSizing);
        Move(vp, QPoint(r.left() + Width, 5));
        Release(vp, QPoint(r.left() + Width, 5));
    }
    TProStringGrid grid;
};

// Column 1 goes from 100 to 50, and the factor of one half is applied to the other normal columns:
// 80, 60 and 40 become 40, 30 and 20.
TEST_F(UserSizingTest, AllColumnSizeScalesTheOtherNormalColumns)
{
    grid.MouseActions()->SetAllColumnSize(true);
    std::vector<int> ended;
    grid.OnEndColumnSize = [&](TProStringGrid*, int ACol) { ended.push_back(ACol); };
    SizeColumn(1, 50);
    EXPECT_EQ(grid.ColWidths(1), 50);
    EXPECT_EQ(grid.ColWidths(2), 40);
    EXPECT_EQ(grid.ColWidths(3), 30);
    EXPECT_EQ(grid.ColWidths(4), 20);
    EXPECT_EQ(grid.ColWidths(0), 30) << "fixed columns keep their width";
    // The scaled columns raise no end event of their own; the list holds just the column the user
    // dragged.
    EXPECT_EQ(ended, std::vector<int>{1}) << "once, when the sizing ends";
}

TEST_F(UserSizingTest, UpdateColumnSizeHasTheLastWordAndOnlyTheSizedColumnMoves)
{
    // The handler gets the width by reference after the drag has set it to 120, and what it leaves
    // there is what the column takes.
    grid.OnUpdateColumnSize = [](TProStringGrid*, int ACol, int& AWidth) {
        if (ACol == 2)
            AWidth = 77;
    };
    SizeColumn(2, 120);
    EXPECT_EQ(grid.ColWidths(2), 77);
    EXPECT_EQ(grid.ColWidths(1), 100) << "without AllColumnSize the others stay";
    EXPECT_EQ(grid.ColWidths(3), 60);
    grid.SetCells(4, 1, "a rather long text for a narrow column");
    grid.OnUpdateColumnSize = [](TProStringGrid*, int, int& AWidth) { AWidth = 33; };
    grid.AutoSizeCol(4);
    EXPECT_EQ(grid.ColWidths(4), 33) << "sizing to contents asks the same event";
}

// Row 2 is dragged to twice its height and the other normal rows double with it. r is read before
// the drag, so r.height() remains the old height throughout.
TEST_F(UserSizingTest, AllRowSizeScalesRowsAndReportsTheEnd)
{
    grid.MouseActions()->SetAllRowSize(true);
    // Starts at a value that is no row, so a missing event shows.
    int ended = -1;
    grid.OnEndRowSize = [&](TProStringGrid*, int ARow) { ended = ARow; };
    const QRect r = grid.CellRect(0, 2);
    QWidget* vp = grid.viewport();
    const int h = grid.RowHeights(3);
    Press(vp, QPoint(5, RectBottom(r) - 1));
    ASSERT_EQ(grid.GridState(), gsRowSizing);
    Move(vp, QPoint(5, r.top() + 2 * r.height()));
    Release(vp, QPoint(5, r.top() + 2 * r.height()));
    EXPECT_EQ(grid.RowHeights(2), 2 * r.height());
    EXPECT_EQ(grid.RowHeights(3), 2 * h);
    EXPECT_EQ(grid.RowHeights(0), h) << "fixed rows keep their height";
    EXPECT_EQ(ended, 2);
}

// A zone reaches a few pixels to either side of a border, but only within the fixed cells. The
// left edge of a header counts because it is the border of the column before it, which is the one
// that a drag there would size.
TEST_F(UserSizingTest, SizeZonesLieOnTheEdgesOfTheFixedCells)
{
    const QRect c1 = grid.CellRect(2, 0);   // header of column 2
    const QRect r2 = grid.CellRect(0, 2);   // fixed cell of row 2
    const QRect body = grid.CellRect(3, 3); // a normal cell
    struct Case {
        const char* what;
        QPoint at;
        bool zone;
    };
    // The cells end at 30 + 100 + 80 + 60 + 40 pixels plus lines, well short of 499, so the last
    // point has no cell under it.
    const Case cases[] = {
        {"right edge of a header", {RectRight(c1) - 2, 5}, true},
        {"left edge of a header", {c1.left() + 3, 5}, true},
        {"middle of a header", {c1.center().x(), 5}, false},
        {"bottom edge of a fixed cell", {5, RectBottom(r2) - 1}, true},
        {"middle of a fixed cell", {5, r2.center().y()}, false},
        {"edge of a normal cell", {RectRight(body) - 1, body.center().y()}, false},
        {"beyond the cells", {499, 299}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid.InSizeZone(c.at.x(), c.at.y()), c.zone) << c.what;
    grid.SetOptions(grid.Options() & ~(goColSizing | goRowSizing));
    EXPECT_FALSE(grid.InSizeZone(RectRight(c1) - 2, 5)) << "no sizing, no zone";

    int col = 0, row = 0;
    // ScreenToCell takes global coordinates, hence mapToGlobal. A point outside the cells gives -1
    // for both column and row.
    grid.ScreenToCell(grid.viewport()->mapToGlobal(body.center()), col, row);
    EXPECT_EQ(col, 3);
    EXPECT_EQ(row, 3);
    grid.ScreenToCell(grid.viewport()->mapToGlobal(QPoint(-5, -5)), col, row);
    EXPECT_EQ(col, -1);
    EXPECT_EQ(row, -1);
}

// Registering is not counted: a notifier added twice is told once and is gone after a single
// UnRegisterNotifier. The second half checks that the grid drops its cell checker when told that
// this very component is going.
TEST(NotifierTest, RegisteredNotifiersHearOfChangedCellsOnce)
{
    struct Counter : TGridChangeNotifier {
        std::vector<TGridRect> Seen;
        void CellsChanged(const TGridRect& R) override { Seen.push_back(R); }
    };
    TProStringGrid grid;
    Counter a, b;
    grid.RegisterNotifier(&a);
    grid.RegisterNotifier(&a);
    grid.RegisterNotifier(&b);
    grid.CellsChanged({1, 2, 3, 4});
    ASSERT_EQ(a.Seen.size(), 1u);
    EXPECT_EQ(a.Seen[0].Left, 1);
    EXPECT_EQ(a.Seen[0].Bottom, 4);
    grid.UnRegisterNotifier(&a);
    grid.UnRegisterNotifier(&a); // not there: nothing
    grid.CellsChanged({0, 0, 0, 0});
    EXPECT_EQ(a.Seen.size(), 1u);
    EXPECT_EQ(b.Seen.size(), 2u);

    TProStringGridCheck checker;
    grid.SetCellChecker(&checker);
    // An insert notice leaves the checker in place; just the remove notice for the checker itself
    // clears the pointer, which would otherwise outlive its object.
    grid.Notification(&checker, TProStringGrid::opInsert);
    EXPECT_EQ(grid.CellChecker(), &checker);
    grid.Notification(&a, TProStringGrid::opRemove);
    EXPECT_EQ(grid.CellChecker(), &checker) << "another component going changes nothing";
    grid.Notification(&checker, TProStringGrid::opRemove);
    EXPECT_EQ(grid.CellChecker(), nullptr);
}

TEST(LooksTest, SettersReachWhatShowsThem)
{
    TProStringGrid grid;
    grid.SetXYOffset(QPoint(3, 2));
    EXPECT_EQ(grid.CellTextMargins(), QPoint(3, 2));
    // The colour is set before any arrow window has been asked for, so it must be kept by the grid
    // and handed on when the window is made; the later change has to show in ArrowWindow too.
    grid.SetArrowColor(platform::clRed);
    EXPECT_EQ(grid.ArrowWindow(arrUp)->Color, platform::clRed) << "a window made later takes the colour";
    grid.SetArrowColor(platform::clBlue);
    EXPECT_EQ(grid.ArrowWindow(arrLeft)->Color, platform::clBlue);
    EXPECT_EQ(grid.ArrowColor(), platform::clBlue);
    TBackGround other(nullptr);
    other.SetLeft(7);
    other.SetDisplay(bdFixed);
    grid.SetBackGround(other);
    EXPECT_EQ(grid.BackGround()->Left(), 7);
    EXPECT_EQ(grid.BackGround()->Display(), bdFixed);
    grid.SetScrollType(ssFlat);
    EXPECT_FALSE(grid.FlatScrollBars()) << "no flat scroll-bar library: the standard bars stay";
    // The requested type is kept and read back even though it has no effect on the bars.
    EXPECT_EQ(grid.ScrollType(), ssFlat);
}

TEST(LooksTest, RowIndicatorStandsInColumnZeroOfTheCurrentRow)
{
    TProStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(5);
    grid.SetLook(glStandard);
    grid.resize(300, 200);
    // The left half of the picture is red and the right half has the grid's fixed colour. The two
    // samples at x + 1 and x + 6 fall into one half each, and row 3 shows that the picture is
    // drawn for the current row alone.
    QImage arrow(8, 8, QImage::Format_RGB32);
    arrow.fill(GridQColor(grid.FixedColor()));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            arrow.setPixel(x, y, qRgb(255, 0, 0));
    grid.SetRowIndicator(arrow);
    grid.FocusCell(1, 2, true);
    const QImage shot = grid.viewport()->grab().toImage();
    const QRect cur = grid.CellRect(0, 2);
    const QRect other = grid.CellRect(0, 3);
    EXPECT_EQ(uitest::PixelColor(shot, cur.left() + 1, cur.top() + 1), platform::clRed);
    EXPECT_EQ(uitest::PixelColor(shot, cur.left() + 6, cur.top() + 1), platform::ColorToRGB(grid.FixedColor()))
        << "the picture's fixed-colour pixels let the cell show";
    EXPECT_NE(uitest::PixelColor(shot, other.left() + 1, other.top() + 1), platform::clRed);
}

} // namespace

namespace {

// Right to left mirrors the cell rectangles, and hit testing, painting, sizing and the editor must
// all use the mirrored ones; each is checked in turn on the same grid.
TEST(RightToLeftTest, ColumnsRunFromTheRightEdgeAndSizeByTheirLeftEdge)
{
    TProStringGrid grid;
    grid.setLayoutDirection(Qt::RightToLeft);
    grid.SetColCount(4);
    grid.SetRowCount(4);
    grid.SetOptions(grid.Options() | goColSizing);
    grid.SetLook(glStandard);
    grid.resize(400, 200);
    grid.show();
    QWidget* vp = grid.viewport();
    const int w = vp->width();
    const QRect c0 = grid.CellRect(0, 0);
    const QRect c1 = grid.CellRect(1, 1);
    EXPECT_EQ(RectRight(c0), w) << "column 0 at the right edge";
    // Columns follow one another leftwards, so the right edge of column 1 meets the left edge of
    // column 0.
    EXPECT_EQ(RectRight(c1), c0.left());
    const TGridCoord at = grid.MouseCoord(c1.left() + 2, c1.top() + 2);
    EXPECT_EQ(at.X, 1);
    EXPECT_EQ(at.Y, 1);
    EXPECT_EQ(grid.MouseCoord(w - 1, 1).X, 0);

    // The cell colours land in the mirrored rectangles; a left-aligned text reads from the right.
    grid.SetColors(2, 2, platform::clRed);
    grid.SetCells(1, 2, "WW");
    const QImage shot = vp->grab().toImage();
    const QRect c2 = grid.CellRect(2, 2);
    EXPECT_EQ(uitest::PixelColor(shot, c2.center().x(), c2.center().y()), platform::clRed);
    const QRect t = grid.CellRect(1, 2);
    // Looks for the first dark pixel column from the left. The break leaves the inner loop, and
    // the test of ink in the outer condition ends the search. If even the leftmost ink lies right
    // of the centre, the whole text does.
    int ink = -1;
    for (int x = t.left(); x < RectRight(t) && ink < 0; ++x)
        for (int y = t.top(); y < RectBottom(t); ++y)
            if (qGray(shot.pixel(x, y)) < 128) {
                ink = x;
                break;
            }
    ASSERT_GE(ink, 0);
    EXPECT_GT(ink, t.center().x()) << "the text stands at the right of its cell";

    // Sizing: the edge after column 1 is its left edge; dragging it left widens the column.
    const QRect h1 = grid.CellRect(1, 0);
    // The press is one pixel outside column 1 and the pointer then moves 20 pixels left, so the
    // column grows by 20. The same move in a left-to-right grid would narrow a column.
    Press(vp, QPoint(h1.left() - 1, 5));
    ASSERT_EQ(grid.GridState(), gsColSizing);
    Move(vp, QPoint(h1.left() - 21, 5));
    Release(vp, QPoint(h1.left() - 21, 5));
    EXPECT_EQ(grid.ColWidths(1), h1.width() + 20);

    // The in-place editor stands over the mirrored cell, one pixel short of its right and bottom.
    grid.SetOptions(grid.Options() | goEditing);
    grid.FocusCell(2, 1, true);
    grid.ShowEditor();
    ASSERT_NE(grid.InplaceEditor(), nullptr);
    EXPECT_EQ(grid.InplaceEditor()->geometry(), grid.CellRect(2, 1).adjusted(0, 0, -1, -1));
    // A higher column number lies further to the left, the reverse of the usual order.
    EXPECT_GT(grid.CellRect(2, 1).left(), grid.CellRect(3, 1).left());
}

} // namespace

namespace {

// The first sizing, without margins, gives a base that depends on the font, so only the
// differences are fixed numbers. Each margin is added once, not for both sides: 5 to the width and
// 3 to the height.
TEST(LooksTest, TextMarginsWidenWhatSizingToContentsWants)
{
    TProStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.SetCells(1, 1, "some text");
    grid.AutoSizeCol(1);
    grid.AutoSizeRow(1);
    const int w = grid.ColWidths(1), h = grid.RowHeights(1);
    grid.SetXYOffset(QPoint(5, 3));
    grid.AutoSizeCol(1);
    grid.AutoSizeRow(1);
    EXPECT_EQ(grid.ColWidths(1), w + 5);
    EXPECT_EQ(grid.RowHeights(1), h + 3);
}

} // namespace
