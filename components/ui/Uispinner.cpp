/*
 * Draws arrow buttons, decides whether a press hits the arrow, and pairs two of them into one
 * focusable control. LoadBitmaps prepares a recoloured picture strip and a separate hit mask;
 * MouseDown sets FPressed on a hit, and MouseUp or the repeat timer turns that into DoClick.
 * Clicks reach the spinner's BtnClick, which picks the up or down event, and the keyboard enters
 * the same path through DoClick. FFocusedButton is the button that Space clicks and that carries
 * the focus frame, so it must point to a live button.
 */
#include "components/ui/Uispinner.h"

#include "components/ui/Uiresources.h"
#include "components/ui/Uisysutils.h"

#include <QKeyEvent>
#include <QPainter>

using namespace platform;

namespace {

// Indexed by TUiSpinButtonType, so the order must match that enum.
const char* const ArrowNames[4] = {"ARROWS_UP", "ARROWS_DOWN", "ARROWS_LEFT", "ARROWS_RIGHT"};

} // namespace

// ---- TUiSpinButton ----

TUiSpinButton::TUiSpinButton(QWidget* AOwner) : TUiGraphicControl(AOwner), FPalette(std::make_unique<TUiPalette>())
{
    SetControlStyle((ControlStyle() & ~csDoubleClicks) | csOpaque | csClickEvents);
    TUiControl::SetBounds(x(), y(), 25, 25);
    TUiControl::SetColor(clBtnFace);
    FPalette->OnChange = [this](QObject*) {
        LoadBitmaps();
        update();
    };
    LoadBitmaps();
}

QSize TUiSpinButton::ImageSize() const
{
    return FBtnType == stUp || FBtnType == stDown ? QSize(21, 16) : QSize(17, 21);
}

void TUiSpinButton::SetBtnType(TUiSpinButtonType Value)
{
    if (Value == FBtnType)
        return;
    FBtnType = Value;
    LoadBitmaps();
    update();
}

void TUiSpinButton::LoadBitmaps()
{
    FImages = LoadUiBitmap(QLatin1String(ArrowNames[FBtnType])).convertToFormat(QImage::Format_RGB32);
    FPalette->ToBMP(FImages, clGreen, clLime);
    // The arrow's own pixels (image 0, the shape every state shares) decide hits.
    const QSize s = ImageSize();
    // Sampled after recolouring because it is compared with recoloured pixels below. The bottom
    // left corner of the strip must therefore be background.
    const QRgb see = FImages.pixel(0, FImages.height() - 1);
    FHitMask = QImage(s, QImage::Format_Mono);
    FHitMask.fill(0);
    // The mask comes from a fresh load of the strip, cut at its second picture (x 21 to 41 for
    // stUp), so palette colours cannot change which pixels count as a hit.
    const QImage arrow = LoadUiBitmap(QLatin1String(ArrowNames[FBtnType])).copy(s.width(), 0, s.width(), s.height());
    const QRgb seeOriginal = arrow.pixel(0, arrow.height() - 1);
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            FHitMask.setPixel(x, y, arrow.pixel(x, y) != seeOriginal ? 1 : 0);
    // See-through background for drawing.
    FImages = FImages.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < FImages.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(FImages.scanLine(y));
        for (int x = 0; x < FImages.width(); ++x)
            if (line[x] == see)
                line[x] = 0;
    }
}

TRect TUiSpinButton::ImageRect() const
{
    const QSize s = ImageSize();
    // A 21 x 16 arrow in a 25 x 25 button starts at (2, 4).
    const int left = (width() - s.width()) / 2, top = (height() - s.height()) / 2;
    return {left, top, left + s.width(), top + s.height()};
}

bool TUiSpinButton::InControl(int X, int Y) const
{
    // The mask is read at the point's own offset in the picture, so a hit is a pixel of the
    // arrow under the pointer.
    const TRect r = ImageRect();
    const int mx = X - r.Left, my = Y - r.Top;
    if (mx < 0 || my < 0 || mx >= FHitMask.width() || my >= FHitMask.height())
        return false;
    return FHitMask.pixelIndex(mx, my) == 1;
}

int TUiSpinButton::ImageIndex() const
{
    if (!isEnabled())
        return 0;
    return FPressed ? 2 : 1;
}

void TUiSpinButton::Paint()
{
    QPainter& canvas = *Canvas();
    canvas.fillRect(rect(), ToQColor(Color()));
    const QSize s = ImageSize();
    const TRect r = ImageRect();
    canvas.drawImage(QPoint(r.Left, r.Top), FImages, QRect(ImageIndex() * s.width(), 0, s.width(), s.height()));
}

void TUiSpinButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TUiGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button == mbLeft && isEnabled() && InControl(X, Y)) {
        FPressed = true;
        FCapture = true;
        // Qt lets only a visible widget grab the mouse. FCapture is set either way, so MouseUp
        // checks the real grabber before releasing.
        if (isVisible())
            grabMouse();
        update();
    }
}

void TUiSpinButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TUiGraphicControl::MouseUp(Button, Shift, X, Y);
    if (!FPressed)
        return;
    // The press is ended and the mouse let go before DoClick, so a click handler that opens a
    // dialog does not run with the button still held.
    FPressed = false;
    if (FCapture && mouseGrabber() == this)
        releaseMouse();
    FCapture = false;
    update();
    if (InControl(X, Y))
        DoClick();
}

// ---- TUiTimerSpinButton ----

TUiTimerSpinButton::TUiTimerSpinButton(QWidget* AOwner) : TUiSpinButton(AOwner) {}

TUiTimerSpinButton::~TUiTimerSpinButton()
{
    FRepeatTimer.reset();
}

void TUiTimerSpinButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The base handler goes first because it sets the state that Pressed() reports, which is true
    // only if the press hit the arrow.
    TUiSpinButton::MouseDown(Button, Shift, X, Y);
    if ((TimeBtnState & tbAllowTimer) && Pressed()) {
        if (!FRepeatTimer)
            FRepeatTimer = std::make_unique<TUiTimer>();
        FRepeatTimer->SetEnabled(false);
        FRepeatTimer->SetOnTimer([this](QObject* sender) { TimerExpired(sender); });
        // An earlier hold may have left the interval at 100.
        FRepeatTimer->SetInterval(400);
        FRepeatTimer->SetTimerType(ttSystem);
        FRepeatTimer->SetEnabled(true);
    }
}

void TUiTimerSpinButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Stopped before the base call, which may run the click handler, so no repeat can fall into a
    // handler that takes long.
    if (FRepeatTimer)
        FRepeatTimer->SetEnabled(false);
    TUiSpinButton::MouseUp(Button, Shift, X, Y);
}

void TUiTimerSpinButton::TimerExpired(QObject*)
{
    if (FRepeatTimer)
        FRepeatTimer->SetInterval(100);
    // The pointer's place is not checked, so repeats go on when it slides off the arrow. A hold of
    // 650 ms clicks at about 400, 500 and 600 ms, and once more if released on the arrow.
    if (Pressed() && HasCapture())
        DoClick();
}

