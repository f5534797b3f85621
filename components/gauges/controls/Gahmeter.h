#pragma once
// The horizontal meter: bevels, a horizontal scale with labels above or below, up to three
// coloured range bars along it, the unit, one or two names, a triangular pointer moving along
// the scale and minimum and maximum marker triangles. A new value redraws only the pointer area
// from the background kept at the last full paint. The pointer blinks only with opOverflow; a
// limit crossing registers the meter with the flash service but does not blink it.
//
// The scale's vertical extent is the scale's thickness (ScaleHeight of the horizontal size
// pass); the length along the scale is ScaleWidth.
#include "components/gauges/base/_gclassScale.h"
#include "components/gauges/base/_gclassSettings.h"
#include "components/gauges/controls/GaMeterCanvas.h"

class TGaHMeter : public TGaAnalogMeter {
public:
    enum THMeterOption {
        opBevelInner = 1, opBevelOuter = 2, opUnit = 4, opName1 = 8, opName2 = 16, opOverflow = 32, opLimit = 64,
        opSector = 128
    };
    using THMeterOptions = int;
    static constexpr THMeterOptions AllOptions = 255;

    explicit TGaHMeter(QWidget* AOwner = nullptr);
    ~TGaHMeter() override;

    TScaleSettings& ScaleSettings() { return FScaleSettings; }

    bool Flashing() const { return FFlashing; }
    TColor FlashColor() const { return FFlashColor; }
    QRect PointerArea() const { return FPointerArea; }
    QRect PointerBox() const { return FPointerBox; }
    QRect ScaleRect() const { return FScaleRect; }
    const QPoint* PointerPointsAbs() const { return FPointerPointsAbs; }
    int LastPosition() const { return FLastPosition; }

    void Loaded() override;
    void ValueChange() override;
    void OverflowChange(int PPT) override;
    void LimitChange() override;
    void LogScaleChanged() override;
    void WMFlash(quint32 WParam, qint64 LParam) override;

    void CalcSize();
    void DrawHSector(QPainter& Canvas, const QRect& Strip);
    void DrawPointer();

protected:
    void Paint() override;
    void PointerFlash() override;

private:
    TScaleSettings FScaleSettings;

    QRect FPointerBox;
    QRect FScaleRect;
    QRect FPointerArea;
    QPoint FPointerPoints[3];
    QPoint FPointerPointsAbs[3];
    QPoint FMinMarkerPoints[3];
    QPoint FMaxMarkerPoints[3];
    int FLastPosition = 65535;
    bool FFlashing = false;
    TColor FFlashColor = 0x0000FF;
};
