/*
 * Paints a two-colour gradient over the whole control and can let the user drag the owning window
 * by it. The setters store a property and repaint only when it really changes; Paint passes the
 * current values to DrawGradientExt. A drag is handed to the window system where possible,
 * otherwise MouseDown, MouseMove and MouseUp carry it out through FDragging and the two start
 * positions.
 */
#include "components/ui/Uigradient.h"

#include "components/ui/Uisysutils.h"

#include <QCursor>
#include <QPainter>
#include <QWindow>

using namespace platform;

TUiCustomGradient::TUiCustomGradient(QWidget* AOwner) : TUiGraphicImageControl(AOwner)
{
    SetControlStyle(ControlStyle() | csOpaque | csReplicatable);
    resize(150, 150);
}

int TUiCustomGradient::StyleOf(TUiGradDirection Direction)
{
    // Indexed by the direction's ordinal, which must be 0 to 5; ordinal 1, for example, gives
    // style 5. A change in the enumeration's order needs the same change here.
    static const int styles[] = {1, 5, 2, 6, 3, 4};
    return styles[Direction];
}

void TUiCustomGradient::SetStartColor(TColor Value)
{
    if (FStartColor == Value)
        return;
    FStartColor = Value;
    UpdateControlCanvas();
}

void TUiCustomGradient::SetEndColor(TColor Value)
{
    if (FEndColor == Value)
        return;
    FEndColor = Value;
    UpdateControlCanvas();
}

void TUiCustomGradient::SetColorWidth(int Value)
{
    if (Value <= 0 || FColorWidth == Value)
        return;
    FColorWidth = Value;
    UpdateControlCanvas();
}

void TUiCustomGradient::SetDirection(TUiGradDirection Value)
{
    if (FDirection == Value)
        return;
    FDirection = Value;
    UpdateControlCanvas();
}

void TUiCustomGradient::SetSwapColors(bool Value)
{
    if (FSwapColors == Value)
        return;
    FSwapColors = Value;
    UpdateControlCanvas();
}

void TUiCustomGradient::Paint()
{
    TColor a = FStartColor, b = FEndColor;
    // Only the local copies are swapped, so the start and end colour properties keep what was set.
    if (FSwapColors)
        std::swap(a, b);
    DrawGradientExt(GetBitmapCanvas(), ClientRect(), a, b, StyleOf(FDirection), FColorWidth);
    TUiGraphicImageControl::Paint();
}

void TUiCustomGradient::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TUiGraphicImageControl::MouseDown(Button, Shift, X, Y);
    if (!FFormDrag || Button != mbLeft)
        return;
    QWidget* owner = GetOwnerControl(this);
    if (!owner)
        return;
    QWindow* window = owner->windowHandle();
    // When the window system accepts the move it follows the mouse itself, so FDragging stays
    // false and MouseMove leaves the window alone.
    if (window && window->startSystemMove())
        return;
    FDragging = true;
    // Kept in screen coordinates, because the control moves along with the window and local ones
    // would shift under the mouse.
    FDragStart = mapToGlobal(QPoint(X, Y));
    FWindowStart = owner->pos();
}

void TUiCustomGradient::MouseMove(TShiftState Shift, int X, int Y)
{
    TUiGraphicImageControl::MouseMove(Shift, X, Y);
    if (!FDragging)
        return;
    // The offset is taken from the start of the drag, so rounding or lost moves do not add up: a
    // window at (100, 100) pressed at (150, 120) goes to (110, 105) when the mouse reaches (160,
    // 125).
    if (QWidget* owner = GetOwnerControl(this))
        owner->move(FWindowStart + (mapToGlobal(QPoint(X, Y)) - FDragStart));
}

void TUiCustomGradient::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    FDragging = false;
    TUiGraphicImageControl::MouseUp(Button, Shift, X, Y);
}
