#include "app/design/LeastScreen.h"

#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

namespace design {

QSize LeastScreenRoom(const QWidget* window)
{
    const QScreen* screen = window != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    QSize least = kLeastScreen;
    if (screen != nullptr && !screen->availableGeometry().isEmpty())
        least = least.boundedTo(screen->availableGeometry().size());
    return least - kUsualFrame;
}

bool KeepWithinLeastScreen(QWidget* window)
{
    QLayout* layout = window->layout();
    if (layout == nullptr)
        return false;
    layout->invalidate();
    const QSize room = LeastScreenRoom(window);
    const QSize least = layout->totalMinimumSize();
    if (least.width() <= room.width() && least.height() <= room.height())
        return false;
    // The size the window opens at: the one it was given, else the one its layout prefers (a
    // scroll area alone would prefer a small one).
    const QSize opens = window->testAttribute(Qt::WA_Resized)
                            ? window->size()
                            : layout->totalSizeHint().expandedTo(least);

    auto* area = new QScrollArea(window);
    area->setObjectName(window->objectName() + QStringLiteral("ScrollArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        // A main window lays out its menu, tool and status bars itself, around its central
        // widget: only that scrolls. Its own layout stays where it is, since the main window
        // paints its parts through it.
        QWidget* central = main->takeCentralWidget();
        if (central != nullptr)
            area->setWidget(central);
        main->setCentralWidget(area);
    } else {
        // A menu bar belongs to the window, not to what scrolls under it.
        QWidget* menu = layout->menuBar();
        if (menu != nullptr)
            layout->setMenuBar(nullptr);
        auto* controls = new QWidget;
        controls->setObjectName(window->objectName() + QStringLiteral("Controls"));
        // Taking the layout moves its controls onto the new widget, the window's own layout
        // then being empty.
        controls->setLayout(layout);
        area->setWidget(controls);
        auto* outer = new QVBoxLayout(window);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->setSpacing(0);
        if (menu != nullptr)
            outer->setMenuBar(menu);
        outer->addWidget(area);
    }

    // A scroll bar one way takes room the other way: the controls that fit across must still fit
    // beside it.
    const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    QSize kept = least;
    if (least.height() > room.height())
        kept.rwidth() += bar;
    if (least.width() > room.width())
        kept.rheight() += bar;
    // The least the window was given (its design size) stays, as far as the room allows.
    window->setMinimumSize(kept.expandedTo(window->minimumSize()).boundedTo(room));
    window->resize(opens.expandedTo(window->minimumSize()));
    return true;
}

} // namespace design
