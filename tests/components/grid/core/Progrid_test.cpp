// TProStringGrid: defaults, cell queries, settings objects, column layout, footer, text placing.
#include "components/grid/core/GridColor.h"
#include "components/grid/core/Progrid.h"
#include "components/grid/core/Proutil.h"

#include "support/EventLoop.h"

#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

// Pins what the getters return on a grid straight from its constructor, with no setter called
// first. Other tests here lean on some of these values, such as the row height 21, the grey active
// cell colour and the selection colour 0xEACAB6, so changing a default can break them too.
TEST(ProStringGrid, ConstructionValues)
{
    TProStringGrid grid;
    EXPECT_EQ(grid.DefaultRowHeight(), 21);
    EXPECT_TRUE(grid.EnhRowColMove() && grid.EnableWheel() && grid.EnableHTML() && grid.WordWrap() &&
                grid.IntelliZoom() && grid.ShowSelection());
    EXPECT_FALSE(grid.HideFocusRect() || grid.FixedAsButtons() || grid.AutoSize());
    EXPECT_EQ(grid.VAlignment(), vtaTop);
    EXPECT_EQ(grid.HintColor(), platform::clInfoBk);
    EXPECT_EQ(grid.SelectionColor(), 0xEACAB6u);
    EXPECT_EQ(grid.SelectionTextColor(), platform::clBlack);
    EXPECT_EQ(grid.URLColor(), platform::clBlue);
    EXPECT_EQ(grid.ActiveCellColor(), platform::clGray);
    EXPECT_EQ(grid.FixedFont().Name(), "Tahoma");
    // Style is a set of bits; the mask checks bold alone, whatever other style bits are set.
    EXPECT_TRUE(grid.FixedFont().Style() & platform::fsBold);
    EXPECT_TRUE(grid.ActiveCellFont().Style() & platform::fsBold);
    EXPECT_EQ(grid.FloatFormat(), "%.2f");
    EXPECT_EQ(grid.Look(), glXP);
    EXPECT_EQ(grid.ScrollType(), ssNormal);
    EXPECT_EQ(grid.ScrollColor(), platform::clNone);
    EXPECT_GT(grid.ScrollWidth(), 0);
    // With no OnGetCheckTrue handler assigned the stored text comes back for the cell; a later
    // test assigns one and gets its text instead.
    EXPECT_EQ(grid.GetCheckTrue(1, 1), "Y");
    EXPECT_EQ(grid.GetCheckFalse(1, 1), "N");
    EXPECT_EQ(grid.PasswordChar(), QChar('*'));
    EXPECT_EQ(grid.GridLineWidth(), 1);
    EXPECT_EQ(grid.GridLineColor(), platform::clSilver);
    EXPECT_TRUE(grid.HasOption(goDrawFocusSelected));
    EXPECT_FALSE(grid.DefaultDrawing());
    EXPECT_TRUE(grid.ColumnVisible(0) && grid.ColumnVisible(512));
    // Settings objects.
    EXPECT_TRUE(grid.Navigation()->SkipFixedCells() && grid.Navigation()->EditSelectAll());
    EXPECT_FALSE(grid.Navigation()->AlwaysEdit());
    EXPECT_EQ(grid.Navigation()->HomeEndKey(), heFirstLastColumn);
    EXPECT_EQ(grid.ColumnSize()->StretchColumn(), -1);
    EXPECT_EQ(grid.ColumnSize()->Location(), clRegistry);
    EXPECT_EQ(grid.CellNode()->NodeIndent(), 12);
    EXPECT_EQ(grid.CellNode()->NodeType(), cnXP);
    EXPECT_EQ(grid.HTMLSettings()->Width(), 100);
    EXPECT_EQ(grid.PrintSettings()->DateFormat(), "dd/mm/yyyy");
    EXPECT_EQ(grid.PrintSettings()->Borders(), pbSingle);
    EXPECT_TRUE(grid.SortSettings()->Full() && grid.SortSettings()->AutoFormat());
    EXPECT_EQ(grid.SortSettings()->IndexColor(), platform::clYellow);
    EXPECT_EQ(grid.ControlLook()->CheckSize(), 15);
    EXPECT_EQ(grid.ControlLook()->ControlStyle(), csWinXP);
    EXPECT_TRUE(grid.DragDropSettings()->OleAcceptText());
    EXPECT_EQ(grid.Bands()->PrimaryColor(), platform::clInfoBk);
    // Two rows per cycle agrees with the band test below, where row 1 takes the primary colour and
    // row 2 the secondary.
    EXPECT_EQ(grid.Bands()->TotalLength(), 2);
    EXPECT_EQ(grid.FloatingFooter()->Color(), platform::clBtnFace);
    EXPECT_EQ(grid.Grouping()->HeaderColor(), platform::clNone);
    // Made on first use, not by the constructor.
    EXPECT_EQ(grid.InplaceEditor(), nullptr);
}

