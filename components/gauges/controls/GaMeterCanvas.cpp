/*
 * Keeps a meter's painted face in a picture and copies from it on paint events. Invalidate only
 * marks the picture stale; paintEvent calls Refresh, which renews it through Paint, while
 * DrawOnCanvas changes a part of a current picture. FCanvas points at a painter only while one of
 * these is drawing, and FDirty and FPainting decide whether a repaint is due and allowed.
 */
#include "components/gauges/controls/GaMeterCanvas.h"

#include "platform/Colors.h"
#include "platform/DeviceImage.h"

#include <QPaintEvent>
#include <QPainter>

TGaAnalogMeter::TGaAnalogMeter(QWidget* AOwner, const TMeterFace& Face) : TGaAnalogGControl(AOwner), FFace(Face)
{
    FFontUnit.SetName(QStringLiteral("System"));
    FFontUnit.SetSize(10);
    FFontUnit.SetColor(platform::clBlack);
    FBevelInner.SetStyle(TBevelStyle::bsLowered);
    FBevelInner.SetSpacing(5);
    FBevelInner.SetWidth(2);
    FBevelInner.SetBevelLine(blInner);
    FBevelOuter.SetSpacing(5);
    FBevelOuter.SetWidth(2);
    FBevelOuter.SetBevelLine(blOuter);
    FBevelOuter.Change();
}

void TGaAnalogMeter::Loaded()
{
    const TNotifyEvent toParamChange = [this](QObject* sender) { ParamChange(sender); };
    // Attached only now, so bevel settings made in the constructor do not reach ParamChange.
    FBevelInner.OnChange = toParamChange;
    FBevelOuter.OnChange = toParamChange;
    TGaAnalogGControl::Loaded();
}

void TGaAnalogMeter::SetAutoSize(bool Value)
{
    FAutoSize = Value;
    RepaintUnlessUpdating();
}

void TGaAnalogMeter::SetFontUnit(const platform::Font& Value)
{
    FFontUnit.Assign(Value);
    RepaintUnlessUpdating();
}

void TGaAnalogMeter::SetOptions(int Value)
{
    FOptions = Value;
    RepaintUnlessUpdating();
}

void TGaAnalogMeter::ParamChange(QObject* Sender)
{
    TGaAnalogGControl::ParamChange(Sender);
    RepaintUnlessUpdating();
}

void TGaAnalogMeter::Invalidate()
{
    FDirty = true;
    update();
}

void TGaAnalogMeter::setVisible(bool visible)
{
    TGaAnalogGControl::setVisible(visible);
    FVisible = visible;
    if (visible)
        PointerFlash();
    else
        DelControl(this);
}

// The second pass costs little when the size held, as RefreshOnce returns early for a current
// picture of the right size.
void TGaAnalogMeter::Refresh()
{
    // A meter that sizes itself in Paint is painted once more at its new size.
    for (int pass = 0; pass < 2; ++pass)
        RefreshOnce();
}

void TGaAnalogMeter::RefreshOnce()
{
    const qreal ratio = platform::WidgetRatio(this);
    if (!FDirty && platform::FitsDevice(FImage, size(), ratio))
        return;
    // The picture stays stale here, so a later call can still renew it, once the updates have
    // ended or the meter has a size.
    if (UpdateCount() > 0 || FPainting || width() < 1 || height() < 1)
        return;
    FPainting = true;
    // A windowless control shows its owner's face around what it paints.
    // At the screen's resolution; kept otherwise: no fresh pages per paint.
    if (!platform::FitsDevice(FImage, size(), ratio))
        FImage = platform::DeviceImage(size(), ratio);
    FImage.fill(platform::ToQColor(platform::clBtnFace));
    // Cleared before Paint, so that an Invalidate made during the painting marks the picture stale
    // again.
    FDirty = false;
    {
        QPainter p(&FImage);
        FCanvas = &p;
        Paint();
        FCanvas = nullptr;
    }
    FPainting = false;
    // Paint may have resized the meter (AutoSize); the next paint event catches up.
    if (platform::LogicalSize(FImage) != size())
        FDirty = true;
}

void TGaAnalogMeter::DrawOnCanvas(const QRect& Area, const std::function<void()>& Draw)
{
    if (FPainting && FCanvas) {
        Draw(); // inside Paint: the face's own painter
        return;
    }
    // With a stale picture nothing is drawn: the full Paint still to come covers it.
    if (!CanvasReady())
        return;
    QPainter p(&FImage);
    FCanvas = &p;
    Draw();
    FCanvas = nullptr;
    update(Area);
}

void TGaAnalogMeter::paintEvent(QPaintEvent* event)
{
    Refresh();
    if (FImage.isNull())
        return;
    QPainter w(this);
    // Only the exposed part is copied; DeviceRect turns it into the picture's own pixels, which
    // differ from widget units on scaled screens.
    w.drawImage(event->rect(), FImage, platform::DeviceRect(FImage, event->rect()));
}

void TGaAnalogMeter::resizeEvent(QResizeEvent* event)
{
    TGaAnalogGControl::resizeEvent(event);
    FDirty = true;
}
