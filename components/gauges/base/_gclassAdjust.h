#pragma once
// The adjustable analog control base: the windowed, focusable base of the controls a user turns
// to set a value (the rotary and gear dials). It holds a Digit and a Value converted through its
// own signal settings, changes them from the keyboard, the mouse wheel and by sliding inside a
// sensitive area, and mirrors its value into a linked display gauge (ValueIndicator).
//
// Callers rely on: Digit and Value always within their ranges (NaN values ignored, degenerate
// ranges never divided by); OnValueChange after every change once loaded; OnValueChanged exactly
// once when a user action (key up, mouse up) ends after a change; the linked gauge cleared when it
// is destroyed. Wheel deltas finer than a notch add up, and each whole notch of 120 acts once.
// Derived controls paint, set SlideArea and turn slides into digits in MouseSlide.
#include "components/gauges/base/_gclass.h"
#include "components/gauges/base/_gclassAnalog.h"
#include "components/gauges/base/_gclassSignal.h"
#include "platform/Font.h"

#include <QPointer>
#include <QRect>

// Members of EnabledKeys, in the order of the published set.
enum TEnabledKey { _VK_PRIOR, _VK_NEXT, _VK_END, _VK_HOME, _VK_LEFT, _VK_DOWN, _VK_UP, _VK_RIGHT };
using TEnabledKeys = int; // bit (1 << TEnabledKey)
constexpr TEnabledKeys AllEnabledKeys = 0xFF;
constexpr TEnabledKeys KeyBit(TEnabledKey k) { return 1 << int(k); }

class TGaAnalogCControl : public TGaCustomControl {
public:
    explicit TGaAnalogCControl(QWidget* AOwner = nullptr);
    ~TGaAnalogCControl() override;

    int ChangeLarge() const { return FChangeLarge; }
    void SetChangeLarge(int Value) { FChangeLarge = Value; }
    int ChangeSmall() const { return FChangeSmall; }
    void SetChangeSmall(int Value) { FChangeSmall = Value; }
    int Digit() const { return FDigit; }
    void SetDigit(int Value);
    float Value() const { return FValue; }
    void SetValue(float Value);
    TSignalSettings& SignalSettings() { return FSignalSettings; }
    const TSignalSettings& SignalSettings() const { return FSignalSettings; }
    Qt::CursorShape CursorSlide() const { return FCursorSlide; }
    void SetCursorSlide(Qt::CursorShape Value) { FCursorSlide = Value; }
    bool EnableKeyboard() const { return FEnableKeyboard; }
    void SetEnableKeyboard(bool Value) { FEnableKeyboard = Value; }
    TEnabledKeys EnabledKeys() const { return FEnabledKeys; }
    void SetEnabledKeys(TEnabledKeys Value) { FEnabledKeys = Value & AllEnabledKeys; }
    TColor ColorFocus() const { return FColorFocus; }
    void SetColorFocus(TColor Value);
    TColor ColorNonFocus() const { return FColorNonFocus; }
    void SetColorNonFocus(TColor Value);
    TGaAnalogGControl* ValueIndicator() const { return FValueIndicator; }
    void SetValueIndicator(TGaAnalogGControl* G);
    platform::Font& Font() { return FFont; }

    const QString& ValueText() const { return FValueText; }
    const QString& DigitText() const { return FDigitText; }
    bool Sliding() const { return FSliding; }
    bool MouseInArea() const { return FMouseInArea; }
    bool IsLoaded() const { return FLoaded; }

    TNotifyEvent OnValueChange;
    TNotifyEvent OnValueChanged;

    void Loaded() override;
    void ParamChange(QObject* Sender) override;
    virtual void ValueChange();
    // One step up (Up >= 1) or down by Down, clamped to the digital range.
    void DoChange(int Up, int Down);

protected:
    virtual void MouseSlide(Qt::KeyboardModifiers Shift, int X, int Y, QPoint Old);

    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

    // Set by the derived control: where a left press starts a slide.
    QRect SlideArea;
    bool RoundArea = false;
    QPoint LastPoint;
    int Margin = 10;

private:
    bool InArea(QPoint P) const;
    int ClampDigit(double D) const;
    void EndUserAction();

    int FChangeLarge = 10;
    int FChangeSmall = 1;
    int FDigit = 0;
    float FValue = 0.0f;
    TSignalSettings FSignalSettings;
    Qt::CursorShape FCursorSlide = Qt::PointingHandCursor;
    bool FEnableKeyboard = true;
    TEnabledKeys FEnabledKeys = AllEnabledKeys;
    TColor FColorFocus = 0x00FF00;
    TColor FColorNonFocus = 0x008000;
    QPointer<TGaAnalogGControl> FValueIndicator;
    platform::Font FFont;
    bool FUserChanged = false;
    QString FValueText;
    QString FDigitText;
    bool FSliding = false;
    bool FMouseInArea = false;
    bool FLoaded = false;
    // Wheel deltas not yet making a whole notch.
    int FWheelRest = 0;
};
