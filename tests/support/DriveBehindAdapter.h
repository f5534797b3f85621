#pragma once
// The simulated drive behind a USB serial adapter (AdapterRelay.h), bound to port 1 of a
// temporary program folder that becomes the program folder: the program opens the relay's
// device, the relay the drive's. The drive answers at once and the relay gives it its pace (a
// read after a few milliseconds, a parameter write after its store time). The requests are read
// at the relay, as command texts (station, function and data in hex, without the check).
#include "support/AdapterRelay.h"
#include "support/CommandText.h"
#include "support/PortsMap.h"

#include "platform/ProgramFolder.h"
#include "sim/SimulatedDrive.h"

#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>

namespace testsupport {

// The simulated drive with the smallest table (series 0: one group of parameters) at `baud`.
inline sim::DriveConfig SmallDrive(int baud, bool rtu)
{
    sim::DriveConfig c;
    c.series = 0;
    c.framing = rtu ? sim::Framing::Rtu : sim::Framing::Ascii;
    c.baud = baud;
    return c;
}

class DriveBehindAdapter {
public:
    explicit DriveBehindAdapter(const sim::DriveConfig& config, const AdapterSettings& adapter = {})
        : drive(config), relay(adapter)
    {
        QString error;
        started = drive.Start(&error) && relay.Start(drive.SlavePath(), &error);
        EXPECT_TRUE(started) << error.toStdString();
        if (started)
            UseFolderWithPort(folder.path(), 1, relay.ProgramPath());
    }
    ~DriveBehindAdapter()
    {
        relay.Stop();
        platform::SetProgramFolderForTests(QString());
    }
    DriveBehindAdapter(const DriveBehindAdapter&) = delete;
    DriveBehindAdapter& operator=(const DriveBehindAdapter&) = delete;

    // The requests that crossed toward the drive, from request `from` on.
    QStringList Requests(qsizetype from = 0) const
    {
        QStringList texts;
        const QList<AdapterRelay::Passed> all = relay.Requests();
        for (qsizetype i = from; i < all.size(); ++i)
            texts << CommandText(all[i].Bytes, all[i].Bytes.startsWith(':'));
        return texts;
    }
    qsizetype RequestCount() const { return relay.Requests().size(); }

    // Every request from request `from` on was answered once (`answered` of them), but those the
    // link gave up on (`timeouts`, one sending each) and those whose reply a loaded machine held
    // back or stalled (`late`, as LinkReplyTimes measures it from the program's side): such a
    // request goes again, its sending answered (a broken reply) or not (a start that fell
    // silent). A request sent again over a reply that came in time, whole, fails it.
    ::testing::AssertionResult AnsweredOnceButTheLate(qsizetype from, qint64 answered, int timeouts, int late) const
    {
        const qint64 unanswered = qint64(RequestCount() - from) - answered;
        if (unanswered >= timeouts && unanswered <= qMax(late, timeouts))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << RequestCount() - from << " requests, " << answered << " answered, "
                                             << timeouts << " time-outs, " << late << " held back or stalled\n"
                                             << Requests(from).join(QLatin1Char(' ')).toStdString();
    }

    // How many requests from `from` on had their reply reach the program more than `ms` after
    // they had crossed the line, or not at all before the next request went. A loaded machine can
    // hold the drive's thread, or the whole processor the relay runs on, back for a tenth of a
    // second: the link may count a time-out for such a reply, and for no other. This is the
    // relay's view: what the pseudo-terminals hold back between the program and the relay it
    // does not see (LinkReplyTimes.h measures the link's waits from the program's side).
    int LateReplies(qsizetype from, int ms = 90) const
    {
        const QList<AdapterRelay::Passed> requests = relay.Requests();
        const QList<AdapterRelay::Passed> packets = relay.Packets();
        int late = 0;
        qsizetype p = 0;
        for (qsizetype i = from; i < requests.size(); ++i) {
            while (p < packets.size() && packets[p].Began < requests[i].Began)
                ++p;
            const bool answered = p < packets.size()
                && (i + 1 == requests.size() || packets[p].Began < requests[i + 1].Began);
            if (!answered || packets[p].Began - requests[i].Ended > std::chrono::milliseconds(ms))
                ++late;
        }
        return late;
    }

    QTemporaryDir folder;
    sim::SimulatedDrive drive;
    AdapterRelay relay;
    bool started = false;
};

} // namespace testsupport
