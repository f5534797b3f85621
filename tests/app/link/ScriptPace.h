#pragma once
// Whether the line kept a script's pace as the link saw it. Each piece the other side plays is
// due its sending's time on the program's side (FrameSentNs) plus the piece's milliseconds, and
// it has come once the port has delivered its last byte. A piece that came later than that by
// more than a slack, while the link looked at the line in between (a reply tick), may have shown
// the link a silence the script never had, or no answer where the script had one: such a run
// shows what a busy machine did, not what the link does. The pseudo-terminals pass bytes on
// through a kernel worker, and the other side's thread and the program's are held back like any
// other on a loaded machine; measured here, from the program's side, whichever of them held the
// piece back. A link that was held back itself, its ticks with it, saw nothing wrong.
//
// `Link` is the link on its own. Counting starts with construction, again with Restart.
#include "app/link/LinkClock.h"
#include "support/PortArrivals.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>
#include <vector>

namespace linktest {

// A piece as the other side played it: `ms` after it heard its `sending`-th sending (from 0),
// `bytes` long.
struct PlayedPiece {
    qsizetype sending;
    int ms;
    qsizetype bytes;
};

template <class Link>
class ScriptPace {
public:
    explicit ScriptPace(Link& link) : link_(link), arrivals_(*link.ApdComPort1), seen_(link.FrameSentNs)
    {
        // Connected after the link's own handlers: a tick is noted once the link has looked.
        QObject::connect(link.TxTimer, &QTimer::timeout, &context_, [this] { NoteSend(); });
        QObject::connect(link.RxTimer, &QTimer::timeout, &context_, [this] {
            NoteSend();
            ticksNs_.push_back(LinkClockNs());
        });
    }
    ScriptPace(const ScriptPace&) = delete;
    ScriptPace& operator=(const ScriptPace&) = delete;

    // Sendings, deliveries and ticks are counted from here on.
    void Restart()
    {
        seen_ = link_.FrameSentNs;
        sentNs_.clear();
        ticksNs_.clear();
        arrivals_.Clear();
    }

    // Why the line fell behind the script `played` (in the order the pieces went), by more than
    // `slackNs`; nothing where it kept pace.
    std::optional<QString> Behind(const std::vector<PlayedPiece>& played, qint64 slackNs)
    {
        NoteSend();
        const std::vector<qint64>& times = arrivals_.Times();
        const std::vector<qsizetype>& counts = arrivals_.Counts();
        qsizetype through = 0; // bytes of the pieces so far
        qsizetype delivered = 0;
        std::size_t arrival = 0;
        for (std::size_t k = 0; k < played.size(); ++k) {
            through += played[k].bytes;
            while (arrival < times.size() && delivered < through)
                delivered += counts[arrival++];
            if (played[k].sending >= qsizetype(sentNs_.size()))
                continue; // heard, not seen sent: the test ended first
            const qint64 due = sentNs_[std::size_t(played[k].sending)] + played[k].ms * 1000000LL;
            const qint64 came = delivered >= through ? times[arrival - 1] : LinkClockNs();
            for (qint64 tick : ticksNs_) {
                if (tick > due + slackNs && tick < came)
                    return QStringLiteral("piece %1 (%2 ms after sending %3) came to the program %4 ms past its "
                                          "time, and the link looked at the line %5 ms past it")
                        .arg(k + 1)
                        .arg(played[k].ms)
                        .arg(played[k].sending + 1)
                        .arg((came - due) / 1000000)
                        .arg((tick - due) / 1000000);
            }
        }
        return std::nullopt;
    }

private:
    void NoteSend()
    {
        if (link_.FrameSentNs != seen_) {
            seen_ = link_.FrameSentNs;
            sentNs_.push_back(seen_);
        }
    }

    Link& link_;
    testsupport::PortArrivals arrivals_;
    QObject context_;
    qint64 seen_;
    std::vector<qint64> sentNs_;
    std::vector<qint64> ticksNs_;
};

} // namespace linktest
