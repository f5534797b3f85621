// The shadow button: a face over an offset shadow; a press moves the face towards it.
#include "components/ui/Uibuttons.h"

#include "components/ui/Uisysutils.h"
#include "platform/TextDraw.h"

#include <QPainter>

using namespace platform;

// Both setters run inside one BeginUpdate/EndUpdate pair, so colour and clear flag are handed over
// as a single change. The OnChange handler of the target is left alone.
void TUiShadowBrush::Assign(const TUiShadowBrush& Source)
{
    BeginUpdate();
    SetColor(Source.Color());
    SetClear(Source.Clear());
    EndUpdate();
}

void TUiShadowPen::Assign(const TUiShadowPen& Source)
{
    BeginUpdate();
    SetColor(Source.Color());
    SetWidth(Source.Width());
    EndUpdate();
}

namespace {

// Towards the shadow, one step of d in each axis.
QPoint ShadowOffset(TUiShadowDirection direction, int d)
{
    // With d = 4, sdTopRight gives (4, -4); sdBottomRight leaves the switch and takes the return
    // below it.
    switch (direction) {
    case sdTopLeft: return {-d, -d};
    case sdTopRight: return {d, -d};
    case sdBottomLeft: return {-d, d};
    case sdBottomRight: break;
    }
    return {d, d};
}

// The face's room: the client area less the shadow margin on the shadow's sides.
void MakeShadowRoom(TRect& r, TUiShadowDirection direction, int depth)
{
    // The margin equals the offset DrawButton gives the shadow, so the released shadow ends where
    // the full room ended. With a room of 1..109 across, depth 4 and sdBottomRight, the face spans
    // 1..105 and the shadow 5..109.
    switch (direction) {
    case sdTopLeft: r.Left += depth, r.Top += depth; break;
    case sdTopRight: r.Top += depth, r.Right -= depth; break;
    case sdBottomLeft: r.Left += depth, r.Bottom -= depth; break;
    case sdBottomRight: r.Right -= depth, r.Bottom -= depth; break;
    }
}

QPen PenOf(TColor color, int width)
{
    // A QPen of width 0 still draws a one-pixel cosmetic line, so no outline has to be asked for
    // with NoPen.
    if (width <= 0)
        return QPen(Qt::NoPen);
    QPen pen(ToQColor(color), width);
    // QPen joins lines with a bevel by default; the miter keeps the corners of a thick rectangle
    // square.
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

} // namespace

TUiShadowButton::TUiShadowButton(QWidget* AOwner)
    : TUiGraphicImageControl(AOwner), FBrush(new TUiShadowBrush(this)), FPen(new TUiShadowPen(this))
{
    SetControlStyle((ControlStyle() | csOpaque) & ~csDoubleClicks);
    resize(110, 30);
    Font().SetColor(clWhite);
    FBrush->OnChange = [this](QObject*) { StyleChanged(); };
    FPen->OnChange = [this](QObject*) { StyleChanged(); };
}

// A depth of 2 or less is dropped without notice and the old one stays; it is not raised to the
// nearest allowed value.
void TUiShadowButton::SetDepth(int Value)
{
    if (Value <= 2)
        return;
    SetAndRepaint(FDepth, Value);
}

void TUiShadowButton::Paint()
{
    ClearBitmapCanvas();
    DrawButton();
    TUiGraphicImageControl::Paint();
}

void TUiShadowButton::DrawButton()
{
    QPainter& c = GetBitmapCanvas();
    const int pw = FPen->Width();
    TRect r = ClientRect();
    r.Inflate(-pw, -pw);
    // One pen width is already taken off each side, because a stroke straddles the edge it follows
    // and would otherwise be cut at the border.
    MakeShadowRoom(r, FDirection, FDepth);
    const TUiShapeType shape = FStyle == ssRectangle ? stRectangle : stRoundRect;

    c.setPen(PenOf(FShadowOutline, 1));
    c.setBrush(ToQColor(FShadowColor));
    TRect s = r;
    const QPoint toShadow = ShadowOffset(FDirection, FDepth);
    s.Offset(toShadow.x(), toShadow.y());
    // A press moves shadow and face towards each other by FDepthAdjust each, so the gap shrinks by
    // twice that: depth 6 with an adjustment of 2 leaves 2.
    if (FShowDown) {
        const QPoint back = ShadowOffset(FDirection, FDepthAdjust);
        s.Offset(-back.x(), -back.y());
    }
    DrawShape(c, shape, s.Left, s.Top, s.Width(), s.Height());

    if (FShowDown) {
        const QPoint forward = ShadowOffset(FDirection, FDepthAdjust);
        r.Offset(forward.x(), forward.y());
    }
    c.setPen(PenOf(FPen->Color(), pw));
    // The shadow is already painted as a filled shape, so with a clear brush it shows through
    // where the face overlaps it.
    if (FBrush->Clear())
        c.setBrush(Qt::NoBrush);
    else
        c.setBrush(ToQColor(FBrush->Color()));
    DrawShape(c, shape, r.Left, r.Top, r.Width(), r.Height());

    r.Inflate(-pw, -pw);
    c.setBrush(Qt::NoBrush);
    // The font must be set before the caption is fitted, since fontMetrics() measures with the
    // painter's current font.
    c.setFont(Font().ToQFont());
    c.setPen(ToQColor(isEnabled() ? Font().Color() : FDisabledTextColor));
    TRect text = r;
    DrawText(c, FitCaption(c.fontMetrics(), Caption(), text.Width()), text,
             cfTextAlign[int(FTextAlign)] | DT_SINGLELINE);
    // The hit area is the face as last drawn, inside its outline and including the shift of a
    // press. InFace therefore depends on a paint having run.
    FFaceRect = r;
}

bool TUiShadowButton::InFace(int X, int Y) const
{
    return X >= FFaceRect.Left && X < FFaceRect.Right && Y >= FFaceRect.Top && Y < FFaceRect.Bottom;
}

void TUiShadowButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TUiGraphicImageControl::MouseDown(Button, Shift, X, Y);
    if (Button == mbLeft && InFace(X, Y)) {
        FTracking = true;
        FShowDown = true;
        UpdateControlCanvas();
    }
}

