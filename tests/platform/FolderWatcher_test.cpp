/*
 * Checks the reading of folders and the notices about changes in them, on real temporary folders.
 * The scan tests look at one level or a whole tree and put links in the way. The watcher tests
 * change the disk and then let the event loop run until OnChange has been called, as its notices
 * come through that loop. Volumes come from a list the test supplies, and a watcher that belongs
 * to a widget is checked both hidden and shown.
 */
#include "platform/FolderScan.h"
#include "platform/FolderWatcher.h"
#include "platform/DirectoryReader.h"
#include "platform/Volumes.h"

#include "support/EventLoop.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>

using namespace platform;

namespace {

void Write(const QString& path, qint64 bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(bytes, 'x'));
}

TEST(FolderScanTest, SubfoldersWithAttributesLinksCountAsFolders)
{
    QTemporaryDir dir;
    // "b/c" lies one level deeper, so a scan that went down would report "c" as well.
    for (const char* d : {"a", ".h", "b/c"})
        QDir().mkpath(dir.filePath(d));
    Write(dir.filePath("f.txt"), 3);
    QFile::link(dir.filePath("a"), dir.filePath("to-a"));
    QFile::link(dir.filePath("f.txt"), dir.filePath("to-f"));
    QMap<QString, quint32> seen;
    EXPECT_TRUE(ForEachSubfolder(dir.path(), true, [&](const QString& n, quint32 a) {
        seen.insert(n, a);
        return true;
    }));
    // The map hands its keys out sorted, so the order of the folder on disk doesn't matter. "to-f"
    // is absent because it links to a file.
    EXPECT_EQ(seen.keys(), (QStringList{".h", "a", "b", "to-a"}));
    EXPECT_EQ(seen[".h"] & (faHidden | faDirectory), faHidden | faDirectory);
    EXPECT_EQ(seen["a"] & faHidden, 0u);

    int visits = 0;
    // The first visit counts to 1 and asks to go on; the second counts to 2 and returns false.
    ForEachSubfolder(dir.path(), false, [&](const QString&, quint32) { return ++visits < 2; });
    EXPECT_EQ(visits, 2);  // stopped when asked
    EXPECT_FALSE(ForEachSubfolder(dir.filePath("missing"), false, [](const QString&, quint32) { return true; }));

    QStringList files;
    ForEachFile(dir.path(), [&](const QString& n) { files << n; });
    files.sort();
    EXPECT_EQ(files, (QStringList{"f.txt", "to-f"}));
}

TEST(FolderScanTest, TreeSizeCountsFilesOnceAndNeverFollowsFolderLinks)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("x/y"));
    Write(dir.filePath("a"), 100);
    Write(dir.filePath("x/b"), 20);
    Write(dir.filePath("x/y/c"), 3);
    QFile::link(dir.path(), dir.filePath("x/y/loop"));      // a loop back to the top
    QFile::link(dir.filePath("a"), dir.filePath("x/link-a"));  // a link is not its target
    // Only the three regular files count: 100 + 20 + 3 = 123. Adding the target of link-a would
    // give 223, and following the loop would never end.
    EXPECT_EQ(TreeSize(dir.path()), 123);
    EXPECT_EQ(TreeSize(dir.filePath("x")), 23);
    EXPECT_EQ(TreeSize(""), 0);
    EXPECT_EQ(TreeSize(dir.filePath("missing")), 0);
}

TEST(FolderWatcherTest, FolderEventsForSubfolderChangesOnly)
{
    QTemporaryDir dir;
    QDir().mkdir(dir.filePath("old"));
    FolderWatcher watcher;
    std::vector<long> events;
    watcher.OnChange = [&](long e, const QString&) {
        if (e != SHCNE_DRIVEADD && e != SHCNE_DRIVEREMOVED) // other programs' volumes
            events.push_back(e);
    };
    // The names passed along are the subfolders already known, against which later changes are
    // told.
    watcher.Watch(dir.path(), {"old"});
    EXPECT_TRUE(watcher.Active());

    Write(dir.filePath("file.txt"), 1);
    // Absence can't be waited for, so a notice gets a fixed 200 ms in which to turn up.
    testsupport::Pump(200);
    EXPECT_TRUE(events.empty());

    QDir().mkdir(dir.filePath("new"));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events.back(), SHCNE_MKDIR);
    events.clear();
    QDir().rename(dir.filePath("new"), dir.filePath("renamed"));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events.back(), SHCNE_RENAMEFOLDER);
    events.clear();
    QDir().rmdir(dir.filePath("renamed"));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events.back(), SHCNE_RMDIR);

    watcher.Clear();
    EXPECT_TRUE(watcher.WatchedFolders().isEmpty());
}

