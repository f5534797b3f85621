#include "components/gauges/controls/Gavmeter.h"

#include "components/gauges/base/_gaflash.h"
#include "components/gauges/base/_gaprocDraw.h"
#include "components/gauges/base/_gclassBevelPaint.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

QSize TextSize(const platform::Font& font, const QString& text)
{
    const QFontMetrics fm(font.ToQFont());
    return QSize(fm.horizontalAdvance(text), fm.height());
}

} // namespace

TGaVMeter::TGaVMeter(QWidget* AOwner) : TGaAnalogMeter(AOwner)
{
    BeginUpdate();
    FOptions = AllOptions;
    setGeometry(x(), y(), 98, 273);
    FFontValue.SetName(QStringLiteral("System"));
    FFontValue.SetSize(10);
    FFontValue.SetColor(platform::clLime);
    FBevelInner.SetStyle(TBevelStyle::bsLowered);
    FBevelInner.SetSpacing(5);
    FBevelInner.SetWidth(2);
    FBevelInner.SetBevelLine(blInner);
    FBevelOuter.SetSpacing(5);
    FBevelOuter.SetWidth(2);
    FBevelOuter.SetBevelLine(blOuter);
    FBevelOuter.Change();
    FBevelValue.SetStyle(TBevelStyle::bsLowered);
    FBevelValue.SetWidth(2);
    FBevelValue.SetSpacing(0);
    FBevelValue.SetColor(platform::clBlack);
}

TGaVMeter::~TGaVMeter()
{
    DelControl(this);
}

void TGaVMeter::Loaded()
{
    const TNotifyEvent toParamChange = [this](QObject* sender) { ParamChange(sender); };
    FFontValue.OnChange = toParamChange;
    FBevelInner.OnChange = toParamChange;
    FBevelOuter.OnChange = toParamChange;
    FBevelValue.OnChange = toParamChange;
    FScaleSettings.OnChange = toParamChange;
    TGaAnalogMeter::Loaded();
    EndUpdate();
}

void TGaVMeter::SetFontValue(const platform::Font& Value)
{
    FFontValue.Assign(Value);
    RepaintUnlessUpdating();
}

void TGaVMeter::LogScaleChanged()
{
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
    const bool wanted = ((FOptions & opOverflow) && (PPT() > 1000 || PPT() < 0))
                     || ((FOptions & opLimit) && (UpperActive() || LowerActive()));
    if (wanted && Visible() && !FTooSmall) {
        AddControl(this, FlashCode2Hz);
        FFlashing = true;
        return;
    }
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
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter c(&scratch);
    const TSignalSettings& s = SignalSettings();
    FName1Size = TextSize(Font(), s.Name1());
    FName2Size = TextSize(Font(), s.Name2());
    FFormatSize = TextSize(FFontValue, s.LongestFormat());
    FUnitSize = FOptions & opUnit ? TextSize(FFontValue, s.ValueUnit()) : QSize(0, FFormatSize.height());
    FScaleSettings.CalcSize(c, s.ValueFrom(), s.ValueTo());
    const int o = FOptions & opBevelOuter ? FBevelOuter.TotalWidth() : 0;
    const int inner = FBevelInner.TotalWidth(), vb = FBevelValue.TotalWidth();
    const int mtl = FScaleSettings.MainTickLength();
    int h = 200 + FScaleSettings.LabelHeight() + 2 * o;
    int w = FScaleSettings.ScaleWidth() + 2 * mtl + 6 + 2 * o;
    if (FOptions & opName1) {
        h += FName1Size.height();
        w = std::max(w, 2 * o + FName1Size.width());
    }
    if (FOptions & opName2) {
        h += FName2Size.height();
        w = std::max(w, 2 * o + FName2Size.width());
    }
    if (FOptions & opBevelInner) {
        h += 2 * inner;
        w += 2 * inner;
    }
    if (FOptions & opValue) {
        const int g = FFormatSize.height() / 3;
        h += FFormatSize.height() + 2 * vb + inner;
        w = std::max(w, 2 * vb + FFormatSize.width() + FUnitSize.width() + 5 * g + 2 * o);
    }
    FMeterWidth = w;
    FMeterHeight = h;
    if (FAutoSize && QSize(w, h) != size())
        resize(w, h);
}