void TUiShadowButton::MouseMove(TShiftState Shift, int X, int Y)
{
    // FTracking outlives leaving the face, so dragging out raises the button and dragging back in
    // presses it again; a repaint is asked for only when that state flips.
    if (FTracking) {
        const bool down = InFace(X, Y);
        if (down != FShowDown) {
            FShowDown = down;
            UpdateControlCanvas();
        }
    }
    TUiGraphicImageControl::MouseMove(Shift, X, Y);
}

void TUiShadowButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    bool clicked = false;
    if (Button == mbLeft) {
        // The click counts only if the press began on the face and the button still shows down.
        // Both flags are read before they are cleared, and cleared before Click, so a handler
        // finds the button released.
        clicked = FTracking && FShowDown;
        const bool wasDown = FShowDown;
        FTracking = false;
        FShowDown = false;
        if (wasDown)
            UpdateControlCanvas();
    }
    if (clicked)
        TUiControl::Click();
    TUiGraphicImageControl::MouseUp(Button, Shift, X, Y);
}

bool TUiShadowButton::CMDialogChar(QChar Key)
{
    if (!isEnabled() || !IsAccel(Key, Caption()))
        return false;
    TUiControl::Click();
    return true;
}

void TUiShadowButton::CMTextChanged()
{
    TUiGraphicImageControl::CMTextChanged();
    // The accelerator depends on the caption, so the shortcut held so far is passed in and
    // replaced by the one returned.
    FAccel = UpdateAccelerator(this, FAccel, Caption(), [this](QChar key) { CMDialogChar(key); });
    UpdateControlCanvas();
}

void TUiShadowButton::CMFontChanged()
{
    TUiGraphicImageControl::CMFontChanged();
    UpdateControlCanvas();
}
