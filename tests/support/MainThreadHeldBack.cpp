#include "support/MainThreadHeldBack.h"

#include "app/link/LinkClock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QObject>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <fcntl.h>
#include <unistd.h>

namespace testsupport {

namespace {

// Held-back time gathered before it is kept as a stretch of its own: waking for a processor
// costs an idle machine a few microseconds at every pass, which need no place of their own.
constexpr qint64 kStretchNs = 100000;
// Stretches kept, oldest dropped first: 4 MB at most.
constexpr std::size_t kKept = std::size_t(1) << 18;

class HeldBackNotes {
public:
    // The thread that opens the figure is the one it counts, whichever thread reads it later.
    HeldBackNotes() : schedstat_(::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC))
    {
        last_ = RunDelayNs();
    }
    ~HeldBackNotes()
    {
        if (schedstat_ >= 0)
            ::close(schedstat_);
    }
    HeldBackNotes(const HeldBackNotes&) = delete;
    HeldBackNotes& operator=(const HeldBackNotes&) = delete;

    void Note()
    {
        const qint64 delay = RunDelayNs();
        if (delay < 0 || last_ < 0)
            return;
        gathered_ += delay - last_;
        last_ = delay;
        if (gathered_ < kStretchNs)
            return;
        // Just before now: the thread reads the figure as soon as it runs again.
        stretches_.push_back({LinkClockNs(), gathered_});
        gathered_ = 0;
        if (stretches_.size() > kKept)
            stretches_.pop_front();
    }

    qint64 Within(qint64 fromNs, qint64 toNs)
    {
        Note();
        qint64 held = 0;
        // Stretches end in time order: those that end before the window are skipped whole.
        auto it = std::lower_bound(stretches_.begin(), stretches_.end(), fromNs,
                                   [](const Stretch& s, qint64 at) { return s.endNs < at; });
        for (; it != stretches_.end() && it->endNs - it->heldNs < toNs; ++it)
            held += std::max<qint64>(0, std::min(it->endNs, toNs) - std::max(it->endNs - it->heldNs, fromNs));
        return held;
    }

private:
    struct Stretch {
        qint64 endNs;
        qint64 heldNs;
    };

    // The thread's run delay so far, in nanoseconds; -1 where the kernel does not tell it.
    qint64 RunDelayNs() const
    {
        if (schedstat_ < 0)
            return -1;
        char text[96];
        const ssize_t n = ::pread(schedstat_, text, sizeof text - 1, 0);
        if (n <= 0)
            return -1;
        text[n] = '\0';
        long long run = 0;
        long long delay = 0;
        return std::sscanf(text, "%lld %lld", &run, &delay) == 2 ? qint64(delay) : -1;
    }

    int schedstat_;
    qint64 last_ = -1;
    qint64 gathered_ = 0;
    std::deque<Stretch> stretches_;
};

HeldBackNotes* notes = nullptr;

} // namespace

void StartNotingMainThreadHeldBack()
{
    if (notes)
        return;
    static HeldBackNotes kept;
    notes = &kept;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return;
    // Before the dispatcher blocks and as it wakes, in every loop the thread runs.
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, dispatcher, [] { notes->Note(); });
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, [] { notes->Note(); });
}

qint64 MainThreadHeldBackNs(qint64 fromNs, qint64 toNs)
{
    if (!notes || toNs <= fromNs)
        return 0;
    return notes->Within(fromNs, toNs);
}

} // namespace testsupport
