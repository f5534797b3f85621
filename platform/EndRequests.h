#pragma once
// Requests from outside the program that it end now: SIGTERM and SIGHUP (what a log-out or a
// system shutdown sends, and a closed terminal) and the desktop session's log-out request. Each
// calls one handler from the event loop, so that the program can write what it keeps before it
// ends. Nothing unsafe runs inside the signal handler: it only writes a byte into a pipe of its
// own, which a socket notifier reads in the event loop.
#include <functional>

namespace platform {

// Installs the handlers (once; a later call replaces the action). The action runs once per
// request, from the event loop.
void WatchEndRequests(std::function<void()> action);

} // namespace platform
