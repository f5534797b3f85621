/*
 * Draws the building blocks of the gauges: lines, anchored and rotated text, gradients, LED
 * shapes, bevels, scales and pointers. Gradients are first built in a QImage by GaGradImage and
 * its helpers and then drawn in one go, while the other functions paint straight onto the caller's
 * QPainter. That painter is shared state: its font sizes the text, its brush decides whether text
 * gets a background, and many functions leave their own pen and brush set. Right and Bottom
 * arguments lie one pixel past the area. Functions that take a rectangle by reference may change
 * it, which lets frames be nested from the outside in.
 */
#include "components/gauges/base/_gaprocDraw.h"

#include "platform/DeviceImage.h"
#include "platform/Drawing.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygon>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace platform;

namespace {

// The pixels of a line from (x1, y1) towards (x2, y2), end point left out.
QVector<QPoint> LinePixels(int x1, int y1, int x2, int y2)
{
    QVector<QPoint> pts;
    // Bresenham's algorithm: err weighs the two directions against each other, and both tests may
    // pass in one round, which makes a diagonal step. From (0, 0) to (4, 2) it yields (0,0),
    // (1,1), (2,1), (3,2). Equal end points yield nothing.
    int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    while (!(x1 == x2 && y1 == y2)) {
        pts.append(QPoint(x1, y1));
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
    return pts;
}

// Per-channel shades between two colours.
struct Shades {
    int r0, g0, b0;
    double ir = 0, ig = 0, ib = 0;
    Shades(TColor from, TColor to, double steps)
    {
        // ColorToRGB comes first so that the channels are read from a plain RGB value. The
        // increments are fractions of a channel per step; fewer than one step counts as one, which
        // keeps the divisions valid.
        const TColor f = ColorToRGB(from), t = ColorToRGB(to);
        r0 = GetRValue(f), g0 = GetGValue(f), b0 = GetBValue(f);
        if (steps < 1)
            steps = 1;
        ir = (GetRValue(t) - r0) / steps;
        ig = (GetGValue(t) - g0) / steps;
        ib = (GetBValue(t) - b0) / steps;
    }
    QRgb Round(double k) const
    {
        // The mask keeps a channel in one byte but does not stop at the end colour: a k beyond the
        // step count overshoots and can wrap. The callers here keep k between 0 and steps.
        return qRgb((r0 + GaRound(k * ir)) & 0xFF, (g0 + GaRound(k * ig)) & 0xFF, (b0 + GaRound(k * ib)) & 0xFF);
    }
    QRgb Trunc(double k) const
    {
        // Cuts the fraction off where Round goes to the nearest value: from 0 to 255 in 2 steps, k
        // = 1 gives 127 here and 128 there.
        return qRgb(int(r0 + k * ir) & 0xFF, int(g0 + k * ig) & 0xFF, int(b0 + k * ib) & 0xFF);
    }
};

void Fill(QImage& img, int l, int t, int r, int b, QRgb c)
{
    // Clipping first lets callers pass bands that reach past the image, since setPixel needs valid
    // coordinates. The loops count with height() and width() because QRect's bottom() and right()
    // are themselves inside the area.
    const QRect rc = GaRect(l, t, r, b).intersected(img.rect());
    for (int y = rc.top(); y < rc.top() + rc.height(); ++y)
        for (int x = rc.left(); x < rc.left() + rc.width(); ++x)
            img.setPixel(x, y, c);
}

void Plot(QImage& img, int x, int y, QRgb c)
{
    // Lines may start or end outside the image, as those of Corner do; such pixels are dropped.
    if (img.valid(x, y))
        img.setPixel(x, y, c);
}

void ImgLine(QImage& img, int x1, int y1, int x2, int y2, QRgb c)
{
    for (const QPoint& p : LinePixels(x1, y1, x2, y2))
        Plot(img, p.x(), p.y(), c);
}

void ImgFrameRect(QImage& img, int l, int t, int r, int b, QRgb c)
{
    // Covers the whole area, not just an outline. The rectangle gradient therefore has to paint
    // from the largest to the smallest.
    Fill(img, l, t, r, b, c);
}

void BandsAlong(QImage& img, bool rows, TColor from, TColor to, int n)
{
    const int len = rows ? img.height() : img.width();
    // No more bands than pixels, so band is at least 1. The count is then worked out again from
    // the whole-pixel band width: 100 rows and n = 30 give bands of 3 and m = 33.
    int m = std::max(1, std::min(n, len));
    const int band = len / m;
    m = std::max(1, len / band);
    const Shades s(from, to, m);
    // The extra round at i = m covers the rest left by the division. In that example 33 bands fill
    // 99 rows, and the last one, clipped by Fill, paints row 99.
    for (int i = 0; i <= m; ++i) {
        const QRgb c = s.Trunc(i);
        if (rows)
            Fill(img, 0, i * band, img.width(), i * band + band, c);
        else
            Fill(img, i * band, 0, i * band + band, img.height(), c);
    }
}

void LinesFromCentre(QImage& img, bool rows, TColor from, TColor to, int m, int c, bool bothWays)
{
    m = std::max(1, m);
    const Shades s(from, to, m);
    auto line = [&](int k, QRgb col) {
        if (rows)
            Fill(img, 0, k, img.width(), k + 1, col);
        else
            Fill(img, k, 0, k + 1, img.height(), col);
    };
    // The start colour goes on line c, and each further step paints one line on either side,
    // reaching the end colour m lines away. Lines outside the image are clipped by Fill.
    line(c, s.Round(0));
    for (int i = 1; i <= m; ++i) {
        line(c + i, s.Round(i));
        if (bothWays || c - i >= 0)
            line(c - i, s.Round(i));
    }
}

void Elliptic(QImage& img, TColor from, TColor to, int n, TGradientStyle style)
{
    const int W = img.width(), H = img.height();
    int cx = W / 2, cy = H / 2;
    // rx and ry are the growth per step, so the last ellipse spans n times that. With half the
    // size it just touches the edges; 0.695 takes it almost to the corners, which would need
    // 0.707. The third style moves the centre towards the top left and needs a larger reach.
    double rx = double(W) / n / 2, ry = double(H) / n / 2;
    if (style == gsElliptic2) {
        rx = double(W) / n * 0.695;
        ry = double(H) / n * 0.695;
    } else if (style == gsElliptic3) {
        rx = double(W) / n * 0.82;
        ry = double(H) / n * 0.82;
        cx = cx - W / 4 + 1;
        cy = cy - H / 4 + 1;
    }
    const Shades s(from, to, n);
    // The end colour fills whatever the largest ellipse leaves uncovered, such as the corners.
    img.fill(QColor(ToQColor(to)));
    QPainter p(&img);
    // Runs from large to small, because each filled ellipse paints over the middle of the one
    // before. The other way round only the last colour would remain.
    for (int i = n; i >= 1; --i) {
        const QColor c(s.Round(i));
        p.setPen(c);
        p.setBrush(c);
        GaEllipse(p, cx - GaRound(i * rx), cy - GaRound(i * ry), cx + GaRound(i * rx), cy + GaRound(i * ry));
    }
}

void Diamond(QImage& img, TColor from, TColor to, int n, bool second)
{
    const int W = img.width(), H = img.height(), m = std::max(W, H);
    // At least as many steps as pixels to cross, so that neighbouring outlines lie about one pixel
    // apart. The second style doubles the reach: its tips end a full width and height from the
    // centre, which takes the sides through the image corners.
    int M = second ? std::max(m, n) : std::max(m / 2, n);
    M = std::max(1, M);
    const double sx = second ? double(W) / M : double(W) / M / 2;
    const double sy = second ? double(H) / M : double(H) / M / 2;
    const int cx = W / 2, cy = H / 2;
    const Shades s(from, to, M);
    img.fill(QColor(ToQColor(to)));
    for (int i = M; i >= 1; --i) {
        const int rx = GaRound(i * sx), ry = GaRound(i * sy);
        const QRgb c = s.Round(i);
        // The first point is repeated to close the shape. ImgLine leaves out its end point, so
        // each corner is painted once, as the start of the next side.
        const QPoint pts[5] = {{cx, cy - ry}, {cx + rx, cy}, {cx, cy + ry}, {cx - rx, cy}, {cx, cy - ry}};
        for (int k = 0; k < 4; ++k)
            ImgLine(img, pts[k].x(), pts[k].y(), pts[k + 1].x(), pts[k + 1].y(), c);
    }
    // An outline of zero size has no pixels, so the centre is set by itself.
    Plot(img, cx, cy, s.Round(0));
}

void Corner(QImage& img, TColor from, TColor to, bool right)
{
    const int W = img.width(), H = img.height();
    const int m = std::max(1, std::max(W, H));
    const double sx = double(W) / m, sy = double(H) / m;
    const Shades s(from, to, m);
    // Slanted lines advance from two opposite corners at once and meet on the diagonal between
    // them. Each side covers half the colour range: at i = m both use shade m / 2, so no seam
    // shows.
    for (int i = 0; i <= m; ++i) {
        const int xi = GaRound(i * sx), yi = GaRound(i * sy);
        if (!right) {
            // The line aims at row -1 because its end point is left out; aiming at row 0 would
            // leave a gap there.
            ImgLine(img, 0, yi, xi, -1, s.Round(i / 2.0));
            ImgLine(img, W, H - yi, W - xi, H, s.Round(m - i / 2.0));
        } else {
            ImgLine(img, W, yi, W - xi, -1, s.Round(i / 2.0));
            ImgLine(img, 0, H - yi, xi, H, s.Round(m - i / 2.0));
        }
    }
}

} // namespace

// ---- canvas helpers ----

void GaSetPen(QPainter& Canvas, TColor Color, int Width)
{
    QPen pen(ToQColor(Color));
    // Qt takes width 0 as a cosmetic pen that ignores scaling, so the width is held to at least 1.
    // This also lets callers pass results such as W / 8 that may come out as 0.
    pen.setWidth(std::max(1, Width));
    Canvas.setPen(pen);
}

void GaSetBrush(QPainter& Canvas, TColor Color)
{
    Canvas.setBrush(ToQColor(Color));
}

void GaClearBrush(QPainter& Canvas)
{
    Canvas.setBrush(Qt::NoBrush);
}

void GaRectangle(QPainter& Canvas, int Left, int Top, int Right, int Bottom)
{
    // Without a pen there is no outline to allow for, so the area is filled at its full size.
    if (Canvas.pen().style() == Qt::NoPen) {
        if (Canvas.brush().style() != Qt::NoBrush)
            Canvas.fillRect(GaRect(Left, Top, Right, Bottom), Canvas.brush());
        return;
    }
    // A one-pixel outline in Qt covers one pixel more than the QRect's width and height. From 0 to
    // 10 the width passed is 9, and pixels 0 to 9 are painted.
    Canvas.drawRect(QRect(Left, Top, Right - Left - 1, Bottom - Top - 1));
}

void GaEllipse(QPainter& Canvas, int Left, int Top, int Right, int Bottom)
{
    Canvas.drawEllipse(QRect(Left, Top, Right - Left - 1, Bottom - Top - 1));
}

void GaLine(QPainter& Canvas, int X1, int Y1, int X2, int Y2)
{
    // Wide pens are left to Qt, end point included. Thin lines are set pixel by pixel so that the
    // end point stays unpainted, which the callers' coordinates allow for.
    if (Canvas.pen().width() > 1) {
        Canvas.drawLine(X1, Y1, X2, Y2);
        return;
    }
    const QVector<QPoint> pts = LinePixels(X1, Y1, X2, Y2);
    if (!pts.isEmpty())
        Canvas.drawPoints(pts.constData(), int(pts.size()));
}

// ---- text ----

void GaGetTextSize(QPainter& Canvas, int& Width, int& Height, QPoint& Half, const QString& Text)
{
    const QFontMetrics fm(Canvas.font());
    Width = fm.horizontalAdvance(Text);
    Height = fm.height();
    Half = QPoint(Width / 2, Height / 2);
}

void GaGetMaxTokenSize(QPainter& Canvas, int& MaxWidth, int& Height, const QString& List)
{
    GaGetMaxTokenSize2(Canvas, MaxWidth, Height, List, QLatin1Char(';'));
}

void GaGetMaxTokenSize2(QPainter& Canvas, int& MaxWidth, int& Height, const QString& List, QChar Separator)
{
    const QFontMetrics fm(Canvas.font());
    Height = fm.height();
    MaxWidth = 0;
    // A list that ends with the separator yields an empty last item, which has width 0 and cannot
    // change the maximum.
    for (const QString& item : List.split(Separator))
        MaxWidth = std::max(MaxWidth, fm.horizontalAdvance(item));
}

QPoint GaAnchorBox(int X, int Y, int w, int h, toPos Pos)
{
    // Relies on toPos numbering the anchors row by row, three to a row. Column 1 in row 2 with X =
    // 100, Y = 50 and a 40 by 10 box gives (80, 40), so the anchor sits at the middle of the
    // bottom edge.
    const int col = Pos % 3, row = Pos / 3;
    const int x = col == 0 ? X : col == 1 ? X - w / 2 : X - w;
    const int y = row == 0 ? Y : row == 1 ? Y - h / 2 : Y - h;
    return QPoint(x, y);
}

void GaTextOut(QPainter& Canvas, int X, int Y, const QString& Text, toPos Pos)
{
    const QFontMetrics fm(Canvas.font());
    const int w = fm.horizontalAdvance(Text), h = fm.height();
    const QPoint at = GaAnchorBox(X, Y, w, h, Pos);
    // A set brush paints a box behind the text. Callers that want the background to show through
    // clear it first, as GaHorizScala does.
    if (Canvas.brush().style() != Qt::NoBrush)
        Canvas.fillRect(QRect(at, QSize(w, h)), Canvas.brush());
    // drawText expects the baseline, so the ascent is added to the top of the box.
    Canvas.drawText(at.x(), at.y() + fm.ascent(), Text);
}

namespace {
template <typename LineFn>
void MultiLine(QPainter& Canvas, int Y, int LineSpacing, QString Text, toPos Pos, LineFn drawLine)
{
    // n counts separators, one less than the lines. The block leaves out one line height because
    // GaTextOut aligns each line by Pos again: three lines of 20 centred on Y are placed at Y -
    // 20, Y and Y + 20.
    const int n = GaCharCount(Text, QLatin1Char('|'));
    const int lineH = QFontMetrics(Canvas.font()).height() + LineSpacing;
    const int block = lineH * n;
    int y = Y;
    if (Pos == toMidLeft || Pos == toMidCenter || Pos == toMidRight)
        y = Y - block / 2;
    else if (Pos == toBotLeft || Pos == toBotCenter || Pos == toBotRight)
        y = Y - block;
    for (int i = 0; i <= n; ++i) {
        // Counts on GaStrToken taking the first piece off Text, which is why Text is passed by
        // value.
        drawLine(y, GaStrToken(Text, QLatin1Char('|')));
        y += lineH;
    }
}
} // namespace

void GaTextOutMultiLine(QPainter& Canvas, int X, int Y, int LineSpacing, const QString& Text, toPos Pos)
{
    MultiLine(Canvas, Y, LineSpacing, Text, Pos,
              [&](int y, const QString& line) { GaTextOut(Canvas, X, y, line, Pos); });
}

void GaTextOut3D(QPainter& Canvas, int X, int Y, TColor Color, TColor ColorHighlight, TColor ColorShadow,
                 const QString& Text, toPos Pos, bool Effect3D)
{
    // The order matters: shadow and highlight are offset by one pixel, and the text itself goes on
    // last so it covers their middle. The brush should be clear, or each pass would paint its box
    // over the pass before.
    if (Effect3D) {
        Canvas.setPen(ToQColor(ColorShadow));
        GaTextOut(Canvas, X + 1, Y + 1, Text, Pos);
        Canvas.setPen(ToQColor(ColorHighlight));
        GaTextOut(Canvas, X - 1, Y - 1, Text, Pos);
    }
    Canvas.setPen(ToQColor(Color));
    GaTextOut(Canvas, X, Y, Text, Pos);
}

void GaTextOutMultiLine3D(QPainter& Canvas, int X, int Y, int LineSpacing, TColor Color, TColor ColorHighlight,
                          TColor ColorShadow, const QString& Text, toPos Pos, bool Effect3D)
{
    MultiLine(Canvas, Y, LineSpacing, Text, Pos, [&](int y, const QString& line) {
        GaTextOut3D(Canvas, X, y, Color, ColorHighlight, ColorShadow, line, Pos, Effect3D);
    });
}

void GaRotTextOut(QPainter& Canvas, QPoint Point, float Angle, const QString& Text, toPos Pos)
{
    const QFontMetrics fm(Canvas.font());
    const int w = fm.horizontalAdvance(Text), h = fm.height();
    QPoint q = Point;
    // For the middle anchors the top of the text is first moved up by half a height and then
    // turned about Point. The middle of the text thus stays on Point at whatever angle.
    if (Pos == toMidLeft || Pos == toMidCenter || Pos == toMidRight)
        q.setY(Point.y() - h / 2);
    const QPoint at = GaRotate(q, Point, true, Angle);
    // Offset of the reference point inside the text box, by the text alignment of the anchor.
    int dx = 0, dy = 0;
    switch (Pos) {
    case toTopCenter: case toMidCenter: dx = -w / 2; break;
    case toTopRight: case toMidRight: dx = -w; break;
    case toBotLeft: dy = -fm.ascent(); break;
    case toBotCenter: dx = -w / 2; dy = -h; break;
    case toBotRight: dx = -w; dy = -h; break;
    default: break;
    }
    // save and restore keep the shift and rotation from reaching the caller's later drawing.
    Canvas.save();
    Canvas.translate(at);
    Canvas.rotate(std::trunc(Angle * 10) / 10.0); // clockwise, in whole tenths
    Canvas.drawText(dx, dy + fm.ascent(), Text);
    Canvas.restore();
}

// ---- colour and fills ----

TColor GaCalcColor(TColor ColorFrom, TColor ColorTo, int Steps, int Step)
{
    const TColor f = ColorToRGB(ColorFrom), t = ColorToRGB(ColorTo);
    // Returns ColorFrom as it was given, so a system colour is not replaced by its present RGB
    // value.
    if (f == t)
        return ColorFrom;
    if (Steps == 0)
        Steps = 1;
    // Step 1 of 4 between channel values 0 and 200 gives 50. A Step beyond Steps goes past the end
    // colour and may wrap in the mask.
    auto mix = [&](int a, int b) { return (a + GaRound(double(b - a) / Steps * Step)) & 0xFF; };
    return RGB(mix(GetRValue(f), GetRValue(t)), mix(GetGValue(f), GetGValue(t)), mix(GetBValue(f), GetBValue(t)));
}

QImage GaGradImage(int W, int H, TColor ColorFrom, TColor ColorTo, TGradientStyle Style)
{
    // An empty area gives a null image, which GaGradFill tests for before drawing. The helpers may
    // therefore count on at least one pixel each way.
    if (W <= 0 || H <= 0)
        return QImage();
    QImage img(W, H, QImage::Format_RGB32);
    const TColor f = ColorToRGB(ColorFrom), t = ColorToRGB(ColorTo);
    if (f == t) {
        img.fill(ToQColor(f));
        return img;
    }
    // The largest channel difference is the number of shades that can be told apart: red 0 to 200
    // with green 50 to 80 gives 200 steps.
    const int n = std::max({1, std::abs(GetRValue(t) - GetRValue(f)), std::abs(GetGValue(t) - GetGValue(f)),
                            std::abs(GetBValue(t) - GetBValue(f))});
    img.fill(Qt::white);
    switch (Style) {
    case gsHorizontal1: BandsAlong(img, true, f, t, n); break;
    case gsVertical1: BandsAlong(img, false, f, t, n); break;
    case gsHorizontal2: LinesFromCentre(img, true, f, t, H / 2, std::max(1, H / 2), true); break;
    case gsVertical2: LinesFromCentre(img, false, f, t, W / 2, std::max(1, W / 2), true); break;
    // The start line lies a third of the way in and the steps span the other two thirds. With 90
    // rows the start colour is on row 30, the end colour is reached at the far edge, and the near
    // edge stops halfway.
    case gsHorizontal3: LinesFromCentre(img, true, f, t, GaRound(H * 0.67), H / 3, false); break;
    case gsVertical3: LinesFromCentre(img, false, f, t, GaRound(W * 0.67), W / 3, false); break;
    case gsElliptic1: case gsElliptic2: case gsElliptic3: Elliptic(img, f, t, n, Style); break;
    case gsRectangle: {
        const double rx = double(W) / n / 2, ry = double(H) / n / 2;
        const int cx = W / 2, cy = H / 2;
        const Shades s(f, t, n);
        // From the largest to the smallest, since each one is a filled area. The + 1 leaves a
        // single pixel at i = 0, so the centre gets the start colour.
        for (int i = n; i >= 0; --i)
            ImgFrameRect(img, cx - GaRound(i * rx), cy - GaRound(i * ry), cx + GaRound(i * rx) + 1,
                         cy + GaRound(i * ry) + 1, s.Round(i));
        break;
    }
    case gsDiamond1: Diamond(img, f, t, n, false); break;
    case gsDiamond2: Diamond(img, f, t, n, true); break;
    case gsTopLeft: Corner(img, f, t, false); break;
    case gsTopRight: Corner(img, f, t, true); break;
    }
    return img;
}

void GaGradFill(QPainter& Canvas, const QRect& Rect, TColor ColorFrom, TColor ColorTo, TGradientStyle Style)
{
    const QImage img = GaGradImage(Rect.width(), Rect.height(), ColorFrom, ColorTo, Style);
    if (!img.isNull())
        Canvas.drawImage(Rect, img);
}

void GaCircleGradFill(QPainter& Canvas, const QRect& Rect, TColor ColorFrom, TColor ColorTo)
{
    const int W = Rect.width();
    // The diagonal lines skip the two corners that a circle does not reach. For W = 100, k is 22
    // and M is 156, so the lines lie between 22 and 178 pixels along the edge. The height is not
    // used, and the lines run past Rect, so a caller that wants just the circle must set a clip.
    const int k = GaRound(W * 0.22);
    const int M = std::max(1, (W - k) * 2);
    const Shades s(ColorFrom, ColorTo, M);
    for (int i = 0; i <= M; ++i) {
        Canvas.setPen(QColor(s.Round(i)));
        GaLine(Canvas, Rect.left() + k - 1 + i, Rect.top(), Rect.left() - 1, Rect.top() + k + i);
    }
}

// ---- shapes ----

void GaDrawLED(QPainter& Canvas, const QRect& Rect, TLEDShape Shape, TColor PenColor, TColor Color)
{
    GaSetPen(Canvas, PenColor);
    GaSetBrush(Canvas, Color);
    const int L = Rect.left(), T = Rect.top(), R = GaRight(Rect), B = GaBottom(Rect);
    const int W = Rect.width(), H = Rect.height();
    auto triangle = [&](QPoint a, QPoint b, QPoint c) {
        const QPoint pts[3] = {a, b, c};
        Canvas.drawPolygon(pts, 3);
    };
    switch (Shape) {
    case sRound: {
        GaEllipse(Canvas, L, T, R, B);
        // A thicker highlight arc inside the disc, from twelve to nine o'clock, serves as a gleam.
        // Qt counts arc angles in sixteenths of a degree, hence the factor 16.
        GaSetPen(Canvas, clBtnHighlight, W / 8);
        QRect inner = Rect;
        GaBorder(inner, W / 5);
        GaClearBrush(Canvas);
        Canvas.drawArc(QRect(inner.left(), inner.top(), inner.width() - 1, inner.height() - 1), 90 * 16, 90 * 16);
        break;
    }
    // R and B lie one pixel outside the rectangle, so the corners use R - 1 and B - 1.
    case sArrowLeft: triangle({L, T + H / 2}, {R - 1, T}, {R - 1, B - 1}); break;
    case sArrowRight: triangle({L, T}, {R - 1, T + H / 2}, {L, B - 1}); break;
    case sArrowUp: triangle({L + W / 2, T}, {R - 1, B - 1}, {L, B - 1}); break;
    case sArrowDown: triangle({L, T}, {R - 1, T}, {L + W / 2, B - 1}); break;
    case sRectangle: Canvas.drawRoundedRect(QRect(L, T, W - 1, H - 1), 0.5, 0.5); break;
    }
}

void GaEllipse3D(QPainter& Canvas, QRect& Rect, TColor Color, bool Raised)
{
    const TColor dark = Raised ? clBtnShadow : clBtnHighlight, light = Raised ? clBtnHighlight : clBtnShadow;
    const int L = Rect.left(), T = Rect.top(), R = GaRight(Rect), B = GaBottom(Rect);
    // Three overlapping ellipses form the rim: the second, two pixels smaller, leaves a crescent
    // of the first at the lower right, and the third leaves one of the second at the upper left.
    // They must be painted in this order.
    GaSetPen(Canvas, dark);
    GaSetBrush(Canvas, dark);
    GaEllipse(Canvas, L, T, R, B);
    GaSetPen(Canvas, light);
    GaSetBrush(Canvas, light);
    GaEllipse(Canvas, L, T, R - 2, B - 2);
    GaSetPen(Canvas, Color);
    GaSetBrush(Canvas, Color);
    GaEllipse(Canvas, L + 1, T + 1, R - 2, B - 2);
    // Hands back the area of the inner ellipse, so a caller can go on drawing inside the rim.
    Rect = GaRect(L + 1, T + 1, R - 2, B - 2);
}

void Ga3DEllipse(QPainter& Canvas, QPoint Origin, QPoint Center, int RadiusX, int RadiusY, const QImage& Bitmap,
                 TColor BorderColor, bool /*Stretch*/, bool Border)
{
    if (2 * RadiusX < 1 || 2 * RadiusY < 1)
        return;
    QImage img(2 * RadiusX, 2 * RadiusY, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    {
        // The block ends this painter before img is drawn onto the canvas.
        QPainter p(&img);
        if (!Bitmap.isNull())
            p.drawImage(img.rect(), Bitmap);
        if (Border) {
            GaClearBrush(p);
            GaSetPen(p, BorderColor, 2);
            GaEllipse(p, 1, 1, img.width() + 1, img.height() + 1);
        }
    }
    const QPoint at = Origin + Center - QPoint(RadiusX - 1, RadiusY - 1);
    Canvas.save();
    QPainterPath clip;
    clip.addEllipse(QRectF(at, img.size()));
    // Intersecting keeps a clip the caller has set; replacing it would let the picture spill over.
    // The restore below removes the ellipse again.
    Canvas.setClipPath(clip, Qt::IntersectClip);
    Canvas.drawImage(at, img);
    Canvas.restore();
}

void GaCircleAtPoint(QPainter& Canvas, QPoint Center, int Radius, TColor /*PenColor*/, TColor Color)
{
    const int cx = Center.x(), cy = Center.y(), r = Radius;
    GaSetBrush(Canvas, Color);
    GaSetPen(Canvas, clBtnHighlight);
    // The full outline is drawn in the highlight colour first, then the shadow arc covers about
    // half of it.
    GaEllipse(Canvas, cx - r, cy - r, cx + r + 1, cy + r + 1);
    GaSetPen(Canvas, clBtnShadow);
    // Screen y grows downwards, so it is negated to get Qt's counter-clockwise angles.
    auto qtAngle = [&](int x, int y) { return std::atan2(double(cy - y), double(x - cx)) * 180 / M_PI; };
    const double start = qtAngle(cx + r + 2, cy - r), end = qtAngle(cx - r, cy + r + 1);
    double span = end - start;
    // The arc must run counter-clockwise, so the span is made positive. For r = 10 it starts near
    // 40 degrees, and -172 becomes 188, which puts the shadow on the upper left.
    while (span <= 0)
        span += 360;
    Canvas.drawArc(QRect(cx - r, cy - r, 2 * r, 2 * r), GaRound(start * 16), GaRound(span * 16));
}

void GaFrame3D(QPainter& Canvas, QRect& Rect, TColor TopColor, TColor BottomColor, int Width)
{
    // Frame3D works on a TRect, and what it leaves there goes back to the caller. GaThumb and
    // GaBtnBevel depend on this to set one frame inside another.
    TRect r = TRect::FromQRect(Rect);
    Frame3D(Canvas, r, TopColor, BottomColor, Width);
    Rect = r.ToQRect();
}

void GaThumb(QPainter& Canvas, QPoint Center, int Size, int /*Reserved*/, bool Horizontal, TColor Color)
{
    // The short side is two fifths of the long one. A horizontal thumb of Size 25 has half sizes
    // 12 and 5; the + 1 below makes it 25 by 11, with Center on the middle pixel.
    const int hx = Horizontal ? Size / 2 : GaRound(Size * 0.2);
    const int hy = Horizontal ? GaRound(Size * 0.2) : Size / 2;
    const TColor frame = Color == clBtnShadow ? clBtnShadow : clBlack;
    const int cx = Center.x(), cy = Center.y();
    QRect r = GaRect(cx - hx, cy - hy, cx + hx + 1, cy + hy + 1);
    Canvas.fillRect(r, ToQColor(clBtnFace));
    GaFrame3D(Canvas, r, clBtnShadow, frame, 1);
    GaFrame3D(Canvas, r, clBtnHighlight, clBtnShadow, 1);
    GaBorder(r, Size / 25);
    GaSetPen(Canvas, frame);
    GaSetBrush(Canvas, Color);
    GaRectangle(Canvas, r.left(), r.top(), GaRight(r), GaBottom(r));
}

void GaBtnBevel(QPainter& Canvas, QRect& Rect, bool Raised, bool Fill, TColor Color)
{
    if (Fill) {
        GaSetBrush(Canvas, Color);
        GaSetPen(Canvas, Color);
        GaRectangle(Canvas, Rect.left(), Rect.top(), GaRight(Rect), GaBottom(Rect));
    }
    const TColor grey = RGB(210, 210, 210);
    if (Raised) {
        // The second frame starts from the rectangle the first one left, so their order decides
        // which colour lies outside. Rect ends up as the area inside both.
        GaFrame3D(Canvas, Rect, clBtnHighlight, clBlack, 1);
        GaFrame3D(Canvas, Rect, grey, clBtnShadow, 1);
    } else {
        GaFrame3D(Canvas, Rect, clBlack, clBtnHighlight, 1);
        GaFrame3D(Canvas, Rect, clBtnShadow, grey, 1);
    }
}

void GaRoundSector(QPainter& Canvas, const QRect& Rect, float StartAngle, float SweepAngle)
{
    // Clock angles (clockwise from twelve) to Qt's (counter-clockwise from three).
    const double qtStart = 90.0 - StartAngle - SweepAngle;
    Canvas.drawPie(QRect(Rect.left(), Rect.top(), Rect.width() - 1, Rect.height() - 1), GaRound(qtStart * 16),
                   GaRound(SweepAngle * 16.0));
}

void GaHorizScala(QPainter& Canvas, const QString& Labels, QRect& Rect, int Steps, int SubSteps, bool LabelsOnTop)
{
    if (Steps < 1 || SubSteps < 1)
        return;
    QString list = Labels;
    int maxW = 0, h = 0;
    GaGetMaxTokenSize(Canvas, maxW, h, list);
    const int W = Rect.width();
    // Room for the widest label is set aside because the outer labels stick out by half their
    // width. Whole-pixel distances keep the ticks even, and the rest is shared between both sides:
    // W = 230, maxW = 20, 4 steps of 5 give sub = 10, step = 50 and a left margin of 15.
    const int sub = (W - maxW) / (Steps * SubSteps);
    const int step = sub * SubSteps;
    const int left = Rect.left() + (W - step * Steps) / 2;
    const QPen mainPen = [&] { QPen p = Canvas.pen(); p.setWidth(std::max(1, h / 8)); return p; }();
    const int y0 = Rect.top() + 1;
    int labelY, base, mainTop, mainBottom, subTop, subBottom;
    // With labels on top the ticks stand on the base line and their length follows the font
    // height. Otherwise the base line is at the top and ticks of 7 and 14 pixels hang from it,
    // with the labels below.
    if (LabelsOnTop) {
        labelY = y0;
        base = y0 + h + 3 + 2 * (h / 3);
        mainTop = y0 + h + 3, mainBottom = base;
        subTop = y0 + h + 3 + h / 3, subBottom = base;
    } else {
        base = y0;
        subTop = y0, subBottom = y0 + 7;
        mainTop = y0, mainBottom = y0 + 14;
        labelY = y0 + 17;
    }
    GaClearBrush(Canvas);
    Canvas.setPen(mainPen);
    GaLine(Canvas, left, base, left + Steps * step, base);
    for (int i = 0; i <= Steps; ++i) {
        const int x = left + i * step;
        // Set again in each round, because the small ticks switch to a thin pen and the label
        // takes its colour from the pen.
        Canvas.setPen(mainPen);
        GaLine(Canvas, x, mainTop, x, mainBottom);
        GaTextOut(Canvas, x, labelY, GaStrToken(list, QLatin1Char(';')), toTopCenter);
        if (i == Steps)
            break;
        QPen subPen = mainPen;
        subPen.setWidth(1);
        Canvas.setPen(subPen);
        for (int j = 0; j < SubSteps; ++j)
            GaLine(Canvas, x + j * sub, subTop, x + j * sub, subBottom);
    }
    if (LabelsOnTop)
        Rect = GaRect(left, mainTop, left + step * Steps, y0 + h + 3 + h - 2);
}

void GaDrawHPointer(QPainter& Canvas, const QRect& Rect, int Position, int HalfWidth, int Height, int /*Reserved*/)
{
    // Position counts in thousandths of the width: 500 in a 200 wide rectangle lies 100 pixels
    // from the left. The tip sits on the top edge.
    const int x = Rect.left() + GaRound(Position * (Rect.width() / 1000.0));
    const QPoint pts[3] = {{x, Rect.top()}, {x + HalfWidth, Rect.top() + Height}, {x - HalfWidth, Rect.top() + Height}};
    Canvas.drawPolygon(pts, 3);
}

void GaArrowDraw(QPainter& Canvas, float Angle, const QPoint* Source, int SourceHigh, QPoint* Target, int TargetHigh,
                 bool Clockwise)
{
    // SourceHigh and TargetHigh are last valid indexes, not counts. Both must be at least 1, since
    // entries 0 and 1 are copied unconditionally.
    if (!Source || !Target || SourceHigh < 1 || TargetHigh < 1)
        return;
    Target[0] = Source[0];
    Target[1] = Source[1];
    // The low byte of Source[0].x holds the index of the last corner, and Source[1] is the pivot.
    // A value of 5 means corners 2 to 5, drawn as a polygon of four. The limits stop it from
    // running past either array.
    const int n = std::min({int(quint32(Target[0].x()) & 0xFF), SourceHigh, TargetHigh});
    for (int i = 2; i <= n; ++i)
        Target[i] = GaRotate(Source[i], Source[1], Clockwise, Angle);
    if (n >= 2)
        Canvas.drawPolygon(Target + 2, n - 1);
}

void GetBkUpImage(QPainter& Canvas, QImage& Bitmap, const QRect& Rect)
{
    QImage source;
    // The pixels can be read back when the painter works on an image or a pixmap. For other
    // devices Bitmap is left untouched.
    if (auto* image = dynamic_cast<QImage*>(Canvas.device()))
        source = *image;
    else if (auto* pixmap = dynamic_cast<QPixmap*>(Canvas.device()))
        source = pixmap->toImage();
    if (source.isNull())
        return;
    // Rectangles are in points; the kept picture has the source's resolution.
    const QRect whole(QPoint(0, 0), platform::LogicalSize(source));
    const QRect clip = Canvas.hasClipping() ? Canvas.clipBoundingRect().toAlignedRect() : whole;
    QRect meet;
    if (!GaRectIntersection(Rect, clip.intersected(whole), meet) || meet.isEmpty())
        return;
    Bitmap = platform::DeviceImage(Rect.size(), source.devicePixelRatio());
    // Black remains where Rect reaches outside the source or the clip.
    Bitmap.fill(Qt::black);
    QPainter p(&Bitmap);
    // The offset keeps the copy in register: a Rect starting at x = -5 meets the source at 0, so
    // its pixels go to x = 5 in the kept picture.
    p.drawImage(meet.topLeft() - Rect.topLeft(), source.copy(platform::DeviceRect(source, meet)));
}
