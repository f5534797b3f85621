// The trend window end to end against the simulated drive, in both framings: the main window goes
// on line, opens the scope as its trend button does and Start records from the main window's own
// status polls. The drive's status word, values and fault codes are set on the drive; the lamps,
// logic lines, status grid, channel ranges, fault block and error history follow them, the fault
// text is read once per fault, and a silent drive pauses the recording until it answers again.
#include "support/ProgramWindows.h"
#include "app/link/LinkTestSupport.h"

#include "app/MainForm.h"
#include "app/Com_setup.h"
#include "app/link/RequestKinds.h"
#include "components/gauges/controls/Galed.h"
#include "components/gauges/trend/Gatrend.h"
#include "components/gauges/trend/GatrendFile.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Uibuttons.h"
#include "diagnostics/Errhistory.h"
#include "diagnostics/Keypad.h"
#include "diagnostics/Scope.h"
#include "diagnostics/ScopeRange.h"
#include "platform/ApdComPort.h"
#include "platform/DateTime.h"
#include "platform/DialogService.h"
#include "platform/FileDialogs.h"
#include "platform/LinkTick.h"
#include "support/EventLoop.h"
#include "support/TrendSamples.h"
#include "support/LinkPatience.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTest>
#include <QWindow>
#include <QLabel>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QTimer>
#include <functional>

using platform::DialogService;
using testsupport::WaitUntil;

