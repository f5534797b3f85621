// The grid's print and preview entry points: each chooses the print range and filter, sets up
// the page and the page range, counts the pages and then draws them.
#include "components/grid/print/PrintPages.h"
#include "platform/PrintJob.h"

#include <QCoreApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <cmath>
#include <limits>

namespace {
TGridRect WholePrintRange(TProStringGrid& g)
{
    // Both corners are inclusive. A grid without columns gives Right = -1, which Run takes as no
    // pages at all.
    return {0, 0, g.GetColCountEx() - 1, g.GetRowCountEx() - 1};
}

// The printable area of the printer's page in 0.1 mm, as (0, 0, width, height).
QRect PrinterPageTenths(QPrinter& printer)
{
    // Pixels become tenths of a millimetre through 254 per inch: 4960 px at 600 dpi give 4960 *
    // 254 / 600 = 2099.7, rounded to 2100.
    const QRect px = printer.pageLayout().paintRectPixels(printer.resolution());
    const int w = static_cast<int>(std::lround(px.width() * 254.0 / printer.logicalDpiX()));
    const int h = static_cast<int>(std::lround(px.height() * 254.0 / printer.logicalDpiY()));
    // Built from two corner points, so right() is exactly w and bottom() exactly h. SetUp reads
    // those two, not width(), which would be one more.
    return QRect(QPoint(0, 0), QPoint(w, h));
}

// Runs the page walk twice: first on a canvas without a painter to learn the number of pages, then
// on the printer. The page range, the host's OnPrintStart and the job name are settled in between,
// because they need the count or must be known before the job begins.
void PrintOnPrinter(TProStringGrid& g, const TGridRect& range, bool selectedOnly)
{
    QPrinter& printer = *g.Printer();
    g.PrintGridRect = range;
    // The orientation must be set before the page is measured, since it swaps the sides of the
    // printable area.
    printer.setPageOrientation(g.PrintSettings()->Orientation() == poLandscape ? QPageLayout::Landscape
                                                                               : QPageLayout::Portrait);
    g.PrintPageRect = PrinterPageTenths(printer);
    // The count measures on the printer's resolution, as the drawing pass will.
    TPainterPrintCanvas counter(nullptr, printer.logicalDpiX());
    g.PrintPageFrom = 1;
    g.PrintPageTo = std::numeric_limits<int>::max();
    // The total is not known yet, hence -1. The count does not depend on the page range, as Run
    // also numbers the pages outside it.
    const int pages = BuildPages(g, counter, prCalcPrint, -1, selectedOnly);
    g.PrintPageFrom = 1;
    g.PrintPageTo = pages;
    g.PrintPageNum = pages;
    // The print dialog's "Pages from ... to" chooses the pages (Qt leaves the range to us); the
    // host's OnPrintStart may narrow it further.
    const platform::PageSpan chosen = platform::ChosenPages(printer, pages);
    // Only a table that has pages can fail here. An empty one goes on to OnPrintStart and then
    // returns without a job.
    if (pages > 0 && chosen.Empty())
        throw EProGridError(platform::NoChosenPages(printer, pages));
    int from = chosen.first, to = chosen.last;
    if (g.OnPrintStart)
        g.OnPrintStart(&g, pages, from, to);
    // A host calls the job off by setting either bound to 0 or by crossing them. Nothing has been
    // sent to the printer by then.
    if (pages == 0 || from == 0 || to == 0 || to < from)
        return;
    g.PrintPageFrom = from;
    g.PrintPageTo = to;
    g.PrintPageNum = to;
    // A job without a name of its own takes the printed title, its window's title or the
    // program's name, so the queue never shows an empty title.
    QString name = g.PrintSettings()->JobName();
    if (name.isEmpty())
        name = g.PrintSettings()->TitleText();
    if (name.isEmpty() && g.window() != &g)
        name = g.window()->windowTitle();
    if (name.isEmpty())
        name = g.objectName();
    if (name.isEmpty())
        name = QCoreApplication::applicationName();
    printer.setDocName(name);
    if (!printer.isValid())
        throw EProGridError(QStringLiteral("No printer available for printing"));
    QPainter painter;
    QString error;
    if (!platform::BeginPrintJob(printer, painter, &error))
        throw EProGridError(error);
    TPainterPrintCanvas canvas(&painter, printer.logicalDpiX());
    // The job gets the full count, not the chosen range, so page 2 of 10 is still numbered out of
    // 10 when it is printed alone.
    TPrintJob job(g, canvas, prPrint, pages, selectedOnly);
    // Only this path sets the page feed. Jobs made by BuildPages have none, which lets
    // PrintDrawRect use prPrint on any painter.
    job.NewPrinterPage = [&printer] { printer.newPage(); };
    try {
        job.Run();
    } catch (...) {
        // Run has already put the canvas font and pen back while unwinding, so the painter can be
        // ended here before the error goes on to the caller.
        painter.end();
        throw;
    }
    if (!platform::EndPrintJob(printer, painter, &error))
        throw EProGridError(error);
}

// Counts first and then draws into the display rectangle. The caller picks the page through
// PrintPageFrom and PrintPageTo beforehand; there is no page feed here, so a single page is shown
// by setting both to its number.
void PreviewOn(TProStringGrid& g, QPainter* canvas, const QRect& display, const TGridRect& range, bool selectedOnly)
{
    if (!canvas || !canvas->device())
        return;
    g.PrintGridRect = range;
    const int dpi = canvas->device()->logicalDpiX() > 0 ? canvas->device()->logicalDpiX() : 96;
    TPainterPrintCanvas c(canvas, dpi);
    // The page's origin is the display rectangle's corner: the preview stands where it is asked.
    c.SetOrigin(display.topLeft());
    // A negative width or height counts as 0, and the corner-point form keeps right() and bottom()
    // equal to the converted sizes.
    const QRect page(QPoint(0, 0), QPoint(c.ToLogical(std::max(0, display.width())),
                                          c.ToLogical(std::max(0, display.height()))));
    const int from = g.PrintPageFrom, to = g.PrintPageTo;
    g.PrintPageRect = page;
    const int pages = BuildPages(g, c, prCalcPreview, -1, selectedOnly);
    g.PrintPageNum = pages;
    // The count calls host handlers that can reach these public fields, so the drawing pass gets
    // back the range and page that were set before it.
    g.PrintPageFrom = from;
    g.PrintPageTo = to;
    g.PrintPageRect = page;
    canvas->save();
    BuildPages(g, c, prPreview, pages, selectedOnly);
    canvas->restore();
}
} // namespace

