#pragma once
// Round needle meters: TGaRMeter draws bevels, a round scale with labels, up to three coloured
// range sectors, the unit, one or two names, a needle with hub circles and minimum and maximum
// marker triangles; TGa120Meter, TGa180Meter and TGa270Meter fix the arc. The needle turns on
// a hub inside the face: a shallow arc is drawn on a radius small enough for that. A new value redraws
// only the needle area, from the background kept under it at the last full paint. The needle
// blinks (flash code 4) while the value is out of range (opOverflow) or past a limit (opLimit).
//
// TGaRScale is the round scale settings object of the same unit, kept for its range rules.
#include "components/gauges/base/_arrow.h"
#include "components/gauges/base/_gclassScale.h"
#include "components/gauges/base/_gclassSettings.h"
#include "components/gauges/controls/GaMeterCanvas.h"

class TGaRMeter : public TGaAnalogMeter {
public:
    enum TRMeterOption {
        opBevelInner = 1, opBevelOuter = 2, opName1 = 4, opName2 = 8, opOverflow = 16, opLimit = 32,
        opSector = 64, opUnit = 128
    };
    using TRMeterOptions = int;
    static constexpr TRMeterOptions AllOptions = 255;

    explicit TGaRMeter(QWidget* AOwner = nullptr);
    ~TGaRMeter() override;

    TArrowSettings& ArrowSettings() { return FArrowSettings; }
    TScaleSettings& ScaleSettings() { return FScaleSettings; }

    // Read-outs of the last painting.
    bool Flashing() const { return FFlashing; }
    TColor FlashColor() const { return FFlashColor; }
    QRect PointerRect() const { return FPointerRect; }
    int LastPosition() const { return FLastPosition; }
    const QPoint* ArrowDrawn() const { return FArrowDrawn; }

    void Loaded() override;
    void ValueChange() override;
    void OverflowChange(int PPT) override;
    void LimitChange() override;
    void LogScaleChanged() override;
    void WMFlash(quint32 WParam, qint64 LParam) override;

    void CalcSize();
    void DrawRSector(QPainter& Canvas, const QRect& Rect);
    // Draws the needle and markers into a copy of the kept background; Color is not used (the
    // needle's colours come from ArrowSettings).
    void DrawPointer(TColor Color = 0);

protected:
    void Paint() override;
    void PointerFlash() override;

    int FAlphaStart = 0;
    int FAlpha = 0;
    float FHeightRatio = 1.0f;
    int FMeterKind = 0;

private:
    QPoint NeedleCentre() const { return FArrowPoints[1]; }
    // The box the 180- and 120-degree scales are drawn in: the hub and the whole sweep inside
    // `Face`.
    QRect ScaleBox(const QRect& Face) const;

    TArrowSettings FArrowSettings;
    TScaleSettings FScaleSettings;

    bool FFlashing = false;
    TColor FFlashColor = 0x0000FF;
    bool FInValueChange = false;
    QPoint FArrowPoints[9];
    QPoint FArrowDrawn[9];
    QPoint FMarkerPoints[6];
    QPoint FMarkerDrawn[6];
    int FLastPosition = 65535;
    QRect FPointerRect;
};

class TGa120Meter : public TGaRMeter {
public:
    explicit TGa120Meter(QWidget* AOwner = nullptr);
};

class TGa180Meter : public TGaRMeter {
public:
    explicit TGa180Meter(QWidget* AOwner = nullptr);
};

class TGa270Meter : public TGaRMeter {
public:
    explicit TGa270Meter(QWidget* AOwner = nullptr);
};

// Round scale settings; values outside a property's range are ignored without notification.
class TGaRScale : public TGaScale {
public:
    int Alpha() const { return FAlpha; }
    void SetAlpha(int Value) { SetIn(FAlpha, Value, 1, 360); }
    int AlphaStart() const { return FAlphaStart; }
    void SetAlphaStart(int Value) { SetIn(FAlphaStart, Value, 0, 360); }
    bool SwapDir() const { return FSwapDir; }
    void SetSwapDir(bool Value) { SetProp(FSwapDir, Value); }
    int OffsetX() const { return FOffsetX; }
    void SetOffsetX(int Value) { SetProp(FOffsetX, Value); }
    int OffsetY() const { return FOffsetY; }
    void SetOffsetY(int Value) { SetProp(FOffsetY, Value); }
    int Steps() const { return FSteps; }
    void SetSteps(int Value) { SetIn(FSteps, Value, 1, 30); }
    int SubSteps() const { return FSubSteps; }
    void SetSubSteps(int Value) { SetIn(FSubSteps, Value, 1, 30); }
    int Diameter() const { return FDiameter; }
    void SetDiameter(int Value) { SetIn(FDiameter, Value, 10, std::numeric_limits<int>::max()); }

private:
    void SetIn(int& Field, int Value, int Lo, int Hi)
    {
        if (Value >= Lo && Value <= Hi)
            SetProp(Field, Value);
    }
    int FAlpha = 270;
    int FAlphaStart = 225;
    bool FSwapDir = false;
    int FOffsetX = 0;
    int FOffsetY = 0;
    int FSteps = 10;
    int FSubSteps = 5;
    int FDiameter = 100;
};
