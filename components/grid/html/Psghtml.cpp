// The renderer's entry and its line layout: preparation, the two passes per line, placement by
// alignment and indent, pieces of text (measure, draw, hit) and the results.
#include "components/grid/html/Psghtml.h"

#include "components/grid/core/Proxpvs.h"
#include "components/grid/html/HTMLRenderState.h"
#include "components/grid/html/HTMLTags.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace htmlrender {

const QFontMetrics& TStyle::Metrics(QPaintDevice* device)
{
    if (!FMetrics)
        FMetrics.emplace(Font, device);
    return *FMetrics;
}

qsizetype TCall::NextTag(qsizetype from)
{
    // The remembered answer holds for any position between the question and the "<" found.
    if (FTagFrom < 0 || from < FTagFrom || (FTagAt >= 0 && from > FTagAt)) {
        FTagFrom = from;
        FTagAt = Text.indexOf(QLatin1Char('<'), from);
    }
    return FTagAt;
}

namespace {

constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine | Qt::TextExpandTabs
                           | Qt::TextShowMnemonic;

bool NeedsFlags(const QString& text)
{
    return text.contains(QLatin1Char('&')) || text.contains(QLatin1Char('\t'));
}

void DrawFocusRect(QPainter* p, const QRect& r)
{
    p->save();
    QPen pen(Qt::black);
    pen.setStyle(Qt::DotLine);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    p->drawRect(r.adjusted(0, 0, -1, -1));
    p->restore();
}

// The red zig-zag under a piece: from the even x at or left of its start, one pixel above its
// bottom, alternately 0 and 2 pixels lower every 2 pixels.
void DrawErrorZigZag(QPainter* p, int left, int right, int bottom)
{
    p->save();
    p->setPen(QPen(Qt::red, 1));
    int x = left - (left & 1);
    int y = bottom - 1;
    bool down = false;
    QPolygon zig;
    for (; x <= right; x += 2) {
        zig << QPoint(x, down ? y + 2 : y);
        down = !down;
    }
    if (zig.size() > 1)
        p->drawPolyline(zig);
    p->restore();
}

// Draws, measures or hit-tests one piece of text; false when it does not fit the line (the line
// ends before it).
bool RunPiece(TCall& c, TStyle& s, TLine& ln, const QString& piece)
{
    const QFontMetrics& fm = s.Metrics(c.P->device());
    if (s.Hidden) { // counted in the plain text only
        c.R.PlainText += piece;
        return true;
    }
    const int w = PieceWidth(fm, piece);
    const bool overflow = qint64(ln.X) + w > ln.Width();
    if (ln.Measuring()) {
        // A word continued after a tag is never split; a piece alone on the line always fits.
        const bool continues = !ln.Empty && !ln.EndsWithSpace;
        if (overflow && !ln.Empty && !continues && c.A.WordWrap)
            return false;
        if (overflow && !ln.Empty && !c.A.WordWrap)
            ln.DropRest = true;
    }
    const int h = fm.height();
    if (ln.Measuring()) {
        ln.Height = std::max(ln.Height, h);
        if (s.Sub)
            ln.SubRes = std::max(ln.SubRes, h / 4);
        if (s.Sup)
            ln.SupRes = std::max(ln.SupRes, h / 4);
    }
    c.R.PlainText += piece;
    const int x = ln.Left + ln.X;
    if (ln.Drawing()) {
        const int bottom = ln.TextBottom(s);
        QString shown = piece;
        // Without wrapping, an overflowing line ends in an ellipsis at the rectangle's edge.
        if (!c.A.WordWrap && qint64(x) + w > ln.RectRight)
            shown = fm.elidedText(piece, Qt::ElideRight, std::max(0, ln.RectRight - x), kTextFlags);
        if (!s.BrushClear)
            c.P->fillRect(QRect(x, bottom - h, w, h), platform::ToQColor(s.BrushColor));
        if (!s.BlinkHide) {
            if (s.Shadow)
                DrawTextAt(c, s, x + c.A.ShadowOffset, bottom + c.A.ShadowOffset, shown, c.A.ShadowColor);
            DrawTextAt(c, s, x, bottom, shown, s.FontColor);
        }
        if (s.ErrorMark)
            DrawErrorZigZag(c.P, x, x + w, bottom);
    }
    if (!ln.Measuring() && s.InAnchor && c.A.Y >= ln.Top && c.A.Y < ln.Bottom && c.A.X >= x && c.A.X < x + w) {
        ln.AnchorHit = true;
        c.HitAnchor = s.AnchorCount;
        c.R.AnchorValue = s.AnchorValue;
    }
    ln.X = ClampLength(qint64(ln.X) + w);
    ln.TrailingSpace = piece.endsWith(QLatin1Char(' ')) ? fm.horizontalAdvance(QLatin1Char(' ')) : 0;
    ln.Empty = false;
    ln.EndsWithSpace = piece.endsWith(QLatin1Char(' '));
    return true;
}

// One pass over Text[Begin, End): the measuring pass decides where the line ends (its return
// value); the second pass runs over exactly that range.
qsizetype RunLine(TCall& c, TStyle& s, TLine& ln, qsizetype Begin, qsizetype End)
{
    const QString& t = c.Text;
    ln.Height = std::max(ln.Height, s.Metrics(c.P->device()).height());
    if (ln.Drawing() && s.ParaBg) {
        c.P->fillRect(QRect(ln.RectLeft, ln.Top, ln.RectRight - ln.RectLeft, ln.Bottom - ln.Top),
                      platform::ToQColor(s.BrushColor));
    }
    ln.AnchorStartX = 0;
    ln.FocusStartX = 0;
    qsizetype pos = Begin;
    while (pos < End && !(ln.Measuring() && ln.Break)) {
        if (t[pos] == QLatin1Char('<')) {
            const qsizetype gt = t.indexOf(QLatin1Char('>'), pos + 1);
            if (gt < 0 || gt >= End) { // a tag without ">" ends the text
                ln.DropRest = true;
                return End;
            }
            const TTagResult r = ApplyTag(c, s, ln, t.mid(pos, gt - pos + 1));
            if (r == TTagResult::EndBefore && ln.Measuring()) {
                ln.Break = true;
                break;
            }
            pos = gt + 1;
            if (r == TTagResult::EndAfter)
                ln.Break = true;
            continue;
        }
        const qsizetype lt = c.NextTag(pos);
        qsizetype stop = lt < 0 ? End : std::min(lt, End);
        if (c.A.WordWrap) {
            const qsizetype sp = QStringView(t).sliced(pos, stop - pos).indexOf(QLatin1Char(' '));
            if (sp >= 0)
                stop = pos + sp + 1;
        }
        const QString piece = htmllang::ReplacePieceEntities(t.mid(pos, stop - pos));
        if (!piece.isEmpty() && !RunPiece(c, s, ln, piece)) {
            ln.Break = true;
            break;
        }
        pos = stop;
        if (ln.DropRest)
            break;
    }
    if (!ln.Measuring()) {
        if (s.InAnchor) {
            CloseFocusPart(c, s, ln);
            CompleteHover(c, s, ln);
        }
    }
    return pos;
}

void InitialStyle(const TCall& c, TStyle& s)
{
    s.Font = c.StartFont;
    s.FontColor = c.StartColor;
    // The text background is transparent until a tag gives it a colour; the canvas brush is
    // only the background that "<BLINK>" hides text in.
    s.BrushColor = c.StartBrush;
    s.BrushClear = true;
    s.FontChanged();
}

} // namespace

