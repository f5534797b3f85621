/*
 * Adds a row with the value in a bevelled box and its unit to the top of a meter's face.
 * MeasureFace takes the text sizes that AddFaceSize, ValueRowWidth and PaintFace rely on, so it
 * has to run first. PaintFace then records FValueBox, and DrawValueBox paints the value text into
 * that rectangle alone.
 */
#include "components/gauges/controls/GaValueMeter.h"

#include "components/gauges/base/_gaprocDraw.h"
#include "components/gauges/base/_gclassBevelPaint.h"
#include "platform/Colors.h"
#include "platform/DeviceImage.h"

#include <QPainter>

TGaValueMeter::TGaValueMeter(QWidget* AOwner, const TMeterFace& Face) : TGaAnalogMeter(AOwner, Face)
{
    FFontValue.SetName(QStringLiteral("System"));
    FFontValue.SetSize(10);
    FBevelValue.SetStyle(TBevelStyle::bsLowered);
    FBevelValue.SetWidth(2);
    FBevelValue.SetSpacing(0);
}

void TGaValueMeter::Loaded()
{
    const TNotifyEvent toParamChange = [this](QObject* sender) { ParamChange(sender); };
    FFontValue.OnChange = toParamChange;
    FBevelValue.OnChange = toParamChange;
    TGaAnalogMeter::Loaded();
}

void TGaValueMeter::SetFontValue(const platform::Font& Value)
{
    FFontValue.Assign(Value);
    RepaintUnlessUpdating();
}

void TGaValueMeter::MeasureFace()
{
    MeasureNames();
    const TSignalSettings& s = SignalSettings();
    // Sized by the format, not the current value, so the box keeps its width as the value changes.
    FFormatSize = TextSize(FFontValue, s.LongestFormat());
    // Without the unit only its height counts, which is the value font's.
    FUnitSize = Shows(FFace.Unit) ? TextSize(FFontValue, s.ValueUnit()) : QSize(0, FFormatSize.height());
}

int TGaValueMeter::ValueRowWidth() const
{
    // The box, the gap g before the unit and the unit, with g to spare on both sides.
    const int g = FFormatSize.height() / 3;
    // Of the 5 * g, two lie inside the box beside the text, one before the unit and two at the
    // ends of the row.
    return 2 * FBevelValue.TotalWidth() + FFormatSize.width() + FUnitSize.width() + 5 * g + 2 * OuterWidth();
}

void TGaValueMeter::AddFaceSize(int& Width, int& Height) const
{
    const int inner = FBevelInner.TotalWidth();
    AddNames(Width, Height, 2 * OuterWidth());
    if (Shows(FFace.BevelInner)) {
        Height += 2 * inner;
        Width += 2 * inner;
    }
    if (Shows(FFace.Value)) {
        Height += FFormatSize.height() + 2 * FBevelValue.TotalWidth() + inner;
        // Compared only after the inner bevel has widened the content, because the row stands
        // outside that bevel.
        Width = std::max(Width, ValueRowWidth());
    }
}

QRect TGaValueMeter::PaintFace(QPainter& C)
{
    QRect r = PaintFrameAndNames(C);
    // Stays empty when the value is not shown, which makes DrawValueBox return at once.
    FValueBox = QRect();
    if (Shows(FFace.Value)) {
        const int g = FFormatSize.height() / 3;
        const int vb = FBevelValue.TotalWidth();
        const int boxH = 2 * vb + FFormatSize.height();
        // With r 100 wide from 0, texts 40 and 12 wide and g 5, this is (100 - 40 - 12 - 5) / 2 -
        // 5 = 16.
        const int left = r.left() + (r.width() - FFormatSize.width() - FUnitSize.width() - g) / 2 - g;
        QRect box(left, r.top(), FFormatSize.width() + 2 * vb + 2 * g, boxH);
        // Taken now because painting the bevel shrinks box to its inside.
        const int boxRight = GaRight(box);
        GaSBevelPaintFilledBevel(FBevelValue, C, box);
        if (Shows(FFace.Unit)) {
            C.setFont(FFontValue.ToQFont());
            GaClearBrush(C);
            GaSetPen(C, Font().Color());
            GaTextOut(C, boxRight + g, r.top(), SignalSettings().ValueUnit(), toTopLeft);
        }
        FValueBox = GaRect(box.left() + g, box.top(), GaRight(box) - g, GaBottom(box));
        r.setTop(r.top() + boxH + FBevelOuter.Spacing());
    }
    PaintInnerBevel(C, r);
    return r;
}

void TGaValueMeter::DrawValueBox()
{
    if (FValueBox.width() < 1 || FValueBox.height() < 1)
        return;
    QImage box = platform::DeviceImage(FValueBox.size(), platform::WidgetRatio(this));
    // The fill wipes the previous value, and a text too wide is cut at the left edge of this
    // picture instead of running over the bevel.
    box.fill(platform::ToQColor(FBevelValue.Color()));
    {
        QPainter p(&box);
        p.setFont(FFontValue.ToQFont());
        GaSetPen(p, FFontValue.Color());
        GaClearBrush(p);
        GaTextOut(p, FValueBox.width(), 0, ValueText(), toTopRight);
    }
    DrawOnCanvas(FValueBox, [&] { Canvas()->drawImage(FValueBox.topLeft(), box); });
}
