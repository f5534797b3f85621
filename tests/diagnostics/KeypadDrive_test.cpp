// The keypad end to end against the simulated drive, in both framings: the main window goes on
// line and polls, the keypad shows beside it, and every key's frame is read from the drive's
// own log; the drive's state follows (running, jogging, stopped, its frequency command), the
// display follows the drive, and a closed keypad adds no frame. The keypad the application-modal
// monitor and trend open takes real clicks beside them.
#include "support/ProgramWindows.h"
#include "app/link/LinkTestSupport.h"

#include "app/MainForm.h"
#include "app/link/RequestKinds.h"
#include "components/ui/Uilabel.h"
#include "diagnostics/Errhistory.h"
#include "diagnostics/Keypad.h"
#include "diagnostics/Metertype.h"
#include "diagnostics/Monitor.h"
#include "diagnostics/Scope.h"
#include "parameters/Inputvalue.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"
#include "platform/FixedPoint.h"
#include "app/texts/DecimalSep.h"
#include "platform/LinkTick.h"
#include "project/Message.h"
#include "support/EventLoop.h"
#include "support/LinkPatience.h"
#include "support/WindowInput.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

using testsupport::WaitUntil;

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

class KeypadDrive : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        platform::SetLinkTickMsForTests(1);
        logo = Build();
        form = MainForm;
        form->ComSetupTimeout = form->ReplyTickLimit = testsupport::PatientReplyTicks();
        sim::DriveConfig config;
        config.series = 2;
        config.framing = GetParam() ? sim::Framing::Rtu : sim::Framing::Ascii;
        port = std::make_unique<linktest::DriveOnPort1>(config);
        ASSERT_TRUE(linktest::GoOnLine(*form, GetParam()));
        KeypadForm->show();
        // The frequency limit has been read and decoded: the entry field knows its maximum.
        ASSERT_TRUE(WaitUntil([] { return KeypadForm->FreqScrollBar->maximum() == 6000; }, 10000));
    }
    virtual std::unique_ptr<TLogoForm> Build()
    {
        return testsupport::BuildWindows<KeypadForm, InputValueForm, MessageForm>();
    }
    void TearDown() override
    {
        KeypadForm->close();
        form->TxTimer->stop();
        port.reset();
        testsupport::DestroyWindows();
        platform::SetLinkTickMsForTests(0);
    }

    // The command frames (writes) the drive received since `from`.
    QStringList Writes(qsizetype from = 0) const
    {
        QStringList writes;
        const QStringList all = port->Requests();
        for (qsizetype i = from; i < all.size(); ++i)
            if (all[i].startsWith(QStringLiteral("FF06")))
                writes << all[i];
        return writes;
    }
    bool WaitForWrites(int count, qsizetype from = 0)
    {
        return WaitUntil([&] { return Writes(from).size() >= count; }, 10000);
    }

    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TLogoForm> logo;
    std::unique_ptr<linktest::DriveOnPort1> port;
    TMainForm* form = nullptr;
};

TEST_P(KeypadDrive, TheKeysRunJogReverseAndStopTheDrive)
{
    TKeypadForm* k = KeypadForm;
    k->RUNTransparentButtonClick();
    ASSERT_TRUE(WaitForWrites(1));
    ASSERT_TRUE(WaitUntil([k] { return TKeypadForm::Lit(k->RUNledLabel); }, 10000))
        << "the RUN lamp follows the drive";
    k->DIRTransparentButtonClick();
    k->STOPTransparentButtonClick();
    // A click on JOG shorter than a status poll.
    k->JOGTransparentButtonMouseDown();
    k->JOGTransparentButtonMouseUp();
    ASSERT_TRUE(WaitForWrites(5));
    EXPECT_EQ(Writes(), (QStringList {"FF0620000002", "FF0620000030", "FF0620000001",
                                      "FF0620000003", "FF0620000001"}));
    ASSERT_TRUE(WaitUntil([k] { return !TKeypadForm::Lit(k->JOGledLabel)
                                       && !TKeypadForm::Lit(k->RUNledLabel); }, 10000))
        << "the drive is left neither jogging nor running";
}

TEST_P(KeypadDrive, StopWithAFaultResetsIt)
{
    port->drive.SetFaultCode(6);
    ASSERT_TRUE(WaitUntil([this] { return form->AddressInfo.FaultCode == 6; }, 10000));
    ASSERT_TRUE(WaitUntil([] { return KeypadForm->PageControl1->currentWidget()
                                      == KeypadForm->ErrInfoTabSheet; }, 10000));
    KeypadForm->STOPTransparentButtonClick();
    ASSERT_TRUE(WaitForWrites(1));
    EXPECT_EQ(Writes(), QStringList {"FF0620020002"});
    ASSERT_TRUE(WaitUntil([] { return KeypadForm->PageControl1->currentWidget()
                                      == KeypadForm->MainTabSheet; }, 10000));
}

