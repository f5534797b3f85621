#pragma once
// When the link's requests left the program and when their replies reached it, as the program
// itself sees them. The adapter relay (AdapterRelay.h) logs its own side of the line, but a
// pseudo-terminal passes bytes from one side to the other through a kernel worker, which a
// loaded machine holds back like any other thread: a request can reach the relay, or a reply
// the program, a tenth of a second after the other side let it go, and the relay sees neither
// delay. Measured here, a reply is as late as the program's wait for it, whichever hop held it.
//
// A request's time is the link's own (FrameSentNs), taken up as the send tick that sent it ends
// (a request sent otherwise: at the next reply tick or receive event, which always comes before
// the link sends again), with its text (a request that stores a parameter is answered only once
// stored, and the link waits longer for it), the silence that ends its reply once begun, and the
// end of its wait for the first byte as the link works it out at the sending (FirstByteTicks of
// its reply limit and its own time on the line). A reply's arrivals are the receive events whose
// bytes the link took for it: not a frame it dropped as another request's, not what came while
// no reply was awaited (a late answer, one owed to an earlier sending), and not the rest of a
// late frame that the link took in and dropped once the answer behind it was whole.
//
// A reply stalled when the program saw it pause for that silence: two of its arrivals that far
// apart, or, when the link went on with a reply that did not end at a frame's end, its last
// arrival and the next bytes that came at all, its rest (the drive sends whole frames only, so
// what comes next continues it, whether the link drops it as late or it opens the next reply).
// The link rightly takes such a pause for the reply's end and counts a broken reply. A reply the
// link cut short, or two frames it ran together, shows no such pause: it is no stall, so a test
// that allows a broken reply for each stall does not excuse the link's own fault. A stall the
// link had to see is one through which its reply timer ticked the whole silence with no byte
// delivered (a loaded machine can hold the ticks back until the rest is in, and the link then
// rightly takes the reply whole).
//
// A wait that ran out with only a start that fell silent (a noise byte that happens to be the
// station) rightly ends with that start, the answer a loaded machine held back past it then owed;
// but never before the end of its first-byte wait (FirstByteEndNs): a verdict before it is the
// link's own fault, however loaded the machine.
//
// The event goes on to the link's handler unchanged, and the handler is given back when this
// goes. `Link` is the main window or the link on its own.
#include "app/link/LinkClock.h"
#include "app/link/ReplyFit.h"
#include "app/link/ReplyWait.h"
#include "platform/ApdComPort.h"
#include "platform/LinkTick.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

