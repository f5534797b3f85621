// The frame every analog meter paints first, and the measuring it rests on.
#include "components/gauges/controls/GaMeterCanvas.h"

#include "components/gauges/base/_gaprocDraw.h"
#include "components/gauges/base/_gclassBevelPaint.h"
#include "platform/Colors.h"

#include <QFontMetrics>
#include <QPainter>

// The width is the text's advance and the height the font's full line, so an empty text still has
// a height.
QSize TGaAnalogMeter::TextSize(const platform::Font& Font, const QString& Text)
{
    const QFontMetrics fm(Font.ToQFont());
    return QSize(fm.horizontalAdvance(Text), fm.height());
}

void TGaAnalogMeter::Measure(const std::function<void(QPainter&)>& Measure)
{
    if (QPainter* c = Canvas()) {
        Measure(*c);
        return;
    }
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter own(&scratch);
    Measure(own);
}

void TGaAnalogMeter::MeasureNames()
{
    FName1Size = TextSize(Font(), SignalSettings().Name1());
    FName2Size = TextSize(Font(), SignalSettings().Name2());
}

void TGaAnalogMeter::AddNames(int& Width, int& Height, int Frame) const
{
    // Heights add up while the width only has to hold the widest: from 60 x 100 with Frame 10, a
    // name of 80 x 16 gives 90 x 116.
    for (const auto& [bit, size] : {std::pair{FFace.Name1, FName1Size}, std::pair{FFace.Name2, FName2Size}}) {
        if (!Shows(bit))
            continue;
        Height += size.height();
        Width = std::max(Width, Frame + size.width());
    }
}

void TGaAnalogMeter::FitTo(int Width, int Height)
{
    FMeterWidth = Width;
    FMeterHeight = Height;
    // During Paint this resize outdates the picture being painted, and Refresh paints again; the
    // comparison ends that once the size fits.
    if (FAutoSize && QSize(Width, Height) != size())
        resize(Width, Height);
}

// Places the names by the sizes MeasureNames took, so that must have run for the current font and
// names.
QRect TGaAnalogMeter::PaintFrameAndNames(QPainter& C)
{
    QRect r = rect();
    int s = 0;
    if (Shows(FFace.BevelOuter)) {
        GaSBevelPaintFilledBevel(FBevelOuter, C, r);
        s = FBevelOuter.Spacing() / 2;
    } else if (FFace.FillBare) {
        C.fillRect(r, platform::ToQColor(FBevelOuter.Color()));
    }
    GaClearBrush(C);
    C.setFont(Font().ToQFont());
    GaSetPen(C, Font().Color());
    // Name 2 is the lowest line, name 1 above it.
    const auto name = [&](const QString& text, QSize size) {
        // Each name cuts its height off the bottom of r and is drawn from the new edge down: with
        // two names 16 high, a bottom of 99 goes to 83 and then 67.
        r.setBottom(r.bottom() - size.height());
        if (FFace.NamesByCentre)
            GaTextOut(C, r.left() + r.width() / 2, GaBottom(r) + s, text, toTopCenter);
        else
            GaTextOut(C, r.left() + (r.width() - size.width()) / 2, GaBottom(r) + s, text, toTopLeft);
    };
    if (Shows(FFace.Name2))
        name(SignalSettings().Name2(), FName2Size);
    if (Shows(FFace.Name1))
        name(SignalSettings().Name1(), FName1Size);
    return r;
}

TColor TGaAnalogMeter::MarkerColor(int ExtremePPT, TColor Own) const
{
    TColor color = Own;
    // When the check fails Own is returned, whatever the call left in color.
    if (MinMax().UseSectorCol() && SectorSettings().CheckSectorColor(ExtremePPT, color))
        return color;
    return Own;
}

void TGaAnalogMeter::PaintInnerBevel(QPainter& C, QRect& Area)
{
    if (Shows(FFace.BevelInner))
        GaSBevelPaintFilledBevel(FBevelInner, C, Area);
}
