/*
 * Draws a dial whose needle shows a whole-number position between two limits, with a three-colour
 * tick scale, value labels and a caption. Each paint starts with Geometry, which sets the pivot
 * and needle radius that the drawing methods share. An opaque meter keeps its background, scale
 * and labels in FStatic and draws needle, caption and bevel over them on each paint. Whatever
 * alters the kept parts therefore has to clear FStaticValid.
 */
#include "components/ui/Uimeter.h"

#include "components/ui/Uisysutils.h"
#include "platform/DeviceImage.h"
#include "platform/NumberFormat.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace {

const QString RangeError = QStringLiteral("Value out of range.");

// Cuts towards zero. A value that is not finite gives 0, and the clamp leaves room in an int for
// adding a pivot coordinate.
int TruncToInt(double v)
{
    return std::isfinite(v) ? int(std::clamp(v, -1e9, 1e9)) : 0;
}

} // namespace

// ---- TUiMeterScale ----

void TUiMeterScale::SetPercent1(int Value)
{
    if (Value == FPercent1)
        return;
    // While the owner loads, the sum is not checked here, as Percent2 may not have its final value
    // yet. Otherwise Value is cut to fit: 80 with a Percent2 of 30 becomes 70.
    const bool loading = Owner && Owner->Loading();
    if (!loading && Value + FPercent2 > 100)
        Value = 100 - FPercent2;
    FPercent1 = Value;
    Changed();
}

void TUiMeterScale::SetPercent2(int Value)
{
    // Unlike in SetPercent1, a share that does not fit is refused, not cut.
    if (Value == FPercent2 || Value + FPercent1 > 100)
        return;
    FPercent2 = Value;
    Changed();
}

// ---- TUiMeter ----

TUiMeter::TUiMeter(QWidget* AOwner) : TUiGraphicImageControl(AOwner)
{
    SetControlStyle(ControlStyle() | csOpaque);
    setGeometry(x(), y(), 240, 105);
    SetColor(platform::clBlack);
    Font().SetName(QStringLiteral("Arial"));
    Font().SetSize(8);
    Font().SetColor(platform::clSilver);
    FBevel.SetInnerStyle(TUiBevelStyle::bsLowered);
    FBevel.SetInnerWidth(2);
    FBevel.SetInnerColor(platform::clBlack);
    FScale.OnChange = [this](QObject*) { Restyle(); };
    FBevel.OnChange = [this](QObject*) { Restyle(); };
}

void TUiMeter::SetMinValue(int Value)
{
    if (Value == FMinValue)
        return;
    if (!Loading() && Value > FMaxValue)
        throw EUiException(RangeError);
    FMinValue = Value;
    // The position is moved along directly, not through SetPosition: raising the minimum from 0 to
    // 10 takes position 5 to 10.
    if (FPosition < Value)
        FPosition = Value;
    Restyle();
}

void TUiMeter::SetMaxValue(int Value)
{
    if (Value == FMaxValue)
        return;
    if (!Loading() && Value < FMinValue)
        throw EUiException(RangeError);
    FMaxValue = Value;
    if (FPosition > Value)
        FPosition = Value;
    Restyle();
}

void TUiMeter::SetPosition(int Value)
{
    // Loading lets the limits stand in reverse order for a while, and std::clamp needs its lower
    // bound first. Comparing after the clamp makes a repeated out-of-range value change nothing.
    const int v = std::clamp(Value, std::min(FMinValue, FMaxValue), std::max(FMinValue, FMaxValue));
    if (v == FPosition)
        return;
    FPosition = v;
    UpdateControlCanvas();
    Changed();
}

void TUiMeter::SetBackImage(const QImage& Value)
{
    FBackImage = Value;
    Restyle();
}

void TUiMeter::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TUiMeter::CMFontChanged()
{
    TUiGraphicImageControl::CMFontChanged();
    Restyle();
}

