// The print engine on a recording canvas at 254 dots per inch (one pixel is 0.1 mm): header and
// footer texts with a fixed clock, page numbering across strips, page breaks, counting and
// drawing passes agreeing, a page range, fit to page, merged cells, border sides, repeated fixed
// rows, degenerate layouts; then a real PDF through QPrinter and a preview rendered to an image.
#include "components/grid/core/Progrid.h"
#include "components/grid/core/Psghtmle.h"
#include "components/grid/print/PrintPages.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "support/CommaMachine.h"
#include "support/CupsScheduler.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace {
// The texts below are those of a machine that writes a decimal point.
const bool kPointSettings = support::UsePointSettings();

// At a tenth of a millimetre a pixel this is a sheet of 200 by 280 mm. Heights on the canvas run
// downwards as negative numbers, so the bottom edge lies at -2800.
constexpr int kPageW = 2000;
constexpr int kPageH = 2800;

// Holds one grid, its print settings and a canvas that records texts, fills, lines and images
// instead of painting them. A test changes the grid or the settings, then calls Count for the
// number of pages, or Draw, which counts first and then records the pages of a range; the checks
// read the recorded lists. Every pass needs Page to set the grid range and the page rectangle
// first. A test that wants another sheet changes pageW and pageH before counting.
class PrintPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clock = std::make_unique<platform::ManualClock>(QDateTime(QDate(2024, 3, 5), QTime(14, 7)));
        // Only the raw pointer is handed over, so TearDown has to take it back before the fixture
        // destroys the clock.
        platform::SetClockForTests(clock.get());
        Fill(3, 6);
    }
    void TearDown() override { platform::SetClockForTests(nullptr); }

    // Each text names its own place, such as r2c1 for row 2 and column 1, which lets the checks
    // see from a drawn text which cell it came from. Fixed rows and columns go back to 0, so a
    // test that wants them sets them after this call.
    void Fill(int cols, int rows)
    {
        grid.SetFixedRows(0);
        grid.SetFixedCols(0);
        grid.SetColCount(cols);
        grid.SetRowCount(rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                grid.SetCells(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
    }
    void Page(int w = kPageW, int h = kPageH)
    {
        grid.PrintGridRect = {0, 0, grid.ColCount() - 1, grid.RowCount() - 1};
        // Built from two corner points, so right() and bottom() return exactly w and h; the form
        // with a width and a height would give one less.
        grid.PrintPageRect = QRect(QPoint(0, 0), QPoint(w, h));
    }
    int Count()
    {
        Page(pageW, pageH);
        // The total is what this pass finds out, so -1 stands in its place.
        return BuildPages(grid, canvas, prCalcPrint, -1, false);
    }
    // Draws pages From..To of a job counted first; returns the count.
    int Draw(int from = 1, int to = 1000000)
    {
        // The drawing pass takes the total as an argument, for texts such as 2/6, so counting has
        // to come first. The default upper page lies far beyond the jobs here and means up to the
        // last page.
        const int pages = Count();
        grid.PrintPageFrom = from;
        grid.PrintPageTo = to;
        Page(pageW, pageH);
        // Drops whatever the counting pass left on the canvas, so the lists hold only what was
        // drawn.
        canvas.Clear();
        EXPECT_EQ(BuildPages(grid, canvas, prPrint, pages, false), pages);
        return pages;
    }
    std::vector<TRecordingPrintCanvas::TText> TextsAt(int y) const
    {
        std::vector<TRecordingPrintCanvas::TText> out;
        for (const auto& t : canvas.Texts)
            if (t.Y == y)
                out.push_back(t);
        return out;
    }
    // Keeps the texts that are wholly of the form Fill writes, in drawing order. Titles, page
    // numbers and cells a test has overwritten fall out.
    QStringList CellTexts() const
    {
        QStringList out;
        for (const auto& t : canvas.Texts)
            if (QRegularExpression("^r\\d+c\\d+$").match(t.Text).hasMatch())
                out << t.Text;
        return out;
    }
    // The text-height of "gh" in a font of the settings, as the engine measures it.
    int GhHeight(platform::Font& f)
    {
        // Measures on a canvas of its own, so the font and the records of the shared one stay as
        // they are. The size goes through the grid's own mapping and so follows the current
        // PrintScale.
        TRecordingPrintCanvas c(254);
        TPrintFont pf;
        pf.Name = f.Name();
        pf.Height = grid.MapFontHeight(f.Size());
        pf.Style = f.Style();
        c.SetFont(pf);
        return c.TextHeight();
    }

    std::unique_ptr<platform::ManualClock> clock;
    TProStringGrid grid;
    // Refers into the grid above, which therefore has to be declared first, as members are
    // initialised in the order of their declaration.
    TPrintSettings& ps = *grid.PrintSettings();
    TRecordingPrintCanvas canvas{254};
    int pageW = kPageW;
    int pageH = kPageH;
};

TEST_F(PrintPagesTest, FontHeightMapping)
{
    struct Case {
        int Size;
        double Scale;
        int Height;
    };
    // Points become pixels as size * 254 / 72 * scale, cut towards zero and negated: 10 gives
    // 35.28 and so -35, at half scale 17.64 and so -17.
    for (const Case& c : {Case{10, 1.0, -35}, Case{10, 0.5, -17}, Case{8, 1.0, -28}, Case{72, 1.0, -254}}) {
        grid.PrintScale = c.Scale;
        EXPECT_EQ(grid.MapFontHeight(c.Size), c.Height) << c.Size << " at " << c.Scale;
    }
    grid.PrintScale = 1.0;
    // The way back is cut as well: 35 * 72 / 254 is 9.92 and gives 9. A size of 10 sent through
    // both mappings comes back as 9, so the two must not be used as a round trip.
    EXPECT_EQ(TProStringGrid::MapFontSize(35), 9);
    EXPECT_EQ(TProStringGrid::MapFontSize(254), 72);
}

// Each case composes one header or footer line on a fresh grid, so no setting leaks into the next.
// The drawn line is searched by its exact text, blanks included, and its position is then worked
// out again from the margins and the font measures.
TEST_F(PrintPagesTest, HeaderAndFooterCompositions)
{
    struct Case {
        const char* Name;
        std::function<void(TPrintSettings&)> Set;
        int Page;      // drawn page
        bool Top;      // header line (else footer line)
        TPrintPosition Pos;
        QString Expected;
    };
    const Case cases[] = {
        {"left items stand in front, the last composed first",
         [](TPrintSettings& s) {
             s.SetTime(ppTopLeft); s.SetDate(ppTopLeft); s.SetPageNr(ppTopLeft); s.SetPageNumSep(QString());
         },
         1, true, ppTopLeft, " 1  05/03/2024 14:07 "},
        {"right items stand behind",
         [](TPrintSettings& s) { s.SetTime(ppTopRight); s.SetDate(ppTopRight); },
         1, true, ppTopRight, " 14:07 05/03/2024"},
        {"page of pages with a separator",
         [](TPrintSettings& s) { s.SetPageNr(ppBottomRight); }, 2, false, ppBottomRight, "  2/6 "},
        {"prefix, suffix and offsets",
         [](TPrintSettings& s) {
             s.SetPageNr(ppBottomCenter); s.SetPagePrefix("Page"); s.SetPageSuffix("end");
             // The two offsets act separately: page 1 plus 10 prints as 11, while the 6 pages plus
             // 1 print as 7. The number shown may therefore exceed the total.
             s.SetPageNumberOffset(10); s.SetMaxPagesOffset(1);
         },
         1, false, ppBottomCenter, " Page 11/7 end"},
        {"no separator: the number alone",
         [](TPrintSettings& s) { s.SetPageNr(ppTopCenter); s.SetPageNumSep(QString()); s.SetPageNumberOffset(10); },
         1, true, ppTopCenter, "  11 "},
        {"date format", [](TPrintSettings& s) { s.SetDate(ppBottomLeft); s.SetDateFormat("yyyy-mm-dd"); },
         3, false, ppBottomLeft, "2024-03-05 "},
        {"title text", [](TPrintSettings& s) { s.SetTitle(ppTopCenter); s.SetTitleText("Drive A"); },
         1, true, ppTopCenter, " Drive A"},
    };
    for (const Case& c : cases) {
        TProStringGrid g;
        TPrintSettings& s = *g.PrintSettings();
        s.SetHeaderSize(100);
        s.SetFooterSize(80);
        s.SetLeftSize(50);
        s.SetRightSize(60);
        c.Set(s);
        g.SetColCount(2);
        g.SetRowCount(6);
        // Asking for a page after each row turns the 6 rows into 6 pages, which fixes the total in
        // the expected texts.
        g.OnPrintNewPage = [](TProStringGrid*, int, bool& NewPage) { NewPage = true; }; // one row a page
        TRecordingPrintCanvas rec(254);
        g.PrintGridRect = {0, 0, 1, 5};
        g.PrintPageRect = QRect(QPoint(0, 0), QPoint(kPageW, kPageH));
        const int pages = BuildPages(g, rec, prCalcPrint, -1, false);
        ASSERT_EQ(pages, 6) << c.Name;
        g.PrintPageFrom = g.PrintPageTo = c.Page;
        g.PrintPageRect = QRect(QPoint(0, 0), QPoint(kPageW, kPageH));
        BuildPages(g, rec, prPrint, pages, false);

        TRecordingPrintCanvas m(254);
        TPrintFont f;
        platform::Font& font = c.Top ? s.HeaderFont() : s.FooterFont();
        f.Name = font.Name();
        f.Height = g.MapFontHeight(font.Size());
        m.SetFont(f);
        TRecordingPrintCanvas pf(254);
        TPrintFont printFont;
        printFont.Name = s.Font().Name();
        printFont.Height = g.MapFontHeight(s.Font().Size());
        pf.SetFont(printFont);
        // An eighth of the text height of the body font, not of the footer font, lies between the
        // footer and what stands above it, so both fonts have to be measured.
        const int gap = pf.TextHeight() >> 3;
        const int y = c.Top ? -100 : -kPageH + m.TextHeight() + gap + 80;
        const int w = m.TextWidth(c.Expected);
        // Left lines start at the left margin of 50. Right lines end 20 pixels inside the right
        // margin of 60. Centred lines are centred on the whole sheet and take no notice of the
        // margins.
        const int x = (c.Pos == ppTopLeft || c.Pos == ppBottomLeft) ? 50
                    : (c.Pos == ppTopRight || c.Pos == ppBottomRight) ? kPageW - w - 20 - 60
                    : (kPageW - w) / 2;
        bool found = false;
        for (const auto& t : rec.Texts)
            if (t.Text == c.Expected) {
                found = true;
                EXPECT_EQ(t.X, x) << c.Name;
                EXPECT_EQ(t.Y, y) << c.Name;
            }
        // Gathers what was drawn for the failure message only, as a composed line that differs by
        // one blank is hard to find otherwise.
        QString all;
        for (const auto& t : rec.Texts)
            all += QLatin1Char('"') + t.Text + QLatin1String("\" ");
        EXPECT_TRUE(found) << c.Name << ": \"" << c.Expected.toStdString() << "\" not drawn in " << all.toStdString();
    }
}

TEST_F(PrintPagesTest, FurtherTitleLinesStandBelowTheTitleAndTitleNoneDrawsNothing)
{
    ps.SetHeaderSize(100);
    ps.SetTitle(ppTopCenter);
    ps.SetTitleText("Main");
    // The title text takes the first line's place, so the list's entry "first" is not drawn there.
    // An entry with index i stands i text heights lower: "second" at -100 - th, "third" at -100 -
    // 2 * th.
    ps.SetTitleLines({"first", "second", "third"});
    Draw();
    const int th = GhHeight(ps.HeaderFont());
    ASSERT_EQ(TextsAt(-100).size(), 1u);
    EXPECT_EQ(TextsAt(-100)[0].Text, " Main");
    ASSERT_EQ(TextsAt(-100 - th).size(), 1u);
    EXPECT_EQ(TextsAt(-100 - th)[0].Text, "second");
    ASSERT_EQ(TextsAt(-100 - 2 * th).size(), 1u);
    EXPECT_EQ(TextsAt(-100 - 2 * th)[0].Text, "third");

    ps.SetTitle(ppNone);
    ps.SetTitleLines({"<b>html</b>"});
    Draw();
    for (const auto& t : canvas.Texts)
        EXPECT_FALSE(t.Text.contains("Main") || t.Text.contains("html") || t.Text.contains("second"));
}

TEST_F(PrintPagesTest, StripsAreNumberedPageWithinStripThenStrip)
{
    Fill(8, 6);
    // Keeps the widths set below; with automatic sizing the columns would follow their short texts
    // and might fit on one strip.
    ps.SetNoAutoSize(true);
    for (int c = 0; c < 8; ++c)
        grid.SetColWidths(c, 200); // about 52 mm each: three or so a strip
    ps.SetPageNr(ppBottomRight);
    grid.OnPrintNewPage = [](TProStringGrid*, int ARow, bool& NewPage) { NewPage = ARow == 3; };
    const int pages = Draw();
    QStringList numbers;
    // The cell texts hold no hyphen, so this picks out the page numbers alone. A strip is finished
    // before the next begins: the break at row 3 makes two pages of each strip, hence 1-1, 2-1 and
    // then 1-2, 2-2.
    for (const auto& t : canvas.Texts)
        if (t.Text.contains('-'))
            numbers << t.Text.trimmed();
    ASSERT_GE(pages, 4);
    ASSERT_EQ(numbers.size(), pages);
    EXPECT_EQ(numbers.mid(0, 4), QStringList({"1-1", "2-1", "1-2", "2-2"}));
}

TEST_F(PrintPagesTest, BreaksAskedAfterEachRowGiveOnePagePerRowAndNoEmptyLastPage)
{
    struct Case {
        std::function<bool(int)> BreakAfter;
        int Pages;
    };
    const Case cases[] = {
        {[](int) { return true; }, 6},          // also after the last row: no seventh page
        {[](int r) { return r == 6; }, 1},      // only after the last row
        {[](int r) { return r == 2; }, 2},
        {[](int) { return false; }, 1},
    };
    for (const Case& c : cases) {
        grid.OnPrintNewPage = [&](TProStringGrid*, int ARow, bool& NewPage) { NewPage = c.BreakAfter(ARow); };
        int done = 0;
        grid.OnPrintPageDone = [&](TProStringGrid*, QPainter*, int, int, int, int, int) { ++done; };
        EXPECT_EQ(Count(), c.Pages);
        Draw();
        // Count has run twice by now, once above and once inside Draw, yet the event has come once
        // per page, so it belongs to the drawing pass alone.
        EXPECT_EQ(done, c.Pages);
    }
}

TEST_F(PrintPagesTest, CountingAndDrawingBreakAtTheSameRows)
{
    Fill(3, 200);
    // One row higher than the rest makes the page breaks uneven, which would show a counting pass
    // that measures rows differently from the drawing pass.
    grid.SetCells(1, 40, "tall\nthree\nlines");
    grid.SetMultilinecells(true);
    const int pages = Draw(); // every page at once
    ASSERT_GT(pages, 2) << "row step " << (canvas.Texts[3].Y - canvas.Texts[0].Y);
    std::map<QString, int> yAll;
    for (const auto& t : canvas.Texts)
        yAll[t.Text] = t.Y;
    std::set<QString> seen;
    for (int p = 1; p <= pages; ++p) {
        // Draws each page on its own and compares with the run over every page: a cell must keep
        // its height on the page and turn up on one page only. The insert reports false for a text
        // seen before, which is how a row drawn on two pages is noticed.
        EXPECT_EQ(Draw(p, p), pages);
        const QStringList cells = CellTexts();
        EXPECT_FALSE(cells.isEmpty()) << "page " << p;
        for (const auto& t : canvas.Texts) {
            if (!QRegularExpression("^r\\d+c\\d+$").match(t.Text).hasMatch())
                continue;
            EXPECT_TRUE(seen.insert(t.Text).second) << t.Text.toStdString() << " on two pages";
            EXPECT_EQ(t.Y, yAll[t.Text]) << t.Text.toStdString();
        }
    }
    EXPECT_EQ(seen.size(), 200u * 3 - 1); // every cell once (one holds the three lines)
}

TEST_F(PrintPagesTest, APageRangeDrawsOnlyItsPages)
{
    grid.OnPrintNewPage = [](TProStringGrid*, int, bool& NewPage) { NewPage = true; };
    ps.SetPageNr(ppTopRight);
    std::vector<int> started;
    grid.OnPrintPageDone = [&](TProStringGrid*, QPainter*, int, int, int LastPage, int, int) { started.push_back(LastPage); };
    int printerPages = 0;
    Count();
    grid.PrintPageFrom = grid.PrintPageTo = 3;
    Page();
    canvas.Clear();
    // Uses the job class directly, since the hook for a new printer sheet is set on the job. Pages
    // before the range are still laid out, so the run returns 6 and the drawn number reads 3/6
    // although one page is drawn.
    TPrintJob job(grid, canvas, prPrint, 6, false);
    job.NewPrinterPage = [&] { ++printerPages; };
    EXPECT_EQ(job.Run(), 6);
    EXPECT_EQ(printerPages, 0); // page 3 goes on the document's first sheet, none after it
    EXPECT_EQ(CellTexts(), QStringList({"r2c0", "r2c1", "r2c2"}));
    ASSERT_EQ(TextsAt(-ps.HeaderSize()).size(), 1u);
    EXPECT_EQ(TextsAt(-ps.HeaderSize())[0].Text, "  3/6 ");
}

TEST_F(PrintPagesTest, FitToPage)
{
    struct Case {
        TFitToPage Fit;
        int ColWidth; // screen pixels
        bool AllowCustom;
        bool Scaled;
    };
    // The permission from the event decides only for fpCustom, as its two rows with a width of 400
    // show. At 96 dots per inch a column of 400 comes to 1048 pixels, and three of them are wider
    // than the 1800 between the margins.
    const Case cases[] = {
        {fpShrink, 60, true, false},  // narrow: kept
        {fpShrink, 400, true, true},  // wide: shrunk
        {fpGrow, 400, true, false},   // wide: kept
        {fpGrow, 60, true, true},     // narrow: grown
        {fpAlways, 60, true, true},
        {fpCustom, 400, false, false},
        {fpCustom, 400, true, true},
        {fpNever, 400, true, false},
    };
    for (const Case& c : cases) {
        ps.SetNoAutoSize(true);
        ps.SetFitToPage(c.Fit);
        ps.SetLeftSize(100);
        ps.SetRightSize(100);
        for (int col = 0; col < 3; ++col)
            grid.SetColWidths(col, c.ColWidth);
        grid.OnFitToPage = [&](TProStringGrid*, double&, bool& Allow) { Allow = c.AllowCustom; };
        Count();
        // The printed width leaves out 4 of the screen pixels and turns the rest from screen to
        // canvas dots: at 96 dpi a column of 60 gives 56 * 254 / 96, rounded to 148.
        const int natural = static_cast<int>(std::lround((c.ColWidth - 4) * 254.0 / grid.logicalDpiX()));
        const int S = ps.ColumnSpacing() + 20;
        if (!c.Scaled) {
            EXPECT_EQ(grid.PrintColWidths[0], natural) << c.Fit << " " << c.ColWidth;
        } else {
            // Each column takes its width and the spacing S. Scaled columns have to fill the 1800
            // pixels between the margins, less at most one pixel for each of the three widths that
            // are cut to whole numbers.
            const int total = 3 * (grid.PrintColWidths[0] + S);
            EXPECT_NE(grid.PrintColWidths[0], natural) << c.Fit << " " << c.ColWidth;
            EXPECT_LE(total, kPageW - 200) << c.Fit;
            EXPECT_GE(total, kPageW - 200 - 3) << c.Fit; // widths are truncated
        }
    }
}

TEST_F(PrintPagesTest, AMergedAreaIsPaintedOnceAcrossItsColumnsAndRowSteps)
{
    Fill(3, 4);
    grid.SetCells(0, 1, "merged");
    grid.MergeCells(0, 1, 2, 2);
    ps.SetBorders(pbSingle);
    Draw();
    int mergedTexts = 0;
    for (const auto& t : canvas.Texts)
        mergedTexts += t.Text == "merged";
    EXPECT_EQ(mergedTexts, 1);
    const int S = ps.ColumnSpacing() + 20;
    // A merged area covers both columns together with the spacing of each, and no plain cell is
    // that wide, so the width alone finds its fill among the others.
    const int w = grid.PrintColWidths[0] + S + grid.PrintColWidths[1] + S;
    int wide = 0;
    for (const auto& f : canvas.Fills)
        if (f.R.Right - f.R.Left == w) {
            ++wide;
            // two row steps high: twice the step of a plain row (the rows are alike)
            const int step = canvas.Fills[0].R.Top - canvas.Fills[0].R.Bottom;
            EXPECT_EQ(f.R.Top - f.R.Bottom, 2 * step);
        }
    EXPECT_EQ(wide, 1);
    // the three covered cells draw no background: 12 cells, 3 covered
    EXPECT_EQ(canvas.Fills.size(), 9u);
}

TEST_F(PrintPagesTest, BorderSidesFollowTheBordersSetting)
{
    struct Case {
        TPrintBorders Borders;
        bool Horizontal, Vertical;
        // A value of 1 is the line under the table only. With 4 and 5 there is also a frame around
        // the page, which brings vertical lines even where the cells have none.
        int Outline; // page outline lines
    };
    const Case cases[] = {
        {pbNoborder, false, false, 0}, {pbSingle, true, true, 0},
        {pbHorizontal, true, false, 1}, {pbVertical, false, true, 0},
        {pbAroundVertical, false, true, 4}, {pbAroundHorizontal, true, false, 5},
    };
    for (const Case& c : cases) {
        ps.SetBorders(c.Borders);
        Draw();
        int horizontal = 0, vertical = 0;
        for (const auto& l : canvas.Lines)
            ++(l.Y0 == l.Y1 ? horizontal : vertical);
        const int cells = 18;
        EXPECT_EQ(horizontal > 0, c.Horizontal || c.Outline > 0) << c.Borders;
        EXPECT_EQ(vertical > 0, c.Vertical || c.Outline == 4 || c.Outline == 5) << c.Borders;
        if (c.Borders == pbHorizontal) {
            // Cells do not share an edge: each of the 18 draws its own top and bottom, so 36 lines
            // and the closing one make 37.
            EXPECT_EQ(horizontal, 2 * cells + 1) << "top and bottom of every cell and the line under the table";
        }
        if (c.Borders == pbVertical) {
            EXPECT_EQ(vertical, 2 * cells);
        }
        if (c.Borders == pbAroundVertical) {
            EXPECT_EQ(horizontal, 2); // the outline's top and bottom only
            EXPECT_EQ(vertical, 2 * cells + 2);
        }
    }
}

TEST_F(PrintPagesTest, FixedRowsRepeatFromTheSecondPage)
{
    Fill(2, 9);
    grid.SetFixedRows(2);
    grid.SetCells(0, 0, "head0");
    grid.SetCells(0, 1, "head1");
    ps.SetRepeatFixedRows(true);
    // The second page opens with row 5, behind the two repeated rows. On the first page the fixed
    // rows are ordinary rows of the table and must not be drawn a second time as repeated ones.
    grid.OnPrintNewPage = [](TProStringGrid*, int ARow, bool& NewPage) { NewPage = ARow == 5; };
    EXPECT_EQ(Draw(1, 1), 2);
    EXPECT_EQ(std::count_if(canvas.Texts.begin(), canvas.Texts.end(), [](auto& t) { return t.Text == "head0"; }), 1);
    Draw(2, 2);
    std::vector<QString> order;
    for (const auto& t : canvas.Texts)
        if (t.Text.startsWith("head") || t.Text.endsWith("c0"))
            order.push_back(t.Text);
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], "head0");
    EXPECT_EQ(order[1], "head1");
    EXPECT_EQ(order[2], "r5c0");
}

