// The demo button: focusable, a tiled picture under a bevel, enter and leave fonts, 3D caption.
#include "components/ui/Uibuttons.h"

#include "components/ui/Uisysutils.h"
#include "platform/TextDraw.h"

#include <QKeyEvent>
#include <QPainter>

using namespace platform;

namespace {

void InitDemoFont(platform::Font& font, TColor color)
{
    font.SetName(QStringLiteral("Arial"));
    font.SetSize(12);
    font.SetColor(color);
    font.SetStyle(fsBold);
}

} // namespace

TUiDemoButton::TUiDemoButton(QWidget* AOwner)
    : TUiCustomImageControl(AOwner), FFontEnter(new platform::Font(this)),
      FFontLeave(new platform::Font(this)), FFont3D(new TUiFont3D(this))
{
    SetControlStyle((ControlStyle() | csOpaque) & ~csDoubleClicks);
    resize(150, 25);
    SetColor(clBtnFace);
    // DoMouseDown takes the focus only when TabStop is on, so by default a click leaves the focus
    // where it was.
    SetTabStop(false);
    InitDemoFont(*FFontEnter, clRed);
    InitDemoFont(*FFontLeave, clBlack);
    // Hooked after InitDemoFont, so that setting up the fonts does not trigger repaints from
    // inside the constructor.
    FFontEnter->OnChange = [this](QObject*) { InternalFontChanged(); };
    FFontLeave->OnChange = [this](QObject*) { InternalFontChanged(); };
    FFont3D->OnChange = [this](QObject*) { InternalFontChanged(); };
}

TUiDemoButton::~TUiDemoButton()
{
    // The handlers capture this, and the font objects are not deleted here, so a later change to
    // one of them must not call into a destroyed button.
    FFontEnter->OnChange = nullptr;
    FFontLeave->OnChange = nullptr;
    FFont3D->OnChange = nullptr;
}

void TUiDemoButton::SetBitmap(const QImage& Value)
{
    FBitmap = Value;
    UpdateControlCanvas();
}

void TUiDemoButton::Paint()
{
    ClearBitmapCanvas();
    QPainter& c = GetBitmapCanvas();
    TRect r = ClientRect();
    // The picture moves with the press, while the outline and bevel, drawn from a fresh rectangle
    // below, stay at the control's edge.
    if (FShowDown)
        r.Offset(1, 1);
    if (!FBitmap.isNull())
        DrawTiledBitmap(c, r, FBitmap);

    r = ClientRect();
    const TColor outline = FHasFocus ? FFocusColor : FOutlineColor;
    DrawFrame3D(c, r, outline, outline, FOutlineWidth);
    // Pressed swaps the two bevel colours so the face looks sunken. The flat branch draws nothing
    // but still shrinks r by the bevel width, which keeps the caption where the bevelled branches
    // put it.
    if (FShowDown)
        DrawFrame3D(c, r, FShadowColor, FHighlightColor, FBevelWidth);
    else if (FFlat && !FMouseInControl)
        r.Inflate(-FBevelWidth, -FBevelWidth);
    else
        DrawFrame3D(c, r, FHighlightColor, FShadowColor, FBevelWidth);

    // A disabled button keeps the leave font even under the mouse, and its colour is then replaced
    // by FDisabledTextColor.
    const platform::Font& font = FMouseInControl && isEnabled() ? *FFontEnter : *FFontLeave;
    c.setFont(font.ToQFont());
    c.setPen(ToQColor(isEnabled() ? font.Color() : FDisabledTextColor));
    c.setBrush(Qt::NoBrush);
    if (FShowDown)
        r.Offset(1, 1);
    // Stored after the shift and before the text is drawn, so it is the area given to the caption,
    // not the extent of its letters.
    FCaptionRect = r;
    FFont3D->Paint(c, r, FitCaption(c.fontMetrics(), Caption(), r.Width()),
                   cfTextAlign[int(FTextAlignment)] | DT_SINGLELINE);
    TUiCustomImageControl::Paint();
}

