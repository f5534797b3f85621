/*
 * Sets the file list's shortcut table to its default keys or empties it, and turns wheel events on
 * a control into key presses through an event filter. The filter is installed on construction and
 * stays until Restore.
 */
#include "components/files/Riredavevirazu28ShortCuts.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWheelEvent>

void TFbFileListShortCuts::SetDefaults()
{
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    scCopy = ShortCut(Qt::Key_C, ctrl);
    scPaste = ShortCut(Qt::Key_V, ctrl);
    scCut = ShortCut(Qt::Key_X, ctrl);
    scOpen = ShortCut(Qt::Key_O, ctrl);
    scView = ShortCut(Qt::Key_F, ctrl);
    scNewFolder = ShortCut(Qt::Key_N, ctrl);
    scSelectAll = ShortCut(Qt::Key_A, ctrl);
    scDelete = ShortCut(Qt::Key_Delete);
    scBack = ShortCut(Qt::Key_Backspace);
    scRename = ShortCut(Qt::Key_F2);
    scFindFile = ShortCut(Qt::Key_F3);
    scRefresh = ShortCut(Qt::Key_F5);
    Actions = TFbListViewActions::All();
}

void TFbFileListShortCuts::ClearAll()
{
    // Zero is the "no key" value.
    scCopy = scPaste = scCut = scOpen = scView = scNewFolder = scSelectAll = scDelete = scBack =
        scRename = scFindFile = scRefresh = 0;
    Actions = TFbListViewActions();
}

TNewWindowProc::TNewWindowProc(QWidget* Control) : control_(Control)
{
    if (control_)
        control_->installEventFilter(this);
}

TNewWindowProc::~TNewWindowProc()
{
    Restore();
}

void TNewWindowProc::Restore()
{
    // control_ is a QPointer and turns null if the control is destroyed first. Clearing it below
    // lets the destructor call Restore again without effect.
    if (control_)
        control_->removeEventFilter(this);
    control_ = nullptr;
}

bool TNewWindowProc::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != control_ || event->type() != QEvent::Wheel)
        return false;
    const auto* wheel = static_cast<QWheelEvent*>(event);
    const int key = wheel->angleDelta().y() > 0 ? Qt::Key_Up : Qt::Key_Down;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(control_, &press);
    // The wheel event ends here; passed on, it could also scroll the control.
    return true;
}