void TUiMeter::CMTextChanged()
{
    TUiGraphicImageControl::CMTextChanged();
    Restyle();
}

void TUiMeter::Geometry()
{
    // The pivot stands inside the face, Spacing above its bottom edge or higher, clear of the
    // caption line under it; the needle is as long as lets the ticks and labels of the whole
    // sweep, both ends included, lie inside the face.
    TRect V = ClientRect();
    FBevel.GetVisibleArea(V);
    const QFontMetrics fm(Font().ToQFont());
    const int hub = HubRadius();
    // Must match the caption's y in Paint.
    const int captionTop = V.Bottom - 10 - fm.height();
    FCenterX = width() / 2;
    FCenterY = std::min(V.Bottom - FSpacing, captionTop - 2 - hub);

    const bool labels = FLabels > 0 && FScale.Ticks() > 0;
    const int labelW = labels ? std::max(fm.horizontalAdvance(QString::number(FMinValue)),
                                         fm.horizontalAdvance(QString::number(FMaxValue)))
                              : 0;
    const int labelH = labels ? fm.height() : 0;
    const int ring = std::max(0, FScale.HeightMax() - FScale.HeightMin());
    const double outX = ring + (labels ? std::max(0, FLabelOffsetX) : 0);
    const double outY = ring + (labels ? std::max(0, FLabelOffsetY) : 0);
    // How far the sweep reaches sideways and below the pivot, per unit of radius.
    const double halfSweep = 90.0 - FAngle;
    // An FAngle of 30 leaves 60 degrees on each side, so side is 0.87 and below is 0; -30 gives
    // 120 degrees, side 1 and below 0.5.
    const double side = halfSweep >= 90.0 ? 1.0 : std::sin(std::clamp(halfSweep, 0.0, 90.0) * DegToRad);
    const double below = halfSweep > 90.0 ? std::sin(std::min(halfSweep - 90.0, 90.0) * DegToRad) : 0.0;
    double radius = FCenterY - V.Top - 1 - labelH / 2 - outY;
    // The sweep reaches side * (radius + outX) from the pivot, hence the division before outX
    // comes off. With 107 pixels of room, side 0.87 and outX 15, the limit is about 108.
    if (side > 0)
        radius = std::min(radius, (FCenterX - V.Left - 1 - labelW / 2) / side - outX);
    if (below > 0)
        radius = std::min(radius, (V.Bottom - 1 - labelH / 2 - FCenterY) / below - outY);
    FNeedleRadius = std::max(1, TruncToInt(radius));
}

int TUiMeter::HubRadius() const
{
    return std::max(1, FNeedleWidth) + 2;
}

// FAngle is cut off at both ends of the half circle: 30 leaves 120 degrees, 12 per step with 10
// ticks.
double TUiMeter::TickStep() const
{
    const double sweep = 180.0 - 2.0 * FAngle;
    return FScale.Ticks() == 0 ? 0.0 : sweep / FScale.Ticks();
}

// 0 degrees points straight up and positive angles turn clockwise; the cosine is subtracted
// because y grows downwards.
QPoint TUiMeter::PointAt(double Degrees, double RX, double RY) const
{
    const double a = Degrees * DegToRad;
    return QPoint(FCenterX + TruncToInt(std::sin(a) * RX), FCenterY - TruncToInt(std::cos(a) * RY));
}

qint64 TUiMeter::ArcPixels(double Radius) const
{
    // At least 2, so that spreading marks over them never divides by zero; at most a length no
    // screen reaches, so that absurd settings cannot stall a paint.
    const double length = std::abs(Radius * (180.0 - 2.0 * FAngle) * DegToRad);
    if (!std::isfinite(length))
        return 2;
    return std::clamp<qint64>(qint64(std::ceil(std::min(length, 1e6))) + 1, 2, 1 << 20);
}