void TUiTimerSpinButton::Paint()
{
    TUiSpinButton::Paint();
    if (TimeBtnState & tbFocusRect) {
        QPainter& canvas = *Canvas();
        canvas.setPen(Qt::black);
        canvas.setBrush(Qt::NoBrush);
        // drawRect with a one-pixel pen covers one pixel more than the rectangle's size. In a 25 x
        // 25 button the frame spans pixels 3 to 21, leaving 3 free on each side.
        canvas.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

// ---- TUiSpinner ----

TUiSpinner::TUiSpinner(QWidget* AOwner) : TUiCustomControl(AOwner), FPalette(std::make_unique<TUiPalette>())
{
    SetControlStyle((ControlStyle() & ~csSetCaption) | csOpaque);
    TUiControl::SetColor(clBtnFace);
    FPalette->OnChange = [this](QObject*) { CopyPalette(); };
    FUpButton = CreateButton(stUp);
    FDownButton = CreateButton(stDown);
    FFocusedButton = FUpButton;
    // Comes last because ChangeSize places nothing until both buttons exist.
    SetBounds(x(), y(), 35, 40);
}

TUiTimerSpinButton* TUiSpinner::CreateButton(TUiSpinButtonType Type)
{
    auto* b = new TUiTimerSpinButton(this);
    b->OnClick = [this](QObject* sender) { BtnClick(sender); };
    b->OnMouseDown = [this](QObject* sender, TMouseButton button, TShiftState, int, int) { BtnMouseDown(sender, button); };
    b->TimeBtnState = tbAllowTimer;
    b->SetBtnType(Type);
    b->SetPalette(*FPalette);
    b->SetEnabled(isEnabled());
    // Qt leaves a child hidden when it is added to a parent already on screen, as happens after
    // SetOrientation.
    b->show();
    return b;
}

void TUiSpinner::CopyPalette()
{
    if (FUpButton)
        FUpButton->SetPalette(*FPalette);
    if (FDownButton)
        FDownButton->SetPalette(*FPalette);
}

void TUiSpinner::SetOrientation(TUiOrientation Value)
{
    if (Value == FOrientation)
        return;
    FOrientation = Value;
    // Pointers taken earlier from UpButton(), DownButton() or FocusedButton() are dead from here
    // on, which is why all three fields are set again below.
    delete FUpButton;
    delete FDownButton;
    FUpButton = CreateButton(Value == voVertical ? stUp : stLeft);
    FDownButton = CreateButton(Value == voVertical ? stDown : stRight);
    FFocusedButton = FUpButton;
    int w = width(), h = height();
    ChangeSize(w, h);
}

void TUiSpinner::ChangeSize(int& W, int& H)
{
    if (!FUpButton || !FDownButton || Loading())
        return;
    W = std::max(W, 15);
    if (FOrientation == voVertical) {
        FUpButton->setGeometry(0, 0, W, H / 2);
        const int h = FUpButton->height();
        // The buttons share one row, so their borders do not double. With H = 40 the upper one is
        // 20 high and the lower one starts at 19 with a height of 21, ending at 40.
        FDownButton->setGeometry(0, h - 1, W, H - h + 1);
    } else {
        FUpButton->setGeometry(0, 0, W / 2, H);
        FDownButton->setGeometry(W / 2, 0, W / 2, H);
    }
}

void TUiSpinner::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Runs before the base call so that the raised width is the one stored: a request for 10
    // becomes 15.
    ChangeSize(AWidth, AHeight);
    FSizing = true;
    TUiCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    FSizing = false;
}

void TUiSpinner::resizeEvent(QResizeEvent* event)
{
    TUiCustomControl::resizeEvent(event);
    // SetBounds has already placed the buttons. Other resizes go on below, and if the width had to
    // be raised, the SetBounds call there sets FSizing, which stops the event from going round
    // again.
    if (FSizing)
        return;
    int w = width(), h = height();
    ChangeSize(w, h);
    if (w != width() || h != height())
        SetBounds(x(), y(), w, h);
}

void TUiSpinner::Loaded()
{
    TUiCustomControl::Loaded();
    int w = width(), h = height();
    ChangeSize(w, h);
    if (w != width() || h != height())
        SetBounds(x(), y(), w, h);
}

void TUiSpinner::BtnClick(QObject* Sender)
{
    if (Sender == FUpButton) {
        if (OnUpClick)
            OnUpClick(this);
    } else if (OnDownClick) {
        OnDownClick(this);
    }
}

void TUiSpinner::BtnMouseDown(QObject* Sender, TMouseButton Button)
{
    if (Button != mbLeft)
        return;
    // The button is chosen before any focus moves, because focusInEvent puts the frame on whatever
    // FFocusedButton is by then.
    SetFocusBtn(static_cast<TUiTimerSpinButton*>(Sender));
    QWidget* target = FFocusControl; // cleared automatically when that control goes
    // A FocusControl that can take the focus gets it in place of the spinner.
    if (target && (target->focusPolicy() & Qt::TabFocus) && target->isEnabled() && target->isVisible() && !target->hasFocus()) {
        target->setFocus(Qt::MouseFocusReason);
        return;
    }
    if (TabStop() && !hasFocus() && isEnabled())
        setFocus(Qt::MouseFocusReason);
}

void TUiSpinner::SetFocusBtn(TUiTimerSpinButton* Btn)
{
    if (!TabStop() || !isEnabled() || Btn == FFocusedButton)
        return;
    // Only the frame bit is cleared; tbAllowTimer must stay or the button would stop repeating.
    FFocusedButton->TimeBtnState &= ~tbFocusRect;
    FFocusedButton->update();
    FFocusedButton = Btn;
    // Without the focus no frame is drawn yet; focusInEvent adds it later.
    if (hasFocus()) {
        FFocusedButton->TimeBtnState |= tbFocusRect;
        FFocusedButton->update();
    }
}

void TUiSpinner::CMEnabledChanged()
{
    FUpButton->SetEnabled(isEnabled());
    FDownButton->SetEnabled(isEnabled());
}

void TUiSpinner::keyPressEvent(QKeyEvent* event)
{
    const bool vertical = FOrientation == voVertical;
    switch (event->key()) {
    case Qt::Key_Space: FFocusedButton->DoClick(); break;
    case Qt::Key_Up:
    case Qt::Key_Left:
        // True only for the arrow key along the spinner's axis: Up when vertical (true == true),
        // Left when horizontal (false == false). The other key does nothing but is still consumed,
        // as it does not reach the base handler.
        if ((event->key() == Qt::Key_Up) == vertical) {
            SetFocusBtn(FUpButton);
            FUpButton->DoClick();
        }
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        if ((event->key() == Qt::Key_Down) == vertical) {
            SetFocusBtn(FDownButton);
            FDownButton->DoClick();
        }
        break;
    default: TUiCustomControl::keyPressEvent(event); return;
    }
}

void TUiSpinner::focusInEvent(QFocusEvent* event)
{
    TUiCustomControl::focusInEvent(event);
    FFocusedButton->TimeBtnState |= tbFocusRect;
    FFocusedButton->update();
}

void TUiSpinner::focusOutEvent(QFocusEvent* event)
{
    TUiCustomControl::focusOutEvent(event);
    FFocusedButton->TimeBtnState &= ~tbFocusRect;
    FFocusedButton->update();
}
