/*
 * Splits a grid's print range into pages, with one walk serving both the counting and the drawing
 * passes. Run measures the fonts and the page, finds and scales the column widths, and then cuts
 * the columns into strips that fit the page width; each strip runs through all rows and breaks
 * into pages by height. Lengths are in 0.1 mm, with y at 0 on the top edge and falling to the
 * negative H at the foot. Column widths, column positions and the page range live in the grid's
 * Print fields, so those must be set before a job runs and are overwritten by it. P counts pages
 * from 0 across all strips, while the range and the events count from 1.
 */
#include "components/grid/print/PrintPages.h"

#include <algorithm>
#include <cmath>

namespace {
// Keeps PrintScale, the canvas font and pen as the caller left them on every way out.
class TPrintJobRestore {
public:
    // Takes copies of the font and pen, so it has to be built before SetUp changes them.
    TPrintJobRestore(TProStringGrid& g, TPrintCanvas& c) : FGrid(g), FCanvas(c), FFont(c.Font()), FPen(c.Pen()) {}
    ~TPrintJobRestore()
    {
        FGrid.PrintScale = 1.0;
        FCanvas.SetFont(FFont);
        FCanvas.SetPen(FPen);
    }

private:
    TProStringGrid& FGrid;
    TPrintCanvas& FCanvas;
    TPrintFont FFont;
    TPrintPen FPen;
};

bool IsTopPosition(TPrintPosition p) { return p == ppTopLeft || p == ppTopRight || p == ppTopCenter; }
bool IsBottomPosition(TPrintPosition p) { return p == ppBottomLeft || p == ppBottomRight || p == ppBottomCenter; }
} // namespace

int BuildPages(TProStringGrid& Grid, TPrintCanvas& Canvas, TPrintMethod Method, int MaxPages, bool SelectedOnly)
{
    return TPrintJob(Grid, Canvas, Method, MaxPages, SelectedOnly).Run();
}

TPrintJob::TPrintJob(TProStringGrid& Grid, TPrintCanvas& Canvas, TPrintMethod Method_, int MaxPages_,
                     bool SelectedOnly_)
    : G(Grid), C(Canvas), PS_(*Grid.PrintSettings()), Method(Method_), MaxPages(MaxPages_),
      SelectedOnly(SelectedOnly_)
{
}

// Page counts from 1 and both ends of the range are included.
bool TPrintJob::PageDrawn(int Page) const
{
    return Draws() && Page >= G.PrintPageFrom && Page <= G.PrintPageTo;
}

int TPrintJob::ColWidth(int ACol) const
{
    return ACol >= 0 && ACol < static_cast<int>(G.PrintColWidths.size()) ? G.PrintColWidths[ACol] : 0;
}

// Without the filter every row passes. With it, separately marked rows are asked for one by one;
// otherwise the row must lie within the current selection, ends included.
bool TPrintJob::PrintRowTest(int ARow)
{
    if (!SelectedOnly)
        return true;
    TMouseActions& ma = *G.MouseActions();
    if (ma.DisjunctRowSelect()) {
        // With persistent row selection the marks are looked up under the mapped row, so the
        // bounds check below must test the mapped number, not ARow.
        const int row = ma.RowSelectPersistent() ? G.RemapRowInv(ARow) : ARow;
        return row >= 0 && row < G.GetAllRowCount() && G.GetRowSelect(row);
    }
    const TGridRect sel = G.Selection();
    return ARow >= sel.Top && ARow <= sel.Bottom;
}

bool TPrintJob::PrintColTest(int ACol)
{
    if (!SelectedOnly)
        return true;
    if (G.MouseActions()->DisjunctColSelect())
        return ACol >= 0 && ACol < G.ColCount() && G.GetColSelect(ACol);
    const TGridRect sel = G.Selection();
    return ACol >= sel.Left && ACol <= sel.Right;
}

TPrintFont TPrintJob::MappedFont(const platform::Font& Font) const
{
    TPrintFont f;
    f.Name = Font.Name();
    f.Height = G.MapFontHeight(Font.Size());
    f.Style = Font.Style();
    f.Color = Font.Color();
    return f;
}

TPrintFont TPrintJob::MappedFont(const TGridFont& Font) const
{
    TPrintFont f;
    f.Name = Font.Name;
    f.Height = G.MapFontHeight(Font.Size);
    f.Style = Font.Style;
    f.Color = Font.Color;
    return f;
}

