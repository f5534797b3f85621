// The non-visual Ui components: string list, lock-key monitor (through the platform's lock-key
// service over a folder of LEDs made by the test), tray icon (through a tray service that records
// what it is told), and the run-once guard across two processes.
#include "components/ui/Uisystem.h"
#include "components/ui/UisystemRunOnce.h"
#include "components/ui/UisystemTray.h"
#include "components/ui/Uithreads.h"
#include "platform/DialogService.h"
#include "platform/InstanceLock.h"
#include "platform/LockKeys.h"
#include "support/AnotherUser.h"
#include "support/EventLoop.h"
#include "support/Mouse.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <gtest/gtest.h>
#include <cstdio>

using namespace platform;

// The list passes its inner change events on with itself as sender; a different sender would log
// "?". Setting three items at once must give one changing and change pair, not three.
TEST(StringList, SortedAndForwardedEvents)
{
    TUiStringList list;
    QStringList log;
    list.OnChanging = [&](QObject* s) { log << (s == &list ? "changing" : "?"); };
    list.OnChange = [&](QObject* s) { log << (s == &list ? "change" : "?"); };
    list.SetItems({"pump", "Fan", "conveyor"});
    EXPECT_EQ(log, (QStringList{"changing", "change"}));
    list.SetSorted(true);
    // The order ignores case: by character code, "Fan" would come before "conveyor". Add then
    // returns the sorted position, so "hoist" lands at 2, between "Fan" and "pump".
    EXPECT_EQ(list.Strings(), (QStringList{"conveyor", "Fan", "pump"}));
    EXPECT_EQ(list.Add("hoist"), 2);
    EXPECT_EQ(list.GetCount(), 4);
}

// ---- key status ----

namespace {

// Points the lock-key service at a temporary folder in which each LED is a sub-folder with a
// brightness file, laid out as Linux does in sysfs. The folder and the noted key states are shared
// by the process, so both are reset before and after each test.
class KeyStatus : public ::testing::Test {
protected:
    QTemporaryDir leds;
    void SetUp() override
    {
        SetLockKeyLedFolderForTests(leds.path());
        ResetLockKeysForTests();
    }
    void TearDown() override
    {
        SetLockKeyLedFolderForTests(QString());
        ResetLockKeysForTests();
    }
    // Creates the LED or rewrites its value. Truncating matters because a shorter number would
    // otherwise leave old digits behind.
    void Led(const QString& name, int brightness)
    {
        QDir(leds.path()).mkpath(name);
        QFile f(leds.path() + "/" + name + "/brightness");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray::number(brightness) + "\n");
    }
};

// Stands in for a system that has no timer to give: 0 is the value Qt's own startTimer returns on
// failure.
class RefusedTimer : public TUiKeyStatus {
protected:
    int StartPollTimer(int) override { return 0; }
};

} // namespace

TEST_F(KeyStatus, FollowsTheLedsWhileMonitoring)
{
    Led("input3::capslock", 0);
    Led("input3::numlock", 1);
    Led("input7::numlock", 0);
    TUiKeyStatus status;
    int changes = 0;
    status.OnChange = [&](QObject*) { ++changes; };
    // Calling Timer by hand does one poll at once, so this part needs no waiting. The first poll
    // finds num lock lit on input3, though it is dark on input7, and reports one change.
    status.Timer();
    EXPECT_EQ(status.Keys(), KeyBit(ksNUM)); // any one lit LED of the key
    EXPECT_EQ(changes, 1);
    status.Timer();
    EXPECT_EQ(changes, 1);
    // This change is left for the running timer to find; no poll is made by hand, so the wait
    // below proves that monitoring works.
    Led("input3::capslock", 1);
    status.SetMonitorEvents(true);
    EXPECT_TRUE(status.TimerRunning());
    ASSERT_TRUE(testsupport::WaitUntil([&] { return status.Keys() == (KeyBit(ksNUM) | KeyBit(ksCAPS)); }, 5000));
    status.SetMonitorEvents(false);
    EXPECT_FALSE(status.TimerRunning());
}

