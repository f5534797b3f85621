/*
 * Turns a raw digit or an engineering value into the state a gauge shows, keeping the two in step
 * through the signal settings. SetDigit and SetValue each compute the other quantity and end in
 * ValueChange, which derives texts, per-mille position, sectors, limits, overflow, extremes and
 * hint in that order and then notifies. A change of settings goes through ParamChange instead,
 * which keeps the value and recomputes the digit and the marks on the new scale. Settings report
 * their changes only after Loaded has hooked their handlers.
 */
#include "components/gauges/base/_gclassAnalog.h"

#include "components/gauges/base/_gaproc.h"
#include "platform/DateTime.h"
#include "platform/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The marks are inverted on purpose: an ordinary reading lies below the minimum mark and above the
// maximum mark, so the first ValueChange after Loaded takes it as both extremes.
constexpr float MinResetMark = 9999999.0f;
constexpr float MaxResetMark = -9999999.0f;

} // namespace

int GaClampToInt(double Value)
{
    if (std::isnan(Value))
        return 0;
    // Both int limits are exact as doubles, so the comparisons below are exact and the final cast,
    // which cuts towards zero, stays in range.
    constexpr double lo = double(std::numeric_limits<int>::min());
    constexpr double hi = double(std::numeric_limits<int>::max());
    if (Value <= lo)
        return std::numeric_limits<int>::min();
    if (Value >= hi)
        return std::numeric_limits<int>::max();
    return int(Value);
}

int GaRoundClamped(double Value)
{
    if (std::isnan(Value))
        return 0;
    // Clamped first: rounding a value beyond 64 bits is undefined.
    return GaClampToInt(std::nearbyint(std::clamp(Value, -4.0e9, 4.0e9)));
}

// ---- TSectorSettings ----

TSectorSettings::Sector TSectorSettings::SectorOf(int n) const
{
    switch (n) {
    case 1: return {FSector1Color, FSector1From, FSector1To};
    case 2: return {FSector2Color, FSector2From, FSector2To};
    // Any number other than 1 or 2 gives sector 3.
    default: return {FSector3Color, FSector3From, FSector3To};
    }
}

bool TSectorSettings::CheckSectorColor(int PPT, TColor& Color) const
{
    // Where sectors overlap, the lowest number wins here, and Color is left untouched when no
    // sector holds PPT. With the default bounds 333 is still sector 1 and 334 is sector 2.
    for (int n = 1; n <= 3; ++n) {
        const Sector s = SectorOf(n);
        if (s.From <= PPT && PPT <= s.To) {
            Color = s.Color;
            return true;
        }
    }
    return false;
}

void TSectorSettings::Assign(const TGaPersistent& Source)
{
    const auto* src = dynamic_cast<const TSectorSettings*>(&Source);
    if (!src) {
        TGaPersistent::Assign(Source);
        return;
    }
    // The log scale flag is not copied, since it follows the owning gauge and not the published
    // settings.
    SetSector1Color(src->FSector1Color);
    SetSector1From(src->FSector1From);
    SetSector1To(src->FSector1To);
    SetSector2Color(src->FSector2Color);
    SetSector2From(src->FSector2From);
    SetSector2To(src->FSector2To);
    SetSector3Color(src->FSector3Color);
    SetSector3From(src->FSector3From);
    SetSector3To(src->FSector3To);
    SetOffset(src->FOffset);
    SetWidthOffset(src->FWidthOffset);
}

// ---- TGaAnalogGControl ----

TGaAnalogGControl::TGaAnalogGControl(QWidget* AOwner)
    : TGaGraphicControl(AOwner)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    FFont.SetName(QStringLiteral("Arial"));
    FFont.SetSize(8);
    FSignalSettings.Recalc();
    // Both limit flags start as true, so this first check settles them: the default 50 lies
    // between 10 and 90 and clears both. No handler is attached yet, and a virtual call made here
    // does not reach a derived meter.
    LimitCheck();
    FLastMovePos = pos();
}

TGaAnalogGControl::~TGaAnalogGControl()
{
    DelControl(this);
}

void TGaAnalogGControl::Loaded()
{
    TGaGraphicControl::Loaded();
    // The lambdas call the virtual methods, so a meter's own ParamChange and MinMaxChange run when
    // a setting changes.
    const TNotifyEvent toParamChange = [this](QObject* sender) { ParamChange(sender); };
    FFont.OnChange = toParamChange;
    FSignalSettings.OnChange = toParamChange;
    FSectorSettings.OnChange = toParamChange;
    // Set before OnChange is hooked, so that placing the marks is not reported as a new extreme.
    FMinMax.SetMin(MinResetMark);
    FMinMax.SetMax(MaxResetMark);
    FMinMax.OnChange = [this](QObject* sender) { MinMaxChange(sender); };
    FLoaded = true;
}

