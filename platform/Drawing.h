#pragma once
// Drawing operations of the original platform that Qt has no direct equivalent for, done as
// explicit pixel operations: ternary raster operations between brush, source and destination,
// monochrome masks, copies that leave out a transparent colour, and 3D frames drawn pixel-exact.
#include "platform/Colors.h"

#include <QImage>
#include <QRect>

class QPainter;

namespace platform {

// A rectangle as the original platform keeps it: Right and Bottom lie just outside.
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    QRect ToQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
    static TRect FromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
    void Inflate(int dx, int dy) { Left -= dx, Top -= dy, Right += dx, Bottom += dy; }
    void Offset(int dx, int dy) { Left += dx, Top += dy, Right += dx, Bottom += dy; }
    bool operator==(const TRect&) const = default;
};

// Raster operation codes. The third byte is the truth table over brush (P, 0xF0), source
// (S, 0xCC) and destination (D, 0xAA), applied to every bit of the 24-bit colour.
enum RasterOp : quint32 {
    BLACKNESS = 0x00000042,
    NOTSRCERASE = 0x001100A6,
    NOTSRCCOPY = 0x00330008,
    SRCERASE = 0x00440328,
    DSTINVERT = 0x00550009,
    PATINVERT = 0x005A0049,
    SRCINVERT = 0x00660046,
    SRCAND = 0x008800C6,
    MERGEPAINT = 0x00BB0226,
    MERGECOPY = 0x00C000CA,
    SRCCOPY = 0x00CC0020,
    DSPDxax = 0x00E20746, // brush where the source is white, destination elsewhere
    SRCPAINT = 0x00EE0086,
    PATCOPY = 0x00F00021,
    PATPAINT = 0x00FB0A09,
    WHITENESS = 0x00FF0062,
};

// The result of one raster operation on three 24-bit colours (0xRRGGBB or 0xBBGGRR alike).
quint32 ApplyRop(quint32 rop, quint32 brush, quint32 source, quint32 dest);

// Images the operations work on are 32-bit; others are converted in place first.
void EnsureRgb32(QImage& image);

// Block transfer of w x h pixels from source (x, y) to dest (x, y) through the raster operation;
// a null source is allowed for operations that do not read it. Clipped to both images.
void BitBlt(QImage& dest, int x, int y, int w, int h, const QImage* source, int sx, int sy,
            quint32 rop, TColor brush = clBlack);
// The same with the source rectangle stretched over the destination rectangle (nearest pixel).
void StretchBlt(QImage& dest, const QRect& destRect, const QImage* source, const QRect& sourceRect,
                quint32 rop, TColor brush = clBlack);

// Monochrome mask of an image: white where the pixel has the background colour, black elsewhere
// (the original platform's colour-to-monochrome conversion).
QImage MonochromeMask(const QImage& source, TColor background);
// Copies (stretching) the source rectangle into the destination rectangle, leaving out every
// source pixel of the transparent colour.
void TransparentCopy(QImage& dest, const QRect& destRect, const QImage& source,
                     const QRect& sourceRect, TColor transparent);
// A 32-bit copy in which every pixel of the transparent colour has alpha 0 (and all others 255),
// for drawing through a painter with that colour left out.
QImage WithTransparentColor(const QImage& source, TColor transparent);
// Every pixel of colour `from` becomes `to` (mask + brush transfer with DSPDxax).
void ReplaceColor(QImage& image, TColor from, TColor to);

// 3D frame, `width` rings from the outside in: top and left edges in `top`, right and bottom in
// `bottom`. Leaves `rect` inset by `width`. With bottomLeftInBottom the bottom-left pixel of each
// ring takes the bottom colour (the class library's Frame3D), otherwise the top colour.
void Frame3D(QPainter& painter, TRect& rect, TColor top, TColor bottom, int width,
             bool bottomLeftInBottom = true);

} // namespace platform

namespace platform {

// Shapes with the original platform's pixel rules: the outline of Rectangle(l, t, r, b) covers
// l..r-1 and t..b-1, the brush fills inside it, and a pen of width 0 draws no outline.
void GdiRectangle(QPainter& painter, const TRect& rect);
void GdiEllipse(QPainter& painter, const TRect& rect);
void GdiRoundRect(QPainter& painter, const TRect& rect, int cornerWidth, int cornerHeight);
// A line that leaves out its last point, as a pen moved with LineTo does.
void GdiLine(QPainter& painter, int x1, int y1, int x2, int y2);
// Fills exactly l..r-1, t..b-1.
void FillRect(QPainter& painter, const TRect& rect, TColor color);

} // namespace platform
