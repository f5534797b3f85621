#pragma once
// Small value types the grid and its companions share: the alignments, cell coordinates and
// rectangles of the framework string grid, and the canvas brush and font of cell drawing.
// Colours are platform::TColor (0x00BBGGRR).
#include "platform/Colors.h"
#include "platform/Font.h"

#include <QRect>
#include <QString>
#include <Qt>
#include <QtGlobal>

using platform::TColor;

enum TAlignment : int { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };
// Scoped: the Ui family has its own vtaTop, vtaCenter and vtaBottom; grid sources say
// "using enum TVAlignment".
enum class TVAlignment : int { vtaTop = 0, vtaCenter = 1, vtaBottom = 2 };

// A set of platform::FontStyle flags.
using TFontStyles = int;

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

// The canvas brush and font of the framework's drawing model: drawing code fills them in, the
// cell painter turns them into QPainter state.
struct TGridBrush {
    TColor Color = platform::clWindow;
    Qt::BrushStyle Style = Qt::SolidPattern;
};

struct TGridFont {
    QString Name = QStringLiteral("Tahoma");
    int Size = 8; // points
    TColor Color = platform::clWindowText;
    TFontStyles Style = 0;
    bool operator==(const TGridFont&) const = default;
};
