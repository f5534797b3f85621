// The command line of torquin-sim: options parsed, bad ones refused with exit code 2, and the
// executable's start (path on the first line, link) and end on every signal that ends it.
#include "sim/SimOptions.h"
#include "sim/TestModbusPeer.h"
#include "support/EventLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>

namespace {

QStringList Split(const char* text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QString SimPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/torquin-sim");
}

} // namespace

TEST(SimOptions, TakesEveryOption)
{
    const sim::ParsedOptions o = sim::ParseOptions(
        Split("--series 8 --mode rtu --baud 4800 --data-bits 7 --parity E --stop-bits 1 --model-code 11 --line-timing --link /tmp/x"));
    ASSERT_TRUE(o.error.isEmpty()) << qPrintable(o.error);
    EXPECT_EQ(o.config.series, 8);
    EXPECT_EQ(o.config.framing, sim::Framing::Rtu);
    EXPECT_EQ(o.config.baud, 4800);
    EXPECT_EQ(o.config.dataBits, 7);
    EXPECT_EQ(o.config.parity, 'E');
    EXPECT_EQ(o.config.stopBits, 1);
    EXPECT_EQ(o.config.modelCode, 11);
    EXPECT_TRUE(o.config.lineTiming);
    EXPECT_EQ(o.linkPath, QStringLiteral("/tmp/x"));
    EXPECT_TRUE(sim::ParseOptions(Split("--series=3 --mode=ascii")).error.isEmpty());
}

// The executable keeps the line's pace unless told to keep the pseudo-terminal's: --line-timing,
// now the default, is still taken, and the two together are refused, whichever comes first.
TEST(SimOptions, TheLinesPaceIsTheDefaultAndPtySpeedTurnsItOff)
{
    const struct {
        const char* args;
        bool lineTiming;
        bool refused;
    } cases[] = {
        {"--series 0 --mode ascii", true, false},
        {"--series 0 --mode rtu --line-timing", true, false},
        {"--series 0 --mode rtu --pty-speed", false, false},
        {"--pty-speed --series 0 --mode ascii", false, false},
        {"--series 0 --mode ascii --line-timing --pty-speed", false, true},
        {"--series 0 --mode ascii --pty-speed --line-timing", false, true},
        {"--series 0 --mode ascii --pty-speed=1", false, true},
    };
    for (const auto& c : cases) {
        const sim::ParsedOptions o = sim::ParseOptions(Split(c.args));
        EXPECT_EQ(!o.error.isEmpty(), c.refused) << c.args << ": " << qPrintable(o.error);
        if (!c.refused) {
            EXPECT_EQ(o.config.lineTiming, c.lineTiming) << c.args;
        }
    }
    EXPECT_TRUE(sim::ParseOptions(Split("--series 0 --mode ascii --line-timing --pty-speed")).error.contains("--pty-speed"));
    const QString usage = sim::UsageText();
    EXPECT_TRUE(usage.contains("--pty-speed")) << qPrintable(usage);
    EXPECT_TRUE(usage.contains("(the default")) << qPrintable(usage);
}

// The executable started as its usage shows it answers no sooner than the request could have
// crossed the line (at 300 baud 8N2 a character takes 36.7 ms); with --pty-speed it answers at
// once, as it did before. A master that takes only answers that begin after its request could
// have arrived (the set-up dialog's Test, Auto Detect) finds only the first.
TEST(SimOptions, TheExecutableAnswersAtTheLinesPaceUnlessToldOtherwise)
{
    for (const bool ptySpeed : {false, true}) {
        SCOPED_TRACE(ptySpeed ? "--pty-speed" : "as the usage shows it");
        QProcess process;
        QStringList args = Split("--series 0 --mode ascii --baud 300");
        if (ptySpeed)
            args << QStringLiteral("--pty-speed");
        process.start(SimPath(), args);
        ASSERT_TRUE(testsupport::WaitUntil([&] { return process.canReadLine(); }, 10000));
        const QString path = QString::fromLocal8Bit(process.readLine()).trimmed();
        testpeer::Peer peer;
        ASSERT_TRUE(peer.Open(path, 300));
        const QByteArray request = QByteArray::fromHex("FF0321100003");
        const QByteArray frame = testpeer::Frame(testpeer::Mode::Ascii, request);
        const double wireMs = (frame.size() + 1) * 11 * 1000.0 / 300; // the request and one reply character
        double firstByteMs = -1;
        const QByteArray reply = peer.Exchange(testpeer::Mode::Ascii, request, 20000, &firstByteMs);
        EXPECT_TRUE(testpeer::Peer::Decode(testpeer::Mode::Ascii, reply));
        ASSERT_GE(firstByteMs, 0);
        if (ptySpeed)
            EXPECT_LT(firstByteMs, wireMs);
        else
            EXPECT_GE(firstByteMs, wireMs);
        peer.Close();
        process.terminate();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return process.state() == QProcess::NotRunning; }, 10000));
    }
}

