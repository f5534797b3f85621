/*
 * Draws a gauge in two layers: DrawMeterImage renders zones, ticks, labels and caption into
 * FMeterImage, and Paint copies that image to the canvas and puts the needle on top. Both layers
 * share the centre given by WDiv2 and HDiv2, so they stay aligned. Setters of static properties
 * end in DrawMeterImage, which drops the derived FMaskedImage and asks for an update; needle
 * setters just ask for the update. DrawMeterImage does nothing while loading, so Loaded has to
 * make the image afterwards. Angles are clock degrees that start at FAngle + 180 and run on by
 * FAngleOffset.
 */
#include "components/ui/Uiangularmeter.h"

#include "platform/DeviceImage.h"
#include "platform/NumberFormat.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace {

const QString RangeError = QStringLiteral("Value out of range.");

// Labels take at most this many decimals: the property's range runs to 2^31, no number has them.
constexpr int MaxLabelDecimals = 30;

// Texts of the image without smoothing: smoothed edges would mix with Color and stay as a dark
// fringe when Transparent leaves out the pixels of Color.
QFont HardFont(const platform::Font& font)
{
    QFont f = font.ToQFont();
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

// Pixels along an arc, at least 2 (so that spreading marks over them never divides by zero) and
// at most a length no screen or page reaches (so that absurd radii cannot stall a paint).
qint64 ArcPixels(double radius, double sweepDegrees)
{
    const double length = std::abs(radius * sweepDegrees * DegToRad);
    if (!std::isfinite(length))
        return 2;
    // The length is capped before the cast, since converting a double too large for qint64 is
    // undefined. Radius 94 over 280 degrees is about 459.4 pixels, which gives 461.
    return std::clamp<qint64>(qint64(std::ceil(std::min(length, 1e6))) + 1, 2, 1 << 20);
}

void PenAndBrush(QPainter& c, TColor color)
{
    c.setPen(QPen(platform::ToQColor(color), 1));
    c.setBrush(platform::ToQColor(color));
}

} // namespace

TUiAngularMeter::TUiAngularMeter(QWidget* AOwner) : TUiGraphicImageControl(AOwner)
{
    SetControlStyle((ControlStyle() | csOpaque) & ~csSetCaption);
    setGeometry(x(), y(), 310, 250);
    SetColor(platform::clBlack);
    Font().SetColor(platform::clWhite);
    FLabelsFont.SetColor(platform::clWhite);
    FPosition = FMinValue;
    // Hooked up after the font's colour is set, so that assignment draws nothing; later edits of
    // the font redraw the labels.
    FLabelsFont.OnChange = [this](QObject*) { DrawMeterImage(); };
}

// A negative FRadius means fit the control: at 310 x 250 the smaller half is 125, less spacing 45
// leaves 80. A small control can get a negative result.
int TUiAngularMeter::GetRadius() const
{
    return (FRadius < 0 ? std::min(WDiv2(), HDiv2()) : FRadius) - FSpacing;
}

// Sine goes to x and cosine to y, subtracted because y grows downwards. With W 310, H 250, R 80
// and 90 degrees the point is (235, 125).
QPoint TUiAngularMeter::CalcNeedlePoint(int W, int H, double R, double Degrees) const
{
    const double t = Degrees * DegToRad;
    const double dx = std::sin(t) * R, dy = std::cos(t) * R;
    // Truncation toward zero, as the conversion the meter was built with.
    const auto trunc = [](double v) { return std::isfinite(v) ? int(std::clamp(v, -1e9, 1e9)) : 0; };
    return QPoint(W / 2 + trunc(dx), H / 2 - trunc(dy));
}

// Maps Position linearly onto the arc. With the defaults, 50 of 0..100 gives 220 + 50 * 280 / 100
// = 360, straight up.
double TUiAngularMeter::NeedleAngle() const
{
    const double A0 = FAngle + 180.0;
    const double span = FMaxValue - FMinValue;
    if (span == 0 || !std::isfinite(span))
        return A0; // equal bounds: the needle rests at the arc start
    return A0 + (FPosition - FMinValue) * FAngleOffset / span;
}

