/*
 * Keeps a whole-number offset and turns it into thumb pixels and back. Clicks and drags reach
 * SetThumbOffset, which rounds a pixel position to a value and hands it to SetOffset; keys call
 * SetOffset directly, and OnChange is raised from there. Painting runs the other way, from the
 * stored offset through PositionOf and ThumbRect. The thumb picture has to be loaded before
 * geometry means anything, because its size fixes both the control's length and the travel of the
 * thumb.
 */
#include "components/ui/Uiswitch.h"

#include "components/ui/Uiresources.h"
#include "components/ui/Uisysutils.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

// Nearest integer, halves to even (the class library's Round).
int RoundEven(double Value)
{
    // In the default rounding mode 1.5 and 2.5 both become 2, whereas std::round would make the
    // second one 3.
    return int(std::nearbyint(Value));
}

} // namespace

TUiSwitch::TUiSwitch(QWidget* AOwner) : TUiCustomImageControl(AOwner), FBevel(std::make_unique<TUiBevel>())
{
    SetControlStyle((ControlStyle() & ~csSetCaption) | csOpaque);
    TUiControl::SetBounds(x(), y(), 29, 60);
    SetTabStop(true);
    setMouseTracking(true); // the hot thumb and the hand cursor follow a free mouse
    TUiControl::SetColor(clBlack);
    FBevel->SetInnerSpace(0);
    FBevel->SetOuterOutline(osNone);
    FBevel->OnChange = [this](QObject*) { update(); };
    FBitmapListLink.OnChange = [this](QObject*) {
        GetThumbImage();
        update();
    };
    // Comes last because it also fits the control to the picture: the length of 60 set above gives
    // way to four thumb heights plus the borders.
    GetThumbImage();
}

TUiSwitch::~TUiSwitch()
{
    // The link is a member whose address the list was given, so it must be taken out before the
    // member is destroyed.
    disconnect(FListGone);
    if (FBitmapList)
        FBitmapList->RemoveLink(&FBitmapListLink);
}

// Prefers the linked list's picture and falls back to the built-in one for the current
// orientation. The states lie side by side, so a picture 96 wide with 4 states gives a thumb 24
// wide. FThumbStates is never below 1, which keeps the division valid.
void TUiSwitch::GetThumbImage()
{
    FThumbBitmap = QImage();
    if (FBitmapList)
        if (const QImage* img = FBitmapList->GetBitmap(FThumbImageIndex))
            FThumbBitmap = *img;
    if (FThumbBitmap.isNull())
        FThumbBitmap = LoadUiBitmap(FOrientation == voVertical ? QStringLiteral("VRSWITCHTHUMB_VERT")
                                                               : QStringLiteral("VRSWITCHTHUMB_HORI"));
    FThumbHeight = FThumbBitmap.height();
    FThumbWidth = FThumbBitmap.width() / FThumbStates;
    AdjustControlSize();
}

void TUiSwitch::AdjustControlSize()
{
    // SetBounds can lead to resizeEvent, which calls back here; the flag ends that recursion.
    if (FAdjusting || Loading())
        return;
    FAdjusting = true;
    // The length along the track is dictated by the thumb, while the other side may be larger than
    // needed but not smaller. A horizontal thumb 20 wide with 4 positions and a border of 1 gives
    // 4 * 20 + 2 = 82.
    if (FOrientation == voHorizontal)
        TUiControl::SetBounds(x(), y(), FThumbWidth * FPositions + 2 * FBorderWidth,
                              std::max(2 * FBorderWidth + FThumbHeight, height()));
    else
        TUiControl::SetBounds(x(), y(), std::max(2 * FBorderWidth + FThumbWidth, width()),
                              FThumbHeight * FPositions + 2 * FBorderWidth);
    FAdjusting = false;
}

void TUiSwitch::resizeEvent(QResizeEvent* event)
{
    TUiCustomImageControl::resizeEvent(event);
    // A size given from outside is corrected here, so the track length stays tied to the thumb and
    // Positions.
    AdjustControlSize();
    update();
}

