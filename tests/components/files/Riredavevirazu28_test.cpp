/*
 * Drives the file list widget over a real temporary folder and checks what it lists, how it sorts
 * and which paths and messages it gives. SetUp() writes files of known size, age and permissions;
 * Show() then sets mask, folder switch and file types in one go, and the tests read the rows back
 * through Captions() and Column(). Volumes, desktop opener and format settings are replaced for
 * the whole process, so SetUp() and TearDown() put them into a known state around each test.
 * Messages go to scripted dialogs, where tests count and compare them.
 */
#include "components/files/Riredavevirazu28.h"

#include "components/files/Fbconsts.h"
#include "platform/DesktopOpener.h"
#include "platform/DialogService.h"
#include "platform/FormatSettings.h"
#include "platform/Volumes.h"

#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QStyle>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace platform;

// gtest finds PrintTo() through the argument's type, so it stands in the global namespace with
// QString and not in the anonymous one below.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

struct Fixture {
    const char* name;
    int size;        // -1: a folder
    int minutesAgo;  // age of its last write
};

// Sizes and ages differ so that each column gives its own order.
const Fixture kFiles[] = {
    {"a.txt", 10, 50},         {"b.csv", 2000, 40},       {"c.TXT", 5000, 30},
    {"d.xls", 3000, 20},       {"e.dat", 1, 10},          {"report.v1.txt", 1500, 60},
    {".hidden.txt", 7, 70},    {"ro.txt", 9, 80},         {"sub", -1, 90},
    {"a.b", -1, 100},
};

// dir and Path() come from the base class; Path() turns a relative name into a full path under
// dir.
class FileListTest : public testsupport::TempFolderTest {
protected:
    void SetUp() override
    {
        // Date and time texts are built from these settings, so they are set to the defaults
        // before each list is created.
        SetDefaultFormatSettings(FormatSettings{});
        base_ = QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0));
        for (const Fixture& f : kFiles)
            Make(dir.path(), f);
        // Comes after the loop, because Make() must first open ro.txt for writing.
        QFile::setPermissions(Path("ro.txt"), QFile::ReadOwner | QFile::ReadGroup);
        list_ = std::make_unique<TFbFilelistView28>();
        list_->resize(700, 400);
    }
    void TearDown() override
    {
        // The list is destroyed while the volumes and opener it was using are still installed.
        list_.reset();
        SetVolumesForTests(nullptr);
        SetDesktopOpenerForTests({});
    }

    void Make(const QString& folder, const Fixture& f)
    {
        const QString path = folder + "/" + f.name;
        // An age of 50 minutes gives 14:30 - 0:50 = 13:40, the "1:40 PM" that the date tests
        // expect for a.txt.
        const QDateTime when = base_.addSecs(-60 * f.minutesAgo);
        if (f.size < 0) {
            QDir().mkdir(path);
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(f.size, 'x'));
            // The bytes must reach the disk before the time is set; a write at close would move
            // the modification time to now.
            file.flush();
            file.setFileTime(when, QFileDevice::FileModificationTime);
            return;
        }
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        file.setFileTime(when, QFileDevice::FileModificationTime);
    }

    // Lists the fixture folder with the given settings.
    void Show(const QString& mask, bool folders, TFileType types = {ftReadOnly, ftHidden, ftSystem, ftArchive})
    {
        // Once loaded, SetMask() and SetDirectory() list at once. The loading state holds that
        // back until Loaded(), so the rows come from one listing with all settings in place.
        list_->SetLoading(true);
        list_->SetMask(mask);
        list_->SetShowFolders(folders);
        list_->SetFileType(types);
        list_->SetDirectory(dir.path());
        list_->Loaded();
    }
    QStringList Captions()
    {
        QStringList out;
        for (int i = 0; i < list_->Count(); ++i)
            out << list_->Items(i).Caption;
        return out;
    }
    // sub counts from the column after the name, so it is one less than the view's column: 0 size,
    // 1 type, 2 modified, 3 attributes. Further texts without a matching view column follow: 4 the
    // full path, 5 "dir" or "file". value() gives an empty string where a row has fewer texts.
    QStringList Column(int sub)
    {
        QStringList out;
        for (int i = 0; i < list_->Count(); ++i)
            out << list_->Items(i).SubItems.value(sub);
        return out;
    }
    // Gives the first match, or -1 if no row has this caption; duplicates listed by two patterns
    // are not told apart.
    int RowOf(const QString& caption)
    {
        return int(Captions().indexOf(caption));
    }

    QDateTime base_;
    std::unique_ptr<TFbFilelistView28> list_;
    // Collects the messages that DialogService::Shown() returns. Tests that check the exact number
    // rely on a new object for each test.
    ScriptedDialogs dialogs_;
};

