#pragma once
// Drawing routines for the small decorations of grid cells: stepped gradients, progress bars and
// pies, the error zig-zag, the combo drop-down button and bitmaps with a transparent colour.
// Rectangles have exclusive Right and Bottom (see GridTypes.h).
#include "components/grid/core/GridTypes.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <stdexcept>

class QPainter;
class QWidget;

// A named bitmap that the program does not hold.
class EResNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

TColor DarkenColor(TColor color);
void DrawGradient(QPainter* canvas, TColor fromColor, TColor toColor, int steps, const QRect& r, bool direction);
// brushColor is the canvas brush on entry (the frame colour); it is left at that colour.
void DrawProgressLin(QPainter* canvas, const QRect& r, TColor fill, TColor fillText, TColor rest,
                     TColor restText, int percent, int insetX, int insetY, TColor brushColor);
// brushColor is the canvas brush the circle is filled with.
void DrawProgressPie(QPainter* canvas, const QRect& r, TColor fill, int percent, TColor brushColor);
void DrawErrorLines(QWidget* control, QPainter* canvas, const QString& text, const QRect& r, int offsetY,
                    int errStart, int errLen);
void DrawComboButton(QPainter* canvas, QWidget* window, const QRect& r, bool themed, bool unused);
// Draws the bitmap at r's corner with its top-left pixel's colour showing `background`.
void DrawBitmapTransp(QPainter* canvas, const QImage& bitmap, TColor background, const QRect& r);
void DrawBitmapResourceTransp(QPainter* canvas, TColor background, const QRect& r, const QString& resourceName);

// Bitmaps by resource name: the grid registers the pictures it draws itself; a name not
// registered is looked up as the Qt resource ":/grid/<name>.png".
void RegisterGridBitmap(const QString& name, const QImage& image);
QImage GridBitmap(const QString& name); // throws EResNotFound
