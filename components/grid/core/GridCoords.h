#pragma once
// Cell coordinates and blocks of the grid, and the pixel-rectangle convention (Qt Core only, so
// that the text routines build on their own).
#include <QRect>

// Column X and row Y of a cell.
struct TGridCoord {
    int X = 0;
    int Y = 0;
    bool operator==(const TGridCoord&) const = default;
};

// A block of cells by inclusive indexes.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TGridRect&) const = default;
};

// Pixel rectangles follow the framework's convention: Right and Bottom are exclusive.
// These helpers keep that arithmetic in one place on top of QRect.
inline int RectRight(const QRect& r) { return r.x() + r.width(); }
inline int RectBottom(const QRect& r) { return r.y() + r.height(); }
inline QRect MakeRect(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

