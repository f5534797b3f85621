/*
 * Draws a bar whose length follows the value, with optional extreme markers and two triangles that
 * blink while the value is out of range. Paint lays out the control, stores the geometry and
 * copies the strip without its bar into FBackground; ValueChange then rebuilds just that strip and
 * the value box, so it needs a Paint before it can show anything. The constructor opens an update
 * that Loaded closes, and Paint returns at once in between. OverflowChange joins or leaves the
 * flash service, and WMFlash recolours the triangles on its ticks.
 */
#include "components/gauges/controls/Gavbar.h"

#include "components/gauges/base/_gaflash.h"
#include "components/gauges/base/_gaprocDraw.h"
#include "components/gauges/base/_gclassBevelPaint.h"
#include "platform/NumberFormat.h"

#include <QPainter>

namespace {

// The length of a min/max marker beside the bar, and the gaps of the overflow triangles.
constexpr int MarkerLength = 8;
constexpr int UpperGap = 3;
constexpr int LowerGap = 2;

} // namespace

TGaVBar::TGaVBar(QWidget* AOwner)
    : TGaValueMeter(AOwner, {.BevelInner = opBevelInner, .BevelOuter = opBevelOuter, .Name1 = opName1,
                             .Name2 = opName2, .Value = opValue, .Unit = opUnit, .FillBare = true})
{
    // Stays open until EndUpdate in Loaded, so a half-configured bar is not painted.
    BeginUpdate();
    FOptions = opValue | opName1 | opName2 | opOverflow | opUnit;
    setGeometry(x(), y(), 67, 165);
    FFontValue.SetColor(platform::clLime);
    FBarSettings.SetminWidth(9);
    FBarSettings.SetminHeight(100);
    FBarSettings.Bevel().SetSpacing(1);
    FBarSettings.Bevel().SetColor(platform::clBlack);
    FBevelValue.SetColor(platform::clBlack);
}

TGaVBar::~TGaVBar()
{
    DelControl(this);
}

void TGaVBar::Loaded()
{
    // Hooked up here and not in the constructor, so that the defaults set there do not run
    // ParamChange.
    FBarSettings.OnChange = [this](QObject* sender) { ParamChange(sender); };
    TGaValueMeter::Loaded();
    EndUpdate();
}

void TGaVBar::SetOptions(TVBarOptions Value)
{
    // A value that is already out of range starts blinking as soon as the option is switched on,
    // without waiting for the next OverflowChange. Switching the option off leaves the flash
    // service, whatever the value is.
    if ((Value & opOverflow) && (OverflowHigh() || OverflowLow()) && Visible())
        AddControl(this, FlashCode2Hz);
    else if (!(Value & opOverflow))
        DelControl(this);
    TGaValueMeter::SetOptions(Value);
}

void TGaVBar::ParamChange(QObject* Sender)
{
    TGaValueMeter::ParamChange(Sender);
    const TSignalSettings& s = SignalSettings();
    // The per-mille position of value 0, from which the bar grows. With a range starting at -50
    // and a factor of 5 per mille per unit it is (0 + 50) * 5 = 250, a quarter of the way up.
    FBarSettings.ZeroPPT = GaRoundClamped(double(0.0f - s.ValueFrom()) * double(s.PPTFactor()));
    RepaintUnlessUpdating();
}

void TGaVBar::MinMaxChange(QObject* Sender)
{
    // The markers are redrawn with the bar; a full repaint here would follow every new value.
    TGaValueMeter::MinMaxChange(Sender);
}

bool TGaVBar::MarkersShown() const
{
    return MinMax().MinVisible() || MinMax().MaxVisible();
}

void TGaVBar::CalcSize()
{
    MeasureFace();
    FBarSettings.UnitText = SignalSettings().ValueUnit();
    const int b = FBarSettings.Bevel().TotalWidth();
    const int o = OuterWidth();
    const int barW = FBarSettings.minWidth() + 2 * b;
    int h = FBarSettings.minHeight() + 2 * b + 2 * o;
    // Marker room is counted on both sides, 2 * 9 = 18 pixels, because Paint centres the bar and
    // then shifts it by only half a marker.
    int w = barW + 2 * o + (MarkersShown() ? 2 * (MarkerLength + 1) : 0);
    if (FOptions & opOverflow)
        h += 2 * (barW / 2 + UpperGap + 1);
    AddFaceSize(w, h);
    FitTo(w, h);
}