TEST_F(FileListTest, StartsAsTheDriveViewWithFileColumns)
{
    TFbFilelistView28 fresh;
    EXPECT_EQ(fresh.Directory(), "My Computer");
    EXPECT_EQ(fresh.Mask(), "*.*");
    EXPECT_EQ(fresh.About(), "Version 2.8.8.6");
    EXPECT_EQ(fresh.Language(), lnEnglish);
    EXPECT_EQ(fresh.ParentDirCaption(), " Up one level");
    EXPECT_TRUE(fresh.MultiSelect());
    EXPECT_EQ(fresh.ColumnCount(), 5);
    EXPECT_EQ(fresh.ColumnCaption(3), "Modified");
    EXPECT_EQ(fresh.ColumnWidth(3), 125);
    EXPECT_EQ(fresh.Count(), 0);  // nothing is listed before the design is complete
}

// The expected order shows that names sort without regard to case (c.TXT before report.v1.txt),
// and that *.txt matches c.TXT too.
TEST_F(FileListTest, MasksListEachPatternAndSortTogether)
{
    Show("  *.txt;*.csv  ", false);
    EXPECT_EQ(Captions(), QStringList({".hidden.txt", "a.txt", "b.csv", "c.TXT", "report.v1.txt", "ro.txt"}));

    // An empty or blank mask lists everything; a file that matches two patterns comes twice.
    const std::pair<const char*, int> cases[] = {{"", 8}, {"   ", 8}, {"*.txt;a.*", 6}, {"*.txt; *.csv", 5 + 1},
                                                 {"?.t?t", 2}, {"*.nothing", 0}};
    // Folders are off, so a blank mask gives the 8 files. "*.txt" matches 5 of them; "a.*" adds
    // a.txt once more, making 6, while the folder a.b stays out. The blank after a semicolon is
    // ignored: 5 + 1 for b.csv.
    for (const auto& [mask, rows] : cases) {
        list_->SetMask(mask);
        EXPECT_EQ(list_->Count(), rows) << mask;
    }
    list_->SetMask("*.txt;a.*");
    EXPECT_EQ(Captions().count("a.txt"), 2);
}

// A file with one of these attributes is listed only if its flag is in the set, while a.txt, which
// has neither, is listed with each set, even the empty one.
TEST_F(FileListTest, HiddenAndReadOnlyFilesFollowTheFileType)
{
    // ro.txt has no write bit: read-only even for the superuser.
    const std::tuple<TFileType, bool, bool> cases[] = {
        {TFileType{}, false, false},
        {TFileType{ftHidden}, true, false},
        {TFileType{ftReadOnly}, false, true},
        {TFileType{ftReadOnly, ftHidden}, true, true},
    };
    for (const auto& [types, hidden, readOnly] : cases) {
        Show("*.txt", false, types);
        EXPECT_EQ(Captions().contains(".hidden.txt"), hidden);
        EXPECT_EQ(Captions().contains("ro.txt"), readOnly);
        EXPECT_TRUE(Captions().contains("a.txt"));
    }
    // The letters come in row order, not mask order: .hidden.txt sorts before ro.txt, hence H
    // before R.
    Show("ro.txt;.hidden.txt", false);
    EXPECT_EQ(Column(3), QStringList({"H", "R"}));
}