void TUiSwitch::SetPositions(int Value)
{
    // Positions - 1 divides the track.
    if (Value < 2 || Value == FPositions)
        return;
    FPositions = Value;
    if (FOffset > FPositions - 1)
        FOffset = FPositions - 1;
    AdjustControlSize();
    update();
}

void TUiSwitch::SetOffset(int Value)
{
    // Clamped before the comparison, so a step past either end counts as no change and raises no
    // event.
    Value = std::clamp(Value, 0, FPositions - 1);
    if (Value == FOffset)
        return;
    FOffset = Value;
    update();
    // Raised after the new offset is stored, so a handler reads the new value, and setting that
    // same value again returns early.
    Change();
}

void TUiSwitch::SetOrientation(TUiOrientation Value)
{
    if (Value == FOrientation)
        return;
    FOrientation = Value;
    if (!Loading()) {
        // Swaps width and height with refitting held off, because the thumb sizes still belong to
        // the old orientation until GetThumbImage runs below.
        FAdjusting = true;
        TUiControl::SetBounds(x(), y(), height(), width());
        FAdjusting = false;
    }
    GetThumbImage();
    update();
}

void TUiSwitch::SetStyle(TUiProgressStyle Value)
{
    if (Value == FStyle)
        return;
    FStyle = Value;
    update();
}

void TUiSwitch::SetOptions(TUiSwitchOptions Value)
{
    if (Value == FOptions)
        return;
    FOptions = Value;
    update();
}

void TUiSwitch::SetThumbStates(int Value)
{
    if (Value < 1 || Value > 4 || Value == FThumbStates)
        return;
    FThumbStates = Value;
    if (!Loading())
        GetThumbImage();
    update();
}

void TUiSwitch::SetThumbIndent(int Value)
{
    if (Value < 0 || Value == FThumbIndent)
        return;
    FThumbIndent = Value;
    update();
}

void TUiSwitch::SetThumbImageIndex(int Value)
{
    if (Value == FThumbImageIndex)
        return;
    FThumbImageIndex = Value;
    GetThumbImage();
    update();
}

void TUiSwitch::SetBackImageIndex(int Value)
{
    if (Value == FBackImageIndex)
        return;
    FBackImageIndex = Value;
    update();
}

void TUiSwitch::SetBitmapList(TUiBitmapList* Value)
{
    if (Value == FBitmapList)
        return;
    if (FBitmapList)
        FBitmapList->RemoveLink(&FBitmapListLink);
    // Without this, the old list's destruction would later clear the pointer to the new list.
    disconnect(FListGone);
    FBitmapList = Value;
    if (Value) {
        Value->InsertLink(&FBitmapListLink);
        FListGone = connect(Value, &QObject::destroyed, this, [this] {
            // The list is already being destroyed, so the pointer is cleared before GetThumbImage
            // could ask it for a picture; the built-in thumb takes over.
            FBitmapList = nullptr;
            GetThumbImage();
            update();
        });
    }
    GetThumbImage();
    update();
}

void TUiSwitch::SetBorderWidth(int Value)
{
    if (Value < 0 || Value == FBorderWidth)
        return;
    FBorderWidth = Value;
    AdjustControlSize();
    update();
}

void TUiSwitch::SetBorderColor(TColor Value)
{
    if (Value == FBorderColor)
        return;
    FBorderColor = Value;
    update();
}

void TUiSwitch::SetFocusColor(TColor Value)
{
    if (Value == FFocusColor)
        return;
    FFocusColor = Value;
    update();
}

void TUiSwitch::Change()
{
    if (OnChange)
        OnChange(this);
}

TRect TUiSwitch::SliderRect() const
{
    TRect r = ClientRect();
    const int inset = FThumbIndent + FBorderWidth;
    r.Inflate(-inset, -inset);
    return r;
}

int TUiSwitch::MinIndent() const
{
    const TRect r = SliderRect();
    return std::max(0, FOrientation == voVertical ? r.Top : r.Left);
}

