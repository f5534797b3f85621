#include "platform/ApdComPort.h"
#include "platform/PortResolver.h"
#include "platform/ProgramFolder.h"
#include "platform/SerialSpeed.h"
#include "support/AnotherUser.h"
#include "support/EventLoop.h"
#include "support/PortsMap.h"
#include "support/PseudoTerminal.h"
#include "support/SharedLockFolder.h"
#include "support/TempProgramFolder.h"
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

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
    // A frame on an idle port is the system's as soon as the put returns: the link's sending
    // time is when it left the program.
    EXPECT_EQ(port.OutBuffUsed(), 0);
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

// While ports.map is there but cannot be read, and never could be, which device a number leads
// to cannot be told: the open is refused naming the file and the system's reason, rather than
// taking whichever device comes first. Once the file has been read, its bindings stand.
TEST_F(ApdComPortTest, AnUnreadableMapIsNeverGuessedPast)
{
    const QString map = Path(QStringLiteral("ports.map"));
    for (const bool readBefore : {false, true}) {
        SCOPED_TRACE(readBefore ? "read before" : "never read");
        if (readBefore) {
            ASSERT_FALSE(platform::ReadPortsMap().isEmpty());
        }
        testsupport::PortsMapUnreadable unreadable(dir.path(), testsupport::UnreadableMap::Folder);
        ASSERT_TRUE(unreadable.Made());
        try {
            port.SetOpen(true);
            EXPECT_TRUE(readBefore) << "opened " << port.DevicePath().toStdString();
            EXPECT_EQ(port.DevicePath(), link);
        } catch (const platform::SerialPortError& e) {
            EXPECT_FALSE(readBefore) << e.what();
            EXPECT_EQ(e.Kind(), platform::SerialPortFault::Failed);
            EXPECT_EQ(e.Path(), map);
            EXPECT_TRUE(platform::PortFailureText(e, QStringLiteral("no device"))
                            .startsWith(QStringLiteral("Cannot open ") + map + QStringLiteral(": ")))
                << e.what();
            EXPECT_FALSE(port.Open());
        }
        port.SetOpen(false);
        port.ForgetPinnedDevice();
    }
}

// A number bound to a file that is no serial device (a typing slip in ports.map): refused as that,
// and nothing is written into the file.
TEST_F(ApdComPortTest, AFileThatIsNoSerialDeviceIsRefusedUnwritten)
{
    const QString plain = Path(QStringLiteral("notes.txt"));
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QFile map(Path(QStringLiteral("ports.map")));
    ASSERT_TRUE(map.open(QIODevice::WriteOnly | QIODevice::Truncate));
    map.write("3=" + QFile::encodeName(plain) + "\n");
    map.close();
    try {
        port.SetOpen(true);
        FAIL() << "opened a file that is no serial device";
    } catch (const platform::SerialPortError& e) {
        EXPECT_EQ(e.Kind(), platform::SerialPortFault::Failed);
        EXPECT_TRUE(platform::PortFailureText(e, QStringLiteral("no device"))
                        .contains(plain + QStringLiteral(": not a serial device")))
            << e.what();
    }
    EXPECT_FALSE(port.Open());
    EXPECT_FALSE(port.PutString(QByteArrayView("x")));
    EXPECT_EQ(QFileInfo(plain).size(), 0);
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
    // What the system could not take yet is told as the port's own.
    EXPECT_GT(port.OutBuffUsed(), 3);
    EXPECT_LE(port.OutBuffUsed(), block.size() + 3);
    ASSERT_TRUE(WaitUntil([&] { return pty.Read().size() >= block.size() + 3; }, 20000));
    EXPECT_EQ(pty.Received(), block + "END");
    EXPECT_EQ(port.OutBuffUsed(), 0);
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

// ---- the line on the terminal interface ------------------------------------------------------

struct FrameCase {
    int baud;
    int dataBits;
    TApdComPort::TParity parity;
    int stopBits;
};

// What the terminal says of the line: the speed and stop bits given, raw bytes both ways (no
// echo, no line editing, no CR/LF translation, no software or hardware flow control), the modem
// lines not waited on. A pseudo-terminal always reports eight data bits without parity, so the
// character frame is checked where it is made (SerialLine_test).
TEST_F(ApdComPortTest, TheLineIsRawWithTheSpeedAndFrameGiven)
{
    const FrameCase cases[] = {
        {1200, 8, TApdComPort::pNone, 1},   {2400, 7, TApdComPort::pEven, 1},
        {4800, 7, TApdComPort::pOdd, 2},    {9600, 8, TApdComPort::pNone, 2},
        {19200, 8, TApdComPort::pEven, 2},  {38400, 7, TApdComPort::pNone, 1},
        {57600, 8, TApdComPort::pOdd, 1},   {115200, 7, TApdComPort::pEven, 2},
        {14400, 8, TApdComPort::pNone, 2}, // no standard code: set as a speed of its own
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.baud << " baud, " << c.dataBits << " bits, parity "
                                        << int(c.parity) << ", " << c.stopBits << " stop bits");
        port.SetBaud(c.baud);
        port.SetDatabits(c.dataBits);
        port.SetParity(c.parity);
        port.SetStopbits(c.stopBits);
        port.SetOpen(true);
        ASSERT_TRUE(port.Open());
        const termios tio = pty.LineSettings();
        EXPECT_EQ(platform::LineSpeedOf(pty.Handle()), c.baud);
        EXPECT_EQ(bool(tio.c_cflag & CSTOPB), c.stopBits == 2);
        EXPECT_EQ(tio.c_cflag & (CREAD | CLOCAL), tcflag_t(CREAD | CLOCAL));
        EXPECT_EQ(tio.c_cflag & CRTSCTS, tcflag_t(0));
        EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ECHONL | ISIG | IEXTEN), tcflag_t(0));
        EXPECT_EQ(tio.c_oflag & OPOST, tcflag_t(0));
        EXPECT_EQ(tio.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP | IXON | IXOFF | PARMRK),
                  tcflag_t(0));
        port.SetOpen(false);
    }
    // Changes while open reach the line at once.
    port.SetBaud(9600);
    port.SetStopbits(1);
    port.SetOpen(true);
    port.SetStopbits(2);
    EXPECT_TRUE(pty.LineSettings().c_cflag & CSTOPB);
    port.SetBaud(57600);
    EXPECT_EQ(platform::LineSpeedOf(pty.Handle()), 57600);
}

