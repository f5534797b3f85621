/*
 * Passes setting changes up to an owner's handler and gives both control bases a nested update
 * counter. While the counter is above zero, Change does nothing. The two bases differ at the final
 * EndUpdate: the graphic control runs Change and so ParamChange, while the custom control only
 * repaints, so a ParamChange held back during its batch is not made up for later.
 */
#include "components/gauges/base/_gclass.h"

#include <QContextMenuEvent>
#include <stdexcept>

void TGaPersistent::Change()
{
    if (OnChange)
        OnChange(this);
}

// Forwards the nested object as sender, where Change would name this object.
void TGaPersistent::ChangeObject(QObject* Sender)
{
    if (OnChange)
        OnChange(Sender);
}

void TGaPersistent::Assign(const TGaPersistent& Source)
{
    throw std::invalid_argument(QStringLiteral("Cannot assign a %1 to a %2")
                                    .arg(Source.metaObject()->className(),
                                         metaObject()->className())
                                    .toStdString());
}

namespace {

// popup() returns at once, without waiting for a choice. With no menu the event is ignored, so Qt
// offers it to the parent widget.
void ShowPopup(QWidget* control, QMenu* menu, QContextMenuEvent* event)
{
    if (menu) {
        menu->popup(event->globalPos());
        event->accept();
    } else {
        event->ignore();
    }
    (void)control;
}

} // namespace

TGaGraphicControl::TGaGraphicControl(QWidget* AOwner) : QWidget(AOwner)
{
    setFocusPolicy(Qt::NoFocus);
}

void TGaGraphicControl::BeginUpdate()
{
    ++FUpdateCount;
}

void TGaGraphicControl::EndUpdate()
{
    // A surplus EndUpdate is held at zero, so it cannot cancel a later BeginUpdate, but it still
    // notifies.
    if (--FUpdateCount < 0)
        FUpdateCount = 0;
    if (FUpdateCount == 0)
        Change();
}

void TGaGraphicControl::Invalidate()
{
    update();
}

void TGaGraphicControl::Change()
{
    if (FUpdateCount == 0)
        ParamChange(this);
}

void TGaGraphicControl::ParamChange(QObject*)
{
}

void TGaGraphicControl::contextMenuEvent(QContextMenuEvent* event)
{
    ShowPopup(this, PopupMenu, event);
}

TGaCustomControl::TGaCustomControl(QWidget* AOwner) : QWidget(AOwner)
{
    setFocusPolicy(Qt::StrongFocus);
}

void TGaCustomControl::BeginUpdate()
{
    ++FUpdateCount;
}

void TGaCustomControl::EndUpdate()
{
    if (--FUpdateCount < 0)
        FUpdateCount = 0;
    if (FUpdateCount == 0)
        Invalidate();
}

void TGaCustomControl::Invalidate()
{
    update();
}

void TGaCustomControl::Change()
{
    if (FUpdateCount == 0)
        ParamChange(this);
}

void TGaCustomControl::ParamChange(QObject*)
{
}

void TGaCustomControl::contextMenuEvent(QContextMenuEvent* event)
{
    ShowPopup(this, PopupMenu, event);
}
