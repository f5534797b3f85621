#include "components/gauges/base/_gclassBevelPaint.h"

#include "components/gauges/base/_gaprocDraw.h"
#include "components/gauges/base/_gaprocGeometry.h"

namespace {

void Outline(QPainter& C, const QRect& R, TColor Color)
{
    if (R.width() < 1 || R.height() < 1)
        return;
    C.setPen(QPen(platform::ToQColor(Color), 1));
    C.setBrush(Qt::NoBrush);
    C.drawRect(R.adjusted(0, 0, -1, -1));
}

// Lines, spacing and offset: what is common to the filled and the plain frame.
void FinishBevel(TGaSBevel& Bevel, QPainter& C, QRect& R, const QRect& Outer)
{
    const TBevelLine line = Bevel.BevelLine();
    if (line == blInner || line == blBoth) {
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
            GaBorder(face, Bevel.TotalWidth() - Bevel.Spacing());
            GaGradFill(C, face, Bevel.SurfaceGrad().ColorFrom(), Bevel.SurfaceGrad().ColorTo(),
                       Bevel.SurfaceGrad().Style());
        }
    }
    GaBorder(R, line == blOuter || line == blBoth ? 1 : 0);
    GaSBevelPaintGradBevel(Bevel, C, R, Bevel.Style() != TBevelStyle::bsLowered, false, Bevel.Color());
    FinishBevel(Bevel, C, R, outer);
}

} // namespace

void GaSBevelPaintGradBevel(const TGaSBevel& Bevel, QPainter& C, QRect& R, bool Raised, bool Filled, TColor Color)
{
    if (Filled)
        C.fillRect(R, platform::ToQColor(Color));
    const int width = Bevel.Width();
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
