#include "platform/ApdComPort.h"
#include "platform/ProgramFolder.h"
#include "support/EventLoop.h"
#include "support/PseudoTerminal.h"
#include "support/TempProgramFolder.h"
#include <QFile>

using testsupport::WaitUntil;

namespace {

// A port bound through ports.map in a temporary program folder to a link to a pseudo-terminal
// of the test's own (a closed pseudo-terminal's number is soon taken by another one, so the
// link is what disappears for good).
class ApdComPortTest : public testsupport::TempFolderTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.IsOpen());
        platform::SetProgramFolderForTests(dir.path());
        link = Path(QStringLiteral("com3"));
        ASSERT_TRUE(QFile::link(pty.SlavePath(), link));
        QFile map(Path(QStringLiteral("ports.map")));
        ASSERT_TRUE(map.open(QIODevice::WriteOnly));
        map.write("3=" + link.toUtf8() + "\n5=" + Path("gone").toUtf8() + "\n");
        map.close();
        port.SetComNumber(3);
        port.OnTriggerAvail = [this](QObject* sender, qsizetype count) {
            ASSERT_EQ(sender, &port);
            ++events;
            for (qsizetype i = 0; i < count; ++i)
                received.append(port.GetChar());
        };
    }
    void TearDown() override { platform::SetProgramFolderForTests(QString()); }

    testsupport::PseudoTerminal pty;
    QString link;
    TApdComPort port;
    QByteArray received;
    int events = 0;
};

TEST_F(ApdComPortTest, WritesReachTheDeviceAndRepliesRaiseTheReceiveEvent)
{
    port.SetOpen(true);
    ASSERT_TRUE(port.Open());
    EXPECT_EQ(port.DevicePath(), link);

    EXPECT_TRUE(port.PutString(QByteArrayView(":FF0321100003CA\r\n")));
    const QByteArray rtu = QByteArray::fromHex("FF03211000031BEC");
    EXPECT_TRUE(port.PutBlock(rtu.constData(), rtu.size()));
    EXPECT_TRUE(port.PutString(QStringLiteral("\u00E9")));
    const QByteArray sent = QByteArray(":FF0321100003CA\r\n") + rtu + "\xE9";
    ASSERT_TRUE(WaitUntil([&] { return pty.Read().size() >= sent.size(); }));
    EXPECT_EQ(pty.Received(), sent);

    const QByteArray reply = QByteArray::fromHex("FF0306000100020003") + QByteArray(1, '\0');
    ASSERT_TRUE(pty.Write(reply));
    ASSERT_TRUE(WaitUntil([&] { return received.size() >= reply.size(); }));
    EXPECT_EQ(received, reply);
    EXPECT_GE(events, 1);
    EXPECT_EQ(port.InBuffUsed(), 0);
    EXPECT_EQ(port.GetChar(), '\0'); // nothing waiting: no crash, no stale byte
}

TEST_F(ApdComPortTest, LineSettingsReachTheLine)
{
    port.SetBaud(4800);
    port.SetDatabits(7);
    port.SetParity(TApdComPort::pEven);
    port.SetStopbits(2);
    EXPECT_EQ(port.Baud(), 4800);
    EXPECT_EQ(port.DataBits(), 7);
    EXPECT_EQ(port.Parity(), TApdComPort::pEven);
    EXPECT_EQ(port.StopBits(), 2);
    port.SetOpen(true);
    ASSERT_TRUE(port.Open());

    // A pseudo-terminal keeps the speed and the stop bits; the other side reads them.
    termios tio = pty.LineSettings();
    EXPECT_EQ(cfgetospeed(&tio), speed_t(B4800));
    EXPECT_TRUE(tio.c_cflag & CSTOPB);

    port.SetBaud(19200); // applies at once while open
    tio = pty.LineSettings();
    EXPECT_EQ(cfgetospeed(&tio), speed_t(B19200));
}

TEST_F(ApdComPortTest, OpenFailuresNameTheDevice)
{
    port.SetComNumber(5);
    try {
        port.SetOpen(true);
        FAIL() << "opened a device that does not exist";
    } catch (const platform::SerialPortError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("COM5"))) << e.what();
        EXPECT_TRUE(e.Message().contains(Path("gone"))) << e.what();
        EXPECT_EQ(e.Kind(), platform::SerialPortFault::NoDevice); // "doesn't exist" for the user
    }
    EXPECT_FALSE(port.Open());

    port.SetComNumber(999); // neither bound nor present
    try {
        port.SetOpen(true);
        FAIL() << "opened a port that has no device";
    } catch (const platform::SerialPortError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("COM999"))) << e.what();
        EXPECT_EQ(e.Kind(), platform::SerialPortFault::NoDevice);
    }
    EXPECT_FALSE(port.PutString(QByteArrayView("x")));
}

TEST_F(ApdComPortTest, CloseAndReopen)
{
    port.SetOpen(true);
    port.SetOpen(true); // opening an open port changes nothing
    ASSERT_TRUE(port.Open());
    port.SetOpen(false);
    EXPECT_FALSE(port.Open());
    EXPECT_TRUE(port.DevicePath().isEmpty());
    EXPECT_FALSE(port.PutBlock(QByteArrayView("x")));
    port.SetOpen(true);
    ASSERT_TRUE(port.Open());
    EXPECT_TRUE(port.PutString(QByteArrayView("again")));
    ASSERT_TRUE(WaitUntil([&] { return pty.Read().contains("again"); }));
}

