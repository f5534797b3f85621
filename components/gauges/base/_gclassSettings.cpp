/*
 * Copies the gauge settings objects, filters some of their setters and wires nested parts to their
 * owners. Each Assign from a general source first passes SameKind, then copies the fields directly
 * and ends in Change(), except the gradient settings, which go through their setters. Nested pens,
 * fonts, bevels and offsets report to the object holding them, so an edit inside one reaches its
 * owner. Constructors give nested parts their defaults before connecting them, so the defaults
 * cause no report. The frame settings also derive their total width and border picture inside
 * Change().
 */
#include "components/gauges/base/_gclassSettings.h"

#include <QPainter>
#include <typeinfo>
#include <utility>

using namespace platform;

namespace {

// Same kind or the class library's assign error.
template <typename T> const T& SameKind(TGaPersistent& dest, const TGaPersistent& source)
{
    const auto* src = dynamic_cast<const T*>(&source);
    // The dynamic types must match exactly, not just share T. This lets a base Assign be called
    // from a derived one: for two TGaFlexScale objects the check in TGaCustomScale::Assign
    // compares TGaFlexScale with TGaFlexScale and passes, while a TGaScale source is refused. The
    // return below dereferences src, so it relies on the error leaving this function.
    if (!src || typeid(*src) != typeid(dest))
        dest.TGaPersistent::Assign(source); // raises
    return *src;
}

} // namespace

// ---- TGaPen ----

void TGaPen::Assign(const TGaPen& Source)
{
    // Compared before the copy, so that three differing fields give one event, and an equal pen or
    // the pen itself gives none.
    const bool changed = FColor != Source.FColor || FWidth != Source.FWidth || FStyle != Source.FStyle;
    FColor = Source.FColor;
    FWidth = Source.FWidth;
    FStyle = Source.FStyle;
    if (changed && OnChange)
        OnChange(this);
}

void TGaPen::Apply(QPainter& Canvas) const
{
    // Indexed by the numeric value of TGaPenStyle, so the entries must stay in the order of that
    // enum; psClear comes last and draws nothing.
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                          Qt::DashDotDotLine, Qt::NoPen};
    QPen pen(ToQColor(FColor));
    // Qt treats width 0 as a cosmetic pen that ignores scaling, so anything below 1 is drawn as 1;
    // the stored width stays as it was.
    pen.setWidth(qMax(1, FWidth));
    pen.setStyle(styles[int(FStyle)]);
    Canvas.setPen(pen);
}

// ---- TGaOffset ----

void TGaOffset::Write(int ATop, int ALeft, int ARight, int ABottom)
{
    FTop = ATop, FLeft = ALeft, FRight = ARight, FBottom = ABottom;
}

QRect TGaOffset::SetOffset(const QRect& R) const
{
    QRect r = R;
    // The helper takes left before top, whereas Write takes top before left. It works on the copy,
    // so the caller's rectangle is untouched.
    GaMultiBorder(r, FLeft, FTop, FRight, FBottom);
    return r;
}

void TGaOffset::Assign(const TGaPersistent& Source)
{
    const auto& s = SameKind<TGaOffset>(*this, Source);
    Write(s.FTop, s.FLeft, s.FRight, s.FBottom);
    Change();
}

// ---- TGaBevelSettings ----

void TGaBevelSettings::SwapColors()
{
    std::swap(FColorFrom, FColorTo);
    // One report covers both colours, and it is sent even when they are equal.
    Change();
}

void TGaBevelSettings::Assign(const TGaPersistent& Source)
{
    const auto& s = SameKind<TGaBevelSettings>(*this, Source);
    FColorFrom = s.FColorFrom, FColorTo = s.FColorTo, FWidth = s.FWidth;
    Change();
}

// ---- TGaLineSettings ----

TGaLineSettings::TGaLineSettings()
{
    GaReportTo(FPen, this);
}

void TGaLineSettings::SetPen(const TGaPen& Value)
{
    // Value may be this line's own pen, already edited in place through Pen(); there is then
    // nothing to copy, but Change() still runs. A different pen may report through its own event
    // first, so one call can notify twice.
    if (&Value != &FPen)
        FPen.Assign(Value);
    Change();
}

void TGaLineSettings::Assign(const TGaPersistent& Source)
{
    const auto& s = SameKind<TGaLineSettings>(*this, Source);
    // A pen that differs fires its event here, while length, offset and visibility still hold the
    // old values. The closing Change() reports the complete state.
    FPen.Assign(s.FPen);
    FLength = s.FLength, FOffset = s.FOffset, FVisible = s.FVisible;
    Change();
}

// ---- scales ----

