// The grid's whole-grid drawing side and cell drawing: the row filter, the texts a cell saves and
// shows, its alignment and measured size, cell checks, and cells rendered offscreen and probed
// (bands, selection, the fixed look, borders, the focus rectangle, single and multi-line text).
#include "components/grid/core/GridColor.h"
#include "components/grid/core/Progrid.h"
#include "components/grid/core/Psgcheck.h"
#include "components/grid/core/Proutil.h"
#include "support/CommaMachine.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <gtest/gtest.h>

namespace {
// The texts below are those of a machine that writes a decimal point.
const bool kPointSettings = support::UsePointSettings();

// Draws the grid offscreen so that tests can probe single pixels.
class DrawGrid : public TProStringGrid {
public:
    using TProStringGrid::TProStringGrid;
    // The image covers the viewport without the widget's frame, so a point from CellRect can be
    // used as a pixel position unchanged.
    QImage Render()
    {
        QImage image(viewport()->size(), QImage::Format_RGB32);
        viewport()->render(&image);
        return image;
    }
};

// Converts a grid colour to the opaque value that QImage::pixel returns for an RGB32 image, so the
// two can be compared directly.
QRgb Rgb(TColor c)
{
    return GridQColor(c).rgb();
}

class CellDrawTest : public ::testing::Test {
protected:
    // Four columns of 90 take 360 of the 420 pixels, so every column can be probed. Row 0 and
    // column 0 are fixed, and data starts at cell (1, 1).
    void SetUp() override
    {
        grid.resize(420, 300);
        grid.SetColCount(4);
        grid.SetRowCount(8);
        grid.SetFixedRows(1);
        grid.SetFixedCols(1);
        for (int c = 0; c < 4; ++c)
            grid.SetColWidths(c, 90);
        grid.SetColor(platform::clWhite);
    }
    // Reads the pixel in the middle of a cell. That is the background only while the cell has no
    // text there, so the colour tests leave their probed cells empty.
    QRgb At(const QImage& image, int col, int row) { return image.pixel(grid.CellRect(col, row).center()); }
    DrawGrid grid;
};

// --- filter ---------------------------------------------------------------------------------------
struct FilterCase {
    // Shown by SCOPED_TRACE when a case fails.
    const char* name;
    // Applied in this order. The order matters, because each operation joins its item to the
    // result so far.
    std::vector<TFilterData> items;
    QStringList shown; // column 1 of the rows left, in order
};

TEST_F(CellDrawTest, FilterCombinesItemsByTheirOperation)
{
    const QStringList col1 = {"a7", "b1", "c7", "$17", "e2", "f9x", "g77"};
    const QStringList col2 = {"x", "y", "x", "y", "x", "y", "x"};
    // Builds one filter item. The prefix and suffix are taken off the cell's text before the
    // condition is tried: with prefix "$" the text "$17" is matched as "17".
    auto item = [](int col, const char* cond, TFilterOperation op, const char* prefix = "",
                   const char* suffix = "") {
        TFilterData d;
        d.Column = quint16(col);
        d.Condition = cond;
        d.Operation = op;
        d.Prefix = prefix;
        d.Suffix = suffix;
        return d;
    };
    // A failing foNONE item rejects the row at once, so a later foOR cannot bring it back: in
    // "or", row "$17" has "y" but fails "b*". A failing foAND does not end the evaluation: in "xor
    // after and", "e2" fails "*7*" but has "x", and false xor true shows it. "a7" meets both, and
    // true xor true drops it.
    const std::vector<FilterCase> cases = {
        {"one wildcard", {item(1, "*7*", foNONE)}, {"a7", "c7", "$17", "g77"}},
        {"none fails at once", {item(1, "b*", foNONE), item(2, "x", foOR)}, {"b1"}},
        {"and", {item(1, "*7*", foNONE), item(2, "x", foAND)}, {"a7", "c7", "g77"}},
        {"xor", {item(1, "*7*", foNONE), item(2, "x", foXOR)}, {"$17"}},
        {"xor after and", {item(1, "*", foNONE), item(1, "*7*", foAND), item(2, "x", foXOR)}, {"$17", "e2"}},
        {"or", {item(1, "b*", foNONE), item(2, "y", foOR)}, {"b1"}},
        {"prefix and suffix removed", {item(1, "1*", foNONE, "$"), item(1, "f9", foOR, "", "x")}, {"$17"}},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's filter has taken rows out of the grid. They must be back before the
        // cells are written, or row i + 1 would not exist for all seven texts.
        grid.SetFilterActive(false);
        for (int i = 0; i < col1.size(); ++i) {
            grid.SetCells(1, i + 1, col1[i]);
            grid.SetCells(2, i + 1, col2[i]);
        }
        // Items stay in the filter between cases, so without this the previous case's conditions
        // would also be applied.
        grid.Filter()->Clear();
        for (const TFilterData& d : c.items)
            *grid.Filter()->Add() = d;
        grid.SetFilterActive(true);
        QStringList shown;
        for (int r = 1; r < grid.RowCount(); ++r)
            shown << grid.Cells(1, r);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(CellDrawTest, FilterWildcardsMatchAsTheMatcherDoes)
{
    // The filter's quick road for plain wildcards must agree with the general matcher.
    std::srand(7);
    // The pattern may draw on all six characters. The text uses only a, b and A (index 4), so a
    // space in a pattern has no literal partner, and A against a tells the two case modes apart.
    const QString letters = "ab*?A ";
    // The one item is changed in place on each pass. MatchFilter tests row 1 directly, so the
    // filter is never switched on here.
    TFilterData& d = *grid.Filter()->Add();
    d.Column = 1;
    for (int i = 0; i < 3000; ++i) {
        // Patterns have 0 to 5 characters and texts 0 to 6, so empty ones on either side are
        // covered as well.
        QString pattern, text;
        for (int k = std::rand() % 6; k > 0; --k)
            pattern += letters[std::rand() % letters.size()];
        for (int k = std::rand() % 7; k > 0; --k)
            text += letters[std::rand() % 3 == 0 ? 4 : std::rand() % 2];
        d.Condition = pattern;
        // Odd passes compare with case, even passes without.
        d.CaseSensitive = i % 2;
        grid.SetCells(1, 1, text);
        ASSERT_EQ(grid.MatchFilter(1), MatchStrEx(pattern, text, d.CaseSensitive))
            << pattern.toStdString() << " / " << text.toStdString();
    }
}

TEST_F(CellDrawTest, FilterOffShowsOnlyItsOwnRowsAndAnEmptyRowWhenAllFail)
{
    for (int r = 1; r < 8; ++r)
        grid.SetCells(1, r, QString::number(r));
    // Row "2" would meet "<5", so its absence from the filtered list shows that the filter leaves
    // hidden rows alone. Seven of the eight rows remain in the grid.
    grid.HideRow(2); // hidden before the filter: not the filter's to show
    TFilterData& d = *grid.Filter()->Add();
    d.Column = 1;
    d.Condition = "<5";
    std::vector<int> progress;
    // The handler collects each reported value. Only the last is fixed by the test: the run has to
    // end at 100.
    grid.OnFilterProgress = [&](TProStringGrid*, int p) { progress.push_back(p); };
    grid.SetFilterActive(true);
    QStringList shown;
    for (int r = 1; r < grid.RowCount(); ++r)
        shown << grid.Cells(1, r);
    EXPECT_EQ(shown, QStringList({"1", "3", "4"}));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100);
    // Switching the filter off returns 5, 6 and 7, the rows it removed itself. Row "2" stays
    // hidden, as its own HideRow call still holds.
    grid.SetFilterActive(false);
    shown.clear();
    for (int r = 1; r < grid.RowCount(); ++r)
        shown << grid.Cells(1, r);
    EXPECT_EQ(shown, QStringList({"1", "3", "4", "5", "6", "7"}));
    EXPECT_TRUE(grid.IsHiddenRow(2));

    // No row meets this, but the fixed row cannot stand alone, so one empty row is put below it
    // and the count is 2.
    d.Condition = ">100";
    grid.SetFilterActive(true);
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.Cells(1, 1), "");
    grid.SetFilterActive(false);
    // The empty row must go again when the filtered rows return: one fixed row and six data rows
    // make 7, with "7" last in row 6.
    EXPECT_EQ(grid.RowCount(), 7);
    EXPECT_EQ(grid.Cells(1, 6), "7");
}

// --- texts saved, shown and measured ---------------------------------------------------------------
TEST_F(CellDrawTest, SaveCellGivesCheckTextsAndStripsTagsOnlyWhenAsked)
{
    // The third argument is the checked state. A check box cell is saved as a text for its state,
    // "Y" here and "N" once unchecked.
    grid.AddCheckBox(2, 1, true, false);
    EXPECT_EQ(grid.SaveCell(2, 1), "Y");
    grid.SetCheckBoxState(2, 1, false);
    EXPECT_EQ(grid.SaveCell(2, 1), "N");
    grid.SetCells(1, 1, "<B>bold</B>");
    EXPECT_EQ(grid.SaveCell(1, 1), "<B>bold</B>");
    // From here tags are stripped as the cell is saved. The cell itself is not rewritten by this
    // test between the two reads.
    grid.SetSaveKeepsHTML(false);
    EXPECT_EQ(grid.SaveCell(1, 1), "bold");
}

TEST_F(CellDrawTest, AlignmentFormattingAndDimensionQueries)
{
    // One numeric and one plain text, so that the number-dependent alignment can be seen to affect
    // only the first.
    grid.SetCells(1, 1, "12.5");
    grid.SetCells(1, 2, "abc");
    // The result packs two values: the horizontal alignment in the low byte and the vertical one
    // above it, hence the mask here and the shift by 8 further down.
    EXPECT_EQ(grid.GetCellAlignment(1, 1) & 0xFF, taLeftJustify);
    grid.SetAutoNumAlign(true);
    EXPECT_EQ(grid.GetCellAlignment(1, 1) & 0xFF, taRightJustify);
    EXPECT_EQ(grid.GetCellAlignment(1, 2) & 0xFF, taLeftJustify);
    grid.SetVAlignment(vtaBottom);
    EXPECT_EQ(grid.GetCellAlignment(1, 2) >> 8, vtaBottom);

    EXPECT_EQ(grid.GetFormattedCell(1, 1), "12.5");
    // The handler sets a format for both rows but calls only row 1 a float. So 12.5 becomes
    // "12.500", while "abc" comes back unchanged although a format was given.
    grid.OnGetFloatFormat = [](TProStringGrid*, int, int row, bool& isFloat, QString& format) {
        isFloat = row == 1;
        format = "%.3f";
    };
    EXPECT_EQ(grid.GetFormattedCell(1, 1), "12.500");
    EXPECT_EQ(grid.GetFormattedCell(1, 2), "abc");

    // The "all" counts include what is hidden: three columns in view and one hidden give 4, and
    // seven rows and one hidden give 8.
    grid.HideColumn(3);
    EXPECT_EQ(grid.GetAllColCount(), 4);
    grid.HideRow(3);
    EXPECT_EQ(grid.GetAllRowCount(), 8);
}

// The size of an unrotated text, the angle in degrees and the box expected for it.
struct RotCase {
    int w, h, angle;
    QSize size;
};

// Each side is the sum of both projections plus 12. At 0 degrees that is 40 + 12 by 10 + 12. At 45
// degrees 40 gives 28 and 10 gives 7, so both sides are 28 + 7 + 12 = 47.
TEST(CellTextSize, RotatedBoxIsTheSumOfTheProjections)
{
    // At right angles the figures are the plain ones; at 45 degrees the box holds the text.
    const std::vector<RotCase> cases = {
        {40, 10, 0, {52, 22}},  {40, 10, 90, {22, 52}},  {40, 10, 180, {52, 22}},
        {40, 10, 270, {22, 52}}, {40, 10, 45, {7 + 28 + 12, 7 + 28 + 12}},
    };
    for (const RotCase& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(TProStringGrid::RotatedTextSize(c.w, c.h, c.angle), c.size);
    }
}

TEST_F(CellDrawTest, CellTextSizeByLinesAndHtml)
{
    // Measured with the grid's own font, so the expected sizes hold whatever font the machine
    // supplies.
    const QFontMetrics fm(GridQFont(grid.Font()));
    grid.SetCells(1, 1, "short\r\nlonger line");
    // A line break makes two lines: the height is that of both, the width that of the longer one
    // alone.
    const QSize two = grid.GetCellTextSize(1, 1, false);
    EXPECT_EQ(two.height(), 2 * fm.height());
    EXPECT_EQ(two.width(), fm.horizontalAdvance("longer line"));
    grid.SetCells(1, 2, "<B>ab</B>");
    const QSize html = grid.GetCellTextSize(1, 2, false);
    // Tags take no room, so only "ab" counts, with 2 pixels added for an HTML cell.
    EXPECT_EQ(html.width(), fm.horizontalAdvance("ab") + 2);
    grid.SetCells(1, 3, "{\\rtf1 rich}");
    // Only a positive width is asked for, since the figure for rich text depends on how it is laid
    // out.
    EXPECT_GT(grid.GetCellTextSize(1, 3, false).width(), 0);
}

TEST_F(CellDrawTest, DimensionPropertiesKeepTheFixedRowsAndColumns)
{
    grid.SetFixedRowsEx(0);
    EXPECT_EQ(grid.GetFixedRowsEx(), 0);
    // Switching this on restores the missing fixed row at once, without a change of the row count.
    grid.SetFixedRowAlways(true);
    EXPECT_EQ(grid.GetFixedRowsEx(), 1);
    grid.SetFixedRowsEx(1);
    // A single row leaves no room for a fixed row beside a data row. Growing to five afterwards
    // must give the fixed row back.
    grid.SetRowCountEx(1);
    grid.SetRowCountEx(5);
    EXPECT_EQ(grid.FixedRows(), 1);

    grid.SetFixedColAlways(true);
    // The plain setter may still take the count to 0 while the option is on. It is the next
    // SetColCountEx with more than one column that puts the fixed column back.
    grid.SetFixedCols(0);
    grid.SetColCountEx(1);
    EXPECT_EQ(grid.FixedCols(), 0) << "one column leaves FixedCols as it is";
    grid.SetColCountEx(3);
    EXPECT_EQ(grid.FixedCols(), 1);

    // The default row height also reaches the floating footer, which has to follow it.
    grid.SetDefRowHeightEx(30);
    EXPECT_EQ(grid.GetDefRowHeightEx(), 30);
    EXPECT_EQ(grid.FloatingFooter()->Height(), 30);
}

TEST_F(CellDrawTest, AutomaticRowsAndTheObjectSlot)
{
    std::vector<int> inserted, deleted;
    grid.OnAutoInsertRow = [&](TProStringGrid*, int row) { inserted.push_back(row); };
    grid.OnAutoDeleteRow = [&](TProStringGrid*, int row) { deleted.push_back(row); };
    grid.SetCells(1, 2, "two");
    // The new row takes index 2 and "two" moves down to row 3. Deleting row 2 then takes the empty
    // row out again, which brings the count from 9 back to 8.
    grid.DoInsertRow(2);
    EXPECT_EQ(grid.RowCount(), 9);
    EXPECT_EQ(grid.Cells(1, 3), "two");
    grid.DoDeleteRow(2);
    EXPECT_EQ(grid.RowCount(), 8);
    // Only the fixed row and one data row are left, which is the case where a deletion may not
    // shrink the grid.
    grid.SetRowCount(2);
    grid.SetCells(1, 1, "last");
    grid.DoDeleteRow(1); // the last data row is cleared, not removed
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cells(1, 1), "");
    EXPECT_EQ(inserted, std::vector<int>({2}));
    // The event comes for both deletions, also for the second, where the row was only cleared.
    EXPECT_EQ(deleted, std::vector<int>({2, 1}));

