#pragma once
// The printed parameter report as a pure layout: the table's title values and rows go in, a list
// of positioned texts per page comes out, and a painter draws that list. Positions are the
// report design's pixels (96 per inch) from the corner of the page's printable area (designed for
// A4 portrait with 10 mm margins, laid out again for the paper the user chose), so tests check what lands where on which page without a printer, and the
// preview, a PDF and a picture all draw the same list.
//
// Bands: the title (first page only: six captions, the source values beside them, the date),
// the column header (every page), one detail line per row, the page footer "Page <n>" (every
// page). A report without rows still has its one page with title, header and footer.
#include <QSize>
#include <QSizeF>
#include <QString>
#include <array>
#include <vector>

class QPainter;

namespace paramprint {

// The report's fields, in the header's order; "Note" only for the comparison table.
inline constexpr int kFieldCount = 10;
using ReportRow = std::array<QString, kFieldCount>;

// One column of title values, in the information grid's order: table source, series, version,
// rated current, rated voltage, kW(Hp).
struct TitleColumn {
    int left = 133;
    std::array<QString, 6> values;
};

struct ReportSource {
    std::vector<TitleColumn> title; // none, one or two columns
    QString date;                   // shown at the title's lower right
    bool note = false;              // the comparison table: the "Note" column is printed
    std::vector<ReportRow> rows;
};

enum class Band { Title, ColumnHeader, Detail, PageFooter };

struct PlacedText {
    int page = 1; // from 1
    Band band = Band::Title;
    int left = 0;
    int top = 0;
    int width = 0; // the text is clipped to it
    QString text;
};

struct ReportLayout {
    int pages = 1;
    std::vector<PlacedText> texts;
};

// The printable area of an A4 portrait page with 10 mm margins, in design pixels.
QSize PrintableSize();
// Band heights; detail lines per page follow from them and the page height.
inline constexpr int kTitleHeight = 150;
inline constexpr int kHeaderHeight = 20;
inline constexpr int kDetailHeight = 17;
inline constexpr int kFooterHeight = 20;
// The report font's height in design pixels (Arial 13 in the design).
inline constexpr int kFontPixels = 13;

ReportLayout LayoutReport(const ReportSource& source, int pageHeight = PrintableSize().height());

// The report laid out for a page whose printable area is `printable` design pixels (another paper
// or orientation than the design's). Its bands keep their design widths: on paper narrower than
// the design (A5, a label printer) the page is drawn smaller by `fit` so that every column stays
// on it, and the rows are laid out for the page height at that size. The pages break where the
// printable height ends, so every row and every footer is on paper.
struct PageFit {
    ReportLayout layout;
    double fit = 1.0; // design pixels are drawn at this size (at most 1)
};
PageFit LayoutForPage(const ReportSource& source, QSizeF printable);

// Draws one page (from 1) of `layout`; the painter's coordinates are design pixels with the
// origin at the printable area's corner.
void PaintPage(QPainter& painter, const ReportLayout& layout, int page);

} // namespace paramprint
