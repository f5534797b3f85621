/*
 * Measures and draws the scales of gauges: vertical, horizontal, and round or dial. A size pass
 * (CalcSize, CalcHSize or CalcRSize) has to run first, as it fills the label text, label size, pen
 * width and gaps that the matching drawing method reads. The drawing method then steps through the
 * intervals, takes one label off a copy of FLabels at each main tick, and leaves pixel or arc
 * positions in members. A change of font, steps or range calls for a new size pass.
 */
#include "components/gauges/base/_gclassScale.h"

#include "components/gauges/base/_gaproc.h"
#include "components/gauges/base/_gaprocDraw.h"
#include "platform/NumberFormat.h"
#include "components/gauges/base/_gahelpers.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Labels in the font's colour, as the class library's canvas writes text.
void LabelPen(QPainter& Canvas, const platform::Font& Font)
{
    GaSetPen(Canvas, Font.Color());
}

} // namespace

TScaleSettings::TScaleSettings(QObject* Parent) : TGaPersistent(Parent)
{
    FFont.SetName(QStringLiteral("Arial"));
    FFont.SetSize(14);
    FFont.SetColor(platform::clBlack);
    FFont.OnChange = [this](QObject*) { Change(); };
}

void TScaleSettings::SetDrawLine(bool Value)
{
    FDrawLine = Value;
    Change();
}

void TScaleSettings::SetFont(const platform::Font& Value)
{
    FFont.Assign(Value);
    Change();
}

void TScaleSettings::SetSteps(int Value)
{
    // A count out of range is ignored and the old one stays. The lower limits here and in
    // SetSubSteps keep the drawing methods from dividing by zero.
    if (Value < 1 || Value > 20)
        return;
    SetProp(FSteps, Value);
}

void TScaleSettings::SetSubSteps(int Value)
{
    if (Value < 1 || Value > 10)
        return;
    SetProp(FSubSteps, Value);
}

void TScaleSettings::Assign(const TGaPersistent& Source)
{
    // A source of another type is left to the base class. The setters apply their checks and
    // notifications; measured sizes and labels aren't copied, so the target needs its own size
    // pass.
    const auto* src = dynamic_cast<const TScaleSettings*>(&Source);
    if (!src) {
        TGaPersistent::Assign(Source);
        return;
    }
    SetColor(src->FColor);
    SetDrawLine(src->FDrawLine);
    SetFont(src->FFont);
    SetPointerColor(src->FPointerColor);
    SetPosLeftTop(src->FPosLeftTop);
    SetSteps(src->FSteps);
    SetSubSteps(src->FSubSteps);
    SetValueFormat(src->FValueFormat);
    SetValueFormatLog(src->FValueFormatLog);
}

int TScaleSettings::CalcLogScaleSteps(int Steps, int Span)
{
    if (Span == 0 || Steps < 2)
        return 1;
    // Finds the largest divisor of Span not above Steps, so that each label falls on a whole
    // exponent: Span 6 with Steps 4 gives 3 intervals of two decades, Span 7 with Steps 4 gives 1.
    for (int s = Steps; s > 1; --s)
        if (Span % s == 0)
            return s;
    return 1;
}

int TScaleSettings::Intervals() const
{
    // LogSteps is 0 until a size pass ran in log mode; never divide by it.
    return std::max(1, FLogScale ? FLogSteps : FSteps);
}

void TScaleSettings::CommonSize(QPainter& Canvas, float Min, float Max, bool Descending)
{
    Canvas.setFont(FFont.ToQFont());
    GaSetPen(Canvas, FColor);
    if (FLogScale) {
        // The exponents of the range ends; a non-positive end has no decade and counts as 1.
        const auto decade = [](float v) { return v > 0 ? GaRoundAway(std::log10(double(v))) : 0; };
        // A range of 1 to 1000 gives exponents 0 and 3, and with FSteps 4 three log steps; an end
        // of 50 rounds to exponent 2.
        FLowExponent = decade(Min);
        FHighExponent = decade(Max);
        FLogSteps = CalcLogScaleSteps(FSteps, FHighExponent - FLowExponent);
        FLabels = GaLogRangeStr(FLowExponent, FHighExponent, FLogSteps, FValueFormatLog, Descending);
    } else if (Descending) {
        // Vertical scales are drawn from the top down and need the highest label first; the others
        // start at the low end.
        FLabels = GaRangeStr(Min, Max, FSteps, FValueFormat);
    } else {
        FLabels = GaRangeStr(Max, Min, FSteps, FValueFormat);
    }
    GaGetMaxTokenSize(Canvas, FLabelWidth, FLabelHeight, FLabels);
    FPenWidth = GaRoundAway(FLabelHeight / 14.0);
}

