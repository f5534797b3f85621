#pragma once
// When the link's requests left the program and when their replies reached it, as the program
// itself sees them. The adapter relay (AdapterRelay.h) logs its own side of the line, but a
// pseudo-terminal passes bytes from one side to the other through a kernel worker, which a
// loaded machine holds back like any other thread: a request can reach the relay, or a reply
// the program, a tenth of a second after the other side let it go, and the relay sees neither
// delay. Measured here, a reply is as late as the program's wait for it, whichever hop held it.
//
// A request's time is the link's own (FrameSentNs), taken up at the next reply tick or receive
// event, which always comes before the link sends again; a reply's arrival is when the port
// raises its receive event. The event goes on to the link's handler unchanged, and the handler
// is given back when this goes. `Link` is the main window or the link on its own.
#include "app/link/LinkClock.h"
#include "platform/ApdComPort.h"

#include <QObject>
#include <QTimer>

#include <functional>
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
            arrivals_.push_back(LinkClockNs());
            if (handler_)
                handler_(port, count);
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
    // sending, nor before the next request went.
    int Late(qsizetype from, int ms = 90)
    {
        NoteSend();
        int late = 0;
        std::size_t a = 0;
        for (std::size_t i = std::size_t(from); i < sends_.size(); ++i) {
            while (a < arrivals_.size() && arrivals_[a] < sends_[i])
                ++a;
            const bool answered = a < arrivals_.size() && (i + 1 == sends_.size() || arrivals_[a] < sends_[i + 1]);
            if (!answered || arrivals_[a] - sends_[i] > qint64(ms) * 1000000)
                ++late;
        }
        return late;
    }

private:
    void NoteSend()
    {
        if (link_.FrameSentNs == seen_)
            return;
        seen_ = link_.FrameSentNs;
        sends_.push_back(seen_);
    }

    Link& link_;
    qint64 seen_;
    QObject context_;
    std::function<void(QObject*, qsizetype)> handler_;
    std::vector<qint64> sends_;
    std::vector<qint64> arrivals_;
};

} // namespace testsupport
