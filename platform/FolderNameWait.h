#pragma once
// A blocking wait for names created, deleted or moved in one folder (its sub-folders are not
// watched), for a thread that watches the folder a file list shows. Built on inotify, with a
// wake-up descriptor beside it, so that another thread can end a wait at once instead of
// waiting for the time-out.
//
// Open, Wait and the destructor belong to one thread at a time (Open may run on the thread that
// creates the waiter and Wait on the watching thread); Wake may be called from any thread,
// before or during a Wait, and makes every later Wait return Woken. A folder that cannot be
// watched (missing, or the per-user watch limit reached) makes Open return false: the caller
// then works without automatic refresh.
#include <QString>

#include <atomic>

namespace platform {

class FolderNameWait {
public:
    enum class Result { Changed, TimedOut, Woken, Failed };

    FolderNameWait();
    ~FolderNameWait();
    FolderNameWait(const FolderNameWait&) = delete;
    FolderNameWait& operator=(const FolderNameWait&) = delete;

    bool Open(const QString& folder);
    bool IsOpen() const { return watch_ >= 0; }
    // Waits up to timeoutMs for a name change; Changed drains every notice pending.
    Result Wait(int timeoutMs);
    void Wake();

    // Tests: every Open is refused as if the watch limit were reached.
    static void SetRefuseWatchesForTests(bool refuse);

private:
    int inotify_ = -1;
    int watch_ = -1;
    int wake_ = -1;
    std::atomic<bool> woken_{false};
};

} // namespace platform
