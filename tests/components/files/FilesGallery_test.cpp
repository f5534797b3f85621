// Pictures for people: each file-explorer control in its main states, saved as PNG files in
// the build folder under gallery/files/ for a person to look at. The test fails only when a
// picture cannot be made or saved.
#include "components/files/Kfiledir.h"
#include "components/files/KfiledirTree.h"
#include "components/files/Riredavevirazu28.h"
#include "components/files/Riredavevirazu28Combo.h"
#include "components/files/Riredavevirazu28ListPopUp.h"
#include "components/files/Riredavevirazu28NetPath.h"
#include "components/files/Riredavevirazu28Tree.h"
#include "components/files/Riredavevirazu28TreePopUp.h"
#include "platform/DialogService.h"
#include "platform/FormatSettings.h"
#include "platform/Volumes.h"

#include "support/EventLoop.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Fixture with a small folder tree in a temporary place, offered to the controls as the volume
// "Data" beside "/". Besides ordinary names it has a dot folder, a hidden file, a read-only file,
// and names holding a line break or a tab, so the pictures show how the controls draw them.
class FilesGallery : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set anew for each test, so the pictures do not depend on format settings changed by a
        // test that ran earlier.
        SetDefaultFormatSettings(FormatSettings{});
        out_ = QCoreApplication::applicationDirPath() + "/../gallery/files/";
        QDir().mkpath(out_);
        // The slash at the end matters: paths in these tests are made by plain joining, as in
        // root_ + "Logs".
        root_ = dir_.path() + "/";
        for (const char* d : {"Drives/ACM-300", "Drives/ACM-300/Backups", "Drives/BDX-11", "Logs",
                              "Projects/2026", "Projects/Archive", ".config", "Logs/new\nline"})
            QDir().mkpath(root_ + d);
        for (const char* f : {"Drives/ACM-300/pump-line-3.txt", "Drives/ACM-300/fan.csv",
                              "Drives/ACM-300/conveyor.xlsx", "Drives/ACM-300/readonly.txt",
                              "Drives/ACM-300/.hidden.csv", "Drives/ACM-300/notes.txt",
                              "Drives/ACM-300/line\nbreak.txt", "Drives/ACM-300/tab\tgap.csv"}) {
            QFile file(root_ + f);
            // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // 1500 bytes are 1.46 times 1024, so a size column has a fraction to show;
            // TFileListView cuts it to "1.4 Kb".
            file.write(QByteArray(1500, 'x'));
        }
        QFile::setPermissions(root_ + "Drives/ACM-300/readonly.txt", QFile::ReadOwner);
        volumes_ = {{root_, "Data", "ext4", DriveType::Fixed},
                    {"/", "System", "ext4", DriveType::Fixed}};
        SetVolumesForTests(&volumes_);
    }
    void TearDown() override
    {
        QFile::setPermissions(root_ + "Drives/ACM-300/readonly.txt", QFile::ReadOwner | QFile::WriteOwner);
        // Null is passed before volumes_ is destroyed, so the controls of a later test cannot
        // reach this fixture's list.
        SetVolumesForTests(nullptr);
    }
    // The assertion returns only from Save, not from the test that called it: a picture that fails
    // is reported and the next ones are still made.
    void Save(QWidget* w, const QString& name)
    {
        // Runs the event loop first, so that pending layout and paint work is done before the
        // widget is grabbed.
        testsupport::Pump(20);
        ASSERT_TRUE(w->grab().save(out_ + name + ".png")) << name.toStdString();
    }

    QTemporaryDir dir_;
    QString out_;
    QString root_;
    std::vector<platform::Volume> volumes_;
    ScriptedDialogs script_;
};

TEST_F(FilesGallery, FolderTree)
{
    TFbDirTree21 tree;
    tree.resize(260, 360);
    tree.Loaded();
    tree.show();
    Save(&tree, "TFbDirTree21-root");

    tree.OpenPath(root_ + "Drives/ACM-300");
    Save(&tree, "TFbDirTree21-expanded");

    tree.OpenPath(root_ + "Projects/Archive");
    // The picture is taken while the name editor is still open on the selected folder.
    tree.StartEdit(tree.Selected());
    Save(&tree, "TFbDirTree21-editing");

    tree.OpenPath(root_ + "Drives/ACM-300");
    tree.SHowFolderContents();
    Save(&tree, "TFbDirTree21-folder-contents");
    // Closes the contents view only after its picture has been saved, so the menu steps below
    // start from the plain tree.
    tree.OKBtnClick();

    tree.OpenPath(root_ + "Drives");
    // Copying comes before the menu opens, so the picture shows the menu as it is after a copy.
    tree.CutOrCopyNode(toCopy);
    tree.DirTreePopUp()->Popup(0, 0);
    Save(tree.DirTreePopUp(), "TFbDirTree21PopUp");
    tree.DirTreePopUp()->hide();
}