void TScaleSettings::LinearTicks()
{
    // Label height 14 with a 1-pixel pen gives ticks of 10 and 5; height 28 with pen width 2 gives
    // 20 and 14.
    FMainTickLength = GaRoundAway(FLabelHeight / 1.4);
    FSubTickLength = FPenWidth == 1 ? FMainTickLength / 2 : GaRoundAway(FMainTickLength / 1.4);
    FPointerMargin = FPenWidth / 2 + 3;
}

void TScaleSettings::CalcSize(QPainter& Canvas, float Min, float Max)
{
    CommonSize(Canvas, Min, Max, true);
    FLabelGap = FLabelHeight / 3;
    LinearTicks();
    FScaleWidth = FLabelWidth + FMainTickLength + FLabelGap;
    FScaleHeight = GaRoundAway(FLabelHeight * Intervals() * 1.4);
}

void TScaleSettings::CalcHSize(QPainter& Canvas, float Min, float Max)
{
    CommonSize(Canvas, Min, Max, false);
    FLabelGap = FLabelHeight / 5;
    LinearTicks();
    FScaleWidth = GaRoundAway(FLabelWidth * Intervals() * 1.4);
    // Half the label height is enough, since HorizScala centres labels above the axis on the top
    // edge; the axis then lies at the bottom of this height.
    FScaleHeight = FLabelHeight / 2 + FMainTickLength + FLabelGap;
}

void TScaleSettings::CalcRSize(QPainter& Canvas, float Min, float Max)
{
    CommonSize(Canvas, Min, Max, false);
    // Tick lengths aren't set here, because they depend on the radius, which RoundOrDial works out
    // from its rectangle.
    FLabelGap = std::max(FLabelHeight, FLabelWidth) / 2 + 1;
    FPointerMargin = FPenWidth / 2 + 3;
}

void TScaleSettings::RoundScala(QPainter& Canvas, QRect& Rect, int AlphaStart, int Alpha)
{
    RoundOrDial(Canvas, Rect, AlphaStart, Alpha, false);
}

void TScaleSettings::DialScala(QPainter& Canvas, QRect& Rect, int AlphaStart, int Alpha)
{
    RoundOrDial(Canvas, Rect, AlphaStart, Alpha, true);
}