void TUiAngularMeter::SetMinValue(double Value)
{
    if (Value == FMinValue || std::isnan(Value))
        return;
    // Bounds may cross while loading, because they arrive one at a time and the first may lie
    // beyond the other's default.
    if (!Loading() && Value > FMaxValue)
        throw EUiException(RangeError);
    FMinValue = Value;
    // Assigned directly rather than through SetPosition, so moving a bound does not raise OnChange
    // even when it moves the needle.
    if (FPosition < FMinValue)
        FPosition = FMinValue;
    DrawMeterImage();
}

void TUiAngularMeter::SetMaxValue(double Value)
{
    if (Value == FMaxValue || std::isnan(Value))
        return;
    if (!Loading() && Value < FMinValue)
        throw EUiException(RangeError);
    FMaxValue = Value;
    if (FPosition > FMaxValue)
        FPosition = FMaxValue;
    DrawMeterImage();
}

void TUiAngularMeter::SetPosition(double Value)
{
    if (std::isnan(Value))
        return;
    // The bounds are put in order first because they can be crossed while loading, and std::clamp
    // is undefined when its low limit exceeds its high one.
    const double v = std::clamp(Value, std::min(FMinValue, FMaxValue), std::max(FMinValue, FMaxValue));
    if (v == FPosition)
        return;
    // Taken before FPosition changes; afterwards the old needle's place could no longer be worked
    // out and its pixels would stay on the screen.
    const double before = NeedleAngle();
    FPosition = v;
    // Only the old and the new needle change on the screen: repaint that area over the face.
    FLastNeedleArea = NeedleArea(before) | NeedleArea(NeedleAngle());
    // The partial repaint needs a finished opaque image to copy from. In the other cases, such as
    // Transparent or an open update, the whole control is updated instead.
    if (!Loading() && UpdateCount() == 0 && !Transparent() && !FMeterImage.isNull())
        repaint(FLastNeedleArea);
    else
        UpdateControlCanvas();
    Changed();
}

void TUiAngularMeter::SetColorZone(int Index, TColor Value)
{
    FColorZone[std::clamp(Index, 1, 3) - 1] = Value;
    DrawMeterImage();
}

void TUiAngularMeter::SetPercent1(int Value)
{
    if (Value == FPercent1)
        return;
    // The zone being set gives way, not the other one: with FPercent2 at 25, a request for 90 is
    // stored as 75. The third zone gets whatever the two leave of 100.
    if (!Loading() && Value + FPercent2 > 100)
        Value = 100 - FPercent2;
    FPercent1 = Value;
    DrawMeterImage();
}

void TUiAngularMeter::SetPercent2(int Value)
{
    if (Value == FPercent2)
        return;
    if (!Loading() && Value + FPercent1 > 100)
        Value = 100 - FPercent1;
    FPercent2 = Value;
    DrawMeterImage();
}

void TUiAngularMeter::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TUiAngularMeter::Loaded()
{
    // The base call comes first, since DrawMeterImage returns at once for as long as Loading() is
    // true.
    TUiGraphicImageControl::Loaded();
    DrawMeterImage();
}

void TUiAngularMeter::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TUiGraphicImageControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    // Without an image there is nothing to refresh: the first Paint finds it null and draws it at
    // the size then current.
    if (!FMeterImage.isNull() && !Loading())
        DrawMeterImage();
}

void TUiAngularMeter::resizeEvent(QResizeEvent* event)
{
    TUiGraphicImageControl::resizeEvent(event);
    if (!FMeterImage.isNull() && !Loading() && FMeterImage.size() != size())
        DrawMeterImage();
}

