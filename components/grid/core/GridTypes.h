#pragma once
// Small value types the grid and its companions share: the alignments, cell coordinates and
// rectangles of the framework string grid, and the canvas brush and font of cell drawing.
// Colours are platform::TColor (0x00BBGGRR); the horizontal alignment is platform::TAlignment,
// the one every family uses, so a window can hand a label's alignment to a grid cell.
#include "components/grid/core/GridCoords.h"
#include "platform/Colors.h"
#include "platform/Controls.h"

#include <QRect>
#include <QString>
#include <Qt>
#include <QtGlobal>

using platform::TColor;

// The grid takes the platform's horizontal alignment under its plain names.
using platform::TAlignment;
using platform::taCenter;
using platform::taLeftJustify;
using platform::taRightJustify;
enum TVAlignment : int { vtaTop = 0, vtaCenter = 1, vtaBottom = 2 };

// A set of platform::FontStyle flags.
using TFontStyles = int;

// The keys that move the grid's cursor: the arrows, Home, End, PageUp and PageDown.
inline bool IsGridNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down: return true;
    default: return false;
    }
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
