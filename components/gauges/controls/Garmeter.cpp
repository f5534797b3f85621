/*
 * Draws a round meter whose needle sweeps an arc of FAlpha degrees from FAlphaStart, with angles
 * counted from straight up. Paint lays out and draws the fixed face, saves it in FBackground,
 * prepares needle and markers at the zero position and ends in ValueChange. From then on a new
 * value or a blink goes through DrawPointer, which turns needle and markers over a copy of the
 * saved face. Positions are in thousandths of the scale. The three derived meters differ in the
 * angles, proportions and layout kind they set.
 */
#include "components/gauges/controls/Garmeter.h"

#include "components/gauges/base/_gaflash.h"
#include "components/gauges/base/_gaprocDraw.h"
#include "platform/NumberFormat.h"
#include "components/gauges/base/_gahelpers.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

// Qt's angle (counter-clockwise from three o'clock) of a point seen from a centre.
double QtAngle(QPointF centre, QPoint p)
{
    // The y difference is negated because widget coordinates grow downwards: a point straight
    // above the centre gives 90.
    return std::atan2(-(p.y() - centre.y()), p.x() - centre.x()) * 180.0 / M_PI;
}

} // namespace

TGaRMeter::TGaRMeter(QWidget* AOwner)
    : TGaAnalogMeter(AOwner, {.BevelInner = opBevelInner, .BevelOuter = opBevelOuter, .Name1 = opName1,
                              .Name2 = opName2, .NamesByCentre = true})
{
    // Holds painting back until Loaded calls the matching EndUpdate, so the derived constructors
    // can set angles and sizes without drawing a half-configured meter.
    BeginUpdate();
    FOptions = AllOptions;
}

TGaRMeter::~TGaRMeter()
{
    DelControl(this);
}

void TGaRMeter::Loaded()
{
    // The handlers are attached here, not in the constructor, so settings made before loading do
    // not reach ParamChange through them.
    const TNotifyEvent toParamChange = [this](QObject* sender) { ParamChange(sender); };
    FArrowSettings.OnChange = toParamChange;
    FFontUnit.OnChange = toParamChange;
    FScaleSettings.OnChange = toParamChange;
    TGaAnalogMeter::Loaded();
    EndUpdate();
}

void TGaRMeter::LogScaleChanged()
{
    FScaleSettings.SetLogScale(LogScale());
    TGaAnalogMeter::LogScaleChanged();
    RepaintUnlessUpdating();
}

void TGaRMeter::OverflowChange(int)
{
    PointerFlash();
}

void TGaRMeter::LimitChange()
{
    PointerFlash();
}

void TGaRMeter::PointerFlash()
{
    // Each cause counts only with its option set. The ends belong to the scale: 0 and 1000 do not
    // flash, -1 and 1001 do.
    const bool wanted = ((FOptions & opOverflow) && (PPT() > 1000 || PPT() < 0))
                     || ((FOptions & opLimit) && (UpperActive() || LowerActive()));
    if (wanted && Visible()) {
        AddControl(this, FlashCode2Hz);
        FFlashing = true;
    } else {
        // Clearing the flag makes the next DrawPointer use the normal arrow colours; nothing is
        // redrawn here.
        FFlashing = false;
        DelControl(this);
    }
}

void TGaRMeter::WMFlash(quint32, qint64 LParam)
{
    // A blink that arrives during a value change is dropped, since ValueChange draws the pointer
    // itself.
    if (!Visible() || FInValueChange || FTooSmall)
        return;
    FFlashColor = LParam != 0 ? PointerFlashColor2() : PointerFlashColor1();
    DrawPointer();
}

void TGaRMeter::ValueChange()
{
    FInValueChange = true;
    TGaAnalogMeter::ValueChange();
    // Without a saved face there is nothing to draw the needle on, so values that come before the
    // first full paint wait for Paint, which calls this method at its end.
    if (!FTooSmall && platform::LogicalSize(FBackground).width() > 1 && Visible()) {
        DrawPointer(FScaleSettings.PointerColor());
        FLastPosition = PPT();
    }
    FInValueChange = false;
}