// Sets the units and text heights that all later steps use. At a screen resolution of 96 dpi, K is
// 254 / 96 = 2.65 tenths of a millimetre per pixel, and R is 6.25 for a canvas of 600 dpi.
void TPrintJob::SetUp()
{
    const int screenDpi = G.logicalDpiX() > 0 ? G.logicalDpiX() : platform::PixelsPerInch;
    R = static_cast<double>(C.Dpi()) / screenDpi;
    K = 254.0 / screenDpi;
    G.PrintScale = 1.0;
    // pbDouble is told apart by the thicker pen; Outline draws its lines once, like the others.
    C.SetPen({platform::clBlack, PS_.BorderStyle(), PS_.Borders() == pbDouble ? 10 : 2});

    C.SetFont(MappedFont(PS_.HeaderFont()));
    Hh = C.TextHeight();
    C.SetFont(MappedFont(PS_.FooterFont()));
    Fh = C.TextHeight();
    // Set last on purpose: the table's font stays on the canvas for what follows.
    C.SetFont(MappedFont(PS_.Font()));
    Tb = C.TextHeight();
    Gap = static_cast<qint16>(Tb) >> 3;

    // The page: the printer's and PrintDraw's page in 0.1 mm; a preview's rectangle was turned
    // into 0.1 mm by its entry point. PrintPageRect holds (0, 0, width, height).
    const QRect& pr = G.PrintPageRect;
    W = pr.right() - pr.left();
    // Turns the page height negative: a rectangle of (0, 0, 2000, 2900) gives W = 2000 and H =
    // -2900.
    H = -pr.bottom() - pr.top();
    G.PrintArea = QRect(QPoint(0, 0), QPoint(W, H));
    S = PS_.UseFixedWidth() ? 0 : PS_.ColumnSpacing() + 20;
}

void TPrintJob::ColumnWidths()
{
    const TGridRect& gr = G.PrintGridRect;
    // Clears the widths of the last job, so columns that are not printed stay at 0. The positions
    // get one entry more than the widths, as FillStrip also writes the right edge behind the last
    // column.
    G.PrintColWidths.assign(static_cast<size_t>(std::max(G.ColCount(), gr.Right + 1)) + 1, 0);
    G.PrintColX.assign(G.PrintColWidths.size() + 1, 0);
    if (PS_.NoAutoSize()) {
        // A column of 100 screen pixels at 96 dpi becomes (100 - 4) * 254 / 96 = 254, or 25.4 mm.
        for (int c = gr.Left; c <= gr.Right; ++c)
            if (PrintColTest(c))
                G.PrintColWidths[c] = static_cast<int>(std::lround((G.ColWidths(c) - 4) * K));
    } else {
        std::vector<char> printed(G.PrintColWidths.size(), 0);
        for (int c = gr.Left; c <= gr.Right; ++c)
            printed[c] = PrintColTest(c);
        // Rows that the selection filter leaves out are measured too, so they can still widen a
        // column.
        for (int r = gr.Top; r <= gr.Bottom; ++r) {
            for (int c = gr.Left; c <= gr.Right; ++c) {
                if (!printed[c])
                    continue;
                const int real = G.RemapCol(c);
                const int w = PS_.UseFixedWidth() ? PS_.FixedWidth() : MeasureCell(real, r).width();
                // The text of a cell merged across columns may run over its neighbours, so it must
                // not widen its own column.
                if (w > G.PrintColWidths[c] && !G.IsXMergedCell(real, r))
                    G.PrintColWidths[c] = w;
            }
        }
    }
}

// Scales the widths but not the spacing between them. Four printed columns of 500 with S = 20 on a
// page of 2000 with margins of 100 give T = 2080, F = 80 and a scale of (1800 - 80) / 2000 = 0.86;
// the columns become 430 and fill exactly 1800 with their spacing.
void TPrintJob::FitToPage()
{
    const TGridRect& gr = G.PrintGridRect;
    long long T = 0;
    for (int c = gr.Left; c <= gr.Right; ++c)
        if (PrintColTest(c))
            T += ColWidth(c) + S;
    if (PS_.FitToPage() != fpNever) {
        const long long F = static_cast<long long>(gr.Right - gr.Left + 1) * S;
        if (T != F)
            Scale = static_cast<double>(W - PS_.RightSize() - PS_.LeftSize() - F) / static_cast<double>(T - F);
        switch (PS_.FitToPage()) {
        case fpShrink: if (Scale > 1) Scale = 1; break;
        case fpGrow: if (Scale < 1) Scale = 1; break;
        case fpCustom:
            // Without a handler the computed scale is used as it is.
            if (Scale != 1 && G.OnFitToPage) {
                bool allow = true;
                G.OnFitToPage(&G, Scale, allow);
                if (!allow)
                    Scale = 1;
            }
            break;
        default: break;
        }
        // A table with no width, or a page narrower than the spacing, scales nothing.
        if (!std::isfinite(Scale) || Scale <= 0)
            Scale = 1;
        if (Scale != 1)
            for (int c = gr.Left; c <= gr.Right; ++c)
                G.PrintColWidths[c] = static_cast<int>(G.PrintColWidths[c] * Scale);
    }
    // Comes after the scaling, so the handler has the last word on each width. It is called in the
    // counting pass and again in the drawing pass, and must answer the same in both for the page
    // count to hold.
    if (G.OnPrintSetColumnWidth)
        for (int c = gr.Left; c <= gr.Right; ++c)
            G.OnPrintSetColumnWidth(&G, c, G.PrintColWidths[c]);
}

