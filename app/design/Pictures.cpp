/*
 * Draws the cable picture and the toolbar glyphs with QPainter at fixed pixel sizes, so no image
 * files are loaded. The cable picture is smoothed on a transparent pixmap. A glyph is drawn
 * unsmoothed on a magenta image: ToolGlyph prepares the image and the painter, and DrawTool adds
 * the shape for the tool. Coordinates in DrawTool therefore assume a 24 x 24 canvas.
 */
#include "app/design/Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <cmath>

namespace pictures {

QPixmap CablePicture()
{
    QPixmap pixmap(120, 72);
    // A new pixmap's contents are undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x20, 0x30, 0x60);
    p.setPen(QPen(ink, 1.5));
    // The PC: a screen on its stand.
    p.setBrush(QColor(0xd8, 0xdc, 0xe4));
    p.drawRoundedRect(QRectF(4, 10, 46, 34), 3, 3);
    p.setBrush(QColor(0x40, 0x70, 0xb0));
    p.drawRect(QRectF(8, 14, 38, 26));
    p.setBrush(QColor(0xd8, 0xdc, 0xe4));
    p.drawRect(QRectF(22, 44, 10, 6));
    p.drawRoundedRect(QRectF(14, 50, 26, 5), 2, 2);
    // The drive: a cabinet with its keypad display and keys.
    p.setBrush(QColor(0x5a, 0x5e, 0x48));
    p.drawRoundedRect(QRectF(86, 4, 30, 52), 3, 3);
    p.setBrush(QColor(0x40, 0x80, 0x40));
    p.drawRect(QRectF(91, 10, 20, 10));
    p.setBrush(QColor(0xd0, 0xd0, 0xd0));
    // The keys start at x = 91.5, 98.5 and 105.5, so the last ends at 110.5, inside the cabinet's
    // right edge at 116.
    for (int k = 0; k < 3; ++k)
        p.drawEllipse(QRectF(91.5 + 7 * k, 25, 5, 5));
    // The cable from the PC's port down and across to the drive's terminal.
    QPainterPath cable(QPointF(40, 58));
    // Both control points lie at y = 72, below the ends at y = 58, which makes the cable sag; the
    // curve itself reaches 58 + 0.75 * 14 = 68.5 and so stays on the 72-pixel picture.
    cable.cubicTo(QPointF(48, 72), QPointF(78, 72), QPointF(92, 58));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(cable);
    p.setPen(QPen(ink, 1));
    p.setBrush(QColor(0xe0, 0xb0, 0x40));
    // The plugs are drawn after the cable so that they cover its two ends, at (40, 58) and (92,
    // 58).
    p.drawRect(QRectF(36, 55, 7, 5));
    p.drawRect(QRectF(89, 55, 7, 5));
    return pixmap;
}

namespace {

// Draws one glyph with a 2-pixel ink pen. A case may change the pen, brush or font without
// restoring it, because ToolGlyph makes a new painter for each glyph.
void DrawTool(QPainter& p, Tool tool)
{
    const QColor ink(0x20, 0x30, 0x60);
    p.setPen(QPen(ink, 2));
    switch (tool) {
    case Tool::ComSetup: // a plug and its cable
        p.setBrush(QColor(0xd0, 0xd0, 0xd8));
        p.drawRect(5, 6, 10, 12);
        p.drawLine(15, 10, 20, 10);
        p.drawLine(15, 14, 20, 14);
        p.drawLine(10, 18, 10, 22);
        break;
    case Tool::Open: // an open folder
        p.setBrush(QColor(0xf0, 0xc8, 0x50));
        p.drawPolygon(QPolygon({QPoint(3, 7), QPoint(10, 7), QPoint(12, 9), QPoint(21, 9),
                                QPoint(21, 19), QPoint(3, 19)}));
        break;
    case Tool::Save: // a disk
        p.setBrush(QColor(0x50, 0x70, 0xc0));
        p.drawRect(4, 4, 16, 16);
        p.setBrush(Qt::white);
        p.drawRect(8, 4, 8, 6);
        break;
    case Tool::Exit: // a door with an arrow
        p.setBrush(QColor(0xa0, 0x60, 0x30));
        p.drawRect(4, 3, 10, 18);
        p.drawLine(14, 12, 21, 12);
        p.drawLine(18, 9, 21, 12);
        p.drawLine(18, 15, 21, 12);
        break;
    case Tool::QuickSetup: // a lightning bolt
        p.setBrush(QColor(0xff, 0xd0, 0x20));
        p.drawPolygon(QPolygon({QPoint(13, 2), QPoint(6, 13), QPoint(11, 13), QPoint(9, 21),
                                QPoint(18, 9), QPoint(13, 9)}));
        break;
    case Tool::Parameter: // a table
        p.setBrush(Qt::white);
        p.drawRect(3, 4, 18, 16);
        // Row lines at y = 8, 12 and 16; the table's own border closes the last row at 20.
        for (int y = 8; y < 20; y += 4)
            p.drawLine(3, y, 21, y);
        p.drawLine(9, 4, 9, 20);
        break;
    case Tool::Advance: // a frame of hex bytes
        p.setFont(QFont(QStringLiteral("Liberation Mono"), 8, QFont::Bold));
        p.drawText(QRect(1, 2, 22, 20), Qt::AlignCenter, QStringLiteral("0x"));
        break;
    case Tool::Keypad: // a keypad
        p.setBrush(QColor(0xd0, 0xd0, 0xd8));
        p.drawRect(5, 2, 14, 20);
        // Four keys, at x = 8 and 14 in the rows y = 10 and 16, each a dot as wide as the pen.
        for (int y = 10; y <= 16; y += 6)
            for (int x = 8; x <= 14; x += 6)
                p.drawPoint(x, y);
        p.drawRect(8, 4, 8, 3);
        break;
    // The braces give `curve` a scope of its own; without them the later case labels would jump
    // past its initialisation, which C++ forbids.
    case Tool::Trend: { // a curve on axes
        p.drawLine(3, 3, 3, 20);
        p.drawLine(3, 20, 21, 20);
        p.setPen(QPen(QColor(0x20, 0xa0, 0x20), 2));
        QPainterPath curve;
        curve.moveTo(4, 16);
        curve.cubicTo(9, 2, 13, 22, 21, 6);
        p.drawPath(curve);
        break;
    }
    case Tool::Monitor: // a meter with its needle
        p.setBrush(Qt::white);
        // Qt counts pie angles in sixteenths of a degree from three o'clock, so 180 * 16 is the
        // upper half. The needle starts at the centre, (12, 15).
        p.drawPie(QRect(2, 5, 20, 20), 0, 180 * 16);
        p.setPen(QPen(Qt::red, 2));
        p.drawLine(12, 15, 17, 8);
        break;
    case Tool::Language: // a speech bubble
        p.setBrush(Qt::white);
        p.drawRoundedRect(3, 4, 18, 12, 3, 3);
        p.drawLine(8, 16, 6, 20);
        break;
    }
}

} // namespace

QImage ToolGlyph(Tool tool)
{
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(QColor(0xff, 0x00, 0xff));
    QPainter p(&image);
    // Smoothed edges would blend with the magenta into shades that no longer match the transparent
    // colour.
    p.setRenderHint(QPainter::Antialiasing, false);
    DrawTool(p, tool);
    // Painting ends before the pixels are written directly.
    p.end();
    // Keeps the bottom-left pixel magenta whatever the glyph drew there.
    image.setPixel(0, 23, qRgb(0xff, 0x00, 0xff));
    return image;
}

} // namespace pictures
