#pragma once
// The least screen a window must fit: 1024 x 600 points, the smallest desktops design for (a
// netbook, or a 1366 x 768 laptop at 1.25 device pixels per point less its panels). A window's
// least size, frame included, stays within it whatever its controls ask for: where a layout
// needs more, its controls move into a scroll area, so that every one of them stays reachable
// and the window can still be made small enough for the screen. The size a window is designed
// for stays the size it opens at where the screen has room for it.
#include <QSize>

class QWidget;

namespace design {

// The least screen, in points, a window frame included.
inline constexpr QSize kLeastScreen {1024, 600};

// A window's frame before the window system reports one: a usual title bar and borders.
inline constexpr QSize kUsualFrame {8, 31};

// The largest least size a window may have: the least screen less a usual frame.
QSize LeastScreenRoom();

// Keeps `window`'s least size inside the least screen, once its layout is built. Where the
// layout's least size fits, nothing changes; where it does not, the layout's controls move into
// a frameless scroll area that fills the window (a menu bar stays above it), the window's least
// size becomes the least screen's room (or the layout's least where that is smaller in one
// direction) and the window keeps the size it was given, or else the size its layout prefers.
// Returns whether the controls now scroll.
bool KeepWithinLeastScreen(QWidget* window);

} // namespace design
