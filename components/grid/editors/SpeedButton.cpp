/*
 * Draws a small button in layers and passes its clicks and mouse presses to notify handlers.
 * paintEvent calls the replaceable PaintFrame first, then draws glyph and caption over it. The
 * pressed, hovered and enabled states choose the edge, the glyph image and the text colour, and
 * each setter asks for a repaint.
 */
#include "components/grid/editors/SpeedButton.h"

#include "components/grid/editors/EditorEdges.h"

#include <QMouseEvent>
#include <QPainter>

TSpeedButton::TSpeedButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // A real click arrives here through the signal; Click called from code runs OnClick without
    // emitting clicked.
    connect(this, &QAbstractButton::clicked, this, [this] { Click(); });
}

void TSpeedButton::SetGlyph(const QImage& glyph)
{
    GlyphImage = glyph;
    update();
}

void TSpeedButton::SetNumGlyphs(int count)
{
    // The lower bound keeps PaintGlyph's division by the count from dividing by zero.
    GlyphCount = std::clamp(count, 1, 4);
    update();
}

void TSpeedButton::SetBaseFlat(bool flat)
{
    FlatLook = flat;
    update();
}

void TSpeedButton::SetTransparent(bool transparent)
{
    TransparentLook = transparent;
    update();
}

void TSpeedButton::Click()
{
    if (OnClick)
        OnClick(this);
}

void TSpeedButton::mousePressEvent(QMouseEvent* event)
{
    // The base runs first, so for a left press IsPressed() is already true when OnMouseDown is
    // called.
    QAbstractButton::mousePressEvent(event);
    if (OnMouseDown) {
        const QPoint p = event->position().toPoint();
        OnMouseDown(this, platform::MouseButtonOf(event->button()),
                    platform::ShiftStateOf(event->modifiers(), event->buttons()), p.x(), p.y());
    }
}

void TSpeedButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    Hovered = true;
    update();
}

void TSpeedButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    Hovered = false;
    update();
}

void TSpeedButton::PaintFrame(QPainter& painter)
{
    platform::TRect r{0, 0, width(), height()};
    if (!TransparentLook)
        platform::FillRect(painter, r, platform::clBtnFace);
    // A flat button at rest has no edge, though its background is already filled unless
    // transparent.
    if (FlatLook && !Hovered && !IsPressed())
        return;
    if (FlatLook)
        editors::DrawEdge(painter, r, IsPressed() ? editors::BDR_SUNKENOUTER : editors::BDR_RAISEDINNER,
                          editors::BF_RECT);
    else
        editors::DrawEdge(painter, r, IsPressed() ? editors::EDGE_SUNKEN : editors::EDGE_RAISED, editors::BF_RECT);
}

void TSpeedButton::PaintGlyph(QPainter& painter, int shift)
{
    if (GlyphImage.isNull())
        return;
    // The strip holds up, disabled, down (and latched) images side by side.
    const int w = GlyphImage.width() / GlyphCount;
    // Disabled wins over pressed, and a strip too short for a state falls back to the first image.
    // With 64 pixels and 4 images each is 16 wide, so the down image starts at 32.
    int index = 0;
    if (!isEnabled() && GlyphCount > 1)
        index = 1;
    else if (IsPressed() && GlyphCount > 2)
        index = 2;
    const int h = GlyphImage.height();
    // A glyph at least as large as the button starts at 0. One 16 wide on a 24 wide button starts
    // at 4, or at 5 while pressed.
    const int x = w < width() ? (width() - w) / 2 : 0;
    const int y = h < height() ? (height() - h) / 2 : 0;
    painter.drawImage(QPoint(x + shift, y + shift), GlyphImage, QRect(index * w, 0, w, h));
}

void TSpeedButton::PaintCaption(QPainter& painter, int shift)
{
    if (text().isEmpty())
        return;
    painter.setFont(font());
    painter.setPen(platform::ToQColor(isEnabled() ? platform::clBtnText : platform::clGrayText));
    painter.drawText(rect().translated(shift, shift), Qt::AlignCenter, text());
}

void TSpeedButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintFrame(painter);
    // Glyph and caption move one pixel right and down together while pressed or latched; the frame
    // stays put.
    const int shift = IsPressed() ? 1 : 0;
    PaintGlyph(painter, shift);
    PaintCaption(painter, shift);
}
