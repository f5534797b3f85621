#pragma once
// The gear dial TGaGearDial: a round, multi-turn knob in a circular window, turned with the
// mouse through many revolutions (RotAngle degrees span the range, ten turns by default). No
// scale, texts or value box; pointer kinds, focus colours and turning rule as the rotary dial.
//
// Callers rely on: the control always square, its window an ellipse; a full paint only on a
// settings change or resize; a value change redrawing only the knob.
#include "components/gauges/controls/Gadial.h"

class TGaGearDial : public TGaAnalogCControl {
public:
    explicit TGaGearDial(QWidget* AOwner = nullptr);
    ~TGaGearDial() override;

    TGaSBevel& BevelGearDial() { return FBevelGearDial; }
    int RotAngle() const { return FRotAngle; }
    void SetRotAngle(int Value);
    int StartAngle() const { return FStartAngle; }
    void SetStartAngle(int Value);
    TDialPointer PointerType() const { return FPointerType; }
    void SetPointerType(TDialPointer Value);
    int PointerSize() const { return FPointerSize; }
    void SetPointerSize(int Value);

    bool CanDrawPointer() const { return FCanDrawPointer; }
    float PointerAngle() const { return FPointerAngle; }
    // The face as painted (white outside the circle), full paint made first when due.
    const QImage& CanvasImage();

    void Loaded() override;
    void ParamChange(QObject* Sender) override;
    void ValueChange() override;

protected:
    void Paint();
    void MouseSlide(Qt::KeyboardModifiers Shift, int X, int Y, QPoint Old) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void DrawPointer();
    TColor PointerColor() const;

    TGaSBevel FBevelGearDial;
    int FRotAngle = 3600;
    int FStartAngle = 0;
    TDialPointer FPointerType = dpRound;
    int FPointerSize = 8;

    QPoint FKnobCenter;
    QPoint FDotCenter;
    int FPointerRadius = 2;
    int FMaxPointerRadius = 6;
    QImage FKnob;
    bool FCanDrawPointer = false;
    TDialPointerPoints FPointerBase;
    float FSlideAngle = 0;
    float FPointerAngle = 0;
    QImage FCanvas;
    bool FDirty = true;
};
