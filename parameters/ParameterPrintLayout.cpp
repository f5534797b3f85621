// The parameter report's bands laid out as positioned texts, page by page, and drawn.
#include "parameters/ParameterPrintLayout.h"

#include "platform/Font.h"

#include <QFont>
#include <QFontMetrics>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace paramprint {

namespace {

// The title's fixed captions at left 8; the value beside a caption is the information column
// named in `valueIndex` (the value at "kw(Hp):" is the kW(Hp) column, not the fourth one).
struct TitleLine {
    const char* caption;
    int top;
    int valueIndex;
};
const TitleLine kTitleLines[] = {
    {"Table Source:", 21, 0}, {"Drive Series:", 50, 1},   {"Version:", 69, 2},
    {"kw(Hp):", 88, 5},       {"Rated Current:", 107, 3}, {"Rated Voltage:", 126, 4},
};
constexpr int kCaptionLeft = 8;
constexpr int kCaptionWidth = 120;
constexpr int kValueWidth = 118;
constexpr int kDateLeft = 568;
constexpr int kDateTop = 126;
constexpr int kDateWidth = 150;

// The fields in header order with the width each takes across the page.
struct Field {
    const char* name;
    int width;
};
const Field kFields[kFieldCount] = {
    {"Pr. No", 48}, {"MODBUS", 58}, {"Description", 184}, {"Unit", 44},      {"Data", 60},
    {"Default", 60}, {"Min", 60},   {"Max", 60},          {"Attribute", 66}, {"Note", 50},
};
constexpr int kFirstFieldLeft = 8;
constexpr int kTextInset = 2; // from a band line's top to its text
constexpr int kFieldGap = 6;  // between a header text and the next column
constexpr int kDescriptionField = 2;

QFont PrintFont()
{
    QFont font(platform::MapFontName(QStringLiteral("Arial")));
    font.setPixelSize(kFontPixels);
    return font;
}

// Each field at least as wide as its header text at the print font ("MODBUS" must not run into
// "Description"); what that adds across the page comes out of Description, the one wide field.
const std::array<int, kFieldCount>& FieldWidths()
{
    static const std::array<int, kFieldCount> widths = [] {
        const QFontMetrics metrics(PrintFont());
        std::array<int, kFieldCount> w {};
        int added = 0;
        for (int f = 0; f < kFieldCount; ++f) {
            const int header = metrics.horizontalAdvance(QString::fromLatin1(kFields[f].name)) + kFieldGap;
            w[size_t(f)] = std::max(kFields[f].width, header);
            added += w[size_t(f)] - kFields[f].width;
        }
        const int description = metrics.horizontalAdvance(QString::fromLatin1(kFields[kDescriptionField].name))
                              + kFieldGap;
        w[kDescriptionField] = std::max(description, w[kDescriptionField] - added);
        return w;
    }();
    return widths;
}

int FieldWidth(int field)
{
    return FieldWidths()[size_t(field)];
}

int FieldLeft(int field)
{
    int left = kFirstFieldLeft;
    for (int f = 0; f < field; ++f)
        left += FieldWidth(f);
    return left;
}

void PlaceTitle(const ReportSource& source, std::vector<PlacedText>& out)
{
    for (const TitleLine& line : kTitleLines)
        out.push_back({1, Band::Title, kCaptionLeft, line.top, kCaptionWidth,
                       QString::fromLatin1(line.caption)});
    for (const TitleColumn& column : source.title)
        for (const TitleLine& line : kTitleLines) {
            const QString& value = column.values[size_t(line.valueIndex)];
            if (!value.isEmpty())
                out.push_back({1, Band::Title, column.left, line.top, kValueWidth, value});
        }
    if (!source.date.isEmpty())
        out.push_back({1, Band::Title, kDateLeft, kDateTop, kDateWidth, source.date});
}

void PlaceHeader(int page, int top, int fields, std::vector<PlacedText>& out)
{
    for (int f = 0; f < fields; ++f)
        out.push_back({page, Band::ColumnHeader, FieldLeft(f), top + kTextInset, FieldWidth(f),
                       QString::fromLatin1(kFields[f].name)});
}

void PlaceRow(int page, int top, const ReportRow& row, int fields, std::vector<PlacedText>& out)
{
    for (int f = 0; f < fields; ++f)
        if (!row[size_t(f)].isEmpty())
            out.push_back({page, Band::Detail, FieldLeft(f), top + kTextInset, FieldWidth(f),
                           row[size_t(f)]});
}

void PlaceFooter(int page, int pageHeight, std::vector<PlacedText>& out)
{
    out.push_back({page, Band::PageFooter, kCaptionLeft, pageHeight - kFooterHeight + kTextInset,
                   kCaptionWidth, QStringLiteral("Page %1").arg(page)});
}

} // namespace

QSize PrintableSize()
{
    const QPageLayout page(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                           QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    const QRectF mm = page.paintRect(QPageLayout::Millimeter);
    const double perMm = platform::PixelsPerInch / 25.4;
    return QSize(int(mm.width() * perMm), int(mm.height() * perMm));
}

ReportLayout LayoutReport(const ReportSource& source, int pageHeight)
{
    ReportLayout layout;
    const int fields = source.note ? kFieldCount : kFieldCount - 1;
    // A page too short for one line below its bands still takes one, so the report ends.
    const int bottom = pageHeight - kFooterHeight;
    int page = 1;
    PlaceTitle(source, layout.texts);
    int top = kTitleHeight;
    PlaceHeader(page, top, fields, layout.texts);
    top += kHeaderHeight;
    bool lineOnPage = false;
    for (const ReportRow& row : source.rows) {
        if (lineOnPage && top + kDetailHeight > bottom) {
            PlaceFooter(page, pageHeight, layout.texts);
            ++page;
            top = 0;
            PlaceHeader(page, top, fields, layout.texts);
            top += kHeaderHeight;
            lineOnPage = false;
        }
        PlaceRow(page, top, row, fields, layout.texts);
        top += kDetailHeight;
        lineOnPage = true;
    }
    PlaceFooter(page, pageHeight, layout.texts);
    layout.pages = page;
    return layout;
}

PageFit LayoutForPage(const ReportSource& source, QSizeF printable)
{
    PageFit fitted;
    const int designWidth = PrintableSize().width();
    if (printable.width() > 0 && printable.width() < designWidth)
        fitted.fit = printable.width() / designWidth;
    // Rounded down: a line that would end a fraction of a pixel below the area is not on paper.
    const int height = int(std::floor(printable.height() / fitted.fit));
    fitted.layout = LayoutReport(source, height);
    return fitted;
}

void PaintPage(QPainter& painter, const ReportLayout& layout, int page)
{
    painter.save();
    painter.setFont(PrintFont());
    painter.setPen(Qt::black);
    const int lineHeight = kDetailHeight - kTextInset;
    for (const PlacedText& text : layout.texts)
        if (text.page == page)
            painter.drawText(QRect(text.left, text.top, text.width, lineHeight),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text.text);
    painter.restore();
}

} // namespace paramprint
