/*
 * Draws a thermometer: a vertical bar between two scales, with triangles for the lowest and
 * highest value. A full paint measures, draws face, bevel and scales, keeps a copy of the strip
 * around the bar, and ends by drawing the value. A new value alone takes just that last step,
 * painting markers and bar over a fresh copy of the strip. Strip and bar rectangle are set by the
 * full paint, so it has to come first.
 */
#include "components/gauges/controls/Gathmet.h"

#include "components/gauges/base/_gaprocDraw.h"
#include "components/gauges/base/_gclassBevelPaint.h"
#include "platform/NumberFormat.h"
#include "components/gauges/base/_gahelpers.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// Sets the scale's label side for one drawing without telling the owner: a change inside Paint
// must not ask for another paint.
void QuietPosLeftTop(TScaleSettings& scale, bool value)
{
    // Paint sets the side to true and then to false each time, so with the handler in place every
    // paint would lead through ParamChange to a request for the next one. The handler is put back
    // for later changes by the owner.
    TNotifyEvent keep = scale.OnChange;
    scale.OnChange = nullptr;
    scale.SetPosLeftTop(value);
    scale.OnChange = keep;
}

} // namespace

TGaThermometer::TGaThermometer(QWidget* AOwner)
    : TGaValueMeter(AOwner, {.BevelInner = opBevelInner, .BevelOuter = opBevelOuter, .Name1 = opName1,
                             .Name2 = opName2, .Value = opValue, .Unit = opUnit})
{
    // Stays open until Loaded calls EndUpdate; Paint returns at once while the count is above
    // zero.
    BeginUpdate();
    FOptions = opValue | opName1 | opName2 | opUnit;
    setGeometry(x(), y(), 82, 172);
    FFontValue.SetColor(0xFF0000);
    FBarSettings.SetminWidth(3);
    FBarSettings.SetminHeight(100);
    FBarSettings.SetColor(0xFF0000);
    FBarSettings.SetBkColor(platform::clBtnFace);
    FBarSettings.Bevel().SetStyle(TBevelStyle::bsRaised);
    FBarSettings.Bevel().SetSpacing(1);
    FBarSettings.Bevel().SetColor(platform::clBtnFace);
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
    FBarSettings.OnChange = toParamChange;
    FScaleSettings.OnChange = toParamChange;
    TGaValueMeter::Loaded();
    EndUpdate();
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
    TGaValueMeter::ParamChange(Sender);
    const TSignalSettings& s = SignalSettings();
    // The bar's zero point depends on the range start and has to be recomputed with it. From -40,
    // zero lies 40 units up, which gives 400 at a factor of 10.
    FBarSettings.ZeroPPT = GaRoundClamped(double(0.0f - s.ValueFrom()) * double(s.PPTFactor()));
    RepaintUnlessUpdating();
}

void TGaThermometer::LogScaleChanged()
{
    // The scale holds its own log flag, so it must be passed on before the repaint.
    FScaleSettings.SetLogScale(LogScale());
    RepaintUnlessUpdating();
}

void TGaThermometer::CalcSize()
{
    MeasureFace();
    const TSignalSettings& s = SignalSettings();
    Measure([&](QPainter& c) { FScaleSettings.CalcSize(c, s.ValueFrom(), s.ValueTo()); });
    FBarSettings.UnitText = s.ValueUnit();
    const int b = FBarSettings.Bevel().TotalWidth();
    const int o = OuterWidth();
    int h = FBarSettings.minHeight() + 2 * b + 2 * o;
    // The bar with its bevel, and on each side the gap and a scale as wide as its widest label
    // (the value row, unit included, is held by AddFaceSize).
    int w = FBarSettings.minWidth() + 2 * (b + FScaleSpacing + 1 + FScaleSettings.ScaleWidth() + o);
    AddFaceSize(w, h);
    FitTo(w, h);
}

