/*
 * Draws an LED with a caption beside it and turns mouse, accelerator and Space input into a
 * checked state. Whatever affects the geometry (caption, font, size, layout settings) goes through
 * CalcPaintParams, which stores the shown text and the two rectangles that painting and hit
 * testing then read. SetChecked is the full path for a change, with the radio rule and OnChange. A
 * mouse press and Space write FChecked directly; the press keeps the old value in FSavedChecked
 * until the release settles it.
 */
#include "components/ui/Uicheckled.h"

#include "components/ui/Uisysutils.h"
#include "platform/Controls.h"
#include "platform/TextDraw.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

using namespace platform;

TUiCheckLed::TUiCheckLed(QWidget* AOwner) : TUiCustomImageControl(AOwner), FPalette(std::make_unique<TUiPalette>())
{
    SetControlStyle(csCaptureMouse | csClickEvents | csSetCaption | csOpaque | csReplicatable);
    TUiControl::SetBounds(x(), y(), 125, 25);
    TUiControl::SetColor(clBtnFace);
    SetTabStop(false);
    setMouseTracking(true); // the half-lit hover follows a free mouse
    FPalette->OnChange = [this](QObject*) { update(); };
    // The rectangles must exist before the first paint or mouse move; no repaint is requested at
    // this stage.
    CalcPaintParams(false);
}

void TUiCheckLed::SetChecked(bool Value)
{
    if (Value == FChecked)
        return;
    // The new state is stored before the siblings are cleared. Clearing passes false, so it never
    // starts another round through the group. If B is checked while A is on, A goes off and
    // reports its change first, then B reports its own.
    FChecked = Value;
    update();
    if (Value && FCheckStyle == csRadioButton && parentWidget())
        for (QObject* o : parentWidget()->children())
            if (auto* sibling = dynamic_cast<TUiCheckLed*>(o); sibling && sibling != this && sibling->FCheckStyle == csRadioButton)
                sibling->SetChecked(false);
    Change();
}

void TUiCheckLed::SetCheckWidth(int Value)
{
    // A width outside the range is refused rather than clamped: 45 leaves the old width in place.
    if (Value < 10 || Value > 40 || Value == FCheckWidth)
        return;
    FCheckWidth = Value;
    CalcPaintParams(true);
}

void TUiCheckLed::SetCheckHeight(int Value)
{
    if (Value < 10 || Value > 40 || Value == FCheckHeight)
        return;
    FCheckHeight = Value;
    CalcPaintParams(true);
}

void TUiCheckLed::SetLayout(TUiImageTextLayout Value)
{
    if (Value == FLayout)
        return;
    FLayout = Value;
    CalcPaintParams(true);
}

void TUiCheckLed::SetMargin(int Value)
{
    if (Value == FMargin)
        return;
    FMargin = Value;
    CalcPaintParams(true);
}

void TUiCheckLed::SetSpacing(int Value)
{
    if (Value == FSpacing)
        return;
    FSpacing = Value;
    CalcPaintParams(true);
}

void TUiCheckLed::Change()
{
    if (OnChange)
        OnChange(this);
}

void TUiCheckLed::CalcPaintParams(bool Repaint)
{
    const QSize check(FCheckWidth, FCheckHeight);
    // A caption too long for the room beside the lamp ends in "…".
    FShownText = FitCaption(QFontMetrics(Font().ToQFont()), Caption(),
                            ImageTextRoom(ClientRect(), cfImageTextLayout[FLayout], FMargin,
                                          FSpacing, check));
    const QPoint p = CalcImageTextLayout(Font().ToQFont(), ClientRect(), QPoint(0, 0), FShownText,
                                         cfImageTextLayout[FLayout], FMargin, FSpacing, check,
                                         FTextRect);
    // The layout returns the LED's top left corner and fills FTextRect. A corner of (5, 6) with
    // the default 20 x 13 LED gives 5, 6, 25, 19.
    FCheckRect = {p.x(), p.y(), p.x() + FCheckWidth, p.y() + FCheckHeight};
    if (Repaint)
        update();
}

int TUiCheckLed::GlyphState() const
{
    // Hovering matters only while unchecked; a checked LED stays at 2 under the mouse. Pressing a
    // lit LED flips FChecked for the preview, so it shows 1 while the mouse is over it.
    if (FMouseInCheck && !FChecked)
        return 1;
    return FChecked ? 2 : 0;
}

void TUiCheckLed::DrawGlyph(int State, TRect Rect, QPainter& Canvas) const
{
    // Only the first frame depends on the state: lit swaps its two colours, while the three frames
    // after it are the same for every state.
    if (State == 2)
        DrawFrame3D(Canvas, Rect, clBlack, clBtnHighlight, 1);
    else
        DrawFrame3D(Canvas, Rect, clBtnHighlight, clBlack, 1);
    DrawFrame3D(Canvas, Rect, clBtnHighlight, clBtnShadow, 1);
    DrawFrame3D(Canvas, Rect, clBtnFace, clBtnFace, 1);
    DrawFrame3D(Canvas, Rect, clBlack, clBtnHighlight, 1);
    if (State == 1)
        Canvas.fillRect(Rect.ToQRect(), QBrush(CreateDitherPattern(FPalette->Low(), FPalette->High())));
    else
        FillRect(Canvas, Rect, State == 2 ? FPalette->High() : FPalette->Low());
}

