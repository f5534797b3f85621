#pragma once
// The rotary dial TGaDial: a focusable knob turned with the mouse (or keys and wheel, through the
// adjustable base) inside a 270-degree scale, with a value box and unit above it and one or two
// names below. Also the pieces the gear dial shares with it: the pointer kinds, drawing a pointer
// onto a knob picture and the turning rule.
//
// Callers rely on: a full paint only on a settings change or resize, into an off-screen face;
// a value change copying the knob picture (kept without pointer), drawing the pointer and the
// value box, and repainting only those; a knob under 11 pixels drawn without pointer; the mouse
// crossing the gap at the bottom never making the value jump.
#include "components/gauges/base/_gclassAdjust.h"
#include "components/gauges/base/_gclassScale.h"
#include "components/gauges/base/_gclassSettings.h"

#include <QImage>

enum TDialPointer { dpRound, dpLine, dpTriangle };

// The five pointer points: tip, two triangle corners, tip again, line end.
struct TDialPointerPoints {
    QPoint P[5];
};

// The pointer of kind Type drawn onto a knob picture.
void GaDrawDialPointer(QPainter& C, TDialPointer Type, const TDialPointerPoints& Points, QPoint Dot, int DotRadius,
                       TColor Color);

// One turning step: the mouse moved from angle SlideAngle to A (degrees from GaGetAngle). A step
// of more than 200 degrees crossed the six o'clock line and is taken the short way. The pointer
// angle stays within 0..Sweep; SlideAngle becomes A.
void GaDialTurn(float& PointerAngle, float& SlideAngle, float A, int Sweep);
// The digit of a pointer angle: Round((0.0001 + angle) / Sweep * DigitalRange) + DigitalFrom,
// clamped to the int range.
int GaDialDigit(float PointerAngle, int Sweep, const TSignalSettings& S);

class TGaDial : public TGaAnalogCControl {
public:
    enum TDialOption {
        opBevelOuter = 1, opUnit = 2, opValue = 4, opName1 = 8, opName2 = 16, opScale = 32, opScaleText = 64
    };
    using TDialOptions = int;
    static constexpr TDialOptions AllOptions = 127;

    explicit TGaDial(QWidget* AOwner = nullptr);
    ~TGaDial() override;

    TGaSBevel& BevelOuter() { return FBevelOuter; }
    TGaSBevel& BevelValue() { return FBevelValue; }
    TGaSBevel& BevelDial() { return FBevelDial; }
    platform::Font& FontValue() { return FFontValue; }
    void SetFontValue(const platform::Font& Value) { FFontValue.Assign(Value); }
    TDialOptions Options() const { return FOptions; }
    void SetOptions(TDialOptions Value);
    TScaleSettings& ScaleSettings() { return FScaleSettings; }
    TDialPointer PointerType() const { return FPointerType; }
    void SetPointerType(TDialPointer Value);
    int PointerSize() const { return FPointerSize; }
    void SetPointerSize(int Value);

    // Read by tests and by a panel placing the dial.
    QRect DialRect() const { return FDialRect; }
    QRect ValueBox() const { return FValueBox; }
    bool CanDrawPointer() const { return FCanDrawPointer; }
    float PointerAngle() const { return FPointerAngle; }
    // The face as painted, full paint made first when due.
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

    TGaSBevel FBevelOuter;
    TGaSBevel FBevelValue;
    TGaSBevel FBevelDial;
    platform::Font FFontValue;
    TDialOptions FOptions = AllOptions;
    TScaleSettings FScaleSettings;
    TDialPointer FPointerType = dpRound;
    int FPointerSize = 8;

    TDialPointerPoints FPointerBase;
    QPoint FDotCenter;
    QPoint FKnobCenter;
    QRect FDialRect;
    int FPointerRadius = 2;
    int FMaxPointerRadius = 6;
    QImage FKnob;
    QSize FValueTextSize;
    QSize FUnitTextSize;
    QRect FValueBox;
    bool FCanDrawPointer = false;
    float FSlideAngle = 0;
    int FAlpha = 270;
    int FAlphaStart = 225;
    float FPointerAngle = 0;
    QImage FCanvas;
    bool FDirty = true;
};
