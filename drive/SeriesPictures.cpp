/*
 * Paints a stylised drive front for a series known to the record table, with its caption
 * underneath. The hue moves 36 degrees per series number, so 0 to 9 all differ.
 */
#include "drive/SeriesPictures.h"
#include "drive/SeriesSetup.h"
#include <QPainter>

QPixmap SeriesPicture(int series)
{
    // Checked before any painting, so an unknown series gives a null pixmap.
    if (!FindSeriesRecord(series))
        return QPixmap();
    QPixmap picture(400, 300);
    picture.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // A drive housing: dark body, a keypad window and cooling fins; the tint differs by series.
    const QColor body = QColor::fromHsv((series * 36) % 360, 60, 90);
    painter.setBrush(body);
    painter.setPen(Qt::black);
    painter.drawRoundedRect(QRect(130, 30, 140, 240), 10, 10);
    painter.setBrush(QColor(0x30, 0x60, 0x30));
    painter.drawRect(QRect(150, 60, 100, 40));
    painter.setBrush(QColor(0xD0, 0xD0, 0xD0));
    // Centres at x = 165, 200 and 235, symmetric about the picture's middle.
    for (int i = 0; i < 3; ++i)
        painter.drawEllipse(QPoint(165 + i * 35, 130), 9, 9);
    painter.setPen(QColor(0x20, 0x20, 0x20));
    for (int y = 170; y < 250; y += 10)
        painter.drawLine(150, y, 250, y);
    painter.setPen(Qt::black);
    QFont font = painter.font();
    font.setPointSize(16);
    font.setBold(true);
    painter.setFont(font);
    // The housing ends at y = 270, which leaves this strip free for the caption.
    painter.drawText(QRect(0, 272, 400, 26), Qt::AlignCenter, SeriesCaption(series, 0));
    return picture;
}
