#include "support/MainThreadHeldBack.h"

#include "app/link/LinkClock.h"

#include <QAbstractEventDispatcher>
#include <QByteArray>
#include <QCoreApplication>
#include <QObject>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <fcntl.h>
#include <unistd.h>

#ifdef TORQUIN_GLIB_POLL
#include <glib.h>
#endif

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

    // The event loop's poll ran from `fromNs` to `toNs` with a time limit of `limitNs` (-1: none),
    // the thread's run delay `delayBefore` as it began. What it took past its limit, less the
    // run delay meanwhile (noted by Note as held back already), the kernel kept the thread in it.
    void NotePoll(qint64 fromNs, qint64 toNs, qint64 limitNs, qint64 delayBefore)
    {
        if (limitNs < 0)
            return;
        const qint64 delay = RunDelayNs();
        const qint64 kept = (toNs - fromNs) - limitNs - (delay >= 0 && delayBefore >= 0 ? delay - delayBefore : 0);
        if (kept < kStretchNs)
            return;
        // At the poll's start, where the kernel finishes the terminal's work before it sleeps; the
        // run delay meanwhile follows in its own place, noted after it, so the stretches stay in
        // time order.
        stretches_.push_back({fromNs + kept, kept});
        if (stretches_.size() > kKept)
            stretches_.pop_front();
        Note();
    }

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

    int schedstat_;
    qint64 last_ = -1;
    qint64 gathered_ = 0;
    std::deque<Stretch> stretches_;
};

HeldBackNotes* notes = nullptr;

#ifdef TORQUIN_GLIB_POLL
GPollFunc loopPoll = nullptr;

// The main loop's poll, timed. A pseudo-terminal (and any terminal) in it makes the kernel finish
// passing the bytes its worker holds before it tells whether any are there to read: on a loaded
// machine that worker waits for a processor, and the poll with it, past its time limit, however
// short, while the thread itself is asleep and not held back.
gint TimedPoll(GPollFD* fds, guint count, gint timeoutMs)
{
    const qint64 delay = notes->RunDelayNs();
    const qint64 from = LinkClockNs();
    const gint ready = loopPoll(fds, count, timeoutMs);
    notes->NotePoll(from, LinkClockNs(), timeoutMs < 0 ? -1 : qint64(timeoutMs) * 1000000, delay);
    return ready;
}
#endif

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
#ifdef TORQUIN_GLIB_POLL
    // Only where the main thread's loop is GLib's own default context (Qt's dispatcher on Linux).
    if (QByteArray(dispatcher->metaObject()->className()).contains("Glib")) {
        loopPoll = g_main_context_get_poll_func(g_main_context_default());
        g_main_context_set_poll_func(g_main_context_default(), TimedPoll);
    }
#endif
}

qint64 MainThreadHeldBackNs(qint64 fromNs, qint64 toNs)
{
    if (!notes || toNs <= fromNs)
        return 0;
    return notes->Within(fromNs, toNs);
}

} // namespace testsupport
