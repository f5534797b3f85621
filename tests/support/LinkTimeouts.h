#pragma once
// The time-outs the main window's link counts (its "Communication Timeout" history lines), each
// with the moment it was counted and the sending of the request that timed out, both on the
// link's own clock, and the limit the link set for the next wait. A test measures a wait from a
// request's end on the line to its time-out from these alone: the adapter relay's log
// (AdapterRelay.h) has the request end when the relay read it, which a loaded machine can hold
// back by tens of milliseconds behind the program's sending (LinkReplyTimes.h says why), and a
// wait measured from there comes out that much short.
//
// A wait's end is held to its bound the same way, from the program's side: the reply timer's
// ticks are noted, and a wait may end at the first tick past its bound, however late a loaded
// machine brings that tick, but no tick past the bound may go by with the wait still open.
//
// Counting starts with construction and ends with Stop() or destruction.
#include "app/MainForm.h"
#include "app/link/LinkClock.h"
#include "platform/LinkTick.h"

#include <QEvent>
#include <QList>
#include <QObject>
#include <QPlainTextEdit>
#include <QTimer>

namespace testsupport {

class LinkTimeouts {
public:
    struct Timeout {
        qint64 AtNs;     // counted
        qint64 SentNs;   // the request that timed out left the program
        quint32 NextLimit;
        quint8 Count;    // the ladder's count after it
        quint32 WireTicks; // the request's own time on the line, as the link counts it
    };

    explicit LinkTimeouts(TMainForm& form) : form_(form), before_(Counted())
    {
        watch_ = QObject::connect(form.MessageMemo, &QPlainTextEdit::textChanged, form.MessageMemo, [this] {
            if (Counted() - before_ > timeouts_.size())
                timeouts_.append({LinkClockNs(), form_.FrameSentNs, form_.ReplyTickLimit, form_.TimeoutCount,
                                  form_.RequestWireTicks});
        });
        form.RxTimer->installEventFilter(&tickWatch_);
    }
    ~LinkTimeouts() { Stop(); }
    LinkTimeouts(const LinkTimeouts&) = delete;
    LinkTimeouts& operator=(const LinkTimeouts&) = delete;

    void Stop()
    {
        QObject::disconnect(watch_);
        form_.RxTimer->removeEventFilter(&tickWatch_);
    }

    qsizetype Size() const { return timeouts_.size(); }
    const Timeout& operator[](qsizetype i) const { return timeouts_[i]; }

    // Time-out i's wait from its request's end on the line: the sending and the `bytes` of the
    // request at `baud`, ten bits a character.
    qint64 WaitedMs(qsizetype i, qsizetype bytes, int baud) const
    {
        const double lineMs = bytes * 10 * 1000.0 / baud;
        return qint64((timeouts_[i].AtNs - timeouts_[i].SentNs) / 1e6 - lineMs);
    }

    // How long past the bound of time-out i's wait (`waitMs` once its request has left the port)
    // the reply timer ticked with the wait still open; zero or less when no tick did. The tick
    // that ended the wait may come as late as a loaded machine brings it.
    qint64 OverdueMs(qsizetype i, int waitMs) const
    {
        const Timeout& t = timeouts_[i];
        const qint64 boundNs = t.SentNs + (qint64(t.WireTicks) * platform::LinkTickMs() + waitMs) * 1000000;
        // The ticks of its wait, each noted as it began: the last is the one that ended it.
        QList<qint64> ticks;
        for (const qint64 tick : tickWatch_.Times)
            if (tick > t.SentNs && tick < t.AtNs)
                ticks.append(tick);
        const qint64 lastOpen = ticks.size() < 2 ? t.SentNs : ticks[ticks.size() - 2];
        return (lastOpen - boundNs) / 1000000;
    }

private:
    int Counted() const
    {
        return int(form_.MessageMemo->toPlainText().count(QStringLiteral("Communication Timeout")));
    }

    TMainForm& form_;
    const int before_;
    // The reply timer's ticks, each noted before the link's handler runs.
    struct TickWatch : QObject {
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Timer)
                Times.append(LinkClockNs());
            return false;
        }
        QList<qint64> Times;
    };

    QMetaObject::Connection watch_;
    QList<Timeout> timeouts_;
    TickWatch tickWatch_;
};

} // namespace testsupport
