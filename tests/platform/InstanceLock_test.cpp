#include "platform/InstanceLock.h"
#include "platform/PrivateFolder.h"
#include "support/AnotherUser.h"
#include "support/EventLoop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <cstring>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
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

// A folder so deep that the socket's path passes what a socket's address holds (107 bytes), as
// a cache folder may be when the session names no runtime folder: the first start still answers
// and a later one brings it forward, with the socket in that folder; so does a run-once guard
// named after a long program name.
TEST_F(InstanceLockTest, ASocketInADeepFolderStillAnswers)
{
    const QString deep = folder.path() + '/' + QString(100, u'd') + '/' + QString(100, u'e');
    ASSERT_TRUE(QDir().mkpath(deep));
    InstanceLock::SetFolderForTests(deep);
    for (const QString& lockName : {name, name + QString(200, u'n')}) {
        SCOPED_TRACE(lockName.size());
        InstanceLock first(lockName);
        ASSERT_EQ(first.Acquire(), InstanceLock::Outcome::First);
        int raised = 0;
        first.Serve([&](const QByteArray&) { ++raised; });
        EXPECT_TRUE(first.Held());
        EXPECT_EQ(first.UnguardedReason().toStdString(), "");
        EXPECT_TRUE(QFileInfo(first.SocketPath()).path() == deep) << first.SocketPath().toStdString();
        EXPECT_TRUE(QFileInfo::exists(first.SocketPath()));
        InstanceLock second(lockName);
        EXPECT_EQ(second.Acquire(), InstanceLock::Outcome::Another);
        QString why;
        EXPECT_TRUE(second.AskToComeForward(&why)) << why.toStdString();
        EXPECT_TRUE(testsupport::WaitUntil([&] { return raised == 1; }));
    }
    InstanceLock::SetFolderForTests(QString());
}

// A later start hands over the activation token it was launched with (Wayland's
// xdg-activation), which the first needs to be let to come forward there. A start without one,
// or with something that is no token, still brings the first forward, without a token.
TEST_F(InstanceLockTest, ALaterStartHandsOverItsActivationToken)
{
    // A folder whose socket path a peer of the test can name as it is.
    QTemporaryDir shortFolder(QStringLiteral("/tmp/tq-XXXXXX"));
    ASSERT_TRUE(shortFolder.isValid());
    InstanceLock::SetFolderForTests(shortFolder.path());
    InstanceLock first(name);
    ASSERT_EQ(first.Acquire(), InstanceLock::Outcome::First);
    std::vector<QByteArray> tokens;
    first.Serve([&](const QByteArray& token) { tokens.push_back(token); });
    const QByteArray given = qgetenv("XDG_ACTIVATION_TOKEN");
    const struct {
        const char* name;
        bool set;
        QByteArray token, handed;
    } cases[] = {
        {"a compositor's token", true, "weston-0001-3f9c_a", "weston-0001-3f9c_a"},
        {"none", false, {}, {}},
        {"empty", true, "", {}},
        {"two words", true, "two words", {}},
        {"control characters", true, "tok\x01" "en", {}},
        {"longer than any token", true, QByteArray(2000, 'a'), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.set)
            qputenv("XDG_ACTIVATION_TOKEN", c.token);
        else
            qunsetenv("XDG_ACTIVATION_TOKEN");
        InstanceLock second(name);
        ASSERT_EQ(second.Acquire(), InstanceLock::Outcome::Another);
        const std::size_t before = tokens.size();
        QString why;
        EXPECT_TRUE(second.AskToComeForward(&why)) << why.toStdString();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return tokens.size() == before + 1; }));
        EXPECT_EQ(tokens.back(), c.handed);
    }
    if (given.isNull())
        qunsetenv("XDG_ACTIVATION_TOKEN");
    else
        qputenv("XDG_ACTIVATION_TOKEN", given);

    // What a peer sends that is no whole request line: a last line without its end still counts;
    // nothing, or more than a request holds, brings the window forward once, without a token.
    const struct {
        const char* name;
        QByteArray sent;
        QByteArray handed;
    } peers[] = {
        {"a line without its end", "raise tok-1", "tok-1"},
        {"nothing", "", {}},
        {"no request", "hello there\n", {}},
        {"an endless line", QByteArray(8000, 'x'), {}},
    };
    for (const auto& p : peers) {
        SCOPED_TRACE(p.name);
        const std::size_t before = tokens.size();
        QLocalSocket peer;
        peer.connectToServer(first.SocketPath());
        ASSERT_TRUE(peer.waitForConnected(5000)) << peer.errorString().toStdString();
        peer.write(p.sent);
        peer.waitForBytesWritten(5000);
        peer.disconnectFromServer();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return tokens.size() == before + 1; }));
        testsupport::Pump(20);
        EXPECT_EQ(tokens.size(), before + 1) << "once";
        EXPECT_EQ(tokens.back(), p.handed);
    }
    InstanceLock::SetFolderForTests(QString());
}

