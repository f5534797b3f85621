/*
 * Fills its whole area with the gradient on each paint event and passes mouse events on to the
 * handlers. The constructor opens an update that Loaded closes, so Loaded has to run once after
 * construction.
 */
#include "components/gauges/controls/Gagradient.h"

#include <QMouseEvent>
#include <QPainter>

using namespace platform;

TGaGradient::TGaGradient(QWidget* AOwner) : TGaGraphicControl(AOwner), FGradSettings(std::make_unique<TGaGradSettings>())
{
    BeginUpdate();
    resize(50, 50);
}

TGaGradient::~TGaGradient()
{
    // The handler holds this, so it is removed before the control is taken apart.
    FGradSettings->OnChange = nullptr;
}

void TGaGradient::Loaded()
{
    // A second call would close an update that was never opened.
    if (FLoaded)
        return;
    FLoaded = true;
    FGradSettings->OnChange = [this](QObject* sender) { ParamChange(sender); };
    EndUpdate();
}

void TGaGradient::ParamChange(QObject* Sender)
{
    TGaGraphicControl::ParamChange(Sender);
    Invalidate();
}

void TGaGradient::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    GaGradFill(canvas, rect(), FGradSettings->ColorFrom(), FGradSettings->ColorTo(), FGradSettings->Style());
}

void TGaGradient::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (OnMouseDown)
        OnMouseDown(this, MouseButtonOf(event->button()), ShiftStateOf(event->modifiers(), event->buttons()), p.x(),
                    p.y());
}

void TGaGradient::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // Releasing outside the area gives OnMouseUp alone; inside, OnClick comes first.
    if (event->button() == Qt::LeftButton && rect().contains(p) && OnClick)
        OnClick(this);
    if (OnMouseUp)
        OnMouseUp(this, MouseButtonOf(event->button()), ShiftStateOf(event->modifiers(), event->buttons()), p.x(),
                  p.y());
}

void TGaGradient::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends the double click in place of the second press, so that press is reported here.
    mousePressEvent(event);
    if (event->button() == Qt::LeftButton && OnDblClick)
        OnDblClick(this);
}