// Every character frame the set-up dialog offers opens, and opens again after a close (its Test,
// then the link on the same line): a pseudo-terminal keeps no frame, and that is no refusal.
TEST_F(ApdComPortTest, EveryFrameOpensAgainAndAgain)
{
    for (const int dataBits : {7, 8})
        for (const TApdComPort::TParity parity : {TApdComPort::pNone, TApdComPort::pEven, TApdComPort::pOdd})
            for (const int stopBits : {1, 2}) {
                SCOPED_TRACE(testing::Message() << dataBits << " bits, parity " << int(parity) << ", "
                                                << stopBits << " stop bits");
                port.SetDatabits(dataBits);
                port.SetParity(parity);
                port.SetStopbits(stopBits);
                for (int opening = 0; opening < 3; ++opening) {
                    try {
                        port.SetOpen(true);
                    } catch (const platform::SerialPortError& e) {
                        ADD_FAILURE() << e.what();
                    }
                    EXPECT_TRUE(port.Open());
                    port.SetOpen(false);
                }
            }
}

// An RTU frame may hold any byte: CR, LF, XON, XOFF, 0xFF and NUL cross both ways as they are.
TEST_F(ApdComPortTest, EveryByteValueCrossesTheLineUnchanged)
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    port.SetOpen(true);
    ASSERT_TRUE(port.Open());
    EXPECT_TRUE(port.PutBlock(all));
    ASSERT_TRUE(WaitUntil([&] { return pty.Read().size() >= all.size(); }));
    EXPECT_EQ(pty.Received(), all);
    ASSERT_TRUE(pty.Write(all));
    ASSERT_TRUE(WaitUntil([&] { return received.size() >= all.size(); }));
    EXPECT_EQ(received, all);
}

// ---- locks: another program's flock, lock files in the shared lock folder ----------------------