TEST_F(FileListTest, ParentRowLeadsInBothDirections)
{
    Show("*.*", true);
    ASSERT_GT(list_->Count(), 1);
    EXPECT_EQ(list_->Items(0).Caption, " Up one level");
    EXPECT_EQ(list_->Items(0).ImageIndex, list_->ParentImageIndex());
    // The unused cells of the parent row hold one blank each, not an empty string.
    EXPECT_EQ(list_->Items(0).SubItems.mid(1, 3), QStringList({" ", " ", " "}));
    // The first click on a column sorts it one way and the second reverses it, so both directions
    // are tried on all five columns.
    for (int column = 0; column < 5; ++column) {
        for (int click = 0; click < 2; ++click) {
            list_->ColumnClick(column);
            EXPECT_EQ(list_->Items(0).Caption, " Up one level") << column << click;
        }
    }
    list_->ParentDirEnabled = false;
    list_->UpdateFileList();
    EXPECT_FALSE(Captions().contains(" Up one level"));
}

// A column newly clicked starts descending and a second click turns it round. Folders rank below
// the smallest file, so they come last at first and lead after the second click.
TEST_F(FileListTest, SizeColumnSortsDescendingFirst)
{
    list_->ParentDirEnabled = false;
    Show("*.*", true, {});
    // In bytes e.dat shows "1", as expected at the end; the KB display would give "1 KB".
    list_->FileSize = fsByte;
    list_->ColumnClick(1);
    EXPECT_TRUE(list_->SortDescending());
    // The two folders have no size: their order between themselves is not fixed.
    EXPECT_EQ(Captions().mid(0, 6), QStringList({"c.TXT", "d.xls", "b.csv", "report.v1.txt", "a.txt", "e.dat"}));
    EXPECT_EQ(Column(5).mid(6), QStringList({"dir", "dir"}));
    list_->ColumnClick(1);
    EXPECT_FALSE(list_->SortDescending());
    EXPECT_EQ(Column(5).mid(0, 2), QStringList({"dir", "dir"}));
    EXPECT_EQ(Captions().mid(2), QStringList({"e.dat", "a.txt", "report.v1.txt", "b.csv", "d.xls", "c.TXT"}));
    EXPECT_EQ(Column(0).mid(0, 3), QStringList({" ", " ", "1"}));
}

// By age in minutes the files run 10, 20, 30, 40, 50, 60 from e.dat to report.v1.txt, which is the
// order for newest first.
TEST_F(FileListTest, DateAndTypeColumnsSort)
{
    list_->ParentDirEnabled = false;
    Show("*.*", false, {});
    list_->ColumnClick(3);  // newest first
    EXPECT_EQ(Captions(), QStringList({"e.dat", "d.xls", "c.TXT", "b.csv", "a.txt", "report.v1.txt"}));
    list_->ColumnClick(2);
    // Every type name is known to the sort, also for rows never shown.
    const QStringList types = Column(1);
    // Only the order of neighbours is checked, as the type names themselves are not fixed by the
    // test. Equal names side by side are allowed, hence "not less than zero".
    for (int i = 1; i < types.size(); ++i)
        EXPECT_GE(QString::compare(types[i - 1], types[i], Qt::CaseInsensitive), 0) << types.join('|').toStdString();
    for (const QString& t : types)
        EXPECT_FALSE(t.isEmpty());
}

// Sorting by name carries over to the next folder with its direction. After sorting by another
// column, the change of folder falls back to column 0, but descending, so report.v1.txt comes
// first and not a.txt.
TEST_F(FileListTest, ChangingFolderAfterAnotherColumnSortsByNameDescending)
{
    QDir().mkdir(Path("other"));
    for (const char* n : {"x1.txt", "x2.txt", "x3.txt"})
        Make(Path("other"), {n, 5, 1});
    list_->ParentDirEnabled = false;
    Show("*.txt", false, {});
    EXPECT_EQ(Captions().first(), "a.txt");  // name, ascending
    list_->SetDirectory(Path("other"));
    EXPECT_EQ(Captions(), QStringList({"x1.txt", "x2.txt", "x3.txt"}));
    list_->ColumnClick(2);
    list_->SetDirectory(dir.path());
    EXPECT_EQ(list_->SortColumn(), 0);
    EXPECT_TRUE(list_->SortDescending());
    EXPECT_EQ(Captions().first(), "report.v1.txt");
}

