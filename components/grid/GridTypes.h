#pragma once
// Small value types the grid and its companions share: the alignments, cell coordinates and
// rectangles of the framework string grid, and the canvas brush and font of cell drawing.
// Colours are platform::TColor (0x00BBGGRR).
#include "components/grid/GridCoords.h"
#include "platform/Colors.h"

#include <QRect>
#include <QString>
#include <Qt>
#include <QtGlobal>

using platform::TColor;

enum TAlignment : int { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };
enum TVAlignment : int { vtaTop = 0, vtaCenter = 1, vtaBottom = 2 };

// A set of platform::FontStyle flags.
using TFontStyles = int;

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
