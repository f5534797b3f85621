#pragma once
// Where the program's windows open. They are all created without a parent, so Qt alone would
// put a dialog in the middle of the screen and a plain window wherever the window system likes;
// here every such window opens centred on the main window, each time it is shown, kept on the
// main window's screen. Windows whose design centres them on the screen keep that (a table of
// their names), and so do maximised ones and windows with a parent (Qt centres a dialog on its
// parent). The program entry registers the main window, so that no window needs to know its
// class or place itself.
#include <QSize>

class QWidget;

namespace design {

// The window others are centred on, and from then on the placement of every window shown;
// nullptr forgets it and ends the placement.
void RegisterMainWindow(QWidget* mainWindow);

// Whether `window` opens centred on the main window by the rule above.
bool OpensOnMainWindow(const QWidget* window);

// Gives `window` the size `wanted` as far as its screen's free area (less a window frame)
// allows, never below its least size, and moves it inside that area: no window opens larger
// than a laptop's screen or with its edge off it. Every window shown gets this. A maximised
// window is left to the window system.
void FitToScreen(QWidget* window, QSize wanted);

// Moves `dialog` so that it is centred on the main window, as far as the main window's screen
// allows; with no main window (or a hidden one) the dialog stays where the window system put it.
void CentreOnMainForm(QWidget* dialog);

} // namespace design
