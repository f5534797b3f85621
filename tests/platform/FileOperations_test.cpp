#include "platform/DialogService.h"
#include "platform/FileOperations.h"
#include "platform/OperationProgress.h"

#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;

namespace {

class FileOperationsTest : public testsupport::TempFolderTest {
protected:
    void SetUp() override
    {
        trash_ = std::make_unique<QTemporaryDir>();
        oldDataHome_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", trash_->path().toUtf8());
    }
    void TearDown() override { qputenv("XDG_DATA_HOME", oldDataHome_); }

    QString Make(const QString& rel, const QByteArray& content = "x")
    {
        const QString path = Path(rel);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    QString MakeDir(const QString& rel)
    {
        QDir().mkpath(Path(rel));
        return Path(rel);
    }
    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static int Messages() { return int(DialogService::Shown().size()); }

    ScriptedDialogs dialogs_;
    std::unique_ptr<QTemporaryDir> trash_;
    QByteArray oldDataHome_;
};

TEST_F(FileOperationsTest, CopyIntoFolderKeepsOriginalAndItsTime)
{
    const QString src = Make("a.txt", "hello");
    const QString dest = MakeDir("out");
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        QFile f(src);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(old, QFileDevice::FileModificationTime);
    }
    const auto r = ShellFileOperation(FileOp::Copy, {src}, dest + "/");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(Read(dest + "/a.txt"), "hello");
    EXPECT_EQ(Read(src), "hello");
    EXPECT_EQ(QFileInfo(dest + "/a.txt").lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
    EXPECT_EQ(Messages(), 0);
    // No temporary file is left beside the copy.
    EXPECT_EQ(QDir(dest).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// An existing target is replaced only on a Yes; No skips it, Cancel stops the rest.
TEST_F(FileOperationsTest, ExistingTargetIsReplacedOnlyWhenTheUserSaysSo)
{
    struct Case {
        int answer;
        QByteArray expectB;      // what out/b.txt holds afterwards
        QByteArray expectC;      // what out/c.txt holds afterwards (after b in the list)
        bool ok;
    } cases[] = {
        {mrYes, "new-b", "new-c", true},
        {mrNo, "old-b", "new-c", false},
        {mrCancel, "old-b", "old-c", false},
        {mrYesToAll, "new-b", "new-c", true},
    };
    for (const Case& c : cases) {
        QDir(Path("src")).removeRecursively();
        QDir(Path("out")).removeRecursively();
        const QString b = Make("src/b.txt", "new-b");
        const QString cc = Make("src/c.txt", "new-c");
        Make("out/b.txt", "old-b");
        Make("out/c.txt", "old-c");
        DialogService::BeginScript();  // forgets answers left over from the last case
        DialogService::QueueAnswer(c.answer);
        DialogService::QueueAnswer(mrYes);  // for c.txt, when asked
        const auto r = ShellFileOperation(FileOp::Copy, {b, cc}, Path("out"));
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(Read(Path("out/b.txt")), c.expectB);
        EXPECT_EQ(Read(Path("out/c.txt")), c.expectC);
        // Yes to all asks once; cancel asks once and stops.
        const int asked = (c.answer == mrYesToAll || c.answer == mrCancel) ? 1 : 2;
        EXPECT_EQ(Messages(), asked);
        EXPECT_EQ(DialogService::Shown().front().caption, "Confirm File Replace");
    }
}

TEST_F(FileOperationsTest, FolderIsNeverCopiedOrMovedIntoItself)
{
    const QString folder = MakeDir("tree");
    Make("tree/inner/f.txt");
    for (FileOp op : {FileOp::Copy, FileOp::Move}) {
        DialogService::ClearShown();
        const auto r = ShellFileOperation(op, {folder}, folder + "/inner/");
        EXPECT_FALSE(r.ok);
        ASSERT_EQ(Messages(), 1);
        EXPECT_TRUE(DialogService::Shown()[0].text.contains("inside the source folder"));
        EXPECT_FALSE(QFileInfo::exists(folder + "/inner/tree"));
        EXPECT_TRUE(QFileInfo::exists(folder + "/inner/f.txt"));
    }
}

TEST_F(FileOperationsTest, CopyOntoItselfMakesAFreeName)
{
    const QString src = Make("dir/report.v1.txt", "r");
    EXPECT_TRUE(ShellFileOperation(FileOp::Copy, {src}, Path("dir")).ok);
    EXPECT_TRUE(ShellFileOperation(FileOp::Copy, {src}, Path("dir/")).ok);
    EXPECT_EQ(Read(Path("dir/report.v1 (copy).txt")), "r");
    EXPECT_EQ(Read(Path("dir/report.v1 (copy 2).txt")), "r");
    // Moving onto itself is nothing to do.
    EXPECT_TRUE(ShellFileOperation(FileOp::Move, {src}, Path("dir")).ok);
    EXPECT_EQ(Read(src), "r");
    EXPECT_EQ(Messages(), 0);
}

TEST_F(FileOperationsTest, MoveAndMergeFolders)
{
    Make("a/sub/one.txt", "1");
    Make("a/sub/two.txt", "2new");
    Make("b/sub/two.txt", "2old");
    DialogService::QueueAnswer(mrYes);  // merge the folders
    DialogService::QueueAnswer(mrYes);  // replace two.txt
    const auto r = ShellFileOperation(FileOp::Move, {Path("a/sub")}, Path("b"));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(Read(Path("b/sub/one.txt")), "1");
    EXPECT_EQ(Read(Path("b/sub/two.txt")), "2new");
    EXPECT_FALSE(QFileInfo::exists(Path("a/sub")));
    ASSERT_EQ(Messages(), 2);
    EXPECT_EQ(DialogService::Shown()[0].caption, "Confirm Folder Replace");
}

TEST_F(FileOperationsTest, RenameNeverReplaces)
{
    const QString a = Make("a.txt", "a");
    Make("b.txt", "b");
    auto r = ShellFileOperation(FileOp::Rename, {a}, "b.txt");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(Read(Path("b.txt")), "b");
    EXPECT_EQ(Read(a), "a");
    ASSERT_EQ(Messages(), 1);
    EXPECT_EQ(DialogService::Shown()[0].type, MsgDlgType::mtError);
    r = ShellFileOperation(FileOp::Rename, {a}, Path("c.txt"));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(Read(Path("c.txt")), "a");
    EXPECT_FALSE(QFileInfo::exists(a));
}

TEST_F(FileOperationsTest, DeleteAsksAndMovesToTheTrash)
{
    const QString a = Make("a.txt", "a");
    DialogService::QueueAnswer(mrNo);
    auto r = ShellFileOperation(FileOp::Delete, {a}, {});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.anyAborted);
    EXPECT_TRUE(QFileInfo::exists(a));

    DialogService::QueueAnswer(mrYes);
    r = ShellFileOperation(FileOp::Delete, {a}, {});
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_EQ(Read(trash_->path() + "/Trash/files/a.txt"), "a");
    EXPECT_EQ(DialogService::Shown()[0].caption, "Confirm File Delete");
}

TEST_F(FileOperationsTest, MissingSourceIsReportedNotIgnored)
{
    for (FileOp op : {FileOp::Copy, FileOp::Move, FileOp::Rename}) {
        DialogService::ClearShown();
        const auto r = ShellFileOperation(op, {Path("nothing.txt")}, Path("x.txt"));
        EXPECT_FALSE(r.ok);
        ASSERT_EQ(Messages(), 1);
        EXPECT_TRUE(DialogService::Shown()[0].text.contains("does not exist"));
    }
}

} // namespace

namespace {

TEST_F(FileOperationsTest, CancelledCopyLeavesNoPartFileAndReportsTheAbort)
{
    // 20 MB: three blocks; Cancel is pressed during the second.
    const QString big = Path("big.bin");
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(20 << 20, 'b'));
    }
    const QString dest = MakeDir("out");
    OperationProgress::CancelAtStepForTests(3);  // the file's start, its first block, then Cancel
    const FileOpOutcome outcome = ShellFileOperation(FileOp::Copy, {big}, dest);
    OperationProgress::CancelAtStepForTests(0);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.anyAborted);
    EXPECT_TRUE(QDir(dest).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(QFileInfo(big).size(), 20 << 20);
    EXPECT_EQ(Messages(), 0);

    // Without Cancel the same copy arrives whole, with the source's permissions.
    QFile::setPermissions(big, QFile::ReadOwner | QFile::ReadGroup);
    EXPECT_TRUE(ShellFileOperation(FileOp::Copy, {big}, dest).ok);
    EXPECT_EQ(QFileInfo(dest + "/big.bin").size(), 20 << 20);
    EXPECT_EQ(QFile::permissions(dest + "/big.bin") & (QFile::WriteOwner | QFile::ReadOwner),
              QFile::ReadOwner);
}

TEST_F(FileOperationsTest, CancelledMoveStopsBeforeTheNextEntry)
{
    const QString a = Make("a.txt"), b = Make("b.txt");
    const QString dest = MakeDir("out");
    OperationProgress::CancelAtStepForTests(2);
    const FileOpOutcome outcome = ShellFileOperation(FileOp::Move, {a, b}, dest);
    OperationProgress::CancelAtStepForTests(0);
    EXPECT_TRUE(outcome.anyAborted);
    EXPECT_TRUE(QFileInfo::exists(dest + "/a.txt"));
    EXPECT_TRUE(QFileInfo::exists(b));
}

} // namespace

