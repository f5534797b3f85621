#include "platform/InstanceLock.h"
#include "support/EventLoop.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

using platform::InstanceLock;

namespace {

constexpr char ChildVariable[] = "TORQUIN_LOCK_CHILD";

// One start of a program guarded by the lock, in a process of its own: this test program run
// again as InstanceLockChild.Start. It says what it found and, when asked to hold, keeps the lock
// until its input closes.
class Start {
public:
    Start(const QString& folder, const QString& name, bool hold)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(ChildVariable, folder + '\n' + name + '\n' + (hold ? "hold" : "once"));
        process_.setProcessEnvironment(env);
        process_.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=InstanceLockChild.Start"});
    }
    ~Start()
    {
        process_.closeWriteChannel();
        process_.waitForFinished(30000);
    }
    // "first", "another" or "unguarded <reason>"; empty when the start said nothing in time.
    std::string Outcome()
    {
        const auto said = [&] {
            const qsizetype at = output_.indexOf("outcome ");
            return at >= 0 && output_.indexOf('\n', at) > at;
        };
        testsupport::WaitUntil([&] {
            output_ += process_.readAllStandardOutput();
            return said() || process_.state() == QProcess::NotRunning;
        }, 30000);
        output_ += process_.readAllStandardOutput();
        if (!said())
            return {};
        return output_.mid(output_.indexOf("outcome ") + 8).split('\n').first().toStdString();
    }
    // Ends like a crash: the lock file stays behind.
    void Kill()
    {
        process_.kill();
        process_.waitForFinished(30000);
    }

private:
    QProcess process_;
    QByteArray output_;
};

class InstanceLockTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    const QString name = "torquin-lock-" + QUuid::createUuid().toString(QUuid::Id128);
    QString LockPath() const { return QDir(folder.path()).filePath(name + ".lock"); }
    void Write(const QByteArray& bytes) const
    {
        QFile file(LockPath()); // written in place: a running holder keeps its file
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    std::unique_ptr<Start> Begin(bool hold = false) const
    {
        return std::make_unique<Start>(folder.path(), name, hold);
    }
};

} // namespace

// Runs only as a start made by the tests below.
TEST(InstanceLockChild, Start)
{
    const QStringList args = qEnvironmentVariable(ChildVariable).split('\n');
    if (args.size() != 3)
        GTEST_SKIP() << "started by the instance lock tests only";
    InstanceLock::SetFolderForTests(args[0]);
    InstanceLock lock(args[1]);
    const InstanceLock::Outcome outcome = lock.Acquire();
    const QString said = outcome == InstanceLock::Outcome::First     ? QStringLiteral("first")
                         : outcome == InstanceLock::Outcome::Another ? QStringLiteral("another")
                                                                     : "unguarded " + lock.UnguardedReason();
    std::printf("outcome %s\n", qPrintable(said));
    std::fflush(stdout);
    if (args[2] == "hold")
        for (std::string line; std::getline(std::cin, line);) {
        }
}

// A lock file that no running instance holds never stops a start.
TEST_F(InstanceLockTest, ALockFileNobodyHoldsIsTakenOver)
{
    QProcess otherProgram;
    otherProgram.start("sleep", {"60"});
    ASSERT_TRUE(otherProgram.waitForStarted());
    const QByteArray host = QSysInfo::machineHostName().toUtf8();

    const struct {
        const char* name;
        std::function<void()> leave;
    } cases[] = {
        {"empty", [&] { Write(""); }},
        {"garbled", [&] { Write("\xff\xfe\x01 not a process\r\n\x80"); }},
        {"a crashed instance", [&] {
             auto crashed = Begin(true);
             ASSERT_EQ(crashed->Outcome(), "first");
             crashed->Kill();
         }},
        {"another program that runs",
         [&] { Write(QByteArray::number(otherProgram.processId()) + "\nsleep\n" + host + '\n'); }},
    };
    for (const auto& c : cases) {
        c.leave();
        ASSERT_TRUE(QFile::exists(LockPath())) << c.name;
        auto second = Begin(true);
        EXPECT_EQ(second->Outcome(), "first") << c.name;
        // It holds the lock now: a third start finds it.
        EXPECT_EQ(Begin()->Outcome(), "another") << c.name;
    }
    otherProgram.kill();
    otherProgram.waitForFinished();
}

// A running instance keeps its lock whatever its file says, and frees it when it ends.
TEST_F(InstanceLockTest, ARunningInstanceKeepsItsLockEvenWithItsFileGarbled)
{
    {
        auto first = Begin(true);
        ASSERT_EQ(first->Outcome(), "first");
        EXPECT_EQ(Begin()->Outcome(), "another");
        Write("");
        EXPECT_EQ(Begin()->Outcome(), "another");
        Write("garbage");
        EXPECT_EQ(Begin()->Outcome(), "another");
    }
    EXPECT_EQ(Begin()->Outcome(), "first");
}

// Two starts at once on a lock file left empty: one runs, the other finds it.
TEST_F(InstanceLockTest, TwoStartsAtOnceOnAnEmptyLockFile)
{
    for (int round = 0; round < 3; ++round) {
        Write("");
        auto a = Begin(true);
        auto b = Begin(true);
        std::vector<std::string> outcomes {a->Outcome(), b->Outcome()};
        std::sort(outcomes.begin(), outcomes.end());
        EXPECT_EQ(outcomes, (std::vector<std::string> {"another", "first"})) << "round " << round;
    }
}

// Where the lock cannot be decided, the start runs unguarded and says why.
TEST_F(InstanceLockTest, ALockThatCannotBeDecidedRunsUnguardedWithItsReason)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(name + ".lock")); // a folder in the lock file's place
    const std::string outcome = Begin()->Outcome();
    EXPECT_EQ(outcome.rfind("unguarded ", 0), 0u) << outcome;
    EXPECT_NE(outcome.find((name + ".lock: ").toStdString()), std::string::npos) << outcome;
}
