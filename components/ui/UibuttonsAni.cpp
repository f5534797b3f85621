// The animated button: frames of a strip from the shared bitmap list, played on its own timer.
#include "components/ui/Uibuttons.h"

#include "components/ui/Uithreads.h"
#include "platform/Drawing.h"

#include <QPainter>

using namespace platform;

TUiAniButton::TUiAniButton(QWidget* AOwner)
    : TUiGraphicImageControl(AOwner), FTimer(std::make_unique<TUiTimer>())
{
    SetControlStyle(ControlStyle() | csOpaque | csReplicatable);
    resize(30, 30);
    SetColor(clBtnFace);
    SetTransparent(false);
    // The timer rests disabled. MouseDown starts it and TimerEvent stops it when the movement has
    // finished, so an idle button gets no ticks.
    FTimer->SetEnabled(false);
    FTimer->SetOnTimer([this](QObject*) { TimerEvent(); });
    FChangeLink.OnChange = [this](QObject*) { UpdateImage(); };
}

TUiAniButton::~TUiAniButton()
{
    FTimer.reset(); // no tick may reach a half-destroyed button
    // FChangeLink is a member of this button, so the list must drop its address before the member
    // is destroyed.
    if (FBitmapList)
        FBitmapList->RemoveLink(&FChangeLink);
}

unsigned TUiAniButton::Interval() const { return FTimer->Interval(); }
void TUiAniButton::SetInterval(unsigned Value) { FTimer->SetInterval(Value); }
bool TUiAniButton::Threaded() const { return FTimer->TimerType() == ttThread; }
void TUiAniButton::SetThreaded(bool Value) { FTimer->SetTimerType(Value ? ttThread : ttSystem); }

// Null is allowed and leaves the button without pictures. Passing the current list again simply
// unlinks and relinks it.
void TUiAniButton::SetBitmapList(TUiBitmapList* Value)
{
    if (FBitmapList)
        FBitmapList->RemoveLink(&FChangeLink);
    // Without this, the destruction of a former list would later run the lambda below and clear
    // the pointer to the new one.
    disconnect(FListGone);
    FBitmapList = Value;
    if (Value) {
        Value->InsertLink(&FChangeLink);
        // The list going away unlinks it (the class library's free notification).
        FListGone = connect(Value, &QObject::destroyed, this, [this] {
            FBitmapList = nullptr;
            UpdateImage();
        });
    }
    // While loading, the pictures are left alone; Loaded() fetches them once at the end.
    if (!Loading())
        UpdateImage();
}

void TUiAniButton::SetBitmapIndex(int Value)
{
    if (FBitmapIndex == Value)
        return;
    FBitmapIndex = Value;
    UpdateImage();
}

void TUiAniButton::SetMaskIndex(int Value)
{
    if (FMaskIndex == Value)
        return;
    FMaskIndex = Value;
    UpdateImage();
}

void TUiAniButton::SetImageCount(int Value)
{
    // Negative counts are ignored. Zero is accepted and makes UpdateImage leave the frame size at
    // 0, so Paint draws no frame.
    if (FImageCount == Value || Value < 0)
        return;
    FImageCount = Value;
    UpdateImage();
}

void TUiAniButton::SetSwitchStyle(bool Value)
{
    if (FSwitchStyle == Value)
        return;
    FSwitchStyle = Value;
    if (!Value && !Loading())
        SetDown(false);
}

// Jumps to an end position without playing the frames. Down means state 1 on the last frame, for
// example frame 7 of 8, from which the next ticks run backwards; up means state 0 on frame 0. A
// request for down is ignored unless SwitchStyle is on.
void TUiAniButton::SetDown(bool Value)
{
    if (Value && !FSwitchStyle)
        return;
    FAnimState = 0;
    FCurrentFrame = 0;
    if (Value) {
        FAnimState = 1;
        // The max keeps the frame at 0 when ImageCount is 0.
        FCurrentFrame = std::max(0, FImageCount - 1);
    }
    UpdateControlCanvas();
}

const QImage* TUiAniButton::GetBitmap(int Index) const
{
    return FBitmapList ? FBitmapList->GetBitmap(Index) : nullptr;
}

void TUiAniButton::Loaded()
{
    TUiGraphicImageControl::Loaded();
    UpdateImage();
}