void TUiDemoButton::CMMouseEnter()
{
    TUiCustomImageControl::CMMouseEnter();
    FMouseInControl = true;
    UpdateControlCanvas();
}

void TUiDemoButton::CMMouseLeave()
{
    TUiCustomImageControl::CMMouseLeave();
    FMouseInControl = false;
    UpdateControlCanvas();
}

// Starts a press by setting both flags; the release handlers fire a click only if both are still
// set. A point outside the client area starts nothing.
void TUiDemoButton::DoMouseDown(int X, int Y)
{
    if (!ClientRect().ToQRect().contains(X, Y))
        return;
    FTracking = true;
    FShowDown = true;
    if (TabStop())
        setFocus(Qt::MouseFocusReason);
    UpdateControlCanvas();
}

void TUiDemoButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TUiCustomImageControl::MouseDown(Button, Shift, X, Y);
    if (Button == mbLeft)
        DoMouseDown(X, Y);
}

void TUiDemoButton::MouseMove(TShiftState Shift, int X, int Y)
{
    if (FTracking) {
        // Dragging out raises the face and dragging back sinks it again. FTracking stays set
        // throughout, so the pointer's place at release decides about the click.
        const bool down = ClientRect().ToQRect().contains(X, Y);
        if (down != FShowDown) {
            FShowDown = down;
            UpdateControlCanvas();
        }
    }
    TUiCustomImageControl::MouseMove(Shift, X, Y);
}

void TUiDemoButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    bool clicked = false;
    if (Button == mbLeft) {
        // Taken before the flags are cleared. The flags are reset and the repaint requested before
        // Click runs, so a handler sees the button already released.
        clicked = FTracking && FShowDown;
        const bool wasDown = FShowDown;
        FTracking = false;
        FShowDown = false;
        if (wasDown)
            UpdateControlCanvas();
    }
    if (clicked)
        TUiControl::Click();
    TUiCustomImageControl::MouseUp(Button, Shift, X, Y);
}

void TUiDemoButton::keyPressEvent(QKeyEvent* event)
{
    TUiCustomImageControl::keyPressEvent(event);
    // The FShowDown test lets the repeats of a held key pass without starting the press again. The
    // point 0, 0 lies inside any client area that is not empty.
    if (event->key() == Qt::Key_Space && !FShowDown)
        DoMouseDown(0, 0);
}

void TUiDemoButton::keyReleaseEvent(QKeyEvent* event)
{
    // A held key repeats as press/release pairs; only the real release counts.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        // Both flags are required, so a space release with no press under way fires nothing.
        // FTracking is cleared either way.
        const bool clicked = FTracking && FShowDown;
        if (clicked) {
            FShowDown = false;
            UpdateControlCanvas();
        }
        FTracking = false;
        if (clicked)
            TUiControl::Click();
        return;
    }
    TUiCustomImageControl::keyReleaseEvent(event);
}

void TUiDemoButton::SetHasFocus(bool Value)
{
    if (FHasFocus == Value)
        return;
    FHasFocus = Value;
    UpdateControlCanvas();
}

void TUiDemoButton::focusInEvent(QFocusEvent* event)
{
    SetHasFocus(true);
    TUiCustomImageControl::focusInEvent(event);
}

void TUiDemoButton::focusOutEvent(QFocusEvent* event)
{
    SetHasFocus(false);
    TUiCustomImageControl::focusOutEvent(event);
}

// Fires the click directly, with no pressed look in between. False tells the caller that the key
// was not used, because the button is disabled or the key does not match the caption.
bool TUiDemoButton::CMDialogChar(QChar Key)
{
    if (!isEnabled() || !IsAccel(Key, Caption()))
        return false;
    TUiControl::Click();
    return true;
}

void TUiDemoButton::CMTextChanged()
{
    TUiCustomImageControl::CMTextChanged();
    // The shortcut depends on the caption, so it is renewed with each change of text. The returned
    // pointer has to be kept, as the next call needs it.
    FAccel = UpdateAccelerator(this, FAccel, Caption(), [this](QChar key) { CMDialogChar(key); });
    UpdateControlCanvas();
}
