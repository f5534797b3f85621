#pragma once
// The thermometer: a vertical bar between two vertical scales, an optional value box with the
// unit above it, optional names below, and minimum and maximum marker triangles. The bar grows
// from the per-mille of value 0 (ZeroPPT), so a range across zero shows a two-sided bar. A new
// value redraws only the bar area (from the kept background) and the value box.
#include "components/gauges/base/_gclassScale.h"
#include "components/gauges/base/_gclassSettings.h"
#include "components/gauges/controls/GaValueMeter.h"

class TGaThermometer : public TGaValueMeter {
public:
    enum TThMetOption { opBevelInner = 1, opBevelOuter = 2, opValue = 4, opName1 = 8, opName2 = 16, opUnit = 32 };
    using TThMetOptions = int;
    static constexpr TThMetOptions AllOptions = 63;

    explicit TGaThermometer(QWidget* AOwner = nullptr);

    TBarSettings& BarSettings() { return FBarSettings; }
    TScaleSettings& ScaleSettings() { return FScaleSettings; }
    int ScaleSpacing() const { return FScaleSpacing; }
    void SetScaleSpacing(int Value);

    QRect BarArea() const { return FBarArea; }

    void Loaded() override;
    void ParamChange(QObject* Sender) override;
    void ValueChange() override;
    void LogScaleChanged() override;

    void CalcSize();

protected:
    void Paint() override;
    // The thermometer leaves less room beside the unit than the other value meters do.

private:
    void DrawBar();

    TBarSettings FBarSettings;
    TScaleSettings FScaleSettings;
    int FScaleSpacing = 2;

    QRect FBarArea;
    QRect FScaleRect;
    QRect FBarRect; // relative to FBarArea once painted
};