// Googletest builds a new fixture object for each test, so handlers, options and cell properties
// set in one test do not reach the next.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Valid cells run from column 0 to 4 and row 0 to 9. The footer test relies on row 9 being
        // the last one.
        grid.resize(400, 300);
        grid.SetColCount(5);
        grid.SetRowCount(10);
    }
    TProStringGrid grid;
};

TEST_F(GridTest, ReadOnlyFixedAndPasswordQueries)
{
    // GetCellReadOnly and GetCellFixed answer through their last parameter, so each variable is
    // first set to the opposite of the expected answer.
    bool canEdit = true;
    grid.GetCellProperties(2, 2)->ReadOnly = true;
    // Editing is switched on for the whole grid, so the refusal at (2, 2) has to come from the
    // cell's own ReadOnly.
    grid.SetOptions(grid.Options() | goEditing);
    grid.GetCellReadOnly(2, 2, canEdit);
    EXPECT_FALSE(canEdit);
    canEdit = true;
    // Called only for its effect: the cell must own a properties object for the next expectation
    // to apply, and ReadOnly is left alone here.
    grid.GetCellProperties(3, 3);
    grid.SetOptions(grid.Options() & ~goEditing);
    grid.GetCellReadOnly(3, 3, canEdit);
    EXPECT_FALSE(canEdit) << "a cell with properties follows goEditing";
    // The merge starts at column 1, row 4 and is two columns wide and one row high, so (2, 4) is
    // covered and its base cell is (1, 4).
    grid.MergeCells(1, 4, 2, 1);
    int askedCol = -1;
    // The handler receives the row before the column, the reverse of GetCellReadOnly. Starting
    // askedCol at -1 shows that the event really fired, since no column has that number.
    grid.OnCanEditCell = [&](TProStringGrid*, int, int col, bool&) { askedCol = col; };
    grid.GetCellReadOnly(2, 4, canEdit);
    EXPECT_EQ(askedCol, 1) << "the event is asked for the base cell";

    bool fixed = false;
    // No handler is assigned yet, so this answer comes from column 0 being a fixed column by
    // default.
    grid.GetCellFixed(0, 5, fixed);
    EXPECT_TRUE(fixed);
    fixed = false;
    // Column 2 is not a header column, so only the handler can make (2, 7) fixed. Swapped
    // arguments would compare 2 with 7 and fail.
    grid.OnIsFixedCell = [](TProStringGrid*, int row, int, bool& f) { f = row == 7; };
    grid.GetCellFixed(2, 7, fixed);
    EXPECT_TRUE(fixed);
    grid.OnGetCheckTrue = [](TProStringGrid*, int, int, QString& v) { v = "On"; };
    EXPECT_EQ(grid.GetCheckTrue(1, 1), "On");
}

// A header counts as active when it shares the row or the column of the current cell. With (3, 4)
// focused, (0, 4) and (3, 0) turn grey and bold, while (0, 5) and (2, 0) are one step off and must
// not.
TEST_F(GridTest, ActiveCellShowColoursTheHeadersOfTheCurrentCell)
{
    grid.SetActiveCellShow(true);
    grid.FocusCell(3, 4, true);
    struct Case {
        int col, row;
        bool active;
    };
    const Case cases[] = {{0, 4, true}, {3, 0, true}, {0, 5, false}, {2, 0, false}};
    for (const Case& c : cases) {
        // The brush starts white, so grey can only have been written by GetCellColor.
        TGridBrush brush{platform::clWhite};
        TGridFont font;
        grid.GetCellColor(c.col, c.row, gdFixed, brush, font);
        // Comparing the test result with c.active lets one loop check both the coloured headers
        // and the plain ones.
        EXPECT_EQ(brush.Color == platform::clGray, c.active) << c.col << "," << c.row;
        EXPECT_EQ(bool(font.Style & platform::fsBold), c.active);
    }
}