// Takes as many columns from c0 as fit and works out their x positions. From the second strip on,
// the repeated fixed columns use up the first X0 units.
void TPrintJob::FillStrip(int c0)
{
    const TGridRect& gr = G.PrintGridRect;
    ++CS;
    PS = 0;
    FixedCols = G.GetFixedColsEx();
    RepeatCols = c0 > gr.Left && FixedCols > 0 && PS_.RepeatFixedCols();
    int X0 = 0;
    if (RepeatCols)
        for (int f = 0; f < FixedCols; ++f)
            X0 += ColWidth(f) + S;

    const int limit = W - PS_.RightSize();
    int x = X0, c = c0;
    // With steps of 600 and a limit of 1900, x reaches 2400 at the fourth column; the block below
    // takes that column back, leaving x = 1800 and three columns.
    while (x <= limit && c <= gr.Right) {
        x += ColWidth(c) + S;
        if (x <= limit)
            ++c;
    }
    if (x > limit) {
        x -= ColWidth(c) + S;
        --c;
    }
    if (c <= c0)
        c = c0 + 1; // a strip takes two columns while two remain; the second may be clipped
    // When everything fitted, c is one past the range. After this it is never below c0, which is
    // what moves the loop in Run forward.
    if (c > gr.Right)
        c = gr.Right;
    // Set before the strip's rows are walked, so even the first strip's pages carry the two-part
    // number.
    if (c < gr.Right)
        MultiStrip = true;
    StripFirst = c0;
    StripLast = c;
    G.PrintWidth = x;

    auto& X = G.PrintColX;
    X[c0] = X[0] = PS_.Centered() ? 0 : PS_.LeftSize();
    // A column left out by the filter gets no room: its left and right edges coincide.
    for (int k = c0; k <= c; ++k)
        X[k + 1] = X[k] + (PrintColTest(k) ? ColWidth(k) + S : 0);
    G.PrintColStart = c0;
    G.PrintColEnd = c;
    if (RepeatCols)
        for (int i = 1; i < FixedCols; ++i)
            X[i] = X[i - 1] + ColWidth(i - 1) + S;
    if (PS_.Centered() && x < W) {
        const int D = (W - x) / 2;
        for (int k = c0; k <= c + 1; ++k)
            X[k] += D;
        // Stops before c0, because the strip's own columns have just been moved and must not move
        // twice.
        if (RepeatCols)
            for (int i = 0; i <= FixedCols && i < c0; ++i)
                X[i] += D;
    }
    for (int k = c0; k <= c + 1; ++k)
        X[k] += X0;
}

// Works out the room kept free above and below the rows. With a header size of 100, Hh = 40, Gap =
// 5 and a title of three lines at the top, TR is 145 + 2 * 40 = 225; with nothing at the top it is
// only the header size.
void TPrintJob::Reserves()
{
    const bool titleLines = !PS_.TitleLines().isEmpty();
    const int extra = titleLines ? static_cast<int>(PS_.TitleLines().size()) - 1 : 0;
    const TPrintPosition items[] = {PS_.Time(), PS_.Date(), PS_.PageNr(), PS_.Title()};
    const bool top = std::any_of(std::begin(items), std::end(items), IsTopPosition);
    const bool bottom = std::any_of(std::begin(items), std::end(items), IsBottomPosition);
    TR = top ? Gap + Hh + PS_.HeaderSize() + (IsTopPosition(PS_.Title()) ? extra * Hh : 0) : PS_.HeaderSize();
    BR = bottom ? 2 * (Gap + Fh) + PS_.FooterSize() + (IsBottomPosition(PS_.Title()) ? extra * Fh : 0)
                : Gap + Fh + PS_.FooterSize();
}

// Needs the final Y of the page, so it is drawn after the last row and before P moves on.
void TPrintJob::Outline()
{
    if (!PageDrawn(P + 1))
        return;
    const auto& X = G.PrintColX;
    const int x0 = RepeatCols ? X[0] : X[StripFirst];
    const int x1 = X[StripLast + 1];
    const int yt = -TR - PS_.TitleSpacing();
    const int yb = Y + (Gap >> 1);
    const TPrintBorders b = PS_.Borders();
    if (b == pbAround || b == pbAroundVertical || b == pbAroundHorizontal) {
        C.Line(x0, yt, x1, yt);
        C.Line(x1, yt, x1, yb);
        C.Line(x1, yb, x0, yb);
        C.Line(x0, yb, x0, yt);
    }
    if (b == pbDouble || b == pbHorizontal || b == pbAroundHorizontal)
        C.Line(x0, yb, x1, yb);
    if ((b == pbDouble || b == pbVertical || b == pbAroundVertical) && RepeatCols)
        for (int i = 0; i < FixedCols; ++i)
            C.Line(X[i], yt, X[i], yb);
}

