#include "app/design/LeastScreen.h"

#include <QLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace design {

QSize LeastScreenRoom()
{
    return kLeastScreen - kUsualFrame;
}

bool KeepWithinLeastScreen(QWidget* window)
{
    QLayout* layout = window->layout();
    if (layout == nullptr)
        return false;
    layout->invalidate();
    const QSize room = LeastScreenRoom();
    const QSize least = layout->totalMinimumSize();
    if (least.width() <= room.width() && least.height() <= room.height())
        return false;
    // The size the window opens at: the one it was given, else the one its layout prefers (a
    // scroll area alone would prefer a small one).
    const QSize opens = window->testAttribute(Qt::WA_Resized)
                            ? window->size()
                            : layout->totalSizeHint().expandedTo(least);

    // A menu bar belongs to the window, not to what scrolls under it.
    QWidget* menu = layout->menuBar();
    if (menu != nullptr)
        layout->setMenuBar(nullptr);
    auto* area = new QScrollArea(window);
    area->setObjectName(window->objectName() + QStringLiteral("ScrollArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto* controls = new QWidget;
    controls->setObjectName(window->objectName() + QStringLiteral("Controls"));
    // Taking the layout moves its controls onto the new widget, the window's own layout then
    // being empty.
    controls->setLayout(layout);
    area->setWidget(controls);
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    if (menu != nullptr)
        outer->setMenuBar(menu);
    outer->addWidget(area);

    const int menuHeight = menu != nullptr ? menu->sizeHint().height() : 0;
    window->setMinimumSize(least.boundedTo(room).expandedTo(QSize(0, menuHeight)).boundedTo(room));
    window->resize(opens.expandedTo(window->minimumSize()));
    return true;
}

} // namespace design
