#pragma once
// Clicks and keys delivered to a widget's top-level window as the window system delivers them:
// through the application's window-system queue, so a window a modal one blocks drops them, and
// shortcuts and menu-bar keys act as they do for a user. Tests that use this link Qt6::Test.
#include <QPoint>
#include <QScrollArea>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace testsupport {

// A left click at the centre of `w`, delivered to its window. A control inside a scroll area
// (a window larger than its screen) is first scrolled into view, as a user would.
inline void ClickThroughWindow(QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p))
            area->ensureWidgetVisible(w, 0, 0);
    QWidget* top = w->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {},
                      w->mapTo(top, w->rect().center()));
}

// Whether a modal window blocks `w`'s window: it does unless no window is modal or the modal
// window is among its parents (transient parents included).
inline bool BlockedByModal(const QWidget* w)
{
    const QWindow* own = w->window()->windowHandle();
    QWindow* modal = QGuiApplication::modalWindow();
    return !own || (modal && modal != own && !modal->isAncestorOf(own, QWindow::IncludeTransients));
}

} // namespace testsupport