TGaCustomScale::TGaCustomScale()
{
    FStepLines.Pen().SetColor(0xFFFFFF);
    FStepLines.Pen().SetWidth(2);
    FSubStepLines.Pen().SetColor(0xC0C0C0);
    FSubStepLines.Pen().SetWidth(1);
    GaReportTo(FFont, this);
    GaReportTo(FStepLines, this);
    GaReportTo(FSubStepLines, this);
}

void TGaCustomScale::SetFont(const platform::Font& Value)
{
    if (&Value != &FFont)
        FFont.Assign(Value);
    Change();
}

void TGaCustomScale::SetStepLines(const TGaLineSettings& Value)
{
    if (&Value != &FStepLines)
        FStepLines.Assign(Value);
    Change();
}

void TGaCustomScale::SetSubStepLines(const TGaLineSettings& Value)
{
    if (&Value != &FSubStepLines)
        FSubStepLines.Assign(Value);
    Change();
}

void TGaCustomScale::Assign(const TGaPersistent& Source)
{
    const auto& s = SameKind<TGaCustomScale>(*this, Source);
    FFont.Assign(s.FFont);
    FFormatStr = s.FFormatStr;
    FStepLines.Assign(s.FStepLines);
    FSubStepLines.Assign(s.FSubStepLines);
    FTextOffsetX = s.FTextOffsetX, FTextOffsetY = s.FTextOffsetY;
    FText = s.FText;
    FTextAlignment = s.FTextAlignment;
    FAngle = s.FAngle;
    FAngleMode = s.FAngleMode;
    Change();
}

void TGaFlexScale::SetSubStepAt(float Value)
{
    // Zero, negative and NaN values are dropped without a report. The initial 0 therefore cannot
    // be set again here, though Assign can copy it.
    if (Value > 0)
        SetProp(FSubStepAt, Value);
}

void TGaFlexScale::SetStepMulti(int Value)
{
    if (Value > 0)
        SetProp(FStepMulti, Value);
}

void TGaFlexScale::SetSubStepsVis(int Value)
{
    if (Value > 0)
        SetProp(FSubStepsVis, Value);
}

void TGaFlexScale::Assign(const TGaPersistent& Source)
{
    const auto& s = SameKind<TGaFlexScale>(*this, Source);
    // The own fields go first because the base Assign ends with Change(); listeners then see the
    // whole scale already copied.
    FSubStepAt = s.FSubStepAt, FStepMulti = s.FStepMulti, FSubStepsVis = s.FSubStepsVis;
    TGaCustomScale::Assign(Source);
}

// ---- TGaText, TGaValInd ----

TGaText::TGaText()
{
    GaReportTo(FFont, this);
}

void TGaText::Assign(const TGaPersistent& Source)
{
    const auto& s = SameKind<TGaText>(*this, Source);
    FText = s.FText;
    FFont.Assign(s.FFont);
    FOffsetX = s.FOffsetX, FOffsetY = s.FOffsetY;
    FPos = s.FPos;
    FVisible = s.FVisible;
    Change();
}

TGaValInd::TGaValInd()
{
    FBevel.SetColorFrom(0x737373);
    FBevel.SetColorTo(0xFFFFFF);
    FFont.SetName(QStringLiteral("Arial"));
    FFont.SetSize(10);
    FFont.SetStyle(fsBold);
    FFont.SetColor(0x00FF00);
    GaReportTo(FBevel, this);
    GaReportTo(FCaption, this);
    GaReportTo(FFont, this);
    GaReportTo(FTxtSpacing, this);
}

void TGaValInd::Assign(const TGaPersistent& Source)
{
    // BoxRect and Margin are not copied: they describe where this box was last drawn, and Draw
    // sets them.
    const auto& s = SameKind<TGaValInd>(*this, Source);
    FFormatStr = s.FFormatStr;
    FBevel.Assign(s.FBevel);
    FCaption.Assign(s.FCaption);
    FColor = s.FColor;
    FFont.Assign(s.FFont);
    FVisible = s.FVisible;
    FOffsetX = s.FOffsetX, FOffsetY = s.FOffsetY;
    FTxtSpacing.Assign(s.FTxtSpacing);
    Change();
}

// ---- colours of arrows, bevels and gradients ----

void TArrowSettings::Assign(const TGaPersistent& Source)
{
    const auto& s = SameKind<TArrowSettings>(*this, Source);
    FShape = s.FShape;
    FColorPen = s.FColorPen, FColorBrush = s.FColorBrush;
    FColorCP1Pen = s.FColorCP1Pen, FColorCP1Brush = s.FColorCP1Brush;
    FColorCP2Pen = s.FColorCP2Pen, FColorCP2Brush = s.FColorCP2Brush;
    Change();
}

void TGaBtnBevel::SetWidth(int Value)
{
    // Zero is accepted and means no frame lines; negative widths are ignored.
    if (Value >= 0)
        SetProp(FWidth, Value);
}