TEST_F(FileListTest, SizeAndDateTexts)
{
    // Without a parent row the two folders take rows 0 and 1, so index 2 is a.txt in all the
    // checks below.
    list_->ParentDirEnabled = false;
    list_->SetDaTeFormat(df_yyyyMMdd);
    list_->SetTimeFormat(tfLongFormat);
    Show("a.txt;b.csv;c.TXT", true, {});  // folders (a.b, sub) come first
    // KB: any byte counts as a whole KB, then whole KB downwards; a folder shows a blank.
    EXPECT_EQ(Column(0), QStringList({" ", " ", "1 KB", "1 KB", "4 KB"}));
    EXPECT_EQ(Column(2)[2], "2024-03-05 1:40:00 PM");
    EXPECT_EQ(Column(4)[2], Path("a.txt"));
    EXPECT_EQ(Column(5), QStringList({"dir", "dir", "file", "file", "file"}));
    EXPECT_FALSE(Column(6)[2].isEmpty());

    // Rows listed keep their texts until the next listing.
    list_->SetDaTeFormat(df_ddMMyy_DE);
    EXPECT_EQ(list_->Items(2).SubItems[2], "2024-03-05 1:40:00 PM");
    list_->UpdateFileList();
    EXPECT_EQ(list_->Items(2).SubItems[2], "05.03.24 1:40:00 PM");
    list_->SetTimeFormat(tfCustomize);
    EXPECT_EQ(list_->TimeFormatText(), "h:nn:ss  AM/PM");
    list_->SetTimeFormat(tfShortFormat);
    list_->UpdateFileList();
    EXPECT_EQ(list_->Items(2).SubItems[2], "05.03.24 1:40 PM");
    // Unlike the date format, the size unit acts on rows already listed: no UpdateFileList() is
    // needed before the cells read 10, 2000 and 5000.
    list_->FileSize = fsByte;
    EXPECT_EQ(Column(0), QStringList({" ", " ", "10", "2000", "5000"}));
}

TEST_F(FileListTest, DateFormatTexts)
{
    const char* expected[] = {"MM/dd/yyyy", "MM/dd/yy", "dd/MM/yyyy", "dd/MM/yy",
                              "dd.MM.yy",   "dd-MM-yy", "yyyy-MM-dd", "yy-MM-dd"};
    // The enum value doubles as the index into expected, so the formats must stay consecutive from
    // 0 in this order, with df_Customize right after the eighth.
    for (int f = df_MMddyyyy; f < df_Customize; ++f) {
        list_->SetDaTeFormat(TDtFormat(f));
        EXPECT_EQ(list_->DateFormatText(), expected[f]);
    }
    // The custom format takes its text from the format settings, which SetUp() set to their
    // defaults.
    list_->SetDaTeFormat(df_Customize);
    EXPECT_EQ(list_->DateFormatText(), FormatSettings{}.ShortDateFormat);
}

TEST_F(FileListTest, HideFileExtCutsTheLastExtension)
{
    list_->ParentDirEnabled = false;
    list_->HideFileExt = true;
    // The hidden flag is needed to list .hidden.txt. The folder a.b appears although it matches
    // neither pattern, because masks filter files and not folders.
    Show("report.v1.txt;.hidden.txt", true, {ftHidden});
    EXPECT_TRUE(Captions().contains("report.v1"));
    EXPECT_TRUE(Captions().contains("a"));         // the folder a.b
    EXPECT_TRUE(Captions().contains(".hidden"));   // a leading dot starts no extension
}

TEST_F(FileListTest, ClickKeepsThePathForTheWindow)
{
    list_->ParentDirEnabled = false;
    list_->OpenByDblClick = false;
    Show("*.txt;*.csv", false, {});
    QString changed;
    int doubleClicks = 0;
    // Both handlers refer to locals of this test while list_ lives until TearDown(), so nothing
    // may click the list after the test body ends.
    list_->OnItemChange = [&](QObject*, const QString& item) { changed = item; };
    list_->OnDblClick = [&](QObject*) {
        ++doubleClicks;
        EXPECT_EQ(list_->GetSelectedItem(), Path("b.csv"));
    };
    list_->SetItemFocused(RowOf("b.csv"));
    list_->Click();
    EXPECT_EQ(list_->GetSelectedItem(), Path("b.csv"));
    EXPECT_EQ(changed, Path("b.csv"));
    list_->DblClick();
    EXPECT_EQ(doubleClicks, 1);
    // The kept path is that of the last click, not of the current selection.
    list_->SetItemFocused(RowOf("a.txt"));
    EXPECT_EQ(list_->GetSelectedItem(), Path("b.csv"));
    // Number and size follow the current selection: one row, a.txt with 10 bytes. Only the path
    // still belongs to b.csv.
    EXPECT_EQ(list_->SelectedNumber(), 1);
    EXPECT_EQ(list_->SelectedSize(), 10);
}