// Connections that pile up faster than the program has descriptors: the connection that cannot
// be accepted is dropped, the socket keeps listening, and a later start is answered.
TEST_F(InstanceLockTest, ALaterStartIsAnsweredAfterConnectionsPastTheDescriptorLimit)
{
    QTemporaryDir shortFolder(QStringLiteral("/tmp/tq-XXXXXX"));
    ASSERT_TRUE(shortFolder.isValid());
    InstanceLock::SetFolderForTests(shortFolder.path());
    InstanceLock first(name);
    ASSERT_EQ(first.Acquire(), InstanceLock::Outcome::First);
    int raised = 0;
    first.Serve([&](const QByteArray&) { ++raised; });
    const QByteArray socketPath = QFile::encodeName(first.SocketPath());

    rlimit given {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &given), 0);
    const rlimit low {rlim_t(QDir("/proc/self/fd").entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size() + 24),
                      given.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    // Silent peers, until no descriptor is left for the program to accept them with.
    std::vector<int> peers;
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, socketPath.constData(), size_t(socketPath.size()));
    for (;;) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            break;
        peers.push_back(fd);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) != 0)
            break;
    }
    const std::size_t silent = peers.size();
    testsupport::Pump(300);
    for (int fd : peers)
        ::close(fd);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &given), 0);
    EXPECT_GT(silent, 4u);

    InstanceLock later(name);
    ASSERT_EQ(later.Acquire(), InstanceLock::Outcome::Another);
    const int before = raised;
    QString why;
    EXPECT_TRUE(later.AskToComeForward(&why)) << why.toStdString();
    EXPECT_TRUE(testsupport::WaitUntil([&] { return raised > before; }));
    InstanceLock::SetFolderForTests(QString());
}

// A lock whose socket cannot listen (a folder stands where the socket belongs) is let go: the
// start runs unguarded and says why, and a later start is not left waiting for an answer.
TEST_F(InstanceLockTest, ALockThatCannotAnswerIsLetGoAndSaysWhy)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(name + ".socket"));
    InstanceLock::SetFolderForTests(folder.path());
    InstanceLock first(name);
    ASSERT_EQ(first.Acquire(), InstanceLock::Outcome::First);
    first.Serve([](const QByteArray&) {});
    EXPECT_FALSE(first.Held());
    EXPECT_EQ(first.Acquire(), InstanceLock::Outcome::Unguarded);
    EXPECT_TRUE(first.UnguardedReason().startsWith(QDir(folder.path()).filePath(name + ".socket: ")))
        << first.UnguardedReason().toStdString();
    InstanceLock later(name);
    EXPECT_EQ(later.Acquire(), InstanceLock::Outcome::First);
    InstanceLock::SetFolderForTests(QString());
}

// ---- what belongs to another user ----

