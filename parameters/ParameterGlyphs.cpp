#include "parameters/ParameterGlyphs.h"

#include "app/design/Pictures.h"

#include <QPainter>
#include <QPolygon>

namespace parameterglyphs {
namespace {

const QColor kInk(0x20, 0x30, 0x60);
const QColor kDrive(0x60, 0x68, 0x78);
const QColor kArrow(0x10, 0x90, 0x20);

// A small drive: a grey case with its display.
void DrawDrive(QPainter& p, int x)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kDrive);
    p.drawRect(x, 3, 8, 18);
    p.setBrush(QColor(0x80, 0xe0, 0x80));
    p.drawRect(x + 2, 5, 4, 3);
}

// A sheet with table lines; `ticked` rows carry a tick mark on the left.
void DrawSheet(QPainter& p, int x, int y, int w, int h, const QColor& fill)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(fill);
    p.drawRect(x, y, w, h);
    for (int ly = y + 4; ly < y + h; ly += 4)
        p.drawLine(x + 2, ly, x + w - 2, ly);
}

void DrawArrow(QPainter& p, int fromX, int toX, int y)
{
    p.setPen(QPen(kArrow, 2));
    p.drawLine(fromX, y, toX, y);
    const int d = toX > fromX ? -3 : 3;
    p.drawLine(toX, y, toX + d, y - 3);
    p.drawLine(toX, y, toX + d, y + 3);
}

void DrawCommand(QPainter& p, Command command)
{
    switch (command) {
    case Command::ReadDrive: // from the drive into a table
        DrawDrive(p, 1);
        DrawSheet(p, 14, 4, 9, 16, Qt::white);
        DrawArrow(p, 9, 14, 14);
        break;
    case Command::WriteSelect: // ticked rows into the drive
        DrawSheet(p, 1, 4, 9, 16, Qt::white);
        p.setPen(QPen(kArrow, 1));
        p.drawLine(2, 9, 4, 11);
        p.drawLine(4, 11, 7, 6);
        DrawDrive(p, 15);
        DrawArrow(p, 10, 15, 16);
        break;
    case Command::WriteAll: // the whole table into the drive
        DrawSheet(p, 1, 4, 9, 16, QColor(0xc8, 0xdc, 0xf8));
        DrawDrive(p, 15);
        DrawArrow(p, 10, 15, 12);
        break;
    case Command::Compare: // two tables side by side, one cell marked
        DrawSheet(p, 1, 3, 10, 16, Qt::white);
        DrawSheet(p, 13, 6, 10, 16, Qt::white);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xa6, 0xca, 0xf0));
        p.drawRect(14, 12, 8, 3);
        p.setPen(QPen(QColor(0xc0, 0x20, 0x20), 2));
        p.drawLine(11, 13, 13, 13);
        break;
    case Command::Print: // a printer with its sheet
        DrawSheet(p, 7, 2, 10, 9, Qt::white);
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(0xb0, 0xb0, 0xb8));
        p.drawRect(2, 10, 20, 8);
        p.setBrush(Qt::white);
        p.drawRect(6, 16, 12, 6);
        p.setPen(QPen(kArrow, 2));
        p.drawPoint(19, 12);
        break;
    case Command::Save:
    case Command::Exit:
    case Command::ReadFile:
        break;
    }
}

} // namespace

QImage Glyph(Command command)
{
    switch (command) {
    case Command::Save: return pictures::ToolGlyph(pictures::Tool::Save);
    case Command::Exit: return pictures::ToolGlyph(pictures::Tool::Exit);
    case Command::ReadFile: return pictures::ToolGlyph(pictures::Tool::Open);
    default: break;
    }
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(QColor(0xff, 0x00, 0xff));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    DrawCommand(p, command);
    p.end();
    // The bottom-left pixel names the transparent colour.
    image.setPixel(0, 23, qRgb(0xff, 0x00, 0xff));
    return image;
}

} // namespace parameterglyphs
