#pragma once
// Where the parameter dialogs open: centred on the main window, the window they work for.
class QWidget;

namespace dialogplacement {

// Moves `dialog` so that it is centred on the main window; with no main window (or a hidden
// one) the dialog stays where the window system put it.
void CentreOnMainForm(QWidget* dialog);

} // namespace dialogplacement
