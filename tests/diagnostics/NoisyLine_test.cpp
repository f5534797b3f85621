// The tool windows on a line that is never quiet: another master's frames reach the program
// between the drive's answers (the adapter relay's foreign traffic, support/AdapterRelay.h), the
// link at its real tick, in both framings. The monitor's trend takes no more samples than the
// drive sent status records, and goes on once the line is quiet again; a STOP clicked in the PID
// window while the drive runs reaches the drive within the bound of the read it found on the line.
#include "support/DriveBehindAdapter.h"
#include "support/EventLoop.h"
#include "support/LinkSendings.h"
#include "support/OnLineMainWindow.h"
#include "support/TrendSamples.h"
#include "app/link/LinkTestSupport.h"

#include "app/MainForm.h"
#include "app/link/ReplyWait.h"
#include "components/gauges/trend/Gatrend.h"
#include "components/ui/Uibuttons.h"
#include "diagnostics/Metertype.h"
#include "diagnostics/Monitor.h"
#include "diagnostics/Pidcontrol.h"
#include "parameters/Inputvalue.h"
#include "platform/DialogService.h"
#include "platform/ApdComPort.h"
#include "platform/LinkTick.h"
#include "platform/WireTime.h"
#include "project/Initial.h"
#include "sim/SimFraming.h"

#include <QTimer>

#include <cstdio>

using platform::DialogService;
using testsupport::TrendSamples;
using testsupport::WaitUntil;