qint64 TUiMeter::NeedleTick() const
{
    const qint64 span = qint64(FMaxValue) - FMinValue;
    if (span == 0 || FScale.Ticks() == 0)
        return 0; // no range or no ticks: the needle stays on the first tick
    // Whole division moves the needle from tick to tick: position 47 of 0 to 100 with 20 ticks
    // gives 940 / 100 = 9. The product is taken in 64 bits because it can exceed an int.
    return (qint64(FPosition) - FMinValue) * FScale.Ticks() / span;
}

QPoint TUiMeter::NeedleEnd() const
{
    return PointAt(StartAngle() + double(NeedleTick()) * TickStep(), FNeedleRadius, FNeedleRadius);
}

void TUiMeter::DrawScale(QPainter& C)
{
    const int ticks = FScale.Ticks();
    if (ticks <= 0)
        return;
    // Last ticks of the first and second colour: with L1 12 and L2 16, tick 13 gets Color2 and
    // tick 17 Color3.
    const int L1 = SolveForX(FScale.Percent1(), ticks);
    const int L2 = L1 + SolveForX(FScale.Percent2(), ticks);
    const int enlarge = FScale.Enlarge();
    const double step = TickStep(), S = StartAngle();
    // Short ticks end at the needle radius, long ones HeightMax - HeightMin beyond it: heights 5
    // and 10 with radius 60 run from 55 to 60 and from 55 to 65. Geometry reserves that extra as
    // ring.
    const int r0 = FNeedleRadius - FScale.HeightMin();
    const auto tick = [&](qint64 i, bool longTick) {
        const TColor color = i <= L1 ? FScale.Color1() : i > L2 ? FScale.Color3() : FScale.Color2();
        C.setPen(QPen(platform::ToQColor(color), 1));
        const int h = longTick ? FScale.HeightMax() : FScale.HeightMin();
        const double a = S + double(i - 1) * step;
        C.drawLine(PointAt(a, r0, r0), PointAt(a, r0 + h, r0 + h));
    };
    // The cycle counter makes ticks 1, 1 + Enlarge, ... long.
    const auto isLong = [enlarge](qint64 i) { return enlarge <= 1 || (i - 1) % enlarge == 0; };
    const qint64 pixels = ArcPixels(r0 + FScale.HeightMax());
    if (ticks <= pixels) {
        for (qint64 i = 1; i <= ticks; ++i)
            tick(i, isLong(i));
        return;
    }
    // More ticks than pixels: one mark per pixel, long where a long tick falls in its share.
    for (qint64 j = 0; j < pixels; ++j) {
        // The first mark is tick 1 and the last is the final tick; ArcPixels gives at least 2,
        // which keeps the divisor above 0.
        const qint64 i = 1 + j * (ticks - 1) / (pixels - 1);
        const qint64 next = 1 + (j + 1) * (ticks - 1) / (pixels - 1);
        bool longTick = isLong(i);
        if (!longTick && next > i)
            longTick = (i - 1) / enlarge != (next - 2) / enlarge;
        tick(i, longTick);
    }
}

void TUiMeter::DrawNeedle(QPainter& C)
{
    const QColor colour = platform::ToQColor(FNeedleColor);
    C.setPen(QPen(colour, std::max(1, FNeedleWidth)));
    C.drawLine(QPoint(FCenterX, FCenterY), NeedleEnd());
    // The hub the needle turns on.
    C.setPen(Qt::NoPen);
    C.setBrush(colour);
    const int hub = HubRadius();
    C.drawEllipse(QPoint(FCenterX, FCenterY), hub, hub);
    C.setBrush(Qt::NoBrush);
}

