/*
 * Builds controls and timers for a window designed in code, each a child of the object passed in,
 * so Qt deletes it with that parent. Combo and Grid take name and geometry from Place and then add
 * what is their own.
 */
#include "app/design/FormDesign.h"

#include "app/design/DropDown.h"
#include "components/grid/core/Progrid.h"

#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace design {

QTimer* Timer(QObject* owner, const char* name, int intervalMs)
{
    auto* timer = new QTimer(owner);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(intervalMs);
    return timer;
}

QComboBox* Combo(QWidget* parent, const char* name, const QRect& geometry,
                 const QStringList& items, int current)
{
    auto* combo = Place<QComboBox>(parent, name, geometry);
    BoundedDropDown(combo);
    combo->addItems(items);
    // Comes after the items: the first item added to an empty list becomes current by itself, so a
    // `current` of -1 set earlier would be lost.
    combo->setCurrentIndex(current);
    return combo;
}

QWidget* Page(QTabWidget* pages, const char* name, const QString& title)
{
    auto* page = new QWidget(pages);
    page->setObjectName(QString::fromLatin1(name));
    pages->addTab(page, title);
    return page;
}

void HidePageTabs(QTabWidget* pages)
{
    pages->tabBar()->hide();
    pages->tabBar()->setFocusPolicy(Qt::NoFocus);
    pages->setFocusPolicy(Qt::NoFocus);
}

TProStringGrid* Grid(QWidget* parent, const char* name, const QRect& geometry, int cols, int rows)
{
    auto* grid = Place<TProStringGrid>(parent, name, geometry);
    grid->SetColCount(cols);
    grid->SetRowCount(rows);
    return grid;
}

} // namespace design