namespace {

constexpr int kUnderLoadMs = 60000;
// The ticks of a 1 ms timer that may pass STOP's due moment before it has left the port: the
// window's tick that queues it and the send timer's, late as the machine brings them.
constexpr int kLateTicks = 20;
const QString kStop = QStringLiteral("FF0620000001");
const QString kPoll = QStringLiteral("FF0321190001");

// Another master asking station 1 for two registers every 40 ms, in the framing of the line.
testsupport::ForeignTraffic SecondMaster(bool rtu)
{
    testsupport::ForeignTraffic traffic;
    traffic.Frames = {sim::BuildFrame(rtu ? sim::Framing::Rtu : sim::Framing::Ascii,
                                      QByteArray::fromHex("010321000002"))};
    traffic.PeriodMs = 40;
    return traffic;
}

class NoisyLine : public testsupport::OnLineMainWindow<MonitorForm, MeterTypeForm, PIDForm, InitialForm,
                                                      InputValueForm>,
                  public ::testing::WithParamInterface<bool> {
protected:
    NoisyLine() : OnLineMainWindow(kUnderLoadMs) {}

    static sim::DriveConfig Config()
    {
        sim::DriveConfig c;
        c.series = 2;
        c.framing = GetParam() ? sim::Framing::Rtu : sim::Framing::Ascii;
        return c;
    }
    // At 9600 baud, and on line as the main window shows it.
    bool GoOnLine()
    {
        return OnLineMainWindow::GoOnLine(9600, GetParam())
            && WaitUntil([this] { return form->IsOnLine(); }, kUnderLoadMs);
    }
    // Replies all broken by the traffic end as five time-outs do: the user answers Retry
    // whenever the link asks.
    static void RetryWheneverAsked()
    {
        for (int i = 0; i < 100; ++i)
            DialogService::QueueAnswer(platform::mrRetry);
    }
    // Lets the second master send `frames` more frames.
    static bool ForeignFrames(const testsupport::DriveBehindAdapter& line, int frames)
    {
        const qsizetype frameBytes = SecondMaster(GetParam()).Frames.first().size();
        const qsizetype until = line.relay.ForeignBytesSent() + frames * frameBytes;
        return WaitUntil([&] { return line.relay.ForeignBytesSent() >= until; }, kUnderLoadMs);
    }
};

TEST_P(NoisyLine, TheMonitorSamplesOnlyStatusRecordsTheDriveSent)
{
    testsupport::DriveBehindAdapter line(Config());
    ASSERT_TRUE(line.started);
    ASSERT_TRUE(GoOnLine());
    TMonitorForm* m = MonitorForm;
    form->OperatingMode = omMonitor;
    m->show();
    m->StartUiPowerButton->SetActive(true);
    m->StartUiPowerButtonClick();
    ASSERT_TRUE(WaitUntil([m] { return TrendSamples(m->GaTrend1) >= 3; }, kUnderLoadMs));

    const int samples = TrendSamples(m->GaTrend1);
    const int records = line.drive.StatusReads();
    RetryWheneverAsked();
    line.relay.SetForeignTraffic(SecondMaster(GetParam()));
    ASSERT_TRUE(ForeignFrames(line, 75)); // three seconds of it
    // A record on its way when the traffic began may still be sampled.
    EXPECT_LE(TrendSamples(m->GaTrend1) - samples, line.drive.StatusReads() - records + 1);

    line.relay.StopForeignTraffic();
    const int quiet = TrendSamples(m->GaTrend1);
    EXPECT_TRUE(WaitUntil([&] { return TrendSamples(m->GaTrend1) > quiet + 2; }, kUnderLoadMs))
        << "sampling goes on once the line is quiet";
    m->close();
}

// STOP clicked while the monitor's status read is on the line goes within that read's bound:
// its first-byte wait, its longest answer's time and the silence that ends a frame, counted from
// its sending, then a late frame let in whole before the send, and STOP's own time on the line.
// Ticks may come as late as the machine brings them, but no wait of the link's own may come
// between: a retry of the read, sent again at once after a reply the traffic broke, or the
// time-out ladder's pause, lets hundreds of ticks pass. The click comes as the first read after
// the traffic has begun leaves the program (a read sent once: after one that went more than once
// the link also drains the answers still owed to its sendings).
TEST_P(NoisyLine, AStopClickedInThePidWindowGoesWithinTheBoundOfTheReadInFlight)
{
    testsupport::DriveBehindAdapter line(Config());
    ASSERT_TRUE(line.started);
    ASSERT_TRUE(GoOnLine());
    testsupport::LinkSendings<TMainForm> sendings(*form);
    bool running = false, stopped = false, traffic = false;
    qint64 clickNs = -1, boundNs = -1;
    QString inFlight;
    // Connected after the link's own handler: the read has just been sent.
    QObject context;
    QObject::connect(form->TxTimer, &QTimer::timeout, &context, [&] {
        if (!traffic || clickNs >= 0 || !form->RxTimer->isActive() || form->RequestQueue.Empty())
            return;
        const TRequest& front = form->RequestQueue.Front();
        if (front.Text != kPoll || front.SentNs.size() != 1 || !form->IsOnLine())
            return;
        clickNs = LinkClockNs();
        boundNs = qMax(clickNs, form->ReplyWholeByNs());
        inFlight = front.Text;
        PIDForm->STOPTransparentButtonClick();
    });
    DialogService::QueueShownModal(kUnderLoadMs); // the opening read's wait window
    DialogService::QueueModal([&](QDialog*) {
        PIDForm->RUNTransparentButtonClick();
        // The drive runs, and RUN's echo is in: the monitor polls again.
        const qint64 clickedRun = LinkClockNs();
        running = WaitUntil([&] {
            return (line.drive.ReadRegister(0x2119).value_or(0) & 3) == 3
                && !sendings.Of(kPoll, clickedRun).isEmpty();
        }, kUnderLoadMs);
        RetryWheneverAsked();
        line.relay.SetForeignTraffic(SecondMaster(GetParam()));
        EXPECT_TRUE(ForeignFrames(line, 1));
        traffic = true;
        EXPECT_TRUE(WaitUntil([&] { return clickNs >= 0; }, kUnderLoadMs)) << "a read sent while on line";
        stopped = WaitUntil([&] { return (line.drive.ReadRegister(0x2119).value_or(3) & 3) == 0; },
                            kUnderLoadMs);
        line.relay.StopForeignTraffic();
        return int(platform::mrOk);
    });
    ASSERT_TRUE(linktest::QuietLink(form));
    form->PIDControlClick(nullptr);
    EXPECT_TRUE(running);
    EXPECT_TRUE(stopped) << "STOP reaches the drive on a line that is never quiet";
    const auto stops = sendings.Of(kStop, clickNs);
    ASSERT_FALSE(stops.isEmpty());
    const TApdComPort& port = *form->ApdComPort1;
    const qint64 holdNs = platform::WireNs(LongestAnswerCharacters(inFlight, form->AsciiMode()), port)
                        + FrameEndSilenceNs(form->ComSetupTimeout);
    // STOP has left the port its own frame's time on the line after its sending (a write's
    // frame is as long as its echo).
    const qint64 stopWireNs = platform::WireNs(LongestAnswerCharacters(kStop, form->AsciiMode()), port);
    const qint64 dueNs = boundNs + holdNs + stopWireNs;
    const qint64 leftNs = stops.first().SentNs + stopWireNs;
    EXPECT_LE(sendings.TicksBetween(dueNs, leftNs), kLateTicks)
        << "STOP left the port " << (leftNs - clickNs) / 1000000 << " ms after the click, due within "
        << (dueNs - clickNs) / 1000000 << " ms, " << sendings.TicksBetween(dueNs, leftNs)
        << " ticks late; sent since the click: "
        << sendings.TextsFrom(clickNs).mid(0, 8).join(QLatin1Char(' ')).toStdString();
    std::printf("STOP left the port %lld ms after the click, due within %lld ms (the read's bound %lld ms)\n",
                (long long)((leftNs - clickNs) / 1000000), (long long)((dueNs - clickNs) / 1000000),
                (long long)((boundNs - clickNs) / 1000000));
}

INSTANTIATE_TEST_SUITE_P(Framings, NoisyLine, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Rtu" : "Ascii"; });

} // namespace
