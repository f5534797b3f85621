/*
 * Calls the path, size, number, shell and system-folder helpers with small inputs and compares
 * what they return, what lands on disk and which dialogs they would have shown. Cases that need
 * files or dialogs run in a fixture with a temporary folder, English texts and scripted dialogs;
 * the others are plain calls. Where a routine asks something, the answer is queued before the call
 * and the recorded dialogs are read after it. Format settings, the desktop opener and the
 * application style belong to the whole process, so replacing one reaches beyond the case.
 */
#include "components/files/Fbconsts.h"
#include "components/files/Fbtheme.h"
#include "components/files/Riredavevirazu28Routines.h"
#include "platform/DesktopOpener.h"
#include "platform/DialogService.h"
#include "platform/DirectoryReader.h"
#include "platform/FormatSettings.h"
#include "platform/Volumes.h"

#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QStyle>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include <limits>

using namespace platform;

namespace {

TEST(PathRoutines, Slashes)
{
    // The two are not inverses at the ends: "" stays empty, so a missing folder does not turn into
    // the root, while "/" loses its slash and becomes empty.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        // S, AddSlash(S), DelSlash(S)
        {"", "", ""},
        {"/", "/", ""},
        {"/home/a", "/home/a/", "/home/a"},
        {"/home/a/", "/home/a/", "/home/a"},
    };
    for (const auto& [s, added, deleted] : cases) {
        EXPECT_EQ(AddSlash(s), added) << s;
        EXPECT_EQ(DelSlash(s), deleted) << s;
    }
    // One slash joins the parts whether or not the folder ends in one. If either part is empty the
    // result is empty, not the other part alone.
    EXPECT_EQ(SlashSep("/a", "b.txt"), "/a/b.txt");
    EXPECT_EQ(SlashSep("/a/", "b.txt"), "/a/b.txt");
    EXPECT_EQ(SlashSep("", "b.txt"), "");
    EXPECT_EQ(SlashSep("/a", ""), "");
    // A NUL is added where it is missing, so a second call changes nothing; an empty string gets
    // none.
    EXPECT_EQ(AddNullToStr(""), "");
    EXPECT_EQ(AddNullToStr("a"), QString("a") + QChar(0));
    EXPECT_EQ(AddNullToStr(AddNullToStr("a")), QString("a") + QChar(0));
}

TEST(PathRoutines, NamesAndExtensions)
{
    // The last dot of the last path component decides, so the dot in the folder x.d does not
    // count, and a leading dot belongs to the name.
    EXPECT_EQ(ExtractFileExt("/x/report.v1.txt"), ".txt");
    EXPECT_EQ(ExtractFileExt("/x.d/report"), "");
    EXPECT_EQ(ExtractFileExt("/x/.profile"), "");
    EXPECT_EQ(ExtractFileNameOnly("/x/report.v1.txt"), "report.v1");
    EXPECT_EQ(ExtractFileNameOnly("/x/a.txt.txt"), "a.txt");  // the first occurrence goes
    EXPECT_EQ(ExtractFileNameOnly("/x/.profile"), ".profile");
    EXPECT_EQ(ExtractFileNameOnly("plain"), "plain");
}

TEST(PathRoutines, CharacterCounting)
{
    // A test for shared characters, not for a substring: "xyz/" and "/home" have the slash in
    // common.
    EXPECT_TRUE(StrContains("xyz/", "/home"));
    EXPECT_FALSE(StrContains("", "/home"));
    EXPECT_FALSE(StrContains("q", "/home"));
    // Positions count from 1 and the third argument picks the occurrence: the slashes of "/a/b/c"
    // stand at 1, 3 and 5. An occurrence that is not there gives the largest int, where LastPos
    // below gives 0.
    EXPECT_EQ(numpos('/', "/a/b/c", 1), 1);
    EXPECT_EQ(numpos('/', "/a/b/c", 3), 5);
    EXPECT_EQ(numpos('/', "/a/b/c", 4), std::numeric_limits<int>::max());
    EXPECT_EQ(numpos('#', "/a/b/c", 1), 2147483647);
    EXPECT_EQ(PosCount('/', "/a/b/c"), 3);
    EXPECT_EQ(LastPos('/', "/a/b/c"), 5);
    EXPECT_EQ(LastPos('#', "/a/b/c"), 0);
}

