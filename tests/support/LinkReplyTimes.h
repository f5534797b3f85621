#pragma once
// When the link's requests left the program and when their replies reached it, as the program
// itself sees them. The adapter relay (AdapterRelay.h) logs its own side of the line, but a
// pseudo-terminal passes bytes from one side to the other through a kernel worker, which a
// loaded machine holds back like any other thread: a request can reach the relay, or a reply
// the program, a tenth of a second after the other side let it go, and the relay sees neither
// delay. Measured here, a reply is as late as the program's wait for it, whichever hop held it.
//
// A request's time is the link's own (FrameSentNs), taken up at the next reply tick or receive
// event, which always comes before the link sends again, with whether it stores a parameter (the
// request then still heads the link's queue) and the silence that ends its reply once begun; a
// reply's arrivals are when the port raises its receive event. A reply held back half way past
// that silence is as late as one whose first byte came past the wait: the link takes the
// silence for the reply's end, counts the part it has as a broken reply and sends again; so is
// one whose rest came only after the link had sent again (the part the link had when it went on
// was no whole frame, and the drive sends none but whole frames). Bytes
// the link does not take for the reply it waits for (a stray frame it drops) are no arrival. The
// event goes on to the link's handler unchanged, and the handler is given back when this goes.
// `Link` is the main window or the link on its own.
#include "app/link/LinkClock.h"
#include "app/link/ReplyGatherer.h"
#include "app/link/ReplyWait.h"
#include "platform/ApdComPort.h"
#include "platform/LinkTick.h"

#include <QObject>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

namespace testsupport {

template <class Link>
class LinkReplyTimes {
public:
    explicit LinkReplyTimes(Link& link) : link_(link), seen_(link.FrameSentNs)
    {
        QObject::connect(link.RxTimer, &QTimer::timeout, &context_, [this] { NoteSend(); });
        handler_ = link.ApdComPort1->OnTriggerAvail;
        link.ApdComPort1->OnTriggerAvail = [this](QObject* port, qsizetype count) {
            NoteSend();
            const qint64 at = LinkClockNs();
            if (handler_)
                handler_(port, count);
            // Only bytes the link took for the reply it waits for: another request's frame that
            // comes ahead of it is dropped, and the wait for the reply goes on.
            if (link_.Rx.RxByteCount > 0) {
                arrivals_.push_back(at);
                whole_.push_back(!link_.RequestQueue.Empty()
                                 && ReplyFrameComplete(link_.Rx, link_.AsciiMode(), link_.RequestQueue.Front().Text));
            }
        };
    }
    ~LinkReplyTimes() { link_.ApdComPort1->OnTriggerAvail = handler_; }
    LinkReplyTimes(const LinkReplyTimes&) = delete;
    LinkReplyTimes& operator=(const LinkReplyTimes&) = delete;

    // The requests sent so far: a mark for Late.
    qsizetype Sent()
    {
        NoteSend();
        return qsizetype(sends_.size());
    }

    // How many requests from `from` on had no reply byte reach the program within `ms` of their
    // sending (`storeMs` for a request that stores a parameter, which the drive answers only once
    // stored and the link waits for longer), nor before the next request went, or had their
    // reply stall (Stalled).
    int Late(qsizetype from, int ms = 90, int storeMs = StoreWaitMs - 10)
    {
        return Count(from, [&](std::size_t i, std::size_t a, qint64 nextSend) {
            const qint64 limitNs = qint64(stores_[i] ? storeMs : ms) * 1000000;
            return a >= arrivals_.size() || arrivals_[a] >= nextSend || arrivals_[a] - sends_[i] > limitNs
                || StalledAt(i, a, nextSend);
        });
    }

    // How many requests from `from` on had their reply begin and then stall: a pause of the
    // silence that ends a reply, or no whole frame by the time the link sent again.
    int Stalled(qsizetype from)
    {
        return Count(from, [&](std::size_t i, std::size_t a, qint64 nextSend) { return StalledAt(i, a, nextSend); });
    }

private:
    // `counts(i, a, nextSend)` for each request `i` from `from` on, with `a` its first arrival
    // at or after its sending and `nextSend` when the next request went.
    template <class Counts>
    int Count(qsizetype from, Counts counts)
    {
        NoteSend();
        int n = 0;
        std::size_t a = 0;
        for (std::size_t i = std::size_t(from); i < sends_.size(); ++i) {
            while (a < arrivals_.size() && arrivals_[a] < sends_[i])
                ++a;
            const qint64 nextSend = i + 1 == sends_.size() ? std::numeric_limits<qint64>::max() : sends_[i + 1];
            n += counts(i, a, nextSend) ? 1 : 0;
        }
        return n;
    }

    bool StalledAt(std::size_t i, std::size_t a, qint64 nextSend) const
    {
        if (a >= arrivals_.size() || arrivals_[a] >= nextSend)
            return false; // never began
        std::size_t last = a;
        bool stalled = false;
        for (; last + 1 < arrivals_.size() && arrivals_[last + 1] < nextSend; ++last)
            stalled |= arrivals_[last + 1] - arrivals_[last] >= silences_[i];
        return stalled || (nextSend != std::numeric_limits<qint64>::max() && !whole_[last]);
    }

    void NoteSend()
    {
        if (link_.FrameSentNs == seen_)
            return;
        seen_ = link_.FrameSentNs;
        sends_.push_back(seen_);
        stores_.push_back(!link_.RequestQueue.Empty() && StoresParameter(link_.RequestQueue.Front().Text));
        // The silence is counted in whole ticks from a tick, so it may end a tick short.
        silences_.push_back(qint64(std::max<quint32>(link_.ReplyTickLimit, 2) - 1) * platform::LinkTickMs() * 1000000);
    }

    Link& link_;
    qint64 seen_;
    QObject context_;
    std::function<void(QObject*, qsizetype)> handler_;
    std::vector<qint64> sends_;
    std::vector<bool> stores_;
    std::vector<qint64> silences_;
    std::vector<qint64> arrivals_;
    std::vector<bool> whole_; // the link had a whole frame once this arrival was in
};

} // namespace testsupport
