/*
 * Drives the folder tree, its menu, the map-drive dialog and the linked file list against real
 * folders, and checks both the widgets and the disk. The fixture makes a temporary directory the
 * tree's one volume, moves the trash aside and scripts the dialogs. A case usually walks with
 * OpenPath, queues its answers, runs a command and then reads paths, captions and recorded
 * messages; answers must be queued before the call that asks. Many handlers are called directly,
 * while watcher and in-place editing cases need the event loop. OpenPath stores a path with a
 * closing slash, mouse and keys one without.
 */
#include "components/files/Riredavevirazu28Tree.h"

#include "components/files/Fbconsts.h"
#include "components/files/Riredavevirazu28NetPath.h"
#include "components/files/Riredavevirazu28TreePopUp.h"
#include "components/files/Riredavevirazu28ListPopUp.h"
#include "components/files/Riredavevirazu28ShortCuts.h"
#include "platform/DesktopOpener.h"
#include "platform/DialogService.h"
#include "platform/DirectoryReader.h"
#include "platform/FolderWatcher.h"
#include "platform/FormatSettings.h"
#include "platform/Volumes.h"

#include "support/EventLoop.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QPointer>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QVBoxLayout>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <set>
#include <tuple>

#include <unistd.h>

using namespace platform;

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the global namespace,
// where QString lives, and not in the unnamed one below. Failed comparisons then print readable
// text instead of the string's raw elements.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// A fixture volume holding folders and files:
//   Data/ (a.txt, b.csv, Sub/ (deep/)), data/, .hidden/, empty/, ro/ (read-only), f.txt
class DirTreeTest : public ::testing::Test {
protected:
    // The trash, the folders, the volume list and the dialog script stand before the tree is made,
    // so its first load already meets them and not the machine's own volumes.
    void SetUp() override
    {
        SetDefaultFormatSettings(FormatSettings{});
        // Deleted folders go to the trash under XDG_DATA_HOME, so pointing it at a temporary
        // directory keeps test folders out of the user's own trash.
        oldDataHome_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", trash_.path().toUtf8());
        root_ = dir_.path() + "/";
        // Data and data side by side need a file system that tells case apart.
        for (const char* d : {"Data", "Data/Sub", "Data/Sub/deep", "data", ".hidden", "empty", "ro"})
            QDir().mkpath(root_ + d);
        for (const char* f : {"Data/a.txt", "Data/b.csv", "f.txt"})
            Write(root_ + f, "x");
        QFile::setPermissions(root_ + "ro", QFile::ReadOwner | QFile::ExeOwner);
        volumes_ = {{root_, "FIXTURE", "ext4", DriveType::Fixed}};
        // A pointer to the member is handed over, so a case that changes volumes_ calls this
        // again, and TearDown passes null before the vector goes.
        SetVolumesForTests(&volumes_);
        script_ = std::make_unique<ScriptedDialogs>();
        tree_ = std::make_unique<TFbDirTree21>();
        tree_->resize(400, 600);
        tree_->Loaded();
    }
    // The explicit order lets the tree and then the list close while their dialogs are still
    // scripted; the hooks and the environment, which outlive the fixture, are put back last.
    void TearDown() override
    {
        tree_.reset();
        list_.reset();
        script_.reset();
        QFile::setPermissions(root_ + "ro", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        SetVolumesForTests(nullptr);
        SetDesktopOpenerForTests({});
        // If the variable was unset before, it ends up empty, which the XDG base directory rules
        // treat the same.
        qputenv("XDG_DATA_HOME", oldDataHome_);
    }

    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        // A failure here leaves just this helper; the test is marked failed but runs on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QString P(const QString& rel) const { return root_ + rel; }
    // Looked up anew at each call, because a reload rebuilds the nodes and a kept pointer would go
    // stale.
    QTreeWidgetItem* Volume() const { return tree_->Root()->child(0); }
    QStringList ChildTexts(QTreeWidgetItem* node) const
    {
        QStringList out;
        for (int i = 0; i < node->childCount(); ++i)
            out << node->child(i)->text(0);
        return out;
    }
    void Link()
    {
        list_ = std::make_unique<TFbFilelistView28>();
        list_->resize(500, 300);
        // Linking hands the tree's stored path to the list at once, so the mask is set first for
        // that reading.
        list_->SetMask("*.txt;*.csv");
        tree_->SetFileList(list_.get());
    }
    void Click(QTreeWidgetItem* node, Qt::KeyboardModifiers shift = Qt::NoModifier)
    {
        // The point is a place in the visible area, so the node is scrolled into view first;
        // otherwise the press could land on nothing.
        tree_->scrollToItem(node);
        const QPoint p = tree_->NodePoint(node);
        tree_->MouseDown(Qt::LeftButton, shift, p.x(), p.y());
    }
    QStringList ShownTexts() const
    {
        QStringList out;
        for (const ShownDialog& d : DialogService::Shown())
            out << d.text;
        return out;
    }
    QStringList ListCaptions() const
    {
        QStringList out;
        for (int i = 0; i < list_->Count(); ++i)
            out << list_->Items(i).Caption;
        return out;
    }

    QTemporaryDir dir_;
    QTemporaryDir trash_;
    QByteArray oldDataHome_;
    QString root_;
    std::vector<platform::Volume> volumes_;
    std::unique_ptr<ScriptedDialogs> script_;
    std::unique_ptr<TFbDirTree21> tree_;
    std::unique_ptr<TFbFilelistView28> list_;
};

TEST(DirTreeFilter, MaskAndAttributes)
{
    struct Case {
        quint32 attributes;
        const char* name;
        quint32 mask;
        bool shown;
    };
    const quint32 formMask = 0x01 | 0x20 | 0x10;  // [ftReadOnly, ftArchive]
    // A folder passes when it has the directory bit 0x10, is not "." or "..", and carries no
    // looked-at attribute that the mask lacks. With formMask 0x31, .hidden at 0x12 fails on bit
    // 0x02 and passes once the mask is 0x33.
    const Case cases[] = {
        {0x10, "plain", formMask, true},
        {0x10 | 0x01 | 0x20, "ro-archive", formMask, true},
        {0x10 | 0x02, ".hidden", formMask, false},
        {0x10 | 0x04, "system", formMask, false},
        {0x10 | 0x02, ".hidden", formMask | 0x02, true},
        {0x20, "file", formMask, false},           // no directory bit
        {0x10, ".", 0xFF, false},
        {0x10, "..", 0xFF, false},
        {0x10 | 0x08, "volume-id", formMask, true},  // 0x08 is outside the looked-at bits
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFbDirTree21::PassesFolderFilter(c.attributes, c.name, c.mask), c.shown) << c.name;
}

TEST_F(DirTreeTest, ConstructionSettings)
{
    // Loaded() is not called, so these are the values the constructor alone leaves.
    TFbDirTree21 fresh;
    EXPECT_EQ(fresh.size(), QSize(180, 120));
    EXPECT_EQ(fresh.FolderType(), (TFileType{ftReadOnly, ftHidden, ftSystem, ftArchive}));
    // Bits 0x01, 0x02, 0x04 and 0x20 come from the four types above; 0x10 is there besides, since
    // what is listed are folders: 0x37 in all.
    EXPECT_EQ(fresh.FolderMask(), 0x01u | 0x02 | 0x04 | 0x20 | 0x10);
    EXPECT_EQ(fresh.About(), "Version 2.1.8.6");
    // Setting the text is accepted and ignored: the getter goes on giving the version.
    fresh.SetAbout("other");
    EXPECT_EQ(fresh.About(), "Version 2.1.8.6");
    EXPECT_TRUE(fresh.DragDropEnabled);
    EXPECT_FALSE(fresh.ReadOnly);
    EXPECT_TRUE(fresh.PopUpMenuEnabled());
    EXPECT_EQ(fresh.Language(), lnEnglish);
    ASSERT_NE(fresh.Root(), nullptr);
    EXPECT_EQ(fresh.Root()->text(0), "My Computer");
    EXPECT_EQ(esNewFolder, "New Folder");
}

TEST_F(DirTreeTest, NodesKeepTheirPaths)
{
    // The caption is for reading: MakePath gives the bare root for this node, so paths come from
    // what the node keeps and not from its text. A volume's path ends in a slash, a folder's does
    // not.
    EXPECT_EQ(Volume()->text(0), " (" + root_ + ")  FIXTURE");
    tree_->OpenPath(P("Data/Sub"));
    QTreeWidgetItem* sub = tree_->Selected();
    ASSERT_NE(sub, nullptr);
    struct Case {
        QTreeWidgetItem* node;
        QString path;
    };
    const Case cases[] = {
        {tree_->Root(), ""},
        {Volume(), root_},
        {sub->parent(), P("Data")},
        {sub, P("Data/Sub")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tree_->MakePath(c.node), c.path);
        EXPECT_EQ(tree_->GetPathFromNode(c.node), c.path);
    }
    EXPECT_EQ(tree_->GetPathFromNode(nullptr), "");
}

TEST_F(DirTreeTest, OpenPathSelectsEachLevelAndStopsWhereTheTreeEnds)
{
    std::vector<QString> changes;
    tree_->OnDirChange = [&](QObject*, const QString& p) { changes.push_back(p); };
    // Nothing for an empty path, one character, a file, a missing folder.
    for (const QString& p : {QString(), QString("x"), P("f.txt"), P("missing")}) {
        // None of these leads to a folder of the tree, so the stored path stays empty and no
        // change is told.
        tree_->OpenPath(p);
        EXPECT_EQ(tree_->SelectedPath(), "") << p.toStdString();
    }
    EXPECT_TRUE(changes.empty());

    tree_->OpenPath(P("Data/Sub"));
    EXPECT_EQ(tree_->Selected()->text(0), "Sub");
    EXPECT_TRUE(tree_->Selected()->isExpanded());
    EXPECT_TRUE(tree_->Selected()->parent()->isExpanded());
    EXPECT_EQ(tree_->SelectedPath(), P("Data/Sub/"));
    // Two levels were opened on the way, yet listeners hear one change, with the final path.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], P("Data/Sub/"));

    // "Data" and "data" are two folders: the exact one is taken.
    tree_->OpenPath(P("data"));
    EXPECT_EQ(tree_->MakePath(tree_->Selected()), P("data"));

    // A hidden folder is not in the tree: the walk stops at the volume and says nothing.
    tree_->SetFolderType(TFileType{ftReadOnly, ftArchive});
    // The reload reads the nodes again under the new filter.
    tree_->ReLoad();
    changes.clear();
    tree_->OpenPath(P(".hidden"));
    // The selected node and the stored path part here: the node is where the walk ended, while
    // SelectedPath keeps the last folder that was fully reached.
    EXPECT_EQ(tree_->Selected(), Volume());
    EXPECT_EQ(tree_->SelectedPath(), P("data/"));
    EXPECT_TRUE(changes.empty());
}

TEST_F(DirTreeTest, OpenPathOnTheRootVolumeOpens)
{
    // The fixture folder now lies under both roots, so the start of a walk is a choice between
    // them.
    volumes_ = {{"/", "ROOT", "ext4", DriveType::Fixed}, {root_, "FIXTURE", "ext4", DriveType::Fixed}};
    SetVolumesForTests(&volumes_);
    tree_->ReLoad();
    tree_->OpenPath("/");
    EXPECT_EQ(tree_->MakePath(tree_->Selected()), "/");
    EXPECT_EQ(tree_->SelectedPath(), "/");
    // The longest volume root holding the path is the start.
    tree_->OpenPath(P("Data"));
    EXPECT_EQ(tree_->Selected()->parent()->text(0), " (" + root_ + ")  FIXTURE");
}

TEST_F(DirTreeTest, ExpandingLoadsSortedFoldersOnceWithButtonsOnlyWhereThereAreSubfolders)
{
    tree_->ExpandNode(Volume());
    EXPECT_EQ(ChildTexts(Volume()), (QStringList{".hidden", "Data", "data", "empty", "ro"}));
    auto child = [&](const QString& t) {
        for (int i = 0; i < Volume()->childCount(); ++i)
            if (Volume()->child(i)->text(0) == t)
                return Volume()->child(i);
        return static_cast<QTreeWidgetItem*>(nullptr);
    };
    // Whether a folder has subfolders is known before it is opened, so the user sees no button
    // that leads nowhere.
    EXPECT_EQ(child("Data")->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_NE(child("empty")->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    // Loaded once: a folder made afterwards shows only after a reload.
    QDir().mkdir(P("later"));
    bool allow = false;
    // The node is already loaded, so the handler must allow the expansion without reading the
    // folder again; allow starts false to show that it is set.
    tree_->Expanding(tree_.get(), Volume(), allow);
    EXPECT_TRUE(allow);
    EXPECT_FALSE(ChildTexts(Volume()).contains("later"));
}

TEST_F(DirTreeTest, UnreadableFolderExpandsToNothingSilently)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "every folder is readable to root";
    QDir().mkdir(P("locked"));
    QDir().mkdir(P("locked/inner"));
    // With no permissions left the folder can be selected but not read.
    QFile::setPermissions(P("locked"), QFile::Permissions());
    tree_->OpenPath(P("locked"));
    EXPECT_EQ(tree_->Selected()->childCount(), 0);
    EXPECT_TRUE(DialogService::Shown().empty());
    // Without read and search rights the temporary directory could not empty this folder when it
    // is removed.
    QFile::setPermissions(P("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(DirTreeTest, LinkedFolderIsShownAndListsItsTargetOnce)
{
    ASSERT_TRUE(QFile::link(P("Data"), P("link")));
    ASSERT_TRUE(QFile::link(root_, P("Data/Sub/loop")));  // a loop back to the top
    // Following links to the end would go round and round here, since Data/Sub/loop leads back to
    // Data. Opening one node reads just its own level.
    tree_->OpenPath(P("link"));
    EXPECT_EQ(tree_->Selected()->text(0), "link");
    EXPECT_EQ(ChildTexts(tree_->Selected()), (QStringList{"Sub"}));
}

TEST_F(DirTreeTest, MouseSelectionDrivesTheListAndTheRootShowsMyComputer)
{
    Link();
    tree_->OpenPath(P("Data"));
    // OpenPath stored the path with a closing slash; the press stores it without one, and it is
    // the press that moves the list.
    Click(tree_->Selected());
    EXPECT_EQ(tree_->SelectedPath(), P("Data"));
    EXPECT_EQ(list_->Directory(), P("Data"));
    EXPECT_EQ(ListCaptions(), (QStringList{" Up one level", "Sub", "a.txt", "b.csv"}));

    Click(tree_->Root());
    // The root has an empty node path, so its caption serves as the path for both controls.
    EXPECT_EQ(tree_->SelectedPath(), "My Computer");
    EXPECT_EQ(list_->Directory(), "My Computer");
    EXPECT_EQ(tree_->PrevPath(), "My Computer");
}

TEST_F(DirTreeTest, RemovableVolumeWithoutMediaReturnsToTheFolderBefore)
{
    volumes_.push_back({"/nonexistent-media/", "STICK", "vfat", DriveType::Removable});
    SetVolumesForTests(&volumes_);
    tree_->ReLoad();
    Link();
    tree_->OpenPath(P("Data"));
    // This press makes Data the folder to fall back to; the next one hits a volume whose root does
    // not exist.
    Click(tree_->Selected());
    Click(tree_->Root()->child(1));
    EXPECT_EQ(tree_->SelectedPath(), P("Data"));
    EXPECT_EQ(list_->Directory(), P("Data"));
    EXPECT_EQ(tree_->Selected()->text(0), "Data");
}

TEST_F(DirTreeTest, KeyboardNavigationTellsTheList)
{
    Link();
    tree_->OpenPath(P("Data"));
    tree_->setCurrentItem(tree_->Selected()->child(0));  // what Down does
    // Moving the current node changes neither path nor list; the key release is what carries the
    // new folder to both.
    tree_->KeyUp(Qt::Key_Down, Qt::NoModifier);
    EXPECT_EQ(tree_->SelectedPath(), P("Data/Sub"));
    EXPECT_EQ(list_->Directory(), P("Data/Sub"));
}

TEST_F(DirTreeTest, F5RebuildsAndKeepsTheFolderOpen)
{
    tree_->OpenPath(P("Data/Sub"));
    // The tree is not shown, so the change is not picked up by itself and F5 has to bring it.
    QDir().mkdir(P("Data/Sub/fresh"));
    tree_->KeyUp(Qt::Key_F5, Qt::NoModifier);
    EXPECT_EQ(tree_->MakePath(tree_->Selected()), P("Data/Sub"));
    EXPECT_TRUE(ChildTexts(tree_->Selected()).contains("fresh"));
}

TEST_F(DirTreeTest, FolderMadeOrRemovedByAnotherProgramReloadsTheTree)
{
    // A hidden tree puts rebuilds off, so it has to be visible for the watcher's notices to take
    // effect.
    tree_->show();
    Link();
    tree_->OpenPath(P("Data"));
    ASSERT_TRUE(tree_->Notifier()->Active());
    ASSERT_EQ(QProcess::execute("mkdir", {P("Data/made")}), 0);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return ChildTexts(tree_->Selected()).contains("made"); }));
    EXPECT_EQ(tree_->MakePath(tree_->Selected()), P("Data"));

    // A file is no folder event: nothing is rebuilt.
    QTreeWidgetItem* before = tree_->Selected();
    Write(P("Data/new.txt"), "x");
    // There is no event to wait for when nothing should happen, so the loop runs a while to give a
    // wrong rebuild its chance; an unchanged node pointer shows there was none.
    testsupport::Pump(300);
    EXPECT_EQ(tree_->Selected(), before);

    ASSERT_EQ(QProcess::execute("rmdir", {P("Data/made")}), 0);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !ChildTexts(tree_->Selected()).contains("made"); }));
}

