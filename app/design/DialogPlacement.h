#pragma once
// Where the parameter dialogs open: centred on the main window, the window they work for. The
// program entry registers the main window here, so dialogs need not know its class.
class QWidget;

namespace design {

// The window dialogs are centred on; nullptr forgets it.
void RegisterMainWindow(QWidget* mainWindow);

// Moves `dialog` so that it is centred on the main window; with no main window (or a hidden
// one) the dialog stays where the window system put it.
void CentreOnMainForm(QWidget* dialog);

} // namespace design