class ApdComPortLocks : public ApdComPortTest {
protected:
    void SetUp() override
    {
        ApdComPortTest::SetUp();
        ASSERT_TRUE(locks.IsReady());
        // Port 3 is the device itself here, as a USB adapter's /dev/ttyUSB0 is: its lock files
        // carry its name below /dev ("pts_5" for /dev/pts/5).
        device = pty.SlavePath();
        QFile map(Path(QStringLiteral("ports.map")));
        ASSERT_TRUE(map.open(QIODevice::WriteOnly | QIODevice::Truncate));
        map.write("3=" + QFile::encodeName(device) + "\n");
        map.close();
        LeaveLineAsAnotherProgramDid();
    }
    // The line as another program left it (a terminal's line editing at 300 baud): an opening
    // that is refused changes nothing.
    void LeaveLineAsAnotherProgramDid()
    {
        termios tio = pty.LineSettings();
        cfsetispeed(&tio, B300);
        cfsetospeed(&tio, B300);
        tio.c_lflag |= ICANON | ECHO;
        ASSERT_TRUE(pty.SetLineSettings(tio));
    }
    bool LineUntouched() const
    {
        const termios tio = pty.LineSettings();
        return cfgetospeed(&tio) == speed_t(B300) && (tio.c_lflag & (ICANON | ECHO)) == (ICANON | ECHO);
    }
    QString LockName() const { return QStringLiteral("pts_") + QFileInfo(device).fileName(); }
    // The program folder, ports.map and the device, reachable by the other user.
    void LetAnotherUserReachThePort()
    {
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(Path(QStringLiteral("ports.map"))).constData(), 0644), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(pty.SlavePath()).constData(), 0666), 0);
    }
    // Opens as the other user; the refusal's words when it does not open.
    QString OpenAsAnotherUser()
    {
        testsupport::ActingAsAnotherUser acting;
        if (!acting.Acting())
            return acting.Why();
        try {
            port.SetOpen(true);
        } catch (const platform::SerialPortError& e) {
            return platform::PortFailureText(e, QStringLiteral("no device"));
        }
        return {};
    }

    testsupport::SharedLockFolder locks;
    QString device;
};

struct StaleLockCase {
    const char* what;
    std::function<QByteArray()> text;
    uid_t owner;
};

// Lock files that no running process of this machine holds, left where the user may not remove
// them (by root, by a third user): the port opens all the same, for a user who is not root, and
// the program adds no lock file of its own and removes none.
TEST_F(ApdComPortLocks, ALockFileNoRunningProcessHoldsNeverKeepsAUserFromThePort)
{
    {
        testsupport::ActingAsAnotherUser probe;
        if (!probe.Acting())
            GTEST_SKIP() << probe.Why().toStdString();
    }
    LetAnotherUserReachThePort();
    const uid_t third = testsupport::AnotherUser::Uid - 1;
    const StaleLockCase cases[] = {
        {"empty", [] { return QByteArray(); }, 0},
        {"empty, of a third user", [] { return QByteArray(); }, third},
        {"an ended process", [] { return testsupport::HdbLockText(testsupport::EndedProcess()); }, 0},
        {"an ended process in four bytes",
         [] { return testsupport::BinaryLockText(testsupport::EndedProcess()); }, third},
        {"a process of another machine",
         [] { return testsupport::QtLockText(1, "elsewhere", "", ""); }, 0},
        {"a process of an earlier boot",
         [] {
             return testsupport::QtLockText(1, testsupport::ThisHostName(), testsupport::ThisMachineId(),
                                            "00000000-0000-0000-0000-000000000000");
         },
         third},
        {"no pid", [] { return QByteArray("locked\n"); }, third},
    };
    for (const StaleLockCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray text = c.text();
        const QString file = locks.Put(LockName(), text, c.owner);
        ASSERT_FALSE(file.isEmpty());
        const QString refusal = OpenAsAnotherUser();
        EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
        ASSERT_TRUE(port.Open());
        EXPECT_TRUE(port.PutString(QByteArrayView("ok")));
        ASSERT_TRUE(WaitUntil([&] { return pty.Read().endsWith("ok"); }));
        port.SetOpen(false);
        EXPECT_EQ(locks.Entries(), QStringList {QStringLiteral("LCK..") + LockName()});
        QFile left(file);
        ASSERT_TRUE(left.open(QIODevice::ReadOnly));
        EXPECT_EQ(left.readAll(), text);
        left.close();
        ASSERT_TRUE(QFile::remove(file));
    }
}

struct LiveLockCase {
    const char* what;
    std::function<QByteArray(pid_t)> text;
    uid_t owner;
};