TEST_F(DirTreeTest, VolumeMountedAndUnmountedReloadsTheTree)
{
    tree_->show();
    QTemporaryDir other;
    volumes_.push_back({other.path() + "/", "OTHER", "ext4", DriveType::Fixed});
    SetVolumesForTests(&volumes_);
    // Asks for the comparison of volumes at once instead of waiting for a mount notice. The
    // rebuild still comes later through the event loop, hence the waits.
    tree_->Notifier()->CheckVolumes();
    EXPECT_TRUE(testsupport::WaitUntil([&] { return tree_->Root()->childCount() == 2; }));
    volumes_.pop_back();
    SetVolumesForTests(&volumes_);
    tree_->Notifier()->CheckVolumes();
    EXPECT_TRUE(testsupport::WaitUntil([&] { return tree_->Root()->childCount() == 1; }));
}

// A tree nobody sees rebuilds nothing and runs no timer for a folder made or a volume mounted;
// it shows both once it shows, and a hide before its rebuild ran leaves the rebuild owed.
TEST_F(DirTreeTest, ChangesWhileHiddenAreTakenWhenTheTreeShows)
{
    tree_->OpenPath(P("Data"));
    QTreeWidgetItem* before = tree_->Selected();
    ASSERT_TRUE(QDir().mkdir(P("Data/made")));
    // The wait ends when the notice has arrived and is held back; without it the checks below
    // could pass just because nothing had come yet.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !tree_->Notifier()->HeldFolders().isEmpty(); }));
    QTemporaryDir other;
    volumes_.push_back({other.path() + "/", "OTHER", "ext4", DriveType::Fixed});
    SetVolumesForTests(&volumes_);
    tree_->Notifier()->CheckVolumes();
    EXPECT_EQ(testsupport::RunningTimers(tree_.get()), QStringList());
    EXPECT_EQ(tree_->Selected(), before);
    EXPECT_EQ(tree_->Root()->childCount(), 1);

    tree_->show();
    // Hidden again before the event loop runs, so the rebuild that showing asked for has not
    // happened; its timer must stop while the rebuild stays owed.
    tree_->hide();
    EXPECT_EQ(testsupport::RunningTimers(tree_.get()), QStringList()) << "a rebuild owed ran for nobody";
    EXPECT_EQ(tree_->Root()->childCount(), 1);

    tree_->show();
    EXPECT_TRUE(testsupport::WaitUntil([&] {
        return tree_->Root()->childCount() == 2 && ChildTexts(tree_->Selected()).contains("made");
    }));
}