int PieceWidth(const QFontMetrics& fm, const QString& piece)
{
    if (NeedsFlags(piece))
        return fm.size(kTextFlags, piece).width();
    return fm.horizontalAdvance(piece);
}

void DrawTextAt(TCall& c, const TStyle& s, int x, int bottom, const QString& text, platform::TColor color)
{
    QPainter* p = c.P;
    p->setFont(s.Font);
    p->setPen(platform::ToQColor(color));
    const QFontMetrics& fm = const_cast<TStyle&>(s).Metrics(p->device());
    if (s.Rotated) {
        p->save();
        p->translate(x, bottom - fm.descent());
        p->rotate(-s.Angle);
        p->drawText(QPoint(0, 0), text);
        p->restore();
    } else if (NeedsFlags(text)) {
        p->drawText(QRect(x, bottom - fm.height(), 1'000'000, fm.height()), kTextFlags, text);
    } else {
        p->drawText(QPoint(x, bottom - fm.descent()), text);
    }
}

void CloseFocusPart(TCall& c, const TStyle& s, TLine& ln)
{
    if (!ln.Drawing() || c.A.FocusLink < 0 || s.AnchorCount - 1 != c.A.FocusLink)
        return;
    const int bottom = ln.TextBottom(s);
    DrawFocusRect(c.P, QRect(QPoint(ln.Left + ln.FocusStartX - 1, bottom - c.Gh), QPoint(ln.Left + ln.X, bottom - 1)));
}