TEST_P(KeypadDrive, TheFrequencyIsSetByScrollAndByEntry)
{
    TKeypadForm* k = KeypadForm;
    const qsizetype from = port->Requests().size();
    for (int pos = 5100; pos <= 6000; pos += 100) {
        k->FreqScrollBar->setValue(pos);
        k->FreqScrollBarScroll();
    }
    ASSERT_TRUE(WaitForWrites(1, from));
    testsupport::Pump(100);
    EXPECT_EQ(Writes(from), QStringList {"FF0620011770"});
    ASSERT_TRUE(WaitUntil([this] { return form->AddressInfo.RawValues[2] == 6000; }, 10000));
    ASSERT_TRUE(WaitUntil([k] { return k->GetDataTimer->isActive(); }, 10000))
        << "the next status poll resumes the display";

    k->InputEdit->setText(QStringLiteral("50"));
    k->InputEditKeyPress(nullptr, QChar(13));
    ASSERT_TRUE(WaitForWrites(2, from));
    EXPECT_EQ(Writes(from).last(), QStringLiteral("FF0620011388"));
    ASSERT_TRUE(WaitUntil([k] { return k->displayUiLabel->Caption() == QStringLiteral("50.00"); },
                          10000));
}

// A frequency write from the scroll bar stands the display still until the link is through
// with it, however it ends: answered after a lost reply, or given up with Ignore at the link's
// question after five lost ones (the drive took it all the same). Either way the keypad's reads
// come back and the display follows the drive again.
TEST_P(KeypadDrive, AFrequencyWriteEndedAnyWayBringsTheReadsBack)
{
    struct Case {
        const char* what;
        int lostReplies;
        bool ignore;
    };
    const Case cases[] = {{"a reply lost once", 1, false}, {"given up with Ignore", 5, true}};
    TKeypadForm* k = KeypadForm;
    quint16 frequency = 4000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.ignore)
            platform::DialogService::QueueModal([](QDialog* dialog) {
                EXPECT_EQ(dialog, MessageForm);
                MessageForm->IgnoreBitBtnClick(nullptr);
                return int(dialog->result());
            });
        const size_t shown = platform::DialogService::Shown().size();
        const qsizetype from = port->Requests().size();
        port->drive.SetLostReplies(0x2001, c.lostReplies);
        k->FreqScrollBar->setValue(frequency);
        k->FreqScrollBarScroll();
        // Every sending of the write: the drive takes each, the last one answered unless given up.
        const int sendings = c.lostReplies + (c.ignore ? 0 : 1);
        ASSERT_TRUE(WaitUntil([&] { return Writes(from).size() >= sendings; }, 30000));
        EXPECT_EQ(port->drive.ReadRegister(0x2001), frequency);
        if (c.ignore) {
            ASSERT_TRUE(WaitUntil([&] { return platform::DialogService::Shown().size() > shown; },
                                  30000)) << "the link asks after five time-outs";
        }
        // The drive's frequency changed by another hand: only the keypad's reads can show it.
        const quint16 elsewhere = frequency + 1;
        ASSERT_TRUE(port->drive.SetRegister(0x2102, elsewhere));
        EXPECT_TRUE(WaitUntil([&] {
            return k->GetDataTimer->isActive()
                && k->displayUiLabel->Caption() == platform::InsertDecimalPoint(2, QString::number(elsewhere),
                                                                                CurrentDecimalSep());
        }, 20000)) << k->displayUiLabel->Caption().toStdString();
        EXPECT_EQ(k->PageControl1->currentWidget(), k->MainTabSheet);
        frequency += 500;
    }
}

TEST_P(KeypadDrive, AClosedKeypadAddsNoFrame)
{
    TKeypadForm* k = KeypadForm;
    k->DisplayMode = 1;
    k->ModeTransparentButtonClick(); // the user page, re-read after every poll while shown
    ASSERT_TRUE(WaitUntil([this] {
        return port->Requests().count(QStringLiteral("FF0321160003")) >= 3; }, 10000));
    k->FreqScrollBar->setValue(4000);
    k->FreqScrollBarScroll(); // a write still in its debounce
    k->close();
    testsupport::Pump(50);
    const qsizetype from = port->Requests().size();
    // Long enough for several frequency-limit reads and the debounce, had the timer run on.
    testsupport::Pump(1500);
    // A loaded machine may have held the polls back meanwhile: they are waited for, not counted.
    ASSERT_TRUE(WaitUntil([&] { return port->Requests().size() - from > 5; }));
    const QStringList after = port->Requests().mid(from);
    ASSERT_GT(after.size(), 5) << "the main window polls on";
    for (const QString& frame : after)
        EXPECT_TRUE(frame == linktest::StatusPollText(2) || frame == StatusWordCommand())
            << frame.toStdString();
}