void TPrintJob::NextPage()
{
    // The page about to begin, counted from 1: P still stands for the page just finished, and the
    // callers raise it afterwards.
    const int Q = P + 2;
    if (Q < G.PrintPageFrom || Q > G.PrintPageTo)
        return;
    // The feed is made only after a page that was itself printed. With a range from 3, the step
    // from page 2 to 3 feeds nothing, as the job already stands on an empty sheet.
    if (Method == prPrint && P + 1 >= G.PrintPageFrom && NewPrinterPage)
        NewPrinterPage();
    if (Draws() && G.OnPrintPage)
        G.OnPrintPage(&G, C.Painter(), P + 1, W, H);
}

void TPrintJob::StripRows()
{
    const TGridRect& gr = G.PrintGridRect;
    const int fixedRows = G.GetFixedRowsEx();
    int r = gr.Top;
    int N_ = 0;
    int LB = -1;
    Y = -TR - PS_.TitleSpacing();
    if (Draws() && G.OnPrintPage)
        G.OnPrintPage(&G, C.Painter(), P + 1, W, H);
    // Both parts of a row start at the same Y, and only the strip's part moves it down.
    auto paintPart = [&](int row) {
        if (RepeatCols)
            PaintRow(Y, 0, FixedCols - 1, row);
        Y -= PaintRow(Y, StripFirst, StripLast, row);
    };
    while (r <= gr.Bottom && !Cancel) {
        if (N_ == 0) {
            Y = -TR;
            HeaderFooter();
            Y -= PS_.TitleSpacing();
            // The first page repeats the fixed rows only if the range starts below them. A range
            // from row 0 prints them there as ordinary rows, and repeats them from the second page
            // on.
            if (r > 0 && (P > 0 || fixedRows <= gr.Top) && PS_.RepeatFixedRows() && fixedRows > 0) {
                for (int f = 0; f < fixedRows; ++f)
                    paintPart(f);
                ++N_;
            }
        }
        if (PrintRowTest(r))
            paintPart(r);
        ++r;
        ++N_;
        bool newPage = false;
        if (G.OnPrintNewPage)
            G.OnPrintNewPage(&G, r, newPage);
        // A break asked for after the last row would only add an empty page.
        newPage = newPage && r <= gr.Bottom;
        // Looks ahead, so a row is never begun where it would not fit. With H = -2900 and BR = 190
        // the limit is -2710: from Y = -2650 a row of 50 still fits and one of 70 does not. As the
        // test follows a row, even one taller than the page is passed and the walk goes on.
        const bool fits = r > gr.Bottom || Y - RowHeight(r) >= H + BR;
        if ((!fits || r > gr.Bottom || newPage) && Draws()) {
            if (G.OnPrintPageDone)
                G.OnPrintPageDone(&G, C.Painter(), r, Y, P + 1, W, H);
            if (G.OnPrintCancel)
                G.OnPrintCancel(&G, P + 1, Cancel);
        }
        if (((!fits && r <= gr.Bottom) || newPage) && !Cancel) {
            // Outline and NextPage both read P as the finished page, so it is raised only after
            // them.
            Outline();
            N_ = 0;
            LB = r;
            NextPage();
            ++P;
            ++PS;
        }
    }
    N = N_;
    // No break follows the strip's last page, so its outline is drawn here.
    if (LB != r)
        Outline();
}

int TPrintJob::Run()
{
    TPrintJobRestore restore(G, C);
    const TGridRect& gr = G.PrintGridRect;
    SetUp();
    if (gr.Right < gr.Left || gr.Left < 0)
        return 0;
    // The order matters: scaling needs the measured widths, strips need the scaled ones, and the
    // rows need the reserves.
    ColumnWidths();
    FitToPage();
    Reserves();
    int c0 = gr.Left;
    while (c0 <= gr.Right && !Cancel) {
        FillStrip(c0);
        StripRows();
        c0 = StripLast + 1;
        if (c0 <= gr.Right && !Cancel)
            NextPage();
        // Counts the last page of the strip, which StripRows leaves uncounted. Two strips of three
        // pages end with P = 6, the number returned; after a cancel it includes the page where the
        // job stopped.
        ++P;
    }
    return P;
}