void CompleteHover(TCall& c, const TStyle& s, TLine& ln)
{
    if (!ln.AnchorHit || c.HitAnchor != s.AnchorCount || c.HitAnchor == 0)
        return;
    c.R.HoverRect = QRect(QPoint(ln.Left + ln.AnchorStartX, ln.Top), QPoint(ln.Left + ln.X - 1, ln.Bottom - 1));
    c.R.MouseLink = s.AnchorCount;
}

} // namespace htmlrender

using namespace htmlrender;

bool HTMLRender(QPainter* Canvas, const THTMLDrawArgs& A, THTMLDrawResult& R)
{
    // A caller without a canvas (hit tests from the mouse) measures in the application font.
    QImage scratch;
    std::optional<QPainter> own;
    if (!Canvas) {
        scratch = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        own.emplace(&scratch);
        own->setFont(QGuiApplication::font());
    }
    TCall c(A, R);
    c.P = Canvas ? Canvas : &*own;
    const bool paints = Canvas && !A.MeasureOnly && !A.HitTestOnly;
    c.P->save(); // font, pen, brush and clip come back on return
    c.Text = htmllang::PrepareText(A.Text);
    c.StartFont = c.P->font();
    c.StartColor = platform::FromQColor(c.P->pen().color());
    c.StartBrush = platform::FromQColor(c.P->brush().color());
    c.Gh = QFontMetrics(c.StartFont, c.P->device()).height();
    c.DpiX = std::max(1, c.P->device()->logicalDpiX());
    c.DpiY = std::max(1, c.P->device()->logicalDpiY());
    c.Themed = IsWinXP && IsThemeActive();
    if (paints)
        c.P->setClipRect(A.Rect, Qt::IntersectClip);

    TStyle measure, second;
    InitialStyle(c, measure);
    InitialStyle(c, second);
    const int rl = A.Rect.left(), rr = A.Rect.left() + A.Rect.width();
    const int rb = A.Rect.top() + A.Rect.height();
    int top = A.Rect.top();
    bool result = false;
    const qsizetype n = c.Text.size();
    qsizetype pos = 0;
    while (pos < n) {
        const TLineStart start = TLineStart::Of(measure);
        TLine m;
        m.Pass = TPass::Measure;
        m.RectLeft = rl;
        m.RectRight = rr;
        m.Left = rl + 1;
        m.Top = top;
        m.Right = rr;
        qsizetype end = RunLine(c, measure, m, pos, n);
        if (end <= pos && !m.DropRest)
            end = pos + 1; // never stand still
        const int width = std::max(0, m.X - m.TrailingSpace);
        R.XSize = std::max(R.XSize, width);
        int left = rl + 1;
        if (m.Align == 1 && rr - width > rl + 1)
            left = rr - width;
        else if (m.Align == 2 && rr - rl - 1 - width > 0)
            left = rl + 1 + (rr - rl - 1 - width) / 2;
        left = ClampLength(qint64(left) + m.Indent);
        const int lineHeight = m.Height + m.SubRes + m.SupRes;
        if (!A.MeasureOnly) {
            start.ApplyTo(second);
            TLine d;
            d.Pass = paints ? TPass::Draw : TPass::HitTest;
            d.RectLeft = rl;
            d.RectRight = rr;
            d.Left = left;
            d.Top = top;
            d.Right = rr;
            d.Bottom = top + lineHeight;
            d.Height = m.Height;
            d.SubRes = m.SubRes;
            d.SupRes = m.SupRes;
            d.ImgOffset = m.ImgOffset;
            RunLine(c, second, d, pos, end);
            if (d.AnchorHit && A.Y > d.Bottom - m.ImgOffset - c.Gh && A.Y < d.Bottom - m.ImgOffset)
                result = true;
        }
        pos = m.DropRest ? n : end;
        top = ClampLength(qint64(top) + lineHeight);
        R.YSize = ClampLength(qint64(R.YSize) + lineHeight);
        if (!A.MeasureOnly && qint64(top) + c.Gh > rb)
            break;
    }
    R.AnchorCount = std::max(measure.AnchorCount, second.AnchorCount);
    if (R.YSize == 0)
        R.YSize = c.Gh;
    c.P->restore();
    return result || c.HotSpot;
}