TEST_F(FilesGallery, FileListAndMenu)
{
    QWidget page;
    page.resize(620, 300);
    // The page owns the list as its Qt parent and deletes it at the end of the test, so no delete
    // is needed.
    auto* list = new TFbFilelistView28(&page);
    list->setGeometry(0, 0, 620, 300);
    list->SetFileType(TFileType{ftReadOnly, ftHidden, ftSystem, ftArchive});
    list->SetDirectory(root_ + "Drives/ACM-300");
    page.show();
    list->SetItemFocused(3);
    Save(&page, "TFbFilelistView28-colours");

    list->PopUpMenu()->Popup(0, 0);
    Save(list->PopUpMenu(), "TFbFilelistView28PopUp");
    list->PopUpMenu()->SendToMenu()->popup(QPoint(200, 0));
    Save(list->PopUpMenu()->SendToMenu(), "TFbFilelistView28PopUp-SendTo");
    list->PopUpMenu()->hide();

    // The handler must be queued before SendTo opens the dialog. It fills in a path, saves the
    // picture while the dialog is visible, and answers mrCancel, so the dialog ends without a
    // confirmed target. Capturing by reference works because SendTo is called in this same scope.
    DialogService::QueueModal([&](QDialog* d) {
        d->findChild<QLineEdit*>("PathEdit")->setText("/media/usb/backup");
        d->show();
        Save(d, "SendTo-any-folder");
        return int(mrCancel);
    });
    list->SendTo(0);
}

TEST_F(FilesGallery, NetworkDriveDialog)
{
    TNetPathDlg dlg;
    // show returns at once, where running the dialog modally would wait for an answer.
    dlg.Form()->show();
    Save(dlg.Form(), "TNetPathDlg");
}

TEST_F(FilesGallery, FolderCombo)
{
    QWidget page;
    page.resize(236, 41);
    auto* combo = new TFbDirTreeCombo28(&page);
    combo->move(10, 10);
    page.show();
    Save(&page, "TFbDirTreeCombo28-closed");

    combo->OpenPath(root_ + "Drives/ACM-300");
    combo->BtnClick();
    // These grabs do not go through Save, so the event loop has to be run here for the drop-down
    // to be laid out.
    testsupport::Pump(20);
    // The drop-down is a window of its own: both are drawn into one picture.
    const QPixmap edit = page.grab();
    const QPixmap tree = combo->DropTree()->grab();
    // The tree is drawn 10 to the right, level with the combo's own offset, and 10 up into the
    // page. With a page 41 high it starts at 31, so the picture is 31 plus the tree's height.
    QPixmap both(qMax(edit.width(), tree.width() + 10), edit.height() + tree.height() - 10);
    both.fill(Qt::white);
    QPainter p(&both);
    p.drawPixmap(0, 0, edit);
    p.drawPixmap(10, edit.height() - 10, tree);
    // Painting must be finished before the pixmap is saved.
    p.end();
    ASSERT_TRUE(both.save(out_ + "TFbDirTreeCombo28-dropped.png"));
}

TEST_F(FilesGallery, SecondListAndTree)
{
    // Set before the tree is constructed, so that it never starts from the desktop folder of the
    // person running the test; the last line removes the override.
    TDirectoryTreeView::SetDesktopForTests(root_ + "Projects");
    QWidget page;
    page.resize(620, 320);
    auto* row = new QHBoxLayout(&page);
    auto* tree = new TDirectoryTreeView(&page);
    auto* list = new TFileListView(&page);
    row->addWidget(tree, 1);
    row->addWidget(list, 2);
    // A copy with the extension .lnk gives the list a shortcut, which it shows without the
    // extension.
    QFile(root_ + "Drives/ACM-300/pump-line-3.txt").copy(root_ + "Drives/ACM-300/Pump manual.lnk");
    // The link to the list has to exist before a folder is selected, because the selection is what
    // hands the folder on to the list.
    tree->SetFileList(list);
    list->SetShowFolders(true);
    tree->SetSelectedDir(root_ + "Drives/ACM-300");
    tree->Root()->setExpanded(true);
    page.show();
    Save(&page, "TDirectoryTreeView-TFileListView");
    TDirectoryTreeView::SetDesktopForTests({});
}

} // namespace
