#pragma once
// Signal and channel settings: a raw integer ("digit") in a digital range, shown as a value in
// engineering units. TSignalSettings holds the ranges, names, unit and format and derives the
// conversion factors; TChSettings adds the live value and the trace look of one trend channel.
#include "components/gauges/base/_gclass.h"
#include "platform/Colors.h"

#include <QString>

using platform::TColor;

class TSignalSettings : public TGaPersistent {
public:
    explicit TSignalSettings(QObject* Parent = nullptr);

    int DigitalFrom() const { return FDigitalFrom; }
    void SetDigitalFrom(int Value);
    int DigitalTo() const { return FDigitalTo; }
    void SetDigitalTo(int Value);
    const QString& Name1() const { return FName1; }
    void SetName1(const QString& Value);
    const QString& Name2() const { return FName2; }
    void SetName2(const QString& Value);
    const QString& ValueFormat() const { return FValueFormat; }
    void SetValueFormat(const QString& Value);
    float ValueFrom() const { return FValueFrom; }
    void SetValueFrom(float Value);
    float ValueTo() const { return FValueTo; }
    void SetValueTo(float Value);
    const QString& ValueUnit() const { return FValueUnit; }
    void SetValueUnit(const QString& Value);

    // Set by an owning gauge in logarithmic mode.
    bool LogScale() const { return FLogScale; }
    void SetLogScale(bool Value) { FLogScale = Value; }

    // Derived by Change().
    float ValueRange() const { return FValueRange; }
    int DigitalRange() const { return FDigitalRange; }
    float ValuePerDigit() const { return FValuePerDigit; }
    float DigitsPerValue() const { return FDigitsPerValue; }
    float PPTFactor() const { return FPPTFactor; }
    const QString& LongestFormat() const { return FLongestFormat; }

    // Position of a value in per-mille of the scale (may lie outside 0..1000).
    int GetPPT(float Value) const;
    float GetValue(int PPT) const;

    // The longer section of a FormatFloat pattern with ";" sections.
    static QString GaGetValueFormat(const QString& Format);

    void Change() override;
    // Recomputes the derived quantities as Change() does, without notifying: an owning gauge
    // calls it from its own change handler.
    void Recalc();
    // Copies the ranges, format, unit and names into Dest through its setters.
    void AssignTo(TSignalSettings* Dest) const;
    // Takes them from another signal settings object; any other kind of source raises.
    void Assign(const TGaPersistent& Source) override;

private:
    int FDigitalFrom = 0;
    int FDigitalTo = 1000;
    QString FName1 = QStringLiteral("SignalName1");
    QString FName2 = QStringLiteral("SignalName2");
    QString FValueFormat = QStringLiteral("##0.0");
    float FValueFrom = 0.0f;
    float FValueTo = 100.0f;
    QString FValueUnit = QStringLiteral("%");
    bool FLogScale = false;
    float FValueRange = 100.0f;
    int FDigitalRange = 1000;
    float FValuePerDigit = 0.0f;
    QString FLongestFormat = QStringLiteral("##0.0");
    float FDigitsPerValue = 0.0f;
    float FPPTFactor = 0.0f;
};

class TChSettings : public TSignalSettings {
public:
    explicit TChSettings(QObject* Parent = nullptr);
    ~TChSettings() override;

    int Digit() const { return FDigit; }
    // A new sample: updates Value and fires OnValueChange, but is no settings change.
    void SetDigit(int Value);
    float Value() const { return FValue; }
    void SetValue(float Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    int PenWidth() const { return FPenWidth; }
    void SetPenWidth(int Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    // The upper end a value scale shows while the channel has no range of its own (ValueTo not
    // above ValueFrom: a range that starts again and has seen no value yet), so that the scale
    // reads the right way up; the window that designs the channel sets it to the channel's range.
    float DefaultValueTo() const { return FDefaultValueTo; }
    void SetDefaultValueTo(float Value);
    // Digit - DigitalFrom.
    int AbsDigit() const { return FAbsDigit; }
    float AbsDigitToValue(int AbsDigit) const;

    TNotifyEvent OnValueChange;

private:
    int FDigit = 0;
    float FValue = 0.0f;
    TColor FColor = 0;
    int FPenWidth = 1;
    bool FVisible = true;
    float FDefaultValueTo = 100.0f;
    int FAbsDigit = 0;
};