TEST_F(DirTreeTest, SettersDoNotNavigateAndLinkBothWays)
{
    tree_->OpenPath(P("Data"));
    QTreeWidgetItem* node = tree_->Selected();
    // The setter stores the path alone: the selected node stays on Data, and the list linked
    // afterwards takes the stored path, not the node's.
    tree_->SetSelectedPath(P("empty"));
    EXPECT_EQ(tree_->Selected(), node);
    EXPECT_EQ(tree_->SelectedPath(), P("empty"));
    Link();
    EXPECT_EQ(list_->DirTree(), static_cast<TFbFileListPartner*>(tree_.get()));
    EXPECT_EQ(list_->Directory(), P("empty"));
}

// ---- folder operations ----

TEST_F(DirTreeTest, RenameRefusesInvalidNamesAndAsksBeforeRenaming)
{
    tree_->OpenPath(P("empty"));
    QTreeWidgetItem* node = tree_->Selected();
    // Edit stands for the end of label editing: it gets the typed text and does the checks, the
    // question and the rename.
    tree_->Edit(node, "a:b");
    EXPECT_EQ(ShownTexts(), (QStringList{"Error - Invalid Directory Name\ra:b"}));
    DialogService::ClearShown();
    tree_->Edit(node, "");
    EXPECT_TRUE(ShownTexts().isEmpty());  // a beep only

    DialogService::QueueAnswer(mrNo);
    tree_->Edit(node, "kept");
    EXPECT_EQ(ShownTexts(), (QStringList{"Do you want to rename the selected folder\r\r"
                                         "    From  : empty\r    To     : kept"}));
    EXPECT_TRUE(QFileInfo(P("empty")).isDir());

    DialogService::QueueAnswer(mrYes);
    tree_->Edit(node, "Empty");  // a case-only rename is a real one here
    EXPECT_TRUE(QFileInfo(P("Empty")).isDir());
    EXPECT_FALSE(QFileInfo(P("empty")).exists());
    EXPECT_EQ(tree_->MakePath(tree_->Selected()), P("Empty"));
}

TEST_F(DirTreeTest, RenameOntoAnExistingFolderFailsAndKeepsBoth)
{
    tree_->OpenPath(P("empty"));
    DialogService::QueueAnswer(mrYes);
    // Even a Yes must not merge the two: the target holds files, and both folders stay as they
    // were.
    tree_->Edit(tree_->Selected(), "Data");
    EXPECT_TRUE(QFileInfo(P("empty")).isDir());
    EXPECT_TRUE(QFileInfo(P("Data/a.txt")).isFile());
}

TEST_F(DirTreeTest, NewFolderOnRootVolumeAndFolder)
{
    tree_->setCurrentItem(tree_->Root());
    // A null node means the selected one. The root holds volumes, which cannot be made like
    // folders.
    EXPECT_FALSE(tree_->AddNewNode(nullptr, ""));
    EXPECT_EQ(ShownTexts(), (QStringList{"ERROR - Can't add drives"}));
    DialogService::ClearShown();

    // On a volume: "New Folder" in its root, opened, and its first rename asks nothing.
    tree_->setCurrentItem(Volume());
    EXPECT_TRUE(tree_->AddNewNode(nullptr, ""));
    EXPECT_TRUE(QFileInfo(P("New Folder")).isDir());
    EXPECT_EQ(tree_->MakePath(tree_->Selected()), P("New Folder"));
    // The naming mark lasts from the making of the folder to the end of its first edit. During it
    // the rename asks nothing, which is why no answer is queued here.
    EXPECT_TRUE(tree_->NewFolderNaming());
    tree_->Edit(tree_->Selected(), "Named");
    EXPECT_TRUE(QFileInfo(P("Named")).isDir());
    EXPECT_TRUE(ShownTexts().isEmpty());
    EXPECT_FALSE(tree_->NewFolderNaming());

    // On a folder, with a name; again is not made again and says nothing.
    tree_->OpenPath(P("Data"));
    EXPECT_TRUE(tree_->AddNewNode(tree_->Selected(), "Logs"));
    EXPECT_TRUE(QFileInfo(P("Data/Logs")).isDir());
    tree_->OpenPath(P("Data"));
    // An existing folder gives false in silence and a bad character gives false with a message, so
    // one text in the list accounts for both calls.
    EXPECT_FALSE(tree_->AddNewNode(tree_->Selected(), "Logs"));
    EXPECT_FALSE(tree_->AddNewNode(tree_->Selected(), "a;b"));
    EXPECT_EQ(ShownTexts(), (QStringList{"Folder Name contains invalid characters"}));
}

