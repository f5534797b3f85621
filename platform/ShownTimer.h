#pragma once
// A timer that runs only while a widget is shown. The program builds every window at start and
// keeps them hidden until asked for; a timer that a window runs for what it shows (a clock, a
// lamp's flashing, a blinking cell) would otherwise wake the program many times a second for
// windows nobody sees. Tied to its widget, the timer starts when the widget shows (at once when
// it is shown already), stops when it hides, and a start while the widget is hidden ends at its
// first tick, which is not delivered. Callers rely on: a shown widget's timer behaves as a plain
// QTimer (a handler may stop and start it); the tie lasts as long as the timer, and a timer
// whose widget is gone no longer runs.
//
// A single shot that change notices start (a folder tree's rebuild) is held the other way: a
// notice while nobody sees the widget is owed rather than dropped, and taken when it shows.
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

// Ties a single-shot `timer` that notices start (a burst of change notices taken together by one
// shot) to `widget`'s visibility, so that what changes while nobody sees the widget costs nothing
// until it shows. A shot asked for while the widget is hidden (StartWhenShown), or still pending
// when it hides, is owed, not run: the timer stands still and the shot starts when the widget
// shows again, once however many notices came meanwhile. A shown widget's shot is a plain
// single shot. A timer whose widget is gone no longer runs.
void HoldWhileHidden(QTimer* timer, QWidget* widget);

// Starts the shot of a timer tied by HoldWhileHidden now where its widget shows, else owes it to
// the widget's next showing. A timer that is not tied starts at once.
void StartWhenShown(QTimer* timer);

// Stops `timer`'s shot and forgets it if owed (what it was for was done another way).
void StopShot(QTimer* timer);

// Whether `timer`'s shot is running or owed.
bool ShotPending(const QTimer* timer);

} // namespace platform