TEST_F(KeyStatus, SetKeysWritesTheProgramsViewUntilTheSystemMoves)
{
    Led("input3::capslock", 0);
    TUiKeyStatus status;
    int changes = 0;
    status.OnChange = [&](QObject*) { ++changes; };
    status.SetKeys(KeyBit(ksCAPS));
    EXPECT_EQ(changes, 1);
    status.SetKeys(KeyBit(ksCAPS)); // the same set: nothing written, nothing fired
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(LockKeyOn(LockKey::Caps));
    // The LED still reads 0, the same as before SetKeys, so the poll must not undo the written
    // state.
    status.Timer();
    EXPECT_EQ(status.Keys(), KeyBit(ksCAPS));
    Led("input3::capslock", 1); // the system's own reading changes: it counts again
    // Both writes happen before the next query, so the service sees 0 as it did before and cannot
    // know the LED was lit in between.
    Led("input3::capslock", 0);
    EXPECT_TRUE(LockKeyOn(LockKey::Caps)) << "unchanged reading keeps the written state";
    Led("input3::capslock", 1);
    EXPECT_TRUE(LockKeyOn(LockKey::Caps));
    // The query just above saw 1, so 0 is now a real change of reading and replaces the state
    // written by SetKeys.
    Led("input3::capslock", 0);
    EXPECT_FALSE(LockKeyOn(LockKey::Caps));
}

TEST_F(KeyStatus, WithoutLedsThePressesCount)
{
    TUiKeyStatus status;
    status.Timer();
    EXPECT_EQ(status.Keys(), 0);
    // With no LED files in the folder, the state comes from counted presses: the first turns
    // scroll lock on, and the second, below, turns it off again.
    NoteLockKeyPress(LockKey::Scroll);
    status.Timer();
    EXPECT_EQ(status.Keys(), KeyBit(ksSCROLL));
    NoteLockKeyPress(LockKey::Scroll);
    // SetKeys gives the whole set, so after it num lock is on and scroll lock is off, in the
    // component and in the service alike.
    status.SetKeys(KeyBit(ksNUM));
    status.Timer();
    EXPECT_EQ(status.Keys(), KeyBit(ksNUM));
    EXPECT_TRUE(LockKeyOn(LockKey::Num));
    EXPECT_FALSE(LockKeyOn(LockKey::Scroll));
}

TEST_F(KeyStatus, ARefusedTimerIsOutOfResources)
{
    RefusedTimer status;
    try {
        status.SetMonitorEvents(true);
        FAIL() << "no error";
    } catch (const EOutOfResources& e) {
        EXPECT_STREQ(e.what(), "Out of resources.");
    }
    // The request stays recorded although the start failed, so MonitorEvents and TimerRunning can
    // disagree after this error.
    EXPECT_TRUE(status.MonitorEvents());
    EXPECT_FALSE(status.TimerRunning());
}

// ---- tray icon ----

namespace {

// What the fake trays report, kept outside them so that it can still be read once a tray is gone.
// last is a plain pointer to the newest tray and does not own it, so it must not be used after the
// component has let that tray go.
struct TrayLog {
    QStringList messages;
    bool available = true;
    TrayIcon* last = nullptr;
};

class FakeTray : public TrayIcon {
public:
    explicit FakeTray(TrayLog& log) : log_(log) { log_.last = this; }
    bool Notify(TrayMessage message, const QIcon&, const QString& tip) override
    {
        // The names are picked by the numeric value of the message, so they must stay in the order
        // of the TrayMessage values.
        const char* names[] = {"add", "modify", "delete"};
        log_.messages << QString("%1 %2").arg(names[int(message)], tip);
        // Just an add can be refused, which is how a desktop without a tray shows itself; modify
        // and delete succeed in either case.
        return message != TrayMessage::Add || log_.available;
    }

private:
    TrayLog& log_;
};

// The pixmap is filled so that the icon is not null, since the tray adds nothing while it has no
// icon.
QIcon SomeIcon()
{
    QPixmap p(16, 16);
    p.fill(Qt::green);
    return QIcon(p);
}

class Tray : public ::testing::Test {
protected:
    TrayLog log;
    void SetUp() override
    {
        // The factory holds a pointer to this fixture, so TearDown has to clear it before the
        // fixture and its log are destroyed.
        SetTrayIconFactoryForTests([this] { return std::make_unique<FakeTray>(log); });
    }
    void TearDown() override { SetTrayIconFactoryForTests({}); }
};

} // namespace