// Unites the tip, both base corners and the larger centre disk. It must cover all that PaintNeedle
// draws, so the two have to change together. The margin of 2 takes in the pen's width and
// rounding. With the defaults at 310 x 250 and 360 degrees, x runs from 145 to 165 and y from 43
// to 135.
QRect TUiAngularMeter::NeedleArea(double Degrees) const
{
    const int R = GetRadius();
    const int L = FNeedleLength < 0 ? R : FNeedleLength;
    const int W = MeterWidth(), H = MeterHeight();
    const QPoint centre(WDiv2(), HDiv2());
    const int half = FNeedleBaseWidth / 2;
    const QPoint tip = CalcNeedlePoint(W, H, L, Degrees);
    QRect area = QRect(tip, QSize(1, 1)) | QRect(CalcNeedlePoint(W, H, half, Degrees - 90), QSize(1, 1))
               | QRect(CalcNeedlePoint(W, H, half, Degrees + 90), QSize(1, 1));
    const int disk = std::max(std::abs(FNeedleBaseWidth), std::abs(FCenterDotWidth));
    area |= QRect(centre - QPoint(disk, disk), centre + QPoint(disk, disk));
    return area.adjusted(-2, -2, 2, 2).intersected(rect());
}

void TUiAngularMeter::paintEvent(QPaintEvent* event)
{
    // Valid just for the base handler's run. A Paint outside it finds an empty rectangle and
    // copies the whole image.
    FPaintArea = event->rect();
    TUiGraphicImageControl::paintEvent(event);
    FPaintArea = QRect();
}

void TUiAngularMeter::CMTextChanged()
{
    TUiGraphicImageControl::CMTextChanged();
    if (!FMeterImage.isNull())
        DrawMeterImage();
}

void TUiAngularMeter::CMFontChanged()
{
    TUiGraphicImageControl::CMFontChanged();
    if (!FMeterImage.isNull())
        DrawMeterImage();
}

// Paints from back to front: zone pies, an inner disk in Color that turns them into a ring, then
// ticks, labels and caption. The default zones run 220 to 388, 388 to 458 and 458 to 500 degrees.
void TUiAngularMeter::DrawMeterImage()
{
    if (Loading())
        return;
    ++FImageDraws;
    const double A0 = FAngle + 180.0;
    const double Aend = A0 + FAngleOffset;
    double Z1 = A0 + FAngleOffset * FPercent1 * 0.01;
    double Z2 = Z1 + FAngleOffset * FPercent2 * 0.01;
    FMeterImage = platform::DeviceImage(QSize(std::max(1, width()), std::max(1, height())),
                                        platform::WidgetRatio(this));
    FMeterImage.fill(platform::ToQColor(Color()));
    // Remembered so that Paint can tell when Color has changed since and draw the image again.
    FImageColor = Color();
    {
        QPainter C(&FMeterImage);
        const int R = GetRadius();
        const int cx = WDiv2(), cy = HDiv2(), tm = FTicksMax;
        QRect B = QRect(QPoint(cx - R - tm, cy - R - tm), QPoint(cx + R + tm, cy + R + tm));
        // A clockwise sweep from a1 to a2 in clock degrees as Qt's pie (counter-clockwise from three).
        const auto pie = [&](double a1, double a2, TColor color) {
            if (!(a2 > a1))
                return;
            PenAndBrush(C, color);
            // Qt takes sixteenths of a degree and sweeps counter-clockwise, so the pie starts at
            // its clockwise end: 220 to 388 becomes start -4768 and span 2688.
            C.drawPie(B, int(std::lround((90.0 - a2) * 16)), int(std::lround((a2 - a1) * 16)));
        };
        if (FPercent1 > 0)
            pie(A0, Z1, FColorZone[0]);
        else
            Z1 = A0;
        if (FPercent2 > 0)
            pie(Z1, Z2, FColorZone[1]);
        else
            Z2 = Z1;
        if (FPercent1 + FPercent2 < 100)
            pie(Z2, Aend, FColorZone[2]);
        // The pies reach R + tm and the disk R - 2, so with R 80 and tm 14 the coloured ring lies
        // between 78 and 94, just behind the ticks.
        const int shrink = tm + 2;
        PenAndBrush(C, Color());
        C.drawEllipse(B.adjusted(shrink, shrink, -shrink, -shrink));
        DrawTicks(C, A0, R);
        DrawLabels(C, A0, R);
        DrawCaption(C);
    }
    // Made from the old image, so it must go; Paint builds it again when Transparent needs it.
    FMaskedImage = QImage();
    UpdateControlCanvas();
}