void TGaVMeter::Paint()
{
    if (UpdateCount() > 0)
        return;
    QPainter& C = *Canvas();
    CalcSize();
    QRect r = rect();
    int s = 0;
    if (FOptions & opBevelOuter) {
        GaSBevelPaintFilledBevel(FBevelOuter, C, r);
        s = FBevelOuter.Spacing() / 2;
    } else {
        C.fillRect(r, platform::ToQColor(FBevelOuter.Color()));
    }
    GaClearBrush(C);
    C.setFont(Font().ToQFont());
    GaSetPen(C, Font().Color());
    const auto name = [&](const QString& text, QSize size) {
        r.setBottom(r.bottom() - size.height());
        GaTextOut(C, r.left() + (r.width() - size.width()) / 2, GaBottom(r) + s, text, toTopLeft);
    };
    if (FOptions & opName2)
        name(SignalSettings().Name2(), FName2Size);
    if (FOptions & opName1)
        name(SignalSettings().Name1(), FName1Size);

    FValueBox = QRect();
    if (FOptions & opValue) {
        const int g = FFormatSize.height() / 3;
        const int vb = FBevelValue.TotalWidth();
        const int boxH = 2 * vb + FFormatSize.height();
        const int left = r.left() + (r.width() - FFormatSize.width() - FUnitSize.width() - g) / 2 - g;
        QRect box(left, r.top(), FFormatSize.width() + 2 * vb + 2 * g, boxH);
        const int boxRight = GaRight(box);
        GaSBevelPaintFilledBevel(FBevelValue, C, box);
        if (FOptions & opUnit) {
            C.setFont(FFontValue.ToQFont());
            GaClearBrush(C);
            GaSetPen(C, Font().Color());
            GaTextOut(C, boxRight + g, r.top(), SignalSettings().ValueUnit(), toTopLeft);
        }
        FValueBox = GaRect(box.left() + g, box.top(), GaRight(box) - g, GaBottom(box));
        r.setTop(r.top() + boxH + FBevelOuter.Spacing());
    }
    if (FOptions & opBevelInner)
        GaSBevelPaintFilledBevel(FBevelInner, C, r);
    FTooSmall = r.width() < 2 || r.height() < 2;
    if (FTooSmall) {
        FPointerArea = QRect();
        return;
    }

    TScaleSettings& sc = FScaleSettings;
    sc.CalcSize(C, SignalSettings().ValueFrom(), SignalSettings().ValueTo());
    const int mtl = sc.MainTickLength(), sw = sc.ScaleWidth();
    const int stripW = 2 * mtl + 4; // the pointer next to the scale, the markers beyond it
    const int left0 = r.left() + std::max(0, (r.width() - sw - stripW) / 2);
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
    if (FOptions & opSector) {
        const int st = sc.SubTickLength();
        DrawVSector(C, sc.PosLeftTop() ? GaRect(base - st, top, base, bottom) : GaRect(base, top, base + st, bottom));
    }
    sc.VertiScala(C, FScaleRect);
    FPointerArea = strip.intersected(rect());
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
    const int y = y0 - GaRoundClamped(std::clamp(PPT, -20, 1020) * k);
    return std::clamp(y, 0, std::max(0, FPointerArea.height() - 1));
}

void TGaVMeter::ValueChange()
{
    TGaAnalogMeter::ValueChange();
    if (FTooSmall || !Visible() || FBackground.width() < 2 || FPointerArea.isEmpty())
        return;
    if (FOptions & opValue)
        DrawValueBox();
    DrawPointer();
}

void TGaVMeter::DrawPointer()
{
    if (FTooSmall || FBackground.width() < 2 || FPointerArea.isEmpty())
        return;
    const int mtl = FScaleSettings.MainTickLength(), h = mtl / 2;
    const bool right = FScaleSettings.PosLeftTop(); // the strip is right of the scale
    const int w = FPointerArea.width();
    const int tipX = right ? 0 : w - 1, dir = right ? 1 : -1;
    const int y = YOf(PPT());
    FPointerPoints[0] = {tipX, y};
    FPointerPoints[1] = {tipX + dir * mtl, y - h};
    FPointerPoints[2] = {tipX + dir * mtl, y + h};
    QImage B = FBackground.copy();
    {
        QPainter p(&B);
        GaSetPen(p, platform::clBlack, 1);
        const int mx = tipX + dir * (mtl + 2);
        const auto marker = [&](int extremePPT, TColor own, int sign) {
            TColor color = own;
            if (!(MinMax().UseSectorCol() && SectorSettings().CheckSectorColor(extremePPT, color)))
                color = own;
            const int my = YOf(extremePPT);
            const QPoint tri[3] = {{mx, my}, {mx + dir * mtl, my}, {mx + dir * mtl, my + sign * h}};
            GaSetBrush(p, color);
            p.drawPolygon(tri, 3);
        };
        if (MinMax().MinVisible())
            marker(MinPPT(), MinMax().MinColor(), 1);
        if (MinMax().MaxVisible())
            marker(MaxPPT(), MinMax().MaxColor(), -1);
        GaSetBrush(p, FFlashing ? FFlashColor : FScaleSettings.PointerColor());
        p.drawPolygon(FPointerPoints, 3);
    }
    DrawOnCanvas(FPointerArea, [&] { Canvas()->drawImage(FPointerArea.topLeft(), B); });
}

void TGaVMeter::DrawValueBox()
{
    if (FValueBox.width() < 1 || FValueBox.height() < 1)
        return;
    QImage box(FValueBox.size(), QImage::Format_RGB32);
    box.fill(platform::ToQColor(FBevelValue.Color()));
    {
        QPainter p(&box);
        p.setFont(FFontValue.ToQFont());
        GaSetPen(p, FFontValue.Color());
        GaClearBrush(p);
        GaTextOut(p, box.width(), 0, ValueText(), toTopRight);
    }
    DrawOnCanvas(FValueBox, [&] { Canvas()->drawImage(FValueBox.topLeft(), box); });
}
