/*
 * Draws a round knob that fills the whole control and can turn through several revolutions. The
 * data path is that of the rotary dial: a settings change or resize makes the face due, Paint
 * rebuilds it and keeps a copy without pointer, and DrawPointer puts the turned pointer on that
 * copy for each value. A mouse press sets the starting angles, and each slide adds its movement,
 * so whole turns add up. Because the knob starts at the control's corner, mouse positions need no
 * shift.
 */
#include "components/gauges/controls/Gageardial.h"

#include "components/gauges/base/_gaprocGeometry.h"
#include "components/gauges/base/_gclassBevelPaint.h"
#include "platform/DeviceImage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>

TGaGearDial::TGaGearDial(QWidget* AOwner) : TGaAnalogCControl(AOwner)
{
    FBevelGearDial.SetColorShadowFrom(platform::clBtnHighlight);
    FBevelGearDial.SetColorShadowTo(platform::clBtnShadow);
    FBevelGearDial.SetBevelLine(blOuter);
    FBevelGearDial.SetPenColor(platform::clBtnShadow);
    FBevelGearDial.SetSpacing(1);
    FBevelGearDial.SetGradientBorder(true);
    SetColorFocus(platform::clLime);
    SetColorNonFocus(platform::clGreen);
    // Painted whole by the control itself: the background is never erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(100, 100);
}

TGaGearDial::~TGaGearDial() = default;

void TGaGearDial::Loaded()
{
    FBevelGearDial.OnChange = [this](QObject* s) { ParamChange(s); };
    TGaAnalogCControl::Loaded();
}

void TGaGearDial::ParamChange(QObject* Sender)
{
    TGaAnalogCControl::ParamChange(Sender);
    // Without the flag, CanvasImage would return the old picture for an unchanged size and the new
    // settings would not show.
    FDirty = true;
    Invalidate();
}

// A refused sweep leaves the old one in place and causes no repaint.
void TGaGearDial::SetRotAngle(int Value)
{
    // A sweep of 0 or less would divide by zero when turning.
    if (Value == FRotAngle || Value <= 0)
        return;
    FRotAngle = Value;
    ParamChange(this);
}

void TGaGearDial::SetStartAngle(int Value)
{
    if (Value == FStartAngle)
        return;
    FStartAngle = Value;
    ParamChange(this);
}

void TGaGearDial::SetPointerType(TDialPointer Value)
{
    if (Value == FPointerType)
        return;
    FPointerType = Value;
    Change();
}

void TGaGearDial::SetPointerSize(int Value)
{
    if (Value == FPointerSize)
        return;
    // Takes effect with the next full paint, the only place where the pointer's base points are
    // built from it.
    FPointerSize = Value;
    Change();
}

// The longer side wins: 120 by 80 becomes 120 by 120. The first pass returns early because the
// nested call, already square, sets the mask and the dirty flag for the final size.
void TGaGearDial::resizeEvent(QResizeEvent* event)
{
    TGaAnalogCControl::resizeEvent(event);
    if (width() != height()) {
        const int side = std::max(width(), height());
        resize(side, side); // comes back here square
        return;
    }
    // The mask takes the corners out of the window, for the mouse as well as for the picture.
    setMask(QRegion(0, 0, width(), height(), QRegion::Ellipse));
    FDirty = true;
}

const QImage& TGaGearDial::CanvasImage()
{
    if (FDirty || !platform::FitsDevice(FCanvas, size(), platform::WidgetRatio(this)))
        Paint();
    return FCanvas;
}

void TGaGearDial::paintEvent(QPaintEvent*)
{
    if (UpdateCount() > 0)
        return;
    QPainter p(this);
    p.drawImage(0, 0, CanvasImage());
}