namespace {

// The environment the private folder is chosen by, put back when the case ends.
class RuntimeEnvironment {
public:
    RuntimeEnvironment() : runtime_(qgetenv("XDG_RUNTIME_DIR")), cache_(qgetenv("XDG_CACHE_HOME")),
        hadRuntime_(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")), hadCache_(qEnvironmentVariableIsSet("XDG_CACHE_HOME"))
    {
    }
    ~RuntimeEnvironment()
    {
        Put("XDG_RUNTIME_DIR", hadRuntime_, runtime_);
        Put("XDG_CACHE_HOME", hadCache_, cache_);
    }
    static void Put(const char* name, bool set, const QByteArray& value)
    {
        if (set)
            qputenv(name, value);
        else
            qunsetenv(name);
    }

private:
    QByteArray runtime_, cache_;
    bool hadRuntime_, hadCache_;
};

mode_t ModeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}


} // namespace

namespace {

// One way the session and cache folders stand, and which private folder that gives.
struct PrivateFolderCase {
    const char* what;
    std::function<bool(const QString& base)> make; // makes base/run and base/cache as the case has them
    const char* runtime;                           // XDG_RUNTIME_DIR below base; nullptr: unset
    const char* expected;                          // below base; nullptr: none
    const char* why;                               // in the reason of none
    mode_t modeAfter;                              // the chosen or refused folder's mode afterwards
};

std::function<bool(const QString&)> SessionFolder(mode_t mode, uid_t owner = ::geteuid())
{
    return [=](const QString& base) { return testsupport::MakeFolder(base + "/run", mode, owner); };
}

std::function<bool(const QString&)> CacheFolder(mode_t mode, uid_t owner = ::geteuid())
{
    return [=](const QString& base) {
        return testsupport::MakeFolder(base + "/cache", 0700) && testsupport::MakeFolder(base + "/cache/torquin", mode, owner);
    };
}

void CheckPrivateFolder(const PrivateFolderCase& c)
{
    SCOPED_TRACE(c.what);
    QTemporaryDir base;
    ASSERT_TRUE(c.make(base.path()));
    RuntimeEnvironment saved;
    RuntimeEnvironment::Put("XDG_RUNTIME_DIR", c.runtime != nullptr,
                            QString(c.runtime) == "run-relative" ? QByteArray("run")
                                                                 : QFile::encodeName(base.filePath(c.runtime)));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(base.filePath("cache")));
    QString why;
    const QString chosen = platform::PrivateRuntimeFolder(&why);
    if (c.expected) {
        EXPECT_EQ(chosen.toStdString(), base.filePath(c.expected).toStdString()) << why.toStdString();
        EXPECT_EQ(ModeOf(chosen), c.modeAfter);
        EXPECT_EQ(testsupport::OwnerOf(chosen), ::geteuid());
    } else {
        EXPECT_EQ(chosen.toStdString(), "");
        EXPECT_NE(why.indexOf(c.why), -1) << why.toStdString();
        EXPECT_NE(why.indexOf(base.filePath("cache/torquin")), -1) << why.toStdString();
        if (c.modeAfter) { // a refused folder is left as it was
            EXPECT_EQ(ModeOf(base.filePath("cache/torquin")), c.modeAfter);
        }
    }
    if (QFileInfo::exists(base.filePath("real"))) { // a link's target is never changed
        EXPECT_EQ(ModeOf(base.filePath("real")), QString(c.what).contains("cache") ? 0755u : 0700u);
    }
}

} // namespace

// The private folder is the session's runtime folder only when it is the user's alone, else
// torquin in the user's cache folder, which is made 0700 and used only when it is the user's
// own; a link or one others may write to is refused and left as it is. These cases need no
// second user and run for every user.
TEST(PrivateRuntimeFolder, IsTheUsersAloneOrNone)
{
    const PrivateFolderCase cases[] = {
        {"session folder the user's alone", SessionFolder(0700), "run", "run", nullptr, 0700},
        {"no session folder", [](const QString&) { return true; }, nullptr, "cache/torquin", nullptr, 0700},
        {"session folder others may read", SessionFolder(0750), "run", "cache/torquin", nullptr, 0700},
        {"session folder a link to the user's own",
         [](const QString& base) {
             return testsupport::MakeFolder(base + "/real", 0700) && QFile::link(base + "/real", base + "/run");
         },
         "run", "cache/torquin", nullptr, 0700},
        {"session folder a relative path", SessionFolder(0700), "run-relative", "cache/torquin", nullptr, 0700},
        {"cache folder the user made readable", CacheFolder(0755), nullptr, "cache/torquin", nullptr, 0700},
        {"cache folder others may write", CacheFolder(0777), nullptr, nullptr, "others may write to it", 0777},
        {"cache folder a link to the user's own",
         [](const QString& base) {
             return testsupport::MakeFolder(base + "/cache", 0700) && testsupport::MakeFolder(base + "/real", 0755)
                    && QFile::link(base + "/real", base + "/cache/torquin");
         },
         nullptr, nullptr, "a link, not a folder", 0},
    };
    for (const PrivateFolderCase& c : cases)
        CheckPrivateFolder(c);
}

