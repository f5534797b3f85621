/*
 * Converts between raw digits, physical values and thousandths of the scale (PPT) for a gauge
 * signal, and keeps the current reading of a channel. Setters of the range, names and formats end
 * in Change(), which recomputes the spans and factors before listeners are told; the conversions
 * then use those stored factors. A channel's SetDigit and SetValue each derive the other quantity
 * and report through OnValueChange, separately from the settings event.
 */
#include "components/gauges/base/_gclassSignal.h"

#include "components/gauges/base/_gaproc.h"
#include "platform/NumberFormat.h"
#include "components/gauges/base/_gahelpers.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <algorithm>

namespace {

// The span between two ends of a range; a falling or empty positive range gives no new span.
template <typename T>
bool RangeOf(T from, T to, T& range)
{
    const T a = from < 0 ? -from : from;
    const T b = to < 0 ? -to : to;
    // Works on magnitudes: -100 to -20 gives 100 - 20 = 80, -50 to 150 gives 50 + 150 = 200, and
    // 100 to 300 gives 200. A falling range with both ends on one side of zero comes out negative.
    // With a start at or above zero and an end at or below zero, range keeps its former value.
    if (from < 0 && to < 0)
        range = a - b;
    else if (from < 0)
        range = a + b;
    else if (to > 0)
        range = b - a;
    else
        return false;
    return true;
}

// Digital ranges are worked out in 64 bits: ends near the int limits would overflow; a span beyond
// the int range is kept at its largest value.
bool RangeOf(int from, int to, int& range)
{
    long long wide = range;
    // The explicit template argument selects the template above; a plain call with ints would come
    // back to this overload.
    if (!RangeOf<long long>(from, to, wide))
        return false;
    // Just the upper side needs a limit: the full int range spans 4294967295 and is stored as
    // 2147483647, while a negative span of two ints of the same sign always fits.
    range = int(std::min<long long>(wide, std::numeric_limits<int>::max()));
    return true;
}

// A digit's distance from the range start, in 64 bits and held to the int range.
int AbsDigitOf(int digit, int from)
{
    // The sign is kept despite the name: digit 5 with a start of 20 gives -15.
    return int(std::clamp<long long>((long long)digit - from, std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max()));
}

} // namespace

TSignalSettings::TSignalSettings(QObject* Parent)
    : TGaPersistent(Parent)
{
}

void TSignalSettings::SetDigitalFrom(int Value)
{
    if (GaStore(FDigitalFrom, Value))
        Change();
}

void TSignalSettings::SetDigitalTo(int Value)
{
    if (GaStore(FDigitalTo, Value))
        Change();
}

void TSignalSettings::SetName1(const QString& Value)
{
    if (GaStore(FName1, Value))
        Change();
}

void TSignalSettings::SetName2(const QString& Value)
{
    if (GaStore(FName2, Value))
        Change();
}

void TSignalSettings::SetValueFormat(const QString& Value)
{
    if (GaStore(FValueFormat, Value))
        Change();
}

void TSignalSettings::SetValueUnit(const QString& Value)
{
    if (GaStore(FValueUnit, Value))
        Change();
}

void TSignalSettings::SetValueFrom(float Value)
{
    // A value equal to either end is ignored, so a start cannot be set onto the current end.
    if (Value == FValueFrom || Value == FValueTo)
        return;
    // A zero start would break a logarithmic scale; it is kept just above zero.
    FValueFrom = Value == 0.0f ? 0.000001f : Value;
    if (FLogScale) {
        int exponent = 0;
        // Calls itself with the rounded start and stops once rounding returns the value already
        // stored. Every level that stored something then runs Change(), so one call may notify
        // more than once.
        SetValueFrom(float(GaRoundLogValue(FValueFrom, exponent)));
    }
    Change();
}

void TSignalSettings::SetValueTo(float Value)
{
    if (Value == FValueFrom || Value == FValueTo)
        return;
    FValueTo = Value;
    if (FLogScale) {
        int exponent = 0;
        SetValueTo(float(GaRoundLogValue(FValueTo, exponent)));
    }
    Change();
}

int TSignalSettings::GetPPT(float Value) const
{
    // With a scale from 100 to 300 the factor is 1000 / 200 = 5, so 150 gives 250. Results below 0
    // or above 1000 are possible and mean a value outside the scale.
    const double ppt = double(Value - FValueFrom) * double(FPPTFactor);
    if (std::isnan(ppt))
        return 0;
    // Clamped before the conversion: a value far outside the scale is simply far outside.
    return int(platform::Round(std::clamp(ppt, -2e9, 2e9)));
}

float TSignalSettings::GetValue(int PPT) const
{
    // The inverse of GetPPT: 200 / 1000 * 250 + 100 gives 150 again.
    return FValueRange / 1000.0f * float(PPT) + FValueFrom;
}

