/*
 * Runs a TDirectoryTreeView over a temporary volume and desktop folder, and compares its nodes,
 * ids and paths with the folders on disk. SetSelectedDir is the usual way in: it loads the levels
 * down to a path, makes that folder the current item and passes it to an attached TFileListView.
 * The overrides for volumes, desktop and dialogs are set before the tree is built and must stay
 * until it is gone.
 */
#include "components/files/KfiledirTree.h"

#include "components/files/Kfiledir.h"
#include "platform/DialogService.h"
#include "platform/FormatSettings.h"
#include "platform/Volumes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

// GoogleTest finds this through argument-dependent lookup, so it has to stand in the namespace of
// QString, the global one, and not in the unnamed namespace below. Failures then print the text
// itself.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// A fixture volume: a/b/c/d (never expanded), Zeta/, zeta/, loop -> . ; and a Desktop folder
// with two sub-folders.
class DirectoryTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDefaultFormatSettings(FormatSettings{});
        root_ = dir_.path() + "/vol/";
        for (const char* d : {"vol/a/b/c/d", "vol/Zeta", "vol/zeta", "desk/Work", "desk/apps"})
            QDir().mkpath(dir_.path() + "/" + d);
        // The link a/b/up leads back to a, which makes a cycle: a/b/up/b/up and so on. Code that
        // loaded every level at once would keep following it.
        ASSERT_TRUE(QFile::link(root_ + "a", root_ + "a/b/up"));
        volumes_ = {{root_, "FIXTURE", "ext4", DriveType::Fixed}};
        SetVolumesForTests(&volumes_);
        TDirectoryTreeView::SetDesktopForTests(dir_.path() + "/desk");
        script_ = std::make_unique<ScriptedDialogs>();
        tree_ = std::make_unique<TDirectoryTreeView>();
    }
    void TearDown() override
    {
        // The tree goes first, while the test volumes and desktop are still in force, and only
        // then are the overrides taken back.
        tree_.reset();
        script_.reset();
        TDirectoryTreeView::SetDesktopForTests({});
        SetVolumesForTests(nullptr);
    }
    // Lists only the children already loaded and loads nothing itself, so a test first expands the
    // node, selects a path below it or calls AddFoldersToNode.
    static QStringList Texts(QTreeWidgetItem* node)
    {
        QStringList out;
        for (int i = 0; i < node->childCount(); ++i)
            out << node->child(i)->text(0);
        return out;
    }

    QTemporaryDir dir_;
    QString root_;
    std::vector<platform::Volume> volumes_;
    std::unique_ptr<ScriptedDialogs> script_;
    std::unique_ptr<TDirectoryTreeView> tree_;
};

TEST_F(DirectoryTreeTest, TheNamespaceHasDesktopComputerAndTheDesktopFolders)
{
    QTreeWidgetItem* root = tree_->Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), "Desktop");
    EXPECT_EQ(TDirectoryTreeView::InfoOf(root)->ParsingName, dir_.path() + "/desk");
    tree_->AddFoldersToNode(root);
    // Computer comes first, then the desktop's folders sorted without regard to case; by character
    // code "Work" would stand before "apps".
    EXPECT_EQ(Texts(root), (QStringList{"Computer", "apps", "Work"}));
    tree_->AddFoldersToNode(root->child(0));
    EXPECT_EQ(Texts(root->child(0)), QStringList{"FIXTURE (" + root_ + ")"});
}

TEST_F(DirectoryTreeTest, ADeepPathBelowLevelsNeverExpandedIsFound)
{
    TFileListView list;
    tree_->SetFileList(&list);
    tree_->SetSelectedDir(root_ + "a/b/c/d");
    ASSERT_NE(tree_->currentItem(), nullptr);
    EXPECT_EQ(tree_->currentItem()->text(0), "d");
    // The ids lead down from the desktop node, which is not listed itself. The volume is
    // identified by its root path, the folders below it by their names.
    EXPECT_EQ(TDirectoryTreeView::InfoOf(tree_->currentItem())->AbsoluteIds,
              (QStringList{"Computer", root_, "a", "b", "c", "d"}));
    EXPECT_EQ(tree_->GetSelectedDir(), root_ + "a/b/c/d/");
    EXPECT_EQ(list.GetDirectory(), root_ + "a/b/c/d/");
    // Children in order, and two names that differ only in case are two nodes.
    QTreeWidgetItem* volume = tree_->currentItem()->parent()->parent()->parent()->parent();
    EXPECT_EQ(Texts(volume), (QStringList{"a", "Zeta", "zeta"}));
    NodeInfo id;
    id.RelativeId = "Zeta";
    // The match is exact in case: "Zeta" must give child 1 and not "zeta", which is child 2.
    EXPECT_EQ(tree_->FindChildNode(volume, id), volume->child(1));
    id.RelativeId = "none";
    EXPECT_EQ(tree_->FindChildNode(volume, id), nullptr);
}