void TScaleSettings::RoundOrDial(QPainter& Canvas, QRect& Rect, int AlphaStart, int Alpha, bool Dial)
{
    Canvas.setFont(FFont.ToQFont());
    GaClearBrush(Canvas);
    QString labels = FLabels;
    const int n = Dial ? std::max(1, FSteps) : Intervals();

    QPoint c = GaCenterPoint(Rect);
    // R is the radius on which the label centres lie; the ticks begin FLabelGap further in. For
    // width 200, label width 30 and gap 16, R is 84 - 15 + 16 = 85.
    const int R = (Rect.width() - 2 * FLabelGap) / 2 - FLabelWidth / 2 + FLabelGap;
    FMainTickLength = R / (Dial ? 7 : 8);
    if (Dial)
        FMainTickLength = std::max(3, FMainTickLength);
    FSubTickLength = FPenWidth == 1 ? FMainTickLength / 2 : GaRoundAway(FMainTickLength / 1.4);
    if (Dial)
        FSubTickLength = std::max(1, FSubTickLength);
    // Puts the centre of a label straight above half a label height under the top edge, so that it
    // just fits.
    c.setY(Rect.top() + R + FLabelHeight / 2);
    FCenter = c;

    const int k = FLabelWidth / 2, p = FPenWidth / 2;
    Rect = GaRect(c.x() - R + k + p, c.y() - R + k + p, c.x() + R - k + p - 1, c.y() + R - k + p - 1);

    // a is the angle of a sub step and A that of a main step: Alpha 270 with 5 steps of 2 sub
    // steps gives 27 and 54 degrees.
    const double a = double(Alpha) / (FSubSteps * n);
    const double A = FSubSteps * a;

    // These points are turned to the start angle once, so that ticks and labels only add their
    // angle from there. Sub ticks share the inner end of the main ticks.
    const QPoint outer0 = GaRotate(QPoint(c.x(), c.y() - R + FLabelGap), c, true, AlphaStart);
    const QPoint inner0 = GaRotate(QPoint(c.x(), c.y() - R + FLabelGap + FMainTickLength), c, true, AlphaStart);
    const QPoint sub0 =
        GaRotate(QPoint(c.x(), c.y() - R + FLabelGap + FMainTickLength - FSubTickLength), c, true, AlphaStart);
    const QPoint label0 = GaRotate(QPoint(c.x(), c.y() - R), c, true, AlphaStart);

    const auto mainTick = [&](double angle) {
        GaSetPen(Canvas, FColor, FPenWidth);
        const QPoint o = GaRotate(outer0, c, true, float(angle));
        const QPoint i = GaRotate(inner0, c, true, float(angle));
        GaLine(Canvas, o.x(), o.y(), i.x(), i.y());
    };
    const auto label = [&](double angle) {
        LabelPen(Canvas, FFont);
        const QPoint l = GaRotate(label0, c, true, float(angle));
        GaTextOut(Canvas, l.x(), l.y(), GaStrToken(labels, QLatin1Char(';')), toMidCenter);
    };

    for (int i = 0; i < n; ++i) {
        label(i * A);
        mainTick(i * A);
        GaSetPen(Canvas, FColor, FSubPenWidth);
        for (int j = 1; j < FSubSteps; ++j) {
            // Log sub ticks follow the values inside a decade: with 10 sub steps and A 90, j 5
            // lies at log10(5) * 90, about 63 degrees.
            const int angle = FLogScale ? GaRoundAway(std::log10(j * 10.0 / FSubSteps) * A + i * A) : GaRoundAway(i * A + j * a);
            const QPoint from = GaRotate(inner0, c, true, float(angle));
            const QPoint to = GaRotate(sub0, c, true, float(angle));
            GaLine(Canvas, from.x(), from.y(), to.x(), to.y());
        }
    }
    // On a full circle the last position is the first one again, so its label is left out unless
    // this is a dial.
    if (Dial || Alpha != 360)
        label(Alpha);
    mainTick(Alpha);

    FArcTopLeft = QPoint(Rect.left() + FMainTickLength, Rect.top() + FMainTickLength);
    FArcBottomRight = QPoint(GaRight(Rect) - FMainTickLength, GaBottom(Rect) - FMainTickLength + 1);
    FArcEnd = GaRotate(inner0, c, true, float(Alpha));
    FArcStart = outer0;

    if (FPenWidth == 1)
        Rect = GaRect(Rect.left() + 1, Rect.top() + 1, GaRight(Rect), GaBottom(Rect));
}