// Free travel of the thumb in pixels. It is zero or negative when the track is no longer than the
// thumb, so callers must handle that.
int TUiSwitch::ViewWidth() const
{
    const TRect r = SliderRect();
    return FOrientation == voVertical ? r.Height() - FThumbHeight : r.Width() - FThumbWidth;
}

// Spreads the values evenly over the travel, then mirrors where the style requires it. With a
// horizontal control 82 wide, thumb 20, border 1 and indent 1, the slider runs from 2 to 80 and
// the travel is 58: value 1 lands at 19 + 2 = 21. Under psTopRight it becomes 2 + 80 - 21 - 20 =
// 41. Vertical psBottomLeft is mirrored because y grows downwards.
int TUiSwitch::PositionOf(int Value) const
{
    const TRect r = SliderRect();
    // A track no longer than the thumb has no room to move: every position is its start.
    const int view = std::max(0, ViewWidth());
    int p = RoundEven(view * (double(Value) / (FPositions - 1))) + MinIndent();
    if (FOrientation == voVertical && FStyle == psBottomLeft)
        p = r.Top + r.Bottom - p - FThumbHeight;
    else if (FOrientation == voHorizontal && FStyle == psTopRight)
        p = r.Left + r.Right - p - FThumbWidth;
    return p;
}

// Inverse of PositionOf for psBottomLeft; SetThumbOffset applies the other style. Vertical offsets
// are first measured from the bottom. With travel 58, start 2 and 4 positions, a horizontal offset
// of 30 gives 28 * 3 / 58 = 1.45, so value 1.
int TUiSwitch::GetValueByOffset(int Offset) const
{
    if (FOrientation == voVertical)
        Offset = height() - Offset - FThumbHeight;
    const int view = ViewWidth();
    if (view <= 0)
        return 0;
    const int v = RoundEven(double(Offset - MinIndent()) * (FPositions - 1) / view);
    return std::clamp(v, 0, FPositions - 1);
}

void TUiSwitch::SetThumbOffset(int Offset)
{
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    Offset = std::clamp(Offset, MinIndent(), MinIndent() + std::max(0, ViewWidth()));
    const int v = GetValueByOffset(Offset);
    SetOffset(FStyle == psBottomLeft ? v : FPositions - 1 - v);
}

TRect TUiSwitch::ThumbRect() const
{
    const int p = PositionOf(FOffset);
    if (FOrientation == voVertical) {
        const int left = (width() - FThumbWidth) / 2;
        return {left, p, left + FThumbWidth, p + FThumbHeight};
    }
    const int top = (height() - FThumbHeight) / 2;
    return {p, top, p + FThumbWidth, top + FThumbHeight};
}

int TUiSwitch::ThumbState() const
{
    int s = 0;
    if (!isEnabled())
        s = 1;
    else if (FDragging)
        s = 2;
    else if (FMouseOverThumb)
        s = 3;
    // A picture with fewer states shows the normal one instead: with 2 states, dragging (2)
    // exceeds 1 and becomes 0.
    return s > FThumbStates - 1 ? 0 : s;
}

void TUiSwitch::Paint()
{
    ClearBitmapCanvas();
    QPainter& canvas = GetBitmapCanvas();
    TRect r = ClientRect();
    if (FBorderWidth > 0) {
        // Both frame colours are the same, so the border looks flat and focus shows as a change of
        // its colour.
        const TColor c = FHasFocus ? FFocusColor : FBorderColor;
        DrawFrame3D(canvas, r, c, c, FBorderWidth);
    }
    FBevel->Paint(canvas, r);
    if (FBitmapList)
        if (const QImage* back = FBitmapList->GetBitmap(FBackImageIndex))
            canvas.drawImage(r.ToQRect(), *back);
    PaintThumb(canvas);
    TUiCustomImageControl::Paint();
}

