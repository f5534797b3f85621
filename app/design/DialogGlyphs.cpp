/*
 * Paints a button's picture on request: GlyphImage asks for a strip of one picture and passes a
 * callback that picks the shape and its colour. The helpers draw at fixed coordinates within 24 x
 * 24, so another size would need new ones.
 */
#include "app/design/DialogGlyphs.h"

#include "components/ui/Transbtn.h"

#include <QPainter>

namespace design {
namespace {

constexpr TColor kTransparent = platform::clFuchsia;

void DrawTick(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygon({QPoint(4, 12), QPoint(9, 18),
                             QPoint(20, 5)}));
}

void DrawCross(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(6, 6, 18, 18);
    p.drawLine(18, 6, 6, 18);
}

// A small list of boxes, each ticked or empty.
void DrawBoxes(QPainter& p, bool ticked)
{
    p.setPen(QPen(QColor(0x20, 0x30, 0x60), 1));
    for (int row = 0; row < 3; ++row) {
        // The boxes start at y = 2, 9 and 16; with its outline the last ends at 22, inside the 24
        // pixels.
        const QRect box(3, 2 + row * 7, 6, 6);
        p.setBrush(Qt::white);
        p.drawRect(box);
        if (ticked) {
            p.setPen(QPen(QColor(0x10, 0x80, 0x10), 2));
            // In the first box the tick runs from (4, 4) down to (5, 7) and up to (9, 2), just
            // past the box's right side.
            p.drawLine(box.left() + 1, box.center().y(), box.center().x(), box.bottom());
            p.drawLine(box.center().x(), box.bottom(), box.right() + 1, box.top());
            // The line beside this box and the next box's outline need the dark pen again.
            p.setPen(QPen(QColor(0x20, 0x30, 0x60), 1));
        }
        p.drawLine(12, 5 + row * 7, 21, 5 + row * 7);
    }
}

} // namespace

QImage GlyphImage(Glyph glyph)
{
    if (glyph == Glyph::None)
        return {};
    return MakeGlyphStrip({24, 24}, 1, kTransparent, [glyph](QPainter& p, const QRect&, int) {
        p.setRenderHint(QPainter::Antialiasing);
        switch (glyph) {
        case Glyph::Ok: DrawTick(p, QColor(0x10, 0x90, 0x20)); break;
        case Glyph::Cancel: DrawCross(p, QColor(0xc0, 0x20, 0x20)); break;
        case Glyph::SelectAll: DrawBoxes(p, true); break;
        case Glyph::CancelAll: DrawBoxes(p, false); break;
        case Glyph::None: break;
        }
    });
}

} // namespace design
