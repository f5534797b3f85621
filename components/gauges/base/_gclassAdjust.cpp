/*
 * Keeps a whole-number digit and a float value in step over two matching ranges and lets the user
 * move them by key, wheel or mouse. Steps from keys and wheel go through DoChange or straight to
 * SetDigit, which derives the value, refreshes the texts and the linked gauge through ValueChange,
 * and fires OnValueChange. OnValueChanged waits for the release of a key or the left button, with
 * FUserChanged remembering that something moved. The constructor opens an update batch that Loaded
 * closes, so Loaded must run once the properties are set.
 */
#include "components/gauges/base/_gclassAdjust.h"

#include "components/gauges/base/_gaprocGeometry.h"
#include "platform/NumberFormat.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

enum class KeyAction { LargeUp, LargeDown, ToEnd, ToHome, SmallDown, SmallUp };

struct KeyRow {
    int QtKey;
    TEnabledKey Member;
    KeyAction Action;
};

// The first row matching the Qt key decides; its Member is the bit that must be set in
// FEnabledKeys. Left and Down share one action, as do Up and Right.
constexpr KeyRow KeyTable[] = {
    {Qt::Key_PageUp, _VK_PRIOR, KeyAction::LargeUp},
    {Qt::Key_PageDown, _VK_NEXT, KeyAction::LargeDown},
    {Qt::Key_End, _VK_END, KeyAction::ToEnd},
    {Qt::Key_Home, _VK_HOME, KeyAction::ToHome},
    {Qt::Key_Left, _VK_LEFT, KeyAction::SmallDown},
    {Qt::Key_Down, _VK_DOWN, KeyAction::SmallDown},
    {Qt::Key_Up, _VK_UP, KeyAction::SmallUp},
    {Qt::Key_Right, _VK_RIGHT, KeyAction::SmallUp},
};

constexpr int WheelNotch = 120;

} // namespace

TGaAnalogCControl::TGaAnalogCControl(QWidget* AOwner) : TGaCustomControl(AOwner)
{
    // Stays open until Loaded calls EndUpdate. Meanwhile Change is silent, and SetDigit and
    // SetValue work through even an equal value.
    BeginUpdate();
    setFocusPolicy(Qt::StrongFocus);
    // Moves must arrive with no button down, or the cursor would not change on hovering over the
    // slide area.
    setMouseTracking(true);
    FFont.SetName(QStringLiteral("MS Sans Serif"));
    FFont.SetSize(10);
    FSignalSettings.Recalc();
    FDigit = FSignalSettings.DigitalFrom();
    FValue = FSignalSettings.ValueFrom();
}

TGaAnalogCControl::~TGaAnalogCControl() = default;

void TGaAnalogCControl::Loaded()
{
    TGaCustomControl::Loaded();
    FSignalSettings.Recalc();
    // The handlers are hooked up only now, so settings made during set-up do not each run
    // ParamChange.
    FSignalSettings.OnChange = [this](QObject* s) { ParamChange(s); };
    FFont.OnChange = [this](QObject* s) { ParamChange(s); };
    // The value set by the owner leads and the digit follows: at 10 digits per value, with both
    // ranges starting at 0, 25 gives 250.
    FDigit = ClampDigit((double(FValue) - FSignalSettings.ValueFrom()) * FSignalSettings.DigitsPerValue()
                        + FSignalSettings.DigitalFrom());
    FLoaded = true;
    EndUpdate();
    ValueChange();
}

// A range may run backwards, and std::clamp needs its lower bound first, hence the min and max.
// With a range from 100 to 0, 130 becomes 100.
int TGaAnalogCControl::ClampDigit(double D) const
{
    const int lo = std::min(FSignalSettings.DigitalFrom(), FSignalSettings.DigitalTo());
    const int hi = std::max(FSignalSettings.DigitalFrom(), FSignalSettings.DigitalTo());
    return std::clamp(GaRoundClamped(D), lo, hi);
}