    auto props = std::make_unique<TCellProperties>(&grid, 2, 1);
    props->BrushColor = platform::clRed;
    // Kept because the move below empties props. The grid receives the object itself, so the same
    // address must come back.
    TCellProperties* raw = props.get();
    grid.SetGridObject(2, 1, std::move(props));
    EXPECT_EQ(grid.GetGridObject(2, 1), raw);
    // The cell's colour is read through the object in its slot, so setting the object alone is
    // enough to change it.
    EXPECT_EQ(grid.Colors(2, 1), platform::clRed);
    grid.SetGridObject(2, 1, nullptr);
    EXPECT_EQ(grid.GetGridObject(2, 1), nullptr);
}

TEST_F(CellDrawTest, SelectedTextGivesRichCellsByTheirPlainText)
{
    grid.SetCells(1, 1, "{\\rtf1 \\b bold\\b0  text\\par}");
    grid.SetCells(2, 1, "plain");
    grid.FocusCell(1, 1, true);
    // With false the selection is extended from the cell focused before, so it now covers (1, 1)
    // to (2, 1). Cells of a row are joined by a tab, and the rich cell's control words and closing
    // paragraph are left out.
    grid.FocusCell(2, 1, false);
    EXPECT_EQ(grid.SelectedText(), "bold text\tplain");
}

