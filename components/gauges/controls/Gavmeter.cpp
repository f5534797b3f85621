/*
 * Draws a vertical scale with a triangular pointer in a strip beside it. Paint lays out scale and
 * strip, draws the sectors and the scale, copies the strip without its pointer into FBackground
 * and ends in ValueChange. From then on DrawPointer composes markers and pointer on a copy of that
 * strip, for a new value as well as for a blink. PointerFlash decides between blinking and a
 * steady pointer and shares FFlashing and FFlashColor with WMFlash and DrawPointer.
 */
#include "components/gauges/controls/Gavmeter.h"

#include "components/gauges/base/_gaflash.h"
#include "components/gauges/base/_gaprocDraw.h"

#include <QPainter>

TGaVMeter::TGaVMeter(QWidget* AOwner)
    : TGaValueMeter(AOwner, {.BevelInner = opBevelInner, .BevelOuter = opBevelOuter, .Name1 = opName1,
                             .Name2 = opName2, .Value = opValue, .Unit = opUnit, .FillBare = true})
{
    // Balanced by EndUpdate in Loaded; until then Paint does nothing.
    BeginUpdate();
    FOptions = AllOptions;
    setGeometry(x(), y(), 98, 273);
    FFontValue.SetColor(platform::clLime);
    FBevelValue.SetColor(platform::clBlack);
}

TGaVMeter::~TGaVMeter()
{
    DelControl(this);
}

void TGaVMeter::Loaded()
{
    // Connected after construction, so that scale defaults do not trigger ParamChange.
    FScaleSettings.OnChange = [this](QObject* sender) { ParamChange(sender); };
    TGaValueMeter::Loaded();
    EndUpdate();
}

void TGaVMeter::LogScaleChanged()
{
    // The scale settings hold their own log flag, which must match the meter's before the repaint
    // lays out the ticks.
    FScaleSettings.SetLogScale(LogScale());
    RepaintUnlessUpdating();
}

void TGaVMeter::OverflowChange(int)
{
    PointerFlash();
}

void TGaVMeter::LimitChange()
{
    PointerFlash();
}

void TGaVMeter::PointerFlash()
{
    // Overflow and limit share one pointer, so both events come here and both conditions are
    // tested again each time: the end of one must not stop a blink the other still needs.
    const bool wanted = ((FOptions & opOverflow) && (PPT() > 1000 || PPT() < 0))
                     || ((FOptions & opLimit) && (UpperActive() || LowerActive()));
    if (wanted && Visible() && !FTooSmall) {
        AddControl(this, FlashCode2Hz);
        // No drawing here; the next tick brings the colour through WMFlash.
        FFlashing = true;
        return;
    }
    // Cleared before DrawPointer, which would otherwise paint the pointer in the last blink colour
    // and leave it so.
    FFlashing = false;
    DelControl(this);
    if (Visible())
        DrawPointer();
}

void TGaVMeter::WMFlash(quint32, qint64 LParam)
{
    if (FTooSmall || !Visible())
        return;
    FFlashColor = LParam != 0 ? PointerFlashColor2() : PointerFlashColor1();
    DrawPointer();
}

void TGaVMeter::CalcSize()
{
    MeasureFace();
    const TSignalSettings& s = SignalSettings();
    Measure([&](QPainter& c) { FScaleSettings.CalcSize(c, s.ValueFrom(), s.ValueTo()); });
    const int o = OuterWidth();
    const int mtl = FScaleSettings.MainTickLength();
    int h = 200 + FScaleSettings.LabelHeight() + 2 * o;
    // The strip takes 2 * mtl + 4 of this; the other 2 pixels cover the gap between scale and
    // strip.
    int w = FScaleSettings.ScaleWidth() + 2 * mtl + 6 + 2 * o;
    AddFaceSize(w, h);
    FitTo(w, h);
}

void TGaVMeter::Paint()
{
    if (UpdateCount() > 0)
        return;
    QPainter& C = *Canvas();
    CalcSize();
    const QRect r = PaintFace(C);
    FTooSmall = r.width() < 2 || r.height() < 2;
    if (FTooSmall) {
        FPointerArea = QRect();
        return;
    }

    TScaleSettings& sc = FScaleSettings;
    // Measured again with the painter that draws, since the layout below depends on these label
    // and tick sizes.
    sc.CalcSize(C, SignalSettings().ValueFrom(), SignalSettings().ValueTo());
    const int mtl = sc.MainTickLength(), sw = sc.ScaleWidth();
    const int stripW = 2 * mtl + 4; // the pointer next to the scale, the markers beyond it
    const int left0 = r.left() + std::max(0, (r.width() - sw - stripW) / 2);
    // Half a label is kept free at both ends, because the labels of the end values are centred on
    // the ends of the scale. The strip keeps the full height, which gives the pointer room to
    // overshoot.
    const int half = sc.LabelHeight() / 2 + 1;
    const int top = r.top() + half, bottom = std::max(top + 2, GaBottom(r) - half);
    QRect strip;
    int base; // x of the ticks' base line, where the sectors run
    if (sc.PosLeftTop()) {
        FScaleRect = GaRect(left0, top, left0 + sw, bottom);
        base = GaRight(FScaleRect);
        strip = GaRect(base + 1, r.top(), base + 1 + stripW, GaBottom(r));
    } else {
        strip = GaRect(left0, r.top(), left0 + stripW, GaBottom(r));
        FScaleRect = GaRect(GaRight(strip) + 1, top, GaRight(strip) + 1 + sw, bottom);
        base = FScaleRect.left();
    }
    // Sectors go under the scale, so the ticks drawn next stay visible on top of them.
    if (FOptions & opSector) {
        const int st = sc.SubTickLength();
        DrawVSector(C, sc.PosLeftTop() ? GaRect(base - st, top, base, bottom) : GaRect(base, top, base + st, bottom));
    }
    // This call also sets PixelStart and PixelEnd, which YOf reads, so it has to come before
    // ValueChange.
    sc.VertiScala(C, FScaleRect);
    FPointerArea = strip.intersected(rect());
    // Taken before any pointer is drawn, or the old pointer would show in every later strip.
    GetBkUpImage(C, FBackground, FPointerArea);
    ValueChange();
}