TEST_F(DirTreeTest, NewFolderInAnotherLanguageIsEditedAndNamingEnds)
{
    tree_->SetTvLanguage(lnGerman);
    tree_->ReLoad();
    tree_->OpenPath(P("Data"));
    // Read after the language is set, as the text changes with it; the check that it differs from
    // English keeps the case from passing for nothing.
    const QString name = esNewFolder;
    ASSERT_NE(name, "New Folder");
    EXPECT_TRUE(tree_->AddNewNode(nullptr, ""));
    EXPECT_TRUE(QFileInfo(P("Data/" + name)).isDir());
    // Editing started; its end (even unchanged) clears the naming mark.
    tree_->Edit(tree_->Selected(), name);
    EXPECT_FALSE(tree_->NewFolderNaming());
}

TEST_F(DirTreeTest, DeleteMovesTheFolderToTheTrashAndSelectsItsParent)
{
    Link();
    tree_->OpenPath(P("Data/Sub"));
    QTreeWidgetItem* sub = tree_->Selected();
    DialogService::QueueAnswer(mrYes);
    EXPECT_TRUE(tree_->DeleteNode(sub));
    EXPECT_FALSE(QFileInfo(P("Data/Sub")).exists());
    // The trash of the fixture, not the user's: what is moved there lands in Trash/files by the
    // freedesktop layout.
    EXPECT_TRUE(QFileInfo(trash_.path() + "/Trash/files/Sub").isDir());
    EXPECT_EQ(tree_->MakePath(tree_->Selected()), P("Data"));
    EXPECT_EQ(list_->Directory(), P("Data"));

    // Declined: nothing goes; a volume is never deleted.
    tree_->OpenPath(P("empty"));
    DialogService::QueueAnswer(mrNo);
    EXPECT_FALSE(tree_->DeleteNode(tree_->Selected()));
    EXPECT_TRUE(QFileInfo(P("empty")).isDir());
    EXPECT_FALSE(tree_->DeleteNode(Volume()));
}

TEST_F(DirTreeTest, DeleteOfAFolderGoneMeanwhileSaysNotFound)
{
    tree_->OpenPath(P("empty"));
    // Removed behind the tree's back. DeleteNode looks at the disk first, so the one text is its
    // report and no question comes.
    QDir().rmdir(P("empty"));
    EXPECT_FALSE(tree_->DeleteNode(tree_->Selected()));
    EXPECT_EQ(ShownTexts(), (QStringList{P("empty") + "not found"}));
}

TEST_F(DirTreeTest, CopyThenPasteTwiceAndCutThenPasteTwice)
{
    tree_->OpenPath(P("Data/Sub"));
    tree_->CutOrCopyNode(toCopy);
    EXPECT_TRUE(tree_->ClipPending());
    tree_->OpenPath(P("empty"));
    tree_->PasteNode();
    // The pending mark goes out with the paste, but the path and the mode are kept, which makes
    // the second paste possible.
    EXPECT_FALSE(tree_->ClipPending());
    EXPECT_TRUE(QFileInfo(P("empty/Sub/deep")).isDir());
    EXPECT_EQ(tree_->DestPath(), P("empty/"));
    // The copy stays ready for a second paste elsewhere.
    tree_->OpenPath(P("data"));
    tree_->PasteNode();
    EXPECT_TRUE(QFileInfo(P("data/Sub/deep")).isDir());
    EXPECT_TRUE(ShownTexts().isEmpty());

    tree_->OpenPath(P("data/Sub"));
    tree_->CutOrCopyNode(toMove);
    tree_->OpenPath(P("Data"));
    DialogService::QueueAnswer(mrCancel);  // the merge question: nothing replaced
    tree_->PasteNode();
    DialogService::ClearShown();
    tree_->OpenPath(P("empty/Sub"));
    tree_->PasteNode();
    // The cancelled paste spent nothing: the cut still holds data/Sub and is carried out here, one
    // level deeper because empty/Sub is the target.
    EXPECT_TRUE(QFileInfo(P("empty/Sub/Sub/deep")).isDir());
    EXPECT_FALSE(QFileInfo(P("data/Sub")).exists());
    DialogService::ClearShown();
    tree_->OpenPath(P("Data"));
    tree_->PasteNode();  // the source has moved
    EXPECT_EQ(ShownTexts().last(), "File operation failed");
}

TEST_F(DirTreeTest, PasteOrDropIntoItselfIsRefusedAndTheSourceStays)
{
    tree_->OpenPath(P("Data"));
    tree_->CutOrCopyNode(toMove);
    tree_->OpenPath(P("Data/Sub"));
    tree_->PasteNode();
    // Moving Data into Data/Sub would put it inside itself, so nothing may be touched before the
    // refusal.
    EXPECT_EQ(ShownTexts(), (QStringList{"File operation failed"}));
    EXPECT_TRUE(QFileInfo(P("Data/Sub/deep")).isDir());
    EXPECT_FALSE(QFileInfo(P("Data/Sub/Data")).exists());

    // Dragging Data over its own sub-folder is not accepted.
    tree_->OpenPath(P("Data/Sub"));
    QTreeWidgetItem* sub = tree_->Selected();
    QTreeWidgetItem* data = sub->parent();
    tree_->scrollToItem(data);
    const QPoint from = tree_->NodePoint(data);
    tree_->StartNodeDrag(Qt::NoModifier, from.x(), from.y());
    tree_->DragStarted();  // the mouse moved past the threshold
    // Starts as true, so the refusal has to come from the handler.
    bool accept = true;
    const QPoint to = tree_->NodePoint(sub);
    tree_->DragOver(tree_.get(), to.x(), to.y(), accept);
    EXPECT_FALSE(accept);
    tree_->DragOver(tree_.get(), from.x(), from.y(), accept);  // onto itself
    EXPECT_FALSE(accept);
}

TEST_F(DirTreeTest, DropsFromTheTreeMoveOrCopyByCtrl)
{
    tree_->OpenPath(P("Data/Sub"));
    QTreeWidgetItem* sub = tree_->Selected();
    QPoint p = tree_->NodePoint(sub);
    // The node under the point is the one dragged; it stays so while the selection moves on to the
    // target below.
    tree_->StartNodeDrag(Qt::ControlModifier, p.x(), p.y());
    tree_->DragStarted();  // the mouse moved past the threshold
    ::DragOperation = toCopy;  // what the drag start sets from Ctrl
    tree_->OpenPath(P("empty"));
    QTreeWidgetItem* empty = tree_->Selected();
    // Opening branches shifts the rows, so the point is taken after the target is selected.
    p = tree_->NodePoint(empty);
    bool accept = false;
    tree_->DragOver(tree_.get(), p.x(), p.y(), accept);
    EXPECT_TRUE(accept);
    tree_->DragDrop(tree_.get(), p.x(), p.y());
    EXPECT_TRUE(QFileInfo(P("empty/Sub/deep")).isDir());
    EXPECT_TRUE(QFileInfo(P("Data/Sub/deep")).isDir());

    tree_->OpenPath(P("Data/Sub"));
    p = tree_->NodePoint(tree_->Selected());
    tree_->StartNodeDrag(Qt::NoModifier, p.x(), p.y());
    tree_->DragStarted();  // the mouse moved past the threshold
    ::DragOperation = toMove;
    tree_->OpenPath(P("data"));
    p = tree_->NodePoint(tree_->Selected());
    tree_->DragDrop(tree_.get(), p.x(), p.y());
    EXPECT_TRUE(QFileInfo(P("data/Sub/deep")).isDir());
    // With toMove the same kind of drop takes the source away, where the copy above left it.
    EXPECT_FALSE(QFileInfo(P("Data/Sub")).exists());
}