TEST_F(Tray, AddedOnceThenModifiedThenDeleted)
{
    auto* tray = new TUiTrayIcon;
    tray->SetVisible(true);
    EXPECT_TRUE(log.messages.isEmpty()); // no icon: nothing
    EXPECT_FALSE(tray->Added());
    tray->SetIcon(SomeIcon());
    EXPECT_TRUE(tray->Added());
    // Hints are not shown yet, so this sends a modify with an empty tip. Turning ShowHint on sends
    // the second modify, now with the text cut from 80 characters to 63.
    tray->SetHint(QString(80, 'h'));
    tray->SetShowHint(true);
    EXPECT_EQ(tray->TipText(), QString(63, 'h'));
    tray->SetVisible(false);
    EXPECT_FALSE(tray->Added());
    tray->SetVisible(true);
    // The icon is showing again at this point, so destroying the component has to send the last
    // delete itself.
    delete tray; // removes the icon
    EXPECT_EQ(log.messages, (QStringList{"add ", "modify ", "modify " + QString(63, 'h'), "delete " + QString(63, 'h'),
                                         "add " + QString(63, 'h'), "delete " + QString(63, 'h')}));
}

TEST_F(Tray, NoTrayOnTheDesktop)
{
    log.available = false;
    TUiTrayIcon tray;
    tray.SetIcon(SomeIcon());
    tray.SetVisible(true);
    EXPECT_FALSE(tray.Added());
    // After a refused add, changing the hint must not make the component believe that its icon is
    // in place.
    tray.SetHint("x");
    EXPECT_FALSE(tray.Added());
}

TEST_F(Tray, ActivationsBecomeTheMouseTable)
{
    TUiTrayIcon tray;
    QStringList events;
    tray.OnMouseDown = [&](QObject*, TMouseButton b, TShiftState s, int, int) {
        // The shift state is reduced to the three button bits, so modifier keys held while the
        // tests run cannot change the text. "down0 8" is the left button with its own bit set.
        events << QString("down%1 %2").arg(int(b)).arg(s & (ssLeft | ssRight | ssMiddle));
    };
    tray.OnMouseUp = [&](QObject*, TMouseButton b, TShiftState, int, int) { events << QString("up%1").arg(int(b)); };
    tray.OnClick = [&](QObject*) { events << "click"; };
    tray.OnDblClick = [&](QObject*) { events << "dbl"; };
    tray.OnMouseMove = [&](QObject*, TShiftState, int, int) { events << "move"; };
    QMenu menu;
    int menus = 0;
    // Hiding the menu as it is about to show counts the popup without leaving it open to wait for
    // input.
    QObject::connect(&menu, &QMenu::aboutToShow, [&] { ++menus, menu.hide(); });
    tray.SetPopupMenu(&menu);

    // A left click gives down, click and up in that order. With LeftBtnPopup on, the menu takes
    // the place of the click event, while down and up remain. A double click gives just the one
    // event, without down or up.
    const struct { const char* name; TrayActivation reason; bool leftPopup; QStringList events; int menus; } cases[] = {
        {"left click", TrayActivation::Click, false, {"down0 8", "click", "up0"}, 0},
        {"left click with the menu", TrayActivation::Click, true, {"down0 8", "up0"}, 1},
        {"context", TrayActivation::Context, false, {"down1 16", "up1"}, 1},
        {"double click", TrayActivation::DoubleClick, false, {"dbl"}, 0},
        {"middle click", TrayActivation::MiddleClick, false, {"down2 32", "up2"}, 0},
    };
    for (const auto& c : cases) {
        events.clear();
        menus = 0;
        tray.SetLeftBtnPopup(c.leftPopup);
        log.last->OnActivated(c.reason);
        // Events are processed before counting, so a menu opened through the event queue is
        // included.
        testsupport::Pump(20);
        EXPECT_EQ(events, c.events) << c.name;
        EXPECT_EQ(menus, c.menus) << c.name;
    }
    // A disabled tray icon must drop the activation completely, the down and up events included.
    tray.SetEnabled(false);
    events.clear();
    log.last->OnActivated(TrayActivation::Click);
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(Tray, MinimisingHidesTheWindowAndShowsTheIcon)
{
    QWidget window;
    auto* tray = new TUiTrayIcon(&window);
    tray->SetIcon(SomeIcon());
    tray->SetHideTaskBtn(true);
    ASSERT_TRUE(testsupport::ShowAndWait(&window));
    // Nothing here sets Visible on the tray: the component watches its parent window, and on
    // seeing it minimised hides the window and shows the icon by itself.
    window.showMinimized();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return window.isHidden(); }, 5000));
    EXPECT_TRUE(tray->Visible());
    EXPECT_TRUE(tray->Added());
    tray->ShowMainForm();
    EXPECT_FALSE(window.isHidden());
    EXPECT_FALSE(window.isMinimized());
    delete tray;
    window.showMinimized(); // the filter went with the component
    testsupport::Pump(50);
    EXPECT_FALSE(window.isHidden());
}

