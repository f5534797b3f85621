#pragma once
// The vertical bar TGaVBar: a bar without scale in the thermometer's layout (value box with unit
// on top, names below, optional bevels), min/max markers beside the bar (the bar moves left to
// make room for them) and two triangles above and below it that blink while the value is out of
// range. A new value redraws only the bar strip (from the kept background) and the value box;
// the overflow blink redraws only the two triangles.
//
// Callers rely on: an inner area under 2 pixels drawing only bevels and names; a hidden or
// destroyed bar having left the flash service; the upper triangle blinking for a value above
// the range, the lower one for a value below it.
#include "components/gauges/base/_gclassSettings.h"
#include "components/gauges/controls/GaValueMeter.h"

class TGaVBar : public TGaValueMeter {
public:
    enum TVBarOption {
        opBevelInner = 1, opBevelOuter = 2, opValue = 4, opName1 = 8, opName2 = 16, opOverflow = 32, opUnit = 64
    };
    using TVBarOptions = int;
    static constexpr TVBarOptions AllOptions = 127;

    explicit TGaVBar(QWidget* AOwner = nullptr);
    ~TGaVBar() override;

    TBarSettings& BarSettings() { return FBarSettings; }
    void SetOptions(TVBarOptions Value) override;

    QRect BarArea() const { return FBarArea; }
    // The bar inside its bevel, in control coordinates.
    QRect BarRect() const { return FBarRect.translated(FBarArea.topLeft()); }
    const QPoint* UpperTriangle() const { return FUpperTriangle; }
    const QPoint* LowerTriangle() const { return FLowerTriangle; }

    void Loaded() override;
    void ParamChange(QObject* Sender) override;
    void ValueChange() override;
    void OverflowChange(int PPT) override;
    void MinMaxChange(QObject* Sender) override;
    void WMFlash(quint32 WParam, qint64 LParam) override;

    void CalcSize();

protected:
    void Paint() override;
    void PointerFlash() override;

private:
    void DrawBar();
    void DrawOverflow(TColor Upper, TColor Lower);
    bool MarkersShown() const;

    TBarSettings FBarSettings;

    QPoint FUpperTriangle[4];
    QPoint FLowerTriangle[4];
    QRect FBarArea;
    QRect FBarRect; // relative to FBarArea once painted
};