TEST_F(FileListTest, OpeningAFileUsesTheDesktop)
{
    QString opened;
    // Stands in for the desktop: it records the path and reports success, so no program is
    // started.
    SetDesktopOpenerForTests([&](const QString& p) { opened = p; return true; });
    Show("*.csv", true);
    list_->SetItemFocused(RowOf("b.csv"));
    list_->DblClick();
    EXPECT_EQ(opened, Path("b.csv"));
    list_->SetItemFocused(RowOf("sub"));
    list_->DblClick();
    // A folder entered through its row is kept with a closing slash, whereas SetDirectory() keeps
    // the path as it was given.
    EXPECT_EQ(list_->Directory(), Path("sub/"));
}

TEST_F(FileListTest, OneLevelUpFocusesTheFolderLeftAndEndsAtMyComputer)
{
    // Makes the fixture folder a volume root; this decides where the parent row disappears and
    // from where one more step up leads to My Computer.
    const std::vector<Volume> volumes = {{dir.path() + "/", "FIXTURE", "ext4", DriveType::Fixed}};
    SetVolumesForTests(&volumes);
    QDir().mkdir(Path("sub/Data"));
    Show("*.*", true);
    list_->SetDirectory(Path("sub/Data"));
    list_->OneLevelUp();
    EXPECT_EQ(list_->Directory(), Path("sub/"));
    EXPECT_EQ(list_->Items(list_->ItemIndex()).Caption, "Data");
    // Going up also sets the kept path to the folder just left, though no Click() took place.
    EXPECT_EQ(list_->GetSelectedItem(), Path("sub/Data"));
    list_->OneLevelUp();
    EXPECT_EQ(list_->Directory(), dir.path() + "/");
    EXPECT_FALSE(Captions().contains(" Up one level"));  // a volume root has no parent row
    list_->OneLevelUp();
    EXPECT_EQ(list_->Directory(), "My Computer");
    EXPECT_EQ(list_->Count(), 1);
    list_->OneLevelUp();
    EXPECT_EQ(list_->Directory(), "My Computer");
}

TEST_F(FileListTest, MyComputerListsVolumesUnsorted)
{
    // The volumes are given out of alphabetical order, and the last two mount points are invented
    // paths, for which the sizes read "0 Mb".
    const std::vector<Volume> volumes = {
        {dir.path() + "/", "ZDATA", "ext4", DriveType::Fixed},
        {"/media/nowhere/", "STICK", "vfat", DriveType::Removable},
        {"/media/cd/", "CD", "iso9660", DriveType::CdRom},
    };
    SetVolumesForTests(&volumes);
    // Leaves the start view first, so that the next call is a real change back to the drive view,
    // with its own column captions.
    list_->SetDirectory(Path("sub"));
    list_->SetDirectory("my computer");
    ASSERT_EQ(list_->Count(), 3);
    EXPECT_EQ(list_->ColumnCaption(1), "Type");
    EXPECT_EQ(list_->ColumnCaption(2), "Disk Size");
    EXPECT_EQ(list_->ColumnCaption(3), "Free Space");
    EXPECT_FALSE(list_->FileColumnsShown());
    EXPECT_EQ(Captions()[0], " (" + dir.path() + "/)  ZDATA");
    EXPECT_EQ(Captions()[1], " (/media/nowhere/)  STICK");
    EXPECT_EQ(Column(0), QStringList({"Fixed Disk", "Removable Disk", "CD-ROM Disk"}));
    EXPECT_EQ(Column(1)[1], "0 Mb");
    EXPECT_EQ(Column(2)[2], "0 Mb");
    // The first volume is real and its size depends on the machine, so only the unit is checked.
    EXPECT_TRUE(Column(1)[0].endsWith(" Mb"));
    EXPECT_EQ(Column(3)[0], " ");
    list_->ColumnClick(0);
    list_->ColumnClick(0);
    EXPECT_EQ(Captions()[0], " (" + dir.path() + "/)  ZDATA");
    // Opening a removable volume with no medium shows the warning and stays.
    list_->SetItemFocused(1);
    list_->OpenItem();
    EXPECT_EQ(list_->Directory(), "my computer");
    ASSERT_EQ(DialogService::Shown().size(), 1u);
    EXPECT_EQ(DialogService::Shown()[0].text, "There is no disk in Drive or Drive is not ready");
}

