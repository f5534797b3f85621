#pragma once
// Colours and fonts of the grid's drawing model turned into Qt's, through the platform layer.
#include "components/grid/core/GridTypes.h"

#include <QColor>
#include <QFont>
#include "platform/Font.h"

inline TColor GridColorToRGB(TColor color) { return platform::ColorToRGB(color); }
inline QColor GridQColor(TColor color) { return platform::ToQColor(color); }
// The QFont for a grid font (mapped name, size in points at the platform's resolution, style).
QFont GridQFont(const TGridFont& font);
// The grid font of a platform font and back.
TGridFont GridFontOf(const platform::Font& font);
