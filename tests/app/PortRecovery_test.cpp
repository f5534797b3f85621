// Serial port recovery end to end: the simulated drive's device disappears and comes back behind
// its ports.map binding, the port watcher raises the removal and the arrival, the main window
// reports each once and the link comes back on line on the new device.
#include "support/PortsMap.h"
#include "support/ProgramWindows.h"
#include "app/link/LinkTestSupport.h"

#include "app/texts/EnglishTexts.h"
#include "app/Forms.h"
#include "app/texts/Logo.h"
#include "app/MainForm.h"
#include "components/gauges/controls/Galed.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"
#include "platform/LinkTick.h"
#include "platform/PortWatcher.h"
#include "project/Message.h"
#include "support/EventLoop.h"
#include "support/PseudoTerminal.h"

#include <QDialog>

#include <cerrno>
#include <cstring>
#include <QFile>
#include <QPlainTextEdit>
#include <QTimer>

using linktest::DriveOnPort1;
using platform::DialogService;
using testsupport::WaitUntil;

namespace {

const QString kFail = QStringLiteral("The connecting com port is fail !!");
const QString kRecovery = QStringLiteral("The connecting com port is recovery !!");

class PortRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        logo = testsupport::BuildWindows<MessageForm>();
        form = MainForm;
        form->PortWatch->SetInterval(5);
        form->ApdComPort1->SetComNumber(1);
    }
    void TearDown() override
    {
        testsupport::DestroyWindows();
        platform::SetLinkTickMsForTests(0);
    }

    static sim::DriveConfig Rtu()
    {
        sim::DriveConfig c;
        c.series = 0;
        c.framing = sim::Framing::Rtu;
        return c;
    }

    void GoOnLine()
    {
        linktest::StartLink(*form, true);
    }

    int History(const QString& text) const
    {
        return int(form->MessageMemo->toPlainText().count(text));
    }

    bool Watched(const QString& path) const { return form->PortWatch->Present().contains(path); }

    // Adds a binding to the program folder's ports.map.
    static void Bind(const DriveOnPort1& port, int number, const QString& path)
    {
        ASSERT_TRUE(testsupport::BindPort(port.folder.path(), number, path, true));
    }

    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TLogoForm> logo;
    TMainForm* form = nullptr;
};

TEST_F(PortRecoveryTest, AnUnpluggedPortIsReportedOnceAndTheLinkComesBackOnLineWhenItReturns)
{
    platform::SetLinkTickMsForTests(1);
    DriveOnPort1 port(Rtu());
    ASSERT_TRUE(port.started);
    GoOnLine();
    ASSERT_TRUE(WaitUntil([&] { return form->AddressInfo.NewStatus == 1 && form->IsOnLine(); },
                          10000));
    ASSERT_TRUE(WaitUntil([&] { return Watched(port.drive.LinkPath()); }));
    // The user answers Retry when the time-outs ask.
    DialogService::QueueModal([](QDialog* dialog) {
        MessageForm->RetryBitBtnClick(nullptr);
        return int(dialog->result());
    });

    port.drive.Disappear();
    ASSERT_TRUE(WaitUntil([&] { return History(kFail) == 1; }));
    EXPECT_EQ(form->PortPresent, 0);
    // Unanswered, the link goes off line while the port is away: five time-outs with their
    // one-second pauses, about 15 s of the reply timer's ticks, longer on a loaded machine.
    ASSERT_TRUE(WaitUntil([&] { return !form->IsOnLine(); }, 60000));
    EXPECT_EQ(History(kFail), 1);
    EXPECT_EQ(History(kRecovery), 0);

    const QStringList requestsBefore = port.Requests();
    ASSERT_TRUE(port.drive.Reappear());
    ASSERT_TRUE(WaitUntil([&] { return History(kRecovery) == 1; }));
    EXPECT_EQ(form->PortPresent, 1);
    const qint64 answered = form->RequestsAnswered;
    ASSERT_TRUE(WaitUntil([&] { return form->IsOnLine() && form->RequestsAnswered > answered + 1; },
                          10000));
    // The port was reopened on the new device, and the drive hears the polls again.
    EXPECT_TRUE(form->ApdComPort1->Open());
    EXPECT_EQ(form->ApdComPort1->DevicePath(), port.drive.LinkPath());
    EXPECT_TRUE(port.drive.HasClient());
    EXPECT_GT(port.Requests().size(), requestsBefore.size());
    EXPECT_EQ(History(kFail), 1);
    EXPECT_EQ(History(kRecovery), 1);
}

