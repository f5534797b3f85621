#pragma once
// Turns a stored colour (0x00BBGGRR, or a system colour 0x800000nn) into a QColor for painting.
#include "components/grid/GridTypes.h"

#include <QColor>

// The actual 0x00BBGGRR value of a colour (system colours looked up).
TColor GridColorToRGB(TColor color);
QColor GridQColor(TColor color);

#include <QFont>
// The QFont for a grid font (name, size in points, style).
QFont GridQFont(const TGridFont& font);
