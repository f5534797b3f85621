/*
 * Implements a push button with a lamp that shows its on/off state, FActive. CalcPaintParams works
 * out the fitted caption, text rectangle and lamp rectangle, and Paint draws from those stored
 * results, so a change of caption, font or size has to run it again. FShowDown is the pressed look
 * and FMousePressed says that a mouse press is under way; together they decide whether a release
 * counts as a click. Mouse, space and Enter flip FActive before FireClick, so a click handler sees
 * the new state.
 */
#include "components/ui/Uibuttons.h"

#include "components/ui/Uisysutils.h"
#include "platform/TextDraw.h"

#include <QKeyEvent>
#include <QPainter>

using namespace platform;

TUiPowerButton::TUiPowerButton(QWidget* AOwner)
    : TUiCustomImageControl(AOwner), FPalette(new TUiPalette(this))
{
    FPalette->OnChange = [this](QObject*) { PaletteModified(); };
    resize(125, 25);
    SetColor(clBtnFace);
    SetTabStop(false); // a window whose commands the keyboard reaches sets its tab stop
    SetControlStyle(csCaptureMouse | csClickEvents | csSetCaption | csOpaque | csReplicatable);
    // Fills the stored layout before a first Paint can read it, without asking for a repaint.
    CalcPaintParams(false);
}

void TUiPowerButton::SetActive(bool Value) { SetAndRepaint(FActive, Value); }
void TUiPowerButton::SetBevelWidth(quint8 Value) { SetAndRepaint(FBevelWidth, Value); }
void TUiPowerButton::SetOutlineWidth(quint8 Value) { SetAndRepaint(FOutlineWidth, Value); }
void TUiPowerButton::SetHighlightColor(TColor Value) { SetAndRepaint(FHighlightColor, Value); }
void TUiPowerButton::SetShadowColor(TColor Value) { SetAndRepaint(FShadowColor, Value); }
void TUiPowerButton::SetOutlineColor(TColor Value) { SetAndRepaint(FOutlineColor, Value); }
void TUiPowerButton::SetFocusColor(TColor Value) { SetAndRepaint(FFocusColor, Value); }
void TUiPowerButton::SetLedWidth(int Value) { SetAndLayout(FLedWidth, Value); }
void TUiPowerButton::SetLedHeight(int Value) { SetAndLayout(FLedHeight, Value); }
void TUiPowerButton::SetLayout(TUiImageTextLayout Value) { SetAndLayout(FLayout, Value); }
void TUiPowerButton::SetMargin(int Value) { SetAndLayout(FMargin, Value); }
void TUiPowerButton::SetSpacing(int Value) { SetAndLayout(FSpacing, Value); }

void TUiPowerButton::PaletteModified()
{
    UpdateControlCanvas();
}

// Takes bevel and outline off the client area, cuts the caption to the room left beside the lamp,
// then places both. The fitting and the placing get the same rectangle, layout, margin, spacing
// and lamp size; if they differed, the cut text would not match its room.
void TUiPowerButton::CalcPaintParams(bool Repaint)
{
    TRect r = ClientRect();
    const int inset = FBevelWidth + FOutlineWidth;
    r.Inflate(-inset, -inset);
    const QSize ledSize(FLedWidth, FLedHeight);
    // A caption too long for the room beside the lamp ends in "…" rather than pushing the lamp
    // out of the button.
    FShownText = FitCaption(QFontMetrics(Font().ToQFont()), KeyedCaption(),
                            ImageTextRoom(r, cfImageTextLayout[FLayout], FMargin, FSpacing, ledSize));
    const QPoint led = CalcImageTextLayout(Font().ToQFont(), r, QPoint(0, 0), FShownText,
                                           cfImageTextLayout[FLayout], FMargin, FSpacing,
                                           ledSize, FTextRect);
    FLedRect = {led.x(), led.y(), led.x() + FLedWidth, led.y() + FLedHeight};
    if (Repaint)
        UpdateControlCanvas();
}

void TUiPowerButton::Paint()
{
    ClearBitmapCanvas();
    QPainter& c = GetBitmapCanvas();
    TRect R = ClientRect();
    const TColor outline = FHasFocus ? FFocusColor : FOutlineColor;
    DrawFrame3D(c, R, outline, outline, FOutlineWidth);
    if (FShowDown) {
        // Starts again from the full client area, so the pressed frames cover the outline drawn
        // above. Shadow and highlight swap places to make the button look sunken.
        R = ClientRect();
        DrawFrame3D(c, R, FOutlineColor, FHighlightColor, FOutlineWidth);
        DrawFrame3D(c, R, FShadowColor, FOutlineColor, FBevelWidth);
    } else {
        DrawFrame3D(c, R, FHighlightColor, FShadowColor, FBevelWidth);
    }
    PaintLed();
    c.setFont(Font().ToQFont());
    c.setPen(ToQColor(Font().Color()));
    c.setBrush(Qt::NoBrush);
    DrawButtonText(c, FShownText, FTextRect, isEnabled());
    if (FHasFocus) {
        const int inset = FBevelWidth + FOutlineWidth + 1;
        DrawFocusMark(c, rect().adjusted(inset, inset, -inset, -inset), Font().Color());
    }
    TUiCustomImageControl::Paint();
}

