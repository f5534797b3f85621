#include "app/design/AspectBox.h"

#include <QResizeEvent>
#include <algorithm>

namespace design {

AspectBox::AspectBox(QWidget* child, QSize shape, QWidget* parent)
    : QWidget(parent), child(child), shape(shape.expandedTo(QSize(1, 1)))
{
    child->setParent(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize AspectBox::sizeHint() const
{
    return shape.expandedTo(child->minimumSize());
}

QSize AspectBox::minimumSizeHint() const
{
    // The child's least width at its own proportions; a least height of the child alone would
    // make the box far wider than the child could use.
    const QSize least = child->minimumSize();
    const int width = std::max(least.width(), least.height() * shape.width() / shape.height());
    return QSize(width, width * shape.height() / shape.width());
}

QRect AspectBox::Place(const QRect& room, QSize shape)
{
    QSize size = shape.scaled(room.size(), Qt::KeepAspectRatio);
    QRect place(QPoint(0, 0), size);
    place.moveCenter(room.center());
    return place;
}

void AspectBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    child->setGeometry(Place(rect(), shape));
}

} // namespace design
