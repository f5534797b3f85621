// Grid printing at 100,000 rows by 10 columns (numbers and short words, one multi-line cell in a
// hundred) on A4 portrait with the page number at the bottom right: the count pass against the
// bound of measuring every cell's text once with the print font on the same device; a preview of
// the middle page against the count; the whole job into a PDF, whose pages must be those counted
// (else the program ends with 1). Each figure is printed with its bound from the same run.
#include "components/grid/core/Progrid.h"
#include "components/grid/print/PrintPages.h"
#include "platform/NumericLocale.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 10;

void Print(const char* name, double value, double bound, const char* boundName)
{
    std::printf("%s=%.3f\n%s_bound=%.3f (%s)\n%s_ok=%d\n", name, value, name, bound, boundName, name,
                value <= bound ? 1 : 0);
}

bool RunPrintPages()
{
    static const char* const words[] = {"motor", "drive", "ramp", "speed", "torque", "limit", "gain", "hold"};
    TProStringGrid grid;
    grid.SetColCount(kCols);
    grid.SetRowCount(kRows);
    grid.SetMultilinecells(true);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            grid.SetCells(c, r, r % 100 == 7 && c == 4 ? QStringLiteral("two\nlines")
                              : c % 2 ? QString::number(r * 13 + c) : QString::fromLatin1(words[(r + c) % 8]));
    grid.PrintSettings()->SetPageNr(ppBottomRight);
    QTemporaryDir dir;
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    printer->setOutputFileName(dir.filePath("bench.pdf"));
    grid.SetPrinter(printer);
    const QRect px = printer->pageLayout().paintRectPixels(printer->resolution());
    const QRect page(QPoint(0, 0), QPoint(static_cast<int>(std::lround(px.width() * 254.0 / printer->logicalDpiX())),
                                          static_cast<int>(std::lround(px.height() * 254.0 / printer->logicalDpiY()))));

    // The bound: every cell's text read and measured once in the print font at the printer's
    // resolution.
    TPainterPrintCanvas measurer(nullptr, printer->logicalDpiX());
    const TGridFont font = grid.CellVisuals(1, 1, true, false, false).Font;
    TPrintFont pf;
    pf.Name = font.Name;
    pf.Height = grid.MapFontHeight(font.Size);
    measurer.SetFont(pf);
    QElapsedTimer t;
    t.start();
    long long sink = 0;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            sink += measurer.TextWidth(grid.Cells(c, r));
    const double measureMs = t.nsecsElapsed() / 1e6;

    TPainterPrintCanvas counter(nullptr, printer->logicalDpiX());
    grid.PrintGridRect = {0, 0, kCols - 1, kRows - 1};
    grid.PrintPageRect = page;
    t.restart();
    const int pages = BuildPages(grid, counter, prCalcPrint, -1, false);
    const double countMs = t.nsecsElapsed() / 1e6;

    QImage a4(794, 1123, QImage::Format_ARGB32_Premultiplied);
    a4.fill(Qt::white);
    t.restart();
    {
        QPainter p(&a4);
        grid.SetPreviewPage(std::max(1, pages / 2));
        grid.PrintPreview(&p, a4.rect());
    }
    const double previewMs = t.nsecsElapsed() / 1e6;

    t.restart();
    grid.Print();
    const double pdfMs = t.nsecsElapsed() / 1e6;
    int pdfPages = 0;
    {
        QFile f(dir.filePath("bench.pdf"));
        if (f.open(QIODevice::ReadOnly)) {
            auto it = QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)")).globalMatch(QString::fromLatin1(f.readAll()));
            while (it.hasNext()) {
                it.next();
                ++pdfPages;
            }
        }
    }
    std::printf("print_rows=%d\nprint_pages=%d\n", kRows, pages);
    Print("print_count_ms", countMs, 3 * measureMs, "3 x print_measure_ms");
    std::printf("print_measure_ms=%.3f\nprint_count_per_measure=%.3f\n", measureMs, countMs / measureMs);
    Print("print_preview_page_ms", previewMs, 2.5 * countMs, "2.5 x print_count_ms");
    std::printf("print_pdf_ms=%.3f\nprint_pdf_pages=%d\nprint_pdf_ms_per_page=%.3f\nprint_pdf_pages_ok=%d\n", pdfMs,
                pdfPages, pages > 0 ? pdfMs / pages : 0.0, pdfPages == pages ? 1 : 0);
    std::fflush(stdout);
    return pdfPages == pages && sink > 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::KeepNumbersInC();
    return RunPrintPages() ? 0 : 1;
}
