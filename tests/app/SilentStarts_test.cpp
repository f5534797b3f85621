// A noise byte that fell silent is no word from the drive, end to end through the program's
// windows at the real reply tick, against the simulated drive behind a USB serial adapter
// (support/AdapterRelay.h) on a line with a spike now and then. A drive that no longer answers
// brings the question within the ladder's time, as on a quiet line, and the lamp stays "Off Line"
// after it. A spike late in one of the ladder's 3 s waits ends that wait no later than its bound.
// (Behind a gateway that has grown slow: SlowGatewayReads_test.cpp.)
#include "support/DriveBehindAdapter.h"
#include "support/EventLoop.h"
#include "support/LinkSendings.h"
#include "support/MainHistory.h"
#include "support/OnLineMainWindow.h"
#include "support/PortArrivals.h"
#include "support/ThreadCpuTime.h"
#include "support/WaitBound.h"
#include "link/LinkTestSupport.h"

#include "app/Com_setup.h"
#include "app/MainForm.h"
#include "app/link/FrameBuilder.h"
#include "app/link/LinkClock.h"
#include "app/link/ReplyWait.h"
#include "platform/DialogService.h"
#include "platform/LinkTick.h"
#include "platform/WireTime.h"
#include "project/Connect.h"

#include <QTimer>

#include <iostream>
#include <sstream>
#include <vector>

using platform::DialogService;
using testsupport::DriveBehindAdapter;
using testsupport::ForeignTraffic;
using testsupport::History;
using testsupport::WaitUntil;

namespace {

constexpr int kUnderLoadMs = 240000;
constexpr qint64 kMs = 1000000;
// After the question: the ladder's first three waits and their pauses, and a 3 s wait with the
// slow answer's time a spike in it could earn.
constexpr int kWatchAfterMs = 9000;

ForeignTraffic Spike(const char* byte, int periodMs)
{
    ForeignTraffic t;
    t.Frames = {QByteArray(byte)};
    t.PeriodMs = periodMs;
    return t;
}

struct LineCase {
    const char* name;
    bool rtu;
    int baud;
    const char* spike; // one byte that may begin an answer: the station FFh, a colon
};

void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.name;
}

const LineCase kLines[] = {
    {"StationRtu19200", true, 19200, "\xFF"},
    {"ColonAscii9600", false, 9600, ":"},
};

class SilentStarts : public testsupport::OnLineMainWindow<ComSetupForm, ConnectForm>,
                     public ::testing::WithParamInterface<LineCase> {
protected:
    SilentStarts() : OnLineMainWindow(kUnderLoadMs) {}

    // On line with the link quiet, then the drive falls silent; every question the ladder asks
    // is answered Ignore.
    void FallSilent(DriveBehindAdapter& line, const LineCase& c)
    {
        ASSERT_TRUE(line.started);
        ASSERT_TRUE(GoOnLine(c.baud, c.rtu)) << History().toStdString();
        ASSERT_TRUE(linktest::QuietLink(form));
        for (int i = 0; i < 4; ++i)
            DialogService::QueueAnswer(platform::mrIgnore);
        line.drive.SetSilence();
    }

    // The time-out ladder's time for a read of `command` from its first sending to the question:
    // its five first-byte waits (the read's own 0.1 s, the ladder's 0.5 s and three of 3 s), each
    // with the read's time on the line (`waitsOnly`: these alone, the least the ladder can take,
    // since no start ends a wait), and the four pauses of a second between them, each wait with
    // the longest answer's time and the silence that may end it.
    qint64 LadderNs(const QString& command, bool waitsOnly = false) const
    {
        const TApdComPort& port = *form->ApdComPort1;
        TFrameOptions options;
        options.Rtu = form->ModbusMode == 1;
        const quint32 wire = platform::WireTicks(BuildFrame(command, options).Wire.size(), port);
        const qint64 tick = qint64(platform::LinkTickMs()) * kMs;
        qint64 ns = waitsOnly ? 0 : 4 * qint64(LadderRetryGapMs) * kMs;
        for (const quint32 limit : {form->ComSetupTimeout, 50u, 300u, 300u, 300u}) {
            ns += qint64(FirstByteTicks(limit, wire)) * tick;
            if (!waitsOnly)
                ns += platform::WireNs(LongestAnswerCharacters(command, !options.Rtu), port)
                    + FrameEndSilenceNs(form->ComSetupTimeout);
        }
        return ns;
    }
};