TEST_F(FileListTest, DirectoryRules)
{
    const QString cwd = QDir::currentPath();
    Show("*.*", true);
    // A folder that does not exist is ignored without a message: the old directory stays, and the
    // last check finds no dialog.
    list_->SetDirectory(Path("missing"));
    EXPECT_EQ(list_->Directory(), dir.path());
    QDir().mkdir(Path("Case"));
    QDir().mkdir(Path("case"));
    list_->SetDirectory(Path("Case"));
    list_->SetDirectory(Path("case"));
    EXPECT_EQ(list_->Directory(), Path("case"));  // names that differ by case are two folders
    EXPECT_EQ(QDir::currentPath(), cwd);
    EXPECT_TRUE(DialogService::Shown().empty());
}

// The folder is replaced by a plain file of the same name. The path then exists but cannot be
// listed, which gives another message than a path that is gone (see FolderRemovedWhileShown).
TEST_F(FileListTest, UnreadableFolderGivesAMessage)
{
    Show("*.*", true);
    ASSERT_GT(list_->Count(), 0);
    // The folder becomes something that cannot be listed.
    ASSERT_TRUE(QDir(dir.path()).removeRecursively());
    QFile blocker(dir.path());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    list_->UpdateFileList();
    EXPECT_EQ(list_->Count(), 0);
    ASSERT_EQ(DialogService::Shown().size(), 1u);
    EXPECT_TRUE(DialogService::Shown()[0].text.startsWith("ERROR - Can't Open Folder \"" + dir.path() + "\""))
        << DialogService::Shown()[0].text.toStdString();
    // The path now holds a file, so the test deletes it itself.
    QFile::remove(dir.path());
}

