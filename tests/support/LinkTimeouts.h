#pragma once
// The time-outs the main window's link counts (its "Communication Timeout" history lines), each
// with the moment it was counted and the sending of the request that timed out, both on the
// link's own clock, and the limit the link set for the next wait. A test measures a wait from a
// request's end on the line to its time-out from these alone: the adapter relay's log
// (AdapterRelay.h) has the request end when the relay read it, which a loaded machine can hold
// back by tens of milliseconds behind the program's sending (LinkReplyTimes.h says why), and a
// wait measured from there comes out that much short.
//
// Counting starts with construction and ends with Stop() or destruction.
#include "app/MainForm.h"
#include "app/link/LinkClock.h"

#include <QList>
#include <QObject>
#include <QPlainTextEdit>

namespace testsupport {

class LinkTimeouts {
public:
    struct Timeout {
        qint64 AtNs;     // counted
        qint64 SentNs;   // the request that timed out left the program
        quint32 NextLimit;
        quint8 Count;    // the ladder's count after it
    };

    explicit LinkTimeouts(TMainForm& form) : form_(form), before_(Counted())
    {
        watch_ = QObject::connect(form.MessageMemo, &QPlainTextEdit::textChanged, form.MessageMemo, [this] {
            if (Counted() - before_ > timeouts_.size())
                timeouts_.append({LinkClockNs(), form_.FrameSentNs, form_.ReplyTickLimit, form_.TimeoutCount});
        });
    }
    ~LinkTimeouts() { Stop(); }
    LinkTimeouts(const LinkTimeouts&) = delete;
    LinkTimeouts& operator=(const LinkTimeouts&) = delete;

    void Stop() { QObject::disconnect(watch_); }

    qsizetype Size() const { return timeouts_.size(); }
    const Timeout& operator[](qsizetype i) const { return timeouts_[i]; }

    // Time-out i's wait from its request's end on the line: the sending and the `bytes` of the
    // request at `baud`, ten bits a character.
    qint64 WaitedMs(qsizetype i, qsizetype bytes, int baud) const
    {
        const double lineMs = bytes * 10 * 1000.0 / baud;
        return qint64((timeouts_[i].AtNs - timeouts_[i].SentNs) / 1e6 - lineMs);
    }

private:
    int Counted() const
    {
        return int(form_.MessageMemo->toPlainText().count(QStringLiteral("Communication Timeout")));
    }

    TMainForm& form_;
    const int before_;
    QMetaObject::Connection watch_;
    QList<Timeout> timeouts_;
};

} // namespace testsupport