// ---- a drive that no longer answers -------------------------------------------------------------

// The drive falls silent on a line with a spike every 1.3 s. The spikes that fall in the ladder's
// waits are no word from the drive: the question comes within the ladder's time, as it does on a
// quiet line, and after it (answered Ignore, the polls going on into the silence, the ladder
// climbing again) the lamp stays "Off Line" while the spikes go on.
TEST_P(SilentStarts, ASilentDriveBringsTheQuestionInTheLaddersTimeAndTheLampStaysOffLine)
{
    const LineCase c = GetParam();
    DriveBehindAdapter line(testsupport::SmallDrive(c.baud, c.rtu));
    ASSERT_NO_FATAL_FAILURE(FallSilent(line, c));
    const QString poll = linktest::StatusPollText(form->AddressInfo.DriveSeries);
    testsupport::LinkSendings<TMainForm> sendings(*form);
    line.relay.SetForeignTraffic(Spike(c.spike, 1300));
    const qint64 start = LinkClockNs();
    form->TxTimer->start();
    ASSERT_TRUE(WaitUntil([&] { return Questions() > 0; }, kUnderLoadMs)) << History().toStdString();
    const qint64 asked = LinkClockNs();
    ASSERT_FALSE(sendings.All().isEmpty());
    const qint64 firstSent = sendings.All().first().SentNs;
    const qint64 ladder = LadderNs(poll);
    const bool offAtTheQuestion = !form->IsOnLine();
    // After it: the lamp never lights while the drive stays silent, through spikes in the waits.
    const qsizetype spikes = line.relay.ForeignBytesSent();
    bool lit = false;
    WaitUntil([&] {
        lit = lit || form->IsOnLine();
        return lit || LinkClockNs() - asked > kWatchAfterMs * kMs;
    }, kUnderLoadMs);
    std::cout << "[ figures  ] " << c.name << ": the question after " << (asked - start) / kMs << " ms ("
              << (asked - firstSent) / kMs << " ms from the first sending, the ladder's time "
              << ladder / kMs << " ms), " << sendings.All().size() << " sendings; the lamp "
              << (offAtTheQuestion ? "Off Line" : "On Line") << " at it and "
              << (lit ? "lit" : "Off Line") << " in the " << kWatchAfterMs / 1000 << " s after it, through "
              << line.relay.ForeignBytesSent() - spikes << " spikes\n";
    EXPECT_TRUE(offAtTheQuestion);
    EXPECT_FALSE(lit) << History().toStdString();
    EXPECT_GE(line.relay.ForeignBytesSent() - spikes, 3);
    // Within the ladder's time from the first sending, and no sooner than its five waits.
    EXPECT_TRUE(testsupport::EndedWithinItsBound(asked, firstSent + LadderNs(poll, true), firstSent + ladder))
        << History().toStdString();
}

// ---- a spike late in a 3 s wait -----------------------------------------------------------------