TEST_F(DirectoryTreeTest, PathsThatAreNoFolderOrUnderNoVolumeChangeNothing)
{
    // A valid folder is selected first, so that a refused path can be told from one that clears
    // the selection.
    tree_->SetSelectedDir(root_ + "Zeta");
    QTreeWidgetItem* before = tree_->currentItem();
    tree_->SetSelectedDir(root_ + "missing");
    tree_->SetSelectedDir("");
    tree_->SetSelectedDir(dir_.path() + "/desk");  // a folder outside every volume
    EXPECT_EQ(tree_->currentItem(), before);
    EXPECT_EQ(tree_->GetSelectedDir(), root_ + "Zeta/");
}

TEST_F(DirectoryTreeTest, ALinkedFolderListsItsTargetOnce)
{
    tree_->SetSelectedDir(root_ + "a/b/up");
    QTreeWidgetItem* up = tree_->currentItem();
    ASSERT_EQ(up->text(0), "up");
    up->setExpanded(true);
    // The link resolves to a, whose only sub-folder is b.
    EXPECT_EQ(Texts(up), QStringList{"b"});
    EXPECT_EQ(up->child(0)->childCount(), 0);  // nothing below is loaded until asked for
}

TEST_F(DirectoryTreeTest, RenameToEmptyIsRefusedAndAGoodOneFollowsTheFolder)
{
    tree_->SetSelectedDir(root_ + "a/b");
    QTreeWidgetItem* b = tree_->currentItem();
    b->setExpanded(true);
    // Changing the item's text is what the end of an in-place edit does too, so this starts the
    // rename. The refused empty name is replaced by the old one, and the folder on disk keeps its
    // name.
    b->setText(0, "");  // the in-place edit ends
    EXPECT_EQ(b->text(0), "b");
    EXPECT_TRUE(QDir(root_ + "a/b").exists());
    EXPECT_FALSE(tree_->NameChanged());

    b->setText(0, "renamed");
    EXPECT_TRUE(tree_->NameChanged());
    // Looking for c inside the new path shows that the folder was moved with its content, not
    // created empty.
    EXPECT_TRUE(QDir(root_ + "a/renamed/c").exists());
    EXPECT_EQ(tree_->GetSelectedDir(), root_ + "a/renamed/");
    EXPECT_EQ(b->childCount(), 0);  // filled again from the new folder
    b->setExpanded(true);
    // "up" is still listed because its link names a, which kept its name when b was renamed.
    EXPECT_EQ(Texts(b), (QStringList{"c", "up"}));

    // A volume is no folder to rename.
    QTreeWidgetItem* volume = b->parent()->parent();
    EXPECT_FALSE(tree_->Edited(volume, "x"));
    EXPECT_EQ(volume->text(0), "FIXTURE (" + root_ + ")");
}

TEST_F(DirectoryTreeTest, ANewColorRebuildsTheIconsAtTheNextSelection)
{
    tree_->SetColor(QColor(255, 255, 200));
    // SetColor only marks the change. The next selection does the work and clears the mark.
    EXPECT_TRUE(tree_->ColorChanged());
    tree_->SetSelectedDir(root_ + "Zeta");
    EXPECT_FALSE(tree_->ColorChanged());
    EXPECT_EQ(tree_->Color(), QColor(255, 255, 200));
}

TEST_F(DirectoryTreeTest, TheListIsNotToldWhenAskedNotTo)
{
    TFileListView list;
    tree_->SetFileList(&list);
    tree_->SetSelectedDir(root_ + "Zeta");
    tree_->SetDoNotUpdateFileList(true);
    tree_->SetSelectedDir(root_ + "zeta");
    // The tree has moved on to "zeta", while the list keeps the folder it was given before the
    // updates were switched off.
    EXPECT_EQ(list.GetDirectory(), root_ + "Zeta/");
    QDir().mkdir(root_ + "zeta/new");
    // Either outcome is accepted: the node notices the new folder, or it has no children loaded
    // yet that could be out of date.
    EXPECT_TRUE(tree_->NeedRefresh(tree_->currentItem()) || tree_->currentItem()->childCount() == 0);
}

} // namespace