void TUiSwitch::PaintThumb(QPainter& Canvas)
{
    if (FThumbBitmap.isNull() || FThumbWidth <= 0)
        return;
    const TRect dest = ThumbRect();
    const TRect source{ThumbState() * FThumbWidth, 0, (ThumbState() + 1) * FThumbWidth, FThumbHeight};
    const bool opaque = FOptions & soThumbOpaque;
    const TColor transparent = BitmapTransparentColor(FThumbBitmap);
    if (opaque) {
        // The see-through colour is painted as the bitmap's transparent colour over the track.
        Canvas.fillRect(dest.ToQRect(), ToQColor(transparent));
    }
    DrawBitmap(Canvas, dest, FThumbBitmap, source, true, transparent);
}

void TUiSwitch::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TUiCustomImageControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !isEnabled())
        return;
    if (TabStop())
        setFocus(Qt::MouseFocusReason);
    const TRect t = ThumbRect();
    if (t.ToQRect().contains(X, Y)) {
        FDragging = true;
        // Remembers where the thumb was gripped, so its edge does not jump to the pointer on the
        // first move.
        FDragOffset = FOrientation == voHorizontal ? X - t.Left : Y - t.Top;
        if (FOptions & soMouseClip) {
            // The pointer itself cannot be confined portably; holding the mouse keeps every
            // move coming here, and the thumb stays inside the track.
            grabMouse();
            FMouseClipped = true;
        }
        update();
    } else if (FOptions & soActiveClick) {
        // Centres the thumb on the click before rounding to the nearest position.
        SetThumbOffset(FOrientation == voHorizontal ? X - FThumbWidth / 2 : Y - FThumbHeight / 2);
    }
}

void TUiSwitch::MouseMove(TShiftState Shift, int X, int Y)
{
    TUiCustomImageControl::MouseMove(Shift, X, Y);
    if (FDragging) {
        // The thumb moves in whole positions, so a move too small to reach the next value repaints
        // nothing. Hot state and cursor are left alone during a drag.
        SetThumbOffset((FOrientation == voHorizontal ? X : Y) - FDragOffset);
        return;
    }
    const bool over = ThumbRect().ToQRect().contains(X, Y);
    if (over && (FOptions & soHandPoint))
        setCursor(UiCursor(crHandPoint));
    else
        unsetCursor();
    if (over != FMouseOverThumb) {
        FMouseOverThumb = over;
        update();
    }
}

void TUiSwitch::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (FDragging) {
        FDragging = false;
        update();
    }
    // Tests the flag rather than FOptions, so the grab is released even if soMouseClip was
    // switched off during the drag.
    if (FMouseClipped) {
        releaseMouse();
        FMouseClipped = false;
    }
    TUiCustomImageControl::MouseUp(Button, Shift, X, Y);
}

void TUiSwitch::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        TUiCustomImageControl::keyPressEvent(event);
        return;
    }
    // Maps arrows to screen directions. In a vertical psBottomLeft switch value 0 is at the
    // bottom, so Up adds 1; under psTopRight it is at the top, so Up subtracts 1. Home and End go
    // by value and ignore the style.
    const int d = FStyle == psBottomLeft ? 1 : -1;
    const bool horizontal = FOrientation == voHorizontal;
    switch (event->key()) {
    case Qt::Key_Home: SetOffset(0); break;
    case Qt::Key_End: SetOffset(FPositions - 1); break;
    case Qt::Key_Left: if (horizontal) SetOffset(FOffset - d); break;
    case Qt::Key_Right: if (horizontal) SetOffset(FOffset + d); break;
    case Qt::Key_Up: if (!horizontal) SetOffset(FOffset + d); break;
    case Qt::Key_Down: if (!horizontal) SetOffset(FOffset - d); break;
    default: TUiCustomImageControl::keyPressEvent(event); return;
    }
}

void TUiSwitch::focusInEvent(QFocusEvent* event)
{
    TUiCustomImageControl::focusInEvent(event);
    if (!FHasFocus) {
        FHasFocus = true;
        update();
    }
}

void TUiSwitch::focusOutEvent(QFocusEvent* event)
{
    TUiCustomImageControl::focusOutEvent(event);
    if (FHasFocus) {
        FHasFocus = false;
        update();
    }
}
