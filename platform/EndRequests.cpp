#include "platform/EndRequests.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

int EndPipe[2] = {-1, -1};
volatile std::sig_atomic_t Requested = 0;
bool Listening = false;

std::function<void()>& Action()
{
    static std::function<void()> action;
    return action;
}

void OnEndSignal(int)
{
    // Only what a signal handler may do: a flag, one write, errno left as the interrupted code
    // had it.
    const int saved = errno;
    Requested = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(EndPipe[1], &byte, 1);
    errno = saved;
}

void RunAction()
{
    Requested = 1;
    if (Action())
        Action()();
}

} // namespace

void CatchEndSignals()
{
    if (EndPipe[0] >= 0 || ::pipe2(EndPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction act {};
    act.sa_handler = OnEndSignal;
    sigemptyset(&act.sa_mask);
    act.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &act, nullptr);
    ::sigaction(SIGHUP, &act, nullptr);
}

void WatchEndRequests(std::function<void()> action)
{
    Action() = std::move(action);
    CatchEndSignals();
    if (Listening || EndPipe[0] < 0 || !QCoreApplication::instance())
        return;
    Listening = true;
    // A byte written before this point waits in the pipe: the notifier sees it at once.
    auto* notifier = new QSocketNotifier(EndPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char bytes[64];
        while (::read(EndPipe[0], bytes, sizeof bytes) > 0) {
        }
        RunAction();
    });
    // The session's log-out: what it asks to be saved is saved, without a question.
#ifndef QT_NO_SESSIONMANAGER
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QObject::connect(gui, &QGuiApplication::commitDataRequest, gui, [](QSessionManager&) { RunAction(); });
#endif
}

bool EndRequested()
{
    return Requested != 0;
}

} // namespace platform
