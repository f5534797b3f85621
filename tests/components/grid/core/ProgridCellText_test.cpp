// Cell texts through the text services (form-control values, highlights, marks, checks over the
// range rule), headers, merged columns, decoration sizes, dates under a short date pattern with
// month names, and how the disjunct selections and a drag selection colour the cells.
#include "components/grid/core/CellGraphic.h"
#include "components/grid/core/GridColor.h"
#include "components/grid/core/Progrid.h"
#include "components/grid/core/Psgcheck.h"
#include "platform/DateTime.h"
#include "platform/NumberFormat.h"
#include "platform/FormatSettings.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// Fills small grids with known texts, decorations or selections and compares what the grid
// returns, measures or paints. TextGrid adds the two things the public interface lacks here: a
// picture of the viewport and mouse events aimed at a cell. CellTextTest starts with the same text
// in every cell, so any changed cell stands out, and most of its tests turn on which cells the
// range rule admits. SelectionLookTest leaves the cells empty and reads the pixel at a cell's
// centre, so the colour found there is the background.
class TextGrid : public TProStringGrid {
public:
    using TProStringGrid::TProStringGrid;
    QImage Render()
    {
        // An RGB32 image reads back with full alpha, as QColor::rgb also gives, so pixels and
        // expected colours can be compared as whole QRgb values.
        QImage image(viewport()->size(), QImage::Format_RGB32);
        viewport()->render(&image);
        return image;
    }
    void Mouse(QEvent::Type type, int ACol, int ARow, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        const QPointF at = CellRect(ACol, ARow).center();
        // Follows Qt's convention: a move names no button but reports the left one as held, and a
        // release names the left one but no longer reports it as held. A drag is therefore a
        // press, one or more moves and a release.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, at, mapToGlobal(at.toPoint()), button, held, mods);
        QCoreApplication::sendEvent(viewport(), &e);
    }
};

// Goes through GridQColor to turn a grid colour into the form that QImage::pixel returns.
QRgb Rgb(TColor c)
{
    return GridQColor(c).rgb();
}

// 5 x 6, one fixed row and column, one footer row and one right fixed column: the range rule's
// normal cells are columns 1..3 and rows 1..4.
class CellTextTest : public ::testing::Test {
protected:
    // Also called by a test to start again between cases, so it must rewrite every cell. The text
    // holds the same letters in both cases, \"abc\" and \"Abc\", which lets a search show whether
    // it minds case.
    void SetUp() override
    {
        grid.resize(480, 260);
        grid.SetColCount(5);
        grid.SetRowCount(6);
        grid.SetFixedRows(1);
        grid.SetFixedCols(1);
        grid.SetFixedFooters(1);
        grid.SetFixedRightCols(1);
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 6; ++r)
                grid.SetCells(c, r, "abc Abc");
    }
    // Cells whose text differs from "abc Abc", as "col:row".
    QStringList Changed()
    {
        // Collected row by row, so expected lists must be in that order too: 1:1, 2:1, 3:1, then
        // 1:2.
        QStringList out;
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 5; ++c)
                if (grid.Cells(c, r) != "abc Abc")
                    out << QStringLiteral("%1:%2").arg(c).arg(r);
        return out;
    }
    TextGrid grid;
};

// A form control is found by its ID inside the cell's text. An ID the cell does not hold reads as
// empty, and writing to it leaves the text as it was.
TEST_F(CellTextTest, ControlValuesReadAndRewriteOnlyAControlTheCellHolds)
{
    const QString cell = "Speed <CONTROL TYPE=\"EDIT\" ID=\"sp\" VALUE=\"10\" WIDTH=\"30\">";
    grid.SetCells(1, 1, cell);
    EXPECT_EQ(grid.GetCtrlVal(1, 1, "sp"), "10");
    EXPECT_EQ(grid.GetCtrlVal(1, 1, "SP"), "") << "the ID is compared with case";
    EXPECT_EQ(grid.GetCtrlVal(2, 1, "sp"), "");

    grid.SetCtrlVal(1, 1, "nothere", "5");
    EXPECT_EQ(grid.Cells(1, 1), cell);
    grid.SetCtrlVal(1, 1, "sp", "<12>");
    // Writing rebuilds the tag, so its attributes come out in another order, with TYPE last. The
    // value is escaped in the text and unescaped on reading, which keeps \"<12>\" from breaking
    // the tag.
    EXPECT_EQ(grid.Cells(1, 1), "Speed <CONTROL ID=\"sp\" VALUE=\"&lt;12&gt;\" WIDTH=\"30\" TYPE=\"EDIT\">");
    EXPECT_EQ(grid.GetCtrlVal(1, 1, "sp"), "<12>");
}

