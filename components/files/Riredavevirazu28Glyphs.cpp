/*
 * Draws the small pictures of the controls in code, so no image files are needed. A few helpers
 * paint basic shapes, and a table maps each name to a function that combines them or adds strokes
 * of its own. MenuGlyph looks a name up and has Draw run its function on a fresh transparent 16 by
 * 16 pixmap. ComputerIcon takes the same path with the monitor shape but keeps its result.
 */
#include "components/files/Riredavevirazu28Glyphs.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

const QColor kFolderFill(0xf0, 0xc8, 0x48), kFolderLine(0x9a, 0x7b, 0x1c);
const QColor kPaper(0xff, 0xff, 0xff), kInk(0x40, 0x40, 0x40), kRed(0xc0, 0x20, 0x20);
const QColor kGreen(0x20, 0x90, 0x30), kBlue(0x20, 0x50, 0xb0), kScreen(0x60, 0x90, 0xd0);

void Folder(QPainter& p)
{
    p.setPen(kFolderLine);
    p.setBrush(kFolderFill);
    // The half-pixel coordinates put the one-pixel outline on the middle of a pixel; on whole
    // numbers antialiasing would smear it over two.
    p.drawRect(QRectF(1.5, 5.5, 12, 8));
    p.drawRect(QRectF(1.5, 4.0, 5, 1.5));
}

// The sheet's top left corner is at (x, y), and its outline reaches 8.5 across and 10.5 down.
// Page(p, 6, 5) thus ends at 14.5 and 15.5, just inside the 16-pixel picture.
void Page(QPainter& p, qreal x, qreal y)
{
    p.setPen(kInk);
    p.setBrush(kPaper);
    p.drawRect(QRectF(x + 0.5, y + 0.5, 8, 10));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QLineF(x + 2.5, y + 3.5 + 2 * i, x + 6.5, y + 3.5 + 2 * i));
}

// Sits in the upper right corner, from 9 to 15 across and 1 to 7 down, and is painted after the
// folder so that it lies on top. Cross uses the same corner.
void Plus(QPainter& p, QColor c)
{
    p.setPen(QPen(c, 2));
    p.drawLine(QLineF(12, 1, 12, 7));
    p.drawLine(QLineF(9, 4, 15, 4));
}

void Cross(QPainter& p)
{
    p.setPen(QPen(kRed, 2));
    p.drawLine(QLineF(9, 1, 15, 7));
    p.drawLine(QLineF(15, 1, 9, 7));
}