void TGaVBar::Paint()
{
    if (UpdateCount() > 0)
        return;
    QPainter& C = *Canvas();
    CalcSize();
    QRect r = PaintFace(C);
    const int b = FBarSettings.Bevel().TotalWidth();
    const int barW = 2 * b + FBarSettings.minWidth();
    // Room for the overflow triangles: as high as half the bar is wide, plus their gaps.
    const int triH = barW / 2;
    // The triangles take their room from the bar's height. With an 11 pixel bar triH is 5, so the
    // top gives up 9 rows and the bottom 8, which leaves one spare row beyond each tip. CalcSize
    // has reserved 2 * 9 = 18 for this.
    if (FOptions & opOverflow)
        r = GaRect(r.left(), r.top() + triH + UpperGap + 1, GaRight(r), GaBottom(r) - triH - LowerGap - 1);
    FTooSmall = r.width() < 2 || r.height() < 2;
    // The empty FBarArea also stops DrawBar and DrawOverflow from working with the geometry of an
    // earlier, larger layout.
    if (FTooSmall) {
        FBarArea = QRect();
        return;
    }
    // Half of marker plus gap, 9 / 2 = 4: in a 67 pixel control an 11 pixel bar starts at 28 - 4 =
    // 24.
    const int shift = MarkersShown() ? (MarkerLength + 1) / 2 : 0;
    QRect bar((width() - barW) / 2 - shift, r.top(), barW, r.height());
    // The outer edges are taken before the bevel is painted, because afterwards bar holds the area
    // inside the bevel. Triangles and strip are placed from the outer edges.
    const int barLeft = bar.left(), barRight = GaRight(bar);
    const int barTop = bar.top(), barBottom = GaBottom(bar);
    GaSBevelPaintFilledBevel(FBarSettings.Bevel(), C, bar);
    FBarRect = bar;

    const int x0 = barLeft, x1 = barRight - 1, xm = (x0 + x1) / 2;
    // barBottom is exclusive, so these gaps leave two free rows above the bar and one below it.
    const int yu = barTop - UpperGap, yl = barBottom - 1 + LowerGap;
    FUpperTriangle[0] = QPoint(x0, yu);
    FUpperTriangle[1] = QPoint(xm, yu - triH);
    FUpperTriangle[2] = QPoint(x1, yu);
    FUpperTriangle[3] = FUpperTriangle[0];
    FLowerTriangle[0] = QPoint(x0, yl);
    FLowerTriangle[1] = QPoint(xm, yl + triH);
    FLowerTriangle[2] = QPoint(x1, yl);
    FLowerTriangle[3] = FLowerTriangle[0];

    // The kept strip: the bar and its marker column, the only pixels a value changes.
    FBarArea = GaRect(barLeft, barTop, barRight + (MarkersShown() ? MarkerLength + 2 : 0), barBottom)
                   .intersected(rect());
    // Must follow the bevel and precede the first DrawBar: the copy has to hold the bevel but no
    // bar, since each later value is drawn over a fresh copy of it.
    GetBkUpImage(C, FBackground, FBarArea);
    // From here on the rectangle is relative to the strip, because DrawBar paints into the strip's
    // image and not onto the control.
    FBarRect.translate(-FBarArea.topLeft());
    FBarRect.setWidth(FBarSettings.minWidth());
    if (FOptions & opOverflow)
        DrawOverflow(platform::clBtnFace, platform::clBtnFace);
    ValueChange();
}

void TGaVBar::ValueChange()
{
    TGaValueMeter::ValueChange();
    // Without a laid-out strip and a kept background there is nothing to draw into; the next Paint
    // calls this method again.
    if (FTooSmall || !Visible() || platform::LogicalSize(FBackground).width() < 2 || FBarArea.isEmpty())
        return;
    DrawBar();
    if (FOptions & opValue)
        DrawValueBox();
}