namespace testsupport {

template <class Link>
class LinkReplyTimes {
public:
    explicit LinkReplyTimes(Link& link) : link_(link), seen_(link.FrameSentNs)
    {
        // After the link's own handlers: the send tick has sent, and the wait's figures are still
        // the sending's.
        QObject::connect(link.TxTimer, &QTimer::timeout, &context_, [this] { NoteSend(); });
        QObject::connect(link.RxTimer, &QTimer::timeout, &context_, [this] {
            NoteSend();
            ticks_.push_back(LinkClockNs());
        });
        handler_ = link.ApdComPort1->OnTriggerAvail;
        link.ApdComPort1->OnTriggerAvail = [this](QObject* port, qsizetype count) {
            NoteSend();
            const qint64 at = LinkClockNs();
            const qint64 received = link_.CharactersReceived;
            const QByteArray before = AwaitedPart();
            if (handler_)
                handler_(port, count);
            if (link_.CharactersReceived != received)
                NoteBytes(at, before);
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

    // The requests from `from` on (their texts, once per sending) that had no reply byte reach
    // the program within `ms` of leaving the port (`storeMs` for a request that stores a
    // parameter), nor before the next request went, or whose reply stalled. A request leaves the
    // port its own time on the line after its sending, as the link counts it (RequestWireTicks):
    // the link's wait for the first byte begins there.
    QStringList LateRequests(qsizetype from, int ms = 90, int storeMs = StoreWaitMs - 10)
    {
        NoteSend();
        QStringList late;
        for (std::size_t i = std::size_t(from); i < sends_.size(); ++i) {
            const Sending& s = sends_[i];
            const qint64 limitNs = (qint64(s.stores ? storeMs : ms) + s.wireMs) * 1000000;
            const auto first = std::find_if(s.events.begin(), s.events.end(),
                                            [&](std::size_t e) { return events_[e].reply; });
            if (first == s.events.end() || events_[*first].at - s.at > limitNs || StalledAt(i, false))
                late << s.text;
        }
        return late;
    }
    int Late(qsizetype from, int ms = 90, int storeMs = StoreWaitMs - 10)
    {
        return int(LateRequests(from, ms, storeMs).size());
    }

    // The requests from `from` on (their texts, once per sending) whose reply missed the link's
    // own wait for its first byte as it stood at that sending (FirstByteEndNs: the time-out
    // ladder's limits included, which differ from one sending to the next), less `marginMs`,
    // had no reply byte before the next request went, or stalled: those the link rightly sent
    // again. A reply that came within its wait is in none of them.
    QStringList RequestsPastTheirWait(qsizetype from, int marginMs = 10)
    {
        NoteSend();
        QStringList late;
        for (std::size_t i = std::size_t(from); i < sends_.size(); ++i) {
            const Sending& s = sends_[i];
            const auto first = std::find_if(s.events.begin(), s.events.end(),
                                            [&](std::size_t e) { return events_[e].reply; });
            if (first == s.events.end() || events_[*first].at > s.firstByteEndNs - qint64(marginMs) * 1000000
                || StalledAt(i, false))
                late << s.text;
        }
        return late;
    }

    // When the wait for the first byte of the sending that left the program at `sentNs` (the
    // link's FrameSentNs) ended, on the link's own figures at the sending (for the requests the
    // link judges: the advanced tool waits as its options say); -1 for a sending not seen.
    qint64 FirstByteEndNs(qint64 sentNs)
    {
        const Sending* s = SendingAt(sentNs);
        return s ? s->firstByteEndNs : -1;
    }

    // How many requests from `from` on had their reply stall: a broken reply each at most.
    int Stalled(qsizetype from) { return Count(from, false); }
    // How many of those the link had to see, its reply timer ticking through the whole silence:
    // a broken reply each at least.
    int StalledThroughTicks(qsizetype from) { return Count(from, true); }

private:
    struct Event {
        qint64 at;
        bool reply; // bytes the link took for the awaited reply, and kept
    };
    struct Sending {
        qint64 at;
        QString text;
        bool stores;
        qint64 wireMs;
        qint64 silenceNs;
        quint32 limitTicks; // the silent ticks after which the link takes a reply as ended
        qint64 firstByteEndNs; // when its wait for the first byte ends
        std::vector<std::size_t> events; // the receive events while it was the last sending
        QByteArray gathered;             // the reply as the link had it when it sent again
    };
    // The bytes of one arrival that the link still holds as the reply, oldest first.
    struct Held {
        std::size_t event;
        qsizetype bytes;
    };

    const Sending* SendingAt(qint64 sentNs)
    {
        NoteSend();
        const auto s = std::find_if(sends_.begin(), sends_.end(),
                                    [&](const Sending& sending) { return sending.at == sentNs; });
        return s == sends_.end() ? nullptr : &*s;
    }

    int Count(qsizetype from, bool throughTicks)
    {
        NoteSend();
        int n = 0;
        for (std::size_t i = std::size_t(from); i < sends_.size(); ++i)
            n += StalledAt(i, throughTicks) ? 1 : 0;
        return n;
    }

    bool StalledAt(std::size_t i, bool throughTicks) const
    {
        const Sending& s = sends_[i];
        const auto paused = [&](std::size_t a, std::size_t b) {
            if (events_[b].at - events_[a].at < s.silenceNs)
                return false;
            if (!throughTicks)
                return true;
            const auto from = std::upper_bound(ticks_.begin(), ticks_.end(), events_[a].at);
            const auto to = std::lower_bound(ticks_.begin(), ticks_.end(), events_[b].at);
            return to - from >= std::ptrdiff_t(s.limitTicks);
        };
        std::size_t last = events_.size();
        for (std::size_t e : s.events) {
            if (!events_[e].reply)
                continue;
            if (last != events_.size() && paused(last, e))
                return true;
            last = e;
        }
        if (last == events_.size())
            return false; // never began
        // Its rest, when the link went on before the reply's frame had ended.
        const bool over = i + 1 < sends_.size() || !link_.RxTimer->isActive();
        const QByteArray& gathered = i + 1 < sends_.size() ? s.gathered : gathered_;
        return over && !EndsAtFrameEnd(gathered) && last + 1 < events_.size() && paused(last, last + 1);
    }

    // Whether the bytes end where a frame ends: ASCII at CR LF, RTU with a whole frame.
    bool EndsAtFrameEnd(const QByteArray& gathered) const
    {
        if (link_.AsciiMode())
            return gathered.endsWith("\r\n");
        for (qsizetype k = 4; k <= gathered.size(); ++k)
            if (WholeFrameLength(QByteArrayView(gathered).last(k), false) == k)
                return true;
        return false;
    }

    void NoteSend()
    {
        if (link_.FrameSentNs == seen_)
            return;
        seen_ = link_.FrameSentNs;
        if (!sends_.empty())
            sends_.back().gathered = gathered_;
        gathered_.clear();
        held_.clear();
        const QString text = link_.RequestQueue.Empty() ? QString() : link_.RequestQueue.Front().Text;
        // The silence is counted in whole ticks from a tick, so it may end a tick short.
        const quint32 limit = std::max<quint32>(link_.ReplyTickLimit, 1);
        const qint64 tickMs = platform::LinkTickMs();
        const bool stores = StoresParameter(text);
        const quint32 firstByteTicks = FirstByteTicks(link_.ReplyTickLimit, link_.RequestWireTicks, stores);
        sends_.push_back({seen_, text, stores, qint64(link_.RequestWireTicks) * tickMs,
                          qint64(std::max<quint32>(limit, 2) - 1) * tickMs * 1000000, limit,
                          seen_ + qint64(firstByteTicks) * tickMs * 1000000, {}, {}});
    }

    // One receive event: which of its bytes the link took for the reply. The link drops whole
    // stretches from the front of what it gathered (frames of other requests, the rest of a late
    // frame ahead of the answer); the arrivals that brought only those are no arrivals after all.
    void NoteBytes(qint64 at, const QByteArray& before)
    {
        const QByteArray after = AwaitedPart();
        bool reply = false;
        if (!sends_.empty() && after != before) {
            const qsizetype kept = KeptFront(before, after);
            for (qsizetype dropped = before.size() - kept; dropped > 0 && !held_.empty();) {
                Held& oldest = held_.front();
                const qsizetype n = std::min(dropped, oldest.bytes);
                oldest.bytes -= n;
                dropped -= n;
                if (oldest.bytes == 0) {
                    events_[oldest.event].reply = false;
                    held_.pop_front();
                }
            }
            if (after.size() > kept) {
                reply = true;
                held_.push_back({events_.size(), after.size() - kept});
            }
        }
        if (!sends_.empty())
            sends_.back().events.push_back(events_.size());
        events_.push_back({at, reply});
        gathered_ = after;
    }

    // What the link gathered from where its answer can begin: bytes ahead of that (noise,
    // another master's traffic) are no reply.
    QByteArray AwaitedPart() const
    {
        const QByteArray& gathered = link_.Rx.ReplyData;
        if (link_.RequestQueue.Empty())
            return gathered;
        return gathered.mid(AnswerStart(gathered, link_.AsciiMode(), link_.RequestQueue.Front().Text));
    }

    // How much of `before` still opens `after`: all of it, or the longest end of it.
    static qsizetype KeptFront(const QByteArray& before, const QByteArray& after)
    {
        if (after.startsWith(before))
            return before.size();
        for (qsizetype k = std::min(before.size(), after.size()) - 1; k > 0; --k)
            if (QByteArrayView(before).last(k) == QByteArrayView(after).first(k))
                return k;
        return 0;
    }

    Link& link_;
    qint64 seen_;
    QObject context_;
    std::function<void(QObject*, qsizetype)> handler_;
    std::vector<Sending> sends_;
    std::vector<Event> events_;
    std::vector<qint64> ticks_; // the reply timer's ticks
    std::deque<Held> held_;     // the last sending's reply as the link holds it, by arrival
    QByteArray gathered_;       // the last sending's reply as the link has it
};

// `sent` (request texts in the order the drive took them) less the sendings that a late or
// stalled reply rightly made the link repeat: a text that already stood earlier is dropped while
// `late` (LateRequests over the same stretch) still holds a sending of it, one each. What is left
// keeps its order, and any other repeat stays in it for the test to see.
inline QStringList WithoutLateRepeats(const QStringList& sent, QStringList late)
{
    QStringList kept;
    for (const QString& text : sent) {
        if (kept.contains(text) && late.removeOne(text))
            continue;
        kept << text;
    }
    return kept;
}

} // namespace testsupport
