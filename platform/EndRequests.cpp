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

std::function<void()>& Action()
{
    static std::function<void()> action;
    return action;
}

void OnEndSignal(int)
{
    // Only what a signal handler may do: one write, errno left as the interrupted code had it.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(EndPipe[1], &byte, 1);
    errno = saved;
}

void RunAction()
{
    if (Action())
        Action()();
}

} // namespace

void WatchEndRequests(std::function<void()> action)
{
    Action() = std::move(action);
    if (EndPipe[0] >= 0 || !QCoreApplication::instance())
        return;
    if (::pipe2(EndPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(EndPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char bytes[64];
        while (::read(EndPipe[0], bytes, sizeof bytes) > 0) {
        }
        RunAction();
    });
    struct sigaction act {};
    act.sa_handler = OnEndSignal;
    sigemptyset(&act.sa_mask);
    act.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &act, nullptr);
    ::sigaction(SIGHUP, &act, nullptr);
    // The session's log-out: what it asks to be saved is saved, without a question.
#ifndef QT_NO_SESSIONMANAGER
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QObject::connect(gui, &QGuiApplication::commitDataRequest, gui, [](QSessionManager&) { RunAction(); });
#endif
}

} // namespace platform
