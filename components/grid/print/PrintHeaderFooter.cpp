// The header and footer of a printed page: time, date, page number and title at the six
// positions of TPrintSettings, in the header font above the table and the footer font below it.
#include "components/grid/core/Proutil.h"
#include "components/grid/core/Psghtmle.h"
#include "components/grid/print/PrintPages.h"
#include "platform/DateTime.h"

#include <QPainter>
#include <array>

namespace {
bool IsLeftPrintPosition(TPrintPosition p) { return p == ppTopLeft || p == ppBottomLeft; }
bool IsTopPrintPosition(TPrintPosition p) { return p == ppTopLeft || p == ppTopRight || p == ppTopCenter; }
bool IsBottomPrintPosition(TPrintPosition p)
{
    return p == ppBottomLeft || p == ppBottomRight || p == ppBottomCenter;
}
} // namespace

// Once the columns need several strips, the number is the page within the strip and then the
// strip: the third page of strip 1 is "3-1", without offsets. Otherwise page 1 of 3 with both
// offsets at 4 and "/" as separator gives "5/7", or just "5" when there is no separator or no more
// than one page.
QString TPrintJob::PageNumberText() const
{
    if (MultiStrip)
        return QString::number(PS + 1) + QLatin1Char('-') + QString::number(CS);
    if (!PS_.PageNumSep().isEmpty() && MaxPages > 1)
        return QString::number(P + 1 + PS_.PageNumberOffset()) + PS_.PageNumSep() +
               QString::number(MaxPages + PS_.MaxPagesOffset());
    return QString::number(P + 1 + PS_.PageNumberOffset());
}

void TPrintJob::HeaderFooter()
{
    // P counts from 0 while the page range counts from 1.
    if (!PageDrawn(P + 1))
        return;
    std::array<QString, 7> texts;
    auto add = [&](TPrintPosition pos, const QString& item) {
        // The position is used directly as the array index, so values outside the six places must
        // be dropped first.
        if (pos == ppNone || pos > ppBottomCenter)
            return;
        QString& t = texts[pos];
        // Left positions grow to the left and the others to the right: adding A and then B gives
        // "B A " on the left and " A B" elsewhere. The outer blank stays and is measured with the
        // text.
        t = IsLeftPrintPosition(pos) ? item + QLatin1Char(' ') + t : t + QLatin1Char(' ') + item;
    };
    // Read once, so that time and date cannot fall on different sides of midnight.
    const platform::TDateTime now = platform::NowDateTime();
    add(PS_.Time(), platform::FormatDateTime(QStringLiteral("hh:nn"), now));
    add(PS_.Date(), platform::FormatDateTime(PS_.DateFormat(), now));
    add(PS_.PageNr(), PS_.PagePrefix() + QLatin1Char(' ') + PageNumberText() + QLatin1Char(' ') + PS_.PageSuffix());

    const QStringList& lines = PS_.TitleLines();
    QString htmlTitle;
    // TitleText wins over the title lines. An HTML title is kept out of texts, because it needs
    // HTMLDrawEx instead of TextOut.
    if (!PS_.TitleText().isEmpty()) {
        add(PS_.Title(), PS_.TitleText());
    } else if (!lines.isEmpty() && TextType(lines.join(QString()), G.EnableHTML()) == ttHTML) {
        htmlTitle = lines.join(QString());
    } else if (!lines.isEmpty()) {
        add(PS_.Title(), lines.first());
    }

    const TPrintFont saved = C.Font();
    // The right-hand places keep 20 units, 2 mm, besides the margin: with W 2000, a text of 300
    // and a margin of 100 it starts at 1580.
    auto placeX = [&](TPrintPosition pos, int width) {
        switch (pos) {
        case ppTopLeft:
        case ppBottomLeft: return PS_.LeftSize();
        case ppTopRight:
        case ppBottomRight: return W - width - 20 - PS_.RightSize();
        default: return (W - width) / 2;
        }
    };
    auto drawAt = [&](TPrintPosition pos, int y) {
        const QString& t = texts[pos];
        if (!t.isEmpty())
            C.TextOut(placeX(pos, C.TextWidth(t)), y, t);
    };
    auto furtherTitleLines = [&](int y) {
        const int th = C.TextHeight();
        // Starts at 1 because the first line was drawn by drawAt. Vertical positions fall towards
        // the foot of the page, so each further line is subtracted.
        for (int i = 1; i < lines.size(); ++i)
            if (!lines[i].isEmpty())
                C.TextOut(placeX(PS_.Title(), C.TextWidth(lines[i])), y - i * th, lines[i]);
    };
    // The HTML title is laid out from the left margin in a rectangle of no height: drawn
    // unclipped, downwards from its top.
    auto drawHtmlTitle = [&](int left, int top, const platform::Font& font) {
        QPainter* p = C.Painter();
        if (!p)
            return;
        p->save();
        QFont f = p->font();
        f.setFamily(platform::MapFontName(font.Name()));
        // Qt does not accept a pixel size of 0 or less, so a tiny scale still gets 1.
        f.setPixelSize(std::max(1, C.ToPixels(-G.MapFontHeight(font.Size()))));
        p->setFont(f);
        p->setBrush(Qt::NoBrush);
        const QRect from = C.ToDevice({left, top, W, top});
        THTMLDrawArgs args;
        args.Text = htmlTitle;
        // The width makes the text wrap between left and the page's right edge, and the large
        // height keeps it from being cut off below.
        args.Rect = QRect(from.left(), from.top(), std::max(1, from.width()), 65535);
        args.Images = G.GridImages();
        args.LinkColor = G.URLColor();
        args.ShadowColor = platform::clGray;
        args.Print = true;
        args.WordWrap = true;
        THTMLDrawResult result;
        HTMLDrawEx(p, args, result);
        p->restore();
    };

    // The font must be set before drawAt runs, because centred and right-hand places depend on the
    // text width in the current font.
    C.SetFont(MappedFont(PS_.HeaderFont()));
    for (TPrintPosition pos : {ppTopLeft, ppTopRight, ppTopCenter})
        drawAt(pos, -PS_.HeaderSize());
    if (IsTopPrintPosition(PS_.Title()) && lines.size() > 1 && htmlTitle.isEmpty())
        furtherTitleLines(-PS_.HeaderSize());
    if (!htmlTitle.isEmpty() && IsTopPrintPosition(PS_.Title()))
        drawHtmlTitle(PS_.LeftSize(), -PS_.HeaderSize(), PS_.HeaderFont());

    C.SetFont(MappedFont(PS_.FooterFont()));
    // H is negative, the foot of the page. With H = -2900, Fh = 40, Gap = 5 and a footer size of
    // 100, the text starts at -2755.
    const int yF = H + Fh + Gap + PS_.FooterSize();
    for (TPrintPosition pos : {ppBottomLeft, ppBottomRight, ppBottomCenter})
        drawAt(pos, yF);
    if (IsBottomPrintPosition(PS_.Title()) && lines.size() > 1 && htmlTitle.isEmpty())
        furtherTitleLines(yF);
    if (!htmlTitle.isEmpty() && IsBottomPrintPosition(PS_.Title()))
        drawHtmlTitle(PS_.LeftSize(), H + PS_.FooterSize(), PS_.FooterFont());
    // The table's rows are painted after this on the same canvas, so they get back the font that
    // was set on entry.
    C.SetFont(saved);
}
