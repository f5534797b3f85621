#pragma once
// The link's job list. Each entry is one request: its kind and its command text. A kind whose
// text the send timer supplies is queued alone; its text is filled in once, when it reaches the
// front, so a retried request never leaves a stray copy of its text behind. Each entry carries
// the policy it was queued with (app/link/RequestPolicy.h).
#include "app/link/LinkRecords.h"
#include "app/link/RequestPolicy.h"
#include <QString>
#include <deque>
#include <vector>

struct TRequest {
    qint8 Kind = 0;
    QString Text;
    bool HasText = false;
    TRequestPolicy Policy;
    // A text read that follows a refusal on line: the refused request's flag and code, so that
    // the window's wait ends once the text is in (or the read has failed).
    TWaitFlag EndsWaitOf = TWaitFlag::None;
    quint8 RefusedCode = 0;
    // The frame has gone out at least once: a request handed back after that is in flight (or
    // waiting for a retry) and is never sent again.
    bool Sent = false;
    // What the link needs to know of the answers still owed to it once it is through: when each
    // of its sendings left the program (LinkClockNs), how many frames came back for it (the one
    // taken, a garbled one, late ones that fit it), when the one taken began to arrive, and the
    // longest wait for a first byte it was given.
    std::vector<qint64> SentNs {};
    int Answers = 0;
    qint64 AnsweredNs = -1;
    qint64 LongestWaitNs = 0;
};

// Whether a request would change something in the drive (a write, a drive command, any frame
// that is not one of the Modbus reads): such a request is never dropped unsent when its window
// closes. A kind whose text the send timer supplies is one of the link's own reads.
bool ChangesTheDrive(const TRequest& request);
// A drive STOP that has not gone yet: nothing empties it from the queue.
inline bool DriveStopUnsent(const TRequest& request)
{
    return request.Policy.DriveStop && !request.Sent;
}

class TRequestQueue {
public:
    // A request with its text.
    void Push(qint8 kind, const QString& text, const TRequestPolicy& policy = {})
    {
        items_.push_back({kind, text, true, policy});
    }
    // A request whose text the send timer supplies.
    void Push(qint8 kind, const TRequestPolicy& policy = {})
    {
        items_.push_back({kind, QString(), false, policy});
    }

    bool Empty() const { return items_.empty(); }
    qsizetype Size() const { return qsizetype(items_.size()); }
    const TRequest& Front() const { return items_.front(); }
    TRequest& Front() { return items_.front(); }
    const TRequest& At(qsizetype i) const { return items_.at(size_t(i)); }
    TRequest& Back() { return items_.back(); }
    // Puts a request taken out of the queue back at its end, as it was.
    void Restore(const TRequest& request) { items_.push_back(request); }
    void Pop()
    {
        if (!items_.empty())
            items_.pop_front();
    }
    void Flush() { items_.clear(); }
    // Empties the queue but for the requests `keep` holds to, which stay in their order; `dropped`
    // hears of each request taken out.
    template <class Keep, class Dropped>
    void FlushBut(Keep keep, Dropped dropped)
    {
        std::deque<TRequest> kept;
        for (TRequest& request : items_) {
            if (keep(request))
                kept.push_back(std::move(request));
            else
                dropped(request);
        }
        items_.swap(kept);
    }
    // Where the first request `match` holds to stands, or -1.
    template <class Match>
    qsizetype IndexOf(Match match) const
    {
        for (size_t i = 0; i < items_.size(); ++i)
            if (match(items_[i]))
                return qsizetype(i);
        return -1;
    }
    // Empties the queue and hands back what it held, front first.
    std::deque<TRequest> TakeAll()
    {
        std::deque<TRequest> all;
        all.swap(items_);
        return all;
    }

    // The two-step idiom of the windows: push the kind, then its text. The text belongs to the
    // newest kind still waiting for one; a text with no such kind is kept for the next kind.
    void PushKind(qint8 kind, const TRequestPolicy& policy = {});
    void PushText(const QString& text);

private:
    std::deque<TRequest> items_;
    QString orphanText_;
    bool hasOrphanText_ = false;
};
