#pragma once
// The thermometer: a vertical bar between two vertical scales, an optional value box with the
// unit above it, optional names below, and minimum and maximum marker triangles. The bar grows
// from the per-mille of value 0 (ZeroPPT), so a range across zero shows a two-sided bar. A new
// value redraws only the bar area (from the kept background) and the value box.
#include "components/gauges/base/_gclassScale.h"
#include "components/gauges/base/_gclassSettings.h"
#include "components/gauges/controls/GaMeterCanvas.h"

class TGaThermometer : public TGaAnalogMeter {
public:
    enum TThMetOption { opBevelInner = 1, opBevelOuter = 2, opValue = 4, opName1 = 8, opName2 = 16, opUnit = 32 };
    using TThMetOptions = int;
    static constexpr TThMetOptions AllOptions = 63;

    explicit TGaThermometer(QWidget* AOwner = nullptr);

    platform::Font& FontValue() { return FFontValue; }
    void SetFontValue(const platform::Font& Value);
    TBarSettings& BarSettings() { return FBarSettings; }
    TGaSBevel& BevelInner() { return FBevelInner; }
    TGaSBevel& BevelOuter() { return FBevelOuter; }
    TGaSBevel& BevelValue() { return FBevelValue; }
    TScaleSettings& ScaleSettings() { return FScaleSettings; }
    int ScaleSpacing() const { return FScaleSpacing; }
    void SetScaleSpacing(int Value);

    bool TooSmall() const { return FTooSmall; }
    QRect BarArea() const { return FBarArea; }
    QRect ValueBox() const { return FValueBox; }
    int MeterWidth() const { return FMeterWidth; }
    int MeterHeight() const { return FMeterHeight; }

    void Loaded() override;
    void ParamChange(QObject* Sender) override;
    void ValueChange() override;
    void LogScaleChanged() override;

    void CalcSize();

protected:
    void Paint() override;

private:
    void DrawBar();
    void DrawValueBox();

    platform::Font FFontValue;
    TBarSettings FBarSettings;
    TGaSBevel FBevelInner;
    TGaSBevel FBevelOuter;
    TGaSBevel FBevelValue;
    TScaleSettings FScaleSettings;
    int FScaleSpacing = 2;

    bool FTooSmall = false;
    QRect FBarArea;
    QSize FName1Size, FName2Size, FFormatSize, FUnitSize;
    QRect FValueBox;
    QRect FScaleRect;
    QRect FBarRect; // relative to FBarArea once painted
    int FMeterHeight = 0;
    int FMeterWidth = 0;
    QImage FBackground = QImage(1, 1, QImage::Format_RGB32);
};
