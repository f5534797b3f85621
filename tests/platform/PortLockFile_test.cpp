// Lock files in the shared lock folder: what a file says, read as the convention writes it, and
// which files keep a device (only one naming a process that runs on this machine) and which
// never do, whoever owns them.
#include "platform/PortLockFile.h"
#include "support/PseudoTerminal.h"
#include "support/SharedLockFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;

namespace {

struct TextCase {
    const char* what;
    QByteArray bytes;
    qint64 pid;
    QByteArray host;
};

TEST(PortLockFileText, ReadsEachFormTheConventionWrites)
{
    const TextCase cases[] = {
        {"ten digits and a line end", "      4242\n", 4242, ""},
        {"ten digits without a line end", "      4242", 4242, ""},
        {"digits from the start", "4242\n", 4242, ""},
        {"a pid and a program on one line", "  4242 minicom root\n", 4242, ""},
        {"four bytes", BinaryLockText(4242), 4242, ""},
        {"four bytes of a large pid", BinaryLockText(0x01020304), 0x01020304, ""},
        // Pids whose bytes are digits or line ends: still binary, by their NUL.
        {"four bytes that hold digits", BinaryLockText(0x3231), 0x3231, ""},
        {"four bytes that hold line ends", BinaryLockText(0x0A0A), 0x0A0A, ""},
        {"four bytes that hold a blank and a digit", BinaryLockText(0x200031), 0x200031, ""},
        {"four digits are text, not bytes", "4242", 4242, ""},
        {"three digits and a line end are text", "424\n", 424, ""},
        {"Qt's lines", QtLockText(4242, "bench", "m1", "b1"), 4242, "bench"},
        {"empty", "", 0, ""},
        {"blanks only", "          \n", 0, ""},
        {"no number", "minicom\n", 0, ""},
        {"a negative number", "-1\n", 0, ""},
        {"zero", "         0\n", 0, ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::PortLockFileText text = platform::ReadPortLockFileText(c.bytes);
        EXPECT_EQ(text.Pid, c.pid);
        EXPECT_EQ(text.Host, c.host);
    }
    const platform::PortLockFileText qt = platform::ReadPortLockFileText(QtLockText(7, "h", "m", "b"));
    EXPECT_EQ(qt.MachineId, QByteArray("m"));
    EXPECT_EQ(qt.BootId, QByteArray("b"));
}

// A device reached through a link (as ports.map may bind /dev/serial/by-id/...): a lock file may
// carry the link's name or the device's.
class PortLockHolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(locks.IsReady());
        device = dir.filePath(QStringLiteral("ttyTEST0"));
        QFile node(device);
        ASSERT_TRUE(node.open(QIODevice::WriteOnly));
        node.close();
        link = dir.filePath(QStringLiteral("usb-adapter"));
        ASSERT_TRUE(QFile::link(device, link));
    }

    QTemporaryDir dir;
    SharedLockFolder locks;
    QString device;
    QString link;
};

struct KeptCase {
    const char* what;
    QByteArray bytes;
    bool keeps;
};

