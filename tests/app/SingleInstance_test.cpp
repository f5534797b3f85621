// The single instance: in this process, and the program itself started beside locks that
// another user holds (at the name once used in the shared temporary folder and in a session
// folder that is not the user's alone) or that a first start holds without answering, and two
// starts whose cache folder is too deep for a socket's address.
#include "app/SingleInstance.h"
#include "platform/ComeForward.h"
#include "platform/InstanceLock.h"
#include "support/AnotherUser.h"
#include "support/EventLoop.h"
#include "support/ProgramProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

QString UniqueName()
{
    return QStringLiteral("torquin-test-") + QUuid::createUuid().toString(QUuid::Id128);
}

TEST(SingleInstance, ALaterStartIsRefusedWhileTheFirstRunsAndAllowedAfter)
{
    const QString name = UniqueName();
    {
        TSingleInstance first(name);
        ASSERT_TRUE(first.Acquire());
        first.Serve(nullptr); // serving without a window must not fail the later start
        TSingleInstance second(name);
        EXPECT_FALSE(second.Acquire());
        EXPECT_EQ(second.RefusedReason().toStdString(), ""); // it reached the first
        EXPECT_TRUE(first.Acquire()); // asking again keeps what it holds
    }
    TSingleInstance third(name);
    EXPECT_TRUE(third.Acquire());
}

// A later start launched with an activation token (Wayland's xdg-activation) hands it to the
// first, whose main window asks for activation with it: a Wayland compositor brings forward
// only a window whose request carries the token the user's launch gave.
TEST(SingleInstance, TheFirstAsksForActivationWithTheLaterStartsToken)
{
    const QString name = UniqueName();
    QWidget window;
    window.show();
    std::vector<std::pair<QWindow*, QByteArray>> requests;
    platform::SetActivationRequestForTests(
        [&](QWindow* w, const QByteArray& token) { requests.emplace_back(w, token); });
    const QByteArray given = qgetenv("XDG_ACTIVATION_TOKEN");
    {
        TSingleInstance first(name);
        ASSERT_TRUE(first.Acquire());
        first.Serve(&window);
        for (const QByteArray& token : {QByteArray("launcher-token-42"), QByteArray()}) {
            SCOPED_TRACE(token.toStdString());
            if (token.isEmpty())
                qunsetenv("XDG_ACTIVATION_TOKEN");
            else
                qputenv("XDG_ACTIVATION_TOKEN", token);
            const std::size_t before = requests.size();
            TSingleInstance later(name);
            EXPECT_FALSE(later.Acquire());
            EXPECT_EQ(later.RefusedReason().toStdString(), "");
            ASSERT_TRUE(testsupport::WaitUntil([&] { return requests.size() == before + 1; }));
            EXPECT_EQ(requests.back().first, window.windowHandle());
            EXPECT_EQ(requests.back().second, token);
        }
    }
    platform::SetActivationRequestForTests({});
    if (given.isNull())
        qunsetenv("XDG_ACTIVATION_TOKEN");
    else
        qputenv("XDG_ACTIVATION_TOKEN", given);
}

// A lock file that cannot be made (here: its folder does not exist) does not stop the program.
TEST(SingleInstance, AnUnwritableLockPlaceStillStarts)
{
    TSingleInstance instance(QStringLiteral("no-such-folder/") + UniqueName());
    EXPECT_TRUE(instance.Acquire());
    instance.Serve(nullptr);
}

// ---- the program itself ----

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}


constexpr char StartPrj[] = "[Language]\r\nLangID=4\r\n";

// The program copied into a program folder of its own with the English texts and settings that
// ask nothing at start, run under a user name of its own (the lock's name), with a session
// folder and a cache folder the case gives. Only the cases that act as another user need root.
class ProgramStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(TORQUIN_PROGRAM), programFolder.filePath("torquin")));
        ASSERT_TRUE(QDir(programFolder.path()).mkdir("Language file"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TORQUIN_LANGUAGE_FILES "/Lang_EN.txt"),
                                programFolder.filePath("Language file/Lang_EN.txt")));
    }
    void TearDown() override { QFile::remove(OldLockPath()); }

    QString LockName() const { return "torquin-" + user; }
    // Where the lock was kept before it moved into the user's private folder.
    QString OldLockPath() const { return QDir(QDir::tempPath()).filePath(LockName() + ".lock"); }

    // Starts the program; `runtime` is XDG_RUNTIME_DIR (empty: unset).
    void Start(QProcess& run, const QString& runtime, const QString& cache)
    {
        QFile prj(programFolder.filePath("default.prj"));
        ASSERT_TRUE(prj.open(QIODevice::WriteOnly | QIODevice::Truncate));
        prj.write(StartPrj);
        prj.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("USER", user);
        env.remove("XDG_RUNTIME_DIR");
        if (!runtime.isEmpty())
            env.insert("XDG_RUNTIME_DIR", runtime);
        env.insert("XDG_CACHE_HOME", cache);
        run.setProcessEnvironment(env);
        run.start(programFolder.filePath("torquin"), {});
        ASSERT_TRUE(run.waitForStarted(20000));
    }
    // Ends a started program as a log-out does; its close sequence writes default.prj only when
    // its main window was up.
    static void End(QProcess& run)
    {
        if (run.state() != QProcess::NotRunning)
            ::kill(pid_t(run.processId()), SIGTERM);
        if (!run.waitForFinished(20000)) {
            run.kill();
            run.waitForFinished(20000);
        }
    }

    QTemporaryDir programFolder;
    // Short: the socket's path beside the lock must fit a socket address.
    const QString user = "t" + QUuid::createUuid().toString(QUuid::Id128).left(12);
};

