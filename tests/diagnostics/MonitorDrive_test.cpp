// The monitor end to end against the simulated drive: the main window polls, the monitor opens
// as its launcher opens it, Start samples, and the meters and the trend follow the drive's
// frequency command as it changes; the monitor itself sends nothing.
#include "support/ProgramWindows.h"
#include "app/link/LinkTestSupport.h"

#include "app/MainForm.h"
#include "app/link/RequestKinds.h"
#include "components/gauges/controls/Gahmeter.h"
#include "components/gauges/trend/Gatrend.h"
#include "components/ui/Uiangularmeter.h"
#include "components/ui/Uibuttons.h"
#include "components/ui/Uimeter.h"
#include "diagnostics/Metertype.h"
#include "diagnostics/Monitor.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"
#include "platform/LinkTick.h"
#include "support/EventLoop.h"
#include "support/LinkPatience.h"

#include <QComboBox>
#include <QLabel>
#include <QTimer>

using testsupport::WaitUntil;

namespace {

class MonitorDrive : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        platform::SetLinkTickMsForTests(1);
        logo = testsupport::BuildWindows<MonitorForm, MeterTypeForm>();
        form = MainForm;
        form->ComSetupTimeout = form->ReplyTickLimit = testsupport::PatientReplyTicks();
        sim::DriveConfig config;
        config.series = 2;
        config.framing = GetParam() ? sim::Framing::Rtu : sim::Framing::Ascii;
        port = std::make_unique<linktest::DriveOnPort1>(config);
        ASSERT_TRUE(linktest::GoOnLine(*form, GetParam()));
    }
    void TearDown() override
    {
        MonitorForm->close();
        form->TxTimer->stop();
        port.reset();
        testsupport::DestroyWindows();
        platform::SetLinkTickMsForTests(0);
    }

    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TLogoForm> logo;
    std::unique_ptr<linktest::DriveOnPort1> port;
    TMainForm* form = nullptr;
};

TEST_P(MonitorDrive, TheMetersFollowTheDrivesFrequency)
{
    TMonitorForm* m = MonitorForm;
    form->OperatingMode = omMonitor;
    m->show();
    m->StartUiPowerButton->SetActive(true);
    m->StartUiPowerButtonClick();
    ASSERT_TRUE(m->GetDataTimer->isActive());
    const qsizetype from = port->Requests().size();

    // Frequency command on the first meter, output frequency on the second, the needle on the
    // frequency command and the trend on the output frequency.
    for (auto [box, index] : {std::pair {m->ComboBox1st, 0}, std::pair {m->ComboBox2nd, 1},
                              std::pair {m->UiMeterComboBox, 0}, std::pair {m->Ch1ComboBox, 1}}) {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    ASSERT_TRUE(port->drive.SetRegister(0x2001, 7550)); // 75.50 Hz
    ASSERT_TRUE(port->drive.SetRegister(0x2102, 7550));
    ASSERT_TRUE(WaitUntil([m] { return m->Meter1stValueLabel->text() == "75.50 Hz"; }, 10000));
    EXPECT_DOUBLE_EQ(m->UiAngularMeter1st->Position(), 75.5);
    EXPECT_DOUBLE_EQ(m->UiAngularMeter1st->MaxValue(), 100);
    EXPECT_EQ(m->UiMeter->Position(), 75);
    EXPECT_EQ(m->UiMeter->Caption(), QStringLiteral("75 Hz"));
    EXPECT_EQ(m->GaHMeter1st->Digit(), 7550);
    EXPECT_TRUE(m->GaTrend1->StartRecording());

    // Above every range: each grows by its own rule.
    ASSERT_TRUE(port->drive.SetRegister(0x2102, 12000));
    ASSERT_TRUE(WaitUntil([m] { return m->Meter1stValueLabel->text() == "120.00 Hz"; }, 10000));
    EXPECT_EQ(m->UiMeter->MaxValue(), 121);
    EXPECT_DOUBLE_EQ(m->UiAngularMeter1st->MaxValue(), 121);
    EXPECT_EQ(m->GaHMeter1st->SignalSettings().DigitalTo(), 12000);

    // The monitor sends nothing of its own: the line carries the main window's polls only.
    for (const QString& frame : port->Requests().mid(from))
        EXPECT_TRUE(frame == linktest::StatusPollText(2) || frame == StatusWordCommand())
            << frame.toStdString();

    m->close();
    EXPECT_FALSE(m->GetDataTimer->isActive());
    EXPECT_EQ(m->Meter1stValueLabel->text(), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Framings, MonitorDrive, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Rtu" : "Ascii"; });

} // namespace