// An open port holds the device's exclusive lock: a second opening of the same device is refused
// as in use, with the device's path, until the first closes.
TEST_F(ApdComPortTest, AnOpenPortHoldsTheDevicesLockUntilItCloses)
{
    port.SetOpen(true);
    ASSERT_TRUE(port.Open());
    TApdComPort other;
    other.SetComNumber(3);
    try {
        other.SetOpen(true);
        FAIL() << "opened a device whose lock is held";
    } catch (const platform::SerialPortError& e) {
        EXPECT_EQ(e.Kind(), platform::SerialPortFault::InUse) << e.what();
        EXPECT_TRUE(e.FromOpen());
        EXPECT_EQ(e.Path(), link);
        EXPECT_TRUE(platform::PortFailureText(e, QStringLiteral("none"))
                        .contains(QStringLiteral("in use by another program")));
    }
    EXPECT_FALSE(other.Open());
    EXPECT_FALSE(other.PutString(QByteArrayView("x")));
    port.SetOpen(false);
    other.SetOpen(true);
    EXPECT_TRUE(other.Open());
}

TEST_F(ApdComPortTest, WritesNeverWaitForTheLine)
{
    port.SetOpen(true);
    ASSERT_TRUE(port.Open());
    // Far more than the pseudo-terminal holds while nobody reads the other side.
    QByteArray block(256 * 1024, '\0');
    for (qsizetype i = 0; i < block.size(); ++i)
        block[i] = char('A' + i % 26);
    // The other side reads only after both calls returned: a write that waited for the line
    // would never come back.
    EXPECT_TRUE(port.PutBlock(block));
    EXPECT_TRUE(port.PutString(QByteArrayView("END")));
    ASSERT_TRUE(WaitUntil([&] { return pty.Read().size() >= block.size() + 3; }, 20000));
    EXPECT_EQ(pty.Received(), block + "END");
}

TEST_F(ApdComPortTest, AHandlerMayCloseThePort)
{
    port.OnTriggerAvail = [this](QObject*, qsizetype count) {
        ++events;
        for (qsizetype i = 0; i < count; ++i)
            received.append(port.GetChar());
        port.SetOpen(false);
    };
    port.SetOpen(true);
    ASSERT_TRUE(pty.Write("first"));
    ASSERT_TRUE(WaitUntil([&] { return events == 1; }));
    EXPECT_FALSE(port.Open());
    ASSERT_TRUE(pty.Write("second"));
    testsupport::Pump(50);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(received, QByteArray("first").left(received.size()));
}

TEST_F(ApdComPortTest, ADeviceThatDisappearsClosesThePort)
{
    port.SetOpen(true);
    ASSERT_TRUE(port.Open());
    pty.Close();
    ASSERT_TRUE(QFile::remove(link));
    ASSERT_TRUE(WaitUntil([&] { return !port.Open(); }));
    EXPECT_FALSE(port.PutString(QByteArrayView("x")));
    EXPECT_THROW(port.SetOpen(true), platform::SerialPortError);
}

// The number led to one device when the port opened; when that device goes, the number may
// lead to another (the n-th present device, or a changed binding). The port must not follow it
// there until the number is set again.
TEST_F(ApdComPortTest, AReopenGoesBackToTheDeviceItOpenedUntilTheNumberIsSetAgain)
{
    testsupport::PseudoTerminal other;
    ASSERT_TRUE(other.IsOpen());
    port.SetOpen(true);
    EXPECT_EQ(port.PinnedPath(), link);
    port.SetOpen(false);

    // Port 3 now leads elsewhere, and the device it opened has gone.
    QFile map(Path(QStringLiteral("ports.map")));
    ASSERT_TRUE(map.open(QIODevice::WriteOnly | QIODevice::Truncate));
    map.write("3=" + other.SlavePath().toUtf8() + "\n");
    map.close();
    ASSERT_TRUE(QFile::remove(link));
    EXPECT_THROW(port.SetOpen(true), platform::SerialPortError);
    EXPECT_FALSE(port.Open());

    // It comes back: the port opens on it again.
    ASSERT_TRUE(QFile::link(pty.SlavePath(), link));
    port.SetOpen(true);
    EXPECT_EQ(port.DevicePath(), link);
    port.SetOpen(false);

    // Setting the number (the set-up dialog's Accept) follows the number again.
    port.SetComNumber(3);
    EXPECT_TRUE(port.PinnedPath().isEmpty());
    port.SetOpen(true);
    EXPECT_EQ(port.DevicePath(), other.SlavePath());
}

// An opening the user asks for by hand forgets the pinned device: the number leads where it
// leads now, while the device it led to before is still there.
TEST_F(ApdComPortTest, AfterForgettingThePinnedDeviceTheNumberLeadsWhereItLeadsNow)
{
    testsupport::PseudoTerminal other;
    ASSERT_TRUE(other.IsOpen());
    port.SetOpen(true);
    port.SetOpen(false);
    QFile map(Path(QStringLiteral("ports.map")));
    ASSERT_TRUE(map.open(QIODevice::WriteOnly | QIODevice::Truncate));
    map.write("3=" + other.SlavePath().toUtf8() + "\n");
    map.close();

    port.SetOpen(true);
    EXPECT_EQ(port.DevicePath(), link); // still pinned
    port.SetOpen(false);
    port.ForgetPinnedDevice();
    EXPECT_TRUE(port.PinnedPath().isEmpty());
    port.SetOpen(true);
    EXPECT_EQ(port.DevicePath(), other.SlavePath());
    EXPECT_EQ(port.PinnedPath(), other.SlavePath());
}

} // namespace