void TUiAngularMeter::DrawTicks(QPainter& C, double A0, int R)
{
    if (FTicks == 0)
        return;
    C.setPen(QPen(platform::ToQColor(FTicksColor), 1));
    const double step = double(FAngleOffset) / FTicks;
    const int W = MeterWidth(), H = MeterHeight();
    const auto isLong = [this](qint64 k) { return FTicksEnlarge > 0 && k % FTicksEnlarge == 0; };
    const auto mark = [&](qint64 k, bool longTick) {
        const double a = A0 + double(k) * step;
        const int length = longTick ? FTicksMax : FTicksMin;
        C.drawLine(CalcNeedlePoint(W, H, R, a), CalcNeedlePoint(W, H, R + length, a));
    };
    // Marks closer than a pixel land on the same pixels: at most one per pixel of arc length,
    // long where any long mark falls in its share.
    const qint64 pixels = ArcPixels(double(R) + FTicksMax, FAngleOffset);
    // One more mark than intervals, so both ends of the arc get one: 100 ticks make 101 marks, 2.8
    // degrees apart.
    const qint64 marks = qint64(FTicks) + 1;
    if (marks <= pixels) {
        for (qint64 k = 0; k < marks; ++k)
            mark(k, isLong(k));
        return;
    }
    for (qint64 j = 0; j < pixels; ++j) {
        // Spreads the chosen marks evenly from the first to the last. With 1000 ticks and 461
        // pixels, j = 9 stands for marks 19 and 20; FTicksEnlarge 10 makes 20 long, so mark 19 is
        // drawn long in its place.
        const qint64 k = j * (marks - 1) / (pixels - 1);
        const qint64 next = (j + 1) * (marks - 1) / (pixels - 1);
        bool longTick = isLong(k);
        if (!longTick && FTicksEnlarge > 0 && next > k)
            longTick = (k / FTicksEnlarge) != ((next - 1) / FTicksEnlarge);
        mark(k, longTick);
    }
}

void TUiAngularMeter::DrawLabels(QPainter& C, double A0, int R)
{
    if (FLabels < 1)
        return;
    C.setFont(HardFont(FLabelsFont));
    C.setPen(platform::ToQColor(FLabelsFont.Color()));
    C.setBrush(Qt::NoBrush);
    const QFontMetrics fm(C.font());
    const QString format = QStringLiteral("%.") + QString::number(std::clamp(FDecimals, 0, MaxLabelDecimals))
                         + QStringLiteral("f");
    const double span = FMaxValue - FMinValue;
    // An infinite span would turn label values into NaN, so each label then shows FMinValue.
    const double valueStep = std::isfinite(span) ? span / FLabels : 0.0;
    const double angleStep = double(FAngleOffset) / FLabels;
    const int W = MeterWidth(), H = MeterHeight();
    const qint64 pixels = ArcPixels(double(R) + FLabelsOffset, FAngleOffset);
    const qint64 count = qint64(FLabels) + 1;
    const qint64 drawn = std::min(count, pixels);
    for (qint64 j = 0; j < drawn; ++j) {
        const qint64 k = drawn == count ? j : (drawn > 1 ? j * (count - 1) / (drawn - 1) : 0);
        const QString text = platform::Format(format, {FMinValue + double(k) * valueStep});
        const QPoint P = CalcNeedlePoint(W, H, R + FLabelsOffset, A0 + double(k) * angleStep);
        // drawText wants the baseline, so half the height is taken off and the ascent added to
        // centre the text on P.
        C.drawText(P.x() - fm.horizontalAdvance(text) / 2, P.y() - fm.height() / 2 + fm.ascent(), text);
    }
}