void TScaleSettings::HorizScala(QPainter& Canvas, const QRect& Rect)
{
    Canvas.setFont(FFont.ToQFont());
    GaClearBrush(Canvas);
    QString labels = FLabels;
    const int n = Intervals();
    const int left = Rect.left(), top = Rect.top();
    const double subPx = double(Rect.width()) / (FSubSteps * n);
    const double stepPx = FSubSteps * subPx;
    FPixelStart = left;
    FPixelEnd = GaRoundAway(n * stepPx + left);

    const bool above = FPosLeftTop;
    const int y = above ? top + FLabelHeight / 2 + FLabelGap + FMainTickLength : top;
    const int dir = above ? -1 : 1;
    if (FDrawLine) {
        GaSetPen(Canvas, FColor, FPenWidth);
        GaLine(Canvas, FPixelStart, y, FPixelEnd, y);
    }
    const auto mainAndLabel = [&](int x) {
        GaSetPen(Canvas, FColor, FPenWidth);
        GaLine(Canvas, x, y, x, y + dir * FMainTickLength);
        LabelPen(Canvas, FFont);
        const QString text = GaStrToken(labels, QLatin1Char(';'));
        if (above)
            GaTextOut(Canvas, x, top, text, toMidCenter);
        else
            GaTextOut(Canvas, x, top + FMainTickLength + FLabelGap, text, toTopCenter);
    };
    for (int i = 0; i < n; ++i) {
        mainAndLabel(GaRoundAway(i * stepPx + left));
        GaSetPen(Canvas, FColor, FSubPenWidth);
        // In log mode j = FSubSteps gives log10(10) = 1, the place of the next main tick, which is
        // drawn over it afterwards. With 5 sub steps and a stepPx of 100, j 1 lies at 30.
        const int jFirst = FLogScale ? 1 : 0, jLast = FLogScale ? FSubSteps : FSubSteps - 1;
        for (int j = jFirst; j <= jLast; ++j) {
            const int x = FLogScale ? GaRoundAway(std::log10(j * 10.0 / FSubSteps) * stepPx + i * stepPx) + left
                                    : GaRoundAway(j * subPx + left + i * stepPx);
            GaLine(Canvas, x, y, x, y + dir * FSubTickLength);
        }
    }
    mainAndLabel(FPixelEnd);
}

void TScaleSettings::VertiScala(QPainter& Canvas, const QRect& Rect)
{
    Canvas.setFont(FFont.ToQFont());
    GaClearBrush(Canvas);
    QString labels = FLabels;
    const int n = Intervals();
    const int top = Rect.top(), bottom = GaBottom(Rect);
    const double subPx = double(Rect.height()) / (n * FSubSteps);
    const double stepPx = FSubSteps * subPx;
    FPixelStart = bottom;
    FPixelEnd = GaRoundAway(bottom - n * stepPx);

    const bool left = FPosLeftTop;
    const int x = left ? GaRight(Rect) : Rect.left();
    const int dir = left ? -1 : 1;
    if (FDrawLine) {
        GaSetPen(Canvas, FColor, FPenWidth);
        GaLine(Canvas, x, top, x, GaRoundAway(n * stepPx + top));
    }
    const auto mainAndLabel = [&](int y) {
        GaSetPen(Canvas, FColor, FPenWidth);
        GaLine(Canvas, x, y, x + dir * FMainTickLength, y);
        LabelPen(Canvas, FFont);
        const QString text = GaStrToken(labels, QLatin1Char(';'));
        if (left)
            GaTextOut(Canvas, x - FMainTickLength - FLabelGap + 1, y, text, toMidRight);
        else
            GaTextOut(Canvas, x + FMainTickLength + FLabelGap, y, text, toMidLeft);
    };
    const double u = FSubSteps < 1 ? 1.0 : 10.0 / FSubSteps;
    for (int i = 0; i < n; ++i) {
        mainAndLabel(GaRoundAway(i * stepPx + top));
        GaSetPen(Canvas, FColor, FSubPenWidth);
        if (FLogScale) {
            for (int j = 1; j < FSubSteps; ++j) {
                // Values grow upwards, so the distance is taken from the lower end of the
                // interval: with 5 sub steps, stepPx 100 and top 0, j 1 stands for 8 and lands at
                // 100 - 90 = 10.
                const int y = GaRoundAway((i + 1) * stepPx + top) - GaRoundAway(std::log10((FSubSteps - j) * u) * stepPx);
                GaLine(Canvas, x, y, x + dir * FSubTickLength, y);
            }
        } else {
            for (int j = 0; j < FSubSteps; ++j) {
                const int y = GaRoundAway(j * subPx + top + i * stepPx);
                GaLine(Canvas, x, y, x + dir * FSubTickLength, y);
            }
        }
    }
    mainAndLabel(GaRoundAway(n * stepPx + top));
}

void TScaleSettings::ClearLabels()
{
    // Every size pass sets these again, so this has to come after it. With zero label sizes the
    // radius of a round scale grows to half the width.
    FPenWidth = 2;
    FLabelGap = 0;
    FLabelWidth = 0;
    FLabelHeight = 0;
    FLabels.clear();
}
