#include "components/gauges/controls/Gathmet.h"

#include "components/gauges/base/_gaprocDraw.h"
#include "components/gauges/base/_gclassBevelPaint.h"
#include "platform/NumberFormat.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

int Round(double x)
{
    return int(platform::Round(x));
}

QSize TextSize(const platform::Font& font, const QString& text)
{
    const QFontMetrics fm(font.ToQFont());
    return QSize(fm.horizontalAdvance(text), fm.height());
}

// Sets the scale's label side for one drawing without telling the owner: a change inside Paint
// must not ask for another paint.
void QuietPosLeftTop(TScaleSettings& scale, bool value)
{
    TNotifyEvent keep = scale.OnChange;
    scale.OnChange = nullptr;
    scale.SetPosLeftTop(value);
    scale.OnChange = keep;
}

} // namespace

TGaThermometer::TGaThermometer(QWidget* AOwner) : TGaAnalogMeter(AOwner)
{
    BeginUpdate();
    FOptions = opValue | opName1 | opName2 | opUnit;
    setGeometry(x(), y(), 82, 172);
    FFontValue.SetName(QStringLiteral("System"));
    FFontValue.SetSize(10);
    FFontValue.SetColor(0xFF0000);
    FBarSettings.SetminWidth(3);
    FBarSettings.SetminHeight(100);
    FBarSettings.SetColor(0xFF0000);
    FBarSettings.SetBkColor(platform::clBtnFace);
    FBarSettings.Bevel().SetStyle(TBevelStyle::bsRaised);
    FBarSettings.Bevel().SetSpacing(1);
    FBarSettings.Bevel().SetColor(platform::clBtnFace);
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
    FBevelValue.SetColor(platform::clBtnFace);
    FScaleSettings.SetDrawLine(false);
    FScaleSettings.SetSubSteps(5);
    FScaleSettings.Font().SetSize(8);
    SignalSettings().SetValueUnit(QStringLiteral("\u00B0C"));
    SignalSettings().SetValueFrom(-40.0f);
    SignalSettings().SetValueTo(60.0f);
}

void TGaThermometer::Loaded()
{
    const TNotifyEvent toParamChange = [this](QObject* sender) { ParamChange(sender); };
    FFontValue.OnChange = toParamChange;
    FBarSettings.OnChange = toParamChange;
    FBevelInner.OnChange = toParamChange;
    FBevelOuter.OnChange = toParamChange;
    FBevelValue.OnChange = toParamChange;
    FScaleSettings.OnChange = toParamChange;
    TGaAnalogMeter::Loaded();
    EndUpdate();
}

void TGaThermometer::SetFontValue(const platform::Font& Value)
{
    FFontValue.Assign(Value);
    RepaintUnlessUpdating();
}

void TGaThermometer::SetScaleSpacing(int Value)
{
    if (Value == FScaleSpacing)
        return;
    FScaleSpacing = Value;
    RepaintUnlessUpdating();
}

void TGaThermometer::ParamChange(QObject* Sender)
{
    TGaAnalogMeter::ParamChange(Sender);
    const TSignalSettings& s = SignalSettings();
    FBarSettings.ZeroPPT = GaRoundClamped(double(0.0f - s.ValueFrom()) * double(s.PPTFactor()));
    RepaintUnlessUpdating();
}

void TGaThermometer::LogScaleChanged()
{
    FScaleSettings.SetLogScale(LogScale());
    RepaintUnlessUpdating();
}

void TGaThermometer::CalcSize()
{
    QImage scratch;
    QPainter own;
    QPainter* c = Canvas();
    if (!c) {
        scratch = QImage(1, 1, QImage::Format_RGB32);
        own.begin(&scratch);
        c = &own;
    }
    const TSignalSettings& s = SignalSettings();
    FName1Size = TextSize(Font(), s.Name1());
    FName2Size = TextSize(Font(), s.Name2());
    FFormatSize = TextSize(FFontValue, s.LongestFormat());
    FUnitSize = FOptions & opUnit ? TextSize(FFontValue, s.ValueUnit()) : QSize(0, TextSize(FFontValue, "X").height());
    FScaleSettings.CalcSize(*c, s.ValueFrom(), s.ValueTo());
    FBarSettings.UnitText = s.ValueUnit();
    const int b = FBarSettings.Bevel().TotalWidth();
    const int o = FOptions & opBevelOuter ? FBevelOuter.TotalWidth() : 0;
    const int inner = FBevelInner.TotalWidth(), vb = FBevelValue.TotalWidth();
    int h = FBarSettings.minHeight() + 2 * b + 2 * o;
    int w = FBarSettings.minWidth() + 2 * (FScaleSettings.ScaleWidth() + o);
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
        h += FFormatSize.height() + 2 * vb + inner;
        w = std::max(w, 2 * vb + FFormatSize.width() + FUnitSize.width() + FFormatSize.height());
    }
    FMeterWidth = w;
    FMeterHeight = h;
    if (FAutoSize && QSize(w, h) != size())
        resize(w, h);
}

