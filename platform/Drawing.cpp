/*
 * Carries out Windows-style drawing in two ways: pixel by pixel on QImages, and through a
 * QPainter. The pixel copies bring their images to a 32-bit format, map each target pixel back to
 * a source pixel and compare or combine the low 24 bits, writing the top byte anew. BitBlt and
 * ReplaceColor end in StretchBlt, which asks ApplyRop for every pixel it writes; TransparentCopy
 * has a loop of its own with the same mapping. The painter functions keep outlines inside a
 * rectangle whose right and bottom edges are exclusive, and lines stop short of their end point.
 */
#include "platform/Drawing.h"

#include <QPainter>
#include <cmath>

namespace platform {

// Evaluates all 24 colour bits at once. SRCCOPY, for example, has the table 0xCC, bits 2, 3, 6 and
// 7: these are the four cases with S set, whatever P and D are, so their union is the source.
quint32 ApplyRop(quint32 rop, quint32 brush, quint32 source, quint32 dest)
{
    const quint32 table = (rop >> 16) & 0xFF;
    quint32 result = 0;
    // Each set bit i of the table adds the bits where P, S and D match the bits of i.
    for (int i = 0; i < 8; ++i) {
        if (!(table & (1u << i)))
            continue;
        // The index reads as P, S, D from high to low: i = 6 (binary 110) selects the bits set in
        // brush and source but clear in dest.
        const quint32 p = (i & 4) ? brush : ~brush;
        const quint32 s = (i & 2) ? source : ~source;
        const quint32 d = (i & 1) ? dest : ~dest;
        result |= p & s & d;
    }
    // The complements above also set bits in the top byte; the mask drops them, and the caller
    // supplies the alpha.
    return result & 0xFFFFFF;
}

// Both accepted formats hold one QRgb per pixel, which the scan line casts in the callers depend
// on. An ARGB32 image keeps its alpha here.
void EnsureRgb32(QImage& image)
{
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image.convertTo(QImage::Format_RGB32);
}

// Scales by picking the nearest earlier source pixel, without blending or mirroring. A null source
// is allowed and counts as black, for operations that use just brush and destination.
void StretchBlt(QImage& dest, const QRect& destRect, const QImage* source, const QRect& sourceRect,
                quint32 rop, TColor brush)
{
    if (destRect.isEmpty() || dest.isNull())
        return;
    EnsureRgb32(dest);
    QImage src;
    if (source) {
        // A shared copy: converting it leaves the caller's image alone, and when source and dest
        // are the same image, the first write detaches dest, so reads still see the old pixels.
        src = *source;
        EnsureRgb32(src);
        if (sourceRect.isEmpty())
            return;
    }
    const quint32 p = ToQRgb(brush) & 0xFFFFFF;
    // Clipping limits the loop but not the scale, which stays based on the full destRect, so a
    // copy partly off the image keeps its alignment.
    const QRect clip = destRect.intersected(dest.rect());
    for (int y = clip.top(); y <= clip.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(dest.scanLine(y));
        // With 2 source rows over 4 target rows, rows 0 to 3 read 0, 0, 1, 1. The product is
        // 64-bit so that large sizes do not overflow before the division.
        const int sy = source ? sourceRect.top()
                                    + int(qint64(y - destRect.top()) * sourceRect.height()
                                          / destRect.height())
                              : 0;
        const QRgb* sline = source && sy >= 0 && sy < src.height()
            ? reinterpret_cast<const QRgb*>(src.constScanLine(sy)) : nullptr;
        for (int x = clip.left(); x <= clip.right(); ++x) {
            quint32 s = 0;
            if (source) {
                const int sx = sourceRect.left()
                    + int(qint64(x - destRect.left()) * sourceRect.width() / destRect.width());
                if (!sline || sx < 0 || sx >= src.width())
                    continue; // outside the source: left as it is
                s = sline[sx] & 0xFFFFFF;
            }
            line[x] = 0xFF000000u | ApplyRop(rop, p, s, line[x] & 0xFFFFFF);
        }
    }
}

void BitBlt(QImage& dest, int x, int y, int w, int h, const QImage* source, int sx, int sy,
            quint32 rop, TColor brush)
{
    StretchBlt(dest, QRect(x, y, w, h), source, QRect(sx, sy, w, h), rop, brush);
}

// Matching pixels become white and the rest black, so the mask can serve as the S operand of a
// raster operation. Alpha plays no part in the match.
QImage MonochromeMask(const QImage& source, TColor background)
{
    QImage src = source;
    EnsureRgb32(src);
    QImage mask(src.size(), QImage::Format_RGB32);
    const quint32 key = ToQRgb(background) & 0xFFFFFF;
    for (int y = 0; y < src.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < src.width(); ++x)
            out[x] = (in[x] & 0xFFFFFF) == key ? 0xFFFFFFFFu : 0xFF000000u;
    }
    return mask;
}