void TGaBtnBevel::Assign(const TGaPersistent& Source)
{
    const auto& s = SameKind<TGaBtnBevel>(*this, Source);
    FShadowColFrom = s.FShadowColFrom, FShadowColTo = s.FShadowColTo;
    FHighlightColFrom = s.FHighlightColFrom, FHighlightColTo = s.FHighlightColTo;
    FWidth = s.FWidth;
    Change();
}

void TGaGradSettings::Assign(const TGaPersistent& Source)
{
    const auto& s = SameKind<TGaGradSettings>(*this, Source);
    // Each setter reports for itself, so a copy can notify up to four times, and copying equal
    // settings stays silent.
    SetColorFrom(s.FColorFrom);
    SetColorTo(s.FColorTo);
    SetVisible(s.FVisible);
    SetStyle(s.FStyle);
}

// ---- TGaSBevel ----

TGaSBevel::TGaSBevel()
{
    // These go to ParamChange instead of ChangeObject, so an edit of the offset or surface
    // gradient runs the bevel's own Change() and its derived values are renewed.
    FOffset.OnChange = [this](QObject* sender) { ParamChange(sender); };
    FSurfaceGrad.OnChange = [this](QObject* sender) { ParamChange(sender); };
}

void TGaSBevel::SetWidth(int Value)
{
    if (Value >= 0)
        SetProp(FWidth, Value);
}

void TGaSBevel::SetGradientBorder(bool Value)
{
    SetProp(FGradientBorder, Value);
}

void TGaSBevel::ParamChange(QObject*)
{
    Change();
}

void TGaSBevel::Change()
{
    // Spacing plus width plus one pixel for each bevel line: the defaults give 5 + 2 + 0 = 7, and
    // blBoth would give 9. A total stored by SetTotalWidth lasts until the next Change(), which
    // overwrites it here.
    FTotalWidth = FSpacing + FWidth + (FBevelLine == blOuter || FBevelLine == blInner ? 1 : 0)
        + (FBevelLine == blBoth ? 2 : 0);
    // The picture is rebuilt on every change while the gradient border is on, so it follows the
    // shadow colours. Switching the border off leaves the last picture in place.
    if (FGradientBorder) {
        FGradCreated = true;
        FGradBitmap = GaGradImage(30, 30, FColorShadowFrom, FColorShadowTo, gsTopLeft);
    }
    // Comes last, so that listeners read the new total width and picture.
    TGaPersistent::Change();
}

void TGaSBevel::Assign(const TGaPersistent& Source)
{
    const auto& s = SameKind<TGaSBevel>(*this, Source);
    FStyle = s.FStyle, FSpacing = s.FSpacing, FBevelLine = s.FBevelLine, FWidth = s.FWidth;
    FColor = s.FColor;
    FOffset.Assign(s.FOffset);
    FColorShadowFrom = s.FColorShadowFrom, FColorShadowTo = s.FColorShadowTo;
    FColorHighLightFrom = s.FColorHighLightFrom, FColorHighLightTo = s.FColorHighLightTo;
    FPenColor = s.FPenColor;
    FSurfaceGrad.Assign(s.FSurfaceGrad);
    // The total width is not copied; this call works it out from the copied spacing, width and
    // bevel line.
    Change();
}

// ---- TBarSettings ----

TBarSettings::TBarSettings()
{
    FFont.SetColor(clBtnHighlight);
    FBevel.SetStyle(TBevelStyle::bsLowered);
    // Each of these setters runs the bevel's Change(), so its total width ends at 0 + 1 + 0 = 1
    // instead of the initial 7.
    FBevel.SetSpacing(0);
    FBevel.SetWidth(1);
    GaReportTo(FFont, this);
    GaReportTo(FBevel, this);
}

void TBarSettings::SetFont(const platform::Font& Value)
{
    if (&Value != &FFont)
        FFont.Assign(Value);
    Change();
}

void TBarSettings::SetBevel(const TGaSBevel& Value)
{
    if (&Value != &FBevel)
        FBevel.Assign(Value);
    Change();
}

void TBarSettings::SetminWidth(int Value)
{
    if (Value <= 0)
        return;
    FminWidth = Value;
    Change();
}

void TBarSettings::SetminHeight(int Value)
{
    if (Value <= 0)
        return;
    FminHeight = Value;
    Change();
}

void TBarSettings::Assign(const TGaPersistent& Source)
{
    // The bar rectangle, texts, sector colour and zero point are left alone, as the gauge sets
    // them before painting.
    const auto& s = SameKind<TBarSettings>(*this, Source);
    FColor = s.FColor, FBkColor = s.FBkColor;
    FFont.Assign(s.FFont);
    FOptions = s.FOptions;
    FStyle = s.FStyle;
    FBevel.Assign(s.FBevel);
    FminWidth = s.FminWidth, FminHeight = s.FminHeight;
    Change();
}