namespace {

TEST_F(FileOperationsTest, CopiedFolderKeepsItsLinksAsLinksSoALoopEnds)
{
    Make("tree/a.txt", "a");
    MakeDir("tree/sub");
    ASSERT_TRUE(QFile::link(Path("tree"), Path("tree/sub/loop")));
    ASSERT_TRUE(QFile::link("../a.txt", Path("tree/sub/rel")));
    const QString dest = MakeDir("out");
    EXPECT_TRUE(ShellFileOperation(FileOp::Copy, {Path("tree")}, dest).ok);
    EXPECT_TRUE(QFileInfo(dest + "/tree/sub/loop").isSymLink());
    EXPECT_EQ(QFileInfo(dest + "/tree/sub/rel").symLinkTarget(), dest + "/tree/a.txt");
    EXPECT_EQ(Read(dest + "/tree/sub/rel"), "a");
    EXPECT_EQ(Messages(), 0);
}

} // namespace

namespace {

// The real window, as a user sees it: it appears once the copy has run its delay, keeps the
// event loop turning between blocks, and its Cancel stops the copy.
TEST(OperationProgressWindow, AppearsAndCancelStopsTheCopy)
{
    QTemporaryDir dir;
    const QString big = dir.filePath("big.bin");
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(40 << 20, 'b'));
    }
    QDir().mkdir(dir.filePath("out"));
    OperationProgress::SetDelayForTests(0);
    bool sawWindow = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible()) {
                sawWindow = true;
                p->cancel();
            }
    });
    const FileOpOutcome outcome = ShellFileOperation(FileOp::Copy, {big}, dir.filePath("out"));
    OperationProgress::SetDelayForTests(1000);
    EXPECT_TRUE(sawWindow);
    EXPECT_TRUE(outcome.anyAborted);
    EXPECT_TRUE(QDir(dir.filePath("out")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace
