#pragma once
// The vertical meter TGaVMeter: a vertical scale with a triangular pointer in a strip beside it
// (on the side opposite the labels), range bars along the scale, min/max markers, a pointer that
// blinks on overflow or a limit crossing, and the thermometer's value box on top. Per-mille 0 is
// at the bottom for the pointer, the markers and the range bars alike, as on the scale.
//
// Callers rely on: a new value redrawing only the pointer strip (from the kept background) and
// the value box; an inner area under 2 pixels drawing only bevels and names; a hidden or
// destroyed meter having left the flash service.
#include "components/gauges/base/_gclassScale.h"
#include "components/gauges/base/_gclassSettings.h"
#include "components/gauges/controls/GaValueMeter.h"

class TGaVMeter : public TGaValueMeter {
public:
    enum TGaVMeterOption {
        opBevelInner = 1, opBevelOuter = 2, opValue = 4, opName1 = 8, opName2 = 16, opOverflow = 32,
        opLimit = 64, opSector = 128, opUnit = 256
    };
    using TGaVMeterOptions = int;
    static constexpr TGaVMeterOptions AllOptions = 511;

    explicit TGaVMeter(QWidget* AOwner = nullptr);
    ~TGaVMeter() override;

    TScaleSettings& ScaleSettings() { return FScaleSettings; }

    QRect PointerArea() const { return FPointerArea; }
    QRect ScaleRect() const { return FScaleRect; }
    // The pointer's tip in control coordinates.
    QPoint PointerTip() const { return FPointerPoints[0] + FPointerArea.topLeft(); }
    bool Flashing() const { return FFlashing; }

    void Loaded() override;
    void ValueChange() override;
    void LogScaleChanged() override;
    void OverflowChange(int PPT) override;
    void LimitChange() override;
    void WMFlash(quint32 WParam, qint64 LParam) override;

    void CalcSize();

protected:
    void Paint() override;
    void PointerFlash() override;

private:
    void DrawVSector(QPainter& Canvas, const QRect& Strip);
    void DrawPointer();
    int YOf(int PPT) const;

    TScaleSettings FScaleSettings;

    bool FFlashing = false;
    TColor FFlashColor = 0x0000FF;
    QRect FScaleRect;
    QRect FPointerArea;
    QPoint FPointerPoints[3];
};
