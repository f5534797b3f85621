#pragma once
// The analog gauge base: one measured quantity held as a raw integer (Digit) and as an
// engineering value (Value), converted through the gauge's signal settings, linear or
// logarithmic. From the value it derives the per-mille position on the scale (PPT), the three
// coloured sectors, the two limits, overflow below and above the scale and the running minimum
// and maximum, and it builds the control's hint. It paints nothing: each meter overrides Paint,
// ParamChange and the notification methods (ValueChange, OverflowChange, LimitChange,
// MinMaxChange, LogScaleChanged), and blinks through the flash service as a TGaFlashReceiver.
//
// Callers rely on the order of ValueChange (moved, texts, PPT, sectors, limits, overflow,
// min/max, hint, OnValueChange) and on degenerate settings never reaching undefined behaviour:
// a digital range of 0 gives PPT 0, NaN values are ignored, digits are clamped to the int range.
#include "components/gauges/base/_gaflash.h"
#include "components/gauges/base/_gclass.h"
#include "components/gauges/base/_gclassMinMax.h"
#include "components/gauges/base/_gclassSignal.h"
#include "platform/Font.h"

#include <QPoint>
#include <functional>

// Three coloured ranges of a scale in per-mille, bounds inclusive.
class TSectorSettings : public TGaPersistent {
public:
    explicit TSectorSettings(QObject* Parent = nullptr) : TGaPersistent(Parent) {}

    TColor Sector1Color() const { return FSector1Color; }
    void SetSector1Color(TColor Value) { SetProp(FSector1Color, Value); }
    int Sector1From() const { return FSector1From; }
    void SetSector1From(int Value) { SetProp(FSector1From, Value); }
    int Sector1To() const { return FSector1To; }
    void SetSector1To(int Value) { SetProp(FSector1To, Value); }
    TColor Sector2Color() const { return FSector2Color; }
    void SetSector2Color(TColor Value) { SetProp(FSector2Color, Value); }
    int Sector2From() const { return FSector2From; }
    void SetSector2From(int Value) { SetProp(FSector2From, Value); }
    int Sector2To() const { return FSector2To; }
    void SetSector2To(int Value) { SetProp(FSector2To, Value); }
    TColor Sector3Color() const { return FSector3Color; }
    void SetSector3Color(TColor Value) { SetProp(FSector3Color, Value); }
    int Sector3From() const { return FSector3From; }
    void SetSector3From(int Value) { SetProp(FSector3From, Value); }
    int Sector3To() const { return FSector3To; }
    void SetSector3To(int Value) { SetProp(FSector3To, Value); }
    int Offset() const { return FOffset; }
    void SetOffset(int Value) { SetProp(FOffset, Value); }
    int WidthOffset() const { return FWidthOffset; }
    void SetWidthOffset(int Value) { SetProp(FWidthOffset, Value); }

    // Set by the gauge; not a published setting.
    bool LogScale() const { return FLogScale; }
    void SetLogScale(bool Value) { FLogScale = Value; }

    // Sector n (1..3) as data, so that loops need no switch.
    struct Sector {
        TColor Color;
        int From;
        int To;
    };
    Sector SectorOf(int n) const;

    // The colour of the first sector holding PPT; false when none does.
    bool CheckSectorColor(int PPT, TColor& Color) const;
    void Assign(const TGaPersistent& Source) override;

private:
    TColor FSector1Color = 0x00FFFF;
    int FSector1From = 0;
    int FSector1To = 333;
    TColor FSector2Color = 0x008000;
    int FSector2From = 334;
    int FSector2To = 666;
    TColor FSector3Color = 0x0000FF;
    int FSector3From = 667;
    int FSector3To = 1000;
    int FOffset = 0;
    int FWidthOffset = 0;
    bool FLogScale = false;
};

enum THintOption {
    hoAutoHint = 1, hoValue = 2, hoName1 = 4, hoName2 = 8, hoMin = 16, hoMax = 32,
    hoMinMaxDate = 64, hoMinMaxTime = 128
};
using THintOptions = int;
constexpr THintOptions AllHintOptions = 255;

using TLimitEvent = std::function<void(QObject* Sender, bool Lower, bool Upper)>;
using TOverflowEvent = std::function<void(QObject* Sender, int PPT)>;
using TSectorChangeEvent =
    std::function<void(QObject* Sender, bool Sector1, bool Sector2, bool Sector3, bool Enter)>;

class TGaAnalogGControl : public TGaGraphicControl, public TGaFlashReceiver {
public:
    explicit TGaAnalogGControl(QWidget* AOwner = nullptr);
    ~TGaAnalogGControl() override;