// Checks which colour wins when several apply. Bands give row 1 the primary and row 2 the
// secondary colour; the cell's own brush beats the band at (2, 3); the fixed column ignores bands
// at (0, 2); and the focused cell (4, 8) shows the selection colour over its band.
TEST_F(GridTest, VisualPropertiesBandsCellColoursAndSelection)
{
    grid.Bands()->SetActive(true);
    grid.Bands()->SetPrimaryColor(0x111111);
    grid.Bands()->SetSecondaryColor(0x222222);
    grid.GetCellProperties(2, 3)->BrushColor = 0x333333;
    grid.FocusCell(4, 8, true);
    struct Case {
        int col, row;
        TColor brush;
    };
    const Case cases[] = {{2, 1, 0x111111}, {2, 2, 0x222222}, {2, 3, 0x333333}, {0, 2, platform::clBtnFace},
                          {4, 8, 0xEACAB6}};
    for (const Case& c : cases) {
        // The state goes in empty, so the selection colour at (4, 8) comes from the grid's own
        // current cell and not from a flag passed by the caller.
        TGridDrawState state = 0;
        TGridBrush brush;
        TGridFont font;
        TColor to = 0;
        TAlignment ha;
        TVAlignment va;
        bool ww = false;
        grid.GetVisualProperties(c.col, c.row, state, false, true, true, brush, to, font, ha, va, ww);
        EXPECT_EQ(brush.Color, c.brush) << c.col << "," << c.row;
    }
}

// A settings object must repaint its grid when a change is visible, and stay quiet when the value
// is the same or the feature is off.
TEST_F(GridTest, SettingsObjectsRepaintTheGrid)
{
    grid.show();
    // Showing the window causes paints of its own. Waiting for them first keeps them out of the
    // counts compared below.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return grid.PaintCount() > 1; }));
    int before = grid.PaintCount();
    grid.ControlLook()->SetCheckSize(20);
    EXPECT_TRUE(testsupport::WaitUntil([&] { return grid.PaintCount() > before; }));
    before = grid.PaintCount();
    grid.Bands()->SetPrimaryColor(0x123456); // bands off: nothing to repaint
    // Paints arrive through the event loop, so an unwanted one would only show up after pumping;
    // comparing at once would prove nothing.
    testsupport::Pump(50);
    EXPECT_EQ(grid.PaintCount(), before);
    grid.CellNode()->SetNodeIndent(12); // same value: no repaint
    testsupport::Pump(50);
    EXPECT_EQ(grid.PaintCount(), before);
    // Ends with a change that does repaint, which shows that the two quiet checks above did not
    // pass merely because painting had stopped.
    grid.BackGround()->SetTop(3);
    EXPECT_TRUE(testsupport::WaitUntil([&] { return grid.PaintCount() > before; }));
}

TEST_F(GridTest, SortRowMustBeAFixedRow)
{
    // With one fixed row, 0 is the only row index below the limit, and 1 is the first one refused.
    grid.SetFixedRows(1);
    EXPECT_NO_THROW(grid.SortSettings()->SetSortRow(0));
    try {
        grid.SortSettings()->SetSortRow(1);
        // FAIL records the failure and returns from the test; it does not throw, so the handler
        // below cannot swallow it. The try block is used because the message is checked as well as
        // the type.
        FAIL() << "no exception";
    } catch (const EProGridError& e) {
        EXPECT_EQ(e.Message(), "Sort row should be smaller than number of fixed rows");
    }
    // A refused value must not be stored: the row is still the 0 accepted before the exception.
    EXPECT_EQ(grid.SortSettings()->Row(), 0);
}

TEST_F(GridTest, FloatingFooterTakesTheLastRow)
{
    grid.show();
    grid.FloatingFooter()->SetHeight(25);
    grid.FloatingFooter()->SetVisible(true);
    // A visible footer turns the last grid row into a footer row, which is why the fixed footer
    // count goes from 0 to 1.
    EXPECT_TRUE(grid.LastRowFooter());
    EXPECT_EQ(grid.FixedFooters(), 1);
    EXPECT_TRUE(grid.FooterPanel()->isVisible());
    // The panel is one pixel lower than the height asked for: 25 gives 24.
    EXPECT_EQ(grid.FooterPanel()->height(), 24);
    // The column preview style hands the last row back to the data while the footer is still
    // switched on.
    grid.FloatingFooter()->SetFooterStyle(fsColumnPreview);
    EXPECT_FALSE(grid.LastRowFooter());
    EXPECT_EQ(grid.FixedFooters(), 0);
    grid.FloatingFooter()->SetVisible(false);
    EXPECT_FALSE(grid.FooterPanel()->isVisible());
    EXPECT_EQ(grid.FloatingFooter()->GetColumnCalc(2), acNONE);
    grid.FloatingFooter()->SetColumnCalc(2, acSUM);
    EXPECT_EQ(grid.FloatingFooter()->GetColumnCalc(2), acSUM);
    // The calculation is kept in the properties of the column's cell in the last row, here row 9
    // of 0 to 9. It is stored even though the footer is hidden by now.
    EXPECT_EQ(grid.GetCellProperties(2, 9)->CalcType, acSUM);
}