TEST_F(CellDrawTest, OuterFrameLineOnlyWithTheSoftZorAndXPLooks)
{
    grid.grab(); // the first paint sets the frame painting up
    const QRgb gray = Rgb(platform::clGray);
    // Probes the left edge at height 20: the second pixel when the frame is at least two wide,
    // otherwise the first. The line is there in the grid's initial look and must vanish both when
    // flat and in the classic look.
    EXPECT_EQ(grid.grab().toImage().pixel(grid.frameWidth() >= 2 ? 1 : 0, 20), gray);
    grid.SetFlat(true);
    EXPECT_NE(grid.grab().toImage().pixel(grid.frameWidth() >= 2 ? 1 : 0, 20), gray);
    grid.SetFlat(false);
    grid.SetLook(glClassic);
    EXPECT_NE(grid.grab().toImage().pixel(grid.frameWidth() >= 2 ? 1 : 0, 20), gray);
}

// --- cell checks ------------------------------------------------------------------------------------
TEST_F(CellDrawTest, CheckCellsCorrectsTheRangeAndReturnsToTheStartingCell)
{
    EXPECT_TRUE(grid.CheckCells(1, 1, 2, 2)); // no checker
    // UseCorrect writes the corrected text back to the cell, and GotoCell moves to the cells
    // concerned, which is why the position is checked afterwards.
    TCapitalCheck check;
    check.UseCorrect = true;
    check.GotoCell = true;
    grid.SetCellChecker(&check);
    grid.SetCells(1, 1, "one. two");
    grid.SetCells(2, 1, "Fine");
    grid.SetCells(1, 2, "x");
    // The starting cell lies outside the checked range, so a focus left on a checked cell would be
    // noticed.
    grid.FocusCell(3, 5, true);
    // The result is false because wrong texts were found, even though they are corrected in the
    // same run. The second run over the same range finds nothing and gives true.
    EXPECT_FALSE(grid.CheckCells(1, 1, 2, 2));
    EXPECT_EQ(grid.Cells(1, 1), "One. Two");
    EXPECT_EQ(grid.Cells(1, 2), "X");
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_EQ(grid.Row(), 5);
    EXPECT_TRUE(grid.CheckCells(1, 1, 2, 2));
    // The checker is a local, while the grid belongs to the fixture and outlives it. Without this
    // the grid would keep a pointer to a destroyed object.
    grid.SetCellChecker(nullptr);
}