void TUiMeter::DrawLabels(QPainter& C)
{
    const int ticks = FScale.Ticks();
    if (FLabels <= 0 || ticks <= 0)
        return;
    C.setFont(Font().ToQFont());
    C.setPen(platform::ToQColor(Font().Color()));
    C.setBrush(Qt::NoBrush);
    const QFontMetrics fm(C.font());
    const double valueStep = (double(FMaxValue) - FMinValue) / FLabels;
    // With 20 ticks, 4 labels and a range of 0 to 100, every is 4 and valueStep 25, so 0, 25, 50
    // and 75 stand on ticks 0, 5, 10 and 15. A 21st tick adds the label 100 on tick 20.
    const int every = ticks / FLabels - 1;
    const double step = TickStep(), S = StartAngle();
    const double base = FScale.HeightMax() + FNeedleRadius - FScale.HeightMin();
    const double rx = base + FLabelOffsetX, ry = base + FLabelOffsetY;
    const auto label = [&](qint64 k, qint64 j) {
        const QString text = QString::number(qint64(FMinValue) + platform::Round(double(j) * valueStep));
        const double a = S + double(k) * step;
        const int x = FCenterX + TruncToInt(std::sin(a * DegToRad) * rx) - fm.horizontalAdvance(text) / 2;
        const int y = FCenterY - TruncToInt(std::cos(a * DegToRad) * ry) - fm.height() / 2;
        C.drawText(x, y + fm.ascent(), text);
    };
    if (every < 0) {
        label(0, 0); // more labels than ticks: the countdown never returns to 0 after the first
        return;
    }
    // Labels stand on ticks 0, every + 1, 2 (every + 1), ...; at most one per pixel of arc.
    const qint64 stride = qint64(every) + 1;
    const qint64 count = (qint64(ticks) - 1) / stride + 1;
    const qint64 pixels = ArcPixels(rx);
    const qint64 drawn = std::min(count, pixels);
    for (qint64 n = 0; n < drawn; ++n) {
        // When labels outnumber pixels they are thinned evenly, first and last kept; j stays the
        // true label number, so text and tick still agree.
        const qint64 j = drawn == count ? n : (drawn > 1 ? n * (count - 1) / (drawn - 1) : 0);
        label(j * stride, j);
    }
}

void TUiMeter::Paint()
{
    // Needed even when the kept picture is used, since needle and caption take their place from
    // the pivot.
    Geometry();
    QPainter& C = GetBitmapCanvas();
    // See-through meters show what lies under them, which may change: no kept picture then.
    const bool keep = !Transparent();
    if (!keep || !FStaticValid || !platform::FitsDevice(FStatic, size(), platform::WidgetRatio(this))
        || FStaticColor != Color()) {
        ClearBitmapCanvas();
        if (!FBackImage.isNull())
            C.drawImage(rect(), FBackImage);
        if (FScale.Visible())
            DrawScale(C);
        if (FLabels > 0)
            DrawLabels(C);
        if (keep) {
            // The copy is made before needle and caption go on, so neither leaves a trace in it.
            // Opening the painter again resets its pen, brush and font, so the drawing below sets
            // its own.
            C.end();
            FStatic = BitmapImage.copy(platform::DeviceRect(BitmapImage, rect()));
            C.begin(&BitmapImage);
            FStaticValid = true;
            FStaticColor = Color();
        }
    } else {
        C.drawImage(0, 0, FStatic);
    }
    DrawNeedle(C);
    TRect V = ClientRect();
    FBevel.GetVisibleArea(V);
    C.setFont(Font().ToQFont());
    C.setPen(platform::ToQColor(Font().Color()));
    const QFontMetrics fm(C.font());
    // Centred in the visible face: a caption too long for it ends in "…".
    const QString caption = FitCaption(fm, Caption(), V.Width(), false);
    const int y = V.Bottom - 10 - fm.height();
    C.drawText(FCenterX - fm.horizontalAdvance(caption) / 2, y + fm.ascent(), caption);
    TRect frame = ClientRect();
    // Painted after needle and caption, so the frame lies over whatever reaches its edge.
    FBevel.Paint(C, frame);
    TUiGraphicImageControl::Paint();
}