TEST_F(PrintPagesTest, DegenerateLayoutsEnd)
{
    Fill(3, 5);
    // The range is left, top, right, bottom, and a right column below the left one means no
    // columns. That gives no page at all, whereas an empty row range below still gives one.
    grid.PrintGridRect = {2, 0, 1, 4}; // no columns
    grid.PrintPageRect = QRect(QPoint(0, 0), QPoint(kPageW, kPageH));
    EXPECT_EQ(BuildPages(grid, canvas, prCalcPrint, -1, false), 0);

    grid.PrintGridRect = {0, 3, 2, 2}; // no rows: one outline page per strip
    grid.PrintPageRect = QRect(QPoint(0, 0), QPoint(kPageW, kPageH));
    EXPECT_EQ(BuildPages(grid, canvas, prCalcPrint, -1, false), 1);

    struct Case {
        int W, H, Margin, FontSize;
    };
    // None of these sheets has room for a row: no area, margins larger than the page, a huge font,
    // a sheet of one millimetre. Layout can only end if a page takes at least one row even when it
    // does not fit, which bounds the count at 5 rows times 3 strips.
    for (const Case& c : {Case{0, 0, 0, 10}, Case{kPageW, kPageH, 5000, 10}, Case{kPageW, kPageH, 0, 2000},
                          Case{10, 10, 0, 10}}) {
        ps.SetHeaderSize(c.Margin);
        ps.SetFooterSize(c.Margin);
        ps.SetRowSpacing(c.Margin);
        ps.SetUseDisplayFont(false);
        ps.Font().SetSize(c.FontSize);
        pageW = c.W;
        pageH = c.H;
        const int pages = Count();
        EXPECT_GE(pages, 1);
        EXPECT_LE(pages, 5 * 3) << "at worst one row per page in each strip";
        // A scale worked out for one job must not stay behind, as MapFontHeight would use it for
        // the next.
        EXPECT_EQ(grid.PrintScale, 1.0);
    }
}

