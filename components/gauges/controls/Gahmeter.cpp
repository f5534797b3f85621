/*
 * Draws a horizontal scale with a triangular pointer and markers for the lowest and highest value.
 * Paint measures and draws everything that stays, saves the band in which the pointer and markers
 * move, and ends in ValueChange. From then on a new value only has DrawPointer compose that band
 * afresh and put it back. Overflow and limit changes switch a flash on or off, during which
 * WMFlash recolours the pointer at its last place.
 */
#include "components/gauges/controls/Gahmeter.h"

#include "components/gauges/base/_gaflash.h"
#include "components/gauges/base/_gaprocDraw.h"
#include "platform/NumberFormat.h"
#include "components/gauges/base/_gahelpers.h"

#include <QPainter>

TGaHMeter::TGaHMeter(QWidget* AOwner)
    : TGaAnalogMeter(AOwner, {.BevelInner = opBevelInner, .BevelOuter = opBevelOuter, .Name1 = opName1,
                              .Name2 = opName2})
{
    // Stays open until Loaded has connected the handlers; Paint does nothing while an update is
    // open.
    BeginUpdate();
    FOptions = AllOptions;
    setGeometry(x(), y(), 263, 118);
}

TGaHMeter::~TGaHMeter()
{
    // The flash registration holds a pointer to this meter and must not outlive it.
    DelControl(this);
}

void TGaHMeter::Loaded()
{
    TGaAnalogMeter::Loaded();
    const TNotifyEvent toParamChange = [this](QObject* sender) { ParamChange(sender); };
    FFontUnit.OnChange = toParamChange;
    FScaleSettings.OnChange = toParamChange;
    EndUpdate();
}

void TGaHMeter::LogScaleChanged()
{
    // The scale keeps its own setting, which has to be brought in line before the repaint.
    FScaleSettings.SetLogScale(LogScale());
    RepaintUnlessUpdating();
}

void TGaHMeter::OverflowChange(int)
{
    PointerFlash();
}

void TGaHMeter::LimitChange()
{
    PointerFlash();
}

// Decides afresh on every overflow or limit change whether to flash. Exactly 0 and exactly 1000
// still count as inside the range. When the flash ends, FFlashing is cleared before DrawPointer
// runs, so the pointer returns to its normal colour.
void TGaHMeter::PointerFlash()
{
    const bool wanted = ((FOptions & opOverflow) && (PPT() > 1000 || PPT() < 0))
                     || ((FOptions & opLimit) && (UpperActive() || LowerActive()));
    if (wanted && Visible()) {
        AddControl(this, FlashCode2Hz);
        FFlashing = true;
        return;
    }
    FFlashing = false;
    DelControl(this);
    FLastPosition = 65535;
    if (Visible())
        DrawPointer();
}

void TGaHMeter::WMFlash(quint32, qint64 LParam)
{
    if (FTooSmall || !(FOptions & opOverflow) || !Visible())
        return;
    // Kept in a field, so a new value arriving during the flash is drawn by DrawPointer in the
    // colour of the current phase.
    FFlashColor = LParam != 0 ? PointerFlashColor2() : PointerFlashColor1();
    QRect area;
    for (const QPoint& p : FPointerPointsAbs)
        area |= QRect(p, QSize(1, 1));
    // One point wider on each side than the triangle's corners, to take in its outline.
    DrawOnCanvas(area.adjusted(-1, -1, 1, 1), [&] {
        QPainter& c = *Canvas();
        GaSetPen(c, platform::clBlack, 1);
        GaSetBrush(c, FFlashColor);
        c.drawPolygon(FPointerPointsAbs, 3);
    });
}

void TGaHMeter::ValueChange()
{
    TGaAnalogMeter::ValueChange();
    if (Visible())
        DrawPointer();
}

// Heights add up, while the width is the largest that one part asks for. A scale 30 high with 10
// of outer bevel, a main tick of 12 and labels 14 high starts at 30 + 10 + 6 + 7 = 53, before
// names, inner bevel and unit are added.
void TGaHMeter::CalcSize()
{
    MeasureNames();
    const TSignalSettings& s = SignalSettings();
    FUnitSize = TextSize(FFontUnit, s.ValueUnit());
    Measure([&](QPainter& c) { FScaleSettings.CalcHSize(c, s.ValueFrom(), s.ValueTo()); });
    const int o = FOptions & opBevelOuter ? 2 * FBevelOuter.TotalWidth() : 0;
    const int inner = FOptions & opBevelInner ? 2 * FBevelInner.TotalWidth() : 0;
    int h = FScaleSettings.ScaleHeight() + o + FScaleSettings.MainTickLength() / 2 + FScaleSettings.LabelHeight() / 2;
    int w = o;
    AddNames(w, h, o);
    if (FOptions & opBevelInner) {
        h += inner;
        w = std::max(w, o + inner);
    }
    w = std::max(w, FScaleSettings.ScaleWidth() + o + inner);
    if (FOptions & opUnit)
        h += FUnitSize.height() / 2;
    FitTo(w, h);
}

