#pragma once
// The least screen a window must fit: 1024 x 600 points, the smallest desktops design for (a
// netbook, or a 1366 x 768 laptop at 1.25 device pixels per point less its panels), and never
// more than the free area of the screen the window opens on (a 1366 x 768 laptop at 1.25 with a
// 36-pixel panel leaves 1093 x 585 points). A window's least size, frame included, stays within
// both whatever its controls ask for: where a layout needs more, its controls move into a scroll
// area, so that every one of them stays reachable and the window can still be made small enough
// for the screen. The size a window is designed for stays the size it opens at where the
// screen's free area has room for it.
#include <QSize>

class QWidget;

namespace design {

// The least screen, in points, a window frame included.
inline constexpr QSize kLeastScreen {1024, 600};

// A window's frame before the window system reports one: a usual title bar and borders.
inline constexpr QSize kUsualFrame {8, 31};

// The largest least size `window` may have: the least screen, or the free area of the screen it
// opens on where that is smaller, less a usual frame. Without a window (or before the
// application has a screen) the primary screen's, or the least screen's alone.
QSize LeastScreenRoom(const QWidget* window = nullptr);

// Keeps `window`'s least size inside its room (LeastScreenRoom), once its layout is built. The
// window set calls it once for every window it creates (app/Forms.cpp), and nothing else does.
// Where the layout's least size fits, nothing changes; where it does not, the layout's controls
// move into a frameless scroll area that fills the window (a menu bar stays above it), the
// window's least size becomes the room (or the layout's least, or the least the window was given
// before, where that is smaller in one direction) and the window keeps the size it was given, or
// else the size its layout prefers. Returns whether the controls now scroll.
bool KeepWithinLeastScreen(QWidget* window);

} // namespace design