void TUiAniButton::UpdateImage()
{
    // Read before the reset below, so that a button that was down can be put back on its last
    // frame.
    const bool wasDown = Down();
    FFrameWidth = FFrameHeight = FCurrentFrame = 0;
    const QImage* mask = GetBitmap(FMaskIndex);
    const QImage* strip = GetBitmap(FBitmapIndex);
    FMaskBitmap = mask ? *mask : QImage();
    FBitmap = strip ? *strip : QImage();
    // Dropped so that Paint makes the transparent copy again from the new strip.
    FTransparentStrip = QImage();
    if (!FBitmap.isNull() && FImageCount > 0) {
        if (wasDown)
            FCurrentFrame = FImageCount - 1;
        // Integer division: a strip 100 pixels wide with 8 images gives frames of 12, and the last
        // 4 pixels are not shown.
        FFrameWidth = FBitmap.width() / FImageCount;
        FFrameHeight = FBitmap.height();
        UpdateControlBounds();
    } else {
        UpdateControlCanvas();
    }
}

// Changes only the dimension that the alignment leaves free: a left-aligned button takes its width
// from the frame and keeps the given height. With no frame size known, both values stay as passed.
bool TUiAniButton::CanAutoSize(int& NewWidth, int& NewHeight)
{
    const TAlign a = Align();
    if (FFrameWidth > 0 && (a == alNone || a == alLeft || a == alRight))
        NewWidth = FFrameWidth;
    if (FFrameHeight > 0 && (a == alNone || a == alTop || a == alBottom))
        NewHeight = FFrameHeight;
    return true;
}

void TUiAniButton::Paint()
{
    ClearBitmapCanvas();
    if (!FBitmap.isNull() && FFrameWidth > 0) {
        QPainter& c = GetBitmapCanvas();
        // Frames lie side by side, so with frames 30 pixels wide frame 3 starts at x = 90.
        const QRect source(FCurrentFrame * FFrameWidth, 0, FFrameWidth, FFrameHeight);
        const QPoint at((Width() - FFrameWidth) / 2, (Height() - FFrameHeight) / 2);
        if (Transparent()) {
            // The strip with Color left out is made once per strip and colour, not per frame.
            if (FTransparentStrip.isNull() || FTransparentKey != Color()) {
                FTransparentStrip = WithTransparentColor(FBitmap, ColorToRGB(Color()));
                FTransparentKey = Color();
            }
            c.drawImage(at, FTransparentStrip, source);
        } else {
            c.drawImage(at, FBitmap, source);
        }
        ShowDesignFrame(c);
    }
    TUiGraphicImageControl::Paint();
}

// Tests a point against the mask, centred like the frame. In a button 30 wide with a mask 20 wide,
// left is 5, so X = 4 gives mx = -1 and misses. Without a mask the whole button counts.
bool TUiAniButton::InControl(int X, int Y) const
{
    if (FMaskBitmap.isNull())
        return true;
    const int left = (Width() - FMaskBitmap.width()) / 2;
    const int top = (Height() - FMaskBitmap.height()) / 2;
    const int mx = X - left, my = Y - top;
    if (mx < 0 || my < 0 || mx >= FMaskBitmap.width() || my >= FMaskBitmap.height())
        return false;
    // Black marks the sensitive area. The alpha byte is masked off, so it plays no part in the
    // comparison.
    return (FMaskBitmap.pixel(mx, my) & 0xFFFFFF) == 0;
}

void TUiAniButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TUiGraphicImageControl::MouseDown(Button, Shift, X, Y);
    if (Button == mbLeft && InControl(X, Y)) {
        FClicked = true;
        FTimer->SetEnabled(true);
    }
}

void TUiAniButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (FClicked) {
        // Cleared before the click, so one press cannot fire twice if the handler leads back here.
        FClicked = false;
        TUiControl::Click();
    }
    TUiGraphicImageControl::MouseUp(Button, Shift, X, Y);
}

// Plays one step per tick: state 0 runs forward, 1 runs back, 2 ends the run. With 3 images and
// SwitchStyle off, the ticks show frames 1, 2, 1, 0 and the fifth stops the timer. With it on, the
// third tick stops on frame 2, and the next press plays back to 0.
void TUiAniButton::TimerEvent()
{
    if (FAnimState == 0) {
        if (FCurrentFrame < FImageCount - 1) {
            ++FCurrentFrame;
            UpdateControlCanvas();
        } else {
            FAnimState = 1;
            if (FSwitchStyle) {
                FTimer->SetEnabled(false);
                return; // rests down on its last frame
            }
        }
    }
    // A separate test, not an else, so that a state set just above takes effect in the same tick
    // and the last frame is not held for an extra one.
    if (FAnimState == 1) {
        if (FCurrentFrame > 0) {
            --FCurrentFrame;
            UpdateControlCanvas();
        } else if (FSwitchStyle) {
            FAnimState = 0;
            FTimer->SetEnabled(false);
        } else {
            FAnimState = 2;
        }
    }
    if (FAnimState == 2) {
        FAnimState = 0;
        FTimer->SetEnabled(false);
    }
}