int TGaAnalogGControl::DigitOfValue(double Value) const
{
    const TSignalSettings& s = FSignalSettings;
    // On a log scale from 1 to 1000 with 900 digits starting at 0, a decade takes 300 digits, so
    // value 10 gives log10(10) * 300 = 300. The rounded part is added to DigitalFrom as a double,
    // because an int sum could overflow.
    if (FLogScale)
        return GaClampToInt(double(GaRoundClamped(std::log10(Value / double(s.ValueFrom())) * FLogDigitsPerDecade))
                            + s.DigitalFrom());
    return GaRoundClamped((Value - double(s.ValueFrom())) * double(s.DigitsPerValue()) + s.DigitalFrom());
}

int TGaAnalogGControl::PPTOf(float Value) const
{
    // GetPPT's arithmetic, clamped: a limit or extreme the user typed may be any float.
    return GaRoundClamped(double(Value - FSignalSettings.ValueFrom()) * double(FSignalSettings.PPTFactor()));
}

void TGaAnalogGControl::SetDigit(int Value)
{
    if (Value == FDigit)
        return;
    FDigit = Value;
    const TSignalSettings& s = FSignalSettings;
    if (FLogScale) {
        // The inverse of DigitOfValue: FLogOffset is minus log10 of ValueFrom, so subtracting it
        // multiplies by ValueFrom. With 300 digits per decade from 1, digit 300 gives 10. A zero
        // factor would divide by zero, so the value then stays as it was.
        if (FLogDigitsPerDecade - FLogOffset != 0 && FLogDigitsPerDecade != 0)
            FValue = float(std::pow(10.0, (double(Value) - s.DigitalFrom()) / FLogDigitsPerDecade - FLogOffset));
    } else {
        FValue = float(double(Value - double(s.DigitalFrom())) * double(s.ValuePerDigit()) + double(s.ValueFrom()));
    }
    ValueChange();
}

void TGaAnalogGControl::SetValue(float Value)
{
    if (std::isnan(Value) || Value == FValue)
        return;
    // Zero and negative values have no logarithm, so a log gauge keeps its last reading.
    if (FLogScale && Value <= 0)
        return;
    FValue = Value;
    // FValue keeps the exact value passed in; only the digit is rounded, so the value is not
    // snapped to a digit step.
    FDigit = DigitOfValue(Value);
    ValueChange();
}

void TGaAnalogGControl::SetLimitUpper(float Value)
{
    if (std::isnan(Value) || Value == FLimitUpper)
        return;
    FLimitUpper = Value;
    FLimitUpperPPT = PPTOf(Value);
    ValueChange();
}

void TGaAnalogGControl::SetLimitLower(float Value)
{
    if (std::isnan(Value))
        return;
    // Replaced before the comparison, so setting 0 twice counts as no change. With the limit at
    // 0.0001 a reading of exactly 0 is below it.
    if (Value == 0)
        Value = 0.0001f;
    if (Value == FLimitLower)
        return;
    FLimitLower = Value;
    FLimitLowerPPT = PPTOf(Value);
    ValueChange();
}

void TGaAnalogGControl::SetHintOptions(THintOptions Value)
{
    // Only switching the automatic hint on rebuilds it at once; other option changes show when the
    // hint is next built.
    const bool autoOn = (Value & hoAutoHint) && !(FHintOptions & hoAutoHint);
    FHintOptions = Value;
    if (autoOn)
        ValueChange();
}

void TGaAnalogGControl::UpdateLogFactors()
{
    const TSignalSettings& s = FSignalSettings;
    const double ratio = double(s.ValueTo()) / double(s.ValueFrom());
    // From 0.001 to 100 is five decades, so 1000 digits give 200 per decade and an offset of 3. A
    // ratio that is not positive, or equal ends, would give no usable divisor; the whole digital
    // range then counts as one decade.
    const double decades = ratio > 0 ? std::log10(ratio) : 0.0;
    FLogDigitsPerDecade = decades != 0 && std::isfinite(decades) ? s.DigitalRange() / decades
                                                                 : double(s.DigitalRange());
    FLogOffset = std::log10(1.0 / double(s.ValueFrom()));
}

