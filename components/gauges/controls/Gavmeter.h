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
#include "components/gauges/controls/GaMeterCanvas.h"

class TGaVMeter : public TGaAnalogMeter {
public:
    enum TGaVMeterOption {
        opBevelInner = 1, opBevelOuter = 2, opValue = 4, opName1 = 8, opName2 = 16, opOverflow = 32,
        opLimit = 64, opSector = 128, opUnit = 256
    };
    using TGaVMeterOptions = int;
    static constexpr TGaVMeterOptions AllOptions = 511;

    explicit TGaVMeter(QWidget* AOwner = nullptr);
    ~TGaVMeter() override;

    platform::Font& FontValue() { return FFontValue; }
    void SetFontValue(const platform::Font& Value);
    TGaSBevel& BevelInner() { return FBevelInner; }
    TGaSBevel& BevelOuter() { return FBevelOuter; }
    TGaSBevel& BevelValue() { return FBevelValue; }
    TScaleSettings& ScaleSettings() { return FScaleSettings; }

    bool TooSmall() const { return FTooSmall; }
    QRect PointerArea() const { return FPointerArea; }
    QRect ScaleRect() const { return FScaleRect; }
    QRect ValueBox() const { return FValueBox; }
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
    void DrawValueBox();
    int YOf(int PPT) const;

    platform::Font FFontValue;
    TGaSBevel FBevelInner;
    TGaSBevel FBevelOuter;
    TGaSBevel FBevelValue;
    TScaleSettings FScaleSettings;

    bool FTooSmall = false;
    bool FFlashing = false;
    TColor FFlashColor = 0x0000FF;
    QSize FName1Size, FName2Size, FFormatSize, FUnitSize;
    QRect FValueBox;
    QRect FScaleRect;
    QRect FPointerArea;
    QPoint FPointerPoints[3];
    int FMeterHeight = 0;
    int FMeterWidth = 0;
    QImage FBackground = QImage(1, 1, QImage::Format_RGB32);
};
