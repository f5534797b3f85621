/*
 * Exercises a file list against real files: shortcuts, inline renaming, deleting to the trash or
 * for good, clipboard and drop transfers, the context menu and Send To. The fixture builds a small
 * volume with src/ and dst/, shows src/ in the list and sends the home trash to a temporary
 * folder. Tests select rows by caption, queue the answers to coming dialogs, run an action, then
 * compare the disk, the clipboard and the boxes shown. Answers must be queued before the action,
 * since dialogs are answered while it runs. Volumes, dialogs, desktop opener and environment are
 * process-wide and are put back in TearDown.
 */
#include "components/files/Riredavevirazu28.h"

#include "components/files/Fbconsts.h"
#include "components/files/Riredavevirazu28ListPopUp.h"
#include "components/files/Riredavevirazu28Tree.h"
#include "platform/DesktopOpener.h"
#include "platform/DialogService.h"
#include "platform/FileClipboard.h"
#include "platform/FormatSettings.h"
#include "platform/Volumes.h"

#include "support/PipeWatchdog.h"
#include "support/EventLoop.h"
#include "support/SmallVolume.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <gtest/gtest.h>


#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

// Has to stay in QString's own namespace, the global one, for GoogleTest to find it; failed
// comparisons then print readable text.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// A volume with two folders: src/ (a.txt, b.csv, ro.txt read-only, .h.txt hidden, dir/) and dst/.
class ListOpsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDefaultFormatSettings(FormatSettings{});
        // The home trash lives under XDG_DATA_HOME, so pointing it at a temporary folder keeps
        // deleted test files out of the user's own trash. The old value is kept for TearDown.
        oldDataHome_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", trash_.path().toUtf8());
        root_ = dir_.path() + "/";
        QDir().mkpath(P("src/dir"));
        QDir().mkpath(P("dst"));
        // Each file's content is its own relative name: src/a.txt holds the 9 bytes "src/a.txt".
        // Later checks on sizes and on clipboard text rely on this.
        for (const char* f : {"src/a.txt", "src/b.csv", "src/ro.txt", "src/.h.txt"})
            Write(P(f), f);
        QFile::setPermissions(P("src/ro.txt"), QFile::ReadOwner);
        volumes_ = {{root_, "FIXTURE", "ext4", DriveType::Fixed}};
        SetVolumesForTests(&volumes_);
        script_ = std::make_unique<ScriptedDialogs>();
        owner_ = std::make_unique<QWidget>();
        // Owned by owner_, which also receives the drag and drop events in the drop test.
        list_ = new TFbFilelistView28(owner_.get());
        list_->resize(600, 400);
        list_->SetDirectory(P("src"));
        // The system clipboard outlives a test, and Paste reads it, so leftovers would change what
        // gets pasted.
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        // The list is destroyed while the dialog script and the volumes are still installed.
        owner_.reset();
        script_.reset();
        QFile::setPermissions(P("src/ro.txt"), QFile::ReadOwner | QFile::WriteOwner);
        SetVolumesForTests(nullptr);
        // Openers set by tests capture the test's locals by reference, so none may stay installed
        // after it.
        SetDesktopOpenerForTests({});
        // If the variable was unset before, it comes back empty, which the XDG rules treat the
        // same way.
        qputenv("XDG_DATA_HOME", oldDataHome_);
    }
    // Creates or truncates the file; closing happens when f leaves scope. A failed assertion
    // returns from this helper and not from the test, which carries on with the failure recorded.
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QString P(const QString& rel) const { return root_ + rel; }
    // data/ holding a.txt and sub/inner/b.txt under top.
    static void MakeDataOn(const QString& top)
    {
        ASSERT_TRUE(QDir(top).mkpath("data/sub/inner"));
        Write(top + "/data/a.txt", "a");
        Write(top + "/data/sub/inner/b.txt", "b");
    }
    // The volumes: the fixture's and one more at top.
    void ShowVolume(const QString& top)
    {
        // Kept in a member and not in a local, because the address is handed over and has to stay
        // valid after this returns. Tests that loop over volumes switch back to volumes_ before
        // the next round.
        shownVolumes_ = {{root_, "FIXTURE", "ext4", DriveType::Fixed},
                         {top + "/", "OTHER", "tmpfs", DriveType::Fixed}};
        SetVolumesForTests(&shownVolumes_);
    }
    // Finds the first row with exactly this caption, or -1. Rows shift when the directory is read
    // again, so tests look them up anew instead of keeping numbers.
    int Row(const QString& caption) const
    {
        for (int i = 0; i < list_->Count(); ++i)
            if (list_->Items(i).Caption == caption)
                return i;
        return -1;
    }
    // Replaces the selection instead of adding to it. Captions must be listed at the time of the
    // call, since Row gives -1 for others. The current row is not moved; tests that need it call
    // SetItemFocused.
    void Select(std::initializer_list<const char*> captions)
    {
        list_->selectionModel()->clearSelection();
        for (const char* c : captions)
            list_->selectionModel()->select(list_->model()->index(Row(c), 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QStringList Shown() const
    {
        QStringList out;
        for (const ShownDialog& d : DialogService::Shown())
            out << d.text;
        return out;
    }
    static TShortCut Key(int key, Qt::KeyboardModifiers m = Qt::NoModifier) { return ShortCut(key, m); }

    QTemporaryDir dir_;
    QTemporaryDir trash_;
    QByteArray oldDataHome_;
    QString root_;
    std::vector<platform::Volume> volumes_;
    std::vector<platform::Volume> shownVolumes_;
    std::unique_ptr<ScriptedDialogs> script_;
    std::unique_ptr<QWidget> owner_;
    TFbFilelistView28* list_ = nullptr;
};

TEST(ShortCutsTest, DefaultsClearAndAssign)
{
    TFbFileListShortCuts s;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // Both arrays are compared by position, so a shortcut added to one needs its partner at the
    // same index in the other, and the loop's 12 has to follow.
    const TShortCut expected[] = {
        ShortCut(Qt::Key_C, ctrl), ShortCut(Qt::Key_V, ctrl), ShortCut(Qt::Key_X, ctrl),
        ShortCut(Qt::Key_O, ctrl), ShortCut(Qt::Key_F, ctrl), ShortCut(Qt::Key_N, ctrl),
        ShortCut(Qt::Key_A, ctrl), ShortCut(Qt::Key_Delete), ShortCut(Qt::Key_Backspace),
        ShortCut(Qt::Key_F2), ShortCut(Qt::Key_F3), ShortCut(Qt::Key_F5)};
    const TShortCut actual[] = {s.scCopy, s.scPaste, s.scCut, s.scOpen, s.scView, s.scNewFolder,
                                s.scSelectAll, s.scDelete, s.scBack, s.scRename, s.scFindFile,
                                s.scRefresh};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(actual[i], expected[i]) << i;
    EXPECT_EQ(s.Actions, TFbListViewActions::All());
    TFbFileListShortCuts cleared;
    cleared.ClearAll();
    // Zero means no key is assigned.
    EXPECT_EQ(cleared.scCopy, 0);
    EXPECT_EQ(cleared.scRefresh, 0);
    EXPECT_FALSE(cleared.Actions.Contains(vaCopy));
    cleared.Assign(s);
    // Assign carries over the keys as well as the set of allowed actions; both had been cleared
    // just before.
    EXPECT_EQ(cleared.scRename, s.scRename);
    EXPECT_EQ(cleared.Actions, s.Actions);
}

TEST_F(ListOpsTest, ShortcutsRunOnlyTheAllowedActions)
{
    // With the parameter window's actions Ctrl+C does nothing and F2 starts renaming.
    list_->ShortCuts().Actions = {vaView, vaSelectAll, vaRename, vaFindFile, vaRefresh};
    Select({"a.txt"});
    list_->KeyDown(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(list_->FileClipboard().isEmpty());
    list_->KeyDown(Qt::Key_Delete, Qt::NoModifier);
    // No answer was queued: Delete is not among the allowed actions, so no question should come up
    // at all.
    EXPECT_TRUE(QFileInfo::exists(P("src/a.txt")));
    list_->KeyDown(Qt::Key_F2, Qt::NoModifier);
    EXPECT_TRUE(list_->IsEditing());
    EXPECT_EQ(list_->EditPath(), P("src/a.txt"));
    // Hands over the new name as if the inline editor had been confirmed; the rename on disk
    // happens in this call.
    list_->Edit(list_->EditingRow(), "a2.txt");
    EXPECT_TRUE(QFileInfo::exists(P("src/a2.txt")));
    list_->KeyDown(Qt::Key_A, Qt::ControlModifier);
    // The count includes the " Up one level" row, so select-all takes that one too. Actions on the
    // selection therefore have to leave it out themselves.
    EXPECT_EQ(int(list_->SelectedRows().size()), list_->Count());

    // With all twelve: copy, cut, delete, new folder, back, refresh.
    list_->ShortCuts().SetDefaults();
    Select({"b.csv"});
    list_->KeyDown(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(list_->FileClipboard(), QStringList{P("src/b.csv")});
    // The modes are 0 for copy and 2 for cut.
    EXPECT_EQ(list_->ClipOperation(), 0);
    list_->KeyDown(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(list_->ClipOperation(), 2);
    list_->KeyDown(Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(QFileInfo(P("src/New Folder")).isDir());
    list_->Edit(list_->EditingRow(), "New Folder");  // editing ends unchanged
    Select({"b.csv"});
    // The question is asked inside KeyDown, so its answer has to be waiting already.
    DialogService::QueueAnswer(mrYes);
    list_->KeyDown(Qt::Key_Delete, Qt::NoModifier);
    EXPECT_FALSE(QFileInfo::exists(P("src/b.csv")));
    // Written behind the list's back, so F5 has something new to find.
    Write(P("src/late.txt"), "x");
    list_->KeyDown(Qt::Key_F5, Qt::NoModifier);
    EXPECT_GE(Row("late.txt"), 0);
    list_->KeyDown(Qt::Key_Backspace, Qt::NoModifier);
    // Going up from src/ gives the parent with its trailing slash.
    EXPECT_EQ(list_->Directory(), root_);
    list_->SetDirectory(TFbFilelistView28::MyComputer);
    list_->KeyDown(Qt::Key_Backspace, Qt::NoModifier);  // swallowed in "My Computer"
    EXPECT_EQ(list_->Directory(), TFbFilelistView28::MyComputer);
}

TEST_F(ListOpsTest, KeyMatchingTwoShortcutsRunsBoth)
{
    list_->ShortCuts().scCut = list_->ShortCuts().scCopy;  // Ctrl+C: copy, then cut
    Select({"a.txt"});
    list_->KeyDown(Qt::Key_C, Qt::ControlModifier);
    // Had just the first match run, the mode would be 0. The cut runs second and leaves 2, with
    // the same file still taken.
    EXPECT_EQ(list_->ClipOperation(), 2);
    EXPECT_EQ(list_->FileClipboard(), QStringList{P("src/a.txt")});
}

TEST_F(ListOpsTest, NewFolderTwice)
{
    list_->NewFolder();
    EXPECT_TRUE(QFileInfo(P("src/New Folder")).isDir());
    EXPECT_EQ(list_->Items(list_->ItemIndex()).Caption, "New Folder");
    EXPECT_TRUE(list_->IsEditing());
    // NewFolder leaves the new row in edit mode; confirming the unchanged name ends that before
    // the next folder is made.
    list_->Edit(list_->EditingRow(), "New Folder");
    list_->NewFolder();
    // Numbering starts at 2: the plain name counts as the first.
    EXPECT_TRUE(QFileInfo(P("src/New Folder(2)")).isDir());
    EXPECT_EQ(list_->Items(list_->ItemIndex()).Caption, "New Folder(2)");
}

TEST_F(ListOpsTest, RenameRulesReadOnlyExistingAndCase)
{
    Select({"ro.txt"});
    list_->RenameFile();
    // The refusal comes before the editor opens, so no name can be typed for a read-only file.
    EXPECT_EQ(Shown(), (QStringList{LoadFbString(lnEnglish, TFbMsgId::esReadOnly)}));
    EXPECT_FALSE(list_->IsEditing());
    DialogService::ClearShown();

    Select({"a.txt"});
    list_->RenameFile();
    list_->Edit(list_->EditingRow(), "b.csv");
    EXPECT_EQ(Shown(), (QStringList{"\"b.csv\" already exists !"}));
    // The file still has the 9 bytes written in SetUp; QFile::size() would give 0 if it had gone.
    EXPECT_EQ(QFile(P("src/a.txt")).size(), 9);
    DialogService::ClearShown();

    Select({"a.txt"});
    list_->RenameFile();
    list_->Edit(list_->EditingRow(), "A.txt");  // a case-only rename is a real one
    EXPECT_TRUE(QFileInfo::exists(P("src/A.txt")));
    // Both checks together need a file system that tells case apart, as the old spelling must be
    // gone while the new one exists.
    EXPECT_FALSE(QFileInfo::exists(P("src/a.txt")));
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(ListOpsTest, RenamedFolderRefreshesTheTree)
{
    // A local, so the tree goes away before the list it is linked to.
    TFbDirTree21 tree;
    tree.SetFileList(list_);
    tree.Loaded();
    tree.OpenPath(P("src/dir"));
    list_->SetDirectory(P("src"));
    Select({"dir"});
    list_->RenameFile();
    list_->Edit(list_->EditingRow(), "folder");
    EXPECT_TRUE(QFileInfo(P("src/folder")).isDir());
    ASSERT_NE(tree.Selected(), nullptr);
    // The tree stood on src/dir, a name that is gone after the rename. Its selection falls back to
    // the parent, whose children already show the new name. MakePath gives the path without a
    // trailing slash.
    EXPECT_EQ(tree.MakePath(tree.Selected()), P("src"));
    EXPECT_EQ(tree.Selected()->child(0)->text(0), "folder");
}

TEST_F(ListOpsTest, DeleteSkipsTheParentRowAndGoesToTheTrash)
{
    // The parent row is selected on purpose: the question counts 2 items, not 3, and src itself
    // survives.
    Select({" Up one level", "a.txt", "dir"});
    DialogService::QueueAnswer(mrYes);
    list_->DeleteItems();
    EXPECT_FALSE(QFileInfo::exists(P("src/a.txt")));
    EXPECT_FALSE(QFileInfo::exists(P("src/dir")));
    EXPECT_TRUE(QFileInfo::exists(P("src")));
    // Trash/files under XDG_DATA_HOME is where the desktop's trash layout keeps the entries
    // themselves.
    EXPECT_TRUE(QFileInfo::exists(trash_.path() + "/Trash/files/a.txt"));
    EXPECT_EQ(Shown(), (QStringList{"Move these 2 items to the trash?"}));

    // A folder gone meanwhile deletes nothing.
    list_->SetDirectory(P("dst"));
    // Removed while the list still shows it.
    QDir().rmdir(P("dst"));
    DialogService::ClearShown();
    list_->DeleteItems();
    EXPECT_TRUE(Shown().isEmpty());
}

// On a volume other than the one of the home trash, a file and a folder (with what it holds)
// both go to the volume's own trash, one at a time and together.
TEST_F(ListOpsTest, DeleteOnAnotherVolumeMovesFilesAndFoldersToItsTrash)
{
    const struct {
        const char* name;
        std::initializer_list<const char*> selected;
    } cases[] = {{"a file", {"a.txt"}}, {"a folder", {"sub"}}, {"both", {"sub", "a.txt"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new volume for each case, so its trash starts out empty and names cannot collide with
        // those of the case before.
        testsupport::SmallVolume volume(1024);
        if (!volume.Mounted())
            GTEST_SKIP() << qPrintable(volume.Why());
        const QString top = volume.Root();
        MakeDataOn(top);
        ShowVolume(top);
        list_->SetDirectory(top + "/data");
        Select(c.selected);
        DialogService::ClearShown();
        DialogService::QueueAnswer(mrYes);
        list_->DeleteItems();
        // For volumes other than the home one, the desktop's trash layout uses a folder
        // .Trash-<user id> at the top of the volume.
        const QString trash = top + "/.Trash-" + QString::number(::getuid());
        for (const char* name : c.selected) {
            EXPECT_FALSE(QFileInfo::exists(top + "/data/" + name)) << name;
            EXPECT_TRUE(QFileInfo::exists(trash + "/files/" + name)) << name;
            // An entry without its .trashinfo record could not be restored, so both halves are
            // checked.
            EXPECT_TRUE(QFileInfo::exists(trash + "/info/" + name + ".trashinfo")) << name;
        }
        // One box is the question itself; a second one would be an error message.
        EXPECT_EQ(Shown().size(), 1) << qPrintable(Shown().join(" | "));
        EXPECT_FALSE(QFileInfo::exists(trash_.path() + "/Trash/files/sub"));
        // The list has to leave the volume before it is destroyed at the end of this round, and
        // the fixture's volume list comes back with it.
        list_->SetDirectory(P("src"));
        SetVolumesForTests(&volumes_);
    }
}

// Links on the way to the trash or to the entries: a data folder kept on the entries' volume
// through a link holds the home trash they go to, and a folder shown through a link from
// another volume sends its entries to their own volume's trash at its top (where the desktop
// looks), recorded by their place on that volume.
TEST_F(ListOpsTest, DeleteThroughLinksUsesTheTrashOfTheEntriesOwnVolume)
{
    for (const bool dataHomeLinked : {true, false}) {
        SCOPED_TRACE(dataHomeLinked ? "data folder a link into the volume" : "folder shown through a link");
        testsupport::SmallVolume volume(1024);
        if (!volume.Mounted())
            GTEST_SKIP() << qPrintable(volume.Why());
        const QString top = volume.Root();
        MakeDataOn(top);
        QString shown = top + "/data", trash = top + "/.Trash-" + QString::number(::getuid());
        // In the first case XDG_DATA_HOME is a link from the temporary folder to share/ on the
        // volume, so the home trash and the entries share a volume and share/Trash is used. In the
        // second, the home trash stays elsewhere and a link on the fixture volume leads to data/,
        // so the entries go to the trash at the top of their own volume.
        if (dataHomeLinked) {
            ASSERT_TRUE(QDir(top).mkdir("share"));
            ASSERT_TRUE(QFile::link(top + "/share", trash_.filePath("linked")));
            qputenv("XDG_DATA_HOME", trash_.filePath("linked").toUtf8());
            trash = top + "/share/Trash";
        } else {
            ASSERT_TRUE(QFile::link(top + "/data", P("link")));
            shown = P("link");
        }
        ShowVolume(top);
        list_->SetDirectory(shown);
        Select({"sub", "a.txt"});
        DialogService::ClearShown();
        DialogService::QueueAnswer(mrYes);
        list_->DeleteItems();
        // Compares the whole list of boxes, so an error after the question would fail here too.
        EXPECT_EQ(Shown(), QStringList{"Move these 2 items to the trash?"});
        for (const char* name : {"a.txt", "sub"}) {
            EXPECT_FALSE(QFileInfo::exists(top + "/data/" + QString(name))) << name;
            EXPECT_TRUE(QFileInfo::exists(trash + "/files/" + QString(name))) << name;
        }
        QFile info(trash + "/info/sub.trashinfo");
        EXPECT_TRUE(info.open(QIODevice::ReadOnly));
        // The home trash records absolute paths and a volume's trash records them relative to its
        // top. The folder sub thus appears as <top>/data/sub in the first case and as data/sub in
        // the second, without any trace of the link it was shown through.
        EXPECT_TRUE(info.readAll().contains(dataHomeLinked ? "\nPath=" + QFile::encodeName(top) + "/data/sub\n"
                                                           : QByteArray("\nPath=data/sub\n")));
        // Taking the shown folder for the top of its volume would have left a trash folder inside
        // data/.
        EXPECT_FALSE(QFileInfo::exists(top + "/data/.Trash-" + QString::number(::getuid())));
        list_->SetDirectory(P("src"));
        // Removes the link and not what it points to. In the first case it was not made, and the
        // failing call changes nothing.
        QFile::remove(P("link"));
        qputenv("XDG_DATA_HOME", trash_.path().toUtf8());
        SetVolumesForTests(&volumes_);
    }
}

// A volume whose entries the system moves into its trash only by copying: an overlay (its folders
// from the lower layer are never renamed in one step), its writable layer on a small volume of
// its own, or a folder of a small volume reached through a bind mount of another of its folders.
// The files are made in data/: a.txt and sub/ holding inner/b.txt, a read-only ro.txt and, when
// asked, big.bin of bigBytes. Mounting needs root; where it is refused Why() says so.
class CopyOnlyVolume {
public:
    enum Kind { Overlay, BindMount };
    // The files are written before anything is mounted, because they form the overlay's lower
    // layer or the source of the bind mount. A failure leaves mounted_ false and the reason in
    // why_, so callers must ask Mounted() before using the paths.
    explicit CopyOnlyVolume(Kind kind, qint64 bigBytes = 0) : kind_(kind)
    {
        const QString made = kind == Overlay ? base_.filePath("lower/data") : small_.Path("data");
        QDir().mkpath(made + "/sub/inner");
        const std::pair<const char*, QByteArray> files[] = {
            {"a.txt", "a"}, {"sub/inner/b.txt", "b"}, {"sub/ro.txt", "r"},
            {"sub/big.bin", QByteArray(bigBytes, 'x')}};
        for (const auto& [name, bytes] : files) {
            QFile f(made + "/" + name);
            // With bigBytes at 0 the content of big.bin is empty, so that file is not created at
            // all.
            if (bytes.isEmpty() || !f.open(QIODevice::WriteOnly))
                continue;
            f.write(bytes);
        }
        // Comes after the writing, since a read-only file could not be opened for it by an
        // ordinary user.
        QFile::setPermissions(made + "/sub/ro.txt", QFile::ReadOwner);
        if (!small_.Mounted()) {
            why_ = small_.Why();
            return;
        }
        if (kind == Overlay) {
            top_ = base_.filePath("merged");
            // An overlay needs its upper and work folders on one file system, so both are put on
            // the small volume; its size then limits what can be written through the overlay. The
            // merged folder is just the mount point.
            for (const QString& folder : {small_.Path("upper"), small_.Path("work"), top_})
                QDir().mkpath(folder);
            // The lower layer is lower/ and not lower/data, so the files appear as data/ inside
            // the merged folder.
            const QByteArray options = "lowerdir=" + QFile::encodeName(base_.filePath("lower"))
                                       + ",upperdir=" + QFile::encodeName(small_.Path("upper"))
                                       + ",workdir=" + QFile::encodeName(small_.Path("work"));
            mounted_ = ::mount("overlay", QFile::encodeName(top_).constData(), "overlay", 0,
                               options.constData()) == 0;
            data_ = top_ + "/data";
        } else {
            top_ = small_.Root();
            data_ = top_ + "/view";
            QDir().mkpath(data_);
            // The same folder is now reachable as data/ and as view/. Linux refuses to rename
            // across two mounts even when one file system is behind both, so moving from view/ to
            // the trash at the top can succeed only by copying.
            mounted_ = ::mount(QFile::encodeName(made).constData(), QFile::encodeName(data_).constData(),
                               nullptr, MS_BIND, nullptr) == 0;
        }
        if (!mounted_)
            why_ = QStringLiteral("cannot mount an overlay or a bind mount here (%1): needs root")
                       .arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
    // Runs before the members are destroyed, so the mount is gone by the time the temporary folder
    // and the small volume under it are cleaned up. MNT_DETACH takes it out of the tree even if
    // something still has it open.
    ~CopyOnlyVolume()
    {
        // The overlay is mounted on the top folder, the bind mount on the data folder inside it.
        if (mounted_)
            ::umount2(QFile::encodeName(kind_ == Overlay ? top_ : data_).constData(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    const QString& Why() const { return why_; }
    QString Top() const { return top_; }    // where the volume's trash goes
    QString Data() const { return data_; }  // the folder holding a.txt and sub/
    testsupport::SmallVolume& Room() { return small_; }  // what is written lands here

private:
    Kind kind_;
    QTemporaryDir base_;
    testsupport::SmallVolume small_{1024};
    QString top_, data_, why_;
    bool mounted_ = false;
};

// Deleting in the file list or the folder tree on such a volume sends files and folders alike
// to its trash, whole, with their records, after the one question.
TEST_F(ListOpsTest, DeleteMovesWhatTheVolumeMovesOnlyByCopyingToItsTrash)
{
    const struct {
        const char* what;
        CopyOnlyVolume::Kind kind;
        bool fromTree;
    } cases[] = {
        {"overlay, file list", CopyOnlyVolume::Overlay, false},
        {"overlay, folder tree", CopyOnlyVolume::Overlay, true},
        {"bind mount, file list", CopyOnlyVolume::BindMount, false},
        {"bind mount, folder tree", CopyOnlyVolume::BindMount, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CopyOnlyVolume volume(c.kind);
        if (!volume.Mounted())
            GTEST_SKIP() << qPrintable(volume.Why());
        ShowVolume(volume.Top());
        const QString trash = volume.Top() + "/.Trash-" + QString::number(::getuid());
        // The tree deletes the one selected folder; the file list takes a.txt along as well, so
        // its name is added there.
        QStringList gone{"sub"};
        {
            // Lives in a block of its own, so the tree is gone before the results are checked and
            // the volume is unmounted.
            TFbDirTree21 tree;
            tree.SetFileList(list_);
            tree.Loaded();
            list_->SetDirectory(volume.Data());
            // Comes after the folder changes, so whatever they might show does not count towards
            // the single box expected.
            DialogService::ClearShown();
            DialogService::QueueAnswer(mrYes);
            if (c.fromTree) {
                tree.OpenPath(volume.Data() + "/sub");
                EXPECT_TRUE(tree.DeleteNode(tree.Selected()));
            } else {
                Select({"sub", "a.txt"});
                gone << "a.txt";
                list_->DeleteItems();
            }
            list_->SetDirectory(P("src"));
        }
        EXPECT_EQ(Shown().size(), 1) << qPrintable(Shown().join(" | "));
        for (const QString& name : gone) {
            EXPECT_FALSE(QFileInfo::exists(volume.Data() + "/" + name)) << qPrintable(name);
            EXPECT_TRUE(QFileInfo::exists(trash + "/info/" + name + ".trashinfo")) << qPrintable(name);
        }
        // Reading the contents shows that the files were copied whole, including one in a nested
        // folder and one that is read-only.
        QFile b(trash + "/files/sub/inner/b.txt"), ro(trash + "/files/sub/ro.txt");
        EXPECT_TRUE(b.open(QIODevice::ReadOnly) && b.readAll() == "b");
        EXPECT_TRUE(ro.open(QIODevice::ReadOnly) && ro.readAll() == "r");
        // The copy must keep the file's mode. WriteOwner reflects the permission bits themselves,
        // so this also holds when running as root, who could write anyway.
        EXPECT_FALSE(QFileInfo(trash + "/files/sub/ro.txt").permissions() & QFile::WriteOwner);
        SetVolumesForTests(&volumes_);
    }
}

// A folder such a volume has no room to copy into its trash stays whole where it was; the reason
// is said in a box after the question, and nothing of it is left in the trash.
TEST_F(ListOpsTest, AFolderItsTrashHasNoRoomForStaysWholeAndSaysWhy)
{
    CopyOnlyVolume volume(CopyOnlyVolume::Overlay, 256 * 1024);
    if (!volume.Mounted())
        GTEST_SKIP() << qPrintable(volume.Why());
    // After this the volume has no room for a second copy of big.bin, which is 256 * 1024 = 262144
    // bytes. Moving sub to the trash has to fail part of the way through.
    volume.Room().Fill(64 * 1024);
    list_->SetDirectory(volume.Data());
    Select({"sub"});
    DialogService::ClearShown();
    DialogService::QueueAnswer(mrYes);
    list_->DeleteItems();
    // The error names the file that did not fit, not the folder that was being deleted.
    EXPECT_EQ(Shown(), (QStringList{"Move \"sub\" to the trash?",
                                    "Cannot delete \"big.bin\": No space left on device."}));
    // The original must be complete: removing parts of it before the whole copy exists would lose
    // data when the copy fails.
    EXPECT_EQ(QFileInfo(volume.Data() + "/sub/big.bin").size(), 256 * 1024);
    EXPECT_TRUE(QFileInfo::exists(volume.Data() + "/sub/inner/b.txt"));
    const QString trash = volume.Top() + "/.Trash-" + QString::number(::getuid());
    // Hidden names are included so that temporary leftovers would show. A folder that does not
    // exist also gives an empty list.
    const auto entries = [](const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    EXPECT_EQ(entries(trash + "/files"), QStringList{});
    EXPECT_EQ(entries(trash + "/info"), QStringList{});
    list_->SetDirectory(P("src"));
}

TEST_F(ListOpsTest, ShiftDeleteAsksPerFileAndStopsAtAFolder)
{
    Select({"a.txt", "b.csv"});
    // One answer per file, used in list order: yes for a.txt, no for b.csv. The second answer
    // spares b.csv without undoing the first deletion.
    DialogService::QueueAnswer(mrYes);
    DialogService::QueueAnswer(mrNo);
    list_->KeyDown(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(Shown(), (QStringList{
                           "Are you sure you want to permanently delete file\r  \"a.txt\"?",
                           "Are you sure you want to permanently delete file\r  \"b.csv\"?"}));
    EXPECT_FALSE(QFileInfo::exists(P("src/a.txt")));
    EXPECT_FALSE(QFileInfo::exists(trash_.path() + "/Trash/files/a.txt"));  // gone for good
    EXPECT_TRUE(QFileInfo::exists(P("src/b.csv")));

    // Folders come first in the list: the first selected row is a folder, and nothing goes.
    DialogService::ClearShown();
    Select({"dir", "b.csv"});
    // No answer is queued, because not even a question may appear: b.csv is kept although it is a
    // file and selected.
    list_->KeyDown(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(P("src/b.csv")));
    EXPECT_TRUE(QFileInfo::exists(P("src/dir")));
}

TEST_F(ListOpsTest, CutCopyPasteWithinAndBetweenFolders)
{
    Select({"a.txt", " Up one level"});
    list_->CutCopy(0);
    // The parent row was selected too but must not be taken, or a paste would carry off the whole
    // parent folder.
    EXPECT_EQ(list_->FileClipboard(), QStringList{P("src/a.txt")});
    // The system clipboard holds the file, marked as copied.
    const FileUriList onClip = ReadFilesFromClipboard();
    EXPECT_EQ(onClip.paths, QStringList{P("src/a.txt")});
    EXPECT_FALSE(onClip.cut);

    list_->SetDirectory(P("dst"));
    list_->Paste();
    EXPECT_TRUE(QFileInfo::exists(P("dst/a.txt")));
    EXPECT_TRUE(QFileInfo::exists(P("src/a.txt")));
    // A paste empties the list's own clipboard, after a copy as well as after a cut.
    EXPECT_TRUE(list_->FileClipboard().isEmpty());

    // Within the same folder a copy of a file onto itself gets a free name.
    list_->SetDirectory(P("src"));
    Select({"b.csv"});
    list_->CutCopy(0);
    list_->Paste();
    // The addition goes before the extension, so the copy keeps its file type.
    EXPECT_TRUE(QFileInfo::exists(P("src/b (copy).csv")));

    Select({"b.csv"});
    list_->CutCopy(2);
    list_->SetDirectory(P("dst"));
    list_->Paste();
    EXPECT_TRUE(QFileInfo::exists(P("dst/b.csv")));
    EXPECT_FALSE(QFileInfo::exists(P("src/b.csv")));
}

TEST_F(ListOpsTest, PasteFromAnotherProgramCopiesUnlessMarkedCut)
{
    // A cut and paste here leaves the list's mode at "move".
    Select({"a.txt"});
    list_->CutCopy(2);
    list_->SetDirectory(P("dst"));
    list_->Paste();
    // Asserted because the next step proves something only while the mode still says move.
    ASSERT_EQ(list_->ClipOperation(), 2);

    // Another program copies src/b.csv: pasting copies it, whatever was left over.
    QGuiApplication::clipboard()->setMimeData(MimeForFiles({P("src/b.csv")}, false));
    list_->Paste();
    // The mark on the system clipboard decides here, not the leftover mode 2: src/b.csv has to
    // survive.
    EXPECT_TRUE(QFileInfo::exists(P("dst/b.csv")));
    EXPECT_TRUE(QFileInfo::exists(P("src/b.csv")));

    // Marked cut by the other program: moved.
    QDir().mkdir(P("dst/in"));
    // A new empty folder, because dst already holds a b.csv and the name clash would bring up a
    // question.
    list_->SetDirectory(P("dst/in"));
    QGuiApplication::clipboard()->setMimeData(MimeForFiles({P("src/b.csv")}, true));
    list_->Paste();
    EXPECT_TRUE(QFileInfo::exists(P("dst/in/b.csv")));
    EXPECT_FALSE(QFileInfo::exists(P("src/b.csv")));

    // Nothing readable on the clipboard: nothing to paste.
    QGuiApplication::clipboard()->setText("text only");
    DialogService::ClearShown();
    list_->Paste();
    EXPECT_EQ(Shown(), (QStringList{"No file(s) selected"}));
}

TEST_F(ListOpsTest, OutsideDropIsAlwaysCopiedAndSkipsWhatIsNoLocalFile)
{
    Select({"a.txt"});
    list_->CutCopy(2);  // a cut left in the list never makes a drop a move
    list_->SetDirectory(P("dst"));
    // Three entries follow: a file that exists, one that does not, and a web address. The last two
    // are to be skipped silently.
    auto* mime = new QMimeData;
    mime->setData("text/uri-list", UriListOf({P("src/a.txt"), P("src/missing.txt")})
                                       + "http://example.com/x\r\n");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton,
                          Qt::NoModifier);
    // The events are sent to the owner, not to the list; the dropped file still has to land in the
    // list's directory.
    QCoreApplication::sendEvent(owner_.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(owner_.get(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_TRUE(QFileInfo::exists(P("dst/a.txt")));
    EXPECT_TRUE(QFileInfo::exists(P("src/a.txt")));
    // The drop resets the mode left by the cut, so a later paste cannot take it for a move.
    EXPECT_EQ(list_->ClipOperation(), 0);
    EXPECT_TRUE(Shown().isEmpty());
    // The drag events merely refer to the data and do not take it over, so it is freed here, after
    // both have been handled.
    delete mime;
}

TEST_F(ListOpsTest, RowColoursByAttribute)
{
    const TListItemColors c;
    EXPECT_EQ(list_->RowColor(Row("a.txt")), 0x80000008u);  // none of the bits: window text
    EXPECT_EQ(list_->RowColor(Row("ro.txt")), c.Attr_Readonly);
    // Hidden files are not listed until the file type includes them, and it takes a fresh listing
    // for them to show.
    list_->SetFileType(TFileType{ftReadOnly, ftHidden, ftSystem, ftArchive});
    list_->UpdateFileList();
    ASSERT_GE(Row(".h.txt"), 0);
    EXPECT_EQ(list_->RowColor(Row(".h.txt")), c.Attr_Hidden);
    // Hidden and read-only: read-only is tested after hidden.
    QFile::setPermissions(P("src/.h.txt"), QFile::ReadOwner);
    list_->UpdateFileList();
    EXPECT_EQ(list_->RowColor(Row(".h.txt")), c.Attr_Readonly);
    QFile::setPermissions(P("src/.h.txt"), QFile::ReadOwner | QFile::WriteOwner);
    // Takes effect without a new listing, as the colour is worked out when asked for.
    list_->LItemColorByATTR = false;
    EXPECT_EQ(list_->RowColor(Row("ro.txt")), 0x80000008u);
}

TEST_F(ListOpsTest, ViewOpensListedExtensionsWithTheDesktop)
{
    QStringList opened;
    // Records the path instead of starting a program; returning true reports success.
    SetDesktopOpenerForTests([&](const QString& p) { opened << p; return true; });
    Select({"a.txt"});
    list_->ViewFile();
    Select({"b.csv"});
    list_->ViewFile();
    // b.csv is not among the viewable extensions, so View leaves it alone and one path is
    // recorded.
    EXPECT_EQ(opened, QStringList{P("src/a.txt")});
    EXPECT_TRUE(TFbFilelistView28::IsViewable(".htm"));
    // Web pages can be viewed, but their contents are not offered for the clipboard; pictures such
    // as .ico are.
    EXPECT_FALSE(TFbFilelistView28::IsContentsViewable(".HTM"));
    EXPECT_TRUE(TFbFilelistView28::IsContentsViewable(".ico"));
    // Find has no counterpart: its error box names the folder.
    list_->FindFile();
    // value(0) gives an empty string when no box was shown, so a missing box fails the comparison
    // instead of reading past the end.
    EXPECT_EQ(Shown().value(0), esCannot + "Find" + ewFile + P("src"));
}

// A file whose name looks like an address is still a file: Open (double-click, Enter, Ctrl+O, the
// menu) and View hand the desktop its full path, never the bare name as a mail address.
TEST_F(ListOpsTest, OpenAndViewOfANameThatLooksLikeAnAddressHandTheDesktopTheFullPath)
{
    // Ends in .txt so that View, which goes by the extension, accepts it as well as Open.
    const QString name = QStringLiteral("mailto:someone@example.com?subject=hello.txt");
    Write(P("src/") + name, "not a mail");
    list_->UpdateFileList();
    ASSERT_GE(Row(name), 0);
    QStringList opened;
    SetDesktopOpenerForTests([&](const QString& p) { opened << p; return true; });
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"double-click", [&] { list_->DblClick(); }},
        {"Enter", [&] { list_->KeyDown(Qt::Key_Return, Qt::NoModifier); }},
        {"Ctrl+O", [&] { list_->KeyDown(Qt::Key_O, Qt::ControlModifier); }},
        {"View", [&] { list_->ViewFile(); }},
        {"Ctrl+F", [&] { list_->KeyDown(Qt::Key_F, Qt::ControlModifier); }},
    };
    for (const auto& [way, act] : ways) {
        opened.clear();
        DialogService::ClearShown();
        // The buffer from qPrintable lives until the end of this statement, which is long enough
        // for Select.
        Select({qPrintable(name)});
        // Selecting rows does not move the current row, so the focus is set separately.
        list_->SetItemFocused(Row(name));
        act();
        EXPECT_EQ(opened, QStringList{P("src/") + name}) << way;
        EXPECT_TRUE(Shown().isEmpty()) << way;
    }
}

// ---- the context menu and Send To ----

TEST_F(ListOpsTest, MenuItemsAndEnabledStates)
{
    TFbFilelistView28PopUp* menu = list_->PopUpMenu();
    QStringList names;
    // Separators are skipped, so they can move without breaking the check; the items' names,
    // numbers and order cannot.
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            names << a->objectName() + "=" + a->data().toString();
    EXPECT_EQ(names, (QStringList{"ItemOpen=1", "ItemView=2", "SubMenuSend=3", "ItemOpCut=4",
                                  "ItemOpCopy=5", "ItemOpPaste=6", "ItemRename=7", "ItemDelete=8",
                                  "ItemProperty=9", "ItemFolder=10"}));
    QStringList sendTo;
    for (QAction* a : menu->SendToMenu()->actions())
        sendTo << a->objectName();
    EXPECT_EQ(sendTo, (QStringList{"Send_To0", "Send_To1", "Send_To2", "Send_To3"}));

    // Gives the meaning of each digit in the state strings below: the ten menu items first, then
    // the four Send To targets.
    const char* order[] = {"ItemOpen", "ItemView", "SubMenuSend", "ItemOpCut", "ItemOpCopy",
                           "ItemOpPaste", "ItemRename", "ItemDelete", "ItemProperty", "ItemFolder",
                           "Send_To0", "Send_To1", "Send_To2", "Send_To3"};
    auto states = [&] {
        QString s;
        for (const char* n : order)
            s += menu->Item(n)->isEnabled() ? '1' : '0';
        return s;
    };
    struct Case {
        std::vector<const char*> rows;
        const char* states;
    };
    // Read by position. With nothing selected just the tenth digit, ItemFolder, is 1. For b.csv
    // the 2nd and 12th are 0 where a.txt has 1: ItemView and Send_To1, both of which depend on the
    // extension. Two files turn off the 7th, ItemRename, and the 12th. ItemOpPaste, the 6th, is 0
    // throughout because nothing has been taken yet.
    const Case cases[] = {
        {{}, "00000000010000"},
        {{"a.txt"}, "11111011111111"},
        {{"b.csv"}, "10111011111011"},
        {{"a.txt", "b.csv"}, "11111001111011"},
    };
    for (const Case& c : cases) {
        list_->selectionModel()->clearSelection();
        for (const char* r : c.rows)
            list_->selectionModel()->select(list_->model()->index(Row(r), 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        menu->Popup(20, 30);
        EXPECT_EQ(states(), QString(c.states)) << c.rows.size();
        // The menu opens 10 pixels to the right of and below the given point: (20, 30) becomes
        // (30, 40).
        EXPECT_EQ(menu->LastPopupPoint(), QPoint(30, 40));
        menu->hide();
    }
    // Something to paste enables Paste.
    Select({"a.txt"});
    list_->CutCopy(0);
    list_->selectionModel()->clearSelection();
    // Works out the states directly, without opening the menu.
    menu->SetEnabledStates();
    EXPECT_TRUE(menu->Item("ItemOpPaste")->isEnabled());
}

TEST_F(ListOpsTest, SendToTargets)
{
    Select({"a.txt", "b.csv"});
    // 0: the any-folder dialog; a folder typed without its "/" is a folder.
    DialogService::QueueModal([&](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), LoadFbString(lnEnglish, TFbMsgId::esSendToFolder));
        // Entered without its trailing slash, which must not make the target look like a file
        // named dst.
        d->findChild<QLineEdit*>("PathEdit")->setText(P("dst"));
        return int(mrOk);
    });
    list_->PopUpMenu()->ItemOnClick(list_->PopUpMenu()->Item("Send_To0"));
    EXPECT_TRUE(QFileInfo::exists(P("dst/a.txt")));
    EXPECT_TRUE(QFileInfo::exists(P("dst/b.csv")));

    // 0 with Browse: the dialog comes back with the chosen folder.
    QDir().mkdir(P("dst2"));
    // Three handlers are queued and used in order: the folder dialog closed by its Browse button,
    // the browser itself, and the folder dialog shown a second time.
    DialogService::QueueModal([](QDialog* d) {
        d->findChild<QPushButton*>("BrowseBtn")->click();
        // Browse closes the dialog with a result of its own, which is passed on so that SendTo
        // knows to open the browser.
        return d->result();
    });
    DialogService::QueueModal([&](QDialog* browse) {
        static_cast<QFileDialog*>(browse)->selectFile(P("dst2"));
        return int(mrOk);
    });
    QString shownAgain;
    DialogService::QueueModal([&](QDialog* d) {
        shownAgain = d->findChild<QLineEdit*>("PathEdit")->text();
        return int(mrOk);
    });
    list_->SendTo(0);
    // The browsed folder comes back with the slash added.
    EXPECT_EQ(shownAgain, P("dst2/"));
    EXPECT_TRUE(QFileInfo::exists(P("dst2/a.txt")));

    // 2: one full path a line.
    list_->SendTo(2);
    // Lines are separated by a newline, with none after the last path.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), P("src/a.txt") + "\n" + P("src/b.csv"));

    // 1: a text file as its text; a .doc is refused.
    Select({"a.txt"});
    list_->SendTo(1);
    // This is what the file contains, not its path: SetUp wrote each file's relative name into it.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "src/a.txt");
    Write(P("src/old.doc"), "x");
    list_->UpdateFileList();
    list_->ShortCuts();
    Select({"old.doc"});
    DialogService::ClearShown();
    list_->SendTo(1);
    EXPECT_TRUE(Shown().value(0).contains("not supported on this system"));

    // 3: a desktop shortcut is refused.
    DialogService::ClearShown();
    list_->SendTo(3);
    EXPECT_TRUE(Shown().value(0).contains("not supported on this system"));
}

TEST_F(ListOpsTest, SendToClipboardAsContentsCarriesPictures)
{
    // Width and height differ, so swapped dimensions would show.
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(P("src/pic.png")));
    list_->UpdateFileList();
    Select({"pic.png"});
    list_->SendTo(1);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(4, 3));
}

TEST(NewWindowProcTest, WheelBecomesUpAndDownKeys)
{
    QListView view;
    std::vector<int> keys;
    // Notes the keys that reach the view. Returning false lets events pass on, so the view behaves
    // as it would without the spy.
    struct Spy : QObject {
        std::vector<int>* keys;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress)
                keys->push_back(static_cast<QKeyEvent*>(e)->key());
            return false;
        }
    } spy;
    spy.keys = &keys;
    TNewWindowProc hook(&view);
    view.installEventFilter(&spy);
    // One notch away from the user, then one towards: Up, then Down.
    for (int delta : {120, -120}) {
        QWheelEvent wheel(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&view, &wheel);
    }
    EXPECT_EQ(keys, (std::vector<int>{Qt::Key_Up, Qt::Key_Down}));
    // After this a wheel turn is an ordinary scroll again and must produce no key presses.
    hook.Restore();
    keys.clear();
    QWheelEvent wheel(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&view, &wheel);
    EXPECT_TRUE(keys.empty());
}

} // namespace

namespace {

TEST_F(ListOpsTest, PasteFailuresAreReportedAndLoseNothing)
{
    QDir().mkdir(P("locked"));
    QFile::setPermissions(P("locked"), QFile::ReadOwner | QFile::ExeOwner);
    // Permission bits are enough to stop an ordinary user, but root ignores them. For root the
    // immutable flag is needed, and not every file system or container lets chattr set it; the
    // test is skipped then.
    const bool immutable = geteuid() != 0 || QProcess::execute("chattr", {"+i", P("locked")}) == 0;
    if (!immutable)
        GTEST_SKIP() << "no folder can be made unwritable here";
    Select({"a.txt"});
    // A cut and not a copy, since a move that fails halfway is where the source could be lost.
    list_->CutCopy(2);
    list_->SetDirectory(P("locked"));
    list_->Paste();
    EXPECT_EQ(DialogService::Shown().size(), 1u);  // the platform's reason
    EXPECT_TRUE(QFileInfo::exists(P("src/a.txt")));
    // The list's clipboard is emptied even though the paste failed.
    EXPECT_TRUE(list_->FileClipboard().isEmpty());
    // With the flag still set, the temporary directory could not be removed at the end.
    if (geteuid() == 0)
        QProcess::execute("chattr", {"-i", P("locked")});

    // A file gone before the paste: reported, the others still arrive.
    list_->SetDirectory(P("src"));
    Select({"a.txt", "b.csv"});
    list_->CutCopy(0);
    // Deleted between the copy and the paste, so the list still holds a path that leads nowhere.
    QFile::remove(P("src/a.txt"));
    list_->SetDirectory(P("dst"));
    DialogService::ClearShown();
    list_->Paste();
    EXPECT_EQ(DialogService::Shown().size(), 1u);
    EXPECT_TRUE(Shown()[0].contains("does not exist"));
    EXPECT_TRUE(QFileInfo::exists(P("dst/b.csv")));
}

} // namespace

namespace {

TEST_F(ListOpsTest, PressWithCtrlMakesTheDragACopy)
{
    list_->MouseDown(Qt::LeftButton, Qt::ControlModifier, 5, 5);
    EXPECT_EQ(DragOperation, 0);
    list_->MouseDown(Qt::LeftButton, Qt::NoModifier, 5, 5);
    EXPECT_EQ(DragOperation, 2);
    // The right button leaves the value alone. Ctrl is held here, so if this press counted, the 2
    // from the press before would turn into 0.
    list_->MouseDown(Qt::RightButton, Qt::ControlModifier, 5, 5);
    EXPECT_EQ(DragOperation, 2);
}

} // namespace

namespace {

// Every shortcut, with all twelve actions and with the parameter window's five.
TEST_F(ListOpsTest, EveryShortcutWithAllActionsAndWithTheParameterWindowsFive)
{
    QStringList opened;
    SetDesktopOpenerForTests([&](const QString& p) { opened << p; return true; });
    // One row per shortcut. The effect is a question about the state afterwards, so the same table
    // can prove that a key acted and that it was ignored; cleanup runs in either case.
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
        const char* row;                   // the row selected first
        std::function<void()> setup;       // besides the selection
        std::function<bool()> effect;      // whether the key acted
        std::function<void()> cleanup;
        bool allowedInWindow;              // among [vaView, vaSelectAll, vaRename, vaFindFile, vaRefresh]
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, none = Qt::NoModifier;
    auto nothing = [] {};
    const Case cases[] = {
        {"copy", Qt::Key_C, ctrl, "a.txt", nothing, [&] { return list_->ClipOperation() == 0 && !list_->FileClipboard().isEmpty(); }, nothing, false},
        {"cut", Qt::Key_X, ctrl, "a.txt", nothing, [&] { return list_->ClipOperation() == 2; }, nothing, false},
        {"paste", Qt::Key_V, ctrl, "a.txt",
         [&] { list_->CutCopy(0); list_->SetDirectory(P("dst")); list_->SetItemFocused(0); },
         [&] { return QFileInfo::exists(P("dst/a.txt")); }, [&] { QFile::remove(P("dst/a.txt")); }, false},
        {"open", Qt::Key_O, ctrl, "dir", nothing, [&] { return list_->Directory() == P("src/dir/"); }, nothing, false},
        {"view", Qt::Key_F, ctrl, "a.txt", nothing, [&] { return !opened.isEmpty(); }, nothing, true},
        {"new folder", Qt::Key_N, ctrl, "a.txt", nothing, [&] { return QFileInfo::exists(P("src/New Folder")); },
         [&] { list_->Edit(list_->EditingRow(), "New Folder"); QDir().rmdir(P("src/New Folder")); }, false},
        {"select all", Qt::Key_A, ctrl, "a.txt", nothing,
         [&] { return int(list_->SelectedRows().size()) == list_->Count(); }, nothing, true},
        {"delete", Qt::Key_Delete, none, "a.txt", [] { DialogService::QueueAnswer(mrNo); },
         [&] { return !DialogService::Shown().empty(); }, nothing, false},
        {"back", Qt::Key_Backspace, none, "a.txt", nothing, [&] { return list_->Directory() == root_; }, nothing, false},
        {"rename", Qt::Key_F2, none, "a.txt", nothing, [&] { return list_->IsEditing(); },
         [&] { list_->Edit(list_->EditingRow(), "a.txt"); }, true},
        {"find", Qt::Key_F3, none, "a.txt", nothing, [&] { return !DialogService::Shown().empty(); }, nothing, true},
        {"refresh", Qt::Key_F5, none, "a.txt", [&] { Write(P("src/late.txt"), "x"); },
         [&] { return Row("late.txt") >= 0; }, [&] { QFile::remove(P("src/late.txt")); list_->UpdateFileList(); }, true},
    };
    // The full set comes first because it is the default; once the smaller set is in place it is
    // not widened again.
    for (const bool window : {false, true}) {
        if (window)
            list_->ShortCuts().Actions = {vaView, vaSelectAll, vaRename, vaFindFile, vaRefresh};
        for (const Case& c : cases) {
            list_->SetDirectory(P("src"));
            list_->UpdateFileList();
            list_->selectionModel()->clearSelection();
            list_->CutCopy(-1);  // nothing taken, no mode
            Select({c.row});
            opened.clear();
            c.setup();
            // Comes after the setup, so boxes shown there do not count as the key's effect. The
            // answer queued for Delete has to survive this call.
            DialogService::ClearShown();
            list_->KeyDown(c.key, c.mods);
            // In the first round every key must act. In the second an action must do so exactly
            // when it is allowed: for copy this is !true || false, hence false.
            EXPECT_EQ(c.effect(), !window || c.allowedInWindow) << c.name << (window ? " (window)" : "");
            c.cleanup();
        }
    }
}

} // namespace

namespace {

// Pastes onto names that are already there: a folder of the same name is merged after the
// question (never filled with a second one), a file onto a folder of its name is refused, and
// a folder pasted beside itself gets a free name. The same for an outside drop.
TEST_F(ListOpsTest, PastesOntoExistingNamesMergeRefuseOrTakeAFreeName)
{
    // One row per paste or drop. The missing paths matter as much as the existing ones:
    // dst/dir/dir is what would appear if a folder were put inside its namesake instead of being
    // merged with it.
    struct Case {
        const char* what;
        const char* taken;           // in src/
        int mode;                    // 0 copy, 2 cut, -1 dropped from outside
        const char* into;            // the folder pasted into
        std::vector<int> answers;
        QStringList exist, missing;  // relative to the root
        QString message;             // part of the one message expected, or empty for none
    } cases[] = {
        {"copy folder onto folder", "dir", 0, "dst", {mrYes},
         {"dst/dir/old.txt", "dst/dir/new.txt", "src/dir/new.txt"}, {"dst/dir/dir"}, "Merge the two folders?"},
        {"cut folder onto folder", "dir", 2, "dst", {mrYes},
         {"dst/dir/old.txt", "dst/dir/new.txt"}, {"dst/dir/dir", "src/dir"}, "Merge the two folders?"},
        {"folder onto folder, not merged", "dir", 0, "dst", {mrNo},
         {"dst/dir/old.txt", "src/dir/new.txt"}, {"dst/dir/dir", "dst/dir/new.txt"}, "Merge the two folders?"},
        {"dropped folder onto folder", "dir", -1, "dst", {mrYes},
         {"dst/dir/old.txt", "dst/dir/new.txt", "src/dir/new.txt"}, {"dst/dir/dir"}, "Merge the two folders?"},
        {"file onto folder of its name", "a.txt", 0, "dst", {},
         {"dst/a.txt/inside.txt", "src/a.txt"}, {"dst/a.txt/a.txt"}, "a folder of that name is in the way"},
        {"folder beside itself", "dir", 0, "src", {},
         {"src/dir (copy)/new.txt", "src/dir/new.txt"}, {"src/dir/dir"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what earlier cases left behind. src/a.txt is not made anew, as no case moves it
        // away.
        QDir(P("dst")).removeRecursively();
        QDir(P("src/dir")).removeRecursively();
        QDir(P("src/dir (copy)")).removeRecursively();
        // Creating the parents turns dst/a.txt into a folder, which is the obstacle for the case
        // that pastes the file a.txt.
        for (const char* f : {"src/dir/new.txt", "dst/dir/old.txt", "dst/a.txt/inside.txt"}) {
            QDir().mkpath(QFileInfo(P(f)).path());
            Write(P(f), "x");
        }
        // Starts the script afresh, so Shown() holds the boxes of this case alone.
        DialogService::BeginScript();
        for (int a : c.answers)
            DialogService::QueueAnswer(a);
        list_->SetDirectory(P("src"));
        list_->UpdateFileList();
        // A drop goes into the directory the list shows at that moment, so the target is opened
        // first and no selection is needed.
        if (c.mode < 0) {
            list_->SetDirectory(P(c.into));
            list_->DropFiles({P("src/") + c.taken});
        } else {
            Select({c.taken});
            list_->CutCopy(c.mode);
            list_->SetDirectory(P(c.into));
            list_->Paste();
        }
        for (const QString& e : c.exist)
            EXPECT_TRUE(QFileInfo::exists(P(e))) << e.toStdString();
        for (const QString& m : c.missing)
            EXPECT_FALSE(QFileInfo::exists(P(m))) << m.toStdString();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
        } else {
            // Asserted, because the next line reads the first box and there has to be one.
            ASSERT_EQ(Shown().size(), 1) << Shown().join("|").toStdString();
            EXPECT_TRUE(Shown()[0].contains(c.message)) << Shown()[0].toStdString();
        }
    }
}

// A rename gives a new name and never moves the file: a name holding "/" is refused with the
// folder trees' message, and nothing changes.
TEST_F(ListOpsTest, RenameWithASlashIsRefused)
{
    // The three ways out of the folder: down into one that exists, up to the parent, and an
    // absolute path.
    for (const char* name : {"dir/a.txt", "../a.txt", "/tmp/a.txt"}) {
        SCOPED_TRACE(name);
        list_->SetDirectory(P("src"));
        Select({"a.txt"});
        list_->RenameFile();
        DialogService::ClearShown();
        list_->Edit(list_->EditingRow(), name);
        EXPECT_TRUE(QFileInfo::exists(P("src/a.txt")));
        EXPECT_FALSE(QFileInfo::exists(P("src/dir/a.txt")));
        // This is where "../a.txt" would have put the file.
        EXPECT_FALSE(QFileInfo::exists(P("a.txt")));
        EXPECT_EQ(Shown(), QStringList{QString("Error - Invalid Directory Name\r") + name});
        // The row keeps its old caption, so the list still agrees with the disk.
        EXPECT_GE(Row("a.txt"), 0);
    }
}

} // namespace

namespace {

// A pipe named like a text file is listed, and Send To the clipboard never opens it to read its
// contents: the program never waits for a writer.
TEST_F(ListOpsTest, SendToTheClipboardNeverOpensAPipe)
{
    const QByteArray pipe = QFile::encodeName(P("src/p.txt"));
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    // Opening a pipe for reading blocks until a writer appears, which would hang the test. The
    // watchdog starts before the listing, so an open made there is noticed as well.
    testsupport::PipeWatchdog watchdog(QFile::decodeName(pipe));
    list_->UpdateFileList();
    // The outcome is kept and judged after the watchdog has stopped.
    const bool listed = Row("p.txt") >= 0;
    QGuiApplication::clipboard()->setText("before");
    if (listed) {
        Select({"p.txt"});
        list_->SendTo(1);
    }
    const bool freed = watchdog.Stop();
    EXPECT_TRUE(listed);
    EXPECT_FALSE(freed) << "the pipe was opened";
    // The clipboard keeps its earlier text instead of being emptied for contents that were not
    // read.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
}

} // namespace
