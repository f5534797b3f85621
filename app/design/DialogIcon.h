#pragma once
// The icon of the general dialogs: the desktop style's standard message icons at 32 x 32.
#include <QStyle>

class QLabel;
class QWidget;

namespace design {

QLabel* PlaceIcon(QWidget* parent, const char* name, QStyle::StandardPixmap icon, int x, int y);

} // namespace design