// Arrivals count only after a loss; the one that finds the port closes it, and the next frame
// opens it again.
TEST_F(PortRecoveryTest, TheArrivalAfterALossClosesThePortAndTheNextFrameReopensIt)
{
    DriveOnPort1 port(Rtu());
    GoOnLine();
    ASSERT_TRUE(WaitUntil([&] { return form->IsOnLine(); }, 10000));
    ASSERT_TRUE(WaitUntil([&] { return form->ApdComPort1->Open(); }));

    form->WMDeviceChange(TMainForm::DeviceArrival);
    EXPECT_TRUE(form->ApdComPort1->Open());
    EXPECT_EQ(History(kRecovery), 0);

    form->PortPresent = 0; // as a removal would have left it
    form->WMDeviceChange(TMainForm::DeviceArrival);
    EXPECT_FALSE(form->ApdComPort1->Open());
    EXPECT_EQ(form->PortPresent, 1);
    EXPECT_EQ(History(kRecovery), 1);
    const qint64 answered = form->RequestsAnswered;
    ASSERT_TRUE(WaitUntil([&] { return form->RequestsAnswered > answered + 1; }, 10000));
    EXPECT_TRUE(form->ApdComPort1->Open());
    EXPECT_TRUE(form->IsOnLine());
}

// A device that comes back but no longer opens (taken, its mode changed, broken) ends the link
// with its reason, once: no time-out ladder, no time-out lines, Off Line.
TEST_F(PortRecoveryTest, ADeviceThatComesBackButDoesNotOpenEndsTheLinkWithItsReason)
{
    DriveOnPort1 port(Rtu());
    ASSERT_TRUE(port.started);
    GoOnLine();
    ASSERT_TRUE(WaitUntil([&] { return form->IsOnLine(); }, 10000));
    ASSERT_TRUE(WaitUntil([&] { return form->ApdComPort1->Open(); }));

    // Between two polls, so that no reply is cut off (that one would count as a time-out).
    ASSERT_TRUE(linktest::QuietLink(form));
    // The drive answers from a thread of its own, which a loaded machine can hold back past the
    // first-byte wait while the link comes on line: a time-out then is the drive's, not this
    // case's. What the failed reopening writes is counted from here.
    const QString timeout = QStringLiteral("Communication Timeout");
    const int timeoutsBefore = History(timeout);
    testsupport::LockedPseudoTerminal broken;
    ASSERT_FALSE(broken.SlavePath().isEmpty());
    const QString link = port.drive.LinkPath();
    ASSERT_TRUE(QFile::remove(link));
    ASSERT_TRUE(QFile::link(broken.SlavePath(), link));
    form->PortPresent = 0; // as a removal would have left it
    form->WMDeviceChange(TMainForm::DeviceArrival);
    EXPECT_EQ(History(kRecovery), 1);
    form->TxTimer->start(); // the polling goes on

    const QString reason = QString::fromLocal8Bit(std::strerror(EIO));
    const auto said = [&] {
        int n = 0;
        for (const platform::ShownDialog& d : DialogService::Shown())
            n += d.text.contains(reason) && d.text.contains(link) ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(WaitUntil([&] { return said() > 0 || History(timeout) > timeoutsBefore; }));
    testsupport::Pump(200);
    EXPECT_EQ(said(), 1);
    EXPECT_EQ(DialogService::Shown().size(), 1u);
    EXPECT_EQ(History(timeout), timeoutsBefore);
    EXPECT_FALSE(form->IsOnLine());
    EXPECT_FALSE(form->TxTimer->isActive());
    EXPECT_FALSE(form->RxTimer->isActive());
}

TEST_F(PortRecoveryTest, OtherDevicesComingAndGoingWriteNothing)
{
    DriveOnPort1 port(Rtu());
    ASSERT_TRUE(port.started);
    auto other = std::make_unique<testsupport::PseudoTerminal>();
    const QString otherLink = port.folder.filePath(QStringLiteral("other-device"));
    ASSERT_TRUE(QFile::link(other->SlavePath(), otherLink));
    Bind(port, 2, otherLink);
    ASSERT_TRUE(WaitUntil([&] { return Watched(otherLink) && Watched(port.drive.LinkPath()); }));

    // Another device goes while the port stays.
    ASSERT_TRUE(QFile::remove(otherLink));
    ASSERT_TRUE(WaitUntil([&] { return !Watched(otherLink); }));
    testsupport::Pump(30);
    EXPECT_EQ(form->PortPresent, 1);
    EXPECT_TRUE(form->MessageMemo->toPlainText().isEmpty());

    // The port goes; another device arrives meanwhile: still lost, nothing more written.
    port.drive.Disappear();
    ASSERT_TRUE(WaitUntil([&] { return History(kFail) == 1; }));
    ASSERT_TRUE(QFile::link(other->SlavePath(), otherLink));
    ASSERT_TRUE(WaitUntil([&] { return Watched(otherLink); }));
    testsupport::Pump(30);
    EXPECT_EQ(form->PortPresent, 0);
    EXPECT_EQ(History(kRecovery), 0);
    EXPECT_EQ(History(kFail), 1);

    // Notices of other kinds change nothing either.
    form->WMDeviceChange(0x0007);
    EXPECT_EQ(form->PortPresent, 0);

    ASSERT_TRUE(port.drive.Reappear());
    ASSERT_TRUE(WaitUntil([&] { return History(kRecovery) == 1; }));
    EXPECT_EQ(History(kFail), 1);
}

// With two adapters the port number can lead to the other one once the adapter in use is
// pulled (the n-th present device, or a binding changed meanwhile): the loss is still reported,
// and the link does not carry on with the other device.
TEST_F(PortRecoveryTest, TheDeviceInUseIsWatchedNotWhereverItsNumberNowLeads)
{
    DriveOnPort1 port(Rtu());
    ASSERT_TRUE(port.started);
    GoOnLine();
    ASSERT_TRUE(WaitUntil([&] { return form->IsOnLine(); }, 10000));
    ASSERT_TRUE(WaitUntil([&] { return Watched(port.drive.LinkPath()); }));

    testsupport::PseudoTerminal other;
    ASSERT_TRUE(other.IsOpen());
    ASSERT_TRUE(testsupport::BindPort(port.folder.path(), 1, other.SlavePath()));

    port.drive.Disappear();
    ASSERT_TRUE(WaitUntil([&] { return History(kFail) == 1; }));
    EXPECT_EQ(form->PortPresent, 0);
    testsupport::Pump(100);
    EXPECT_TRUE(other.Read().isEmpty()); // no frame went to the other device
}

// The port search compares the whole port number: 12 is found where it is bound as 12, and a
// number bound to a path that does not exist is not found.
TEST_F(PortRecoveryTest, ThePortSearchFindsTheWholePortNumber)
{
    DriveOnPort1 port(Rtu());
    ASSERT_TRUE(port.started);
    ASSERT_TRUE(testsupport::BindPort(port.folder.path(), 1,
                                      port.folder.filePath(QStringLiteral("missing"))));
    ASSERT_TRUE(testsupport::BindPort(port.folder.path(), 12, port.drive.LinkPath(), true));

    struct Case { int comNumber; quint8 present; int failLines; };
    const Case cases[] = {{12, 1, 0}, {1, 0, 1}};
    for (const Case& c : cases) {
        form->ApdComPort1->SetComNumber(c.comNumber);
        form->WMDeviceChange(TMainForm::DeviceRemoveComplete);
        EXPECT_EQ(form->PortPresent, c.present) << "COM" << c.comNumber;
        EXPECT_EQ(History(kFail), c.failLines) << "COM" << c.comNumber;
    }
}

// Off line, a ports.map that cannot be read for a moment (a burst of connections takes every
// descriptor, something stands in its place) says nothing about the port: the watcher raises no
// removal or arrival, another device's removal meanwhile finds the port where it was, and the
// history gets no line.
TEST_F(PortRecoveryTest, AMapThatCannotBeReadForAMomentSaysNothingAboutThePort)
{
    DriveOnPort1 port(Rtu());
    ASSERT_TRUE(port.started);
    ASSERT_TRUE(WaitUntil([&] { return Watched(port.drive.LinkPath()); }));
    QStringList raised;
    int looks = 0;
    QObject listening;
    QObject::connect(form->PortWatch, &platform::PortWatcher::Arrival, &listening,
                     [&](const QString& d) { raised << QStringLiteral("arrival ") + d; });
    QObject::connect(form->PortWatch, &platform::PortWatcher::Removal, &listening,
                     [&](const QString& d) { raised << QStringLiteral("removal ") + d; });
    // The watcher's own looks, counted after each is done.
    auto* const looking = form->PortWatch->findChild<QTimer*>();
    ASSERT_NE(looking, nullptr);
    QObject::connect(looking, &QTimer::timeout, &listening, [&] { ++looks; });
    const auto lookAFewTimes = [&] {
        const int from = looks;
        return WaitUntil([&] { return looks >= from + 3; });
    };

    for (const auto& w : testsupport::kUnreadableMapWays) {
        SCOPED_TRACE(w.what);
        {
            testsupport::PortsMapUnreadable unreadable(port.folder.path(), w.way);
            ASSERT_TRUE(unreadable.Made());
            ASSERT_TRUE(lookAFewTimes());
            form->WMDeviceChange(TMainForm::DeviceRemoveComplete); // another device went
        }
        ASSERT_TRUE(lookAFewTimes());
        EXPECT_EQ(raised, QStringList());
        EXPECT_EQ(form->PortPresent, 1);
        EXPECT_EQ(History(kFail), 0);
        EXPECT_EQ(History(kRecovery), 0);
    }
    EXPECT_FALSE(form->IsOnLine());
}

} // namespace
