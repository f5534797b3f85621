/*
 * Paints the frame around a gauge face, rectangular or round, and shrinks the caller's R to the
 * area left for the content. PaintFrame serves both rectangular variants: background and surface
 * gradient first, then the gradient rings, then lines, spacing and offset. The round variant
 * composes its ring in an off-screen picture, clips it to a circle and stores the resulting
 * TotalWidth in the bevel. Callers must go on with the changed R, since each step works inwards
 * from the one before.
 */
#include "components/gauges/base/_gclassBevelPaint.h"

#include "components/gauges/base/_gaprocDraw.h"
#include "components/gauges/base/_gaprocGeometry.h"
#include "platform/DeviceImage.h"

#include <QPainterPath>
#include <vector>

namespace {

// Surface gradients of the last few sizes: a face redrawn at the same size and colours reuses its
// picture instead of filling hundreds of rings again (large round meters repaint in a frame).
const QImage& SurfacePicture(const TGaGradSettings& grad, QSize size)
{
    struct Entry {
        QSize size;
        TColor from, to;
        TGradientStyle style;
        QImage image;
    };
    // Holds at most eight pictures and drops the one added first, even if it was used recently.
    // The returned reference points into this vector and lasts only until a later call changes it,
    // so it must be used at once. There is no lock, so callers have to stay on one thread.
    static std::vector<Entry> cache;
    for (const Entry& e : cache)
        if (e.size == size && e.from == grad.ColorFrom() && e.to == grad.ColorTo() && e.style == grad.Style())
            return e.image;
    if (cache.size() >= 8)
        cache.erase(cache.begin());
    cache.push_back({size, grad.ColorFrom(), grad.ColorTo(), grad.Style(),
                     GaGradImage(size.width(), size.height(), grad.ColorFrom(), grad.ColorTo(), grad.Style())});
    return cache.back().image;
}

void SurfaceFill(QPainter& C, const QRect& face, const TGaGradSettings& grad)
{
    // Stops an empty face before an image of no size is made and cached.
    if (face.width() < 1 || face.height() < 1)
        return;
    C.drawImage(face.topLeft(), SurfacePicture(grad, face.size()));
}

void Outline(QPainter& C, const QRect& R, TColor Color)
{
    if (R.width() < 1 || R.height() < 1)
        return;
    C.setPen(QPen(platform::ToQColor(Color), 1));
    C.setBrush(Qt::NoBrush);
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size; taking one off
    // keeps the line inside R. A width of 10 then covers columns 0 to 9.
    C.drawRect(R.adjusted(0, 0, -1, -1));
}

// Lines, spacing and offset: what is common to the filled and the plain frame.
void FinishBevel(TGaSBevel& Bevel, QPainter& C, QRect& R, const QRect& Outer)
{
    const TBevelLine line = Bevel.BevelLine();
    if (line == blInner || line == blBoth) {
        // The inner line lies on R as the rings left it and takes one more pixel, while the outer
        // line goes on the untouched outer rectangle.
        Outline(C, R, Bevel.PenColor());
        GaBorder(R, 1);
    }
    if (line == blOuter || line == blBoth)
        Outline(C, Outer, Bevel.PenColor());
    GaBorder(R, Bevel.Spacing());
    R = Bevel.Offset().SetOffset(R);
}

void PaintFrame(TGaSBevel& Bevel, QPainter& C, QRect& R, bool Filled)
{
    const QRect outer = R;
    const TBevelLine line = Bevel.BevelLine();
    if (Filled) {
        C.fillRect(R, platform::ToQColor(Bevel.Color()));
        if (Bevel.SurfaceGrad().Visible()) {
            QRect face = outer;
            // Leaving Spacing out of the inset lets the gradient cover the spacing band too, right
            // up to the frame.
            GaBorder(face, Bevel.TotalWidth() - Bevel.Spacing());
            SurfaceFill(C, face, Bevel.SurfaceGrad());
        }
    }
    // Reserves the pixel of the outer line, which is drawn last, so that it does not cover the
    // first ring.
    GaBorder(R, line == blOuter || line == blBoth ? 1 : 0);
    // Every style except bsLowered is painted as raised.
    GaSBevelPaintGradBevel(Bevel, C, R, Bevel.Style() != TBevelStyle::bsLowered, false, Bevel.Color());
    FinishBevel(Bevel, C, R, outer);
}

} // namespace