void TGaRMeter::CalcSize()
{
    MeasureNames();
    const TSignalSettings& s = SignalSettings();
    // The label sizes read below come from this measuring pass, so it has to run first.
    Measure([&](QPainter& c) { FScaleSettings.CalcRSize(c, s.ValueFrom(), s.ValueTo()); });
    const int lh = FScaleSettings.LabelHeight(), lw = FScaleSettings.LabelWidth();
    const int outerW = FOptions & opBevelOuter ? FBevelOuter.TotalWidth() : 0;
    const int innerW = FOptions & opBevelInner ? FBevelInner.TotalWidth() : 0;
    // The automatic width is ten label heights; otherwise the control's width less its bevels is
    // used, but at least seven label heights.
    int w = FAutoSize ? lh * 10 : std::max(width() - 2 * outerW - 2 * innerW, lh * 7);
    // Half a label stands out at either side of the arc, so the label width is taken off before
    // the ratio is applied: w 240, lw 30, lh 12 and ratio 2 give 105 + 12 = 117.
    int h = GaRoundAway((w - lw) / double(FHeightRatio) + lh);
    h += 2 * outerW;
    w += 2 * outerW;
    AddNames(w, h, 2 * outerW + 2 * innerW);
    h += 2 * innerW;
    w += 2 * innerW;
    FitTo(w, h);
}

void TGaRMeter::Paint()
{
    if (UpdateCount() > 0)
        return;
    QPainter& C = *Canvas();
    CalcSize();
    // Marks the last drawn position as unknown, as the whole face is drawn anew.
    FLastPosition = 65535;
    QRect r = PaintFrameAndNames(C);
    PaintInnerBevel(C, r);

    FTooSmall = r.width() < 2 || r.height() < 2;
    if (FTooSmall)
        return;

    const QRect beforeScale = r;
    if (FMeterKind == 2 || FMeterKind == 3) {
        // The needle area reaches below the face by the inner bevel's spacing, while its sides and
        // top follow the box ScaleBox has fitted.
        const int pointerBottom = GaBottom(r) + FBevelInner.Spacing();
        r = ScaleBox(r);
        FScaleSettings.RoundScala(C, r, FAlphaStart, FAlpha);
        FPointerRect = GaRect(r.left(), r.top(), GaRight(r), pointerBottom);
    } else {
        FScaleSettings.RoundScala(C, r, FAlphaStart, FAlpha);
        FPointerRect = r;
    }

    if (FOptions & opSector) {
        QRect sectors = r;
        // The bars start inside the main ticks: a tick length of 10 and an offset of 2 inset them
        // by 12.
        GaBorder(sectors, FScaleSettings.MainTickLength() + SectorSettings().Offset());
        DrawRSector(C, sectors);
    }
    // A negative offset moves the bars out over the ticks, so the scale is drawn once more on top,
    // from the rectangle saved before the first drawing.
    if (SectorSettings().Offset() < 0) {
        QRect again = FMeterKind == 2 || FMeterKind == 3 ? ScaleBox(beforeScale) : beforeScale;
        FScaleSettings.RoundScala(C, again, FAlphaStart, FAlpha);
    }

    if (FOptions & opUnit) {
        const int W = r.width();
        const int y = FMeterKind == 1
            ? GaRoundAway((width() - FScaleSettings.LabelWidth()) / 1.18 - FScaleSettings.LabelHeight())
            : r.top() + GaRoundAway(W / 3.0 - FScaleSettings.LabelHeight() / 2.0);
        C.setFont(FFontUnit.ToQFont());
        GaSetPen(C, FFontUnit.Color());
        GaClearBrush(C);
        GaTextOut(C, r.left() + r.width() / 2, y, SignalSettings().ValueUnit(), toTopCenter);
    }

    GaArrowField(FArrowSettings.Shape(), FScaleSettings.MainTickLength() / 2, FPointerRect, FArrowPoints, 8);
    // Turns the needle to the start of the scale round entry 1, its pivot, so that DrawPointer
    // adds just the angle of the value. The index is capped at 8, the limit given to GaArrowField.
    const int last = std::min(8, GaReadArrowSettings(FArrowPoints).LastIndex);
    for (int i = 2; i <= last; ++i)
        FArrowPoints[i] = GaRotate(FArrowPoints[i], FArrowPoints[1], true, float(FAlphaStart));

    // Must come after the scale, sectors and unit and before any pointer is drawn: whatever is in
    // this copy reappears under the needle at each redraw.
    GetBkUpImage(C, FBackground, FPointerRect);

    const int mtl = FScaleSettings.MainTickLength();
    const int t = GaRoundAway(mtl * 0.6);
    const int cx = NeedleCentre().x(), top = FPointerRect.top();
    // Two half triangles, minimum on the left and maximum on the right, share the upright edge at
    // cx, so both stay visible at equal values. With main ticks of 10, t is 6 and the tip lies 16
    // below the top, pointing at the centre.
    const QPoint rest[6] = {{cx, top + mtl + t}, {cx, top + 1}, {cx - t, top + 1},
                            {cx, top + mtl + t}, {cx, top + 1}, {cx + t, top + 1}};
    for (int i = 0; i < 6; ++i)
        FMarkerPoints[i] = GaRotate(rest[i], NeedleCentre(), true, float(FAlphaStart));

    // Comes last because it needs the saved face, the needle and the markers prepared above.
    ValueChange();
}