TEST_F(GridTest, FooterTemplateTakesCellsOfTheCurrentRow)
{
    grid.SetCells(2, 3, "15");
    grid.FocusCell(1, 3, true);
    // The tag number picks the column and the focused cell supplies the row, so <#2> reads (2, 3)
    // although column 1 has the focus. A tag without a number becomes empty text instead of
    // staying in the output.
    EXPECT_EQ(grid.FooterPanel()->HTMLColReplace("Sum <#2> (<#x>)"), "Sum 15 ()");
}

// The first request for a column creates its filter entry and later ones return the same object,
// so asking twice still leaves a count of 1.
TEST_F(GridTest, FilterPerColumn)
{
    TFilterData* f = grid.Filter()->GetColFilter(3);
    EXPECT_EQ(f->Column, 3);
    EXPECT_TRUE(f->CaseSensitive);
    EXPECT_EQ(grid.Filter()->GetColFilter(3), f);
    EXPECT_EQ(grid.Filter()->Count(), 1);
}

TEST_F(GridTest, TextPositionInTheCell)
{
    // Expected positions are worked out from the grid's own font, so the test does not depend on
    // which font the machine supplies.
    const QFontMetrics fm(GridQFont(grid.Font()));
    const int w = fm.horizontalAdvance("Text");
    const int h = fm.height();
    QRect r = MakeRect(10, 10, 110, 60);
    grid.CalcTextPos(r, 0, "Text", taRightJustify, vtaBottom);
    // The text keeps two pixels from the cell edge: 110 - 2 = 108 on the right and 60 - 2 = 58 at
    // the bottom. Left and top then follow by taking off the text's width and height.
    EXPECT_EQ(r.left(), 108 - w);
    EXPECT_EQ(r.top(), 58 - h);
    // QRect::right() is left + width - 1, one less than the edge meant here, hence the helper.
    EXPECT_EQ(RectRight(r), 108);
    r = MakeRect(10, 10, 110, 60);
    grid.CalcTextPos(r, 90, "Text", taLeftJustify, vtaBottom);
    EXPECT_EQ(r.top(), 58) << "at 90 degrees the text's bottom is its start";
    r = MakeRect(10, 10, 20, 20);
    grid.CalcTextPos(r, 0, "A much longer text", taCenter, vtaCenter);
    // Text wider than the cell is still centred, so it starts left of the inset edge at 12 and is
    // not pushed back to it.
    EXPECT_LT(r.left(), 12);
    EXPECT_GT(r.left(), 12 - fm.horizontalAdvance("A much longer text"));
    // Quadrants 2 to 4 of the placing table, with a 10 x 4 text box.
    struct Case {
        int angle;
        TAlignment ha;
        TVAlignment va;
        QPoint topLeft;
    };
    // For the centred case a 10 x 4 box in a 100 x 100 cell starts at (100 - 10) / 2 = 45 and (100
    // - 4) / 2 = 48. At 180 degrees the left and top case starts at (10, 4), a full box away from
    // the corner.
    const Case cases[] = {{180, taLeftJustify, vtaTop, {10, 4}}, {270, taRightJustify, vtaBottom, {100, 100}},
                          {300, taCenter, vtaCenter, {45, 48}}};
    for (const Case& c : cases) {
        QRect box = MakeRect(0, 0, 100, 100);
        TProStringGrid::RotatedTextPos(box, c.ha, c.va, 4, 0, 0, 10, c.angle);
        EXPECT_EQ(box.topLeft(), c.topLeft) << c.angle;
    }
}