QPrinter* TProStringGrid::Printer()
{
    // Created on first use and owned by the grid. Callers get a plain pointer that they must not
    // delete, and what they set on the printer stays for later jobs while the grid keeps it.
    if (!FPrinter)
        FPrinter = std::make_shared<QPrinter>(QPrinter::HighResolution);
    return FPrinter.get();
}

void TProStringGrid::Print() { PrintOnPrinter(*this, WholePrintRange(*this), false); }
// The selection's rectangle is itself the range, so no filter is needed.
void TProStringGrid::PrintSelection() { PrintOnPrinter(*this, Selection(), false); }
void TProStringGrid::PrintRect(const TGridRect& GridRect) { PrintOnPrinter(*this, GridRect, false); }
// The filter tests rows and columns alike while the range stays the whole grid, so this and
// PrintSelectedCols make the same call.
void TProStringGrid::PrintSelectedRows() { PrintOnPrinter(*this, WholePrintRange(*this), true); }
void TProStringGrid::PrintSelectedCols() { PrintOnPrinter(*this, WholePrintRange(*this), true); }

void TProStringGrid::PrintPreview(QPainter* Canvas, const QRect& DisplayRect)
{
    PreviewOn(*this, Canvas, DisplayRect, WholePrintRange(*this), false);
}

void TProStringGrid::PrintPreviewRect(QPainter* Canvas, const QRect& DisplayRect, const TGridRect& GridRect)
{
    PreviewOn(*this, Canvas, DisplayRect, GridRect, false);
}

void TProStringGrid::PrintPreviewSelection(QPainter* Canvas, const QRect& DisplayRect)
{
    PreviewOn(*this, Canvas, DisplayRect, Selection(), false);
}

void TProStringGrid::PrintPreviewSelectedRows(QPainter* Canvas, const QRect& DisplayRect)
{
    PreviewOn(*this, Canvas, DisplayRect, WholePrintRange(*this), true);
}

void TProStringGrid::PrintPreviewSelectedCols(QPainter* Canvas, const QRect& DisplayRect)
{
    PreviewOn(*this, Canvas, DisplayRect, WholePrintRange(*this), true);
}

void TProStringGrid::PrintDraw(QPainter* Canvas, const QRect& Rect)
{
    PrintDrawRect(Canvas, Rect, WholePrintRange(*this));
}

// Draws page 1 of the range into a rectangle in a single pass. No count is made, and the total of
// 1 makes PageNumberText leave out the "of how many" part.
void TProStringGrid::PrintDrawRect(QPainter* Canvas, const QRect& Rect, const TGridRect& GridRect)
{
    if (!Canvas || !Canvas->device())
        return;
    PrintGridRect = GridRect;
    // Later pages are still walked, but PageDrawn turns them down. The three fields keep the value
    // 1 after the call.
    PrintPageFrom = PrintPageTo = PrintPageNum = 1;
    const int dpi = Canvas->device()->logicalDpiX() > 0 ? Canvas->device()->logicalDpiX() : 96;
    TPainterPrintCanvas c(Canvas, dpi);
    c.SetOrigin(Rect.topLeft());
    PrintPageRect = QRect(QPoint(0, 0), QPoint(c.ToLogical(std::max(0, Rect.width())),
                                               c.ToLogical(std::max(0, Rect.height()))));
    Canvas->save();
    // Intersecting keeps a clip the caller has already set; the restore below brings it back.
    Canvas->setClipRect(Rect, Qt::IntersectClip);
    BuildPages(*this, c, prPrint, 1, false);
    Canvas->restore();
}