void TGaThermometer::Paint()
{
    if (UpdateCount() > 0)
        return;
    QPainter& C = *Canvas();
    CalcSize();
    QRect r = PaintFace(C);
    C.setFont(FScaleSettings.Font().ToQFont());
    // Without the inner bevel the scale's end labels need room above and below the bar.
    const int t = Shows(opBevelInner) ? 0 : QFontMetrics(C.font()).height() / 2;
    r = GaRect(r.left(), r.top() + t / 2, GaRight(r), GaBottom(r) - t / 2);
    FBarArea = r;
    // ValueChange tests this flag too, so a strip kept from an earlier, larger paint is not drawn
    // into a face without room.
    FTooSmall = r.width() < 2 || r.height() < 2;
    if (FTooSmall)
        return;
    const int grow = FBevelInner.Spacing();
    FBarArea.adjust(-grow, -grow, grow, grow);
    FBarArea &= rect();

    const int b = FBarSettings.Bevel().TotalWidth();
    const int barW = 2 * b + FBarSettings.minWidth();
    QRect bar((width() - barW) / 2, r.top(), barW, r.height());
    // The outer edges are saved here because the bevel call narrows bar to its inside. The scales
    // stand off from the outer edges but take their height from the inside, level with the bar's
    // ends.
    const int barLeft = bar.left(), barRight = GaRight(bar);
    GaSBevelPaintFilledBevel(FBarSettings.Bevel(), C, bar);
    FBarRect = bar;

    FScaleSettings.CalcSize(C, SignalSettings().ValueFrom(), SignalSettings().ValueTo());
    const int sw = FScaleSettings.ScaleWidth();
    const int top = bar.top(), bottom = GaBottom(bar) - 1;
    // One settings object draws both scales, so its label side is switched between the two calls.
    QuietPosLeftTop(FScaleSettings, true);
    const int xl = barLeft - FScaleSpacing - 1;
    FScaleSettings.VertiScala(C, GaRect(xl - sw, top, xl, bottom));
    QuietPosLeftTop(FScaleSettings, false);
    const int xr = barRight + FScaleSpacing;
    FScaleSettings.VertiScala(C, GaRect(xr, top, xr + sw, bottom));

    // The kept area: the bar and its marker column. Keeping the whole inner area would do too; only
    // this column ever changes, so the picture is the same and a new value copies a strip.
    {
        const int mtl = FScaleSettings.MainTickLength();
        FBarArea = GaRect(barLeft - 1, FBarArea.top(), barRight + mtl + 2, GaBottom(FBarArea)).intersected(FBarArea);
    }
    // Taken after the scales and before any marker, so a marker that moves away uncovers clean
    // ticks.
    GetBkUpImage(C, FBackground, FBarArea);
    // DrawBar paints into a copy of the strip, so the bar's position must count from the strip's
    // corner.
    FBarRect.translate(-FBarArea.topLeft());
    FBarRect.setWidth(FBarSettings.minWidth());
    ValueChange();
}

void TGaThermometer::ValueChange()
{
    TGaValueMeter::ValueChange();
    if (FTooSmall || !Visible() || platform::LogicalSize(FBackground).width() < 2)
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
        // Positions run from 0 to 1000 along the bar. With t 2 and b 103, k is 0.1, so 0 falls on
        // row 102, 500 on row 52 and 1000 on row 2.
        const double k = (b - 1 - t) / 1000.0;
        const auto yOf = [&](int ppt) { return b - 1 - GaRoundAway(ppt * k); };
        const int x0 = r, x1 = r + FScaleSettings.MainTickLength(), h = FScaleSettings.MainTickLength() / 2;
        GaSetPen(p, platform::clBlack, 1);
        const auto marker = [&](int extremePPT, TColor own, const QPoint (&points)[3]) {
            GaSetBrush(p, MarkerColor(extremePPT, own));
            p.drawPolygon(points, 3);
        };
        // Both triangles point at the bar, the minimum's body hanging below its value and the
        // maximum's standing above, so they stay apart even at equal values.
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
        // Chosen anew for each drawing, so the bar returns to its own colour once the value leaves
        // a sector.
        FBarSettings.SectorColor = SectorSettings().CheckSectorColor(PPT(), sector) ? sector : FBarSettings.Color();
        FBarSettings.ValueText = ValueText();
        FBarSettings.BarRect = QRect(l, t, r - l, b - t);
        FBarSettings.PaintBar(p, PPT());
    }
    // The finished strip goes out in one copy, after the painter on B has ended.
    DrawOnCanvas(FBarArea, [&] { Canvas()->drawImage(FBarArea.topLeft(), B); });
}