TEST(PathRoutines, ConvertSize)
{
    // Whole kilobytes, rounded down but at least 1 for a file with content: 1536 / 1024 = 1.5
    // gives "1 KB". The 5368709120 row needs 64-bit arithmetic. A folder kind, with either case of
    // its first letter, gives one blank.
    const std::tuple<qint64, const char*, const char*> cases[] = {
        {0, "file", "0 KB"}, {1, "file", "1 KB"}, {1023, "file", "1 KB"},
        {1024, "file", "1 KB"}, {1536, "file", "1 KB"}, {2048, "file", "2 KB"},
        {5368709120LL, "file", "5242880 KB"}, {4096, "dir", " "}, {4096, "Dir", " "},
    };
    for (const auto& [size, kind, text] : cases)
        EXPECT_EQ(ConvertSize(size, kind), text) << size;
}

TEST(FormatRoutines, NumbersAndFileTimes)
{
    FormatSettings fs;
    fs.DecimalSeparator = ',';
    SetDefaultFormatSettings(fs);
    // Digits, signs and the decimal separator in force survive. With a comma the dot goes; with
    // the default settings further down the comma goes instead.
    EXPECT_EQ(DeleteNonNumberChars("a-1.234,5 kB+"), "-1234,5+");
    SetDefaultFormatSettings(FormatSettings{});
    EXPECT_EQ(DeleteNonNumberChars("a-1.234,5 kB+"), "-1.2345+");

    // The time starts as local time and comes back as local text, so the expected strings do not
    // depend on the machine's time zone.
    const QDateTime local(QDate(1999, 12, 31), QTime(23, 59, 58));
    const qint64 ft = FileTimeFromUnix(local.toSecsSinceEpoch());
    EXPECT_EQ(FileTimeToDateTimeStr(ft, "yyyy-MM-dd", "hh:nn:ss"), "1999-12-31 23:59:58");
    EXPECT_EQ(FileTimeToDateTimeStr(ft, "dd.MM.yy", "h:nn AM/PM"), "31.12.99 11:59 PM");
    EXPECT_EQ(FileTimeToDateTimeStr(ft, "MM/dd/yyyy", "t"), "12/31/1999 11:59 PM");
}

class ShellRoutinesTest : public testsupport::TempFolderTest {
protected:
    void SetUp() override
    {
        // The cases compare messages word for word, so the texts are loaded in a fixed language
        // before each.
        LoadFileListTexts(lnEnglish);
        SetDefaultFormatSettings(FormatSettings{});
    }
    // The openers capture locals of a test body by reference; without this a later test could call
    // one whose locals are gone.
    void TearDown() override { SetDesktopOpenerForTests({}); }
    ScriptedDialogs dialogs_;
};

TEST_F(ShellRoutinesTest, ExecuteFileOpensWithTheDesktopInTheGivenFolder)
{
    QFile(Path("a.txt")).open(QIODevice::WriteOnly);
    QString opened;
    SetDesktopOpenerForTests([&](const QString& p) { opened = p; return true; });
    const QString cwd = QDir::currentPath();
    // As with ShellExecute, a result above 32 means success; failures give small codes such as 2
    // and 31. The relative name is looked up in the given folder without changing the working
    // directory.
    EXPECT_GT(ExecuteFile("Open", "a.txt", "", dir.path(), 5), 32);
    EXPECT_EQ(opened, Path("a.txt"));
    EXPECT_EQ(QDir::currentPath(), cwd);
    EXPECT_TRUE(DialogService::Shown().empty());
}