void TGaVBar::DrawBar()
{
    QImage B = FBackground.copy();
    {
        QPainter p(&B);
        const int l = FBarRect.left(), t = FBarRect.top(), r = GaRight(FBarRect), b = GaBottom(FBarRect);
        const double k = (b - 1 - t) / 1000.0;
        // Maps per mille to a row, 0 at the bottom. With t = 0 and b = 101, k is 0.1 and 250 per
        // mille lands on row 100 - 25 = 75. The clamp stops a far extreme from leaving the strip.
        const auto yOf = [&](int ppt) { return b - 1 - GaRoundClamped(std::clamp(ppt, -1, 1001) * k); };
        const int x0 = r + FBarSettings.Bevel().TotalWidth(), x1 = x0 + MarkerLength, h = MarkerLength / 2;
        GaSetPen(p, platform::clBlack, 1);
        const auto marker = [&](int extremePPT, TColor own, const QPoint(&points)[3]) {
            GaSetBrush(p, MarkerColor(extremePPT, own));
            p.drawPolygon(points, 3);
        };
        if (MinMax().MinVisible()) {
            const int y = yOf(MinPPT());
            const QPoint tri[3] = {{x0, y}, {x1, y}, {x1, y + h}};
            marker(MinPPT(), MinMax().MinColor(), tri);
        }
        if (MinMax().MaxVisible()) {
            const int y = yOf(MaxPPT());
            const QPoint tri[3] = {{x0, y}, {x1, y - h}, {x1, y}};
            marker(MaxPPT(), MinMax().MaxColor(), tri);
        }
        TColor sector = FBarSettings.Color();
        const bool useSector = FBarSettings.Options() & opUseSectorCol;
        // CheckSectorColor fills sector only when the value lies in a sector; otherwise the plain
        // bar colour is set, so that no colour from an earlier value remains.
        FBarSettings.SectorColor =
            useSector && SectorSettings().CheckSectorColor(PPT(), sector) ? sector : FBarSettings.Color();
        FBarSettings.ValueText = ValueText();
        FBarSettings.BarRect = QRect(l, t, r - l, b - t);
        FBarSettings.PaintBar(p, PPT());
    }
    DrawOnCanvas(FBarArea, [&] { Canvas()->drawImage(FBarArea.topLeft(), B); });
}

void TGaVBar::DrawOverflow(TColor Upper, TColor Lower)
{
    if (FTooSmall || FBarArea.isEmpty())
        return;
    QRect area;
    for (const QPoint& p : FUpperTriangle)
        area |= QRect(p, QSize(1, 1));
    for (const QPoint& p : FLowerTriangle)
        area |= QRect(p, QSize(1, 1));
    // One pixel wider than the corner points on each side, to take in the outline.
    DrawOnCanvas(area.adjusted(-1, -1, 1, 1), [&] {
        QPainter& C = *Canvas();
        GaSetPen(C, platform::clBtnShadow, 1);
        GaSetBrush(C, Upper);
        C.drawPolygon(FUpperTriangle, 4);
        GaSetBrush(C, Lower);
        C.drawPolygon(FLowerTriangle, 4);
    });
}

void TGaVBar::OverflowChange(int)
{
    if (!(FOptions & opOverflow))
        return;
    // Back in range: leave the service first, then paint both triangles in the face colour, or the
    // last blink colour would stay on screen.
    if (!OverflowHigh() && !OverflowLow()) {
        DelControl(this);
        if (Visible())
            DrawOverflow(platform::clBtnFace, platform::clBtnFace);
    } else if (Visible()) {
        AddControl(this, FlashCode2Hz);
    }
}

void TGaVBar::PointerFlash()
{
    OverflowChange(PPT());
}

void TGaVBar::WMFlash(quint32, qint64 LParam)
{
    if (!Visible())
        return;
    const TColor c = LParam != 0 ? PointerFlashColor2() : PointerFlashColor1();
    // Ticks are expected only while the value is out of range, so one comparison tells the side:
    // -1 lights the lower triangle, 1001 the upper. The other one is painted in the face colour.
    if (PPT() < 1000)
        DrawOverflow(platform::clBtnFace, c);
    else
        DrawOverflow(c, platform::clBtnFace);
}