// A parameter whose read the drive refuses shows nothing of the parameter shown before it under
// its own number: no value, no limits to edit against, and nothing is written.
TEST_P(KeypadDrive, AParameterWhoseReadIsRefusedShowsNoOtherParametersValues)
{
    TKeypadForm* k = KeypadForm;
    k->PageControl1->setCurrentWidget(k->ParaInfoTabSheet);
    ASSERT_TRUE(WaitUntil([k] { return k->ParaShown == 1 && !k->PrNameLabel->text().isEmpty(); },
                          10000)) << "the first parameter is shown";
    ASSERT_GT(k->SelPrComboBox->count(), 1);
    port->drive.SetException(0x0001, 0x02);
    k->SelPrComboBox->setCurrentIndex(1);
    k->SelPrComboBoxChange(k);
    ASSERT_TRUE(WaitUntil([k] { return k->ParaShown == 1; }, 10000));
    EXPECT_EQ(k->PrNumUiLabel->Caption(), QStringLiteral("00-01"));
    EXPECT_EQ(k->DataUiLabel->Caption(), QStringLiteral("*****"));
    for (QLabel* label : {k->MinLabel, k->MaxLabel, k->DefLabel, k->PrNameLabel})
        EXPECT_EQ(label->text(), QString()) << label->objectName().toStdString();
    EXPECT_EQ(k->UnitUiLabel->Caption(), QString());
    // Nothing to edit against: the edit asks nothing and writes nothing.
    const qsizetype from = port->Requests().size();
    const size_t shown = platform::DialogService::Shown().size();
    k->DataUiLabelDblClick();
    testsupport::Pump(100);
    EXPECT_EQ(platform::DialogService::Shown().size(), shown);
    EXPECT_TRUE(Writes(from).isEmpty());
}

// The monitor and the trend beside the keypad they open.
class KeypadBesideModal : public KeypadDrive {
protected:
    std::unique_ptr<TLogoForm> Build() override
    {
        return testsupport::BuildWindows<ScopeForm, MonitorForm, MeterTypeForm, KeypadForm,
                                         ErrHistoryForm, InputValueForm, MessageForm>();
    }
};

// Both are application-modal, shown as the program shows them; the keypad opened by their own
// Keypad button takes RUN and STOP RESET clicked on its window, and the drive stops.
TEST_P(KeypadBesideModal, TheKeysWorkWhileTheMonitorOrTheTrendIsOpen)
{
    struct Opener {
        const char* name;
        // not a member pointer: GCC's sanitizers check a call through a member pointer taken from a
        // table wrongly
        void (*open)(TMainForm*);
        QWidget* keypadButton;
    };
    const Opener openers[] = {
        {"Monitor", [](TMainForm* f) { f->MonitorTransparentButtonClick(f); }, MonitorForm->KeypadTransparentButton},
        {"Trend", [](TMainForm* f) { f->TrendTransparentButtonClick(f); }, ScopeForm->KeypadTransparentButton},
    };
    TKeypadForm* k = KeypadForm;
    for (const Opener& o : openers) {
        SCOPED_TRACE(o.name);
        const auto whileShown = [&](QDialog* shown) {
            ASSERT_TRUE(WaitUntil([shown] { return shown->windowHandle()
                                                   && shown->windowHandle()->isExposed(); }, 10000));
            ASSERT_TRUE(shown->isModal());
            testsupport::ClickThroughWindow(o.keypadButton);
            ASSERT_TRUE(WaitUntil([k] { return k->windowHandle() && k->windowHandle()->isExposed(); },
                                  10000)) << "the keypad opens";
            EXPECT_FALSE(testsupport::BlockedByModal(k));
            const qsizetype from = port->Requests().size();
            testsupport::ClickThroughWindow(k->RUNTransparentButton);
            ASSERT_TRUE(WaitForWrites(1, from));
            ASSERT_TRUE(WaitUntil([k] { return TKeypadForm::Lit(k->RUNledLabel); }, 10000))
                << "the drive runs";
            testsupport::ClickThroughWindow(k->STOPTransparentButton);
            ASSERT_TRUE(WaitForWrites(2, from));
            EXPECT_EQ(Writes(from), (QStringList {"FF0620000002", "FF0620000001"}));
            ASSERT_TRUE(WaitUntil([k] { return !TKeypadForm::Lit(k->RUNledLabel); }, 10000))
                << "the drive stops";
        };
        platform::DialogService::QueueShownModal(60000, [&](QDialog* shown) {
            whileShown(shown);
            shown->close();
        });
        o.open(form);
        EXPECT_FALSE(platform::DialogService::Shown().back().deadlinePassed);
    }
}

INSTANTIATE_TEST_SUITE_P(Framings, KeypadBesideModal, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Rtu" : "Ascii"; });

INSTANTIATE_TEST_SUITE_P(Framings, KeypadDrive, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Rtu" : "Ascii"; });

} // namespace