TEST(FolderWatcherTest, VolumesComingAndGoing)
{
    QTemporaryDir a, b;
    std::vector<Volume> volumes = {{a.path() + "/", "A", "ext4", DriveType::Fixed}};
    // The list is handed over by pointer and again after each change. It is a local variable, so
    // the end of the test resets the pointer to null before the list is destroyed.
    SetVolumesForTests(&volumes);
    FolderWatcher watcher;
    std::vector<std::pair<long, QString>> events;
    watcher.OnChange = [&](long e, const QString& p) { events.emplace_back(e, p); };
    volumes.push_back({b.path() + "/", "B", "ext4", DriveType::Removable});
    SetVolumesForTests(&volumes);
    // Called directly, so the test needn't wait for the watcher's own timer.
    watcher.CheckVolumes();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, SHCNE_DRIVEADD);
    EXPECT_EQ(events[0].second, b.path() + "/");
    volumes.erase(volumes.begin());
    SetVolumesForTests(&volumes);
    watcher.CheckVolumes();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].first, SHCNE_DRIVEREMOVED);
    // The same list a second time is no change, so the count stays at two.
    watcher.CheckVolumes();
    EXPECT_EQ(events.size(), 2u);
    SetVolumesForTests(nullptr);
}

// A tree on a hidden window does not read the mount table every second; it reads it while shown.
TEST(FolderWatcherTest, AWatcherOfAHiddenWidgetDoesNotPollTheMounts)
{
    QWidget window;
    // The window is the watcher's parent and deletes it.
    auto* watcher = new FolderWatcher(&window);
    const auto polling = [&] { return !testsupport::RunningTimers(watcher).isEmpty(); };
    EXPECT_FALSE(polling());
    window.show();
    EXPECT_TRUE(polling());
    window.hide();
    EXPECT_FALSE(polling());

    FolderWatcher alone; // no window: it polls
    EXPECT_TRUE(alone.findChild<QTimer*>()->isActive());
}

// A folder made while the watcher's widget is hidden is noted, not read: the widget hears of it
// as it shows, in the showing itself, and of a change in a folder since removed as that folder's.
TEST(FolderWatcherTest, AHiddenWidgetHearsOfFolderChangesWhenItShows)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("gone/inner"));
    QWidget window;
    auto* watcher = new FolderWatcher(&window);
    std::vector<std::pair<long, QString>> events;
    watcher->OnChange = [&](long e, const QString& p) {
        EXPECT_TRUE(window.isVisible()) << "a notice while hidden";
        // Volumes that other programs mount meanwhile (a suite run as root beside this one) are
        // told too; only this test's folders are looked at.
        if (e != SHCNE_DRIVEADD && e != SHCNE_DRIVEREMOVED)
            events.emplace_back(e, p);
    };
    watcher->Watch(dir.path(), {"gone"});
    // The inner folder is watched in its own right, so its removal concerns two watched folders:
    // itself and the one above.
    watcher->Watch(dir.filePath("gone"), {"inner"});

    QDir().mkdir(dir.filePath("new"));
    QDir().mkdir(dir.filePath("gone/other"));
    ASSERT_TRUE(QDir(dir.filePath("gone")).removeRecursively());
    const QStringList both = {dir.path(), dir.filePath("gone")};
    // While hidden, the changes only show as held folders. Waiting until both are there makes sure
    // that nothing is still on its way when the window is shown.
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        QStringList held = watcher->HeldFolders();
        held.sort();
        return held == both;
    }));
    EXPECT_TRUE(events.empty());

    // No event loop runs between this line and the check, so the notices must come from within
    // show().
    window.show();
    // The order of the two notices isn't fixed, so they are sorted by path; the upper folder's
    // path is the shorter start of the other and comes first.
    std::sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    // The upper folder gained "new" and lost "gone" while hidden, yet it gets a single notice
    // under its own path.
    const decltype(events) expected = {{SHCNE_RENAMEFOLDER, dir.path()}, {SHCNE_RMDIR, dir.filePath("gone")}};
    EXPECT_EQ(events, expected);
}

} // namespace