TEST_F(PrintPagesTest, CancelEndsAfterTheCurrentPage)
{
    grid.OnPrintNewPage = [](TProStringGrid*, int, bool& NewPage) { NewPage = true; };
    grid.OnPrintCancel = [](TProStringGrid*, int PageNr, bool& Cancel) { Cancel = PageNr == 2; };
    Count();
    Page();
    canvas.Clear();
    grid.PrintPageFrom = 1;
    grid.PrintPageTo = 6;
    // The page on which the cancel is asked for is still completed: the run returns 2, and 2 pages
    // of 3 cells give the 6 texts.
    EXPECT_EQ(BuildPages(grid, canvas, prPrint, 6, false), 2);
    EXPECT_EQ(CellTexts().size(), 6);
}

TEST_F(PrintPagesTest, HtmlCellsAndTheHtmlTitleGoThroughTheRendererUnclipped)
{
    struct Call {
        QString Text;
        QRect Rect;
        bool Measure;
    };
    std::vector<Call> calls;
    // Stands in for the HTML renderer: it notes each call, reports an extent of 40 by 30 and
    // returns true for having handled the text. The engine calls it once to measure and again to
    // draw, told apart by MeasureOnly.
    SetHTMLRenderer([&](QPainter*, const THTMLDrawArgs& Args, THTMLDrawResult& Result) {
        calls.push_back({Args.Text, Args.Rect, Args.MeasureOnly});
        Result.XSize = 40;
        Result.YSize = 30;
        return true;
    });
    grid.SetCells(1, 2, "<b>bold</b> cell");
    ps.SetTitle(ppTopLeft);
    ps.SetTitleLines({"<i>Drive</i>", " report"});
    QImage img(400, 500, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    grid.PrintPreview(&p, img.rect());
    p.end();
    // The renderer is shared beyond this grid and its lambda refers to the local list, so it has
    // to be taken out before the test returns.
    SetHTMLRenderer({});
    bool measured = false, drawn = false, title = false;
    for (const Call& c : calls) {
        if (c.Text == "<b>bold</b> cell") {
            // Measuring is done in a rectangle large enough that it sets no limit, so the extent
            // is that of the text and not of the cell.
            measured |= c.Measure && c.Rect.width() == 65535 && c.Rect.height() == 65535;
            drawn |= !c.Measure;
        }
        // The title lines are joined without a separator, so the blank before "report" has to be
        // part of the second entry.
        if (c.Text == "<i>Drive</i> report") {
            title = true;
            EXPECT_GT(c.Rect.height(), 100) << "a title in a rectangle of no height is not clipped";
        }
    }
    EXPECT_TRUE(measured);
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(title);
    // the measured extent (40 x 30 pixels at 96 dpi) sizes the column
    EXPECT_GE(grid.PrintColWidths[1], static_cast<int>(40 * 254 / 96));
}

TEST_F(PrintPagesTest, SelectedOnlyPrintsTheSelectedRowsAndColumns)
{
    Fill(4, 6);
    struct Case {
        bool Disjunct;
        QStringList Cells;
    };
    for (const Case& c : {Case{false, {"r2c1", "r2c2", "r3c1", "r3c2"}}, Case{true, {"r1c0", "r1c1", "r1c2", "r1c3",
                                                                                       "r4c0", "r4c1", "r4c2", "r4c3"}}}) {
        grid.MouseActions()->SetDisjunctRowSelect(c.Disjunct);
        if (c.Disjunct) {
            grid.ClearRowSelect();
            grid.SetRowSelect(1, true);
            grid.SetRowSelect(4, true);
            // With separately selected rows, the rows come from the row selection and the columns
            // from the selected range. The range spans rows 0 to 5 here, yet only rows 1 and 4 are
            // printed.
            grid.SelectRange(0, 3, 0, 5); // every column in the selection
        } else {
            grid.SelectRange(1, 2, 2, 3);
        }
        Page();
        // The last argument limits printing to the selection and has to be the same in both
        // passes, or the total would not fit the pages drawn.
        const int pages = BuildPages(grid, canvas, prCalcPrint, -1, true);
        grid.PrintPageFrom = 1;
        grid.PrintPageTo = pages;
        Page();
        canvas.Clear();
        BuildPages(grid, canvas, prPrint, pages, true);
        EXPECT_EQ(CellTexts(), c.Cells) << c.Disjunct;
    }
}

TEST_F(PrintPagesTest, GraphicsPrintOnlyWithPrintGraphicsAndTakeTheirPlaceBeforeTheText)
{
    grid.AddCheckBox(0, 1, true, false);
    for (bool printGraphics : {false, true}) {
        ps.SetPrintGraphics(printGraphics);
        Draw();
        ASSERT_EQ(canvas.Images.size(), printGraphics ? 1u : 0u);
        if (!printGraphics)
            continue;
        // The image takes its place first and the text moves right of it. Top is greater than
        // Bottom because heights run downwards as negative numbers.
        const TLogRect box = canvas.Images[0];
        for (const auto& t : canvas.Texts)
            if (t.Text == "r1c0") {
                EXPECT_GE(t.X, box.Right) << "the text starts right of the check box";
            }
        EXPECT_GT(box.Right - box.Left, 0);
        EXPECT_GT(box.Top - box.Bottom, 0);
    }
}

TEST_F(PrintPagesTest, RichTextCellsAreMeasuredByTheirPlainTextAndDrawnOnAPainter)
{
    grid.SetCells(1, 2, "{\\rtf1\\ansi a rather long rich text line}");
    Count();
    const int richWidth = grid.PrintColWidths[1];
    grid.SetCells(1, 2, "a rather long rich text line");
    Count();
    // The column must come out as wide as for the bare text; measuring the markup would make it
    // wider.
    EXPECT_EQ(richWidth, grid.PrintColWidths[1]);
    grid.SetCells(1, 2, "{\\rtf1\\ansi a rather long rich text line}");
    QImage img(400, 500, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    grid.PrintPreview(&p, img.rect());
    p.end();
    EXPECT_EQ(grid.PrintPageNum, 1);
}

// --- on a real printer and a real painter --------------------------------------------------------

int PdfPageCount(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int n = 0;
    // Counts the page objects; the lookahead leaves out "/Pages", the nodes of the page tree.
    // Latin-1 maps every byte to one character, so the binary parts of the file do no harm to the
    // search.
    auto it = QRegularExpression("/Type\\s*/Page(?!s)").globalMatch(QString::fromLatin1(f.readAll()));
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

TEST_F(PrintPagesTest, APdfHoldsExactlyThePagesCounted)
{
    QTemporaryDir dir;
    Fill(12, 150);
    ps.SetPageNr(ppBottomRight);
    ps.SetTitle(ppTopLeft);
    ps.SetTitleText("Drive parameters");
    ps.SetHeaderSize(100);
    ps.SetLeftSize(100);
    ps.SetRightSize(100);
    ps.SetFooterSize(100);
    ps.SetRepeatFixedCols(true);
    grid.SetFixedCols(1);
    for (int c = 1; c < 12; ++c)
        grid.SetCells(c, 0, QStringLiteral("a wider column %1").arg(c));
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setOutputFileName(dir.filePath("grid.pdf"));
    grid.SetPrinter(printer);
    int counted = -1;
    // Receives the total before the first page is drawn and may change the range through the two
    // references, as the later handlers do.
    grid.OnPrintStart = [&](TProStringGrid*, int NrOfPages, int&, int&) { counted = NrOfPages; };
    grid.Print();
    ASSERT_GT(counted, 2);
    EXPECT_EQ(grid.PrintPageNum, counted);
    EXPECT_EQ(PdfPageCount(dir.filePath("grid.pdf")), counted);
    // The folder is deleted at the end of the test, so a copy is kept when the variable names a
    // place for it. QFile::copy does not replace a file that is already there.
    if (qEnvironmentVariableIsSet("TORQUIN_PRINT_PDF"))
        QFile::copy(dir.filePath("grid.pdf"), qEnvironmentVariable("TORQUIN_PRINT_PDF"));

    printer->setOutputFileName(dir.filePath("one.pdf"));
    grid.OnPrintStart = [](TProStringGrid*, int, int& From, int& To) { From = To = 2; };
    grid.Print();
    EXPECT_EQ(PdfPageCount(dir.filePath("one.pdf")), 1);

    printer->setOutputFileName(dir.filePath("none.pdf"));
    // A range from the event with its start behind its end is a silent refusal: nothing raises and
    // no file is made.
    grid.OnPrintStart = [](TProStringGrid*, int, int& From, int& To) { From = 3; To = 2; };
    grid.Print();
    EXPECT_FALSE(QFile::exists(dir.filePath("none.pdf")));
}

TEST_F(PrintPagesTest, APrinterThatCannotStartRaises)
{
    auto printer = std::make_shared<QPrinter>();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName("/nonexistent-folder/x/grid.pdf");
    grid.SetPrinter(printer);
    EXPECT_THROW(grid.Print(), EProGridError);
}

// The print dialog's "Pages from ... to" (set on the grid's printer) prints those pages and no
// other; the host's OnPrintStart sees that range; a range that holds none of the pages raises
// with the reason and prints nothing. The job carries a name even where JobName is empty.
TEST_F(PrintPagesTest, ThePrintDialogsPageRangeIsPrinted)
{
    QTemporaryDir dir;
    Fill(4, 150);
    ps.SetPageNr(ppBottomRight);
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageSize(QPageSize(QPageSize::A4));
    grid.SetPrinter(printer);
    printer->setOutputFileName(dir.filePath("all.pdf"));
    int pages = 0;
    grid.OnPrintStart = [&](TProStringGrid*, int NrOfPages, int&, int&) { pages = NrOfPages; };
    grid.Print();
    ASSERT_GE(pages, 3);
    EXPECT_FALSE(printer->docName().isEmpty());
    const struct {
        int from, to, printed, seenFrom, seenTo;
    } cases[] = {{2, 2, 1, 2, 2}, {2, pages, pages - 1, 2, pages}, {1, pages + 5, pages, 1, pages}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        const QString file = dir.filePath(QStringLiteral("range%1-%2.pdf").arg(c.from).arg(c.to));
        printer->setOutputFileName(file);
        printer->setPrintRange(QPrinter::PageRange);
        printer->setFromTo(c.from, c.to);
        int seenFrom = -1, seenTo = -1;
        grid.OnPrintStart = [&](TProStringGrid*, int, int& From, int& To) { seenFrom = From, seenTo = To; };
        grid.Print();
        EXPECT_EQ(PdfPageCount(file), c.printed);
        EXPECT_EQ(seenFrom, c.seenFrom);
        EXPECT_EQ(seenTo, c.seenTo);
    }
    printer->setOutputFileName(dir.filePath("none.pdf"));
    // The printer is still set to a page range by the loop above. A range that lies wholly beyond
    // the last page is not cut but raises, and the message names how many pages there are.
    printer->setFromTo(pages + 1, pages + 2);
    grid.OnPrintStart = nullptr;
    try {
        grid.Print();
        ADD_FAILURE() << "a range beyond the pages printed";
    } catch (const EProGridError& e) {
        EXPECT_TRUE(QString(e.what()).contains(QStringLiteral("%1 page").arg(pages))) << e.what();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("none.pdf")));
}

// A job the print system refuses, or that cannot be spooled, raises with its reason; on a print
// system of the test's own.
TEST_F(PrintPagesTest, AJobThePrintSystemRefusesRaisesWithItsReason)
{
    testsupport::CupsScheduler cups;
    if (!cups.Running())
        GTEST_SKIP() << qPrintable(cups.Why());
    ASSERT_TRUE(cups.AddQueue(QStringLiteral("Closed"))) << qPrintable(cups.Why());
    ASSERT_TRUE(cups.Refuse(QStringLiteral("Closed"), QStringLiteral("paper jam"))) << qPrintable(cups.Why());
    ASSERT_TRUE(cups.AddQueue(QStringLiteral("Office"))) << qPrintable(cups.Why());
    Fill(4, 20);
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    grid.SetPrinter(printer);
    QTemporaryDir dir;
    // A null array means the variable was not set, which differs from set but empty. The loop
    // below relies on this to remove the variable again instead of leaving it empty.
    const QByteArray oldTemp = qgetenv("TMPDIR");
    const struct {
        const char* queue;
        QByteArray temp;
        QString reason;
    } cases[] = {
        {"Closed", oldTemp, QStringLiteral("does not accept jobs")},
        {"Office", QFile::encodeName(dir.filePath("missing")), QStringLiteral("no spool file can be made")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.queue);
        printer->setPrinterName(QString::fromLatin1(c.queue));
        // Makes sure the printer took the queue's name, as the job would otherwise go somewhere
        // else and the reason would mean nothing.
        ASSERT_EQ(printer->printerName(), QString::fromLatin1(c.queue));
        qputenv("TMPDIR", c.temp);
        QString reason;
        try {
            grid.Print();
        } catch (const EProGridError& e) {
            reason = QString::fromUtf8(e.what());
        }
        // Put back before the check, so later cases and tests find the old folder for temporary
        // files. If Print does not raise, the reason stays empty and the check fails.
        qputenv("TMPDIR", oldTemp);
        if (oldTemp.isNull())
            qunsetenv("TMPDIR");
        EXPECT_TRUE(reason.contains(c.reason) && reason.contains(QString::fromLatin1(c.queue))) << qPrintable(reason);
    }
}

TEST_F(PrintPagesTest, APreviewShowsTheChosenPageOnAnImage)
{
    Fill(6, 80);
    grid.SetCells(2, 3, "a much longer text in one cell");
    ps.SetPageNr(ppBottomRight);
    ps.SetTitle(ppTopCenter);
    ps.SetTitleText("Parameter list");
    ps.SetDate(ppTopLeft);
    ps.SetHeaderSize(100);
    ps.SetFooterSize(100);
    ps.SetLeftSize(100);
    ps.SetRightSize(100);
    grid.SetFixedRows(1);
    ps.SetRepeatFixedRows(true);
    QImage img(794, 1123, QImage::Format_ARGB32_Premultiplied); // A4 at 96 dpi
    // A new QImage holds undefined pixels, so it has to be filled with white before the dark ones
    // can be counted.
    img.fill(Qt::white);
    QPainter p(&img);
    grid.SetPreviewPage(2);
    grid.PrintPreview(&p, img.rect());
    p.end();
    EXPECT_GE(grid.PrintPageNum, 2);
    EXPECT_EQ(grid.PrintPageFrom, 2);
    if (qEnvironmentVariableIsSet("TORQUIN_PRINT_PNG"))
        img.save(qEnvironmentVariable("TORQUIN_PRINT_PNG"));
    // Looks at every second pixel in both directions, a quarter of the image. The limit of 500
    // only tells a page with text from a blank one and says nothing about the layout.
    int dark = 0;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2)
            dark += qGray(img.pixel(x, y)) < 128;
    EXPECT_GT(dark, 500);

    // PrintDraw draws page 1 into the rectangle it is given and reports one page.
    QImage small(300, 200, QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::white);
    QPainter q(&small);
    grid.PrintDraw(&q, small.rect());
    q.end();
    EXPECT_EQ(grid.PrintPageNum, 1);
}

} // namespace