TEST_F(FileListTest, FolderWithoutReadPermission)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser reads every folder";
    QDir().mkdir(Path("locked"));
    Show("*.*", true);
    QFile::setPermissions(Path("locked"), QFile::WriteOwner);
    list_->SetDirectory(Path("locked"));
    EXPECT_EQ(list_->Count(), 0);
    EXPECT_EQ(DialogService::Shown().size(), 1u);
    // Read and execute rights are given back so that the temporary folder can be cleaned up. The
    // checks before it are EXPECTs, so this line runs even when one fails.
    QFile::setPermissions(Path("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(FileListTest, FolderRemovedWhileShown)
{
    QDir().mkdir(Path("sub/inner"));
    Make(Path("sub"), {"gone.txt", 5, 1});
    Show("*.*", true);
    list_->SetDirectory(Path("sub"));
    const int rows = list_->Count();
    ASSERT_GE(rows, 2);
    ASSERT_TRUE(QDir(Path("sub")).removeRecursively());
    // Rows already listed still show, and opening one reports the missing file.
    for (int i = 0; i < rows; ++i)
        EXPECT_FALSE(list_->Items(i).Caption.isEmpty());
    // This opener would report success, so the error below must come from the list itself, which
    // finds the file missing.
    SetDesktopOpenerForTests([](const QString&) { return true; });
    list_->SetItemFocused(RowOf("gone.txt"));
    list_->OpenItem();
    ASSERT_EQ(DialogService::Shown().size(), 1u);
    EXPECT_EQ(DialogService::Shown()[0].text, "ERROR - Can't Open file gone.txt");
    // A refresh says the folder is gone.
    list_->UpdateFileList();
    EXPECT_EQ(list_->Count(), 0);
    ASSERT_EQ(DialogService::Shown().size(), 2u);
    EXPECT_EQ(DialogService::Shown()[1].text, "ERROR - Folder \"" + Path("sub") + "\" not found");
}

TEST_F(FileListTest, LanguageChangesCaptionsOnce)
{
    list_->SetLanguage(lnGerman);
    EXPECT_EQ(list_->ColumnCaption(0), "Name");
    EXPECT_EQ(list_->ColumnCaption(1), "Größe");
    EXPECT_EQ(esReadOnly, LoadFbString(lnGerman, TFbMsgId::esReadOnly));
    LoadFileListTexts(lnFrench);  // someone else changes the shared texts
    list_->SetLanguage(lnGerman);  // the same language again does nothing
    // A second load for German would have brought the German text back; that it is still French
    // proves the call returned early.
    EXPECT_EQ(esReadOnly, LoadFbString(lnFrench, TFbMsgId::esReadOnly));
    list_->SetLanguage(lnEnglish);
    EXPECT_EQ(list_->ColumnCaption(1), "Size");
    // The system default is resolved to a concrete language at once, so Language() does not return
    // lnSysDefault.
    list_->SetLanguage(lnSysDefault);
    EXPECT_NE(list_->Language(), lnSysDefault);
}

// Blanks around the caption are trimmed and a single one is put in front, and the comparison with
// the old caption ignores both blanks and case.
TEST_F(FileListTest, ParentCaptionAndColumnWidths)
{
    list_->SetParentDirCaption("  Back  ");
    EXPECT_EQ(list_->ParentDirCaption(), " Back");
    list_->SetParentDirCaption("back");  // the same text in another case is no change
    EXPECT_EQ(list_->ParentDirCaption(), " Back");
    list_->SetColWidth_Mod(140);
    EXPECT_EQ(list_->ColumnWidth(3), 140);
}

// The sorted column is marked in one of two ways, depending on the style: under Fusion by the
// header's own arrow, under Windows by an icon that the model supplies for that section alone.
TEST_F(FileListTest, SortedColumnIsMarkedInTheHeader)
{
    // The name is kept rather than the style object, because setStyle() deletes the style it
    // replaces; the last line creates it anew.
    const QString oldStyle = QApplication::style()->name();
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    Show("*.*", true);
    list_->ColumnClick(1);
    EXPECT_TRUE(list_->header()->isSortIndicatorShown());
    EXPECT_EQ(list_->header()->sortIndicatorSection(), 1);
    // Descending: the header's down arrow, which Qt draws for its ascending order.
    EXPECT_EQ(list_->header()->sortIndicatorOrder(), Qt::AscendingOrder);
    QApplication::setStyle(QStyleFactory::create("Windows"));
    list_->ColumnClick(1);
    EXPECT_FALSE(list_->header()->isSortIndicatorShown());
    EXPECT_FALSE(list_->model()->headerData(1, Qt::Horizontal, Qt::DecorationRole).isNull());
    EXPECT_TRUE(list_->model()->headerData(0, Qt::Horizontal, Qt::DecorationRole).isNull());
    QApplication::setStyle(QStyleFactory::create(oldStyle));
}

TEST_F(FileListTest, PaintsRowsIconsAndHeader)
{
    Show("*.*", true);
    list_->ColumnClick(1);
    list_->show();
    const QImage shot = list_->grab().toImage();
    // With this variable set to a file name, the picture is saved there for a look by eye.
    if (!qEnvironmentVariableIsEmpty("FILELIST_SHOT"))
        shot.save(qEnvironmentVariable("FILELIST_SHOT"));
    EXPECT_FALSE(shot.isNull());
    // Row 0 is the parent row, so row 1 is the first real entry.
    EXPECT_FALSE(list_->model()->data(list_->model()->index(1, 0), Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(list_->model()->data(list_->model()->index(1, 1), Qt::TextAlignmentRole).value<Qt::Alignment>()
                  & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(FileListTest, AUserColumnClickHandlerReplacesSorting)
{
    int clicked = -1;
    list_->OnColumnClick = [&](QObject*, int column) { clicked = column; };
    Show("*.*", false, {});
    const QStringList before = Captions();
    // Goes through the header's signal, as a mouse click does, so the connection to the handler is
    // tested as well. Calling ColumnClick() would skip it.
    emit list_->header()->sectionClicked(1);
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(Captions(), before);
}

} // namespace
