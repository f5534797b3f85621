#pragma once
// A timer that runs only while a widget is shown. The program builds every window at start and
// keeps them hidden until asked for; a timer that a window runs for what it shows (a clock, a
// lamp's flashing, a blinking cell) would otherwise wake the program many times a second for
// windows nobody sees. Tied to its widget, the timer starts when the widget shows (at once when
// it is shown already), stops when it hides, and a start while the widget is hidden ends at its
// first tick, which is not delivered. Callers rely on: a shown widget's timer behaves as a plain
// QTimer (a handler may stop and start it); the tie lasts as long as the timer, and a timer
// whose widget is gone no longer runs.
#include <functional>

class QTimer;
class QWidget;

namespace platform {

// Ties `timer` to `widget`'s visibility (the widget's own or, through it, its window's).
// `onShow`, when given, runs each time the widget shows, after the timer started (a clock
// brings its text up to date at once rather than a whole interval later).
void RunWhileShown(QTimer* timer, QWidget* widget, std::function<void()> onShow = {});

// Whether `timer` is tied to a widget's visibility (tests of a window's timers).
bool RunsWhileShown(const QTimer* timer);

} // namespace platform