// A lock file naming a process that runs keeps the port: the user is told that process, the file
// and the way out, and the line is left as it was. When the process ends, the port opens.
TEST_F(ApdComPortLocks, ALockFileOfARunningProcessKeepsThePortAndNamesProcessAndFile)
{
    const LiveLockCase cases[] = {
        {"ten digits", [](pid_t pid) { return testsupport::HdbLockText(pid); }, ::geteuid()},
        {"four bytes", [](pid_t pid) { return testsupport::BinaryLockText(pid); }, ::geteuid()},
        {"Qt's lines of this machine",
         [](pid_t pid) {
             return testsupport::QtLockText(pid, testsupport::ThisHostName(), testsupport::ThisMachineId(),
                                            testsupport::ThisBootId());
         },
         ::geteuid() == 0 ? testsupport::AnotherUser::Uid : ::geteuid()},
    };
    for (const LiveLockCase& c : cases) {
        SCOPED_TRACE(c.what);
        LeaveLineAsAnotherProgramDid();
        testsupport::NamedProcess holder("lockholder");
        ASSERT_GT(holder.Pid(), 0);
        const QString file = locks.Put(LockName(), c.text(holder.Pid()), c.owner);
        ASSERT_FALSE(file.isEmpty());
        try {
            port.SetOpen(true);
            ADD_FAILURE() << "opened a port whose lock file names a running process";
        } catch (const platform::SerialPortError& e) {
            EXPECT_EQ(e.Kind(), platform::SerialPortFault::InUse);
            EXPECT_TRUE(e.FromOpen());
            EXPECT_EQ(e.Path(), device);
            ASSERT_TRUE(e.LockHolder().has_value());
            EXPECT_EQ(e.LockHolder()->Pid, holder.Pid());
            const QString text = platform::PortFailureText(e, QStringLiteral("no device"));
            for (const QString& part :
                 {device, QStringLiteral("process %1 (lockholder)").arg(holder.Pid()), file,
                  QStringLiteral("in use by that program"), QStringLiteral("rm %1").arg(file)})
                EXPECT_TRUE(text.contains(part)) << text.toStdString() << "\n  lacks: " << part.toStdString();
        }
        EXPECT_FALSE(port.Open());
        EXPECT_FALSE(port.PutString(QByteArrayView("x")));
        EXPECT_TRUE(LineUntouched());
        holder.End();
        port.SetOpen(true);
        EXPECT_TRUE(port.Open());
        port.SetOpen(false);
        ASSERT_TRUE(QFile::remove(file));
    }
    EXPECT_TRUE(pty.Read().isEmpty());
}

// Another program holds the device's flock: the port is refused as in use, with the words the
// user knows, and nothing on the line changes, its settings included.
TEST_F(ApdComPortLocks, AFlockAnotherProgramHoldsLeavesTheLineAsItIs)
{
    testsupport::ForeignDeviceLock other(pty.SlavePath());
    if (!other.Held())
        GTEST_SKIP() << other.Why().toStdString();
    try {
        port.SetOpen(true);
        FAIL() << "opened a device whose lock another program holds";
    } catch (const platform::SerialPortError& e) {
        EXPECT_EQ(e.Kind(), platform::SerialPortFault::InUse) << e.what();
        EXPECT_FALSE(e.LockHolder().has_value());
        EXPECT_TRUE(platform::PortFailureText(e, QStringLiteral("no device"))
                        .contains(QStringLiteral("The port is in use by another program. Close that "
                                                 "program, or choose another port.")));
    }
    EXPECT_FALSE(port.Open());
    EXPECT_TRUE(LineUntouched());
    EXPECT_TRUE(pty.Read().isEmpty());
}

// A user who is not root closes the port and opens it again (a Test, then the link): nothing the
// first opening took stays behind to refuse the second.
TEST_F(ApdComPortLocks, AUserWhoIsNotRootOpensThePortAgainAfterClosingIt)
{
    {
        testsupport::ActingAsAnotherUser probe;
        if (!probe.Acting())
            GTEST_SKIP() << probe.Why().toStdString();
    }
    LetAnotherUserReachThePort();
    for (int i = 0; i < 3; ++i) {
        const QString refusal = OpenAsAnotherUser();
        EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
        EXPECT_TRUE(port.Open());
        port.SetOpen(false);
    }
}

} // namespace