TEST_F(PortLockHolder, OnlyAFileNamingAProcessThatRunsHereKeepsTheDevice)
{
    NamedProcess holder("lockholder");
    ASSERT_GT(holder.Pid(), 0);
    const pid_t ended = EndedProcess();
    ASSERT_GT(ended, 0);
    const qint64 pid = holder.Pid();
    const KeptCase cases[] = {
        {"ten digits of a running process", HdbLockText(pid), true},
        {"four bytes of a running process", BinaryLockText(qint32(pid)), true},
        {"Qt's lines of this machine and boot", QtLockText(pid, ThisHostName(), ThisMachineId(), ThisBootId()), true},
        {"Qt's lines without machine and boot", QtLockText(pid, ThisHostName(), "", ""), true},
        {"empty", "", false},
        {"no number", "locked\n", false},
        {"an ended process", HdbLockText(ended), false},
        {"an ended process in four bytes", BinaryLockText(qint32(ended)), false},
        {"another host", QtLockText(pid, ThisHostName() + "-elsewhere", "", ""), false},
        {"another machine of the same host name", QtLockText(pid, ThisHostName(), "0123456789abcdef0123456789abcdef", ""), false},
        {"an earlier boot", QtLockText(pid, ThisHostName(), ThisMachineId(), "00000000-0000-0000-0000-000000000000"), false},
        {"this program's own process", HdbLockText(::getpid()), false},
    };
    for (const KeptCase& c : cases) {
        for (const QString& name : {QStringLiteral("usb-adapter"), QStringLiteral("ttyTEST0")}) {
            SCOPED_TRACE(std::string(c.what) + ", named " + name.toStdString());
            const QString file = locks.Put(name, c.bytes);
            ASSERT_FALSE(file.isEmpty());
            const auto kept = platform::PortLockHolderOf(link);
            EXPECT_EQ(kept.has_value(), c.keeps);
            if (kept && c.keeps) {
                EXPECT_EQ(kept->File, file);
                EXPECT_EQ(kept->Pid, pid);
                EXPECT_EQ(kept->Program, QStringLiteral("lockholder"));
                EXPECT_FALSE(kept->Owner.isEmpty());
            }
            ASSERT_TRUE(QFile::remove(file));
        }
    }
    // When the process ends, its file keeps nothing.
    const QString file = locks.Put(QStringLiteral("usb-adapter"), HdbLockText(pid));
    ASSERT_TRUE(platform::PortLockHolderOf(link).has_value());
    holder.End();
    EXPECT_FALSE(platform::PortLockHolderOf(link).has_value());
    EXPECT_TRUE(QFile::exists(file)); // nothing in the shared folder is removed or added
    EXPECT_EQ(locks.Entries(), QStringList {QStringLiteral("LCK..usb-adapter")});
}

// What a user cannot remove decides nothing by its owner: a file of another user naming a
// running process keeps the device, and names that user; one naming none keeps nothing.
TEST_F(PortLockHolder, TheOwnerIsNamedAndDecidesNothing)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    NamedProcess holder("lockholder");
    const QString file = locks.Put(QStringLiteral("ttyTEST0"), HdbLockText(holder.Pid()), AnotherUser::Uid);
    ASSERT_FALSE(file.isEmpty());
    const auto kept = platform::PortLockHolderOf(link);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->Owner, QString::fromLocal8Bit(::getpwuid(AnotherUser::Uid)->pw_name));
    locks.Put(QStringLiteral("ttyTEST0"), HdbLockText(EndedProcess()), AnotherUser::Uid);
    EXPECT_FALSE(platform::PortLockHolderOf(link).has_value());
}

// A device below /dev is named by its path there, "/" written "_" (pts_5 for /dev/pts/5), also
// when a link in ports.map leads to it.
TEST(PortLockName, ADeviceBelowDevIsNamedByItsPathThere)
{
    testsupport::PseudoTerminal pty;
    ASSERT_TRUE(pty.IsOpen());
    SharedLockFolder locks;
    ASSERT_TRUE(locks.IsReady());
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("by-id-adapter"));
    ASSERT_TRUE(QFile::link(pty.SlavePath(), link));
    NamedProcess holder("lockholder");
    ASSERT_FALSE(locks.Put(QStringLiteral("pts_") + QFileInfo(pty.SlavePath()).fileName(),
                           HdbLockText(holder.Pid())).isEmpty());
    EXPECT_TRUE(platform::PortLockHolderOf(pty.SlavePath()).has_value());
    EXPECT_TRUE(platform::PortLockHolderOf(link).has_value());
}

// Something other than a regular file under a lock file's name (a pipe nobody writes) is never
// waited on and keeps nothing.
TEST_F(PortLockHolder, APipeUnderTheNameIsNotWaitedOn)
{
    const QByteArray pipe = QFile::encodeName(QDir(locks.Path()).filePath(QStringLiteral("LCK..ttyTEST0")));
    ASSERT_EQ(::mkfifo(pipe.constData(), 0644), 0);
    EXPECT_FALSE(platform::PortLockHolderOf(link).has_value());
}

} // namespace
