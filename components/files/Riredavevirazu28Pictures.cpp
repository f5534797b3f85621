// The list's own pictures: the parent-folder row and the header's sort arrows, drawn in code.
#include "components/files/Riredavevirazu28.h"

#include "platform/ShellInfo.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// A folder with an arrow pointing up and to the left, at any size.
QPixmap ParentPicture(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size / 16.0;
    p.scale(s, s);
    p.setPen(QPen(QColor(0x9a, 0x7b, 0x1c), 1.0 / s * 0.9));
    p.setBrush(QColor(0xf0, 0xc8, 0x48));
    p.drawRect(QRectF(1.5, 5.5, 13, 8.5));
    p.drawRect(QRectF(1.5, 4.0, 5, 1.5));
    QPainterPath arrow;
    arrow.moveTo(8, 2);
    arrow.lineTo(11.5, 5.5);
    arrow.lineTo(9.5, 5.5);
    arrow.lineTo(9.5, 10.5);
    arrow.lineTo(6.5, 10.5);
    arrow.lineTo(6.5, 5.5);
    arrow.lineTo(4.5, 5.5);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(0x10, 0x40, 0x10), 1.0 / s * 0.9));
    p.setBrush(QColor(0x30, 0xa0, 0x30));
    p.drawPath(arrow);
    return pm;
}

} // namespace

QPixmap TFbFilelistView28::ArrowPicture(bool descending)
{
    QPixmap pm(8, 8);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x60, 0x60, 0x60));
    const QPolygonF up{{1, 6}, {7, 6}, {4, 2}};
    const QPolygonF down{{1, 2}, {7, 2}, {4, 6}};
    p.drawPolygon(descending ? down : up);
    return pm;
}

// The parent-folder picture joins the shared icon list once per process, so every list finds
// it at the same index.
int TFbFilelistView28::SharedParentImageIndex()
{
    static const int index = [] {
        QIcon icon;
        icon.addPixmap(ParentPicture(16));
        icon.addPixmap(ParentPicture(32));
        return platform::AddSystemIcon(icon);
    }();
    return index;
}