// A session or cache folder another user owns is never taken as the user's private folder.
TEST(PrivateRuntimeFolder, IsNeverAnotherUsers)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs root";
    const uid_t other = testsupport::AnotherUser::Uid;
    const PrivateFolderCase cases[] = {
        {"session folder another user's", SessionFolder(0700, other), "run", "cache/torquin", nullptr, 0700},
        {"cache folder another user's", CacheFolder(0700, other), nullptr, nullptr, "belongs to another user", 0700},
    };
    for (const PrivateFolderCase& c : cases)
        CheckPrivateFolder(c);
}

// A lock file another user owns and holds (in the lock folder, or at the name in the shared
// temporary folder that was used once) never counts as this user's running instance; nor does a
// lock file that another user holds in a session folder that is not the user's alone.
TEST(InstanceLockOfAnotherUser, NeverCountsAsTheUsersInstance)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the cases act as another user, which needs root";
    const QString name = "torquin-lock-" + QUuid::createUuid().toString(QUuid::Id128);
    struct Case {
        const char* what;
        const char* runtime; // the session folder's mode, nullptr: unset
        uid_t runtimeOwner;
        bool heldInRuntime, heldInTemp;
    };
    const Case cases[] = {
        {"held at the name in the shared temporary folder", "0700", 0, false, true},
        {"held in the user's runtime folder", "0700", 0, true, false},
        {"held in a runtime folder another user owns", "0700", testsupport::AnotherUser::Uid, true, false},
        {"held in a runtime folder others may write", "1777", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir base;
        ASSERT_TRUE(testsupport::MakeFolder(base.filePath("run"), mode_t(QByteArray(c.runtime).toUInt(nullptr, 8)),
                               c.runtimeOwner ? c.runtimeOwner : ::geteuid()));
        RuntimeEnvironment saved;
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(base.filePath("run")));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(base.filePath("cache")));
        const QString temp = QDir(QDir::tempPath()).filePath(name + ".lock");
        std::unique_ptr<testsupport::ForeignLock> inTemp, inRuntime;
        if (c.heldInTemp) {
            inTemp = std::make_unique<testsupport::ForeignLock>(temp);
            if (!inTemp->Held())
                GTEST_SKIP() << inTemp->Why().toStdString();
        }
        if (c.heldInRuntime) {
            inRuntime = std::make_unique<testsupport::ForeignLock>(base.filePath("run/" + name + ".lock"));
            if (!inRuntime->Held())
                GTEST_SKIP() << inRuntime->Why().toStdString();
        }
        InstanceLock lock(name);
        EXPECT_EQ(lock.Acquire(), InstanceLock::Outcome::First) << lock.UnguardedReason().toStdString();
        const QString folder = c.runtimeOwner == 0 && QByteArray(c.runtime) == "0700" ? base.filePath("run")
                                                                                       : base.filePath("cache/torquin");
        EXPECT_EQ(lock.LockPath().toStdString(), QDir(folder).filePath(name + ".lock").toStdString());
        EXPECT_EQ(testsupport::OwnerOf(lock.LockPath()), ::geteuid());
        EXPECT_EQ(lock.SocketPath().toStdString(), QDir(folder).filePath(name + ".socket").toStdString());
        QFile::remove(temp);
    }
}
