/*
 * Turns two sources into OnChange calls. Directory notices from Qt go to FolderChanged, which
 * compares the sub-folders on disk with the set stored by Watch; a timer compares the mount
 * table's text and calls CheckVolumes when it differs. With a widget as parent, notices that come
 * while it is hidden collect in heldFolders_ and go through FolderChanged again later. The stored
 * state is brought up to date before a handler runs, so a handler may call Watch or Clear.
 */
#include "platform/FolderWatcher.h"

#include "platform/FolderScan.h"
#include "platform/ShownTimer.h"
#include "platform/Volumes.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace platform {
namespace {

// The kernel gives no notice when the mount table changes that a watcher could take, so it is
// read about once a second; only a changed table costs the look at every volume.
constexpr int kMountPollMs = 1000;

int g_watchLimit = 0;

// An unreadable table gives empty bytes, which compare like any other content.
QByteArray ReadMountTable()
{
    QFile f(QStringLiteral("/proc/self/mounts"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QSet<QString> SubfoldersOf(const QString& folder)
{
    QSet<QString> names;
    ForEachSubfolder(folder, false, [&](const QString& name, quint32) {
        names.insert(name);
        return true;
    });
    return names;
}

} // namespace

FolderWatcher::FolderWatcher(QObject* parent)
    : QObject(parent), watcher_(new QFileSystemWatcher(this)), mountPoll_(new QTimer(this))
{
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &FolderWatcher::FolderChanged);
    // The table and the roots are read at the start as a baseline, so volumes already mounted are
    // not announced as added.
    mountTable_ = ReadMountTable();
    roots_ = VolumeRoots();
    const auto poll = [this] {
        const QByteArray table = ReadMountTable();
        if (table == mountTable_)
            return;
        mountTable_ = table;
        CheckVolumes();
    };
    connect(mountPoll_, &QTimer::timeout, this, poll);
    mountPoll_->setInterval(kMountPollMs);
    // A tree on a hidden window need not look: the looks it missed are taken when it shows.
    shownBy_ = qobject_cast<QWidget*>(parent);
    if (shownBy_)
        RunWhileShown(mountPoll_, shownBy_, [this, poll] {
            poll();
            TakeHeldFolders();
        });
    else
        mountPoll_->start();
}

FolderWatcher::~FolderWatcher() = default;

QStringList FolderWatcher::VolumeRoots() const
{
    QStringList roots;
    for (const Volume& v : MountedVolumes())
        roots << v.root;
    return roots;
}

void FolderWatcher::Watch(const QString& folder, const QStringList& subfolders)
{
    if (folder.isEmpty())
        return;
    // The names are replaced even when the folder is already watched, so a reload sets a new
    // baseline for the next comparison.
    subfolders_.insert(folder, QSet<QString>(subfolders.begin(), subfolders.end()));
    if (watcher_->directories().contains(folder))
        return;
    const bool refused = g_watchLimit > 0 && watcher_->directories().size() >= g_watchLimit;
    // Adding a path also fails for a folder that has vanished; the isDir test keeps that from
    // being taken for the watch limit.
    if ((refused || !watcher_->addPath(folder)) && QFileInfo(folder).isDir())
        active_ = false;  // the watch limit: the tree goes on without this folder's notices
}

void FolderWatcher::Clear()
{
    const QStringList folders = watcher_->directories();
    if (!folders.isEmpty())
        watcher_->removePaths(folders);
    subfolders_.clear();
    heldFolders_.clear();
    active_ = true;  // the next load may find room again
}

void FolderWatcher::SetWatchLimitForTests(int folders)
{
    g_watchLimit = folders;
}

QStringList FolderWatcher::WatchedFolders() const
{
    return watcher_->directories();
}

void FolderWatcher::FolderChanged(const QString& folder)
{
    auto it = subfolders_.find(folder);
    // A notice for a folder dropped by Clear finds no entry and is ignored.
    if (it == subfolders_.end())
        return;
    if (shownBy_ && !shownBy_->isVisible()) {
        // A set, so that many changes to one folder while hidden cost a single read later.
        heldFolders_.insert(folder);
        return;
    }
    if (!QFileInfo(folder).isDir()) {
        // The entry goes before the handler runs; the handler may change subfolders_, which could
        // leave the iterator invalid.
        subfolders_.erase(it);
        if (OnChange)
            OnChange(SHCNE_RMDIR, folder);
        return;
    }
    const QSet<QString> now = SubfoldersOf(folder);
    // A copy, because the stored set is overwritten below while the old names are still needed.
    const QSet<QString> before = *it;
    if (now == before)
        return;  // a file came or went
    *it = now;
    const bool added = !QSet<QString>(now).subtract(before).isEmpty();
    const bool removed = !QSet<QString>(before).subtract(now).isEmpty();
    // Going from {a, b} to {a, c} both adds and removes a name and is reported as a rename, even
    // if the two folders are unrelated; {a} to {a, c} is a plain SHCNE_MKDIR.
    const long event = added && removed ? SHCNE_RENAMEFOLDER : added ? SHCNE_MKDIR : SHCNE_RMDIR;
    if (OnChange)
        OnChange(event, folder);
}

void FolderWatcher::TakeHeldFolders()
{
    // Emptied before the loop, since a handler may hide the widget again and FolderChanged then
    // puts folders back into heldFolders_.
    const QSet<QString> held = std::exchange(heldFolders_, {});
    for (const QString& folder : held)
        FolderChanged(folder);
}

void FolderWatcher::CheckVolumes()
{
    const QStringList roots = VolumeRoots();
    if (roots == roots_)
        return;
    const QSet<QString> before(roots_.begin(), roots_.end());
    const QSet<QString> now(roots.begin(), roots.end());
    // Updated even when no handler is set, so a handler attached later does not hear of old
    // changes.
    roots_ = roots;
    if (!OnChange)
        return;
    // Additions are reported before removals, so a volume that moved to another root gives
    // SHCNE_DRIVEADD first.
    for (const QString& root : roots)
        if (!before.contains(root))
            OnChange(SHCNE_DRIVEADD, root);
    for (const QString& root : before)
        if (!now.contains(root))
            OnChange(SHCNE_DRIVEREMOVED, root);
}

} // namespace platform
