#pragma once
// The program's windows: created once at start, in a fixed order, each reached through its
// global pointer, and freed at exit in the reverse order.
#include <QList>

#include <initializer_list>

class QWidget;

namespace forms {

// Creates the 36 windows in their order (the main window first) and sets their globals. Given
// the addresses of some windows' global pointers (`{&ScopeForm}`), it creates only the main
// window and those, in the same order; the windows leave alone a window that is not there.
void CreateForms(std::initializer_list<const void*> only = {});

// Frees them in the reverse order and clears their globals.
void DestroyForms();

// The windows created, in creation order.
QList<QWidget*> CreatedForms();

} // namespace forms

// False when the main window must not be shown at start (a second instance that hands over to
// the running one).
extern bool ShowMainForm;