// The folder tree's contents dialog opens its files through ExecuteFile too: a name that looks
// like an address is a file of the given folder.
TEST_F(ShellRoutinesTest, ExecuteFileTakesANameThatLooksLikeAnAddressAsAFile)
{
    const QString name = QStringLiteral("mailto:someone@example.com?subject=hello.txt");
    QFile(Path(name)).open(QIODevice::WriteOnly);
    QString opened;
    SetDesktopOpenerForTests([&](const QString& p) { opened = p; return true; });
    EXPECT_GT(ExecuteFile("Open", name, "", AddSlash(dir.path()), 5), 32);
    EXPECT_EQ(opened, Path(name));
    // Not in the folder, it is not found, and is never handed on as an address.
    opened.clear();
    EXPECT_EQ(ExecuteFile("Open", "mailto:nobody@example.com", "", AddSlash(dir.path()), 5), 2);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ShellRoutinesTest, ExecuteFileFailuresAreReported)
{
    SetDesktopOpenerForTests([](const QString&) { return false; });
    QFile(Path("a.txt")).open(QIODevice::WriteOnly);
    const std::tuple<const char*, QString, int> cases[] = {
        {"Open", "missing.txt", 2},    // no such file
        {"Open", "a.txt", 31},         // the desktop cannot open it
        {"Find", "a.txt", 31},         // a verb the desktop does not know
    };
    for (const auto& [verb, name, result] : cases) {
        DialogService::ClearShown();
        EXPECT_EQ(ExecuteFile(verb, name, "", dir.path(), 5), result);
        ASSERT_EQ(DialogService::Shown().size(), 1u);
        EXPECT_EQ(DialogService::Shown()[0].text, "ERROR - Can't " + QString(verb) + " file " + name);
        EXPECT_EQ(DialogService::Shown()[0].type, MsgDlgType::mtError);
    }
}

TEST_F(ShellRoutinesTest, FileDirExistNamesTheEntry)
{
    QDir().mkdir(Path("Data"));
    EXPECT_FALSE(FileDirExist(Path("nothing") + QChar(0)));
    EXPECT_TRUE(DialogService::Shown().empty());
    // The closing NUL and slash are dropped before the name is taken, so the message quotes "Data"
    // and not an empty name.
    EXPECT_TRUE(FileDirExist(Path("Data/") + QChar(0)));
    ASSERT_EQ(DialogService::Shown().size(), 1u);
    EXPECT_EQ(DialogService::Shown()[0].text, "\"Data\" already exists !");
}

TEST_F(ShellRoutinesTest, DiskPresence)
{
    EXPECT_TRUE(DiskinDrive("/", 1));
    EXPECT_GT(GetDiskSize("/"), 0);
    EXPECT_GE(GetFreeDiskSize("/"), 0);
    EXPECT_EQ(GetDiskSize(Path("not/mounted")), 0);
    EXPECT_TRUE(DialogService::Shown().empty());

    // An absent medium: silent without ShowMsg, a warning with it.
    EXPECT_FALSE(DiskinDrive(Path("not/mounted"), 0));
    EXPECT_TRUE(DialogService::Shown().empty());
    EXPECT_FALSE(DiskinDrive(Path("not/mounted"), 1));
    ASSERT_EQ(DialogService::Shown().size(), 1u);
    EXPECT_EQ(DialogService::Shown()[0].text, esDrvNotReady);
    EXPECT_EQ(DialogService::Shown()[0].type, MsgDlgType::mtWarning);

    DialogService::ClearShown();
    EXPECT_FALSE(DiskinDrive("", 0));
    ASSERT_EQ(DialogService::Shown().size(), 1u);
    EXPECT_EQ(DialogService::Shown()[0].text, "Not a valid Drive ID");
}