// --- drawing ---------------------------------------------------------------------------------------
TEST_F(CellDrawTest, BandsSkipFootersAndRightFixedColumns)
{
    grid.Bands()->SetPrimaryColor(platform::clYellow);
    grid.Bands()->SetSecondaryColor(platform::clAqua);
    // Two primary rows and one secondary row repeat from the first data row: rows 1 and 2 are
    // yellow, row 3 is aqua and row 4 is yellow again.
    grid.Bands()->SetPrimaryLength(2);
    grid.Bands()->SetSecondaryLength(1);
    grid.Bands()->SetActive(true);
    // The footer takes row 7 and the right fixed column is column 3. By the pattern alone row 7
    // would be yellow, as 7 - 1 is a multiple of 3, so the probes there tell whether the footer is
    // left out.
    grid.SetFixedFooters(1);
    grid.SetFixedRightCols(1);
    grid.FocusCell(1, 6, true); // keep the selection off the probed cells
    const QImage image = grid.Render();
    EXPECT_EQ(At(image, 1, 1), Rgb(platform::clYellow));
    EXPECT_EQ(At(image, 1, 2), Rgb(platform::clYellow));
    EXPECT_EQ(At(image, 1, 3), Rgb(platform::clAqua));
    EXPECT_EQ(At(image, 1, 4), Rgb(platform::clYellow));
    EXPECT_NE(At(image, 3, 1), Rgb(platform::clYellow)) << "right fixed column";
    EXPECT_NE(At(image, 2, 7), Rgb(platform::clYellow)) << "footer row";
    EXPECT_NE(At(image, 2, 7), Rgb(platform::clAqua)) << "footer row";
}