    int Digit() const { return FDigit; }
    void SetDigit(int Value);
    float Value() const { return FValue; }
    void SetValue(float Value);
    float LimitUpper() const { return FLimitUpper; }
    void SetLimitUpper(float Value);
    float LimitLower() const { return FLimitLower; }
    void SetLimitLower(float Value);
    THintOptions HintOptions() const { return FHintOptions; }
    void SetHintOptions(THintOptions Value);
    bool LogScale() const { return FLogScale; }
    void SetLogScale(bool On);

    TSectorSettings& SectorSettings() { return FSectorSettings; }
    const TSectorSettings& SectorSettings() const { return FSectorSettings; }
    TSignalSettings& SignalSettings() { return FSignalSettings; }
    const TSignalSettings& SignalSettings() const { return FSignalSettings; }
    TMinMax& MinMax() { return FMinMax; }
    const TMinMax& MinMax() const { return FMinMax; }
    platform::Font& Font() { return FFont; }

    void ResetMinMax();
    void SetMin(float Value, TDateTime Time);
    void SetMax(float Value, TDateTime Time);

    // The hint as built ("\r" between its pieces); the tooltip shows it with line breaks.
    const QString& Hint() const { return FHint; }

    // Derived state read by the meters and by tests.
    int PPT() const { return FPPT; }
    int MinPPT() const { return FMinPPT; }
    int MaxPPT() const { return FMaxPPT; }
    int LimitUpperPPT() const { return FLimitUpperPPT; }
    int LimitLowerPPT() const { return FLimitLowerPPT; }
    bool OverflowHigh() const { return FOverflowHigh; }
    bool OverflowLow() const { return FOverflowLow; }
    bool UpperActive() const { return FUpperActive; }
    bool LowerActive() const { return FLowerActive; }
    bool InSector(int n) const { return FInSector[n - 1]; }
    TColor SectorColor() const { return FSectorColor; }
    const QString& ValueText() const { return FValueText; }
    const QString& DigitText() const { return FDigitText; }
    double LogDigitsPerDecade() const { return FLogDigitsPerDecade; }
    double LogOffset() const { return FLogOffset; }
    TColor PointerFlashColor1() const { return FPointerFlashColor1; }
    TColor PointerFlashColor2() const { return FPointerFlashColor2; }
    bool IsLoaded() const { return FLoaded; }

    TNotifyEvent OnMinMaxChange;
    TNotifyEvent OnMoved;
    TLimitEvent OnLimit;
    TOverflowEvent OnOverflow;
    TNotifyEvent OnSettingsChange;
    TSectorChangeEvent OnSectorChange;
    TNotifyEvent OnValueChange;

    void Loaded() override;
    void ParamChange(QObject* Sender) override;
    void WMFlash(quint32, qint64) override {}

    virtual void ValueChange();
    virtual void OverflowChange(int PPT);
    virtual void LimitChange();
    virtual void MinMaxChange(QObject* Sender);
    virtual void LogScaleChanged();

protected:
    void LimitCheck();
    void SetHint();
    // The digit of a value by the current mode (log or linear), clamped to the int range.
    int DigitOfValue(double Value) const;
    // The signal's GetPPT, clamped to the int range.
    int PPTOf(float Value) const;

private:
    void UpdateLogFactors();

    int FDigit = 500;
    THintOptions FHintOptions = AllHintOptions;
    TSectorSettings FSectorSettings;
    TSignalSettings FSignalSettings;
    TMinMax FMinMax;
    platform::Font FFont;
    float FValue = 50.0f;
    float FLimitUpper = 90.0f;
    float FLimitLower = 10.0f;
    bool FLogScale = false;
    double FLogDigitsPerDecade = 0;
    double FLogOffset = 0;
    QPoint FLastMovePos;
    QString FValueText;
    QString FDigitText;
    QString FHint;
    bool FOverflowHigh = false;
    bool FOverflowLow = false;
    bool FUpperActive = true;
    bool FLowerActive = true;
    int FLimitUpperPPT = 900;
    int FLimitLowerPPT = 100;
    int FPPT = 500;
    TColor FPointerFlashColor1 = 0x00FFFF;
    TColor FPointerFlashColor2 = 0x0000FF;
    int FMaxPPT = 0;
    int FMinPPT = 0;
    bool FInSector[3] = {false, false, false};
    TColor FSectorColor = 0;
    bool FLoaded = false;
};

// Clamps a double into the int range (NaN gives 0) before any conversion.
int GaClampToInt(double Value);
// Nearest int, halves to even, clamped to the int range (NaN gives 0).
int GaRoundClamped(double Value);