void TGaHMeter::Paint()
{
    if (UpdateCount() > 0)
        return;
    QPainter& C = *Canvas();
    CalcSize();
    QRect r = PaintFrameAndNames(C);
    PaintInnerBevel(C, r);
    FPointerArea = r;
    // The flag also keeps DrawPointer and WMFlash from working with a layout that was not
    // calculated.
    FTooSmall = r.width() < 2 || r.height() < 2;
    if (FTooSmall)
        return;

    const TScaleSettings& sc = FScaleSettings;
    const int mtl = sc.MainTickLength();
    const int h = mtl / 2;
    // Half the wider of label and tick stays free at both ends, so the end labels and the pointer
    // at 0 or 1000 fit. Labels 30 wide and a tick of 12 give a margin of 15.
    const int m = std::max(sc.LabelWidth(), mtl) / 2;
    const int scaleLeft = r.left() + m, scaleRight = GaRight(r) - m - 1;
    const auto unitAt = [&](int y) {
        C.setFont(FFontUnit.ToQFont());
        GaSetPen(C, FFontUnit.Color());
        GaClearBrush(C);
        GaTextOut(C, width() / 2, y, SignalSettings().ValueUnit(), toTopCenter);
    };
    if (sc.PosLeftTop()) {
        const int top = r.top() + h;
        FScaleRect = GaRect(scaleLeft, top, scaleRight, top + sc.ScaleHeight());
        // The box reaches half a tick into the scale. With the scale's bottom at 60 and a tick of
        // 12 it starts at 54, and the pointer stands with its base at 65 and its tip at 53.
        const int boxTop = GaBottom(FScaleRect) - h;
        FPointerBox = GaRect(scaleLeft - h, boxTop, scaleRight + h, boxTop + mtl + 1);
        // The sectors go first, so that the scale's ticks are drawn over them.
        if (FOptions & opSector) {
            const int y = GaBottom(FScaleRect) - sc.SubTickLength() + 2;
            DrawHSector(C, GaRect(scaleLeft, y, scaleRight, y + sc.SubTickLength() - 1));
        }
        FScaleSettings.HorizScala(C, FScaleRect);
        if (FOptions & opUnit)
            unitAt(GaBottom(FPointerBox) - FUnitSize.height() / 5);
    } else {
        int top = r.top() + h;
        if (FOptions & opUnit) {
            unitAt(r.top() - FUnitSize.height() / 5);
            // The unit above pushes the scale down: a unit 18 high and h 6 give 10 + 6 + 1 = 17.
            top = r.top() + GaRoundAway(FUnitSize.height() / 1.8) + h + 1;
        }
        // The max keeps the bottom from rising above the top when a tall unit has pushed the scale
        // down.
        FScaleRect = GaRect(scaleLeft, top, scaleRight, std::max(top, r.top() + sc.ScaleHeight()));
        const int boxTop = FScaleRect.top() - h + 1;
        FPointerBox = GaRect(scaleLeft - h, boxTop, scaleRight + h, boxTop + mtl);
        if (FOptions & opSector)
            DrawHSector(C, GaRect(scaleLeft, FScaleRect.top(), scaleRight, FScaleRect.top() + sc.SubTickLength()));
        FScaleSettings.HorizScala(C, FScaleRect);
    }
    // The kept area: the band of the pointer and the markers across the inner area. Keeping
    // the whole inner area would do too; only this band ever changes, so the picture is the same and a new
    // value copies a strip instead of the face.
    const int bandTop = sc.PosLeftTop() ? FPointerBox.top() - h - 4 : FPointerBox.top() - 1;
    const int bandBottom = sc.PosLeftTop() ? GaBottom(FPointerBox) + 1 : GaBottom(FPointerBox) + h + 4;
    // The band reaches one point past the markers' flat side: for a scale on top, a box at 54 and
    // h 6 put the markers at 45 and the band's top at 44.
    FPointerArea = GaRect(r.left(), bandTop, GaRight(r), bandBottom + mtl).intersected(r);
    // Taken after all fixed parts and before the pointer, as DrawPointer starts from this picture
    // each time.
    GetBkUpImage(C, FBackground, FPointerArea);
    FLastPosition = 65535;
    ValueChange();
}