// The starts beside another user's locks: acting as that user needs root.
class ProgramStartBesideAnotherUser : public ProgramStart {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "the cases hold locks as another user, which needs root";
        ProgramStart::SetUp();
    }
};

// Another user who holds a lock where the user's program once looked for its own (the shared
// temporary folder), or in a session folder that is not the user's alone, or who left a held
// lock file in the user's own folder, never keeps the program from starting: it comes up, its
// lock lies in the user's private folder (session folder, else ~/.cache/torquin) and is the
// user's, and the other user's files stay as they were. Without any private folder it starts
// unguarded.
TEST_F(ProgramStartBesideAnotherUser, AnotherUsersLockNeverKeepsTheProgramFromStarting)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the cases act as another user, which needs root";
    const uid_t other = testsupport::AnotherUser::Uid;
    struct Case {
        const char* what;
        const char* runtime;   // the session folder: nullptr unset, else its mode
        uid_t runtimeOwner;    // 0: the user
        bool heldInRuntime;    // another user holds a lock file of the lock's name in it
        bool foreignCache;     // ~/.cache/torquin made by another user, a lock held in it
        const char* expected;  // the lock's folder: "run", "cache/torquin", nullptr unguarded
    };
    const Case cases[] = {
        {"the old name held, the session folder the user's", "0700", 0, false, false, "run"},
        {"the old name held, no session folder", nullptr, 0, false, false, "cache/torquin"},
        {"held in a session folder of another user", "0700", other, true, false, "cache/torquin"},
        {"held in a session folder others may write", "1777", 0, true, false, "cache/torquin"},
        {"held by another user in the user's own session folder", "0700", 0, true, false, "run"},
        {"no private folder at all", nullptr, 0, false, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir base;
        const QString run = base.filePath("run"), cache = base.filePath("cache");
        if (c.runtime) {
            ASSERT_TRUE(testsupport::MakeFolder(run, mode_t(QByteArray(c.runtime).toUInt(nullptr, 8)),
                                   c.runtimeOwner ? c.runtimeOwner : ::geteuid()));
        }
        ASSERT_TRUE(testsupport::MakeFolder(cache, 0700));
        if (c.foreignCache) {
            ASSERT_TRUE(testsupport::MakeFolder(cache + "/torquin", 0700, other));
        }
        std::vector<std::unique_ptr<testsupport::ForeignLock>> held;
        QStringList heldPaths {OldLockPath()};
        if (c.heldInRuntime)
            heldPaths << run + "/" + LockName() + ".lock";
        if (c.foreignCache)
            heldPaths << cache + "/torquin/" + LockName() + ".lock";
        for (const QString& path : heldPaths) {
            held.push_back(std::make_unique<testsupport::ForeignLock>(path));
            if (!held.back()->Held())
                GTEST_SKIP() << held.back()->Why().toStdString();
        }

        QProcess program;
        Start(program, c.runtime ? run : QString(), cache);
        const QString folder = c.expected ? base.filePath(c.expected) : QString();
        const QString socket = folder + "/" + LockName() + ".socket";
        if (c.expected) { // answering later starts: the main window was built
            testsupport::WaitUntil([&] {
                return QFile::exists(socket) || program.state() == QProcess::NotRunning;
            }, 60000);
            EXPECT_TRUE(QFile::exists(socket)) << "no socket at " << socket.toStdString();
        }
        EXPECT_TRUE(testsupport::SettlesInItsEventLoop(program)) << "the program did not come up";
        if (c.expected) {
            const QString lock = folder + "/" + LockName() + ".lock";
            EXPECT_EQ(testsupport::OwnerOf(lock), ::geteuid()) << lock.toStdString();
        }
        // The other user's files stay theirs, but for the one in the user's own lock folder,
        // which the user's lock replaced.
        for (const QString& path : heldPaths) {
            EXPECT_EQ(testsupport::OwnerOf(path), c.expected && path.startsWith(folder + "/") ? ::geteuid() : other)
                << path.toStdString();
        }
        End(program);
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        // The close sequence ran: default.prj holds every section now.
        EXPECT_GT(ReadAll(programFolder.filePath("default.prj")).count("\r\n"), 30);
    }
}

