#pragma once
// The link's sendings as the program made them: each request's text, when it left the program,
// the bound by which its answer must be whole (both on the link's clock, as the link set them)
// and when the link decided on it. Beside them, the ticks of a 1 ms timer of the test's own: the
// pace at which the program's own timers run on the machine as it is loaded now.
//
// A test holds a sending to a bound with them. A loaded machine brings every timer late, so the
// command may go as late as the ticks that send it come, but not after more than a handful of
// ticks have passed the bound: a pause or a wait of the link's own between the two (the time-out
// ladder's second before a retry, another request's whole wait) lets hundreds of ticks go by on
// an idle machine and still tens on a loaded one.
//
// A sending also tells how many of its bytes the port still held for the system right after it
// (OutBuffUsed): none, when the program handed the whole request to the system as it went, so
// that whatever held it back from there on was the system's.
//
// `Link` is the main window (or the link on its own). Counting starts with construction and ends
// with destruction.
#include "app/link/LinkClock.h"
#include "platform/ApdComPort.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <algorithm>

namespace testsupport {

template <class Link>
class LinkSendings {
public:
    struct Sending {
        QString Text;
        qint64 SentNs = 0;     // handed to the port
        qint64 WholeByNs = -1; // its answer must be whole by then (-1: no answer awaited)
        qint64 DecidedNs = -1; // the link took its answer, or gave up waiting (-1: not yet)
        qsizetype LeftInPort = 0; // bytes the port had not handed to the system right after it
    };

    explicit LinkSendings(Link& link) : link_(link), seen_(link.FrameSentNs)
    {
        // Connected after the link's own handlers, so these run once the link has acted.
        QObject::connect(link.TxTimer, &QTimer::timeout, &context_, [this] { NoteSend(); });
        QObject::connect(link.RxTimer, &QTimer::timeout, &context_, [this] {
            if (!sendings_.isEmpty() && sendings_.last().DecidedNs < 0 && link_.ReplyWholeByNs() < 0)
                sendings_.last().DecidedNs = LinkClockNs();
        });
        pace_.setTimerType(Qt::PreciseTimer);
        pace_.setInterval(1);
        QObject::connect(&pace_, &QTimer::timeout, &context_, [this] { ticks_.append(LinkClockNs()); });
        pace_.start();
    }
    LinkSendings(const LinkSendings&) = delete;
    LinkSendings& operator=(const LinkSendings&) = delete;

    const QList<Sending>& All() const { return sendings_; }
    // The sendings of `text` made at or after `fromNs`.
    QList<Sending> Of(const QString& text, qint64 fromNs = 0) const
    {
        QList<Sending> of;
        for (const Sending& s : sendings_)
            if (s.Text == text && s.SentNs >= fromNs)
                of.append(s);
        return of;
    }
    // The sendings made at or after `fromNs`, as texts.
    QStringList TextsFrom(qint64 fromNs) const
    {
        QStringList texts;
        for (const Sending& s : sendings_)
            if (s.SentNs >= fromNs)
                texts << s.Text;
        return texts;
    }
    // The ticks of the pace timer after `fromNs` and before `toNs`.
    int TicksBetween(qint64 fromNs, qint64 toNs) const
    {
        return int(std::count_if(ticks_.begin(), ticks_.end(),
                                 [&](qint64 t) { return t > fromNs && t < toNs; }));
    }

private:
    void NoteSend()
    {
        if (link_.FrameSentNs == seen_ || link_.RequestQueue.Empty())
            return;
        seen_ = link_.FrameSentNs;
        sendings_.append({link_.RequestQueue.Front().Text, seen_, link_.ReplyWholeByNs(), -1,
                          link_.ApdComPort1->OutBuffUsed()});
    }

    Link& link_;
    qint64 seen_;
    QObject context_;
    QTimer pace_;
    QList<Sending> sendings_;
    QList<qint64> ticks_;
};

} // namespace testsupport