// In the column, row and grid calls the first flag takes in the fixed cells and the second makes
// the search mind case; the single-cell call has only the case flag. Without fixed cells a column
// covers rows 1 to 4 and a row covers columns 1 to 3.
TEST_F(CellTextTest, HighlightAndMarkFamiliesCoverTheRangeRule)
{
    struct Case {
        const char* name;
        std::function<void(TProStringGrid&)> apply;
        QStringList changed;
    };
    const std::vector<Case> cases = {
        {"cell", [](TProStringGrid& g) { g.HilightInCell(false, 2, 3, "ab"); }, {"2:3"}},
        {"column, normal rows", [](TProStringGrid& g) { g.HilightInCol(false, false, 2, "ab"); },
         {"2:1", "2:2", "2:3", "2:4"}},
        {"column, every row", [](TProStringGrid& g) { g.MarkInCol(true, false, 0, "ab"); },
         {"0:0", "0:1", "0:2", "0:3", "0:4", "0:5"}},
        {"row, normal columns", [](TProStringGrid& g) { g.MarkInRow(false, true, 4, "ab"); }, {"1:4", "2:4", "3:4"}},
        {"row, every column", [](TProStringGrid& g) { g.HilightInRow(true, false, 0, "c"); },
         {"0:0", "1:0", "2:0", "3:0", "4:0"}},
        {"grid, normal cells", [](TProStringGrid& g) { g.HilightInGrid(false, false, "bc"); },
         {"1:1", "2:1", "3:1", "1:2", "2:2", "3:2", "1:3", "2:3", "3:3", "1:4", "2:4", "3:4"}},
        {"no match changes nothing", [](TProStringGrid& g) { g.MarkInGrid(true, false, "zz"); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the plain text back into every cell, since the case before has left its tags there.
        SetUp();
        c.apply(grid);
        EXPECT_EQ(Changed(), c.changed);
    }
}

TEST_F(CellTextTest, HighlightsAndMarksUseTheirOwnTagsAndComeOutAgain)
{
    EXPECT_EQ(grid.HilightText(false, "abc Abc", "ab"), "<hi>ab</hi>c <hi>Ab</hi>c");
    EXPECT_EQ(grid.HilightText(true, "abc Abc", "ab"), "<hi>ab</hi>c Abc");
    // The tag already in the text is passed over in the search, and the mark goes inside it.
    EXPECT_EQ(grid.MarkText(false, "<b>abc</b>", "bc"), "<b>a<e>bc</e></b>");
    EXPECT_EQ(grid.UnMarkText("<b>a<e>bc</e></b>"), "<b>abc</b>");

    grid.HilightInGrid(true, false, "ab");
    // This search minds case, so only the second word is marked. Its match runs across the end of
    // a highlight, so the mark encloses the whole highlight and the \"c\" after it.
    grid.MarkInGrid(true, true, "Abc");
    EXPECT_EQ(grid.Cells(2, 2), "<hi>ab</hi>c <e><hi>Ab</hi>c</e>");
    // Taking the marks out leaves the highlights, and the other way round.
    grid.UnMarkInCol(false, 2);
    EXPECT_EQ(grid.Cells(2, 2), "<hi>ab</hi>c <hi>Ab</hi>c");
    EXPECT_EQ(grid.Cells(2, 0), "<hi>ab</hi>c <e><hi>Ab</hi>c</e>") << "fixed row outside the rule";
    grid.UnHilightInRow(false, 2);
    EXPECT_EQ(grid.Cells(2, 2), "abc Abc");
    EXPECT_EQ(grid.Cells(0, 2), "<hi>ab</hi>c <e><hi>Ab</hi>c</e>") << "fixed column outside the rule";
    grid.UnHilightInGrid(true);
    grid.UnMarkInGrid(true);
    // The grid-wide call has already removed the marks here, so this one meets a plain text and
    // must leave it alone.
    grid.UnMarkInCell(4, 5);
    EXPECT_TRUE(Changed().isEmpty()) << Changed().join(' ').toStdString();
}

// A check returns false when it met a wrong cell, even if it corrected that cell on the way. A
// second pass over the same cells then returns true.
TEST_F(CellTextTest, ChecksOverColumnRowAndGridFollowTheRangeRule)
{
    EXPECT_TRUE(grid.CheckGrid(true)) << "no checker";
    TCapitalCheck check;
    // Makes the check write its correction back, turning \"abc Abc\" into \"Abc Abc\".
    check.UseCorrect = true;
    grid.SetCellChecker(&check);
    EXPECT_FALSE(grid.CheckCol(false, 2));
    EXPECT_EQ(Changed(), (QStringList{"2:1", "2:2", "2:3", "2:4"}));
    EXPECT_TRUE(grid.CheckCol(false, 2)) << "nothing left to correct";
    EXPECT_FALSE(grid.CheckRow(true, 5));
    EXPECT_EQ(grid.Cells(4, 5), "Abc Abc");
    // Column 2 is already correct by now; columns 1 and 3 still hold the old text and make this
    // false.
    EXPECT_FALSE(grid.CheckGrid(false));
    EXPECT_EQ(grid.Cells(3, 3), "Abc Abc");
    EXPECT_EQ(grid.Cells(4, 3), "abc Abc") << "right fixed column outside the rule";
    // The checker is a local that dies before the fixture's grid, so the grid has to let go of it
    // first.
    grid.SetCellChecker(nullptr);
}

TEST_F(CellTextTest, HeadersGoIntoTheFixedCellsWithLineBreaks)
{
    // The second entry holds a backslash and an n as two characters, not a line break. The grid
    // stores them as a carriage return.
    grid.SetColumnHeaders({"No.", "Name\\nunit", "Value"});
    EXPECT_EQ(grid.Cells(0, 0), "No.");
    EXPECT_EQ(grid.Cells(1, 0), "Name\runit");
    EXPECT_EQ(grid.Cells(2, 0), "Value");
    EXPECT_EQ(grid.Cells(3, 0), "") << "row 0 is emptied first";
    EXPECT_EQ(grid.Cells(4, 0), "");
    EXPECT_EQ(grid.Cells(3, 1), "abc Abc");

    // Entries are matched to rows from row 0, so the empty first one belongs to the corner and
    // \"first\" lands in row 1.
    grid.SetRowHeaders({"", "first", "second"});
    EXPECT_EQ(grid.Cells(0, 1), "first");
    EXPECT_EQ(grid.Cells(0, 2), "second");
    EXPECT_EQ(grid.Cells(0, 3), "abc Abc") << "row headers leave the other fixed cells";

    // More entries than columns stop at the last column; without fixed rows nothing is written.
    grid.SetColumnHeaders({"a", "b", "c", "d", "e", "f"});
    EXPECT_EQ(grid.Cells(4, 0), "e");
    EXPECT_EQ(grid.Cells(5, 0), "");
    grid.ClearRowHeaders();
    EXPECT_EQ(grid.Cells(0, 4), "");
    // With no fixed row the call neither writes nor empties anything, so \"b\" from the earlier
    // headers is still in column 1.
    grid.SetFixedRows(0);
    grid.SetColumnHeaders({"x"});
    EXPECT_EQ(grid.Cells(0, 0), "") << "header of the old row 0 cleared by ClearRowHeaders";
    EXPECT_EQ(grid.Cells(1, 0), "b");
}

// Equal neighbours in a listed column merge downwards, and a later column may merge only inside
// the blocks of the one before it. CellSpan gives the extra rows, so Y = 1 means two rows in one
// cell.
TEST_F(CellTextTest, MergedColumnsMergeInListOrderAndSplitOnEveryChange)
{
    // Without the footer, and with seven rows, rows 1 to 6 are all data rows and match the six
    // texts of each list.
    grid.SetFixedFooters(0);
    grid.SetRowCount(7);
    const QStringList col1 = {"A", "A", "A", "B", "B", "C"};
    const QStringList col2 = {"x", "x", "y", "y", "y", "y"};
    for (int r = 1; r < 7; ++r) {
        grid.SetCells(1, r, col1[r - 1]);
        grid.SetCells(2, r, col2[r - 1]);
    }
    grid.MergedColumns().Add(2);
    EXPECT_EQ(grid.CellSpan(2, 1).Y, 1);
    // The y texts fill rows 3 to 6, four rows, so the span is 3.
    EXPECT_EQ(grid.CellSpan(2, 3).Y, 3) << "the first column merges its runs whatever the others";
    // Putting column 1 first: column 2 then merges only within column 1's blocks.
    grid.MergedColumns().Insert(0, 1);
    grid.MergedColumnsChanged();
    EXPECT_EQ(grid.CellSpan(1, 1).Y, 2);
    EXPECT_EQ(grid.CellSpan(1, 4).Y, 1);
    EXPECT_EQ(grid.CellSpan(2, 1).Y, 1);
    EXPECT_FALSE(grid.IsMergedCell(2, 3)) << "y in rows 3 and 4 lies in different column-1 blocks";
    // Column 1 has blocks at rows 1 to 3, 4 to 5 and 6. The y run of rows 3 to 6 is cut at those
    // borders, leaving rows 4 and 5 as its one merged pair.
    EXPECT_EQ(grid.CellSpan(2, 4).Y, 1);
    grid.MergedColumns().Delete(0);
    EXPECT_FALSE(grid.IsMergedCell(1, 1)) << "a column taken off the list is split";
    // Column 2 is first on the list again, so its y run is whole once more.
    EXPECT_EQ(grid.CellSpan(2, 3).Y, 3);
    grid.MergedColumns().Add(40); // a column the grid does not have is passed over
    EXPECT_EQ(grid.CellSpan(2, 3).Y, 3);
}

// Puts one kind of decoration in each cell and compares its size on screen and in print with a
// table. An image beside text adds height but no width, unless it stands before the text.
TEST_F(CellTextTest, DecorationSizesOnScreenAndInPrint)
{
    const QFontMetrics fm(GridQFont(grid.Font()));
    // The pictures are never filled in; only their 16 x 12 size counts.
    QList<QImage> images{QImage(16, 12, QImage::Format_ARGB32), QImage(16, 12, QImage::Format_ARGB32)};
    grid.SetImages(&images);
    // Emptied so that the image has no text beside it and its full width counts.
    grid.SetCells(1, 1, "");
    grid.AddImageIdx(1, 1, 1, haLeft, vaTop);
    grid.AddImageIdx(2, 1, 0, haLeft, vaTop);            // under text: no width
    grid.AddImageIdx(3, 1, 0, haBeforeText, vaFull);     // before text: counted; full height
    grid.AddCheckBox(1, 2, false, false);
    grid.AddButton(2, 2, 40, 18, "Go", haLeft, vaTop);
    grid.AddProgressPie(3, 2, platform::clRed, 10);
    QStringList radio{"on", "off"};
    grid.AddRadio(1, 3, 1, 0, &radio);                  // side by side
    grid.AddRadio(2, 3, 0, 0, &radio);                  // stacked
    TIntList* multi = grid.AddMultiImage(3, 3, 0, haLeft, vaTop);
    multi->Add(0);
    multi->Add(1);
    multi->Add(1);
    grid.AddDataImage(1, 4, 1, haLeft, vaTop);
    // Gives the full-height image in (3, 1) a row taller than its 12 pixels: it measures 30 on
    // screen but keeps 12 in print.
    grid.SetRowHeights(1, 30);

    struct Case { int col, row; QSize screen; QSize print; };
    const int cs = grid.ControlLook()->CheckSize();
    const int h = fm.height();
    // The layout is read from the stored graphic, and the table then picks the matching size. The
    // two radio cells were added with opposite flags, so one must come out side by side and the
    // other stacked.
    const bool sideBySide = grid.GetCellGraphic(1, 3)->CellBoolean;
    // Each button adds 12 pixels to its text. Side by side that makes both texts plus 24 on one
    // line; stacked, the wider text plus 12 on two lines.
    const QSize radioSide(fm.horizontalAdvance("on") + fm.horizontalAdvance("off") + 24, h);
    const QSize radioStack(std::max(fm.horizontalAdvance("on"), fm.horizontalAdvance("off")) + 12, 2 * h);
    // Three entries of 16 x 12 give 48 x 12 in a row or 16 x 36 in a column.
    const bool multiSide = grid.GetCellGraphic(3, 3)->CellBoolean;
    const Case cases[] = {
        {1, 1, {16, 12}, {16, 12}},
        {2, 1, {0, 12}, {0, 12}},
        {3, 1, {16, 30}, {16, 12}},
        {1, 2, {cs, cs}, {cs, cs}},
        {2, 2, {40, 18}, {40, 18}},
        {3, 2, {20, 20}, {20, 20}},
        {1, 3, sideBySide ? radioSide : radioStack, sideBySide ? radioSide : radioStack},
        {2, 3, sideBySide ? radioStack : radioSide, sideBySide ? radioStack : radioSide},
        {3, 3, multiSide ? QSize(48, 12) : QSize(16, 36), multiSide ? QSize(48, 12) : QSize(16, 36)},
        {1, 4, {0, 12}, {16, 12}}, // a data image under text: counted in print only
        {2, 4, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << ":" << c.row);
        EXPECT_EQ(grid.GetCellGraphicSize(c.col, c.row), c.screen);
        // The print sizes equal the screen sizes except at (3, 1) and (1, 4), so the 2.0 passed
        // here must not scale them.
        EXPECT_EQ(grid.GetPrintGraphicSize(c.col, c.row, 90, 30, 2.0), c.print);
    }
    EXPECT_EQ(grid.GetCellImageIdx(1, 1), 1);
    // A check box is a graphic but not an image, so there is no index to return.
    EXPECT_EQ(grid.GetCellImageIdx(1, 2), -1);
    EXPECT_EQ(grid.GetCellImages(3, 3), multi);
    EXPECT_EQ(grid.GetCellImages(1, 1), nullptr);
    // The list is a local, and the grid lives on after it, so the pointer is taken back here.
    grid.SetImages(nullptr);
}

// The node at row 1 covers rows 1 to 4 and the one at row 2 covers rows 2 and 3 inside it. Rows 2
// and 3 are therefore at level 2, giving 2 x 10 = 20. A row the grid does not have gives 0.
TEST_F(CellTextTest, NodeIndentIsTheLevelTimesTheIndentOnlyInANodeGrid)
{
    EXPECT_EQ(grid.NodeIndent(2), 0) << "no nodes";
    grid.AddNode(1, 4);
    grid.AddNode(2, 2);
    grid.CellNode()->SetNodeIndent(10);
    EXPECT_EQ(grid.NodeIndent(1), 10);
    EXPECT_EQ(grid.NodeIndent(2), 20);
    EXPECT_EQ(grid.NodeIndent(3), 20);
    EXPECT_EQ(grid.NodeIndent(4), 10);
    EXPECT_EQ(grid.NodeIndent(5), 0) << "outside every node";
    EXPECT_EQ(grid.NodeIndent(99), 0);
}

TEST_F(CellTextTest, DatesReadBackUnderAShortDatePatternWithMonthNames)
{
    // The default settings are shared beyond this test, so they are kept here and put back at the
    // end.
    const platform::FormatSettings saved = platform::DefaultFormatSettings();
    platform::FormatSettings s;
    s.ShortDateFormat = platform::QtPatternToClassLibrary("dd-MMM-yy");
    s.DateSeparator = '-';
    s.ShortMonthNames = QStringList{"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                                    "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    platform::SetDefaultFormatSettings(s);
    // March, October and December have names here that differ from the English ones, and \"Mär\"
    // is not plain ASCII, so reading back must use the list in the settings. The two-digit year 30
    // must also come back as 2030.
    for (int month : {1, 3, 10, 12}) {
        const double date = platform::EncodeDate(2030, month, 28);
        grid.SetDates(1, 1, date);
        EXPECT_EQ(grid.GetDates(1, 1), date) << grid.Cells(1, 1).toStdString();
    }
    EXPECT_EQ(grid.Cells(1, 1), "28-Dez-30");
    grid.SetCells(1, 1, "28-Foo-30");
    EXPECT_THROW(grid.GetDates(1, 1), platform::EConvertError);
    platform::SetDefaultFormatSettings(saved);
}

// The list keeps the order in which cells were added and counts from 0. Adding a cell twice leaves
// one entry, and an index past the end gives (-1, -1).
TEST_F(CellTextTest, SelectedCellListAddsOnceRemovesAndClears)
{
    grid.SetSelectedCells(1, 2, true);
    grid.SetSelectedCells(1, 2, true);
    grid.SetSelectedCells(3, 4, true);
    EXPECT_EQ(grid.SelectedCellsCount(), 2);
    EXPECT_EQ(grid.SelectedCell(1), QPoint(3, 4));
    EXPECT_EQ(grid.SelectedCell(2), QPoint(-1, -1));
    grid.SetSelectedCells(1, 2, false);
    EXPECT_FALSE(grid.SelectedCells(1, 2));
    EXPECT_TRUE(grid.SelectedCells(3, 4));
    grid.ClearSelectedCells();
    EXPECT_EQ(grid.SelectedCellsCount(), 0);
}

// --- selection colours -----------------------------------------------------------------------------
class SelectionLookTest : public ::testing::Test {
protected:
    // Four columns of 90 pixels fit into the width of 420, so the sampled cells are in view. White
    // and yellow tell an unselected cell from a selected one.
    void SetUp() override
    {
        grid.resize(420, 260);
        grid.SetColCount(4);
        grid.SetRowCount(7);
        grid.SetFixedRows(1);
        grid.SetFixedCols(1);
        for (int c = 0; c < 4; ++c)
            grid.SetColWidths(c, 90);
        grid.SetColor(platform::clWhite);
        grid.SetSelectionColor(platform::clYellow);
    }
    // Works because the image is the viewport drawn from its origin, so cell rectangles and pixels
    // share coordinates.
    QRgb At(const QImage& image, int col, int row) { return image.pixel(grid.CellRect(col, row).center()); }
    const QRgb sel = Rgb(platform::clYellow);
    const QRgb white = Rgb(platform::clWhite);
    TextGrid grid;
};

TEST_F(SelectionLookTest, DisjunctRowsShowTheSetNotTheCursorUntilADragShowsItsRange)
{
    grid.MouseActions()->SetDisjunctRowSelect(true);
    grid.SetRowSelect(2, true);
    grid.SetRowSelect(5, true);
    grid.FocusCell(1, 3, true);
    QImage image = grid.Render();
    EXPECT_EQ(At(image, 2, 2), sel);
    EXPECT_EQ(At(image, 1, 5), sel);
    EXPECT_EQ(At(image, 1, 3), white) << "the cursor's row is not in the set";
    EXPECT_EQ(At(image, 1, 4), white);

    // A Ctrl+drag from row 3 to row 4 shows the framework's range over the set (a plain press
    // would clear the set first).
    grid.Mouse(QEvent::MouseButtonPress, 1, 3, Qt::ControlModifier);
    grid.Mouse(QEvent::MouseMove, 2, 4);
    // Without a running drag the next picture would prove nothing, so the test stops here.
    ASSERT_EQ(grid.GridState(), gsSelecting);
    image = grid.Render();
    EXPECT_EQ(At(image, 1, 3), sel);
    EXPECT_EQ(At(image, 2, 4), sel);
    // While dragging, the range is columns 1 to 2 of rows 3 to 4, not whole rows; row 4 joins the
    // set as a row only at the release.
    EXPECT_EQ(At(image, 3, 4), white) << "outside the dragged range";
    EXPECT_EQ(At(image, 1, 5), sel) << "the set still shows";
    grid.Mouse(QEvent::MouseButtonRelease, 2, 4, Qt::ControlModifier);
    image = grid.Render();
    EXPECT_EQ(At(image, 1, 3), sel) << "the dragged rows join the set at the release";
    EXPECT_EQ(At(image, 1, 5), sel);
    EXPECT_TRUE(grid.GetRowSelect(4));
}

// Rows 1 and 6 are the first and last below the fixed row, so the colour must run down the whole
// column.
TEST_F(SelectionLookTest, DisjunctColumnsShowTheirSet)
{
    grid.MouseActions()->SetDisjunctColSelect(true);
    grid.SetColSelect(2, true);
    grid.FocusCell(1, 1, true);
    const QImage image = grid.Render();
    EXPECT_EQ(At(image, 2, 1), sel);
    EXPECT_EQ(At(image, 2, 6), sel);
    EXPECT_EQ(At(image, 1, 1), white) << "the cursor's column is not in the set";
    EXPECT_EQ(At(image, 3, 1), white);
}

TEST_F(SelectionLookTest, DisjunctCellsShowTheListAndNotTheCursor)
{
    grid.MouseActions()->SetDisjunctCellSelect(true);
    grid.SetSelectedCells(2, 2, true);
    grid.SetSelectedCells(3, 5, true);
    grid.FocusCell(1, 4, true);
    QImage image = grid.Render();
    EXPECT_EQ(At(image, 2, 2), sel);
    EXPECT_EQ(At(image, 3, 5), sel);
    EXPECT_EQ(At(image, 1, 4), white) << "the cursor alone is not selected";
    EXPECT_EQ(At(image, 3, 2), white);
    grid.SetSelectedCells(1, 4, true);
    // The same cursor cell turns yellow once it is on the list, so the white before came from the
    // list and not from the cursor.
    image = grid.Render();
    EXPECT_EQ(At(image, 1, 4), sel);
}

// Asks for the colours directly instead of painting. The same cell with the same flags is white at
// rest and yellow while a drag from (1, 1) to (2, 2) is still held, so the button is released only
// after the second call.
TEST_F(SelectionLookTest, ADragShowsItsRangeEvenWithoutSelectionColours)
{
    TGridDrawState state = gdSelected;
    TGridBrush brush;
    TGridFont font;
    TColor to = 0;
    TAlignment ha = taLeftJustify;
    TVAlignment va = vtaTop;
    bool ww = false;
    grid.GetVisualProperties(2, 2, state, false, false, true, brush, to, font, ha, va, ww);
    EXPECT_EQ(brush.Color, platform::clWhite) << "no drag: Select off gives no selection colour";
    grid.Mouse(QEvent::MouseButtonPress, 1, 1);
    grid.Mouse(QEvent::MouseMove, 2, 2);
    // Set again because the first call may have changed it.
    state = gdSelected;
    grid.GetVisualProperties(2, 2, state, false, false, true, brush, to, font, ha, va, ww);
    EXPECT_EQ(brush.Color, platform::clYellow);
    grid.Mouse(QEvent::MouseButtonRelease, 2, 2);
}

} // namespace
