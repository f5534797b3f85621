/*
 * Shows a standard icon on a label of fixed size; the overload with coordinates calls the other,
 * then moves the label.
 */
#include "app/design/DialogIcon.h"

#include <QLabel>

namespace design {

QLabel* PlaceIcon(QWidget* parent, const char* name, QStyle::StandardPixmap icon)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFixedSize(32, 32);
    // The style comes from the parent, which therefore must not be null.
    label->setPixmap(parent->style()->standardIcon(icon).pixmap(32, 32));
    return label;
}

QLabel* PlaceIcon(QWidget* parent, const char* name, QStyle::StandardPixmap icon, int x, int y)
{
    QLabel* label = PlaceIcon(parent, name, icon);
    label->move(x, y);
    return label;
}

} // namespace design