void TUiPowerButton::PaintLed()
{
    QPainter& c = GetBitmapCanvas();
    // Palette entry 1 is the lit lamp and 0 the dark one; a disabled button fills the lamp with
    // its own Color, whatever FActive holds.
    const TColor fill = isEnabled() ? FPalette->GetColors(FActive ? 1 : 0) : Color();
    TRect r = FLedRect;
    DrawFrame3D(c, r, FShadowColor, FHighlightColor, 1);
    DrawFrame3D(c, r, clBlack, clBlack, 1);
    FillRect(c, r, fill);
}

void TUiPowerButton::MouseEnter()
{
    // Dragging back onto the button with the press still under way shows it down again, so a
    // release there counts.
    if (FMousePressed)
        FShowDown = true;
    UpdateControlCanvas();
    TUiCustomImageControl::MouseEnter();
}

void TUiPowerButton::MouseLeave()
{
    // Raising the button here is what cancels the click: MouseUp acts on FShowDown, not on the
    // pointer's position.
    if (FMousePressed)
        FShowDown = false;
    UpdateControlCanvas();
    TUiCustomImageControl::MouseLeave();
}

void TUiPowerButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        FMousePressed = true;
        FShowDown = true;
        UpdateControlCanvas();
        // A button outside the tab order leaves the focus where it is when clicked.
        if (TabStop())
            setFocus(Qt::MouseFocusReason);
    }
    TUiCustomImageControl::MouseDown(Button, Shift, X, Y);
}

void TUiPowerButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    FMousePressed = false;
    bool clicked = false;
    if (FShowDown) {
        FShowDown = false;
        SetActive(!FActive);
        clicked = true;
    }
    // The base handler runs before FireClick, so the click handler comes last, after the release
    // has been fully handled.
    TUiCustomImageControl::MouseUp(Button, Shift, X, Y);
    if (clicked)
        FireClick();
}

// Space just shows the button down and leaves the switching to keyReleaseEvent, while Enter acts
// at once through KeyClick.
void TUiPowerButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        FShowDown = true;
        UpdateControlCanvas();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, so that flag is ignored; with Ctrl, Shift or Alt
    // held the key goes to the base class.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && isEnabled()) {
        // Repeats of a held Enter are swallowed, or the state would flip back and forth.
        if (!event->isAutoRepeat())
            KeyClick();
        return;
    }
    TUiCustomImageControl::keyPressEvent(event);
}

void TUiPowerButton::keyReleaseEvent(QKeyEvent* event)
{
    // Held keys repeat as press/release pairs here; only the real release counts.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        FShowDown = false;
        SetActive(!FActive);
        FireClick();
        return;
    }
    TUiCustomImageControl::keyReleaseEvent(event);
}

// Returns true when the key was used. A key marked in Caption itself fires the click and leaves
// FActive alone; one that matches just KeyedCaption also switches the state through KeyClick.
bool TUiPowerButton::CMDialogChar(QChar Key)
{
    if (!isEnabled() || !IsAccel(Key, KeyedCaption()))
        return false;
    if (IsAccel(Key, Caption()))
        FireClick();
    else
        KeyClick();
    return true;
}

void TUiPowerButton::KeyClick()
{
    FShowDown = false;
    SetActive(!FActive);
    FireClick();
}

void TUiPowerButton::RenewAccelerator()
{
    // Hands over the previous accelerator and keeps the one returned. Call it whenever
    // KeyedCaption may have changed, or the old key would stay in force.
    FAccel = UpdateAccelerator(this, FAccel, KeyedCaption(), [this](QChar key) { CMDialogChar(key); });
}

void TUiPowerButton::KeyedCaptionChanged()
{
    RenewAccelerator();
    CalcPaintParams(true);
}

// Focus alters the outline colour and the focus mark but no measurements, so a repaint is enough
// and the layout stays.
void TUiPowerButton::SetHasFocus(bool Value)
{
    if (FHasFocus == Value)
        return;
    FHasFocus = Value;
    UpdateControlCanvas();
}

void TUiPowerButton::focusInEvent(QFocusEvent* event)
{
    SetHasFocus(true);
    TUiCustomImageControl::focusInEvent(event);
}

void TUiPowerButton::focusOutEvent(QFocusEvent* event)
{
    SetHasFocus(false);
    TUiCustomImageControl::focusOutEvent(event);
}

void TUiPowerButton::CMEnabledChanged()
{
    UpdateControlCanvas();
}

void TUiPowerButton::CMFontChanged()
{
    TUiCustomImageControl::CMFontChanged();
    // The caption's width depends on the font, so the text is fitted again and not just redrawn.
    CalcPaintParams(true);
}

void TUiPowerButton::CMTextChanged()
{
    TUiCustomImageControl::CMTextChanged();
    // Both the accelerator and the fitted text derive from the caption, so both are renewed.
    RenewAccelerator();
    CalcPaintParams(true);
}

void TUiPowerButton::resizeEvent(QResizeEvent* event)
{
    TUiCustomImageControl::resizeEvent(event);
    CalcPaintParams(true);
}