void TGaAnalogGControl::ParamChange(QObject*)
{
    // Must come first, as the log factors, the digit and the marks below are all computed from the
    // recalculated settings.
    FSignalSettings.Recalc();
    if (FLogScale) {
        UpdateLogFactors();
        if (FValue <= 0)
            FValue = 1.0f;
    }
    FDigit = DigitOfValue(FValue);
    // The marks of the extremes and limits stand at their values on the new scale: a meter
    // whose range changed shows one reading, not the old scale's per-mille on the new one.
    const auto onScale = [this](float value) { return std::clamp(PPTOf(value), 0, 1000); };
    // An extreme still at its reset mark holds no reading, so it gets no position.
    if (FMinMax.Min() != MinResetMark)
        FMinPPT = onScale(FMinMax.Min());
    if (FMinMax.Max() != MaxResetMark)
        FMaxPPT = onScale(FMinMax.Max());
    FLimitUpperPPT = PPTOf(FLimitUpper);
    FLimitLowerPPT = PPTOf(FLimitLower);
    if (OnSettingsChange)
        OnSettingsChange(this);
}

// Fits value and range to the new mode and then recomputes the digit from the value. The order
// matters: the range ends are adjusted first, Recalc follows, UpdateLogFactors reads the result,
// and DigitOfValue needs both FLogScale and the factors.
void TGaAnalogGControl::SetLogScale(bool On)
{
    FLogScale = On;
    FSignalSettings.SetLogScale(On);
    FSectorSettings.SetLogScale(On);
    if (On) {
        if (FValue <= 0)
            FValue = 0.001f;
        TSignalSettings& s = FSignalSettings;
        int exponent = 0;
        // The setters refuse a value equal to the other end; the fields then keep their values.
        if (s.ValueFrom() <= 0)
            s.SetValueFrom(0.001f);
        else
            s.SetValueFrom(float(GaRoundLogValue(s.ValueFrom(), exponent)));
        s.SetValueTo(float(GaRoundLogValue(s.ValueTo(), exponent)));
        s.Recalc();
        UpdateLogFactors();
    } else {
        FSignalSettings.Recalc();
    }
    FDigit = DigitOfValue(FValue);
    LogScaleChanged();
}

void TGaAnalogGControl::ValueChange()
{
    // Moves are noticed only here, by comparing with the position seen at the last value change.
    if (pos() != FLastMovePos) {
        FLastMovePos = pos();
        if (OnMoved)
            OnMoved(this);
    }

    FDigitText = QString::number(FDigit);
    FValueText = platform::FormatFloat(FSignalSettings.ValueFormat(), FValue);

    const int range = FSignalSettings.DigitalRange();
    int ppt = 0;
    // With DigitalFrom 200 and a range of 800, digit 400 gives 1000 / 800 * 200 = 250, and digit
    // 1200 gives 1250, which counts as overflow below.
    if (range != 0)
        ppt = GaRoundClamped(1000.0 / range * (double(FDigit) - FSignalSettings.DigitalFrom()));
    FPPT = ppt;

    // Runs on the PPT before it is clamped, so a reading of 1250 is in none of the default
    // sectors. Going from sector 1 to 2 raises two events, leaving 1 and then entering 2. In
    // overlapping sectors the highest number sets the colour, and outside all of them the last
    // colour stays.
    for (int n = 1; n <= 3; ++n) {
        const TSectorSettings::Sector s = FSectorSettings.SectorOf(n);
        const bool in = s.From <= FPPT && FPPT <= s.To;
        if (in)
            FSectorColor = s.Color;
        if (in != FInSector[n - 1]) {
            FInSector[n - 1] = in;
            if (OnSectorChange)
                OnSectorChange(this, n == 1, n == 2, n == 3, in);
        }
    }

    LimitCheck();

    // Overflow is reported on crossing, not on each reading: once when the scale is left, with the
    // unclamped PPT, and once on return. The flags are set before the calls, so a handler that
    // changes the value does not raise the same event again. Clamping comes last, so that later
    // steps and painting see 0 to 1000.
    if (FPPT < 0) {
        if (!FOverflowLow) {
            FOverflowLow = true;
            FOverflowHigh = false;
            OverflowChange(FPPT);
            if (OnOverflow)
                OnOverflow(this, FPPT);
        }
        FPPT = 0;
    } else if (FPPT > 1000) {
        if (!FOverflowHigh) {
            FOverflowHigh = true;
            FOverflowLow = false;
            OverflowChange(FPPT);
            if (OnOverflow)
                OnOverflow(this, FPPT);
        }
        FPPT = 1000;
    } else if (FOverflowHigh || FOverflowLow) {
        FOverflowHigh = FOverflowLow = false;
        OverflowChange(FPPT);
        if (OnOverflow)
            OnOverflow(this, FPPT);
    }

    // The first reading after a reset is taken over without a MinMaxChange. Otherwise MinMaxChange
    // runs ValueChange again; the new extreme is stored by then, so the nested pass finds nothing
    // to update and the recursion ends.
    if (FValue < FMinMax.Min()) {
        const bool wasReset = FMinMax.Min() == MinResetMark;
        FMinMax.SetMin(FValue);
        FMinPPT = FPPT;
        if (!wasReset)
            MinMaxChange(this);
    }
    if (FValue > FMinMax.Max()) {
        const bool wasReset = FMinMax.Max() == MaxResetMark;
        FMinMax.SetMax(FValue);
        FMaxPPT = FPPT;
        if (!wasReset)
            MinMaxChange(this);
    }

    SetHint();
    if (OnValueChange)
        OnValueChange(this);
}