TEST_F(CellDrawTest, SelectionColoursAndHighlightWhenNoSelectionColour)
{
    grid.FocusCell(1, 1, true);
    // Selects the block from (1, 1) to (2, 2). The probe uses (2, 1), which is selected but is not
    // the focused cell, and (1, 4) serves as a cell outside.
    grid.FocusCell(2, 2, false);
    QImage image = grid.Render();
    EXPECT_EQ(At(image, 2, 1), Rgb(grid.SelectionColor()));
    EXPECT_EQ(At(image, 1, 4), Rgb(platform::clWhite));
    // clNone means no colour of its own, not an unpainted selection: the system highlight colour
    // takes over.
    grid.SetSelectionColor(platform::clNone);
    image = grid.Render();
    EXPECT_EQ(At(image, 2, 1), Rgb(platform::clHighlight));
}

TEST_F(CellDrawTest, FixedCellsTakeTheLookGradientUnlessTheirColourWasGiven)
{
    grid.SetLook(glXP);
    QImage image = grid.Render();
    const QRect r = grid.CellRect(2, 0);
    // Three pixels below the top edge and four above the bottom one, to stay off the border lines
    // and still fall into the first and last bands.
    const QRgb top = image.pixel(r.center().x(), r.top() + 3);
    const QRgb bottom = image.pixel(r.center().x(), RectBottom(r) - 4);
    // Ten bands from white at the top to button face (F0F0F0) at the bottom.
    EXPECT_GE(qRed(top), 0xFA);
    EXPECT_GT(qRed(top), qRed(bottom));
    EXPECT_LE(qRed(bottom), 0xF3);
    EXPECT_GE(qRed(bottom), 0xF0);

    // The row comes before the column here, unlike in the cell accessors. A brush colour set by
    // the handler replaces the gradient with a flat fill, so the point near the top must be pure
    // red.
    grid.OnGetCellColor = [](TProStringGrid*, int row, int col, TGridDrawState, TGridBrush& brush, TGridFont&) {
        if (row == 0 && col == 2)
            brush.Color = platform::clRed;
    };
    image = grid.Render();
    EXPECT_EQ(image.pixel(r.center().x(), r.top() + 3), Rgb(platform::clRed));

    grid.SetLook(glStandard);
    // The handler has to go before the next drawing, or its red would again hide the look's own
    // colour.
    grid.OnGetCellColor = nullptr;
    image = grid.Render();
    EXPECT_EQ(image.pixel(r.center().x(), r.top() + 3), Rgb(grid.FixedColor()));
}