void TransparentCopy(QImage& dest, const QRect& destRect, const QImage& source,
                     const QRect& sourceRect, TColor transparent)
{
    if (destRect.isEmpty() || sourceRect.isEmpty() || dest.isNull())
        return;
    EnsureRgb32(dest);
    QImage src = source;
    EnsureRgb32(src);
    const quint32 key = ToQRgb(transparent) & 0xFFFFFF;
    const QRect clip = destRect.intersected(dest.rect());
    for (int y = clip.top(); y <= clip.bottom(); ++y) {
        const int sy = sourceRect.top()
            + int(qint64(y - destRect.top()) * sourceRect.height() / destRect.height());
        if (sy < 0 || sy >= src.height())
            continue;
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(sy));
        auto* out = reinterpret_cast<QRgb*>(dest.scanLine(y));
        for (int x = clip.left(); x <= clip.right(); ++x) {
            const int sx = sourceRect.left()
                + int(qint64(x - destRect.left()) * sourceRect.width() / destRect.width());
            // Pixels of the key colour leave the target as it was; the others are written opaque,
            // whatever alpha the source had.
            if (sx >= 0 && sx < src.width() && (in[sx] & 0xFFFFFF) != key)
                out[x] = 0xFF000000u | in[sx];
        }
    }
}

// Matches become fully transparent black and all other pixels fully opaque, so any alpha the
// source had is replaced.
QImage WithTransparentColor(const QImage& source, TColor transparent)
{
    QImage out = source.convertToFormat(QImage::Format_ARGB32);
    const quint32 key = ToQRgb(transparent) & 0xFFFFFF;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = (line[x] & 0xFFFFFF) == key ? 0u : (line[x] | 0xFF000000u);
    }
    return out;
}

void ReplaceColor(QImage& image, TColor from, TColor to)
{
    // The mask must be complete before the image changes. DSPDxax computes D ^ (S & (P ^ D)): a
    // white mask pixel yields the brush, a black one keeps the destination.
    const QImage mask = MonochromeMask(image, from);
    BitBlt(image, 0, 0, image.width(), image.height(), &mask, 0, 0, DSPDxax, to);
}

namespace {

void HLine(QPainter& p, int x1, int x2, int y, const QColor& c) // x1..x2 inclusive
{
    if (x2 < x1)
        std::swap(x1, x2);
    p.fillRect(QRect(x1, y, x2 - x1 + 1, 1), c);
}

void VLine(QPainter& p, int x, int y1, int y2, const QColor& c)
{
    if (y2 < y1)
        std::swap(y1, y2);
    p.fillRect(QRect(x, y1, 1, y2 - y1 + 1), c);
}

} // namespace

// Draws one nested frame per unit of width and leaves rect as the area inside them: 0, 0, 10, 10
// with width 2 comes back as 2, 2, 8, 8.
void Frame3D(QPainter& painter, TRect& rect, TColor top, TColor bottom, int width,
             bool bottomLeftInBottom)
{
    const QColor topColor = ToQColor(top);
    const QColor bottomColor = ToQColor(bottom);
    // Right and bottom become inclusive pixel positions for the loop; the two additions at the end
    // undo this.
    rect.Right -= 1;
    rect.Bottom -= 1;
    for (; width > 0; --width) {
        const int l = rect.Left, t = rect.Top, r = rect.Right, b = rect.Bottom;
        // Polylines leave out their last point: the top one covers the left column from the
        // bottom up and the top row up to (not including) the top-right corner.
        VLine(painter, l, t, b, topColor);
        if (r > l)
            HLine(painter, l, r - 1, t, topColor);
        // The bottom one covers the right column down to (not including) the bottom-right
        // corner, then the bottom row leftwards, ending before or at the left column.
        if (b > t)
            VLine(painter, r, t, b - 1, bottomColor);
        // The bottom colour is painted second, so starting at l overwrites the bottom-left pixel,
        // while l + 1 leaves it in the top colour.
        const int bottomEnd = bottomLeftInBottom ? l : l + 1;
        if (r >= bottomEnd)
            HLine(painter, bottomEnd, r, b, bottomColor);
        rect.Inflate(-1, -1);
    }
    rect.Right += 1;
    rect.Bottom += 1;
}

} // namespace platform