void TGaAnalogCControl::SetDigit(int Value)
{
    if (Value == FDigit && UpdateCount() <= 0)
        return;
    const int d = ClampDigit(Value);
    const bool changed = d != FDigit;
    FDigit = d;
    // The distance from the range start in double: a range of the whole int span overflows int.
    FValue = float((double(FDigit) - FSignalSettings.DigitalFrom()) * FSignalSettings.ValuePerDigit()
                   + FSignalSettings.ValueFrom());
    // Texts and linked gauge are refreshed before the handler runs, so it sees them matching the
    // new digit.
    ValueChange();
    if (OnValueChange && FLoaded)
        OnValueChange(this);
    // A step against a range end changes nothing and must not end in an OnValueChanged.
    if (changed)
        FUserChanged = true;
}

void TGaAnalogCControl::SetValue(float Value)
{
    // NaN must be stopped here: it equals nothing, not even itself, and std::clamp would let it
    // through into FValue.
    if (std::isnan(Value) || (Value == FValue && UpdateCount() <= 0))
        return;
    // A factor of zero would map every value to the start of the digit range.
    if (FSignalSettings.DigitsPerValue() == 0)
        FSignalSettings.Recalc();
    const float lo = std::min(FSignalSettings.ValueFrom(), FSignalSettings.ValueTo());
    const float hi = std::max(FSignalSettings.ValueFrom(), FSignalSettings.ValueTo());
    FValue = std::clamp(Value, lo, hi);
    // When the digit changes, SetDigit writes FValue back from it, so the value lands on the digit
    // grid: at 10 digits per value from 0, 3.14 becomes digit 31 and then 3.1.
    SetDigit(ClampDigit((double(FValue) - FSignalSettings.ValueFrom()) * FSignalSettings.DigitsPerValue()
                        + FSignalSettings.DigitalFrom()));
}

// Fires no event, so it can also serve for a plain refresh, as on loading or a focus change.
void TGaAnalogCControl::ValueChange()
{
    FValueText = platform::FormatFloat(FSignalSettings.ValueFormat(), FValue);
    FDigitText = QString::number(FDigit);
    if (FValueIndicator)
        FValueIndicator->SetValue(FValue);
}

void TGaAnalogCControl::ParamChange(QObject* Sender)
{
    TGaCustomControl::ParamChange(Sender);
    // Recalc comes first because the digit below is computed from its factors. The value is kept
    // and the digit moves: if 0..100 digits become 0..200 over values 0..50, value 25 goes from
    // digit 50 to 100.
    FSignalSettings.Recalc();
    if (FValueIndicator)
        FSignalSettings.AssignTo(&FValueIndicator->SignalSettings());
    FDigit = ClampDigit((double(FValue) - FSignalSettings.ValueFrom()) * FSignalSettings.DigitsPerValue()
                        + FSignalSettings.DigitalFrom());
}

void TGaAnalogCControl::SetValueIndicator(TGaAnalogGControl* G)
{
    FValueIndicator = G; // a QPointer: cleared when the gauge is destroyed
    if (G) {
        // The gauge gets the scale before the value, so that the value is set against the matching
        // range. A null G just unlinks.
        FSignalSettings.AssignTo(&G->SignalSettings());
        ValueChange();
    }
}

void TGaAnalogCControl::SetColorFocus(TColor Value)
{
    if (Value == FColorFocus)
        return;
    FColorFocus = Value;
    // Calls ParamChange directly, not Change, so it takes effect even inside an open batch.
    ParamChange(this);
}

void TGaAnalogCControl::SetColorNonFocus(TColor Value)
{
    if (Value == FColorNonFocus)
        return;
    FColorNonFocus = Value;
    ParamChange(this);
}

// Up wins when it is at least 1, and Down is then ignored. Both act on the digit's number, not on
// the direction of the range: digit 3 with Down 5 in 0..100 ends at 0.
void TGaAnalogCControl::DoChange(int Up, int Down)
{
    // Summed in double: a step near the int range must not overflow.
    const double d = Up >= 1 ? double(FDigit) + Up : double(FDigit) - Down;
    SetDigit(ClampDigit(d));
}

void TGaAnalogCControl::EndUserAction()
{
    if (!FUserChanged)
        return;
    // Cleared before the handler runs, so a digit change made by the handler sets the flag anew
    // and is not lost.
    FUserChanged = false;
    if (OnValueChanged)
        OnValueChanged(this);
}

