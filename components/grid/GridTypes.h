#pragma once
// Small value types the grid and its companions share: colours in the 0x00BBGGRR layout, the
// alignments, font styles and the cell rectangles of the framework string grid.
#include <QRect>
#include <QString>
#include <Qt>
#include <QtGlobal>

using TColor = quint32;

// Colour values the grid uses by name; clNone means "not set" in every per-cell colour.
namespace gridcolor {
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBtnFace = 0x8000000F;
inline constexpr TColor clWindow = 0x80000005;
inline constexpr TColor clWindowText = 0x80000008;
inline constexpr TColor clInfoBk = 0x80000018;
inline constexpr TColor clHighlight = 0x8000000D;
inline constexpr TColor clHighlightText = 0x8000000E;
} // namespace gridcolor

enum TAlignment : int { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };
enum TVAlignment : int { vtaTop = 0, vtaCenter = 1, vtaBottom = 2 };

enum TFontStyle : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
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
    TColor Color = gridcolor::clWindow;
    Qt::BrushStyle Style = Qt::SolidPattern;
};

struct TGridFont {
    QString Name = QStringLiteral("Tahoma");
    int Size = 8; // points
    TColor Color = gridcolor::clWindowText;
    TFontStyles Style = 0;
    bool operator==(const TGridFont&) const = default;
};
