#include "components/files/Kfiledir.h"
#include "components/files/KfiledirTree.h"
#include "components/files/Riredavevirazu28.h"
#include "components/files/Riredavevirazu28Combo.h"
#include "components/files/Riredavevirazu28Tree.h"
#include "components/files/ShownName.h"
#include "platform/DialogService.h"
#include "platform/FormatSettings.h"
#include "platform/Volumes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace platform;

void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

TEST(ShownNameOf, ControlCharactersGetVisibleStandIns)
{
    // Each control character is replaced by one character, so the length stays the same. CR (0x0D)
    // and BEL (0x07) map to 0x2400 plus their code: 0x240D and 0x2407. Line feed and tab have
    // signs of their own.
    const struct { QString name, shown; } cases[] = {
        {"plain name.txt", "plain name.txt"},
        {"new\nline.txt", QString("new") + QChar(0x23CE) + "line.txt"},
        {"tab\there", QString("tab") + QChar(0x21E5) + "here"},
        {"cr\rbell\a", QString("cr") + QChar(0x240D) + "bell" + QChar(0x2407)},
        {QString::fromUtf8("é\\n"), QString::fromUtf8("é\\n")},  // a backslash is a letter of the name
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownName(c.name), c.shown) << c.name.toStdString();
        EXPECT_EQ(NameFromShown(c.shown, c.name), c.name);  // an edit left unchanged
    }
    // A text that differs from the shown form of the old name is a real edit and is taken as
    // typed.
    EXPECT_EQ(NameFromShown("other", "new\nline"), "other");
}

// A folder "new<LF>line" holding "tab<TAB>here.txt": every file control shows both names with
// their stand-ins (never cut at the line break), and keeps the names themselves in its paths.
class ShownNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDefaultFormatSettings(FormatSettings{});
        // The closing slash lets names be appended directly and makes root_ usable as a volume
        // path.
        root_ = dir_.path() + "/";
        QDir().mkpath(root_ + folder_);
        QFile f(root_ + folder_ + "/" + file_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Kept in a member because SetVolumesForTests() is given its address, which must stay
        // valid until TearDown() withdraws it.
        volumes_ = {{root_, "FIXTURE", "ext4", DriveType::Fixed}};
        SetVolumesForTests(&volumes_);
        TDirectoryTreeView::SetDesktopForTests(root_);
    }
    void TearDown() override
    {
        // Both settings are global and would otherwise reach into later tests with a folder that
        // is deleted along with dir_.
        TDirectoryTreeView::SetDesktopForTests({});
        SetVolumesForTests(nullptr);
    }

    QTemporaryDir dir_;
    QString root_;
    const QString folder_ = "new\nline";
    const QString file_ = "tab\there.txt";
    std::vector<platform::Volume> volumes_;
    ScriptedDialogs script_;
};

TEST_F(ShownNames, EveryControlShowsStandInsAndKeepsTheName)
{
    const QString shownFolder = QString("new") + QChar(0x23CE) + "line";
    const QString shownFile = QString("tab") + QChar(0x21E5) + "here.txt";
    const QString folderPath = root_ + folder_;
    struct Case {
        const char* control;
        std::function<QString(QString* path)> shown;  // what it shows; *path: the path it keeps
        QString expected;
        QString path;
    } cases[] = {
        {"folder tree", [&](QString* path) {
             // Each case builds its control inside the lambda and copies the texts out before the
             // control is destroyed. If nothing is selected, an empty string makes the comparison
             // fail without using a null item.
             TFbDirTree21 tree;
             tree.Loaded();
             tree.OpenPath(folderPath);
             *path = tree.SelectedPath();
             return tree.Selected() ? tree.Selected()->text(0) : QString();
         }, shownFolder, folderPath + "/"},
        {"folder combo", [&](QString* path) {
             TFbDirTreeCombo28 combo;
             combo.OpenPath(folderPath);
             *path = combo.SelectedPath();
             return combo.text();
         }, shownFolder, folderPath + "/"},
        {"file list", [&](QString* path) {
             TFbFilelistView28 list;
             list.SetDirectory(folderPath);
             for (int row = 0; row < list.Count(); ++row)
                 if (list.Items(row).Caption == file_) {
                     *path = list.Items(row).SubItems.value(4);
                     return list.model()->data(list.model()->index(row, 0)).toString();
                 }
             return QString();
         }, shownFile, folderPath + "/" + file_},
        {"second file list", [&](QString* path) {
             QWidget owner;
             // Owned by its parent: the QWidget on the stack deletes it when the lambda ends.
             auto* list = new TFileListView(&owner);
             list->SetDirectory(folderPath);
             *path = list->GetDirectory() + list->Caption(0);
             return list->model()->data(list->model()->index(0, 0)).toString();
         }, shownFile, folderPath + "/" + file_},
        {"second folder tree", [&](QString* path) {
             TDirectoryTreeView tree;
             tree.SetSelectedDir(folderPath);
             *path = tree.GetSelectedDir();
             return tree.currentItem() ? tree.currentItem()->text(0) : QString();
         }, shownFolder, folderPath + "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        QString path;
        // The call fills path as well, so it has to come before the check of path.
        EXPECT_EQ(c.shown(&path), c.expected);
        EXPECT_EQ(path, c.path);
    }
}

// Ending an in-place edit with the text as shown renames nothing, in both lists.
TEST_F(ShownNames, AnEditLeftAsShownRenamesNothing)
{
    TFbFilelistView28 list;
    list.SetDirectory(root_ + folder_);
    for (int row = 0; row < list.Count(); ++row)
        if (list.Items(row).Caption == file_) {
            // The row is both selected and focused before RenameFile() starts the edit; Edit()
            // then delivers the text as an editor would on closing.
            list.selectionModel()->select(list.model()->index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
            list.SetItemFocused(row);
            list.RenameFile();
            list.Edit(row, ShownName(file_));
        }
    QWidget owner;
    auto* second = new TFileListView(&owner);
    second->SetDirectory(root_ + folder_);
    // The second list takes the edited text through its model. Row 0 is the only file in the
    // folder.
    second->model()->setData(second->model()->index(0, 0), ShownName(file_), Qt::EditRole);
    // Had the shown text been taken literally, the file would now have U+21E5 in its name in place
    // of the tab, and this path would be gone.
    EXPECT_TRUE(QFileInfo::exists(root_ + folder_ + "/" + file_));
    EXPECT_EQ(QDir(root_ + folder_).entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(DialogService::Shown().empty());
}

} // namespace
