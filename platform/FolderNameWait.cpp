// The folder name wait on inotify and an eventfd.
#include "platform/FolderNameWait.h"

#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace platform {

namespace {

std::atomic<bool> refuseWatches{false};

// Changes to names and to the folder itself; writing into a file in the folder raises no notice.
constexpr uint32_t kNameEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

} // namespace

void FolderNameWait::SetRefuseWatchesForTests(bool refuse)
{
    refuseWatches = refuse;
}

FolderNameWait::FolderNameWait()
{
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

FolderNameWait::~FolderNameWait()
{
    if (inotify_ >= 0)
        close(inotify_);
    if (wake_ >= 0)
        close(wake_);
}

// Works once per waiter: after a success a further Open returns false. A failed attempt puts
// inotify_ back to -1, so Open can be tried again.
bool FolderNameWait::Open(const QString& folder)
{
    if (folder.isEmpty() || refuseWatches || inotify_ >= 0)
        return false;
    inotify_ = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (inotify_ < 0)
        return false;
    watch_ = inotify_add_watch(inotify_, folder.toLocal8Bit().constData(), kNameEvents | IN_ONLYDIR);
    if (watch_ < 0) {
        close(inotify_);
        inotify_ = -1;
        return false;
    }
    return true;
}

FolderNameWait::Result FolderNameWait::Wait(int timeoutMs)
{
    // woken_ is looked at before and after the poll, so a Wake wins over a pending change. It is
    // not reset, which is what makes later waits return at once.
    if (woken_)
        return Result::Woken;
    if (inotify_ < 0)
        return Result::Failed;
    pollfd fds[2] = {{inotify_, POLLIN, 0}, {wake_, POLLIN, 0}};
    const int n = poll(fds, wake_ >= 0 ? 2 : 1, timeoutMs);
    if (woken_)
        return Result::Woken;
    // A signal that interrupts the poll counts as a time-out, not as a failure.
    if (n < 0)
        return errno == EINTR ? Result::TimedOut : Result::Failed;
    if (n == 0)
        return Result::TimedOut;
    if (!(fds[0].revents & POLLIN))
        return Result::TimedOut;
    alignas(inotify_event) char buffer[4096];
    // The descriptor is non-blocking, so the loop ends when the queue is empty, and a burst of
    // notices gives one Changed.
    while (read(inotify_, buffer, sizeof buffer) > 0) {
    }
    return Result::Changed;
}

void FolderNameWait::Wake()
{
    // The flag is set before the write, so that a Wait roused by the eventfd finds it set.
    woken_ = true;
    if (wake_ >= 0) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = write(wake_, &one, sizeof one);
    }
}

} // namespace platform