void TUiAngularMeter::DrawCaption(QPainter& C)
{
    C.setFont(HardFont(Font()));
    C.setPen(platform::ToQColor(Font().Color()));
    C.setBrush(Qt::NoBrush);
    const QFontMetrics fm(C.font());
    // The text starts below the needle's centre disk: at height 250 and base width 8 the first
    // line's top is at 133.
    int y = height() / 2 + FNeedleBaseWidth;
    // Each line centred across the meter: one too long for its width ends in "…".
    const QString shown = FitCaptionLines(fm, Caption(), width(), QLatin1Char('|'), false);
    for (const QString& piece : shown.split(QLatin1Char('|'))) {
        if (!piece.isEmpty())
            C.drawText(WDiv2() - fm.horizontalAdvance(piece) / 2, y + fm.ascent(), piece);
        y += fm.height(); // an empty piece measures "gW": one line all the same
    }
}

void TUiAngularMeter::Paint()
{
    // Made again too when the window has moved to a screen of another resolution.
    if (FMeterImage.isNull() || FImageColor != Color()
        || FMeterImage.devicePixelRatio() != platform::WidgetRatio(this))
        DrawMeterImage();
    QPainter& C = GetBitmapCanvas();
    if (Transparent()) {
        ClearBitmapCanvas(); // the image covers everything otherwise
        // Built once and kept until DrawMeterImage clears it, so moving the needle does not scan
        // the pixels again.
        if (FMaskedImage.isNull()) {
            FMaskedImage = FMeterImage.convertToFormat(QImage::Format_ARGB32);
            const QRgb key = platform::ToQColor(Color()).rgb();
            for (int yy = 0; yy < FMaskedImage.height(); ++yy) {
                auto* line = reinterpret_cast<QRgb*>(FMaskedImage.scanLine(yy));
                for (int xx = 0; xx < FMaskedImage.width(); ++xx)
                    if ((line[xx] | 0xFF000000u) == key)
                        line[xx] = 0;
            }
        }
        C.drawImage(QPoint(0, 0), FMaskedImage);
    } else if (FPaintArea.isValid() && BitmapImage.size() == FMeterImage.size()) {
        // Only this area reaches the screen: the rest of the picture may stay as it was.
        C.drawImage(FPaintArea.topLeft(), FMeterImage, platform::DeviceRect(FMeterImage, FPaintArea));
    } else {
        C.drawImage(QPoint(0, 0), FMeterImage);
    }
    PaintNeedle(C);
    TUiGraphicImageControl::Paint();
}

void TUiAngularMeter::PaintNeedle(QPainter& C)
{
    const int R = GetRadius();
    const int L = FNeedleLength < 0 ? R : FNeedleLength;
    const int W = MeterWidth(), H = MeterHeight();
    const QPoint centre(WDiv2(), HDiv2());
    const double a = NeedleAngle();
    const int half = FNeedleBaseWidth / 2;
    const QPoint tri[3] = {CalcNeedlePoint(W, H, L, a), CalcNeedlePoint(W, H, half, a - 90),
                           CalcNeedlePoint(W, H, half, a + 90)};
    // The needle goes first and the centre dot last, or the needle's disk of radius
    // FNeedleBaseWidth would hide the smaller dot.
    PenAndBrush(C, FNeedleColor);
    C.drawPolygon(tri, 3);
    C.drawEllipse(centre, FNeedleBaseWidth, FNeedleBaseWidth);
    PenAndBrush(C, FCenterDotColor);
    C.drawEllipse(centre, FCenterDotWidth, FCenterDotWidth);
}