void Pencil(QPainter& p)
{
    p.setPen(QPen(kBlue, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QLineF(8, 12, 15, 3));
}

void Monitor(QPainter& p)
{
    p.setPen(kInk);
    p.setBrush(QColor(0xd8, 0xd8, 0xd8));
    p.drawRect(QRectF(1.5, 1.5, 13, 9));
    p.setBrush(kScreen);
    p.drawRect(QRectF(3.5, 3.5, 9, 5));
    p.setBrush(QColor(0xd8, 0xd8, 0xd8));
    p.drawRect(QRectF(5.5, 11.5, 5, 1.5));
    p.drawRect(QRectF(2.5, 13.5, 11, 1.5));
}

void Plug(QPainter& p, bool broken)
{
    p.setPen(QPen(kGreen, 2));
    p.drawLine(QLineF(8, 8, 8, 15));
    p.setBrush(kGreen);
    p.drawRect(QRectF(4.5, 9.5, 7, 2));
    // The red stroke comes last so that it crosses the finished plug.
    if (broken) {
        p.setPen(QPen(kRed, 2));
        p.drawLine(QLineF(3, 15, 13, 8));
    }
}

using Drawer = std::function<void(QPainter&)>;

const QHash<QString, Drawer>& Drawers()
{
    // Built on the first call and kept. Within an entry later shapes cover earlier ones:
    // NetConnect28 puts the folder over the plug, NetDisConnect28 the plug over the folder. Pen
    // and brush carry over from one shape to the next, so each must set what it needs.
    static const QHash<QString, Drawer> table = {
        {QStringLiteral("NewFolder28"), [](QPainter& p) { Folder(p); Plus(p, kGreen); }},
        {QStringLiteral("EditFolder28"), [](QPainter& p) { Folder(p); Pencil(p); }},
        {QStringLiteral("DelFolder28"), [](QPainter& p) { Folder(p); Cross(p); }},
        {QStringLiteral("Cut28"), [](QPainter& p) {
             p.setPen(QPen(kInk, 1.5));
             p.drawLine(QLineF(4, 1, 10, 10));
             p.drawLine(QLineF(12, 1, 6, 10));
             p.setBrush(Qt::NoBrush);
             p.setPen(QPen(kRed, 1.5));
             p.drawEllipse(QPointF(4.5, 12.5), 2.5, 2.5);
             p.drawEllipse(QPointF(11.5, 12.5), 2.5, 2.5);
         }},
        {QStringLiteral("Copy28"), [](QPainter& p) { Page(p, 1, 1); Page(p, 6, 5); }},
        {QStringLiteral("Paste28"), [](QPainter& p) {
             p.setPen(kFolderLine);
             p.setBrush(QColor(0xc8, 0x9a, 0x50));
             p.drawRect(QRectF(1.5, 2.5, 10, 12));
             p.setBrush(QColor(0x90, 0x90, 0x90));
             p.drawRect(QRectF(4.5, 1.5, 4, 2));
             Page(p, 6, 5);
         }},
        {QStringLiteral("TreeSize28"), [](QPainter& p) {
             p.setPen(kInk);
             const QColor bars[] = {kBlue, kGreen, kRed};
             for (int i = 0; i < 3; ++i) {
                 p.setBrush(bars[i]);
                 p.drawRect(QRectF(1.5 + 5 * i, 14.5 - 4 * (i + 1), 3, 4 * (i + 1)));
             }
         }},
        {QStringLiteral("DirContents28"), [](QPainter& p) { Folder(p); Page(p, 7, 4); }},
        {QStringLiteral("NetConnect28"), [](QPainter& p) { Plug(p, false); Folder(p); }},
        {QStringLiteral("NetDisConnect28"), [](QPainter& p) { Folder(p); Plug(p, true); }},
        {QStringLiteral("Attributes28"), [](QPainter& p) {
             Page(p, 1, 1);
             p.setPen(QPen(kBlue, 2));
             // Page leaves its white brush set; without this the ring would be a filled disc
             // hiding the sheet's corner.
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(11.5, 11.5), 3, 3);
         }},
        {QStringLiteral("Open28"), [](QPainter& p) { Folder(p); p.setBrush(kFolderFill.lighter(120)); p.drawPolygon(QPolygonF({{3.5, 8.5}, {15.5, 8.5}, {13.5, 13.5}, {1.5, 13.5}})); }},
        {QStringLiteral("View28"), [](QPainter& p) {
             Page(p, 1, 1);
             p.setPen(QPen(kInk, 1.5));
             p.setBrush(kScreen.lighter(140));
             p.drawEllipse(QPointF(10.5, 9.5), 3, 3);
             p.drawLine(QLineF(12.5, 11.5, 15, 14.5));
         }},
        {QStringLiteral("Find28"), [](QPainter& p) {
             p.setPen(QPen(kInk, 1.5));
             p.setBrush(kScreen.lighter(140));
             p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
             p.setPen(QPen(kInk, 2.5));
             p.drawLine(QLineF(10, 10, 15, 15));
         }},
        {QStringLiteral("Delete28"), [](QPainter& p) { Page(p, 1, 3); Cross(p); }},
        {QStringLiteral("ReName28"), [](QPainter& p) { Page(p, 1, 3); Pencil(p); }},
        {QStringLiteral("SendTo28"), [](QPainter& p) {
             Page(p, 1, 3);
             p.setPen(QPen(kGreen, 2));
             p.drawLine(QLineF(8, 8, 15, 8));
             p.drawLine(QLineF(12, 5, 15, 8));
             p.drawLine(QLineF(12, 11, 15, 8));
         }},
        {QStringLiteral("AnyFolder28"), [](QPainter& p) { Folder(p); Plus(p, kBlue); }},
        {QStringLiteral("ClipBoard28"), [](QPainter& p) {
             p.setPen(kFolderLine);
             p.setBrush(QColor(0xc8, 0x9a, 0x50));
             p.drawRect(QRectF(2.5, 2.5, 11, 12));
             p.setBrush(QColor(0x90, 0x90, 0x90));
             p.drawRect(QRectF(5.5, 1.5, 5, 2));
             // The lines of text need the dark pen, as the board's outline colour is still set.
             p.setPen(kInk);
             for (int i = 0; i < 3; ++i)
                 p.drawLine(QLineF(5, 6.5 + 2.5 * i, 11, 6.5 + 2.5 * i));
         }},
        {QStringLiteral("DeskTop28"), [](QPainter& p) { Monitor(p); }},
    };
    return table;
}

QPixmap Draw(const Drawer& drawer)
{
    QPixmap pm(16, 16);
    // A new pixmap has undefined contents, so it must be cleared before anything is drawn.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    drawer(p);
    return pm;
}

} // namespace

QIcon ComputerIcon()
{
    // Drawn on the first call, not at program start, because a QPixmap needs the application
    // object to exist.
    static const QIcon icon(Draw([](QPainter& p) { Monitor(p); }));
    return icon;
}

QPixmap MenuGlyph(const QString& Name)
{
    const auto it = Drawers().find(Name);
    // Names must match exactly, case included. An unknown one gives a null pixmap, which the
    // caller can test for; a known one is drawn anew on each call.
    return it == Drawers().end() ? QPixmap() : Draw(*it);
}