void TGaThermometer::Paint()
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

    C.setFont(FFontValue.ToQFont());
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

    C.setFont(FScaleSettings.Font().ToQFont());
    int t = 0;
    if (FOptions & opBevelInner)
        GaSBevelPaintFilledBevel(FBevelInner, C, r);
    else
        t = QFontMetrics(C.font()).height() / 2;
    r = GaRect(r.left(), r.top() + t / 2, GaRight(r), GaBottom(r) - t / 2);
    FBarArea = r;
    FTooSmall = r.width() < 2 || r.height() < 2;
    if (FTooSmall)
        return;
    const int grow = FBevelInner.Spacing();
    FBarArea.adjust(-grow, -grow, grow, grow);
    FBarArea &= rect();

    const int b = FBarSettings.Bevel().TotalWidth();
    const int barW = 2 * b + FBarSettings.minWidth();
    QRect bar((width() - barW) / 2, r.top(), barW, r.height());
    const int barLeft = bar.left(), barRight = GaRight(bar);
    GaSBevelPaintFilledBevel(FBarSettings.Bevel(), C, bar);
    FBarRect = bar;

    FScaleSettings.CalcSize(C, SignalSettings().ValueFrom(), SignalSettings().ValueTo());
    const int sw = FScaleSettings.ScaleWidth();
    const int top = bar.top(), bottom = GaBottom(bar) - 1;
    QuietPosLeftTop(FScaleSettings, true);
    const int xl = barLeft - FScaleSpacing - 1;
    FScaleSettings.VertiScala(C, GaRect(xl - sw, top, xl, bottom));
    QuietPosLeftTop(FScaleSettings, false);
    const int xr = barRight + FScaleSpacing;
    FScaleSettings.VertiScala(C, GaRect(xr, top, xr + sw, bottom));

    // The kept area: the bar and its marker column. The Part keeps the whole inner area; only
    // this column ever changes, so the picture is the same and a new value copies a strip.
    {
        const int mtl = FScaleSettings.MainTickLength();
        FBarArea = GaRect(barLeft - 1, FBarArea.top(), barRight + mtl + 2, GaBottom(FBarArea)).intersected(FBarArea);
    }
    GetBkUpImage(C, FBackground, FBarArea);
    FBarRect.translate(-FBarArea.topLeft());
    FBarRect.setWidth(FBarSettings.minWidth());
    ValueChange();
}

void TGaThermometer::ValueChange()
{
    TGaAnalogMeter::ValueChange();
    if (FTooSmall || !Visible() || FBackground.width() < 2)
        return;
    DrawBar();
    if (FOptions & opValue)
        DrawValueBox();
}

void TGaThermometer::DrawBar()
{
    QImage B = FBackground.copy();
    {
        QPainter p(&B);
        const int l = FBarRect.left(), t = FBarRect.top(), r = GaRight(FBarRect), b = GaBottom(FBarRect);
        const double k = (b - 1 - t) / 1000.0;
        const auto yOf = [&](int ppt) { return b - 1 - Round(ppt * k); };
        const int x0 = r, x1 = r + FScaleSettings.MainTickLength(), h = FScaleSettings.MainTickLength() / 2;
        GaSetPen(p, platform::clBlack, 1);
        const auto marker = [&](int extremePPT, TColor own, const QPoint (&points)[3]) {
            TColor color = own;
            if (!(MinMax().UseSectorCol() && SectorSettings().CheckSectorColor(extremePPT, color)))
                color = own;
            GaSetBrush(p, color);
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
        FBarSettings.SectorColor = SectorSettings().CheckSectorColor(PPT(), sector) ? sector : FBarSettings.Color();
        FBarSettings.ValueText = ValueText();
        FBarSettings.BarRect = QRect(l, t, r - l, b - t);
        FBarSettings.PaintBar(p, PPT());
    }
    DrawOnCanvas(FBarArea, [&] { Canvas()->drawImage(FBarArea.topLeft(), B); });
}

void TGaThermometer::DrawValueBox()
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
