/*
 * Paints the two splash pictures in code, so no image files are needed. Each call draws a new
 * pixmap, which requires a running QGuiApplication.
 */
#include "app/texts/LogoPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <cmath>

namespace pictures {

// The gradient goes first because a new QPixmap has undefined content and later drawing lies on
// top.
QPixmap ProgramLogo()
{
    QPixmap pixmap(400, 300);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 0, 300);
    back.setColorAt(0, QColor(0x10, 0x2a, 0x5c));
    back.setColorAt(1, QColor(0x04, 0x0c, 0x20));
    p.fillRect(pixmap.rect(), back);
    // A three-phase wave across the picture: what the program's drives put out.
    const QColor phases[] = {QColor(0xff, 0xc0, 0x40), QColor(0x40, 0xd0, 0xff), QColor(0x90, 0xff, 0x90)};
    // The curves are 2.0943951 (a third of a turn) apart and swing between y = 156 and 224, below
    // the text. At x = 0 they start at about 190, 219 and 161.
    for (int k = 0; k < 3; ++k) {
        QPainterPath path;
        for (int x = 0; x <= 400; x += 4) {
            const double y = 190 + 34 * std::sin(x / 40.0 + k * 2.0943951);
            x == 0 ? path.moveTo(x, y) : path.lineTo(x, y);
        }
        p.setPen(QPen(phases[k], 2));
        p.drawPath(path);
    }
    p.setPen(Qt::white);
    QFont title(QStringLiteral("Liberation Sans"), 34, QFont::Bold);
    p.setFont(title);
    p.drawText(QRect(0, 40, 400, 60), Qt::AlignCenter, QStringLiteral("Vorne Torquin"));
    QFont sub(QStringLiteral("Liberation Sans"), 12);
    p.setFont(sub);
    p.drawText(QRect(0, 100, 400, 24), Qt::AlignCenter, QStringLiteral("AC Drive PC Software  1.30"));
    return pixmap;
}

// The circle leaves 6 pixels on each side (6 + 61 + 6 = 73); its 4-pixel outline reaches 2 of
// them.
QPixmap DistributorLogo()
{
    QPixmap pixmap(73, 73);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x80, 0x10, 0x10), 4));
    p.setBrush(QColor(0xe0, 0x40, 0x30));
    p.drawEllipse(QRect(6, 6, 61, 61));
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("Liberation Serif"), 30, QFont::Bold));
    p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("O"));
    return pixmap;
}

} // namespace pictures