namespace platform {

namespace {

// The box Qt strokes so that a 1-pixel outline lands on l..r-1, t..b-1.
QRectF StrokeBox(const QPainter& painter, const TRect& r)
{
    // For a 1-pixel pen and a rectangle 0, 0, 10, 10 the box is 9 by 9 at 0.5, 0.5; half the pen
    // on either side then fills exactly 0 to 10.
    const qreal w = painter.pen().style() == Qt::NoPen ? 0 : std::max<qreal>(1, painter.pen().widthF());
    const qreal inset = w / 2;
    return QRectF(r.Left + inset, r.Top + inset, r.Width() - w, r.Height() - w);
}

} // namespace

void GdiRectangle(QPainter& painter, const TRect& rect)
{
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    if (painter.brush().style() != Qt::NoBrush)
        painter.fillRect(rect.ToQRect(), painter.brush());
    // The outline is four filled bars laid inward from the edges, over the fill, so a wide pen
    // never reaches outside the rectangle. Fractional widths are cut to whole pixels, with a
    // minimum of 1.
    if (painter.pen().style() != Qt::NoPen && painter.pen().widthF() > 0) {
        const int w = std::max(1, int(painter.pen().widthF()));
        const QColor c = painter.pen().color();
        painter.fillRect(QRect(rect.Left, rect.Top, rect.Width(), w), c);
        painter.fillRect(QRect(rect.Left, rect.Bottom - w, rect.Width(), w), c);
        painter.fillRect(QRect(rect.Left, rect.Top, w, rect.Height()), c);
        painter.fillRect(QRect(rect.Right - w, rect.Top, w, rect.Height()), c);
    }
}

void GdiEllipse(QPainter& painter, const TRect& rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Qt would stroke a zero-width pen as a one-pixel line. Dropping the pen must come before
    // StrokeBox, which then applies no inset.
    if (painter.pen().widthF() <= 0)
        painter.setPen(Qt::NoPen);
    painter.drawEllipse(StrokeBox(painter, rect));
    painter.restore();
}

void GdiRoundRect(QPainter& painter, const TRect& rect, int cornerWidth, int cornerHeight)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (painter.pen().widthF() <= 0)
        painter.setPen(Qt::NoPen);
    // The corner sizes are full ellipse diameters, while Qt takes radii: 10 becomes 5.
    painter.drawRoundedRect(StrokeBox(painter, rect), cornerWidth / 2.0, cornerHeight / 2.0);
    painter.restore();
}

void GdiLine(QPainter& painter, int x1, int y1, int x2, int y2)
{
    const int dx = x2 - x1, dy = y2 - y1;
    if (dx == 0 && dy == 0)
        return;
    // Step back one pixel along the major axis so the end point stays undrawn.
    const int steps = std::max(std::abs(dx), std::abs(dy));
    // The early return keeps steps above zero. From 0, 0 to 10, 4 there are 10 steps, giving 9,
    // 3.6, which is rounded to 9, 4 below.
    const double ex = x2 - double(dx) / steps;
    const double ey = y2 - double(dy) / steps;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen = painter.pen();
    if (pen.widthF() <= 1)
        pen.setWidth(0); // cosmetic: exactly one pixel
    // A square cap would lengthen a wide line beyond both ends.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    // With a single step the shortened end falls on the start, leaving a line of no length, so the
    // start pixel is drawn as a point.
    if (steps == 1)
        painter.drawPoint(x1, y1);
    else
        painter.drawLine(QPointF(x1, y1), QPointF(std::round(ex), std::round(ey)));
    painter.restore();
}

// An empty or inverted rectangle paints nothing, and the painter's own pen and brush stay as they
// are.
void FillRect(QPainter& painter, const TRect& rect, TColor color)
{
    if (rect.Width() > 0 && rect.Height() > 0)
        painter.fillRect(rect.ToQRect(), ToQColor(color));
}

} // namespace platform