void TGaAnalogCControl::keyPressEvent(QKeyEvent* event)
{
    // QWidget's handler ignores the event; a key that is switched off or not in the table stays
    // ignored and goes on to the parent, while a handled one is accepted below.
    TGaCustomControl::keyPressEvent(event);
    if (!FEnableKeyboard)
        return;
    for (const KeyRow& row : KeyTable) {
        if (row.QtKey != event->key())
            continue;
        if (!(FEnabledKeys & KeyBit(row.Member)))
            return;
        switch (row.Action) {
        case KeyAction::LargeUp: DoChange(FChangeLarge, 0); break;
        case KeyAction::LargeDown: DoChange(0, FChangeLarge); break;
        case KeyAction::ToEnd: SetDigit(FSignalSettings.DigitalTo()); break;
        case KeyAction::ToHome: SetDigit(FSignalSettings.DigitalFrom()); break;
        case KeyAction::SmallDown: DoChange(0, FChangeSmall); break;
        case KeyAction::SmallUp: DoChange(FChangeSmall, 0); break;
        }
        event->accept();
        return;
    }
}

void TGaAnalogCControl::keyReleaseEvent(QKeyEvent* event)
{
    TGaCustomControl::keyReleaseEvent(event);
    // A held key sends repeated releases; only the real one ends the action, so a long press gives
    // one OnValueChanged.
    if (event->isAutoRepeat())
        return;
    EndUserAction();
}

void TGaAnalogCControl::wheelEvent(QWheelEvent* event)
{
    // Fine wheels deliver parts of a notch; they add up and each whole notch acts once.
    FWheelRest += std::clamp(event->angleDelta().y(), -100 * WheelNotch, 100 * WheelNotch);
    while (FWheelRest >= WheelNotch) {
        FWheelRest -= WheelNotch;
        DoChange(FChangeSmall, 0);
    }
    while (FWheelRest <= -WheelNotch) {
        FWheelRest += WheelNotch;
        DoChange(0, FChangeSmall);
    }
    event->accept();
}

bool TGaAnalogCControl::InArea(QPoint P) const
{
    return RoundArea ? GaInCircle(P.x(), P.y(), SlideArea) : GaInRect(P.x(), P.y(), SlideArea);
}

void TGaAnalogCControl::mousePressEvent(QMouseEvent* event)
{
    TGaCustomControl::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    FMouseInArea = InArea(p);
    if (FMouseInArea) {
        FSliding = true;
        // MouseSlide gets the point of the previous slide as its last argument; LastPoint moves on
        // afterwards.
        MouseSlide(event->modifiers(), p.x(), p.y(), LastPoint);
        LastPoint = p;
    }
}

void TGaAnalogCControl::mouseMoveEvent(QMouseEvent* event)
{
    TGaCustomControl::mouseMoveEvent(event);
    const QPoint p = event->position().toPoint();
    FMouseInArea = InArea(p);
    if (FMouseInArea)
        setCursor(FCursorSlide);
    else
        unsetCursor();
    // Once begun inside the area, a slide goes on outside it until the left button is released;
    // only the cursor follows the area.
    if (FSliding)
        MouseSlide(event->modifiers(), p.x(), p.y(), LastPoint);
}

void TGaAnalogCControl::mouseReleaseEvent(QMouseEvent* event)
{
    TGaCustomControl::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    FSliding = false;
    EndUserAction();
}

// Moves no digit, just records the point; mouseMoveEvent relies on this to advance LastPoint.
void TGaAnalogCControl::MouseSlide(Qt::KeyboardModifiers, int X, int Y, QPoint)
{
    LastPoint = QPoint(X, Y);
}

void TGaAnalogCControl::focusInEvent(QFocusEvent* event)
{
    TGaCustomControl::focusInEvent(event);
    ValueChange();
}

void TGaAnalogCControl::focusOutEvent(QFocusEvent* event)
{
    TGaCustomControl::focusOutEvent(event);
    ValueChange();
}

void TGaAnalogCControl::changeEvent(QEvent* event)
{
    TGaCustomControl::changeEvent(event);
    // Enabling or disabling rewrites the texts and the linked gauge; digit and value stay as they
    // are.
    if (event->type() == QEvent::EnabledChange)
        ValueChange();
}