QRect TGaRMeter::ScaleBox(const QRect& Face) const
{
    QRect box = Face;
    if (FMeterKind == 3) { // the 120-degree arc is widened by a twentieth on each side
        const int W = box.width();
        box.setLeft(box.left() - W / 20);
        box.setRight(box.right() + box.width() / 20);
    }
    // The round scale's radius for a box of width w is (w - label width) / 2 and its centre, the
    // needle's hub, stands half a label and that radius below the box's top. A shallow arc's
    // centre would lie below the face: the radius shrinks until the hub (whose size follows the
    // radius, as the needle's shape gives it) stands a pixel above the face's bottom edge, and the
    // narrower box is centred in the face, so that the whole sweep and its labels stay inside.
    const int lw = FScaleSettings.LabelWidth(), lh = FScaleSettings.LabelHeight();
    const int faceBottom = GaBottom(Face);
    int radius = std::max(1, (box.width() - lw) / 2);
    // Computes the arrow afresh for each radius, since the hub shrinks with it. With the box top
    // at 0, label height 12, radius 100 and hub 8 the result is 6 + 100 + 8 + 1 = 115.
    const auto hubBottom = [&](int R) {
        QPoint points[9];
        GaArrowField(FArrowSettings.Shape(), 0, QRect(0, 0, 2 * R, 2 * R), points, 8);
        const TGaArrowSettings arrow = GaReadArrowSettings(points);
        const int hub = std::max({arrow.HubRadius1, arrow.HubRadius2, FScaleSettings.PenWidth()});
        return box.top() + lh / 2 + R + hub + 1;
    };
    const int full = radius;
    // Stops at radius 1 even if the hub still does not fit, so the box keeps a positive size.
    while (radius > 1 && hubBottom(radius) >= faceBottom)
        --radius;
    if (radius < full) {
        // Inverts the radius formula: radius 90 and label width 30 give a box 210 wide.
        const int w = 2 * radius + lw;
        box = QRect(Face.left() + (Face.width() - w) / 2, box.top(), w, box.height());
    }
    return box;
}