void TGaVMeter::DrawVSector(QPainter& Canvas, const QRect& Strip)
{
    // Per-mille 0 at the bottom, as on the scale.
    const double k = (Strip.height() - 1) / 1000.0;
    const int bottom = GaBottom(Strip) - 1;
    for (int n = 1; n <= 3; ++n) {
        const TSectorSettings::Sector sec = SectorSettings().SectorOf(n);
        if (sec.To - sec.From <= 0 || sec.To <= 0 || sec.From >= 1000)
            continue;
        // For a strip of 201 rows k is 0.2 and the lowest row is 200: a sector from 200 to 600 per
        // mille gets y0 = 80 and y1 = 161, and as y1 is exclusive it fills rows 80 to 160. Parts
        // outside 0 to 1000 are cut off.
        const int y0 = bottom - GaRoundClamped(std::min(1000, sec.To) * k);
        const int y1 = bottom - GaRoundClamped(std::max(0, sec.From) * k) + 1;
        Canvas.fillRect(GaRect(Strip.left(), y0, GaRight(Strip), y1), platform::ToQColor(sec.Color));
    }
}

int TGaVMeter::YOf(int PPT) const
{
    // The scale leaves PixelStart at its bottom (value 0) and PixelEnd at its top (1000).
    const int y0 = FScaleSettings.PixelStart() - FPointerArea.top();
    const int y1 = FScaleSettings.PixelEnd() - FPointerArea.top();
    const double k = (y0 - y1) / 1000.0;
    // The pointer may pass the scale's ends by 20 per mille, so that overflow is visible. With y0
    // = 210 and y1 = 10, 500 lands on row 110 and 1500 stops at 1020, row 6. The second clamp
    // keeps the row inside the strip.
    const int y = y0 - GaRoundClamped(std::clamp(PPT, -20, 1020) * k);
    return std::clamp(y, 0, std::max(0, FPointerArea.height() - 1));
}

void TGaVMeter::ValueChange()
{
    TGaValueMeter::ValueChange();
    if (FTooSmall || !Visible() || platform::LogicalSize(FBackground).width() < 2 || FPointerArea.isEmpty())
        return;
    if (FOptions & opValue)
        DrawValueBox();
    DrawPointer();
}

void TGaVMeter::DrawPointer()
{
    // Tested here too, because PointerFlash and WMFlash come here without passing through
    // ValueChange.
    if (FTooSmall || platform::LogicalSize(FBackground).width() < 2 || FPointerArea.isEmpty())
        return;
    const int mtl = FScaleSettings.MainTickLength(), h = mtl / 2;
    const bool right = FScaleSettings.PosLeftTop(); // the strip is right of the scale
    const int w = FPointerArea.width();
    // The tip touches the strip edge next to the scale, and dir points away from the scale, so one
    // set of formulas serves both sides.
    const int tipX = right ? 0 : w - 1, dir = right ? 1 : -1;
    const int y = YOf(PPT());
    FPointerPoints[0] = {tipX, y};
    FPointerPoints[1] = {tipX + dir * mtl, y - h};
    FPointerPoints[2] = {tipX + dir * mtl, y + h};
    QImage B = FBackground.copy();
    {
        QPainter p(&B);
        GaSetPen(p, platform::clBlack, 1);
        // Markers start two pixels beyond the pointer's base. With mtl = 8 and the strip on the
        // right, the pointer covers columns 0 to 8 and the markers 10 to 18 of 20.
        const int mx = tipX + dir * (mtl + 2);
        const auto marker = [&](int extremePPT, TColor own, int sign) {
            const int my = YOf(extremePPT);
            const QPoint tri[3] = {{mx, my}, {mx + dir * mtl, my}, {mx + dir * mtl, my + sign * h}};
            GaSetBrush(p, MarkerColor(extremePPT, own));
            p.drawPolygon(tri, 3);
        };
        if (MinMax().MinVisible())
            marker(MinPPT(), MinMax().MinColor(), 1);
        if (MinMax().MaxVisible())
            marker(MaxPPT(), MinMax().MaxColor(), -1);
        // Drawn after the markers, and in the blink colour only while FFlashing holds.
        GaSetBrush(p, FFlashing ? FFlashColor : FScaleSettings.PointerColor());
        p.drawPolygon(FPointerPoints, 3);
    }
    DrawOnCanvas(FPointerArea, [&] { Canvas()->drawImage(FPointerArea.topLeft(), B); });
}