TEST_F(CellDrawTest, BordersFromTheBorderHooks)
{
    grid.FocusCell(3, 7, true);
    // This hook chooses which sides of cell (2, 2) get a line and gives them a red pen.
    grid.OnGetCellBorder = [](TProStringGrid*, int row, int col, QPen& pen, TCellBorders& borders) {
        if (row == 2 && col == 2) {
            pen = QPen(Qt::red, 1);
            borders = cbLeft | cbBottom;
        }
    };
    // Called with a pen for each side, so the bottom line can be turned blue while the left one
    // keeps the red from the first hook. It names no cell, as the sides to draw were already
    // chosen there.
    grid.OnGetCellBorderProp = [](TProStringGrid*, int, int, QPen&, QPen&, QPen&, QPen& bottom) {
        bottom.setColor(Qt::blue);
    };
    const QImage image = grid.Render();
    const QRect r = grid.CellRect(2, 2);
    // Lines are looked for in narrow strips, since their exact pixel may differ: four columns
    // around the left edge and five rows around the bottom. The bottom scan skips three pixels at
    // each end, which keeps it off the corners.
    int reds = 0, blues = 0;
    for (int y = r.top(); y < RectBottom(r); ++y)
        for (int x = r.left() - 1; x < r.left() + 3; ++x)
            reds += image.pixel(x, y) == QColor(Qt::red).rgb();
    for (int x = r.left() + 3; x < RectRight(r) - 3; ++x)
        for (int y = RectBottom(r) - 4; y < RectBottom(r) + 1; ++y)
            blues += image.pixel(x, y) == QColor(Qt::blue).rgb();
    // More than half the side is asked for, enough to prove a line without depending on how the
    // corners are joined.
    EXPECT_GT(reds, r.height() / 2);
    EXPECT_GT(blues, r.width() / 2);
}