TEST_F(DirTreeTest, DropsFromTheListCopyFilesAndSkipFolders)
{
    Link();
    tree_->OpenPath(P("Data"));
    list_->SetDirectory(P("Data"));
    // Rows: " Up one level", "Sub", "a.txt", "b.csv".
    auto select = [&](std::initializer_list<int> rows) {
        // Earlier rows are cleared so that each call leaves just the given rows selected, whole
        // rows and not single cells.
        list_->selectionModel()->clearSelection();
        for (int r : rows)
            list_->selectionModel()->select(list_->model()->index(r, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    tree_->OpenPath(P("empty"));
    const QPoint p = tree_->NodePoint(tree_->Selected());
    // Row 1 is the folder Sub. Folders are not taken from the list, so this selection counts as no
    // files.
    select({1});
    tree_->DragDrop(list_.get(), p.x(), p.y());
    EXPECT_EQ(ShownTexts(), (QStringList{"No file(s) selected"}));

    list_->SetDirectory(P("Data"));
    select({1, 2, 3});
    ::DragOperation = toCopy;
    tree_->OpenPath(P("empty"));
    // Walking the tree left the list and its selection alone; it is the drop that reads them and
    // then takes the list to the target, as its directory below shows.
    tree_->DragDrop(list_.get(), p.x(), p.y());
    EXPECT_TRUE(QFileInfo(P("empty/a.txt")).isFile());
    EXPECT_TRUE(QFileInfo(P("empty/b.csv")).isFile());
    EXPECT_FALSE(QFileInfo(P("empty/Sub")).exists());
    EXPECT_TRUE(QFileInfo(P("Data/a.txt")).isFile());
    EXPECT_EQ(list_->Directory(), P("empty/"));

    // A folder named like a dropped file stands in the way: refused, never filled.
    QDir().mkpath(P("data/b.csv"));
    list_->SetDirectory(P("Data"));
    select({3});
    tree_->OpenPath(P("data"));
    const QPoint q = tree_->NodePoint(tree_->Selected());
    DialogService::ClearShown();
    tree_->DragDrop(list_.get(), q.x(), q.y());
    // A plain copy into an existing folder would put the file inside it; that path must stay free.
    EXPECT_FALSE(QFileInfo::exists(P("data/b.csv/b.csv")));
    ASSERT_EQ(ShownTexts().size(), 1);
    EXPECT_TRUE(ShownTexts()[0].contains("a folder of that name is in the way"));
}

TEST_F(DirTreeTest, TreeSizeTexts)
{
    struct Case {
        const char* folder;
        qint64 bytes;
        QString expected;
    };
    // The figure in brackets is a rounded reading of the byte count: 500 bytes are lifted to 1.00
    // KB, and 112,640,000 / 1,048,576 gives 107.42 MB.
    const Case cases[] = {
        {"s0", 0, "===== TREE SIZE =====\r\rFolder \"s0\"\rand all its Sub-Folders \r =  0 Bytes\r"
                  "     (i.e. 0.00 KB )"},
        {"s500", 500, "===== TREE SIZE =====\r\rFolder \"s500\"\rand all its Sub-Folders \r =  "
                      "500 Bytes\r     (i.e. 1.00 KB )"},
        {"sbig", 110000 * 1024LL, "===== TREE SIZE =====\r\rFolder \"sbig\"\rand all its "
                                  "Sub-Folders \r =  112,640,000 Bytes\r     (i.e. 107.42 MB )"},
    };
    for (const Case& c : cases) {
        QDir().mkpath(P(QString(c.folder) + "/in"));
        if (c.bytes > 0) {
            QFile f(P(QString(c.folder) + "/in/blob"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_TRUE(f.resize(c.bytes));  // sparse: the size counts, not the blocks
        }
        // A link to a folder is never followed.
        QFile::link(root_, P(QString(c.folder) + "/in/up"));
        // The folder was made after the fixture's first load, so a reload makes sure that it can
        // be walked to.
        tree_->ReLoad();
        tree_->OpenPath(P(c.folder));
        DialogService::ClearShown();
        EXPECT_EQ(tree_->GetTreeSize(), double(c.bytes));
        EXPECT_EQ(ShownTexts(), (QStringList{c.expected}));
    }
    tree_->setCurrentItem(Volume());
    tree_->GetTreeSize();
    EXPECT_TRUE(DialogService::Shown().back().text.contains("\r\rDrive " + root_ + "\r"));
}

TEST_F(DirTreeTest, FolderContentsListsFilesAndOkChoosesOne)
{
    std::vector<QString> chosen;
    tree_->OnFileChange = [&](QObject*, const QString& f) { chosen.push_back(f); };
    tree_->OpenPath(P("Data"));
    tree_->SHowFolderContents();
    ASSERT_NE(tree_->ContentsForm(), nullptr);
    // A folder's title shows its last name behind "../"; a volume's, further down, shows the whole
    // root.
    EXPECT_EQ(tree_->ContentsForm()->windowTitle(), "Files in \" ../Data \"");
    QListWidget* list = tree_->ContentsList();
    // Sub is left out: the dialog holds files, two of them here.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "a.txt");
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(list->toolTip(), "LeftClick - Select\rDblClick  - Open");

    QString opened;
    SetDesktopOpenerForTests([&](const QString& p) { opened = p; return true; });
    list->setCurrentRow(1);
    tree_->FileViewDblClick();
    EXPECT_EQ(opened, P("Data/b.csv"));

    // Selecting a row, opening it and pressing OK together tell of one chosen file; OK also closes
    // the form and clears its pointer.
    tree_->OKBtnClick();
    EXPECT_EQ(tree_->SelectedFile(), P("Data/b.csv"));
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(tree_->ContentsForm(), nullptr);
    EXPECT_EQ(tree_->MakePath(tree_->Selected()), P("Data"));

    tree_->setCurrentItem(Volume());
    // Making a node current does not store its path, so the path is set too.
    tree_->SetSelectedPath(root_);
    tree_->SHowFolderContents();
    EXPECT_EQ(tree_->ContentsForm()->windowTitle(), "Files in \" " + root_ + " \"");
    EXPECT_EQ(tree_->ContentsList()->count(), 1);  // f.txt
}

TEST_F(DirTreeTest, NetworkItemsSayNotSupported)
{
    DialogService::QueueModal([](QDialog* d) {
        // The handler runs in place of the user and fills the dialog in through the object name of
        // its field.
        d->findChild<QLineEdit*>("PathEdit")->setText("//server/share");
        return int(mrOk);
    });
    tree_->ConnectNetResource(nullptr);
    ASSERT_NE(tree_->NetPathDlg(), nullptr);
    EXPECT_EQ(tree_->NetPathDlg()->NetPath(), "//server/share");
    // The path dialog itself is the first entry and the refusal the second.
    ASSERT_EQ(DialogService::Shown().size(), 2u);
    EXPECT_TRUE(DialogService::Shown()[1].text.contains("not supported on this system"));
    const int rootChildren = tree_->Root()->childCount();
    tree_->DisConnectNetResource(nullptr);
    EXPECT_TRUE(DialogService::Shown().back().text.contains("not supported on this system"));
    EXPECT_EQ(tree_->Root()->childCount(), rootChildren);
    // Cancel connects nothing and says nothing.
    DialogService::ClearShown();
    tree_->ConnectNetResource(nullptr);
    // With no answer queued the dialog ends as cancelled, and the one entry is the dialog itself.
    EXPECT_EQ(DialogService::Shown().size(), 1u);
}

// ---- the context menu ----

TEST_F(DirTreeTest, MenuItemsAndEnabledStatesBySelection)
{
    TFbDirTree21PopUp* menu = tree_->DirTreePopUp();
    QStringList names;
    int separators = 0;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            ++separators;
        else
            names << a->objectName() + "=" + a->data().toString() + ":" + a->text();
    }
    EXPECT_EQ(separators, 4);
    EXPECT_EQ(names, (QStringList{
                         "AddNode=1:&New Folder", "EditNode=2:&Rename Folder",
                         "DelNode=3:&Delete Folder", "CutNode=4:Cu&t", "CopyNode=5:&Copy",
                         "PasteNode=6:&Paste", "GetTreeSize=7:Tree &Size",
                         "ShowFolderContents=8:&Folder Contents",
                         "ConnectNetResource=9:&Map Network Drive ...",
                         "DisConnectNetResource=10:Dis&Connect Network Drive",
                         "ItemProperty=11:&Property"}));
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) {
            EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
        }

    // One digit for each item in menu order. "11111011111" therefore has the sixth, PasteNode,
    // switched off, and "00000000110" leaves the two network items.
    auto enabled = [&] {
        QString s;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                s += a->isEnabled() ? '1' : '0';
        return s;
    };
    struct Case {
        const char* what;
        std::function<void()> select;
        const char* states;  // in item order
    };
    const Case cases[] = {
        {"root", [&] { tree_->setCurrentItem(tree_->Root()); }, "00000000110"},
        {"volume", [&] { tree_->setCurrentItem(Volume()); }, "10000011111"},
        {"folder", [&] { tree_->OpenPath(P("Data")); }, "11111011111"},
        {"folder, clip", [&] { tree_->OpenPath(P("Data")); tree_->CutOrCopyNode(toCopy); }, "11111111111"},
        {"after paste", [&] { tree_->OpenPath(P("empty")); tree_->PasteNode(); tree_->OpenPath(P("data")); }, "11111011111"},
    };
    // The rows build on each other: the fourth takes a folder and so enables Paste, the fifth
    // pastes it and Paste goes off again.
    for (const Case& c : cases) {
        c.select();
        menu->Popup(100, 50);
        EXPECT_EQ(enabled(), QString(c.states)) << c.what;
        // The menu opens ten pixels right of and below the given point: (100, 50) becomes (110,
        // 60).
        EXPECT_EQ(menu->LastPopupPoint(), QPoint(110, 60));
        menu->hide();
    }
}

TEST_F(DirTreeTest, MenuActsByTagAndFollowsTheLanguage)
{
    tree_->OpenPath(P("Data"));
    tree_->DirTreePopUp()->ItemOnClick(tree_->DirTreePopUp()->Item("CopyNode"));
    EXPECT_TRUE(tree_->ClipPending());
    EXPECT_EQ(tree_->ClipPath(), P("Data/"));
    tree_->DirTreePopUp()->ItemOnClick(tree_->DirTreePopUp()->Item("GetTreeSize"));
    EXPECT_TRUE(DialogService::Shown().back().text.startsWith("===== TREE SIZE"));

    TFbDirTree21PopUp* before = tree_->DirTreePopUp();
    tree_->SetTvLanguage(lnGerman);
    // The language change makes a new menu, so a pointer or item taken before must not be used
    // after.
    EXPECT_NE(tree_->DirTreePopUp(), before);
    EXPECT_EQ(tree_->DirTreePopUp()->Item("AddNode")->text(),
              LoadFbString(lnGerman, TFbMsgId::TvItemID_0));
}

// In every language, each key of a context menu reaches one command: no two items of the file
// list's menu, or of the folder tree's, share their key, except two that share it in English too
// (where Qt then cycles between them). A menu that is not the top one (Send To's) has no keys.
TEST(FileMenusInEveryLanguage, EachKeyReachesOneCommand)
{
    QWidget page;
    auto* tree = new TFbDirTree21(&page);
    auto* list = new TFbFilelistView28(&page);
    // The items of a menu by object name, with their keys.
    using Keys = std::vector<std::pair<QString, QKeySequence>>;
    const auto keysOf = [](const QMenu* menu) {
        Keys keys;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                keys.emplace_back(a->objectName(), QKeySequence::mnemonic(a->text()));
        return keys;
    };
    // Gives each pair of items with the same key as "first/second" with that key; items without a
    // key are passed over, and the loop below checks for those itself.
    const auto shared = [](const Keys& keys) {
        std::set<std::pair<QString, QString>> pairs;
        for (std::size_t i = 0; i < keys.size(); ++i)
            for (std::size_t j = i + 1; j < keys.size(); ++j)
                if (!keys[i].second.isEmpty() && keys[i].second == keys[j].second)
                    pairs.insert({keys[i].first + "/" + keys[j].first, keys[i].second.toString()});
        return pairs;
    };
    std::set<std::pair<QString, QString>> englishTree, englishList;
    // English has to come first in the loop, so that its shared pairs are known before another
    // language is judged by them.
    for (int lang = lnEnglish; lang <= lnTurkish; ++lang) {
        tree->SetTvLanguage(TLanguage(lang));
        list->SetLanguage(TLanguage(lang));
        const Keys treeKeys = keysOf(tree->DirTreePopUp());
        const Keys listKeys = keysOf(list->PopUpMenu());
        if (lang == lnEnglish) {
            englishTree = shared(treeKeys);
            englishList = shared(listKeys);
        }
        SCOPED_TRACE(FbRecordName(TLanguage(lang), TFbMsgId::ColIdName).toStdString());
        for (const auto& [menu, keys, english] :
             {std::tuple {"tree", treeKeys, englishTree}, std::tuple {"list", listKeys, englishList}}) {
            // English excuses a clash only for the same two items on the same key; the same pair
            // on another letter still fails.
            for (const auto& [items, key] : shared(keys))
                EXPECT_TRUE(english.count({items, key}) == 1)
                    << menu << " menu: " << items.toStdString() << " share " << key.toStdString();
            for (const auto& [name, key] : keys)
                EXPECT_FALSE(key.isEmpty()) << menu << " menu: " << name.toStdString() << " has no key";
        }
    }
}

// ---- the map-network-drive dialog ----

TEST(NetPathDlgTest, FormLettersCancelAndBrowse)
{
    // Declared before the dialog object, so the scripting covers its whole life.
    ScriptedDialogs script;
    TNetPathDlg dlg;
    EXPECT_EQ(dlg.Form()->windowTitle(), "Map Network Drive");
    EXPECT_EQ(dlg.DrvLetter(), "A:");
    ASSERT_EQ(dlg.DriveList().size(), 26);
    EXPECT_EQ(dlg.DriveList().front(), "A:");
    EXPECT_EQ(dlg.DriveList().back(), "Z:");
    EXPECT_EQ(dlg.DriveCombo()->count(), 26);
    EXPECT_TRUE(dlg.ReconnectCheck()->isChecked());
    EXPECT_EQ(dlg.ReconnectCheck()->text(), "Reconnect at logon");

    DialogService::QueueModal([](QDialog*) { return int(mrCancel); });
    EXPECT_FALSE(dlg.Execute());

    QTemporaryDir share;
    // The folder dialog opens from inside the click on Browse, while this one still runs, so its
    // answer is queued before that click.
    DialogService::QueueModal([&](QDialog* d) {
        // Browse shows the folder dialog, which answers with a folder.
        DialogService::QueueModal([&](QDialog* browse) {
            static_cast<QFileDialog*>(browse)->selectFile(share.path());
            return int(mrOk);
        });
        d->findChild<QComboBox*>("DriveCombo")->setEditText("K:");
        d->findChild<QPushButton*>("BrowseBtn")->click();
        d->findChild<QCheckBox*>("ReconnectCheck")->setChecked(false);
        d->findChild<QPushButton*>("OKBtn")->click();
        // The OK button sets the dialog's own result, which is passed back so that Execute sees
        // what the button did.
        return d->result();
    });
    EXPECT_TRUE(dlg.Execute());
    EXPECT_EQ(dlg.NetPath(), share.path());
    EXPECT_EQ(dlg.DrvLetter(), "K:");
    EXPECT_FALSE(dlg.Reconnect());
}

} // namespace

namespace {

// The parameter window's Folder page: the tree above the list, with the window's settings.
TEST_F(DirTreeTest, FolderPageSettingsEndToEnd)
{
    QWidget page;
    // The widgets belong to the page through their parent, which deletes them.
    auto* layout = new QVBoxLayout(&page);
    auto* tree = new TFbDirTree21(&page);
    auto* list = new TFbFilelistView28(&page);
    tree->SetFolderType(TFileType{ftReadOnly, ftArchive});
    tree->SetFileList(list);
    tree->SetTvLanguage(lnEnglish);
    tree->SetIndent(19);
    tree->setAutoFillBackground(true);  // ParentColor false
    tree->setFocusPolicy(Qt::StrongFocus);  // TabStop true
    tree->setMinimumSize(233, 357);
    layout->addWidget(tree);
    layout->addWidget(list, 1);
    list->SetMask("*.txt;*.xls;*.xlsx;*.csv");
    list->ShortCuts().Actions = {vaView, vaSelectAll, vaRename, vaFindFile, vaRefresh};
    list->SetPopUpMenuEnabled(false);
    // Comes after the settings, so that the first load already uses the filter and the link.
    tree->Loaded();
    EXPECT_EQ(list->DirTree(), static_cast<TFbFileListPartner*>(tree));
    EXPECT_EQ(tree->Indent(), 19);
    EXPECT_FALSE(tree->HideSelection());

    // A folder chosen with the mouse, its files shown.
    tree->OpenPath(P("Data"));
    const QPoint p = tree->NodePoint(tree->Selected());
    tree->MouseDown(Qt::LeftButton, Qt::NoModifier, p.x(), p.y());
    ASSERT_EQ(list->Directory(), P("Data"));
    QStringList captions;
    for (int i = 0; i < list->Count(); ++i)
        captions << list->Items(i).Caption;
    EXPECT_EQ(captions, (QStringList{" Up one level", "Sub", "a.txt", "b.csv"}));

    // A file renamed with F2, and deleted through the menu's command (Del is not among the
    // page's actions).
    list->SetItemFocused(2);
    list->KeyDown(Qt::Key_F2, Qt::NoModifier);
    ASSERT_TRUE(list->IsEditing());
    list->Edit(list->EditingRow(), "renamed.txt");
    EXPECT_TRUE(QFileInfo::exists(P("Data/renamed.txt")));
    list->KeyDown(Qt::Key_Delete, Qt::NoModifier);
    EXPECT_TRUE(QFileInfo::exists(P("Data/renamed.txt")));  // Delete is not among the actions
    // The new name may sort elsewhere, so the row is sought by its caption.
    for (int i = 0; i < list->Count(); ++i)
        if (list->Items(i).Caption == "renamed.txt")
            list->SetItemFocused(i);
    DialogService::QueueAnswer(mrYes);
    list->DeleteItems();
    EXPECT_FALSE(QFileInfo::exists(P("Data/renamed.txt")));
    EXPECT_EQ(tree->MakePath(tree->Selected()), P("Data"));
}

} // namespace

namespace {

// In-place editing as the user does it: the editor's text, then Enter.
void TypeIntoEditor(QWidget* view, const QString& text)
{
    auto* editor = view->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
    // Turns null when the view destroys the editor, which is what the wait below watches for.
    QPointer<QLineEdit> closing(editor);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &enter);
    // The view commits and closes its editor through queued calls: on a busy machine a fixed
    // pause can end before they have run, so wait for the editor to be gone.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return closing.isNull(); }, 5000));
    testsupport::Pump(10);
}

TEST_F(DirTreeTest, InPlaceEditingEndsInTheRename)
{
    tree_->show();
    tree_->OpenPath(P("empty"));
    // Queued first, since the rename question comes up as soon as Enter ends the edit.
    DialogService::QueueAnswer(mrYes);
    tree_->KeyUp(Qt::Key_F2, Qt::NoModifier);
    TypeIntoEditor(tree_.get(), "typed");
    EXPECT_TRUE(QFileInfo(P("typed")).isDir());
    EXPECT_EQ(tree_->MakePath(tree_->Selected()), P("typed"));
    // A volume is never edited.
    tree_->setCurrentItem(Volume());
    tree_->KeyUp(Qt::Key_F2, Qt::NoModifier);
    EXPECT_EQ(tree_->findChild<QLineEdit*>(), nullptr);
}

TEST_F(DirTreeTest, ListNewFolderNamedInPlace)
{
    Link();
    list_->show();
    list_->SetDirectory(P("Data"));
    // Makes the folder under its default name and opens the editor on it; Enter then renames it on
    // disk, so the default name must be gone afterwards.
    list_->NewFolder();
    TypeIntoEditor(list_.get(), "Named");
    EXPECT_TRUE(QFileInfo(P("Data/Named")).isDir());
    EXPECT_FALSE(QFileInfo::exists(P("Data/New Folder")));
    EXPECT_FALSE(list_->IsEditing());
    // The tree follows the folder rename.
    EXPECT_TRUE(ChildTexts(tree_->Selected()).contains("Named"));
}

} // namespace

namespace {

// A folder nobody may write into, the superuser included (the immutable mark), so that the
// system's refusals can be seen. False when it cannot be made so.
bool MakeUnwritable(const QString& folder)
{
    // Permission bits stop an ordinary user but not root, for whom the immutable attribute is set;
    // chattr fails where the file system lacks it, and the caller then skips. The bits go first,
    // as an immutable folder would refuse the change.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    if (geteuid() != 0)
        return true;
    return QProcess::execute("chattr", {"+i", folder}) == 0;
}

void MakeWritable(const QString& folder)
{
    // The attribute has to go before the permissions can be changed back.
    if (geteuid() == 0)
        QProcess::execute("chattr", {"-i", folder});
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(DirTreeTest, RefusalsOfTheSystemAreReportedAndChangeNothing)
{
    QDir().mkdir(P("locked"));
    QDir().mkdir(P("locked/inner"));
    if (!MakeUnwritable(P("locked")))
        GTEST_SKIP() << "no folder can be made unwritable here";

    // Paste into it: the platform says why, the tree says the operation failed.
    tree_->OpenPath(P("Data/Sub"));
    tree_->CutOrCopyNode(toMove);
    tree_->OpenPath(P("locked"));
    tree_->PasteNode();
    EXPECT_EQ(DialogService::Shown().size(), 2u);
    EXPECT_EQ(ShownTexts().last(), "File operation failed");
    EXPECT_TRUE(QFileInfo(P("Data/Sub/deep")).isDir());
    EXPECT_FALSE(QFileInfo::exists(P("locked/Sub")));

    // A new folder in it.
    DialogService::ClearShown();
    EXPECT_FALSE(tree_->AddNewNode(tree_->Selected(), "x"));
    ASSERT_EQ(DialogService::Shown().size(), 1u);
    EXPECT_TRUE(ShownTexts()[0].startsWith("Cannot make the folder \"x\""));

    // A rename inside it.
    tree_->OpenPath(P("locked/inner"));
    DialogService::ClearShown();
    DialogService::QueueAnswer(mrYes);
    tree_->Edit(tree_->Selected(), "outer");
    EXPECT_EQ(DialogService::Shown().size(), 2u);  // the question, then the refusal
    EXPECT_TRUE(QFileInfo(P("locked/inner")).isDir());
    // A folder left unwritable could not be emptied when the temporary directory is removed.
    MakeWritable(P("locked"));
}

TEST_F(DirTreeTest, PasteOfASourceGoneMeanwhileFails)
{
    tree_->OpenPath(P("empty"));
    // Taking a folder does not keep its content, so a source removed afterwards makes the paste
    // fail and leaves nothing behind in the target.
    tree_->CutOrCopyNode(toCopy);
    QDir().rmdir(P("empty"));
    tree_->OpenPath(P("data"));
    tree_->PasteNode();
    EXPECT_EQ(ShownTexts().last(), "File operation failed");
    EXPECT_FALSE(QFileInfo::exists(P("data/empty")));
}

} // namespace

namespace {

TEST_F(DirTreeTest, KeysOfTheTree)
{
    std::vector<int> keyUps;
    tree_->OnKeyUp = [&](QObject*, int key, Qt::KeyboardModifiers) { keyUps.push_back(key); };
    tree_->OpenPath(P("Data/Sub"));
    tree_->KeyUp(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);  // Ctrl whatever else is held
    EXPECT_TRUE(tree_->ClipPending());
    EXPECT_EQ(tree_->ClipOperation(), int(toCopy));
    tree_->KeyUp(Qt::Key_X, Qt::ControlModifier);
    // The later key replaces the operation taken by the earlier one, so the paste below moves the
    // folder.
    EXPECT_EQ(tree_->ClipOperation(), int(toMove));
    tree_->OpenPath(P("empty"));
    tree_->KeyUp(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(QFileInfo(P("empty/Sub/deep")).isDir());
    EXPECT_FALSE(tree_->ClipPending());
    // F2 only without shift keys.
    tree_->KeyUp(Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(tree_->findChild<QLineEdit*>(), nullptr);
    tree_->KeyUp(Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(QFileInfo(P("empty/New Folder")).isDir());
    // Ends the naming of the new folder, so that Alt+Enter acts on a finished name.
    tree_->Edit(tree_->Selected(), "New Folder");
    DialogService::ClearShown();
    tree_->KeyUp(Qt::Key_Return, Qt::AltModifier);
    ASSERT_EQ(DialogService::Shown().size(), 1u);
    EXPECT_EQ(DialogService::Shown()[0].caption, "New Folder Properties");
    // Only navigation keys reach OnKeyUp.
    EXPECT_TRUE(keyUps.empty());
    tree_->KeyUp(Qt::Key_Left, Qt::NoModifier);
    EXPECT_EQ(keyUps, std::vector<int>{Qt::Key_Left});
}

TEST_F(DirTreeTest, MenuCanBeSwitchedOffAndLanguageFollowsTheSystem)
{
    tree_->SetPopUpMenuEnabled(false);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
    // Item views get their context events at the viewport, so the event is sent there, once with
    // the menu off and once with it on.
    QCoreApplication::sendEvent(tree_->viewport(), &event);
    EXPECT_FALSE(tree_->DirTreePopUp()->isVisible());
    tree_->SetPopUpMenuEnabled(true);
    QCoreApplication::sendEvent(tree_->viewport(), &event);
    EXPECT_TRUE(tree_->DirTreePopUp()->isVisible());
    EXPECT_EQ(tree_->DirTreePopUp()->LastPopupPoint(), QPoint(15, 15));
    tree_->DirTreePopUp()->hide();
    tree_->SetTvLanguage(lnSysDefault);
    // The getter gives what ResolveLanguage makes of the system default.
    EXPECT_EQ(tree_->Language(), ResolveLanguage(lnSysDefault));
}

} // namespace

namespace {

TEST_F(DirTreeTest, WithoutWatchesTheTreeWorksAndSaysNothing)
{
    // One watch is too few for this tree, so the notifier gives up. The limit is set on the class
    // and not on one watcher; 0 lifts it again before the checks.
    FolderWatcher::SetWatchLimitForTests(1);
    tree_->ReLoad();
    tree_->OpenPath(P("Data/Sub"));
    FolderWatcher::SetWatchLimitForTests(0);
    // Lifting the limit does not bring the watch back by itself; the F5 further down does.
    EXPECT_FALSE(tree_->Notifier()->Active());
    EXPECT_EQ(tree_->SelectedPath(), P("Data/Sub/"));
    EXPECT_TRUE(DialogService::Shown().empty());
    // F5 still rebuilds it.
    QDir().mkdir(P("Data/Sub/fresh"));
    tree_->KeyUp(Qt::Key_F5, Qt::NoModifier);
    EXPECT_TRUE(ChildTexts(tree_->Selected()).contains("fresh"));
    EXPECT_TRUE(tree_->Notifier()->Active());  // room again after the limit went
}

} // namespace

namespace {

TEST_F(DirTreeTest, FolderRemovedWhileShownReloadsTheTreeAndEmptiesTheList)
{
    tree_->show();
    Link();
    tree_->OpenPath(P("Data/Sub"));
    // OpenPath leaves the list alone; the press brings it to the folder that is about to go.
    Click(tree_->Selected());
    ASSERT_EQ(list_->Directory(), P("Data/Sub"));
    // rm takes "deep" first and then the folder, so several notices can follow one another.
    ASSERT_EQ(QProcess::execute("rm", {"-r", P("Data/Sub")}), 0);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return list_->Count() == 0; }));
    testsupport::Pump(200);  // the notices that follow change nothing more
    EXPECT_EQ(list_->Count(), 0);
    // The list's own "not found" and nothing else; a burst of notices is one rebuild.
    ASSERT_FALSE(DialogService::Shown().empty());
    for (const ShownDialog& d : DialogService::Shown())
        EXPECT_TRUE(d.text.endsWith("not found")) << d.text.toStdString();
    // Rebuilt: the root open, nothing below the volume loaded, since the folder cannot be opened.
    EXPECT_TRUE(tree_->Root()->isExpanded());
    EXPECT_EQ(Volume()->childCount(), 0);
}

} // namespace

namespace {

// What Cut or Copy took is what Paste pastes, whatever was clicked or walked to since: a press
// only prepares a drag. Cut or copy Data/Sub, click another folder (and walk with the keys to
// "empty"), paste.
TEST_F(DirTreeTest, PastePastesWhatWasTakenWhateverWasClickedSince)
{
    const auto press = [&](int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent down(QEvent::KeyPress, key, mods);
        QKeyEvent up(QEvent::KeyRelease, key, mods);
        // A full press and release through Qt, because the view moves the current node on the
        // press and the tree's KeyUp acts on the release.
        QCoreApplication::sendEvent(tree_.get(), &down);
        QCoreApplication::sendEvent(tree_.get(), &up);
    };
    struct Case {
        const char* what;
        int takeKey;     // Ctrl+X or Ctrl+C
        bool walkKeys;   // click "data", then walk to "empty" with the keys
    } cases[] = {
        {"cut, click, paste", Qt::Key_X, false},
        {"cut, click, keys, paste", Qt::Key_X, true},
        {"copy, click, paste", Qt::Key_C, false},
        {"copy, click, keys, paste", Qt::Key_C, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before left a folder in "empty" and, after a cut, no Data/Sub, so both are put
        // back and the nodes read again.
        QDir(P("empty")).removeRecursively();
        QDir().mkpath(P("empty"));
        QDir().mkpath(P("Data/Sub/deep"));
        tree_->ReLoad();
        tree_->OpenPath(P("Data/Sub"));
        press(c.takeKey, Qt::ControlModifier);
        tree_->OpenPath(P("empty"));
        QTreeWidgetItem* empty = tree_->Selected();
        if (c.walkKeys) {
            tree_->OpenPath(P("data"));
            Click(tree_->Selected());
            // "empty" sorts after "data": down until it is reached.
            for (int i = 0; i < 20 && tree_->currentItem() != empty; ++i)
                press(Qt::Key_Down);
            // The loop gives up after 20 presses; this tells a walk that missed from a paste that
            // failed.
            ASSERT_EQ(tree_->currentItem(), empty);
        } else {
            Click(empty);
        }
        ASSERT_EQ(tree_->SelectedPath(), P("empty"));
        DialogService::ClearShown();
        press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join("|").toStdString();
        EXPECT_TRUE(QFileInfo(P("empty/Sub/deep")).isDir());
        // The source is gone after a cut and still there after a copy.
        EXPECT_EQ(QFileInfo(P("Data/Sub")).exists(), c.takeKey == Qt::Key_C);
        EXPECT_TRUE(QFileInfo(P("data")).isDir());  // the folder clicked on stays where it was
        EXPECT_FALSE(QFileInfo(P("empty/data")).exists());
        EXPECT_FALSE(QFileInfo(P("empty/empty")).exists());
    }
}

} // namespace

namespace {

// Each control's Cut or Copy carries its own mode: a cut taken in one control and never pasted
// does not turn the other control's copy into a move.
TEST_F(DirTreeTest, EachControlPastesByItsOwnMode)
{
    Link();
    const auto selectInList = [&](const QString& caption) {
        list_->selectionModel()->clearSelection();
        // Found by caption, as rows differ from folder to folder; an absent caption gives -1 and
        // ends the helper.
        const int row = int(ListCaptions().indexOf(caption));
        ASSERT_GE(row, 0);
        list_->selectionModel()->select(list_->model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    // Copy a.txt in the list, cut Data/Sub in the tree, paste in the list.
    list_->SetDirectory(P("Data"));
    selectInList("a.txt");
    // The argument is the mode: 0 copies here and 2, in the second half, cuts.
    list_->CutCopy(0);
    tree_->OpenPath(P("Data/Sub"));
    tree_->KeyUp(Qt::Key_X, Qt::ControlModifier);
    list_->SetDirectory(P("empty"));
    // The tree's cut is the newer one, yet the list pastes its own copy: a.txt stays in Data and
    // Data/Sub is not moved.
    list_->Paste();
    EXPECT_TRUE(QFileInfo::exists(P("empty/a.txt")));
    EXPECT_TRUE(QFileInfo::exists(P("Data/a.txt")));
    EXPECT_TRUE(QFileInfo(P("Data/Sub/deep")).isDir());

    // Copy Data/Sub in the tree, cut b.csv in the list, paste in the tree.
    tree_->OpenPath(P("Data/Sub"));
    tree_->KeyUp(Qt::Key_C, Qt::ControlModifier);
    list_->SetDirectory(P("Data"));
    selectInList("b.csv");
    list_->CutCopy(2);
    tree_->OpenPath(P("empty"));
    tree_->KeyUp(Qt::Key_V, Qt::ControlModifier);
    // The other way round: the tree copies although the list cut later, and b.csv, cut but not
    // pasted, stays in place.
    EXPECT_TRUE(QFileInfo(P("empty/Sub/deep")).isDir());
    EXPECT_TRUE(QFileInfo(P("Data/Sub/deep")).isDir());
    EXPECT_TRUE(QFileInfo::exists(P("Data/b.csv")));
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join("|").toStdString();
}

} // namespace