void GaSBevelPaintGradBevel(const TGaSBevel& Bevel, QPainter& C, QRect& R, bool Raised, bool Filled, TColor Color)
{
    if (Filled)
        C.fillRect(R, platform::ToQColor(Color));
    const int width = Bevel.Width();
    // Each pass draws one ring a pixel wide and moves R inwards, so a width of 0 leaves R as it
    // was. A lowered bevel swaps the light and dark sides and also runs both colour gradients
    // backwards.
    for (int i = 1; i <= width; ++i) {
        const TColor highlight = Raised
            ? GaCalcColor(Bevel.ColorHighLightFrom(), Bevel.ColorHighLightTo(), width, i)
            : GaCalcColor(Bevel.ColorHighLightTo(), Bevel.ColorHighLightFrom(), width, i);
        const TColor shadow = Raised
            ? GaCalcColor(Bevel.ColorShadowFrom(), Bevel.ColorShadowTo(), width, i)
            : GaCalcColor(Bevel.ColorShadowTo(), Bevel.ColorShadowFrom(), width, i);
        if (Raised)
            GaFrame3D(C, R, highlight, shadow, 1);
        else
            GaFrame3D(C, R, shadow, highlight, 1);
    }
}

void GaSBevelPaintBevel(TGaSBevel& Bevel, QPainter& C, QRect& R)
{
    PaintFrame(Bevel, C, R, false);
}

void GaSBevelPaintFilledBevel(TGaSBevel& Bevel, QPainter& C, QRect& R)
{
    PaintFrame(Bevel, C, R, true);
}

void GaSBevelPaintRoundBevel(TGaSBevel& Bevel, QPainter& C, QRect& R, int /*DX*/, int /*DY*/)
{
    const int D = R.width();
    // Nothing is painted and R and TotalWidth stay unchanged when the circle is too small or there
    // is no gradient. Only the width is read, so R is expected to be square.
    if (D < 5 || Bevel.GradientBitmap().isNull())
        return;
    const TBevelLine line = Bevel.BevelLine();
    const bool outerLine = line == blOuter || line == blBoth;
    const bool innerLine = line == blInner || line == blBoth;
    const bool surface = Bevel.SurfaceGrad().Visible();

    // At the canvas's resolution, so that the rings are as smooth as the scale they surround.
    const qreal ratio = platform::PainterRatio(C);
    QImage picture = platform::DeviceImage(QSize(D, D), ratio);
    {
        // The enclosing block ends this painter before the picture is drawn on the canvas.
        QPainter p(&picture);
        QImage grad = Bevel.GradientBitmap().scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // The image was scaled to device pixels; with the ratio set it again covers D logical
        // units.
        grad.setDevicePixelRatio(ratio);
        if (Bevel.Style() == TBevelStyle::bsLowered)
            grad = grad.mirrored(true, true); // turned by 180 degrees
        p.drawImage(0, 0, grad);
        QRect square(0, 0, D, D);
        GaBorder(square, Bevel.Width());
        // Adds up what the ring takes: width 3, spacing 2 and both lines give 7, by which R is
        // inset at the end.
        int total = Bevel.Width() + Bevel.Spacing();
        p.setRenderHint(QPainter::Antialiasing, false);
        if (outerLine) {
            GaClearBrush(p);
            GaSetPen(p, Bevel.PenColor());
            GaEllipse(p, 0, 0, D, D);
            GaBorder(square, 1);
            ++total;
        }
        GaSetBrush(p, Bevel.Color());
        if (innerLine) {
            GaSetPen(p, Bevel.PenColor());
            ++total;
        } else {
            // Without an inner line the edge is drawn in the bevel's own colour, so that the disc
            // shows no outline.
            GaSetPen(p, Bevel.Color());
        }
        // A visible surface gradient fills the centre later, directly on the canvas, so the plain
        // disc is left out.
        if (!surface)
            GaEllipse(p, square.left(), square.top(), GaRight(square), GaBottom(square));
        Bevel.SetTotalWidth(total);
    }

    // The clip cuts off the square picture's corners, and restoring removes it before anything
    // else is drawn.
    C.save();
    QPainterPath ring;
    ring.addEllipse(QRectF(R));
    C.setClipPath(ring, Qt::IntersectClip);
    C.drawImage(R.topLeft(), picture);
    C.restore();

    if (surface) {
        QRect face = R;
        GaBorder(face, Bevel.Width());
        C.save();
        QPainterPath inner;
        inner.addEllipse(QRectF(face));
        C.setClipPath(inner, Qt::IntersectClip);
        SurfaceFill(C, face, Bevel.SurfaceGrad());
        C.restore();
        // The surface has covered the inner line drawn in the picture, or its place, so the line
        // is drawn on top of it.
        if (innerLine) {
            GaClearBrush(C);
            GaSetPen(C, Bevel.PenColor());
            GaEllipse(C, face.left(), face.top(), GaRight(face), GaBottom(face));
        }
    }
    // Relies on the total stored above, so it must follow the composing of the picture.
    GaBorder(R, Bevel.TotalWidth());
    R = Bevel.Offset().SetOffset(R);
}