QString TSignalSettings::GaGetValueFormat(const QString& Format)
{
    const qsizetype sep = Format.indexOf(QLatin1Char(';'));
    if (sep < 0)
        return Format;
    const QString first = Format.left(sep);
    const QString rest = Format.mid(sep + 1);
    // Everything after the first semicolon counts as one part, and on equal length that part wins:
    // "0.0;-0.0" gives "-0.0".
    return first.size() > rest.size() ? first : rest;
}

void TSignalSettings::Change()
{
    Recalc();
    TGaPersistent::Change();
}

void TSignalSettings::Recalc()
{
    RangeOf(FValueFrom, FValueTo, FValueRange);
    RangeOf(FDigitalFrom, FDigitalTo, FDigitalRange);
    // The guards prevent division by zero; when a span is not positive, the factors it guards keep
    // their previous values. For 100 to 300 over digits 1000 to 5000, a digit is worth 0.05 and a
    // value unit 20 digits.
    if (FDigitalRange > 0)
        FValuePerDigit = FValueRange / float(FDigitalRange);
    if (FValueRange > 0) {
        FDigitsPerValue = float(FDigitalRange) / FValueRange;
        FPPTFactor = 1000.0f / FValueRange;
        FLongestFormat = GaGetValueFormat(FValueFormat);
    }
}

void TSignalSettings::AssignTo(TSignalSettings* Dest) const
{
    // Goes through the setters, so Dest may report after each field. Its own logarithmic mode
    // stays and, when on, rounds the copied ends.
    Dest->SetDigitalFrom(FDigitalFrom);
    Dest->SetDigitalTo(FDigitalTo);
    Dest->SetValueFormat(FValueFormat);
    Dest->SetValueFrom(FValueFrom);
    Dest->SetValueTo(FValueTo);
    Dest->SetValueUnit(FValueUnit);
    Dest->SetName1(FName1);
    Dest->SetName2(FName2);
}

void TSignalSettings::Assign(const TGaPersistent& Source)
{
    // Any signal descendant is accepted here, so a plain signal can be copied into a channel.
    if (const auto* signal = dynamic_cast<const TSignalSettings*>(&Source))
        signal->AssignTo(this);
    else
        TGaPersistent::Assign(Source);
}

TChSettings::TChSettings(QObject* Parent)
    : TSignalSettings(Parent)
{
}

TChSettings::~TChSettings()
{
    FVisible = false;
    // Cleared so that nothing running later in the destruction can call the handler on a
    // half-destroyed channel.
    OnValueChange = nullptr;
}

void TChSettings::SetDigit(int Value)
{
    if (Value == FDigit)
        return;
    FDigit = Value;
    // Subtracted in double, since two distant ints could overflow. Using the ranges above, digit
    // 2000 gives 1000 * 0.05 + 100 = 150 and a distance of 1000. All three fields are set before
    // the handler runs.
    FValue = float(double(Value) - DigitalFrom()) * ValuePerDigit() + ValueFrom();
    FAbsDigit = AbsDigitOf(FDigit, DigitalFrom());
    if (OnValueChange)
        OnValueChange(this);
}

void TChSettings::SetValue(float Value)
{
    if (std::isnan(Value) || Value == FValue)
        return;
    // Held to the int range before rounding: a value far outside the scale stays far outside.
    FDigit = int(platform::Round(std::clamp(double(Value - ValueFrom()) * double(DigitsPerValue()) + DigitalFrom(),
                                            double(std::numeric_limits<int>::min()),
                                            double(std::numeric_limits<int>::max()))));
    // The value is kept as given, not snapped to its digit: 150.02 rounds to digit 2000 but stays
    // 150.02.
    FValue = Value;
    FAbsDigit = AbsDigitOf(FDigit, DigitalFrom());
    if (OnValueChange)
        OnValueChange(this);
}

float TChSettings::AbsDigitToValue(int AbsDigit) const
{
    // Expects a distance from the range start, as held in FAbsDigit, not a raw digit: 1000 gives
    // 150 where raw digit 2000 would be needed.
    return float(AbsDigit) * ValuePerDigit() + ValueFrom();
}

void TChSettings::SetColor(TColor Value)
{
    if (GaStore(FColor, Value))
        Change();
}

void TChSettings::SetPenWidth(int Value)
{
    if (GaStore(FPenWidth, Value))
        Change();
}

void TChSettings::SetVisible(bool Value)
{
    if (GaStore(FVisible, Value))
        Change();
}

void TChSettings::SetDefaultValueTo(float Value)
{
    // NaN and infinities are dropped, and the former default stays.
    if (std::isfinite(Value) && GaStore(FDefaultValueTo, Value))
        Change();
}