namespace {

struct LinkCase {
    int series;
    bool rtu;
};

class ScopeLink : public ::testing::TestWithParam<LinkCase> {
protected:
    void SetUp() override
    {
        platform::SetLinkTickMsForTests(1);
        logo = testsupport::BuildWindows<ScopeForm, KeypadForm, ErrHistoryForm>();
        form = MainForm;
        form->ComSetupTimeout = form->ReplyTickLimit = testsupport::PatientReplyTicks();
    }
    void TearDown() override
    {
        form->TxTimer->stop();
        testsupport::DestroyWindows();
        platform::SetLinkTickMsForTests(0);
    }
    static sim::DriveConfig Config()
    {
        sim::DriveConfig c;
        c.series = GetParam().series;
        c.framing = GetParam().rtu ? sim::Framing::Rtu : sim::Framing::Ascii;
        return c;
    }
    void GoOnLine()
    {
        ASSERT_TRUE(linktest::GoOnLine(*form, GetParam().rtu));
        ASSERT_TRUE(form->IsOnLine());
    }
    // Opens the scope as the trend button does and runs `inWindow` while it shows.
    void InScope(const std::function<void()>& inWindow)
    {
        DialogService::QueueModal([&](QDialog*) {
            inWindow();
            return int(platform::mrOk);
        });
        form->TrendTransparentButtonClick(nullptr);
    }
    // Waits for a status record the drive sent after its registers were set.
    bool FreshRecords(int count = 3)
    {
        for (int i = 0; i < count; ++i) {
            form->AddressInfo.NewStatus = 0;
            if (!WaitUntil([this] { return form->AddressInfo.NewStatus == 1; }))
                return false;
        }
        testsupport::Pump(20);
        return true;
    }
    int Requests(linktest::DriveOnPort1& port, const QString& text) const
    {
        return int(port.Requests().count(text));
    }

    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TLogoForm> logo;
    TMainForm* form = nullptr;
};

TEST_P(ScopeLink, RecordsTheDriveAndFollowsItsStateAndFaults)
{
    linktest::DriveOnPort1 port(Config());
    GoOnLine();
    TScopeForm* f = ScopeForm;
    const bool wide = GetParam().series == 0; // reports its status word at 2119h only
    InScope([&] {
        EXPECT_EQ(form->OperatingMode, omTrend);
        // Running forward. The drive reports it before Start: a poll answered with the drive's
        // earlier values and taken in after Start would grow channel 1's range by them.
        port.drive.SetRegister(0x2102, 5000);
        port.drive.SetRegister(wide ? 0x2119 : 0x2101, 0x02);
        ASSERT_TRUE(FreshRecords());
        f->StartUiPowerButton->SetActive(true);
        f->StartUiPowerButtonClick();
        ASSERT_TRUE(f->GetDataTimer->isActive());
        EXPECT_FALSE(f->TrendScrollBar->isEnabled());

        // RUN steady, STOP flashing (10), FWD steady.
        ASSERT_TRUE(FreshRecords());
        EXPECT_TRUE(f->RUNGaLED->Checked());
        EXPECT_FALSE(f->RUNGaLED->Flashing());
        EXPECT_TRUE(f->STOPGaLED->Flashing());
        EXPECT_TRUE(f->FWDGaLED->Checked());
        EXPECT_FALSE(f->REVGaLED->Checked());
        EXPECT_EQ(f->GaTrend2->GetChannel2()->Digit(), 30);
        EXPECT_EQ(f->GaTrend2->GetChannel4()->Digit(), 70);

        // Channel 1 shows status value 0 and its range grows by the exact figures.
        const quint8 divisor = form->AddressInfo.Divisors[0];
        TChSettings* ch1 = f->GaTrend1->GetChannel1();
        EXPECT_EQ(ch1->Digit(), 5000);
        const TChannelRange expected = ScopeAutoRange({0.0f, 0}, 5000, divisor, ch1->ValueFrom());
        EXPECT_EQ(ch1->ValueTo(), expected.ValueTo);
        EXPECT_EQ(ch1->DigitalTo(), expected.DigitalTo);
        if (divisor == 100) {
            EXPECT_EQ(ch1->DigitalTo(), 5500);
        }
        EXPECT_EQ(f->InfoProStringGrid->GetCellEx(1, 1), form->AddressInfo.ValueTexts[0]);
        EXPECT_TRUE(WaitUntil([&] { return f->GaTrend1->RecordCount() >= 3; }));

        // Fault 7: shown with its text, written once, its text read once.
        port.drive.SetFaultCode(7);
        ASSERT_TRUE(WaitUntil([&] { return f->ErrCodeLabel->text() == QStringLiteral("7"); }));
        ASSERT_TRUE(FreshRecords(4));
        EXPECT_TRUE(f->ErrCodeGaLED->Checked());
        EXPECT_EQ(ErrHistoryForm->ErrorProStringGrid->RowCount(), 3);
        EXPECT_EQ(ErrHistoryForm->ErrorProStringGrid->GetCellEx(1, 1), QStringLiteral("7"));
        EXPECT_EQ(Requests(port, FaultTextCommand(7)), 1);
        // 7 straight to 9: one row for 9, once its text is in.
        port.drive.SetFaultCode(9);
        ASSERT_TRUE(WaitUntil([&] { return ErrHistoryForm->ErrorProStringGrid->RowCount() == 4; }));
        ASSERT_TRUE(FreshRecords(3));
        EXPECT_EQ(ErrHistoryForm->ErrorProStringGrid->RowCount(), 4);
        EXPECT_EQ(ErrHistoryForm->ErrorProStringGrid->GetCellEx(1, 2), QStringLiteral("9"));
        EXPECT_EQ(Requests(port, FaultTextCommand(9)), 1);
        port.drive.SetFaultCode(0);
        ASSERT_TRUE(WaitUntil([&] { return f->ErrCodeLabel->text() == QStringLiteral("0"); }));
        EXPECT_EQ(f->ErrDescriptLabel->text(), QStringLiteral("No errors occurred"));

        // A silent drive pauses the recording; its next answer resumes it.
        port.drive.SetSilence(1);
        ASSERT_TRUE(WaitUntil([&] { return !f->GetDataTimer->isActive(); }));
        EXPECT_TRUE(f->StartUiPowerButton->Active());
        EXPECT_FALSE(f->GaTrend1->StartRecording());
        ASSERT_TRUE(WaitUntil([&] { return f->GetDataTimer->isActive(); }));
        EXPECT_TRUE(f->GaTrend1->StartRecording());
        const int before = f->GaTrend1->RecordCount();
        EXPECT_TRUE(WaitUntil([&] { return f->GaTrend1->RecordCount() > before + 2; }));

        f->StartUiPowerButton->SetActive(false);
        f->StartUiPowerButtonClick();
        EXPECT_FALSE(f->GetDataTimer->isActive());
        EXPECT_TRUE(f->TrendScrollBar->isEnabled());
    });
    EXPECT_EQ(form->OperatingMode, omMain);
}

// Replies withheld: the recording takes no sample of the last record, neither while the link
// waits for the reply nor after its time-out (recording paused); the drive's next answer resumes
// it with new samples.
TEST_P(ScopeLink, ASilentDriveAddsNoSamplesOfTheLastRecord)
{
    linktest::DriveOnPort1 port(Config());
    GoOnLine();
    TScopeForm* f = ScopeForm;
    InScope([&] {
        f->StartUiPowerButton->SetActive(true);
        f->StartUiPowerButtonClick();
        ASSERT_TRUE(WaitUntil([&] { return testsupport::TrendSamples(f->GaTrend1) >= 3; }));
        port.drive.SetSilence(2);
        // A record already on its way may still come, and be sampled once.
        const int atSilence = testsupport::TrendSamples(f->GaTrend1);
        ASSERT_TRUE(WaitUntil([&] { return form->TimeoutCount >= 1; }));
        EXPECT_FALSE(f->GaTrend1->StartRecording());
        EXPECT_LE(testsupport::TrendSamples(f->GaTrend1), atSilence + 2)
            << "samples while the link waited for a reply that never came";
        ASSERT_TRUE(WaitUntil([&] { return f->GaTrend1->StartRecording(); }));
        const int resumed = testsupport::TrendSamples(f->GaTrend1);
        EXPECT_TRUE(WaitUntil([&] { return testsupport::TrendSamples(f->GaTrend1) > resumed + 2; }));
    });
}

INSTANTIATE_TEST_SUITE_P(, ScopeLink,
                         ::testing::Values(LinkCase {0, false}, LinkCase {0, true},
                                           LinkCase {1, false}, LinkCase {1, true}),
                         [](const auto& info) {
                             return QStringLiteral("Series%1%2")
                                 .arg(info.param.series)
                                 .arg(info.param.rtu ? QStringLiteral("Rtu") : QStringLiteral("Ascii"))
                                 .toStdString();
                         });

// Load Data while recording: a refused file leaves the recording going; a loaded one ends it, and
// Start goes off with it, so Start never shows on while nothing records.
class ScopeLoadWhileRecording : public ScopeLink {};

TEST_P(ScopeLoadWhileRecording, EndsTheRecordingWithStartOffOrLeavesItGoing)
{
    linktest::DriveOnPort1 port(Config());
    GoOnLine();
    TScopeForm* f = ScopeForm;
    QTemporaryDir dir;
    const QString cut = dir.filePath(QStringLiteral("cut.trd"));
    const QString good = dir.filePath(QStringLiteral("good.trd"));
    TTrendRecord saved[2];
    for (int i = 0; i < 2; ++i) {
        saved[i].Time = platform::NowDateTime() - 1.0 + i / 86400.0;
        saved[i].Words[0] = quint16(100 * i);
    }
    ASSERT_EQ(WriteTrendFile(good, saved, 2), trdOk);
    QFile file(cut);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(EncodeTrendRecords(saved, 2) + QByteArray(10, '\0'));
    file.close();

    InScope([&] {
        f->StartUiPowerButton->SetActive(true);
        f->StartUiPowerButtonClick();
        ASSERT_TRUE(WaitUntil([&] { return f->GaTrend1->RecordCount() >= 3; }));

        platform::TFileDialog::QueueFileName(cut);
        f->LoadScopeDataTransparentButtonClick();
        ASSERT_EQ(DialogService::Shown().size(), 1u);
        EXPECT_EQ(DialogService::Shown().back().caption, QStringLiteral("Error"));
        EXPECT_TRUE(f->StartUiPowerButton->Active());
        const int going = f->GaTrend1->RecordCount();
        EXPECT_TRUE(WaitUntil([&] { return f->GaTrend1->RecordCount() > going + 2; }));

        platform::TFileDialog::QueueFileName(good);
        const int before = f->GaTrend1->RecordCount();
        f->LoadScopeDataTransparentButtonClick();
        EXPECT_EQ(DialogService::Shown().size(), 1u); // no message
        const int loaded = before + SeparatorRunLength + 2;
        EXPECT_EQ(f->GaTrend1->RecordCount(), loaded);
        EXPECT_FALSE(f->StartUiPowerButton->Active());
        EXPECT_FALSE(f->GaTrend1->StartRecording());
        EXPECT_FALSE(f->GetDataTimer->isActive());
        EXPECT_TRUE(f->TrendScrollBar->isEnabled());
        ASSERT_TRUE(FreshRecords(3)); // the drive still answers the polls; nothing is recorded
        EXPECT_EQ(f->GaTrend1->RecordCount(), loaded);

        // Start again records behind the loaded file.
        f->StartUiPowerButton->SetActive(true);
        f->StartUiPowerButtonClick();
        EXPECT_TRUE(WaitUntil([&] { return f->GaTrend1->RecordCount() > loaded + 2; }));
        f->StartUiPowerButton->SetActive(false);
        f->StartUiPowerButtonClick();
    });
}

INSTANTIATE_TEST_SUITE_P(, ScopeLoadWhileRecording, ::testing::Values(LinkCase {0, false}),
                         [](const auto&) { return std::string("Series0Ascii"); });

// One Escape in an open channel list closes the list and nothing else: the Trend stays open and
// keeps recording what it recorded. The key comes as a Wayland desktop sends it, to the Trend's
// own window: the list's pop-up sees the key's shortcut check first and closes on it, and the
// key itself then reaches the Trend.
class ScopeListEscape : public ScopeLink {};

TEST_P(ScopeListEscape, ClosesTheListAndLeavesTheTrendAndItsRecords)
{
    linktest::DriveOnPort1 port(Config());
    GoOnLine();
    TScopeForm* f = ScopeForm;
    bool shown = false;
    DialogService::QueueShownModal(180000, [&](QDialog* trend) {
        shown = true;
        f->StartUiPowerButton->SetActive(true);
        f->StartUiPowerButtonClick();
        ASSERT_TRUE(WaitUntil([&] { return f->GaTrend1->RecordCount() >= 3; }));
        for (QComboBox* list : {f->Ch1ComboBox, f->Ch6ComboBox}) {
            SCOPED_TRACE(list->objectName().toStdString());
            const int records = f->GaTrend1->RecordCount();
            list->showPopup();
            ASSERT_TRUE(WaitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
            QTest::keyClick(trend->windowHandle(), Qt::Key_Escape);
            testsupport::Pump(20);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the list closed";
            EXPECT_TRUE(trend->isVisible());
            EXPECT_TRUE(f->GetDataTimer->isActive());
            EXPECT_GE(f->GaTrend1->RecordCount(), records);
        }
        // With no list open, Escape is the window's again.
        QTest::keyClick(trend->windowHandle(), Qt::Key_Escape);
        EXPECT_TRUE(WaitUntil([trend] { return !trend->isVisible(); }));
    });
    form->TrendTransparentButtonClick(nullptr);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(DialogService::Shown().back().deadlinePassed);
}

INSTANTIATE_TEST_SUITE_P(, ScopeListEscape, ::testing::Values(LinkCase {0, false}),
                         [](const auto&) { return std::string("Series0Ascii"); });

TEST(ScopeOffLine, StartOpensTheSetUpAndSamplesNothing)
{
    platform::ScriptedDialogs dialogs;
    auto logo = testsupport::BuildWindows<ScopeForm, ComSetupForm>();
    ASSERT_FALSE(MainForm->IsOnLine());
    DialogService::QueueModal([](QDialog*) { return int(platform::mrCancel); });
    ScopeForm->StartUiPowerButton->SetActive(true);
    ScopeForm->StartUiPowerButtonClick();
    ASSERT_FALSE(DialogService::Shown().empty());
    EXPECT_EQ(DialogService::Shown().front().text, QStringLiteral("ComSetupForm"));
    EXPECT_FALSE(ScopeForm->GetDataTimer->isActive());
    EXPECT_FALSE(ScopeForm->GaTrend1->StartRecording());
    testsupport::DestroyWindows();
}

} // namespace