void TGaRMeter::DrawRSector(QPainter& Canvas, const QRect& Rect)
{
    // Two nested ellipses under the odd-even rule leave a ring as the clip, so the pie slices
    // drawn below show up as bands. The ring is a tenth of the width plus the set offset.
    const int ring = Rect.width() / 10 + SectorSettings().WidthOffset();
    QPainterPath clip;
    const QRect outer = Rect.adjusted(0, 0, 0, 1);
    clip.addEllipse(QRectF(outer));
    clip.addEllipse(QRectF(outer.adjusted(ring, ring, -ring, -ring)));
    clip.setFillRule(Qt::OddEvenFill);
    Canvas.save();
    Canvas.setClipPath(clip, Qt::IntersectClip);
    const float k = float(FAlpha) / 1000.0f;
    for (int n = 1; n <= 3; ++n) {
        const TSectorSettings::Sector sec = SectorSettings().SectorOf(n);
        // Skips bars shorter than 5 thousandths and those lying wholly off the scale.
        if (sec.To - sec.From < 5 || sec.To < 1 || sec.From >= 1000)
            continue;
        // A bar that begins below zero starts at the scale's start, and its end is cut at 1000:
        // -100 to 300 is drawn as 0 to 300. On the 180-degree meter, 600 to 800 starts at 270 +
        // 108 = 378 and spans 36 degrees.
        int start = FAlphaStart, length = std::min(1000, sec.To);
        if (sec.From >= 0) {
            start = qint16(FAlphaStart + GaRoundAway(sec.From * k));
            length = std::min(1000, sec.To) - sec.From;
        }
        GaSetPen(Canvas, sec.Color);
        GaSetBrush(Canvas, sec.Color);
        GaRoundSector(Canvas, Rect, float(start), float(GaRoundAway(length * k)));
    }
    Canvas.restore();

    // The scale line is drawn again over the bars, after restore has lifted the ring clip.
    GaSetPen(Canvas, FScaleSettings.Color(), FScaleSettings.PenWidth());
    GaClearBrush(Canvas);
    if (!FScaleSettings.DrawLine())
        return;
    if (FMeterKind == 0) {
        GaEllipse(Canvas, Rect.left(), Rect.top(), GaRight(Rect), GaBottom(Rect));
        return;
    }
    const QRect box = GaRect(FScaleSettings.ArcTopLeft().x(), FScaleSettings.ArcTopLeft().y(),
                             FScaleSettings.ArcBottomRight().x(), FScaleSettings.ArcBottomRight().y());
    const QPointF centre(box.left() + box.width() / 2.0, box.top() + box.height() / 2.0);
    const double from = QtAngle(centre, FScaleSettings.ArcEnd());
    double span = QtAngle(centre, FScaleSettings.ArcStart()) - from;
    // Qt draws counter-clockwise from the scale's end back to its start, so the span must be
    // positive: from -45 to -135 gives -90, which becomes 270. drawArc takes sixteenths of a
    // degree.
    while (span <= 0)
        span += 360;
    Canvas.drawArc(QRect(box.left(), box.top(), box.width() - 1, box.height() - 1), GaRoundAway(from * 16), GaRoundAway(span * 16));
}