TEST_F(GridTest, LineAndCharacterCounts)
{
    grid.SetCells(0, 1, "a");
    grid.SetCells(1, 1, "b\r\nc");
    // A lone carriage return breaks a line just as the CR LF pair does, and the pair counts once:
    // this cell has three lines and the one before it two.
    grid.SetCells(2, 1, "1\r2\r3");
    grid.SetMultilinecells(true);
    EXPECT_EQ(grid.MaxLinesInRow(1), 3);
    EXPECT_EQ(grid.MaxLinesInGrid(), 3);
    grid.SetMultilinecells(false);
    // With multiline cells off, the same text counts as a single line whatever breaks it holds.
    EXPECT_EQ(grid.MaxLinesInRow(1), 1);
    grid.SetCells(4, 0, "abc");
    grid.SetCells(4, 1, "x\r\nabcd");
    grid.SetMultilinecells(true);
    // The longest single line counts, not the whole text: "abcd" has 4 characters, against 3 in
    // the header.
    EXPECT_EQ(grid.MaxCharsInCol(4), 4);
    // Without rows there is nothing to measure, and the result must be 0.
    grid.SetRowCount(0);
    EXPECT_EQ(grid.MaxCharsInCol(4), 0);
}

// Wide text is stored in the ordinary cell as an encoded string. GetGridCell shows that raw form,
// and GetWideCells decodes it again.
TEST_F(GridTest, WideCellsTravelEncoded)
{
    const QString wide = QString::fromUtf8("中文");
    grid.SetWideCells(1, 1, wide);
    EXPECT_TRUE(grid.IsWideCell(1, 1));
    EXPECT_EQ(grid.GetGridCell(1, 1), EncodeWideStr(wide));
    EXPECT_EQ(grid.GetWideCells(1, 1), wide);
}

TEST(ProStringGridBounds, IntegralHeightRoundsToWholeRows)
{
    TProStringGrid grid;
    grid.SetColCount(2);
    grid.resize(400, 300);
    grid.SetIntegralHeight(true);
    grid.SetBounds(0, 0, 400, 100);
    // The height is rounded down: 88 is 4 x 22, which fits the default row height 21 plus a line
    // width of 1, and a fifth row would need 110.
    EXPECT_EQ(grid.height(), 88);
    grid.SetIntegralHeight(false);
    grid.SetBounds(0, 0, 400, 100);
    EXPECT_EQ(grid.height(), 100);
}

} // namespace

namespace {

// Once Loaded has run, the headers are in row 0 and goAlwaysShowEditor has become Navigation's
// AlwaysEdit, with the option itself cleared.
TEST(ProStringGridLoaded, HeadersAndAlwaysShowEditor)
{
    TProStringGrid grid;
    grid.SetOptions(grid.Options() | goAlwaysShowEditor);
    grid.SetColumnHeaders({"No.", "Name"});
    grid.Loaded();
    EXPECT_EQ(grid.Cells(1, 0), "Name");
    EXPECT_TRUE(grid.Navigation()->AlwaysEdit());
    EXPECT_FALSE(grid.HasOption(goAlwaysShowEditor));
}

TEST(ProRichEdit, OffsetsAndGrowingTheRowWhileTyping)
{
    TProStringGrid grid;
    grid.resize(400, 400);
    grid.show();
    TProRichEdit* editor = grid.RichEditor();
    // The editor is made once; later calls return the same object.
    EXPECT_EQ(grid.RichEditor(), editor);
    editor->setPlainText("H2O");
    QTextCursor c = editor->textCursor();
    // Selects only the "2" of H2O: the first call puts anchor and position at 1, the second moves
    // the position to 2. textCursor() returns a copy, so the selection takes effect only through
    // setTextCursor.
    c.setPosition(1);
    c.setPosition(2, QTextCursor::KeepAnchor);
    editor->setTextCursor(c);
    editor->SelSubscript();
    EXPECT_TRUE(editor->IsSelSubscript());
    editor->SelNormal();
    EXPECT_TRUE(editor->IsSelNormal());
    int ended = -1;
    grid.OnEndRowSize = [&](TProStringGrid*, int row) { ended = row; };
    grid.SizeWhileTyping()->SetHeight(true);
    editor->RequestResize(QSize(50, 60));
    // The row gets the requested height plus five pixels: 60 gives 65. OnEndRowSize then reports
    // the row that was resized.
    EXPECT_EQ(grid.RowHeights(grid.Row()), 65);
    EXPECT_EQ(ended, grid.Row());
    // While the editor is locked, resize requests are ignored; otherwise the 90 asked for next
    // would make the row higher than 65.
    editor->Lock();
    editor->RequestResize(QSize(50, 90));
    EXPECT_EQ(grid.RowHeights(grid.Row()), 65);
}

} // namespace
