#pragma once
// Folder and volume change notices for the folder trees, in the shell's event codes: a watched
// folder whose set of sub-folders changed gives SHCNE_MKDIR, SHCNE_RMDIR or SHCNE_RENAMEFOLDER,
// and a volume mounted or unmounted gives SHCNE_DRIVEADD or SHCNE_DRIVEREMOVED. Files coming
// and going in a watched folder are no folder event and give nothing.
//
// A tree watches each folder whose children it has loaded, handing over the sub-folder names it
// found, so that no folder is read twice. When the system refuses a watch (the per-user watch
// limit is reached) the watcher goes on without it and Active() turns false: a tree then works
// without automatic reloads rather than failing to open.
//
// Notices arrive through the event loop, never inside the caller's own calls. The mount table is
// read about once a second. A watcher whose parent is a widget does no work while the widget is
// hidden: it reads the mount table only while the widget shows, notes the folders that changed
// meanwhile without reading them, and when the widget shows again looks at both at once, so the
// widget's handler hears of a change only while the widget shows.
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class QFileSystemWatcher;
class QTimer;
class QWidget;

namespace platform {

// The shell's change-notice event codes.
enum ShellChangeEvent : long {
    SHCNE_MKDIR = 0x8, SHCNE_RMDIR = 0x10, SHCNE_MEDIAINSERTED = 0x20, SHCNE_MEDIAREMOVED = 0x40,
    SHCNE_DRIVEREMOVED = 0x80, SHCNE_DRIVEADD = 0x100, SHCNE_RENAMEFOLDER = 0x20000
};

class FolderWatcher : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(long event, const QString& path)>;

    explicit FolderWatcher(QObject* parent = nullptr);
    ~FolderWatcher() override;

    // Watches folder, whose sub-folders are now subfolders.
    void Watch(const QString& folder, const QStringList& subfolders);
    // Stops watching every folder (the mount table stays watched).
    void Clear();
    // Whether every watch asked for since the last Clear was granted.
    bool Active() const { return active_; }
    QStringList WatchedFolders() const;
    // The folders that changed while the widget was hidden, read when it shows.
    QStringList HeldFolders() const { return heldFolders_.values(); }

    // Looks at the mount table now instead of at the next poll.
    void CheckVolumes();

    // Tests: the system refuses every watch past this many folders (0: the system's own limit).
    static void SetWatchLimitForTests(int folders);

    Handler OnChange;

private:
    void FolderChanged(const QString& folder);
    void TakeHeldFolders();
    QStringList VolumeRoots() const;

    QFileSystemWatcher* watcher_;
    QTimer* mountPoll_;
    QWidget* shownBy_ = nullptr;  // the parent whose visibility holds the notices, if a widget
    QSet<QString> heldFolders_;   // folders changed while shownBy_ was hidden
    QHash<QString, QSet<QString>> subfolders_;
    QStringList roots_;
    QByteArray mountTable_;
    bool active_ = true;
};

} // namespace platform