void TGaRMeter::DrawPointer(TColor)
{
    if (FTooSmall || platform::LogicalSize(FBackground).width() <= 1)
        return;
    // Working on a copy keeps the saved face free of pointers, and drawing the finished image in
    // one go also removes the old needle without flicker.
    QImage B = FBackground.copy();
    {
        QPainter p(&B);
        // Lets the stored points be used in control coordinates although the image begins at the
        // pointer area's corner.
        p.translate(-FPointerRect.topLeft());
        // Thousandths become degrees of the sweep: 500 on the 180-degree meter is 90, which from
        // the start at 270 is upright.
        const float needle = float(PPT()) * FAlpha / 1000.0f;
        const float minAngle = float(MinPPT()) * FAlpha / 1000.0f;
        const float maxAngle = float(MaxPPT()) * FAlpha / 1000.0f;
        for (int i = 0; i < 3; ++i) {
            // The turned points go to a separate array; the rest positions stay untouched, so
            // rounding errors do not build up from one redraw to the next.
            FMarkerDrawn[i] = GaRotate(FMarkerPoints[i], NeedleCentre(), true, minAngle);
            FMarkerDrawn[i + 3] = GaRotate(FMarkerPoints[i + 3], NeedleCentre(), true, maxAngle);
        }
        const auto marker = [&](int extremePPT, TColor own, const QPoint* points) {
            GaSetBrush(p, MarkerColor(extremePPT, own));
            GaSetPen(p, platform::clBlack);
            p.drawPolygon(points, 3);
        };
        if (MinMax().MinVisible())
            marker(MinPPT(), MinMax().MinColor(), FMarkerDrawn);
        if (MinMax().MaxVisible())
            marker(MaxPPT(), MinMax().MaxColor(), FMarkerDrawn + 3);

        const TGaArrowSettings arrow = GaReadArrowSettings(FArrowPoints);
        if (FFlashing) {
            GaSetBrush(p, FFlashColor);
            // The outline blinks along only if the arrow shape's flag says so; otherwise it keeps
            // its pen colour while the fill flashes.
            GaSetPen(p, arrow.Flags & GaArrowFlagOutlineFollowsFlash ? FFlashColor : FArrowSettings.ColorPen());
        } else {
            GaSetPen(p, FArrowSettings.ColorPen());
            GaSetBrush(p, FArrowSettings.ColorBrush());
        }
        GaArrowDraw(p, needle, FArrowPoints, 8, FArrowDrawn, 8, true);
        const QPoint c = NeedleCentre();
        const auto hub = [&](int radius, TColor pen, TColor brush) {
            if (radius == 0)
                return;
            GaSetPen(p, pen);
            GaSetBrush(p, brush);
            // The extra pixel on the far edges keeps the circle centred on the pivot: radius 5
            // spans 11 pixels.
            GaEllipse(p, c.x() - radius, c.y() - radius, c.x() + radius + 1, c.y() + radius + 1);
        };
        hub(arrow.HubRadius1, FArrowSettings.ColorCP1Pen(), FArrowSettings.ColorCP1Brush());
        hub(arrow.HubRadius2, FArrowSettings.ColorCP2Pen(), FArrowSettings.ColorCP2Brush());
    }
    DrawOnCanvas(FPointerRect, [&] { Canvas()->drawImage(FPointerRect.topLeft(), B); });
}

// The sweep runs from 300 to 420 degrees, so mid-scale is upright at 360. Kind 3 makes Paint fit
// the scale through ScaleBox, which widens this shallow arc.
TGa120Meter::TGa120Meter(QWidget* AOwner) : TGaRMeter(AOwner)
{
    FAlphaStart = 300;
    FAlpha = 120;
    FHeightRatio = 2.5f;
    setGeometry(x(), y(), 252, 155);
    ScaleSettings().SetSteps(5);
    FMeterKind = 3;
}

// Sweeps from 270 to 450 degrees, a half circle from left to right. Kind 2 also goes through
// ScaleBox, but without the widening.
TGa180Meter::TGa180Meter(QWidget* AOwner) : TGaRMeter(AOwner)
{
    FAlphaStart = 270;
    FAlpha = 180;
    FHeightRatio = 2.0f;
    setGeometry(x(), y(), 252, 174);
    ScaleSettings().SetSteps(5);
    FMeterKind = 2;
}

// Sweeps from 225 to 495 degrees. Kind 1 draws the scale straight into the face and places the
// unit by the control's width; the ratio 1.18 also appears as the divisor in Paint, so the two
// must be changed together.
TGa270Meter::TGa270Meter(QWidget* AOwner) : TGaRMeter(AOwner)
{
    FAlphaStart = 225;
    FAlpha = 270;
    FHeightRatio = 1.18f;
    setGeometry(x(), y(), 252, 252);
    ScaleSettings().SetSteps(10);
    FMeterKind = 1;
}