void TGaAnalogGControl::LimitCheck()
{
    // Strict comparisons: a value equal to a limit does not trip it. One event covers both flags
    // and is sent only when at least one of them flips.
    const bool upper = FValue > FLimitUpper;
    const bool lower = FValue < FLimitLower;
    if (upper == FUpperActive && lower == FLowerActive)
        return;
    FUpperActive = upper;
    FLowerActive = lower;
    LimitChange();
    if (OnLimit)
        OnLimit(this, lower, upper);
}

void TGaAnalogGControl::OverflowChange(int) {}
void TGaAnalogGControl::LimitChange() {}

void TGaAnalogGControl::MinMaxChange(QObject*)
{
    if (OnMinMaxChange)
        OnMinMaxChange(this);
    ValueChange();
}

void TGaAnalogGControl::LogScaleChanged()
{
    Change();
}

void TGaAnalogGControl::ResetMinMax()
{
    // Both extremes start again from the current reading rather than from the reset marks, so the
    // next different value is already reported as a new extreme.
    FMinMax.SetMin(FValue);
    FMinMax.SetMax(FValue);
    FMinPPT = FMaxPPT = FPPT;
    MinMaxChange(this);
    SetHint();
    ValueChange();
}

void TGaAnalogGControl::SetMin(float Value, TDateTime Time)
{
    if (Value == FMinMax.Min())
        return;
    FMinMax.SetMin(Value);
    FMinPPT = PPTOf(Value);
    FMinMax.SetMinDateTime(Time);
    // MinMaxChange ends in ValueChange, which compares the current value again: with a value of
    // 50, setting the minimum to 70 leaves it at 50.
    MinMaxChange(this);
    SetHint();
}

void TGaAnalogGControl::SetMax(float Value, TDateTime Time)
{
    if (Value == FMinMax.Max())
        return;
    FMinMax.SetMax(Value);
    FMaxPPT = PPTOf(Value);
    FMinMax.SetMaxDateTime(Time);
    MinMaxChange(this);
    SetHint();
}

void TGaAnalogGControl::SetHint()
{
    if (!(FHintOptions & hoAutoHint))
        return;
    const TSignalSettings& s = FSignalSettings;
    const QString unit = s.ValueUnit();
    QStringList pieces;
    // Uses the text ValueChange has just formatted, so the hint must be built after the texts.
    if (FHintOptions & hoValue)
        pieces << QStringLiteral("Value= ") + FValueText + QLatin1Char(' ') + unit;
    const auto extreme = [&](const QString& label, float v, TDateTime t) {
        QString text = label + platform::FormatFloat(s.ValueFormat(), v) + QLatin1Char(' ') + unit;
        if (FHintOptions & hoMinMaxDate)
            text += QLatin1Char(' ') + platform::DateToStr(t);
        if (FHintOptions & hoMinMaxTime)
            text += QLatin1Char(' ') + platform::TimeToStr(t);
        pieces << text;
    };
    if (FHintOptions & hoMin)
        extreme(QStringLiteral("MIN= "), FMinMax.Min(), FMinMax.MinDateTime());
    if (FHintOptions & hoMax)
        extreme(QStringLiteral("MAX= "), FMinMax.Max(), FMinMax.MaxDateTime());
    if (FHintOptions & hoName1)
        pieces << s.Name1();
    if (FHintOptions & hoName2)
        pieces << s.Name2();
    FHint = pieces.join(QLatin1Char('\r'));
    QString shown = FHint;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setToolTip(shown);
}