// Without a tray the window has no icon to come back from: it stays minimised, never hidden.
TEST_F(Tray, WithoutATrayMinimisingKeepsTheWindowReachable)
{
    const struct { const char* name; bool desktopTray; } cases[] = {
        {"a tray that refuses the icon", false},
        {"the desktop's own tray (offscreen has none)", true},
    };
    for (const auto& c : cases) {
        log.available = false;
        // Without a factory the component asks the desktop's real tray, so this row follows a
        // different path to the same result as the fake that refuses.
        if (c.desktopTray)
            SetTrayIconFactoryForTests({});
        QWidget window;
        auto* tray = new TUiTrayIcon(&window);
        tray->SetIcon(SomeIcon());
        tray->SetHideTaskBtn(true);
        ASSERT_TRUE(testsupport::ShowAndWait(&window)) << c.name;
        window.showMinimized();
        // The icon is asked for once the minimising has been seen.
        ASSERT_TRUE(testsupport::WaitUntil([&] { return tray->Visible(); }, 5000)) << c.name;
        // Visible is true but Added is false: the icon was wanted and not obtained. Hiding the
        // window has to depend on Added, or the user would have no way back to it.
        EXPECT_FALSE(tray->Added()) << c.name;
        EXPECT_FALSE(window.isHidden()) << c.name;
        EXPECT_TRUE(window.isMinimized()) << c.name;
        tray->ShowMainForm();
        EXPECT_FALSE(window.isMinimized()) << c.name;
        // The second case cleared the factory, so the fake is installed again before the loop goes
        // on or the test ends.
        SetUp();
    }
}

// ---- run-once guard ----

// Runs only as the second instance started by RunOnce.SecondInstanceAsksTheFirstAndQuits.
TEST(RunOnceChild, SecondInstance)
{
    // The parent test passes its display name in this variable. Using the same name makes both
    // processes compete for one lock; in an ordinary run the variable is not set and the test is
    // skipped.
    const QString name = qEnvironmentVariable("TORQUIN_RUNONCE_CHILD");
    if (name.isEmpty())
        GTEST_SKIP() << "started by the run-once test only";
    QGuiApplication::setApplicationDisplayName(name);
    ScriptedDialogs dialogs;
    TUiRunOnce guard;
    guard.ShowMessage = true;
    guard.MessageText = "Already running";
    guard.OnExists = [](QObject*) { std::printf("exists\n"); };
    guard.Loaded();
    // If the guard does not quit the program, the loop ends after ten seconds with code 7, so the
    // parent sees "quit 7" instead of waiting for a child that never ends.
    QTimer::singleShot(10000, [] { QCoreApplication::exit(7); });
    // Loaded ran before this loop began, and a plain quit at that moment would be lost, so the
    // guard's request must still take effect once the loop runs.
    const int rc = QCoreApplication::exec();
    for (const ShownDialog& d : DialogService::Shown())
        std::printf("message %s\n", qPrintable(d.text));
    std::printf("quit %d\n", rc);
    // Output to a pipe is buffered in blocks, so it is flushed here for the parent to read.
    std::fflush(stdout);
}

