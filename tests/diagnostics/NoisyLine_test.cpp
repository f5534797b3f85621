// The tool windows on a line that is never quiet: another master's frames reach the program
// between the drive's answers (the adapter relay's foreign traffic, support/AdapterRelay.h), the
// link at its real tick, in both framings. The monitor's trend takes no more samples than the
// drive sent status records, and goes on once the line is quiet again; a STOP clicked in the PID
// window while the drive runs reaches the drive.
#include "support/DriveBehindAdapter.h"
#include "support/EventLoop.h"
#include "support/OnLineMainWindow.h"
#include "support/TrendSamples.h"
#include "app/link/LinkTestSupport.h"

#include "app/MainForm.h"
#include "components/gauges/trend/Gatrend.h"
#include "components/ui/Uibuttons.h"
#include "diagnostics/Metertype.h"
#include "diagnostics/Monitor.h"
#include "diagnostics/Pidcontrol.h"
#include "parameters/Inputvalue.h"
#include "platform/DialogService.h"
#include "platform/LinkTick.h"
#include "project/Initial.h"
#include "sim/SimFraming.h"

#include <QTimer>

using platform::DialogService;
using testsupport::TrendSamples;
using testsupport::WaitUntil;

namespace {

constexpr int kUnderLoadMs = 60000;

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

TEST_P(NoisyLine, AStopClickedInThePidWindowReachesTheDrive)
{
    testsupport::DriveBehindAdapter line(Config());
    ASSERT_TRUE(line.started);
    ASSERT_TRUE(GoOnLine());
    bool running = false, stopped = false;
    DialogService::QueueShownModal(kUnderLoadMs); // the opening read's wait window
    DialogService::QueueModal([&](QDialog*) {
        PIDForm->RUNTransparentButtonClick();
        running = WaitUntil([&] { return (line.drive.ReadRegister(0x2119).value_or(0) & 3) == 3; },
                            kUnderLoadMs);
        RetryWheneverAsked();
        line.relay.SetForeignTraffic(SecondMaster(GetParam()));
        EXPECT_TRUE(ForeignFrames(line, 5));
        PIDForm->STOPTransparentButtonClick();
        stopped = WaitUntil([&] { return (line.drive.ReadRegister(0x2119).value_or(3) & 3) == 0; },
                            kUnderLoadMs);
        line.relay.StopForeignTraffic();
        return int(platform::mrOk);
    });
    ASSERT_TRUE(linktest::QuietLink(form));
    form->PIDControlClick(nullptr);
    EXPECT_TRUE(running);
    EXPECT_TRUE(stopped) << "STOP reaches the drive on a line that is never quiet";
}

INSTANTIATE_TEST_SUITE_P(Framings, NoisyLine, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Rtu" : "Ascii"; });

} // namespace
