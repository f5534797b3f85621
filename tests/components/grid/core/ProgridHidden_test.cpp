// Hidden rows and columns: real and display indexes, what travels with a hidden row, showing
// rows again at their places.
#include "components/grid/core/Progrid.h"
#include "support/Mouse.h"

#include <QImage>
#include <QPaintEvent>
#include <QRandomGenerator>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace {

QString Text(int c, int r) { return QStringLiteral("c%1r%2").arg(c).arg(r); }

class HiddenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.SetColCount(5);
        grid.SetRowCount(10);
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 5; ++c)
                grid.SetCells(c, r, Text(c, r));
    }
    // The texts of column c, row by row as shown.
    QStringList Column(int c)
    {
        QStringList out;
        for (int r = 0; r < grid.RowCount(); ++r)
            out << grid.Cells(c, r);
        return out;
    }
    QStringList Original(int c, std::initializer_list<int> rows)
    {
        QStringList out;
        for (int r : rows)
            out << Text(c, r);
        return out;
    }
    TProStringGrid grid;
};

TEST_F(HiddenTest, HiddenRowRenumbersTheRowsBelowUntilAllAreShown)
{
    grid.HideRow(3);
    EXPECT_EQ(grid.RowCount(), 9);
    EXPECT_EQ(grid.Cells(0, 3), Text(0, 4));
    EXPECT_EQ(grid.Cells(4, 8), Text(4, 9));
    EXPECT_TRUE(grid.IsHiddenRow(3));
    EXPECT_EQ(grid.NumHiddenRows(), 1);
    EXPECT_EQ(grid.GetAllRowCount(), 10);
    grid.UnHideRowsAll();
    EXPECT_EQ(grid.RowCount(), 10);
    EXPECT_EQ(Column(2), Original(2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(grid.NumHiddenRows(), 0);
}

TEST_F(HiddenTest, RowIndexMappingWithRowsThreeAndFourHidden)
{
    grid.HideRows(3, 4);
    EXPECT_EQ(grid.RowCount(), 8);
    struct Case {
        int real, display;
    };
    // RemapRow: real -> display (a hidden row maps to the next shown row's place).
    for (const Case& k : {Case{0, 0}, Case{2, 2}, Case{3, 3}, Case{4, 3}, Case{5, 3}, Case{9, 7}})
        EXPECT_EQ(grid.RemapRow(k.real), k.display) << k.real;
    // RemapRowInv: display -> real; past the end counts on.
    for (const Case& k : {Case{2, 2}, Case{5, 3}, Case{9, 7}, Case{10, 8}, Case{-1, -1}})
        EXPECT_EQ(grid.RemapRowInv(k.display), k.real) << k.display;
    grid.SetRow(3);
    EXPECT_EQ(grid.GetRealRow(), 5);
}

TEST_F(HiddenTest, HiddenRowKeepsTextsPropertiesDecorationsAndHeight)
{
    grid.GetCellProperties(1, 3)->BrushColor = platform::clRed;
    grid.AddCheckBox(2, 4, true, false);
    grid.SetRowHeights(4, 40);
    grid.HideRows(3, 4);
    // Writing a hidden cell changes the kept copy and nothing shown.
    grid.SetCellsEx(0, 4, QStringLiteral("changed"));
    EXPECT_EQ(grid.GetCellsEx(0, 4), "changed");
    EXPECT_FALSE(Column(0).contains("changed"));
    EXPECT_EQ(grid.GetCellsEx(0, 5), Text(0, 5)); // a shown row by its real index
    bool state = true;
    EXPECT_FALSE(grid.GetCheckBoxState(2, 4, state)); // display row 4 is real row 6 now
    grid.UnHideRows(3, 4);
    EXPECT_EQ(grid.Cells(0, 4), "changed");
    EXPECT_EQ(grid.Cells(1, 3), Text(1, 3));
    EXPECT_EQ(grid.Colors(1, 3), platform::clRed);
    EXPECT_TRUE(grid.GetCheckBoxState(2, 4, state));
    EXPECT_TRUE(state);
    EXPECT_EQ(grid.RowHeights(4), 40);
    EXPECT_EQ(grid.RowHeights(3), grid.DefaultRowHeight());
}

TEST_F(HiddenTest, UnHideRowsAllPutsEveryRunBackAtItsPlace)
{
    grid.HideRow(7);
    grid.HideRow(2);
    grid.HideRow(3);
    EXPECT_EQ(Column(0), Original(0, {0, 1, 4, 5, 6, 8, 9}));
    grid.UnHideRowsAll();
    EXPECT_EQ(Column(0), Original(0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(HiddenTest, RepeatedOrEmptyRequestsChangeNothing)
{
    grid.HideRow(3);
    grid.HideRow(3); // real row 3 is already hidden
    EXPECT_EQ(grid.RowCount(), 9);
    grid.UnHideRows(5, 6); // first row of the range is shown
    grid.UnHideRow(4);
    EXPECT_EQ(grid.RowCount(), 9);
    grid.HideRow(40); // no such row
    EXPECT_EQ(grid.RowCount(), 9);
    grid.UnHideRow(3);
    EXPECT_EQ(Column(1), Original(1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(HiddenTest, HideRowListTakesRealIndexesEvenWithRowsHidden)
{
    grid.HideRow(1);
    grid.HideRowList(std::vector<int>{1, 4, 5, 8});
    EXPECT_EQ(Column(0), Original(0, {0, 2, 3, 6, 7, 9}));
    grid.UnHideRow(5);
    EXPECT_EQ(Column(0), Original(0, {0, 2, 3, 5, 6, 7, 9}));
    grid.UnHideRowsAll();
    EXPECT_EQ(Column(0), Original(0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(HiddenTest, HidingAColumnShiftsDisplayAndWidthsAndGivesTheWidthBack)
{
    grid.SetColWidths(2, 33);
    grid.SetColWidths(3, 44);
    grid.HideColumn(2);
    EXPECT_EQ(grid.ColCount(), 4);
    EXPECT_TRUE(grid.IsHiddenColumn(2));
    EXPECT_EQ(grid.RemapCol(2), 3);
    EXPECT_EQ(grid.RemapColInv(3), 2);
    EXPECT_EQ(grid.RemapColInv(-1), -1);
    EXPECT_EQ(grid.ColWidths(2), 44);
    EXPECT_EQ(grid.GetAllColWidths(2), 33);
    EXPECT_EQ(grid.Cells(2, 1), Text(2, 1));       // the store keeps the hidden column's cells
    grid.UnHideColumn(2);
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.ColWidths(2), 33);
    EXPECT_EQ(grid.ColWidths(3), 44);
    EXPECT_EQ(grid.RemapCol(2), 2);
}

TEST_F(HiddenTest, LastShownColumnStaysAndColumnsHaveNoFixedLimit)
{
    grid.HideColumns(0, 4);
    EXPECT_EQ(grid.ColCount(), 1);
    EXPECT_EQ(grid.NumHiddenColumns(), 4);
    EXPECT_EQ(grid.RemapCol(0), 4);
    grid.UnHideColumnsAll();
    EXPECT_EQ(grid.ColCount(), 5);

    TProStringGrid wide;
    wide.SetColCount(700);
    wide.HideColumn(600);
    EXPECT_TRUE(wide.IsHiddenColumn(600));
    EXPECT_EQ(wide.ColCount(), 699);
    EXPECT_EQ(wide.RemapCol(600), 601);
    EXPECT_EQ(wide.RemapColInv(650), 649);
}

TEST_F(HiddenTest, RowHiddenWhileAColumnIsHiddenKeepsTheHiddenColumnsCells)
{
    grid.HideColumn(1);
    grid.HideRow(2);
    grid.UnHideColumn(1);
    grid.UnHideRowsAll();
    EXPECT_EQ(grid.Cells(1, 2), Text(1, 2));
}

TEST_F(HiddenTest, RowHiddenBeyondAShrunkRowCountComesBackAtTheEnd)
{
    grid.HideRow(8);
    grid.SetRowCount(5);
    grid.UnHideRowsAll();
    EXPECT_EQ(grid.RowCount(), 6);
    EXPECT_EQ(grid.Cells(0, 5), Text(0, 8));
    EXPECT_EQ(grid.Cells(0, 4), Text(0, 4));
}

// A block's covered cells always lead to its base cell, whichever of its rows (or a row above
// it) is hidden: reading, writing and the block a click selects. Hiding changes no cell.
TEST_F(HiddenTest, CoveredCellsOfABlockWithAHiddenRowLeadToItsBaseCell)
{
    struct Case {
        int hidden;              // real row hidden; the block is column 1, real rows 2..4
        int top, bottom;         // the block's display rows afterwards
    };
    const Case cases[] = {
        {2, 2, 3}, // the base row
        {3, 2, 3}, // inside
        {4, 2, 3}, // the last row
        {1, 1, 3}, // above the block
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.hidden);
        grid.SplitAllCells(); // before the texts are written again, cell by cell
        SetUp();
        grid.MergeCells(1, 2, 1, 3);
        grid.HideRow(k.hidden);
        for (int d = k.top; d <= k.bottom; ++d) {
            SCOPED_TRACE(d);
            EXPECT_EQ(grid.Cells(1, d), Text(1, 2));
            const TGridRect block = grid.DisplayBlock(1, d);
            EXPECT_EQ(block.Top, k.top);
            EXPECT_EQ(block.Bottom, k.bottom);
        }
        EXPECT_EQ(grid.Cells(1, k.top - 1), Text(1, k.top - 1 + (k.hidden < k.top ? 1 : 0)));
        grid.SetCells(1, k.bottom, "typed");
        EXPECT_EQ(grid.GetCellsEx(1, 2), "typed");
        EXPECT_EQ(grid.GetCellsEx(1, 1), Text(1, 1));
        EXPECT_EQ(grid.GetCellsEx(1, 5), Text(1, 5));
        grid.UnHideRowsAll();
        EXPECT_EQ(grid.Cells(1, 1), Text(1, 1));
        for (int r = 2; r <= 4; ++r)
            EXPECT_EQ(grid.Cells(1, r), "typed") << r;
        EXPECT_EQ(grid.Cells(1, 5), Text(1, 5));
    }
}

// Merging and splitting while a row of the block is hidden: the block keeps to its own rows and
// a block just below it is left alone.
TEST_F(HiddenTest, BlocksMergedOrSplitAroundAHiddenRowKeepToTheirRows)
{
    grid.HideRow(3);
    grid.MergeCells(1, 2, 1, 3); // display 2..4 = real 2, 4, 5
    for (int d = 2; d <= 4; ++d)
        EXPECT_EQ(grid.Cells(1, d), Text(1, 2)) << d;
    EXPECT_EQ(grid.Cells(1, 5), Text(1, 6));
    grid.SplitCells(1, 2);
    grid.UnHideRowsAll();

    grid.MergeCells(1, 2, 1, 3); // real 2..4
    grid.MergeCells(1, 5, 1, 2); // real 5..6, just below
    grid.HideRow(3);
    grid.SplitCells(1, 2);
    EXPECT_EQ(grid.Cells(1, 3), Text(1, 4));
    EXPECT_EQ(grid.Cells(1, 4), Text(1, 5));
    EXPECT_EQ(grid.Cells(1, 5), Text(1, 5)) << "the block below stays merged";
    grid.UnHideRowsAll();
    EXPECT_EQ(grid.Cells(1, 3), Text(1, 3));
}

// Random hides and shows against a plain model: the shown rows, both mappings and the real-index
// accessors agree after every step.
TEST(HiddenModel, RandomHidingAgreesWithAPlainModel)
{
    constexpr int kRows = 60;
    TProStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(kRows);
    for (int r = 0; r < kRows; ++r)
        grid.SetCells(1, r, QString::number(r));
    std::set<int> hidden;
    QRandomGenerator rng(12345);
    for (int step = 0; step < 300; ++step) {
        const int r = int(rng.bounded(kRows));
        const int n = 1 + int(rng.bounded(4));
        switch (rng.bounded(4)) {
        case 0:
            if (!hidden.count(r)) {
                grid.HideRows(r, std::min(kRows - 1, r + n - 1));
                for (int i = r; i < std::min(kRows, r + n); ++i)
                    hidden.insert(i);
            }
            break;
        case 1:
            if (hidden.count(r)) {
                grid.UnHideRows(r, r + n - 1);
                for (int i = r; i < r + n; ++i)
                    hidden.erase(i);
            }
            break;
        case 2: {
            std::vector<int> list;
            for (int i = r; i < kRows; i += n + 1)
                list.push_back(i);
            grid.HideRowList(list);
            hidden.insert(list.begin(), list.end());
            break;
        }
        default:
            if (rng.bounded(5) == 0) {
                grid.UnHideRowsAll();
                hidden.clear();
            }
        }
        std::vector<int> shown;
        for (int i = 0; i < kRows; ++i)
            if (!hidden.count(i))
                shown.push_back(i);
        ASSERT_EQ(grid.RowCount(), int(shown.size())) << step;
        for (int d = 0; d < int(shown.size()); ++d) {
            ASSERT_EQ(grid.Cells(1, d), QString::number(shown[size_t(d)])) << step;
            ASSERT_EQ(grid.RemapRowInv(d), shown[size_t(d)]) << step;
            ASSERT_EQ(grid.RemapRow(shown[size_t(d)]), d) << step;
        }
        for (int i : hidden) {
            ASSERT_TRUE(grid.IsHiddenRow(i));
            ASSERT_EQ(grid.GetCellsEx(1, i), QString::number(i));
        }
    }
}

// One row at a time, as node contraction and the windows hide and show them, over enough rows
// that the store's row blocks split and join, some rows with heights of their own. After every
// step a few display rows are read (texts, heights, both mappings, the real row of the cursor);
// the whole grid is checked now and then and at the end.
TEST(HiddenModel, OneRowHidingInterleavedWithReadsAgreesWithAPlainModel)
{
    constexpr int kRows = 1500;
    TProStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(kRows);
    const int defaultHeight = grid.DefaultRowHeight();
    for (int r = 0; r < kRows; ++r) {
        grid.SetCells(1, r, QString::number(r));
        if (r % 7 == 0)
            grid.SetRowHeights(r, 20 + r % 13);
    }
    std::vector<char> hidden(kRows, 0);
    auto shownRows = [&] {
        std::vector<int> shown;
        for (int i = 0; i < kRows; ++i)
            if (!hidden[size_t(i)])
                shown.push_back(i);
        return shown;
    };
    auto expectedHeight = [&](int real) { return real % 7 == 0 ? 20 + real % 13 : defaultHeight; };
    QRandomGenerator rng(2024);
    std::vector<int> shown = shownRows();
    for (int step = 0; step < 4000; ++step) {
        const int r = int(rng.bounded(kRows));
        // Asking to hide a hidden row or show a shown one changes nothing.
        const bool hide = rng.bounded(5) < 3;
        if (hide)
            grid.HideRow(r);
        else
            grid.UnHideRow(r);
        hidden[size_t(r)] = hide;
        shown = shownRows();
        ASSERT_EQ(grid.RowCount(), int(shown.size())) << step;
        ASSERT_EQ(grid.NumHiddenRows(), kRows - int(shown.size())) << step;
        for (int k = 0; k < 4 && !shown.empty(); ++k) {
            const int d = int(rng.bounded(int(shown.size())));
            const int real = shown[size_t(d)];
            ASSERT_EQ(grid.Cells(1, d), QString::number(real)) << step;
            ASSERT_EQ(grid.RowHeights(d), expectedHeight(real)) << step << " real " << real;
            ASSERT_EQ(grid.RemapRowInv(d), real) << step;
            ASSERT_EQ(grid.RemapRow(real), d) << step;
            if (d >= grid.FixedRows()) {
                grid.SetRow(d);
                ASSERT_EQ(grid.GetRealRow(), real) << step;
            }
        }
        const int probe = int(rng.bounded(kRows));
        ASSERT_EQ(grid.GetCellsEx(1, probe), QString::number(probe)) << step;
        if (step % 500 == 499) {
            for (int d = 0; d < int(shown.size()); ++d)
                ASSERT_EQ(grid.Cells(1, d), QString::number(shown[size_t(d)])) << step;
        }
    }
    grid.UnHideRowsAll();
    ASSERT_EQ(grid.RowCount(), kRows);
    for (int r = 0; r < kRows; ++r) {
        ASSERT_EQ(grid.Cells(1, r), QString::number(r));
        ASSERT_EQ(grid.RowHeights(r), expectedHeight(r)) << r;
    }
}

// A shown grid whose real column 1 is hidden, so real column c shows at display column c - 1
// from column 2 on: the place where real and display indexes part.
class HiddenColumnDrawTest : public ::testing::Test {
protected:
    // Collects the regions the viewport is asked to paint.
    class PaintRecorder : public QObject {
    public:
        QRegion Region;

    protected:
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                Region += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    };

    void SetUp() override
    {
        grid.resize(520, 300);
        grid.SetColCount(7);
        grid.SetRowCount(6);
        grid.SetDefaultColWidth(60);
        grid.SetDefaultRowHeight(20);
        ASSERT_TRUE(testsupport::ShowAndWait(&grid));
        grid.HideColumn(1);
        testsupport::Pump(20);
    }
    QRegion Repainted(const std::function<void()>& change)
    {
        testsupport::Pump(20);
        PaintRecorder recorder;
        grid.viewport()->installEventFilter(&recorder);
        change();
        testsupport::Pump(20);
        grid.viewport()->removeEventFilter(&recorder);
        return recorder.Region;
    }
    static bool Covers(const QRegion& region, const QRect& rect) { return region.intersected(rect) == QRegion(rect); }
    QImage Render()
    {
        QImage image(grid.viewport()->size(), QImage::Format_RGB32);
        grid.viewport()->render(&image);
        return image;
    }
    TProStringGrid grid;
};

// Every road that writes a cell by real column repaints the display cell that shows it.
TEST_F(HiddenColumnDrawTest, WritingACellRepaintsTheDisplayCellThatShowsIt)
{
    struct Case {
        const char* name;
        std::function<void(TProStringGrid&)> write; // writes real column 4, row 2
    };
    const Case cases[] = {
        {"plain cell", [](TProStringGrid& g) { g.SetCellEx(4, 2, "x"); }},
        {"cell with properties",
         [](TProStringGrid& g) {
             g.GetCellProperties(4, 2)->FontSize = 9;
             g.SetCellEx(4, 2, "x");
         }},
        {"by real row", [](TProStringGrid& g) { g.SetCellsEx(4, 2, "x"); }},
        {"wide text", [](TProStringGrid& g) { g.SetWideCells(4, 2, "x"); }},
        {"property setter", [](TProStringGrid& g) { g.GetCellProperties(4, 2)->SetBrushColor(platform::clRed); }},
    };
    for (const Case& k : cases) {
        grid.ClearProps();
        const QRegion region = Repainted([&] { k.write(grid); });
        EXPECT_TRUE(Covers(region, grid.CellRect(3, 2))) << k.name;
    }
}

TEST_F(HiddenColumnDrawTest, WritingAHiddenColumnRepaintsNothingShown)
{
    const QRegion region = Repainted([&] { grid.SetCellEx(1, 2, "unseen"); });
    EXPECT_TRUE(region.intersected(grid.CellRect(1, 2)).isEmpty());
}

// A block merged right of the hidden column: merge data is kept by real column, the screen
// counts display columns.
TEST_F(HiddenColumnDrawTest, BlockRightOfAHiddenColumnSpansItsOwnDisplayCells)
{
    grid.MergeCells(3, 2, 2, 1); // real 3..4 = display 2..3
    grid.GetCellProperties(3, 2)->BrushColor = platform::clRed;
    const QRect block = grid.GetCellRect(2, 2).united(grid.GetCellRect(3, 2));
    EXPECT_EQ(grid.CellRect(2, 2), block);
    EXPECT_EQ(grid.CellRect(3, 2), block);
    EXPECT_EQ(grid.CellRect(4, 2), grid.GetCellRect(4, 2)) << "the column right of the block is plain";

    const QImage image = Render();
    const int y = block.center().y();
    const QRgb red = QColor(Qt::red).rgb();
    EXPECT_EQ(image.pixel(grid.GetCellRect(2, 2).center().x(), y), red);
    EXPECT_EQ(image.pixel(grid.GetCellRect(3, 2).center().x(), y), red);
    EXPECT_NE(image.pixel(grid.GetCellRect(4, 2).center().x(), y), red);
    EXPECT_NE(image.pixel(grid.GetCellRect(1, 2).center().x(), y), red);
}

// The colour handler is asked with the row, then the real column, so a window's rule for a
// column keeps to that column when columns to its left are hidden.
TEST_F(HiddenColumnDrawTest, CellColourHandlerGetsTheRealColumn)
{
    grid.HideRow(1);
    grid.SetCellsEx(3, 3, "teal");
    grid.OnGetCellColor = [](TProStringGrid* g, int row, int col, TGridDrawState, TGridBrush& brush, TGridFont&) {
        if (g->Cells(col, row) == "teal")
            brush.Color = platform::clRed;
    };
    const QImage image = Render();
    const QRgb red = QColor(Qt::red).rgb();
    EXPECT_EQ(image.pixel(grid.CellRect(2, 2).center()), red) << "real column 3, real row 3";
    EXPECT_NE(image.pixel(grid.CellRect(3, 2).center()), red);
    EXPECT_NE(image.pixel(grid.CellRect(2, 3).center()), red);
}

TEST_F(HiddenColumnDrawTest, BlockRightOfAHiddenColumnSelectsAndRepaintsAsAWhole)
{
    grid.MergeCells(3, 2, 2, 1);
    grid.FocusCell(3, 2, true); // the covered display cell
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_TRUE(grid.IsSelected(2, 2));
    EXPECT_FALSE(grid.IsSelected(4, 2));
    grid.FocusCell(5, 4, true);
    const QRegion region = Repainted([&] { grid.SetCellEx(4, 2, "block"); }); // a covered cell
    EXPECT_TRUE(Covers(region, grid.GetCellRect(2, 2).united(grid.GetCellRect(3, 2))));
    EXPECT_EQ(grid.GetCellEx(3, 2), "block");
}

} // namespace

// The output range of files, clipboard and printing, in display indexes: the whole grid with
// OutputFixedCells, else the data cells between the fixed rows and columns and the footer rows
// and right fixed columns. Hidden rows and columns are out of it because they are not displayed.
TEST(OutputRange, FollowsFixedPartsAndHiddenLinesOfTheDisplay)
{
    struct Case {
        const char* name;
        bool outputFixed;
        int fixedCols, fixedRows, rightCols, footers;
        std::vector<int> hiddenCols, hiddenRows; // real indexes, hidden before the range is read
        int startCol, startRow, endCol, endRow, colCount, rowCount;
    };
    // A grid of 6 columns and 10 rows.
    const Case cases[] = {
        {"plain grid, fixed cells out", true, 0, 0, 0, 0, {}, {}, 0, 0, 5, 9, 6, 10},
        {"fixed cells in by default", true, 1, 2, 1, 1, {}, {}, 0, 0, 5, 9, 6, 10},
        {"fixed cells out", false, 1, 2, 1, 1, {}, {}, 1, 2, 4, 8, 4, 7},
        {"only left and top fixed", false, 2, 1, 0, 0, {}, {}, 2, 1, 5, 9, 4, 9},
        {"only right and footer fixed", false, 0, 0, 2, 3, {}, {}, 0, 0, 3, 6, 4, 7},
        {"hidden lines leave the whole range", true, 1, 1, 0, 0, {2, 4}, {3, 5, 6}, 0, 0, 3, 6, 4, 7},
        {"hidden lines leave the data range", false, 1, 1, 1, 1, {2}, {3, 5}, 1, 1, 3, 6, 3, 6},
        {"all fixed: empty, never negative", false, 3, 6, 4, 5, {}, {}, 3, 6, 1, 4, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TProStringGrid grid;
        grid.SetColCount(6);
        grid.SetRowCount(10);
        grid.SetFixedCols(k.fixedCols);
        grid.SetFixedRows(k.fixedRows);
        for (int c : k.hiddenCols)
            grid.HideColumn(c);
        for (int r : k.hiddenRows)
            grid.HideRow(r);
        grid.SetFixedRightCols(k.rightCols);
        grid.SetFixedFooters(k.footers);
        if (!k.outputFixed) // a new grid outputs its fixed cells
            grid.SetOutputFixedCells(false);
        EXPECT_EQ(grid.GetSaveStartCol(), k.startCol);
        EXPECT_EQ(grid.GetSaveStartRow(), k.startRow);
        EXPECT_EQ(grid.GetSaveEndCol(), k.endCol);
        EXPECT_EQ(grid.GetSaveEndRow(), k.endRow);
        EXPECT_EQ(grid.GetSaveColCount(), k.colCount);
        EXPECT_EQ(grid.GetSaveRowCount(), k.rowCount);
    }
}

// A merge repaints its whole block where it shows, also when it starts above the top row, and
// nothing for a block wholly below the rows shown.
TEST_F(HiddenColumnDrawTest, MergingRepaintsTheBlockWhereItShows)
{
    grid.SetRowCount(60);
    grid.SetTopRow(10);
    struct Case {
        const char* name;
        int col, row, width, height; // real column, display row
        bool shows;
    };
    const Case cases[] = {
        {"inside the view", 3, 12, 2, 2, true},
        {"from above the top row into it", 3, 8, 2, 3, true},
        {"in the fixed row", 3, 0, 2, 1, true},
        {"wholly below the view", 3, 50, 2, 2, false},
        {"wholly above the top row", 3, 4, 2, 2, false},
    };
    for (const Case& k : cases) {
        const QRegion region = Repainted([&] { grid.MergeCells(k.col, k.row, k.width, k.height); });
        const QRect block = grid.CellRect(grid.RemapColInv(k.col), k.row).intersected(grid.viewport()->rect());
        if (k.shows) {
            ASSERT_FALSE(block.isEmpty()) << k.name;
            EXPECT_TRUE(Covers(region, block)) << k.name;
        } else {
            EXPECT_TRUE(region.isEmpty()) << k.name;
        }
    }
}