// Sector limits are thousandths of the strip. On a strip 200 wide, a sector from -100 to 250 is
// cut to 0..250 and runs from 0 to 51. The extra pixel closes the seam to a neighbour, and where
// sectors overlap the higher number is on top. Empty, reversed and fully outside sectors are
// skipped.
void TGaHMeter::DrawHSector(QPainter& Canvas, const QRect& Strip)
{
    const double k = Strip.width() / 1000.0;
    for (int n = 1; n <= 3; ++n) {
        const TSectorSettings::Sector sec = SectorSettings().SectorOf(n);
        if (sec.To - sec.From <= 0 || sec.To <= 0 || sec.From >= 1000)
            continue;
        const int x0 = Strip.left() + GaRoundAway(std::max(0, sec.From) * k);
        const int x1 = Strip.left() + GaRoundAway(std::min(1000, sec.To) * k) + 1;
        Canvas.fillRect(GaRect(x0, Strip.top(), x1, GaBottom(Strip)), platform::ToQColor(sec.Color));
    }
}

void TGaHMeter::DrawPointer()
{
    // A value can arrive before the first Paint has saved a background.
    if (FTooSmall || platform::LogicalSize(FBackground).width() < 2)
        return;
    const TScaleSettings& sc = FScaleSettings;
    const int mtl = sc.MainTickLength(), h = mtl / 2;
    const int x0 = sc.PixelStart() - FPointerArea.left(), x1 = sc.PixelEnd() - FPointerArea.left();
    const double k = (x1 - x0) / 1000.0;
    // Positions count from the band's left edge: with x0 15 and x1 215, 250 thousandths land at
    // 65. Values outside the range are not held back here; the band's picture cuts off what leaves
    // it.
    const int x = GaRoundAway(PPT() * k) + x0;
    const int xmax = GaRoundAway(MaxPPT() * k) + x0, xmin = GaRoundAway(MinPPT() * k) + x0;
    FLastPosition = x;
    const int areaTop = FPointerArea.top();
    if (sc.PosLeftTop()) {
        const int y = GaBottom(FPointerBox) - areaTop - 2;
        FPointerPoints[0] = {x - h, y};
        FPointerPoints[1] = {x + h, y};
        FPointerPoints[2] = {x, y - mtl};
        const int ym = FPointerBox.top() - areaTop - h - 3;
        // Each marker is half a triangle, upright at its value, the lowest leaning left and the
        // highest right, so both stay visible when they meet.
        FMinMarkerPoints[0] = {xmin, ym};
        FMinMarkerPoints[1] = {xmin - h, ym};
        FMinMarkerPoints[2] = {xmin, ym + mtl};
        FMaxMarkerPoints[0] = {xmax, ym};
        FMaxMarkerPoints[1] = {xmax + h, ym};
        FMaxMarkerPoints[2] = {xmax, ym + mtl};
    } else {
        const int y = FPointerBox.top() - areaTop;
        FPointerPoints[0] = {x - h, y};
        FPointerPoints[1] = {x + h, y};
        FPointerPoints[2] = {x, y + mtl};
        const int ym = GaBottom(FPointerBox) - areaTop + h + 3;
        FMinMarkerPoints[0] = {xmin, ym};
        FMinMarkerPoints[1] = {xmin - h, ym};
        FMinMarkerPoints[2] = {xmin, ym - mtl};
        FMaxMarkerPoints[0] = {xmax, ym};
        FMaxMarkerPoints[1] = {xmax + h, ym};
        FMaxMarkerPoints[2] = {xmax, ym - mtl};
    }
    // The points above count within the band; WMFlash draws straight on the canvas and needs them
    // there.
    for (int i = 0; i < 3; ++i)
        FPointerPointsAbs[i] = FPointerPoints[i] + FPointerArea.topLeft();

    // Composed on a copy, so the saved background stays free of pointers and the canvas changes in
    // one step.
    QImage B = FBackground.copy();
    {
        QPainter p(&B);
        GaSetPen(p, platform::clBlack, 1);
        const auto marker = [&](int extremePPT, TColor own, const QPoint* points) {
            GaSetBrush(p, MarkerColor(extremePPT, own));
            p.drawPolygon(points, 3);
        };
        if (MinMax().MinVisible())
            marker(MinPPT(), MinMax().MinColor(), FMinMarkerPoints);
        if (MinMax().MaxVisible())
            marker(MaxPPT(), MinMax().MaxColor(), FMaxMarkerPoints);
        // Drawn last, so the pointer covers the markers where they meet.
        GaSetBrush(p, FFlashing ? FFlashColor : sc.PointerColor());
        p.drawPolygon(FPointerPoints, 3);
    }
    DrawOnCanvas(FPointerArea, [&] { Canvas()->drawImage(FPointerArea.topLeft(), B); });
}