TEST(SimOptions, TakesTheStartFaults)
{
    const sim::ParsedOptions o = sim::ParseOptions(Split(
        "--series 1 --mode ascii --refuse 0100:3 --refuse 2001:2 --refuse-block 33:2 --silence 4 --fault 7 --fault 9@20"));
    ASSERT_TRUE(o.error.isEmpty()) << qPrintable(o.error);
    using Refusal = QPair<quint16, quint8>;
    EXPECT_EQ(o.faults.refusals, (QList<Refusal> {{0x0100, 3}, {0x2001, 2}}));
    EXPECT_EQ(o.faults.blockRefusals, (QList<QPair<quint8, quint8>> {{0x33, 2}}));
    EXPECT_EQ(o.faults.silentReplies, 4);
    EXPECT_EQ(o.faults.faultCodes, (QList<QPair<int, quint8>> {{0, 7}, {20, 9}}));
    EXPECT_FALSE(o.faults.tuning.neverStarts);
    EXPECT_FALSE(o.faults.tuning.neverStops);
    const sim::ParsedOptions t = sim::ParseOptions(Split(
        "--series 0 --mode rtu --tuning-never-starts --tuning-never-stops"));
    ASSERT_TRUE(t.error.isEmpty()) << qPrintable(t.error);
    EXPECT_TRUE(t.faults.tuning.neverStarts);
    EXPECT_TRUE(t.faults.tuning.neverStops);
}

TEST(SimOptions, RefusesBadOptions)
{
    const char* bad[] = {
        "",                                  "--mode ascii",
        "--series 0",                        "--series 7 --mode ascii",
        "--series x --mode ascii",           "--series 0 --mode modbus",
        "--series 0 --mode ascii --baud 1234", "--series 0 --mode ascii --baud",
        "--series 0 --mode ascii --data-bits 6", "--series 0 --mode ascii --parity M",
        "--series 0 --mode ascii --stop-bits 3", "--series 0 --mode ascii --model-code 256",
        "--series 0 --mode ascii --model-code -1", "--series 0 --mode ascii --frobnicate",
        "--series 0 --mode ascii extra",     "--series 0 --mode ascii --line-timing=1",
        "--series 0 --mode ascii --refuse 0100", "--series 0 --mode ascii --refuse 10000:2",
        "--series 0 --mode ascii --refuse 0100:0", "--series 0 --mode ascii --refuse-block 133:2",
        "--series 0 --mode ascii --silence 0", "--series 0 --mode ascii --fault 256",
        "--series 0 --mode ascii --fault 7@0", "--series 0 --mode ascii --fault 7@x",
        "--series 0 --mode ascii --tuning-never-stops=1",
    };
    for (const char* args : bad)
        EXPECT_FALSE(sim::ParseOptions(Split(args)).error.isEmpty()) << args;
}

TEST(SimOptions, ExecutableRefusesBadOptionsWithExitCodeTwo)
{
    for (const char* args : {"--series 7 --mode ascii", "--mode rtu", "--series 1 --mode ascii --parity X"}) {
        QProcess process;
        process.start(SimPath(), Split(args));
        ASSERT_TRUE(process.waitForFinished(10000)) << args;
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 2) << args;
        EXPECT_TRUE(process.readAllStandardError().contains("usage: torquin-sim")) << args;
        EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
    }
}

