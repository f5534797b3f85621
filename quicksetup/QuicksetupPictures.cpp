/*
 * Paints small schematic pictures with QPainter and returns each as a pixmap of its own. Every
 * picture function fills a new pixmap, opens a painter on it and draws in fixed pixel coordinates,
 * so a changed size means changed coordinates too. The two pictures with axes share a helper that
 * sets the painter's pen, so the curve's pen has to be chosen after it.
 */
#include "quicksetup/QuicksetupPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace qspictures {

namespace {

// A new QPixmap has undefined pixels, so it is filled before anything is painted on it.
QPixmap BlankPixmap(int w, int h)
{
    QPixmap pixmap(w, h);
    pixmap.fill(Qt::white);
    return pixmap;
}

// The arrowheads reach 8 pixels back along each axis and 4 to either side.
void Axes(QPainter& p, const QRect& r)
{
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(r.bottomLeft(), r.topLeft());
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topLeft(), r.topLeft() + QPoint(-4, 8));
    p.drawLine(r.topLeft(), r.topLeft() + QPoint(4, 8));
    p.drawLine(r.bottomRight(), r.bottomRight() + QPoint(-8, -4));
    p.drawLine(r.bottomRight(), r.bottomRight() + QPoint(-8, 4));
}

} // namespace

QPixmap VfCurve(bool voltageOnly, bool chinese)
{
    QPixmap pixmap = BlankPixmap(300, 220);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect r(40, 20, 240, 160);
    Axes(p, r);
    // Corner points (frequency, voltage) in fractions of the axes.
    const QPointF four[] = {{0.08, 0.12}, {0.3, 0.35}, {0.55, 0.62}, {0.8, 0.9}, {0.95, 0.9}};
    const QPointF three[] = {{0.08, 0.12}, {0.35, 0.4}, {0.75, 0.9}, {0.95, 0.9}};
    const QPointF* pts = voltageOnly ? four : three;
    // The last point only ends the flat top, so there is one point more than corners: 5 for four
    // corners, 4 for three.
    const int count = voltageOnly ? 5 : 4;
    QPainterPath path;
    for (int i = 0; i < count; ++i) {
        // Pixel y grows downwards, so the voltage is subtracted from the bottom. With left 40 and
        // bottom 179, the point (0.8, 0.9) lands at (232, 35).
        const QPointF at(r.left() + pts[i].x() * r.width(), r.bottom() - pts[i].y() * r.height());
        i == 0 ? path.moveTo(at) : path.lineTo(at);
    }
    p.setPen(QPen(QColor(0, 90, 200), 2));
    p.drawPath(path);
    p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    // The last point has the same voltage as the one before and is no corner, so it gets no guide
    // lines.
    for (int i = 0; i < count - 1; ++i) {
        const QPointF at(r.left() + pts[i].x() * r.width(), r.bottom() - pts[i].y() * r.height());
        p.drawLine(at, QPointF(at.x(), r.bottom()));
        p.drawLine(at, QPointF(r.left(), at.y()));
    }
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, 120, 18), Qt::AlignLeft,
               chinese ? QStringLiteral("電壓 V") : QStringLiteral("Voltage"));
    p.drawText(QRect(180, 192, 120, 18), Qt::AlignRight,
               chinese ? QStringLiteral("頻率 Hz") : QStringLiteral("Frequency"));
    return pixmap;
}

QPixmap MotorPoles()
{
    QPixmap pixmap = BlankPixmap(140, 100);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(70, 50);
    p.setPen(QPen(Qt::black, 1.5));
    p.drawEllipse(c, 44, 44);
    p.drawEllipse(c, 18, 18);
    for (int i = 0; i < 4; ++i) {
        // Without save and restore each pole's shift, turn and white text pen would carry over to
        // the next.
        p.save();
        p.translate(c);
        p.rotate(90.0 * i);
        p.setBrush(i % 2 ? QColor(200, 60, 60) : QColor(60, 90, 200));
        p.drawRect(QRectF(-8, -42, 16, 20));
        p.setPen(Qt::white);
        p.drawText(QRectF(-8, -42, 16, 20), Qt::AlignCenter,
                   i % 2 ? QStringLiteral("S") : QStringLiteral("N"));
        p.restore();
    }
    return pixmap;
}

QPixmap StopMethods()
{
    QPixmap pixmap = BlankPixmap(260, 110);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect left(20, 10, 100, 80), right(150, 10, 100, 80);
    Axes(p, left);
    Axes(p, right);
    p.setPen(QPen(QColor(0, 90, 200), 2));
    p.drawLine(left.left(), left.top() + 20, left.left() + 40, left.top() + 20);
    p.drawLine(left.left() + 40, left.top() + 20, left.right() - 10, left.bottom());
    p.drawLine(right.left(), right.top() + 20, right.left() + 40, right.top() + 20);
    QPainterPath coast;
    coast.moveTo(right.left() + 40, right.top() + 20);
    // The control point sits low and near the start, so the curve falls steeply and then flattens
    // out.
    coast.quadTo(right.left() + 50, right.bottom(), right.right() - 5, right.bottom());
    p.drawPath(coast);
    p.setPen(Qt::black);
    p.drawText(QRect(left.left(), 92, 110, 16), Qt::AlignCenter, QStringLiteral("Ramp"));
    p.drawText(QRect(right.left(), 92, 110, 16), Qt::AlignCenter, QStringLiteral("Coast"));
    return pixmap;
}

QPixmap Terminal()
{
    QPixmap pixmap(22, 18);
    // Transparent rather than white, so whatever lies behind shows around the terminal.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(QColor(230, 230, 230));
    p.drawRect(QRectF(2, 2, 16, 14));
    p.drawLine(QPointF(6, 9), QPointF(14, 9));
    return pixmap;
}

} // namespace qspictures