TEST(RunOnce, SecondInstanceAsksTheFirstAndQuits)
{
    // The random part keeps this run from meeting the lock of another test run on the same
    // machine.
    const QString name = "torquin-runonce-" + QUuid::createUuid().toString(QUuid::Id128);
    const QString saved = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(name);
    QWidget window;
    auto* guard = new TUiRunOnce(&window);
    int exists = 0;
    guard->OnExists = [&](QObject*) { ++exists; };
    guard->Loaded();
    EXPECT_EQ(exists, 0); // the first instance: no event, nothing closes
    EXPECT_FALSE(guard->AnotherInstance());
    EXPECT_TRUE(guard->OwnsMutex());
    ASSERT_TRUE(testsupport::ShowAndWait(&window));
    // The window starts minimised so that its return at the end shows that the second instance's
    // request arrived.
    window.showMinimized();

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TORQUIN_RUNONCE_CHILD", name);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    // The child is this same test program, limited by the filter to the one test written for it.
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=RunOnceChild.SecondInstance"});
    ASSERT_TRUE(child.waitForStarted());
    // Waiting through the event loop instead of blocking on the process lets this first instance
    // answer the child while it is still running.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return child.state() == QProcess::NotRunning; }, 30000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    EXPECT_TRUE(out.contains("exists\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("message Already running\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("quit 0\n")) << out.toStdString(); // not the 10 s fallback
    EXPECT_TRUE(testsupport::WaitUntil([&] { return !window.isMinimized(); }, 5000)); // came forward
    QGuiApplication::setApplicationDisplayName(saved);
}

// A lock file left empty by a crash (nobody holds it) is taken over, not taken for another instance.
TEST(RunOnce, AnEmptyLeftoverLockIsTakenOver)
{
    const QString saved = QGuiApplication::applicationDisplayName();
    QTemporaryDir scratch;
    InstanceLock::SetFolderForTests(scratch.path());
    QGuiApplication::setApplicationDisplayName("torquin-runonce-" + QUuid::createUuid().toString(QUuid::Id128));
    // InstanceName depends on the display name, so the name is set first; otherwise the leftover
    // would not lie where the guard looks.
    QFile leftover(QDir(scratch.path()).filePath(TUiRunOnce::InstanceName() + ".lock"));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    // Made a while ago: a fresh empty file may be one being made, and is waited for.
    leftover.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
    leftover.close();
    ScriptedDialogs dialogs;
    TUiRunOnce guard;
    int exists = 0;
    guard.OnExists = [&](QObject*) { ++exists; };
    guard.ShowMessage = true;
    guard.Loaded();
    // The shared settings are put back before the checks. The guard is still alive and keeps what
    // it found, so its answers are unaffected.
    InstanceLock::SetFolderForTests(QString());
    QGuiApplication::setApplicationDisplayName(saved);
    EXPECT_EQ(exists, 0);
    EXPECT_FALSE(guard.AnotherInstance());
    EXPECT_TRUE(DialogService::Shown().empty());
}