// Each signal that ends the drive ends it normally and takes its link away: the terminal's
// hang-up (the terminal that ran scripts/run closed) as Ctrl+C, kill and the quit key do.
TEST(SimOptions, ExecutablePrintsItsPtyMakesTheLinkAndRemovesItOnEachSignalThatEndsIt)
{
    const struct {
        const char* name;
        int signal;
    } cases[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}, {"SIGQUIT", SIGQUIT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString link = dir.filePath("sim-com1");
        QProcess process;
        process.start(SimPath(), Split("--series 0 --mode ascii --baud 4800 --data-bits 7 --parity N --stop-bits 2 --link") << link);
        ASSERT_TRUE(testsupport::WaitUntil([&] { return process.canReadLine(); }, 10000));
        const QString path = QString::fromLocal8Bit(process.readLine()).trimmed();
        EXPECT_TRUE(path.startsWith(QStringLiteral("/dev/pts/"))) << qPrintable(path);
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), path);
        ASSERT_EQ(::kill(pid_t(process.processId()), c.signal), 0);
        ASSERT_TRUE(testsupport::WaitUntil([&] { return process.state() == QProcess::NotRunning; }, 10000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
        EXPECT_FALSE(QFileInfo(link).isSymLink());
        EXPECT_FALSE(QFileInfo::exists(link + QStringLiteral(".lock")));
    }
}

// A second drive asked for the link a running drive holds (a second run beside the first) ends
// at once with exit code 1 and says which device holds the name; when it has ended, the first
// drive's link still names the first drive's device.
TEST(SimOptions, ASecondExecutableOnAHeldLinkRefusesAndLeavesItToTheFirst)
{
    QTemporaryDir dir;
    const QString link = dir.filePath("sim-com1");
    const QStringList args = Split("--series 0 --mode ascii --link") << link;
    QProcess first;
    first.start(SimPath(), args);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return first.canReadLine(); }, 10000));
    const QString firstDevice = QString::fromLocal8Bit(first.readLine()).trimmed();

    QProcess second;
    second.start(SimPath(), args);
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 1);
    const QString said = QString::fromLocal8Bit(second.readAllStandardError());
    EXPECT_TRUE(said.contains(firstDevice + QStringLiteral(", the line of another running drive"))) << qPrintable(said);
    EXPECT_TRUE(second.readAllStandardOutput().isEmpty());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), firstDevice);

    first.terminate();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return first.state() == QProcess::NotRunning; }, 10000));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
}

// A drive killed without its handlers leaves its link and its lock file behind; the link may
// name another terminal by the time the next drive starts. The next executable takes the name
// over and serves behind it; the killed one held the name only while it lived.
TEST(SimOptions, AnExecutableTakesOverTheLinkOfAKilledDrive)
{
    QTemporaryDir dir;
    const QString link = dir.filePath("sim-com1");
    const QStringList args = Split("--series 0 --mode ascii --link") << link;
    QProcess killed;
    killed.start(SimPath(), args);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return killed.canReadLine(); }, 10000));
    ASSERT_EQ(::kill(pid_t(killed.processId()), SIGKILL), 0);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return killed.state() == QProcess::NotRunning; }, 10000));
    ASSERT_TRUE(QFileInfo(link).isSymLink());
    ASSERT_TRUE(QFileInfo::exists(link + QStringLiteral(".lock")));

    QProcess next;
    next.start(SimPath(), args);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return next.canReadLine() || next.state() == QProcess::NotRunning; }, 10000))
        << next.readAllStandardError().constData();
    const QString device = QString::fromLocal8Bit(next.readLine()).trimmed();
    ASSERT_FALSE(device.isEmpty()) << next.readAllStandardError().constData();
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), device);
    next.terminate();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return next.state() == QProcess::NotRunning; }, 10000));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(link + QStringLiteral(".lock")));
}
