/*
 * Builds each input event on the stack and hands it over with sendEvent, so the widget's handlers
 * have run by the time a call returns, with no turn of the event loop between.
 */
#pragma once
// Mouse and key events sent straight to a widget, and waiting for a window to be shown.
#include "support/EventLoop.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace testsupport {

inline void SendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint at,
                      Qt::MouseButtons held = Qt::NoButton, Qt::KeyboardModifiers mods = {})
{
    // Qt's held buttons include the one that causes a press but not the one that causes a release:
    // a left press with nothing else held carries left, its release carries none.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
        held |= button;
    QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, mods);
    QApplication::sendEvent(w, &event);
}

inline void Press(QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton)
{
    SendMouse(w, QEvent::MouseButtonPress, b, at);
}

inline void Release(QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton)
{
    SendMouse(w, QEvent::MouseButtonRelease, b, at);
}

// A move has no causing button; with left held by default it is a drag step, and Qt::NoButton
// makes it a hover.
inline void Move(QWidget* w, QPoint at, Qt::MouseButtons held = Qt::LeftButton)
{
    SendMouse(w, QEvent::MouseMove, Qt::NoButton, at, held);
}

inline void Enter(QWidget* w)
{
    QEnterEvent event(QPointF(1, 1), QPointF(w->mapToGlobal(QPoint(1, 1))),
                      QPointF(w->mapToGlobal(QPoint(1, 1))));
    QApplication::sendEvent(w, &event);
}

inline void Leave(QWidget* w)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(w, &event);
}

inline void Key(QWidget* w, QEvent::Type type, int key, const QString& text = QString())
{
    QKeyEvent event(type, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &event);
}

inline bool ShowAndWait(QWidget* w)
{
    w->show();
    // The handle is null while the widget has no native window of its own, so it is tested before
    // isExposed().
    return WaitUntil([w] { return w->windowHandle() && w->windowHandle()->isExposed(); });
}

} // namespace testsupport
