#pragma once
// Places a string grid on a window. Kept in its own file so that a window's design needs no
// grid header next to the Ui headers (the two families still share enumerator names).
#include <QRect>

class QWidget;
class TProStringGrid;

namespace design {

TProStringGrid* Grid(QWidget* parent, const char* name, const QRect& geometry, int cols, int rows);

} // namespace design