TEST(RunOnce, NoLockMeansUnguardedNotAnotherInstance)
{
    const QString saved = QGuiApplication::applicationDisplayName();
    QTemporaryDir scratch;
    QFile blocker(scratch.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // A folder cannot be made below an ordinary file, not even by root, so creating the lock fails
    // whatever rights the test runs with.
    InstanceLock::SetFolderForTests(scratch.filePath("file/tmp")); // a folder under a file
    QGuiApplication::setApplicationDisplayName("torquin-runonce-" + QUuid::createUuid().toString(QUuid::Id128));
    ScriptedDialogs dialogs;
    // Two guards of one name: had the first made a lock, the second would find it.
    TUiRunOnce first, second;
    int exists = 0;
    // Both guards stay alive together. Had locking worked, the second would report another
    // instance, so its silence shows that a failed lock is not read as a held one.
    for (TUiRunOnce* guard : {&first, &second}) {
        guard->OnExists = [&](QObject*) { ++exists; };
        guard->ShowMessage = true;
        guard->Loaded();
    }
    InstanceLock::SetFolderForTests(QString());
    QGuiApplication::setApplicationDisplayName(saved);
    EXPECT_EQ(exists, 0);
    EXPECT_FALSE(second.AnotherInstance());
    EXPECT_TRUE(DialogService::Shown().empty());
}

// Another user's lock never makes the guard take this start for a second instance: not one held
// at the name in the shared temporary folder, not one held in a session folder of another user,
// not a lock file another user left held in the user's own session folder. The guard's own lock
// lies in the user's private folder and is the user's.
TEST(RunOnce, AnotherUsersLockIsNoOtherInstance)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the cases act as another user, which needs root";
    const struct {
        const char* what;
        uid_t runtimeOwner; // 0: the user
        bool heldInRuntime;
        const char* expected; // the guard's lock folder below the case's folder
    } cases[] = {
        {"held at the name in the shared temporary folder", 0, false, "run"},
        {"held in a session folder of another user", testsupport::AnotherUser::Uid, true, "cache/torquin"},
        {"held by another user in the user's own session folder", 0, true, "run"},
    };
    // The name and the environment the private folder is chosen by come back however the test ends.
    struct Restore {
        QString name = QGuiApplication::applicationDisplayName();
        QByteArray runtime = qgetenv("XDG_RUNTIME_DIR"), cache = qgetenv("XDG_CACHE_HOME");
        bool hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"), hadCache = qEnvironmentVariableIsSet("XDG_CACHE_HOME");
        ~Restore()
        {
            QGuiApplication::setApplicationDisplayName(name);
            if (hadRuntime)
                qputenv("XDG_RUNTIME_DIR", runtime);
            else
                qunsetenv("XDG_RUNTIME_DIR");
            if (hadCache)
                qputenv("XDG_CACHE_HOME", cache);
            else
                qunsetenv("XDG_CACHE_HOME");
        }
    } restore;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir base;
        const QString run = base.filePath("run");
        // Rights for the owner alone, as a session folder is expected to have, so in the second
        // case ownership is what makes the folder unsuitable.
        ASSERT_TRUE(QDir().mkdir(run) && QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        // With 0 the folder stays with the user running the test. Otherwise it goes to the other
        // user, and the guard has to pass it over and use the cache folder instead.
        if (c.runtimeOwner) {
            ASSERT_EQ(::chown(QFile::encodeName(run).constData(), c.runtimeOwner, c.runtimeOwner), 0);
        }
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(run));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(base.filePath("cache")));
        QGuiApplication::setApplicationDisplayName("torquin-runonce-" + QUuid::createUuid().toString(QUuid::Id128).left(12));
        const QString lockName = TUiRunOnce::InstanceName() + ".lock";
        std::vector<std::unique_ptr<testsupport::ForeignLock>> held;
        // A foreign lock lies in the shared temporary folder in all three cases; the flag adds a
        // second one in the session folder.
        held.push_back(std::make_unique<testsupport::ForeignLock>(QDir(QDir::tempPath()).filePath(lockName)));
        if (c.heldInRuntime)
            held.push_back(std::make_unique<testsupport::ForeignLock>(QDir(run).filePath(lockName)));
        // If the other user's lock could not be taken, the case would prove nothing, so the test
        // is skipped with the reason given.
        for (const auto& lock : held) {
            if (!lock->Held())
                GTEST_SKIP() << lock->Why().toStdString();
        }
        ScriptedDialogs dialogs;
        {
            TUiRunOnce guard;
            guard.Terminate = false; // what it found shows without ending the test program
            int exists = 0;
            guard.OnExists = [&](QObject*) { ++exists; };
            guard.Loaded();
            EXPECT_EQ(exists, 0);
            EXPECT_FALSE(guard.AnotherInstance());
            const QFileInfo own(base.filePath(QString(c.expected) + "/" + lockName));
            // The silence above could also mean that no lock was made at all, so the lock file has
            // to exist in the expected folder and belong to the user.
            EXPECT_TRUE(own.exists()) << own.filePath().toStdString();
            EXPECT_EQ(own.ownerId(), ::geteuid());
        }
        // This file lies outside the case's own folder, which cleans up after itself, so it is
        // removed by hand.
        QFile::remove(QDir(QDir::tempPath()).filePath(lockName));
    }
}