void TGaGearDial::Paint()
{
    FDirty = false;
    // At the screen's resolution; everything below counts in points.
    FCanvas = platform::DeviceImage(size().expandedTo(QSize(1, 1)), platform::WidgetRatio(this));
    // The control promises to paint every pixel itself, so the corners the round bevel leaves free
    // need a colour too.
    FCanvas.fill(Qt::white);
    // One point less than the control each way, 99 for a size of 100, but at least 1.
    const QSize b = (size() - QSize(1, 1)).expandedTo(QSize(1, 1));
    {
        // This painter ends with its block, before the picture is copied and DrawPointer opens
        // another painter on it.
        QPainter C(&FCanvas);
        QRect r(QPoint(0, 0), b);
        GaSBevelPaintRoundBevel(FBevelGearDial, C, r);
    }
    // At the default size 99 / 13 is 7, which is cut to the maximum of 6.
    FPointerRadius = std::clamp(b.width() / 13, 2, FMaxPointerRadius);
    FCanDrawPointer = b.width() >= 11;
    FKnob = FCanDrawPointer ? FCanvas.copy(platform::DeviceRect(FCanvas, QRect(QPoint(0, 0), b))) : QImage();
    const int cx = b.width() / 2;
    // The control is square, so half the width serves for both coordinates.
    FKnobCenter = QPoint(cx, cx);
    const int t = FBevelGearDial.TotalWidth(), s = FPointerSize;
    // The bevel's width t pushes the pointer inwards, off the rim. With cx 49, t 4 and size 8 the
    // tip is (49,4), the corners (53,12) and (45,12), the line end (49,12).
    const QPoint base[5] = {{cx, t}, {cx + s / 2, t + s}, {cx - s / 2, t + s}, {cx, t}, {cx, t + s}};
    for (int i = 0; i < 5; ++i)
        FPointerBase.P[i] = GaRotate(base[i], FKnobCenter, true, float(FStartAngle));
    // With t 4 and radius 6 the dot's centre lies at 11 and its edge at 5, one point inside the
    // bevel.
    FDotCenter = GaRotate(QPoint(cx, t + FPointerRadius + 1), FKnobCenter, true, float(FStartAngle));
    SlideArea = QRect(QPoint(0, 0), b);
    RoundArea = true;
    DrawPointer();
}

TColor TGaGearDial::PointerColor() const
{
    if (!isEnabled())
        return platform::clBtnShadow;
    return hasFocus() ? ColorFocus() : ColorNonFocus();
}

// Draws only onto a face that is still valid; one that is due gets the current value at the end of
// Paint.
void TGaGearDial::ValueChange()
{
    TGaAnalogCControl::ValueChange();
    if (!isVisible() || !FCanDrawPointer || FDirty || platform::LogicalSize(FCanvas) != size())
        return;
    DrawPointer();
    update(QRect(QPoint(0, 0), platform::LogicalSize(FKnob)));
}

void TGaGearDial::DrawPointer()
{
    if (!FCanDrawPointer || FCanvas.isNull())
        return;
    QImage T = FKnob.copy();
    // With the default sweep of 3600, a value halfway gives 1800 degrees. That is five full turns,
    // so the pointer stands exactly where it does at the start of the range; at 550 thousandths it
    // points the opposite way.
    const float angle = std::clamp(float(SignalSettings().GetPPT(Value())) * FRotAngle / 1000.0f, 0.0f, float(FRotAngle));
    // While sliding the mouse's own angle goes on: snapping it to the digit would swallow every
    // movement finer than one digit, and a slow turn would never move the value.
    if (!Sliding())
        FPointerAngle = angle;
    TDialPointerPoints pts;
    for (int i = 0; i < 5; ++i)
        pts.P[i] = GaRotate(FPointerBase.P[i], FKnobCenter, true, angle);
    const QPoint dot = GaRotate(FDotCenter, FKnobCenter, true, angle);
    {
        QPainter k(&T);
        k.setRenderHint(QPainter::Antialiasing, true);
        GaDrawDialPointer(k, FPointerType, pts, dot, FPointerRadius, PointerColor());
    }
    QPainter C(&FCanvas);
    C.drawImage(0, 0, T);
}

void TGaGearDial::mousePressEvent(QMouseEvent* event)
{
    FSlideAngle = GaGetAngle(FKnobCenter, event->position().toPoint());
    // A slide starts from where the value is, whatever moved it since the last one.
    FPointerAngle = std::clamp(float(SignalSettings().GetPPT(Value())) * FRotAngle / 1000.0f, 0.0f, float(FRotAngle));
    // Both angles are set before the base handler sees the press, so a slide begun from it works
    // with fresh ones.
    TGaAnalogCControl::mousePressEvent(event);
}

void TGaGearDial::MouseSlide(Qt::KeyboardModifiers Shift, int X, int Y, QPoint Old)
{
    TGaAnalogCControl::MouseSlide(Shift, X, Y, Old);
    // Each step is added to the running angle, so passing the bottom again and again keeps
    // counting up to the sweep. With 3600 degrees over a range of 1000, one full turn moves the
    // value by 100 digits.
    GaDialTurn(FPointerAngle, FSlideAngle, GaGetAngle(FKnobCenter, QPoint(X, Y)), FRotAngle);
    SetDigit(GaDialDigit(FPointerAngle, FRotAngle, SignalSettings()));
}