TEST_F(CellDrawTest, FocusRectangleOnlyOnAMergedBlocksBaseCell)
{
    grid.show();
    QApplication::setActiveWindow(&grid);
    grid.setFocus();
    QApplication::processEvents();
    // The dotted rectangle needs real keyboard focus, which some platforms do not grant to a test
    // window. Without it a count of zero would say nothing about the drawing.
    if (!grid.hasFocus())
        GTEST_SKIP() << "no keyboard focus on this platform";
    // Column 1, row 2, two columns by two rows: the block reaches to cell (2, 3), as the united
    // rectangle below assumes.
    grid.MergeCells(1, 2, 2, 2);
    // A white selection leaves the focus rectangle as the only dark thing in the empty block.
    grid.SetSelectionColor(platform::clWhite);
    grid.FocusCell(1, 2, true);
    // Counts dark pixels in the block's top four lines. Four pixels are left out at each side, so
    // vertical edges do not add to the count.
    auto dotted = [&](const QImage& image) {
        const QRect block = grid.CellRect(1, 2).united(grid.CellRect(2, 3));
        int dark = 0;
        for (int x = block.left() + 4; x < RectRight(block) - 4; ++x)
            for (int y = block.top(); y < block.top() + 4; ++y)
                dark += qGray(image.pixel(x, y)) < 80;
        return dark;
    };
    EXPECT_GT(dotted(grid.Render()), 20);
    // Row 5 is outside the block, so no focus rectangle may remain along its top.
    grid.FocusCell(1, 5, true);
    EXPECT_EQ(dotted(grid.Render()), 0);
}

TEST_F(CellDrawTest, SingleLineTextsEndInAnEllipsisAndMultiLineCellsShowEveryLine)
{
    grid.SetWordWrap(false);
    // Keeps the selection and the focus away from the cells whose dark pixels are counted.
    grid.FocusCell(3, 7, true);
    // High enough for two lines, so the second is not missing merely for want of room.
    grid.SetRowHeights(2, 60);
    grid.SetCells(1, 2, "first\r\nsecond");
    // Counts the pixel rows of the cell that hold at least one dark pixel, which grows with the
    // lines of text drawn and not with their length. One pixel at each edge is skipped to leave
    // out the grid lines.
    auto inkRows = [&](const QImage& image) {
        const QRect r = grid.CellRect(1, 2);
        int rows = 0;
        for (int y = r.top() + 1; y < RectBottom(r) - 1; ++y) {
            bool ink = false;
            for (int x = r.left() + 1; x < RectRight(r) - 1; ++x)
                ink = ink || qGray(image.pixel(x, y)) < 128;
            rows += ink;
        }
        return rows;
    };
    const int oneLine = inkRows(grid.Render());
    grid.SetMultilinecells(true);
    // The second line must add more than four pixel rows, so a small shift of a single line would
    // not pass.
    EXPECT_GT(inkRows(grid.Render()), oneLine + 4);

    grid.SetMultilinecells(false);
    grid.SetCells(1, 1, "a text far too long for its ninety pixels");
    const QRect r = grid.CellRect(1, 1);
    // Counts dark pixels in a strip ten wide that ends just short of the right edge, where a cut
    // letter and an ellipsis look different.
    auto inkRight = [&](const QImage& image) {
        int ink = 0;
        for (int x = RectRight(r) - 12; x < RectRight(r) - 2; ++x)
            for (int y = r.top(); y < RectBottom(r); ++y)
                ink += qGray(image.pixel(x, y)) < 128;
        return ink;
    };
    const QImage clipped = grid.Render();
    grid.SetEnhTextSize(true);
    const QImage ellipsis = grid.Render();
    // Only a difference is asked for, as the number of dark pixels in either drawing depends on
    // the font.
    EXPECT_NE(inkRight(clipped), inkRight(ellipsis));
}

} // namespace
