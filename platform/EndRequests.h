#pragma once
// Requests from outside the program that it end now: SIGTERM and SIGHUP (what a log-out or a
// system shutdown sends, and a closed terminal) and the desktop session's log-out request. Each
// calls one handler from the event loop, so that the program can write what it keeps before it
// ends. Nothing unsafe runs inside the signal handler: it only notes the request and writes a
// byte into a pipe of its own, which a socket notifier reads in the event loop.
//
// The signals are caught from the first moment of the program on, before its application
// object exists: a request that comes while the program is still starting (while it builds its
// windows or a question of the start waits for an answer) is kept, so the start can end instead
// of being killed by the signal's default action.
#include <functional>

namespace platform {

// Catches SIGTERM and SIGHUP from now on (once). Safe before the application object exists.
void CatchEndSignals();

// Catches the signals when not done yet, and once an application object exists (once) listens
// for them and for the session's log-out request in the event loop. A later call replaces the
// action. The action runs once per request, from the event loop, also for a signal caught
// before the application object existed.
void WatchEndRequests(std::function<void()> action);

// True once a request has come (a signal caught, or the session's log-out request heard), even
// while no event loop has run since.
bool EndRequested();

} // namespace platform