TEST_F(ShellRoutinesTest, FileOperationTakesNulSeparatedLists)
{
    for (const char* n : {"a.txt", "b.txt"}) {
        QFile f(Path(n));
        f.open(QIODevice::WriteOnly);
    }
    QDir().mkdir(Path("out"));
    bool aborted = false;
    // Entries are divided by single NULs and the list ends with a double one, the form
    // SHFileOperation takes.
    const QString src = Path("a.txt") + QChar(0) + Path("b.txt") + QChar(0) + QChar(0);
    EXPECT_TRUE(DoSHFileOp(nullptr, FO_COPY, src, AddNullToStr(Path("out")), aborted));
    EXPECT_TRUE(QFile::exists(Path("out/a.txt")));
    EXPECT_TRUE(QFile::exists(Path("out/b.txt")));
    // A second copy meets both files: No skips and makes the operation fail.
    DialogService::QueueAnswer(mrNo);
    // One answer for each clash, a.txt and b.txt. Skipping both fails the call but does not count
    // as an abort.
    DialogService::QueueAnswer(mrNo);
    EXPECT_FALSE(DoSHFileOp(nullptr, FO_COPY, src, Path("out"), aborted));
    EXPECT_FALSE(aborted);
    EXPECT_FALSE(DoSHFileOp(nullptr, 9, src, Path("out"), aborted));
}

TEST_F(ShellRoutinesTest, NetworkDrivesAreNotSupported)
{
    EXPECT_NE(ConnectDrive("Z:", "//server/share", false, true), 0);
    EXPECT_TRUE(DialogService::Shown().empty());
    EXPECT_NE(ConnectDrive("Z:", "//server/share", true, true), 0);
    ASSERT_EQ(DialogService::Shown().size(), 1u);
    EXPECT_EQ(DialogService::Shown()[0].caption, "Error while connecting!");
    EXPECT_TRUE(DialogService::Shown()[0].text.startsWith("An error occured while connecting:\r\n"));
    EXPECT_TRUE(DialogService::Shown()[0].text.contains("not supported on this system"));
    EXPECT_FALSE(IsWindowsXP());
}

TEST_F(ShellRoutinesTest, BrowseForFolderTakesTheChosenFolder)
{
    QString path = "/unchanged";
    DialogService::QueueModal([](QDialog*) { return mrCancel; });
    EXPECT_FALSE(BrowseForFolder(nullptr, path, 1, false));
    EXPECT_EQ(path, "/unchanged");
    const QString chosen = dir.path();
    // The queued function stands in for the user: it gets the real dialog, picks the folder, and
    // its return value is the dialog's answer.
    DialogService::QueueModal([&](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Please specify a directory");
        auto* fd = qobject_cast<QFileDialog*>(d);
        EXPECT_NE(fd, nullptr);
        if (fd)
            fd->selectFile(chosen);
        return mrOk;
    });
    EXPECT_TRUE(BrowseForFolder(nullptr, path, 1, false));
    EXPECT_EQ(path, chosen + "/");
}

TEST_F(ShellRoutinesTest, PropertiesOfAFile)
{
    QFile f(Path("p.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(1234, 'x'));
    f.close();
    ShowProperties(Path("p.txt"));
    ASSERT_EQ(DialogService::Shown().size(), 1u);
    EXPECT_EQ(DialogService::Shown()[0].caption, "p.txt Properties");
    EXPECT_TRUE(DialogService::Shown()[0].text.contains("Size: 1,234 bytes"));
    ShowProperties(Path("none.txt"));
    ASSERT_EQ(DialogService::Shown().size(), 2u);
    EXPECT_EQ(DialogService::Shown()[1].text, "The specified file was not found.");
}

TEST(SystemPaths, EndWithASlashOrAreEmpty)
{
    for (int w = spDeskTop; w <= spWinSys; ++w) {
        const QString p = GetSystemPath(TSystemPath(w));
        EXPECT_TRUE(p.isEmpty() || p.endsWith('/')) << w;
    }
    EXPECT_EQ(GetSystemPath(spSendTo), "");
    EXPECT_EQ(GetSystemPath(spWinRoot), "/");
}

TEST(Theme, FollowsTheApplicationStyle)
{
    QStyle* old = QApplication::style();
    // The name is kept because the application deletes its old style when a new one is set; the
    // old pointer could not be used to restore it.
    const QString oldName = old->name();
    QApplication::setStyle(QStyleFactory::create("Windows"));
    EXPECT_FALSE(ThemesEnabled());
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    EXPECT_TRUE(ThemesEnabled());
    QApplication::setStyle(QStyleFactory::create(oldName));
}

} // namespace
