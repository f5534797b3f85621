#pragma once
// What every window's design starts with: its object name (the one the program and the tests
// look it up by), its title and the size it opens at. Callers lay the window out first; the
// size is then kept as the least the window takes as far as the least screen has room for it,
// and the layout may ask for more (scrolling beyond that room). Also the program's own title,
// which never reaches a window's title bar.
#include <QSize>
#include <QString>

class QLayout;
class QWidget;

namespace design {

struct WindowDesign {
    const char* name;
    const char* title;
    QSize size;
};

// Names and titles `window` and opens it at the design's size, which becomes its least (or the
// layout's least, if the controls need more), never more than its room (LeastScreen.h: the least
// screen, or the free area of its screen where that is smaller). What the room cannot hold
// scrolls there once the window set has built the window (KeepWithinLeastScreen). Where the
// spare room goes is the layout's affair: a stretch where the design leaves space keeps the
// controls where the design puts them.
void Frame(QWidget* window, const WindowDesign& design);

// The program's name for itself as a whole ("Vorne Torquin 1.30" once the main window is
// built): the caption of the last-resort error box. It is kept here and not as Qt's application
// display name, because Qt appends a display name to every title bar ("Cofirm — ..."), and a
// title bar reads exactly its window's caption.
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

} // namespace design
