#pragma once
// When the program took in each delivery on a port, on the link's clock, as the port's handler
// sees them, and how many bytes each brought (those waiting for the handler): a test that allows a failure a loaded machine caused measures it from the program's
// side, since the pseudo-terminals hold bytes back where the other side cannot see it. The
// deliveries go on to the port's handler unchanged, and the handler is given back when this goes,
// also when the test ends early.
#include "app/link/LinkClock.h"
#include "platform/ApdComPort.h"

#include <functional>
#include <vector>

namespace testsupport {

class PortArrivals {
public:
    explicit PortArrivals(TApdComPort& port) : port_(port), handler_(port.OnTriggerAvail)
    {
        port.OnTriggerAvail = [this](QObject* sender, qsizetype count) {
            times_.push_back(LinkClockNs());
            counts_.push_back(count);
            if (handler_)
                handler_(sender, count);
        };
    }
    ~PortArrivals() { port_.OnTriggerAvail = handler_; }
    PortArrivals(const PortArrivals&) = delete;
    PortArrivals& operator=(const PortArrivals&) = delete;

    const std::vector<qint64>& Times() const { return times_; }
    const std::vector<qsizetype>& Counts() const { return counts_; }
    void Clear()
    {
        times_.clear();
        counts_.clear();
    }

private:
    TApdComPort& port_;
    std::function<void(QObject*, qsizetype)> handler_;
    std::vector<qint64> times_;
    std::vector<qsizetype> counts_;
};

} // namespace testsupport