// A start that finds the user's own instance but cannot reach it (it holds the lock and does
// not answer) says why on standard error and in a box, and ends with exit code 1, writing
// nothing.
TEST_F(ProgramStart, AStartThatCannotReachTheFirstSaysWhyAndFails)
{
    QTemporaryDir base;
    const QString run = base.filePath("run");
    ASSERT_TRUE(testsupport::MakeFolder(run, 0700));
    // The first holds its lock, in the private folder and where it once lay, and never answers.
    std::vector<std::unique_ptr<platform::InstanceLock>> first;
    for (const QString& folder : {run, QDir::tempPath()}) {
        platform::InstanceLock::SetFolderForTests(folder);
        first.push_back(std::make_unique<platform::InstanceLock>(LockName()));
        ASSERT_EQ(first.back()->Acquire(), platform::InstanceLock::Outcome::First);
    }
    platform::InstanceLock::SetFolderForTests(QString());

    QProcess program;
    Start(program, run, base.filePath("cache"));
    QByteArray errors;
    const QByteArray said = "The program is already running for this user (it holds " + QFile::encodeName(run)
                            + "/" + LockName().toUtf8() + ".lock), but it did not answer within 5 seconds (";
    testsupport::WaitUntil([&] {
        errors += program.readAllStandardError();
        return errors.contains(said) || program.state() == QProcess::NotRunning;
    }, 60000);
    errors += program.readAllStandardError();
    EXPECT_TRUE(errors.contains(said)) << errors.toStdString();
    EXPECT_TRUE(errors.contains(". This start ends.\n")) << errors.toStdString();
    EXPECT_TRUE(errors.contains("no running program listens on this socket)")) << errors.toStdString();
    // The box waits for the user.
    EXPECT_TRUE(testsupport::SettlesInItsEventLoop(program)) << "no box open";
    End(program);
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_EQ(ReadAll(programFolder.filePath("default.prj")), QByteArray(StartPrj));
}

// A second start that reaches the first (which answers on its socket in the private folder)
// ends at once with exit code 0, says nothing and writes nothing; the first runs on.
TEST_F(ProgramStart, ASecondStartThatReachesTheFirstEndsQuietly)
{
    QTemporaryDir base;
    const QString run = base.filePath("run");
    ASSERT_TRUE(testsupport::MakeFolder(run, 0700));
    QProcess first;
    Start(first, run, base.filePath("cache"));
    const QString socket = run + "/" + LockName() + ".socket";
    testsupport::WaitUntil([&] { return QFile::exists(socket) || first.state() == QProcess::NotRunning; }, 60000);
    ASSERT_TRUE(QFile::exists(socket));
    QProcess second;
    Start(second, run, base.filePath("cache"));
    EXPECT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_FALSE(second.readAllStandardError().contains("This start ends."));
    EXPECT_EQ(ReadAll(programFolder.filePath("default.prj")), QByteArray(StartPrj));
    EXPECT_EQ(first.state(), QProcess::Running);
    End(first);
    EXPECT_EQ(first.exitCode(), 0);
}

// Without a session runtime folder (su, ssh, a container) and with a cache folder so deep that
// the socket's path passes what a socket's address holds, the first start still answers on its
// socket in ~/.cache/torquin: a second start brings it forward and ends quietly.
TEST_F(ProgramStart, ASecondStartReachesTheFirstFromADeepCacheFolder)
{
    QTemporaryDir base;
    const QString cache = base.path() + '/' + QString(60, u'c') + '/' + QString(60, u'd');
    ASSERT_TRUE(QDir().mkpath(cache));
    const QString socket = cache + "/torquin/" + LockName() + ".socket";
    ASSERT_GT(QFile::encodeName(socket).size(), 107);
    QProcess first;
    Start(first, QString(), cache);
    testsupport::WaitUntil([&] { return QFile::exists(socket) || first.state() == QProcess::NotRunning; }, 60000);
    ASSERT_TRUE(QFile::exists(socket)) << first.readAllStandardError().toStdString();
    QProcess second;
    Start(second, QString(), cache);
    EXPECT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_FALSE(second.readAllStandardError().contains("This start ends."));
    EXPECT_EQ(first.state(), QProcess::Running);
    End(first);
    EXPECT_EQ(first.exitCode(), 0);
}

} // namespace