void TUiCheckLed::Paint()
{
    ClearBitmapCanvas();
    QPainter& canvas = GetBitmapCanvas();
    DrawGlyph(GlyphState(), FCheckRect, canvas);
    canvas.setFont(Font().ToQFont());
    canvas.setPen(ToQColor(Font().Color()));
    DrawButtonText(canvas, FShownText, FTextRect, isEnabled());
    TUiCustomImageControl::Paint();
    // The focus frame goes onto Canvas() after the base Paint, not into the bitmap canvas.
    if (hasFocus()) {
        TRect r = FTextRect;
        r.Inflate(2, 2);
        QPainter& screen = *Canvas();
        QPen pen(Qt::black, 1, Qt::DotLine);
        screen.setPen(pen);
        screen.setBrush(Qt::NoBrush);
        // With a one-pixel pen drawRect covers one pixel more than the given width and height, so
        // a frame 54 wide is passed as 53.
        screen.drawRect(r.ToQRect().adjusted(0, 0, -1, -1));
    }
}

void TUiCheckLed::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TUiCustomImageControl::MouseDown(Button, Shift, X, Y);
    if (Button == mbLeft && isEnabled() && FCheckRect.ToQRect().contains(X, Y)) {
        FPressed = true;
        // The old state is kept because the flip below bypasses SetChecked. Until the release,
        // Checked() returns the previewed value, also when the mouse is dragged off the LED.
        FSavedChecked = FChecked;
        FChecked = !FChecked; // shown only; the release decides
        update();
    }
    // Focus is taken for a press anywhere on the control, not just on the LED, but only if it is a
    // tab stop.
    if (TabStop())
        setFocus(Qt::MouseFocusReason);
}

void TUiCheckLed::MouseMove(TShiftState Shift, int X, int Y)
{
    TUiCustomImageControl::MouseMove(Shift, X, Y);
    const bool in = FCheckRect.ToQRect().contains(X, Y);
    if (in != FMouseInCheck) {
        FMouseInCheck = in;
        update();
    }
}

void TUiCheckLed::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TUiCustomImageControl::MouseUp(Button, Shift, X, Y);
    if (!FPressed)
        return;
    FPressed = false;
    // The preview must be undone before SetChecked. From off, the press shows on; restoring off
    // makes the call SetChecked(true), which runs the radio rule and OnChange. Without the restore
    // the call would switch it back to off.
    FChecked = FSavedChecked;
    if (FCheckRect.ToQRect().contains(X, Y))
        SetChecked(!FChecked);
    else
        update();
}

void TUiCheckLed::CMMouseLeave()
{
    TUiCustomImageControl::CMMouseLeave();
    // No mouse move arrives from outside the control to clear the hover, so an unchecked LED would
    // stay half-lit without this.
    FMouseInCheck = false;
    update();
}

void TUiCheckLed::CMFontChanged()
{
    TUiCustomImageControl::CMFontChanged();
    CalcPaintParams(true);
}

void TUiCheckLed::CMTextChanged()
{
    TUiCustomImageControl::CMTextChanged();
    FAccel = UpdateAccelerator(this, FAccel, Caption(), [this](QChar key) { CMDialogChar(key); });
    CalcPaintParams(true);
}

bool TUiCheckLed::CMDialogChar(QChar Key)
{
    if (!isEnabled() || !IsAccel(Key, Caption()))
        return false;
    if (TabStop())
        setFocus(Qt::ShortcutFocusReason);
    // Unlike Space, the accelerator takes the full path, so the radio rule and OnChange apply.
    SetChecked(!FChecked);
    return true;
}

void TUiCheckLed::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        FChecked = !FChecked; // directly: no OnChange, no radio rule
        update();
    }
    TUiCustomImageControl::keyPressEvent(event);
}

void TUiCheckLed::focusInEvent(QFocusEvent* event)
{
    TUiCustomImageControl::focusInEvent(event);
    // Paint draws the focus frame only while hasFocus() holds, so gaining or losing focus needs a
    // repaint.
    update();
}

void TUiCheckLed::focusOutEvent(QFocusEvent* event)
{
    TUiCustomImageControl::focusOutEvent(event);
    update();
}

void TUiCheckLed::resizeEvent(QResizeEvent* event)
{
    TUiCustomImageControl::resizeEvent(event);
    // The room for the caption and both rectangles derive from the client area. Qt sends a paint
    // event after a resize, so none is requested here.
    CalcPaintParams(false);
}
