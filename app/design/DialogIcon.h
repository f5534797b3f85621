#pragma once
// The icon of the general dialogs: the desktop style's standard message icons at 32 x 32.
// Callers rely on the label keeping that size whatever layout holds it.
#include <QStyle>

class QLabel;
class QWidget;

namespace design {

// The icon for a layout to place.
QLabel* PlaceIcon(QWidget* parent, const char* name, QStyle::StandardPixmap icon);

// The icon at (x, y) of a window still placed by coordinates.
QLabel* PlaceIcon(QWidget* parent, const char* name, QStyle::StandardPixmap icon, int x, int y);

} // namespace design