// The drive is silent and the ladder waits 3 s for the poll's first byte; a spike comes 2.9 s
// into that wait and falls silent. It earns no slow answer's time: the wait ends by its bound.
TEST_P(SilentStarts, ASpikeLateInALadderWaitEndsItWithinItsBound)
{
    const LineCase c = GetParam();
    DriveBehindAdapter line(testsupport::SmallDrive(c.baud, c.rtu));
    ASSERT_NO_FATAL_FAILURE(FallSilent(line, c));
    testsupport::LinkSendings<TMainForm> sendings(*form);
    // The reply ticks as they came, after the link's own handler, and when the program took in
    // what came: a wait that ended late shows whether the link's tick stood still while the
    // thread ran (the pace timer's ticks went on), or the thread itself did not run.
    std::vector<qint64> ticks;
    QObject watch;
    QObject::connect(form->RxTimer, &QTimer::timeout, &watch, [&] { ticks.push_back(LinkClockNs()); });
    const testsupport::PortArrivals arrivals(*form->ApdComPort1);
    form->TxTimer->start();
    // The third sending waits the ladder's 3 s.
    ASSERT_TRUE(WaitUntil([&] { return sendings.All().size() >= 3; }, kUnderLoadMs)) << History().toStdString();
    ASSERT_EQ(form->ReplyTickLimit, 300u);
    const auto waiting = sendings.All()[2];
    const qint64 spikeAt = waiting.SentNs + 2900 * kMs;
    ASSERT_TRUE(WaitUntil([&] { return LinkClockNs() >= spikeAt; }, kUnderLoadMs));
    const qint64 cpuFrom = testsupport::ThreadCpuNs();
    const qint64 spikeSetNs = LinkClockNs();
    line.relay.SetForeignTraffic(Spike(c.spike, 600000));
    ASSERT_TRUE(WaitUntil([&] { return sendings.All()[2].DecidedNs >= 0; }, kUnderLoadMs)) << History().toStdString();
    const qint64 cpuNs = testsupport::ThreadCpuNs() - cpuFrom;
    line.relay.StopForeignTraffic();
    const auto decided = sendings.All()[2];
    const qint64 firstByte = qint64(FirstByteTicks(300, 0)) * platform::LinkTickMs() * kMs;

    std::cout << "[ figures  ] " << c.name << ": the 3 s wait ended " << (decided.DecidedNs - decided.SentNs) / kMs
              << " ms after its sending, its bound " << (decided.WholeByNs - decided.SentNs) / kMs << " ms, "
              << testsupport::MainThreadHeldBackNs(spikeSetNs, decided.DecidedNs) / kMs
              << " ms held back from the spike on\n";
    EXPECT_EQ(line.relay.ForeignBytesSent(), 1);
    // The longest stretch of the wait without a reply tick, and what the thread did in it.
    qint64 gapFrom = decided.SentNs;
    qint64 gapTo = decided.SentNs;
    qint64 last = decided.SentNs;
    for (const qint64 t : ticks) {
        if (t <= decided.SentNs)
            continue;
        if (t - last > gapTo - gapFrom) {
            gapFrom = last;
            gapTo = t;
        }
        last = t;
        if (t >= decided.DecidedNs)
            break; // the tick that ended the wait (noted here just after the link noted its end)
    }
    qint64 spikeIn = -1;
    for (const qint64 t : arrivals.Times())
        if (spikeIn < 0 && t >= spikeSetNs)
            spikeIn = t;
    const auto ms = [&](qint64 ns) { return ns < 0 ? -1 : (ns - decided.SentNs) / kMs; };
    std::ostringstream what;
    what << "the spike was set going " << ms(spikeSetNs) << " ms after the sending and taken in at " << ms(spikeIn)
         << " ms; the longest stretch without a reply tick ran from " << ms(gapFrom) << " to " << ms(gapTo)
         << " ms, with " << sendings.TicksBetween(gapFrom, gapTo) << " ticks of the 1 ms pace timer in it (none: "
         << "the thread ran no event loop; many: the link's tick stood still), "
         << testsupport::MainThreadHeldBackNs(gapFrom, gapTo) / kMs << " ms of it held back by the machine; the "
         << "thread worked " << cpuNs / kMs << " ms from the spike to the end\n";
    // A machine that holds the thread back (or keeps it in the event loop's poll) once the spike is
    // on its way brings the spike in late, and the silence that ends it is counted from there: the
    // end is allowed what was held from the spike on, measured, and nothing more.
    const testsupport::HeldBack held {testsupport::MainThreadHeldBackNs(spikeSetNs, decided.DecidedNs),
                                      "the machine held the program's thread back from the spike on (waiting for a "
                                      "processor, or in the event loop's poll for a terminal's kernel worker)"};
    EXPECT_TRUE(testsupport::EndedWithinItsBound(decided.DecidedNs, decided.SentNs + firstByte, decided.WholeByNs, held))
        << what.str() << History().toStdString();
}

INSTANTIATE_TEST_SUITE_P(, SilentStarts, ::testing::ValuesIn(kLines),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

} // namespace
