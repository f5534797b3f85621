/*
 * Runs real file operations in temporary folders and checks both the disk and the dialogs they
 * raised. Answers are queued before a call, ShellFileOperation consumes them as it asks, and the
 * list of shown dialogs then tells what was asked and how often. That list, the cancel step, the
 * window delay and the environment variables are shared by the whole process, so a test that
 * changes one clears it or puts it back. Later tests cover cancelling, links, pipes and sockets,
 * very long names and a home without a trash.
 */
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
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <cstring>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace platform;

namespace {

// Gives each test its own data folder through XDG_DATA_HOME, so that deleted files land in a
// temporary trash and not in that of the user running the suite.
class FileOperationsTest : public testsupport::TempFolderTest {
protected:
    void SetUp() override
    {
        trash_ = std::make_unique<QTemporaryDir>();
        oldDataHome_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", trash_->path().toUtf8());
    }
    void TearDown() override { qputenv("XDG_DATA_HOME", oldDataHome_); }

    // Creates the parent folders as needed and returns the full path. The file is closed when f
    // goes out of scope, so its content is on disk before an operation reads it.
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
        // The marker tells a file that is missing or cannot be opened from an empty one, and shows
        // as such in a failed comparison.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Counts the dialogs since the list was last cleared, so loops clear it before each operation.
    static int Messages() { return int(DialogService::Shown().size()); }

    ScriptedDialogs dialogs_;
    std::unique_ptr<QTemporaryDir> trash_;
    QByteArray oldDataHome_;
};

TEST_F(FileOperationsTest, CopyIntoFolderKeepsOriginalAndItsTime)
{
    const QString src = Make("a.txt", "hello");
    const QString dest = MakeDir("out");
    // A time three days back cannot be mistaken for the moment the copy was made.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        QFile f(src);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Qt sets a file's time only through an open file; the block closes it again before the
        // copy starts.
        f.setFileTime(old, QFileDevice::FileModificationTime);
    }
    const auto r = ShellFileOperation(FileOp::Copy, {src}, dest + "/");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(Read(dest + "/a.txt"), "hello");
    EXPECT_EQ(Read(src), "hello");
    // Whole seconds are compared because file systems differ in how finely they store times.
    EXPECT_EQ(QFileInfo(dest + "/a.txt").lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
    EXPECT_EQ(Messages(), 0);
    // No temporary file is left beside the copy.
    EXPECT_EQ(QDir(dest).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// An existing target is replaced only on a Yes; No skips it, Cancel stops the rest.
TEST_F(FileOperationsTest, ExistingTargetIsReplacedOnlyWhenTheUserSaysSo)
{
    // Two files make the answers tell apart: b.txt gets the answer under test, and c.txt shows
    // whether the operation went on. After No, b keeps "old-b" while c becomes "new-c", and the
    // result still isn't ok because one file was skipped.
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
        // Both folders are rebuilt for each answer, as the last case may have replaced the old
        // contents.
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
        // The target lies inside the source, so a copy would keep finding its own output. The
        // refusal must come before anything is created there.
        const auto r = ShellFileOperation(op, {folder}, folder + "/inner/");
        EXPECT_FALSE(r.ok);
        // Stops the test here if nothing was shown, since the next line reads the first entry.
        ASSERT_EQ(Messages(), 1);
        EXPECT_TRUE(DialogService::Shown()[0].text.contains("inside the source folder"));
        EXPECT_FALSE(QFileInfo::exists(folder + "/inner/tree"));
        EXPECT_TRUE(QFileInfo::exists(folder + "/inner/f.txt"));
    }
}

TEST_F(FileOperationsTest, CopyOntoItselfMakesAFreeName)
{
    // The second dot shows where the mark goes: before the last suffix, giving "report.v1
    // (copy).txt" and not "report (copy).v1.txt". The second copy finds that name taken and counts
    // on to "(copy 2)". The target is given once with and once without a trailing slash.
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
    // one.txt exists only in the source and two.txt on both sides, so the merge has one plain move
    // and one conflict. The answers are used in order: first for the folder, then for the file in
    // it.
    Make("a/sub/one.txt", "1");
    Make("a/sub/two.txt", "2new");
    Make("b/sub/two.txt", "2old");
    DialogService::QueueAnswer(mrYes);  // merge the folders
    DialogService::QueueAnswer(mrYes);  // replace two.txt
    const auto r = ShellFileOperation(FileOp::Move, {Path("a/sub")}, Path("b"));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(Read(Path("b/sub/one.txt")), "1");
    EXPECT_EQ(Read(Path("b/sub/two.txt")), "2new");
    // A merge moves entry by entry, so the emptied source folder has to be removed as well.
    EXPECT_FALSE(QFileInfo::exists(Path("a/sub")));
    ASSERT_EQ(Messages(), 2);
    EXPECT_EQ(DialogService::Shown()[0].caption, "Confirm Folder Replace");
}

TEST_F(FileOperationsTest, RenameNeverReplaces)
{
    const QString a = Make("a.txt", "a");
    Make("b.txt", "b");
    // A bare name is taken as lying in the source's own folder, not in the current one. The full
    // path further down, in that same folder, is accepted too.
    auto r = ShellFileOperation(FileOp::Rename, {a}, "b.txt");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(Read(Path("b.txt")), "b");
    EXPECT_EQ(Read(a), "a");
    ASSERT_EQ(Messages(), 1);
    // The clash is an error and not a question, so no answer is queued.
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
    // Answering No counts as an abort, not just as a failure.
    EXPECT_TRUE(r.anyAborted);
    EXPECT_TRUE(QFileInfo::exists(a));

    DialogService::QueueAnswer(mrYes);
    r = ShellFileOperation(FileOp::Delete, {a}, {});
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(QFileInfo::exists(a));
    // The trash keeps deleted entries under Trash/files in the data folder, which the fixture has
    // moved to a temporary place.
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
        // The size is 20 * 1,048,576 = 20,971,520 bytes, enough for the copy to pass several steps
        // at which it can be cancelled.
        f.write(QByteArray(20 << 20, 'b'));
    }
    const QString dest = MakeDir("out");
    OperationProgress::CancelAtStepForTests(3);  // the file's start, its first block, then Cancel
    const FileOpOutcome outcome = ShellFileOperation(FileOp::Copy, {big}, dest);
    // Zero turns the forced cancel off again. The setting is static, so without this the second
    // copy below and later tests could be cancelled too.
    OperationProgress::CancelAtStepForTests(0);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.anyAborted);
    // Hidden entries are listed as well, so a temporary file with a leading dot would be noticed.
    EXPECT_TRUE(QDir(dest).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(QFileInfo(big).size(), 20 << 20);
    EXPECT_EQ(Messages(), 0);

    // Without Cancel the same copy arrives whole, with the source's permissions.
    QFile::setPermissions(big, QFile::ReadOwner | QFile::ReadGroup);
    EXPECT_TRUE(ShellFileOperation(FileOp::Copy, {big}, dest).ok);
    EXPECT_EQ(QFileInfo(dest + "/big.bin").size(), 20 << 20);
    // The source can no longer be written by its owner, and the copy must end up the same although
    // it had to be written first. The mask leaves only the owner's two bits, of which just the
    // read bit may remain.
    EXPECT_EQ(QFile::permissions(dest + "/big.bin") & (QFile::WriteOwner | QFile::ReadOwner),
              QFile::ReadOwner);
}

TEST_F(FileOperationsTest, CancelledMoveStopsBeforeTheNextEntry)
{
    const QString a = Make("a.txt"), b = Make("b.txt");
    const QString dest = MakeDir("out");
    // With the cancel at the second step, a.txt is moved whole and b.txt is not touched. What was
    // done before the cancel is kept, not undone.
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
    // This link leads back to the folder that is being copied; following it would go round without
    // end.
    ASSERT_TRUE(QFile::link(Path("tree"), Path("tree/sub/loop")));
    // A relative link resolves from where it lies. Copied with its text unchanged, it points to
    // the a.txt of the copy and not to that of the source.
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
    // Without the delay the window can appear at once, however fast the disk is.
    OperationProgress::SetDelayForTests(0);
    bool sawWindow = false;
    QString title, label;
    int maximum = 0;
    // The timer is set before the call because ShellFileOperation doesn't return until the copy
    // ends. It fires only if the copy itself lets the event loop turn, which is part of what is
    // tested.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible()) {
                // Title, label and maximum are taken out here, as the window may be gone once the
                // operation has returned.
                sawWindow = true;
                title = p->windowTitle();
                label = p->labelText();
                maximum = p->maximum();
                p->cancel();
            }
    });
    const FileOpOutcome outcome = ShellFileOperation(FileOp::Copy, {big}, dir.filePath("out"));
    // The delay is static, so it is set again for the tests that follow.
    OperationProgress::SetDelayForTests(1000);
    EXPECT_TRUE(sawWindow);
    // Titled with what it does, counting files, its bar following the bytes.
    EXPECT_EQ(title, "Copying");
    EXPECT_EQ(label, "big.bin\n0 of 1 files");
    // A maximum of zero would make Qt show a busy bar with no measure of progress.
    EXPECT_GT(maximum, 0);
    EXPECT_TRUE(outcome.anyAborted);
    EXPECT_TRUE(QDir(dir.filePath("out")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace

namespace {

// Frees a reader stuck on a pipe: should an operation open the pipe, the test still ends,
// and says so.
class PipeWatchdog {
public:
    // The thread sleeps until Stop() or for ten seconds. In the second case it takes the operation
    // to be stuck, notes that, and keeps opening the pipe for writing until Stop() is called.
    explicit PipeWatchdog(QString pipe) : pipe_(std::move(pipe))
    {
        // Started in the body and not in the initializer list: thread_ is declared before the
        // mutex, the condition and the flags, which must all exist before the thread uses them.
        thread_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            // Waiting releases the mutex, so Stop() can set finished_. The result is true if that
            // happened in time and false once the ten seconds are over.
            if (done_.wait_for(lock, std::chrono::seconds(10), [this] { return finished_; }))
                return;
            fired_ = true;
            // Every reader the pipe holds is let go, until the test is through.
            do {
                // Opening the write end frees a reader blocked in open, and closing it gives that
                // reader end of file. With O_NONBLOCK the call fails at once when there is no
                // reader, so the watchdog can't get stuck itself.
                const int fd = ::open(QFile::encodeName(pipe_).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            } while (!done_.wait_for(lock, std::chrono::milliseconds(100), [this] { return finished_; }));
        });
    }
    // Covers an ASSERT that leaves the test before Stop() is called, since destroying a thread
    // that can still be joined ends the program.
    ~PipeWatchdog() { Stop(); }
    // Returns whether the ten seconds ran out. It may be called twice: the second call, from the
    // destructor, finds nothing to join.
    bool Stop()
    {
        {
            // The lock ends with this block. Held through the join it would be a deadlock, because
            // the thread needs the mutex to wake from its wait.
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        if (thread_.joinable())
            thread_.join();
        // Read without the lock, which is sound because the thread has ended by now.
        return fired_;
    }

private:
    QString pipe_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    bool fired_ = false;
};

// Copies and moves (on the volume and to another one) of a folder holding a pipe and a socket:
// nothing is opened, the rest arrives, and the special files are made again as what they are.
TEST_F(FileOperationsTest, SpecialFilesAreNeverOpenedAndTheRestArrives)
{
    // On Linux /dev/shm is usually a file system in memory, so moving there can't be a plain
    // rename and has to copy and then delete. Where it can't be used, those cases are skipped.
    QTemporaryDir other(QStringLiteral("/dev/shm/torquin-XXXXXX"));
    struct Case {
        const char* what;
        FileOp op;
        bool otherVolume;
    } cases[] = {
        {"copy", FileOp::Copy, false},
        {"move", FileOp::Move, false},
        {"copy to another volume", FileOp::Copy, true},
        {"move to another volume", FileOp::Move, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.otherVolume && !other.isValid())
            continue;
        QDir(Path("src")).removeRecursively();
        const QString dest = c.otherVolume ? other.path() + "/out" : Path("out");
        QDir(dest).removeRecursively();
        QDir().mkpath(dest);
        Make("src/a.txt", "a");
        const QString pipe = Path("src/pipe");
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QString socket = Path("src/sock");
        // Binding the socket is what creates its entry in the folder, and the entry stays when the
        // descriptor is closed.
        const int sfd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // At most one byte less than the array is copied and the structure starts zeroed, so the
        // path always ends in a zero byte.
        std::strncpy(addr.sun_path, QFile::encodeName(socket).constData(), sizeof addr.sun_path - 1);
        ASSERT_EQ(::bind(sfd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        DialogService::ClearShown();
        PipeWatchdog watchdog(pipe);
        QElapsedTimer clock;
        clock.start();
        const auto r = ShellFileOperation(c.op, {Path("src")}, dest + "/");
        // The limit lies well below the watchdog's ten seconds, so an operation that had to be
        // freed fails here as well.
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_FALSE(watchdog.Stop()) << "the pipe was opened";
        ::close(sfd);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(Read(dest + "/src/a.txt"), "a");
        struct stat st;
        // lstat looks at the entry itself without opening it. Opening a pipe here could block the
        // test, and a regular file put in its place would fail the type check.
        EXPECT_TRUE(::lstat(QFile::encodeName(dest + "/src/pipe").constData(), &st) == 0 && S_ISFIFO(st.st_mode));
        EXPECT_TRUE(::lstat(QFile::encodeName(dest + "/src/sock").constData(), &st) == 0 && S_ISSOCK(st.st_mode));
        // One line serves both operations: after a copy the source must still be there, after a
        // move it must be gone.
        EXPECT_EQ(QFileInfo::exists(Path("src")), c.op == FileOp::Copy);
        EXPECT_EQ(Messages(), 0);
    }
}

// Names that take (nearly) all the bytes a name may have copy as any other: the copy's
// temporary name never passes the limit.
TEST_F(FileOperationsTest, LongestNamesCopy)
{
    // The limit is in bytes, not characters. The first name has 251 + 4 = 255 bytes; the second
    // has only 120 letters, but each takes two bytes in UTF-8, which makes 240. Anything added to
    // the first name to form a temporary one would pass 255.
    const QString names[] = {QString(251, u'n') + ".txt", QString(120, QChar(0x00E9))};
    for (const QString& name : names) {
        SCOPED_TRACE(int(name.size()));
        ASSERT_LE(QFile::encodeName(name).size(), 255);
        const QString src = Make("src/" + name, "long");
        const QString dest = MakeDir("out");
        DialogService::ClearShown();
        EXPECT_TRUE(ShellFileOperation(FileOp::Copy, {src}, dest + "/").ok);
        EXPECT_EQ(Read(dest + "/" + name), "long");
        // Inside a copied folder as well.
        EXPECT_TRUE(ShellFileOperation(FileOp::Copy, {Path("src")}, dest + "/").ok);
        EXPECT_EQ(Read(dest + "/src/" + name), "long");
        EXPECT_EQ(Messages(), 0);
        // Only files directly in the target are counted, not the copied src folder, so a temporary
        // file left behind would make it two.
        EXPECT_EQ(QDir(dest).entryList(QDir::Files | QDir::Hidden).size(), 1);
        QDir(Path("src")).removeRecursively();
        QDir(dest).removeRecursively();
    }
}

// A rename gives a new name, never a new place: a name holding "/" is refused.
TEST_F(FileOperationsTest, RenameNeverMoves)
{
    const QString a = Make("a.txt", "a");
    MakeDir("dir");
    // The three names lead into a subfolder, out to the parent, and to another folder by its full
    // path.
    for (const QString& name : {QString("dir/a.txt"), QString("../a.txt"), Path("dir/a.txt")}) {
        SCOPED_TRACE(name.toStdString());
        DialogService::ClearShown();
        EXPECT_FALSE(ShellFileOperation(FileOp::Rename, {a}, name).ok);
        EXPECT_EQ(Read(a), "a");
        EXPECT_EQ(Messages(), 1);
    }
    EXPECT_FALSE(QFileInfo::exists(Path("dir/a.txt")));
}

// A home whose data folder is a plain file has no trash: deleting asks whether to delete for
// good, No keeps the entry, and nothing turns up anywhere else (the current folder above all).
TEST_F(FileOperationsTest, NoTrashMeansAskingNeverMovingElsewhere)
{
    QTemporaryDir home, work;
    // Only .local is a real folder. Its "share" is made a plain file next, so no trash can be
    // created below it.
    QDir().mkpath(home.filePath(".local"));
    { QFile f(home.filePath(".local/share")); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }
    { QFile f(home.filePath("data-file")); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray fixtureDataHome = qgetenv("XDG_DATA_HOME");
    // Only the operation itself runs in the temporary home.
    const auto inHome = [&](const char* dataHome, const std::function<void()>& work) {
        qputenv("HOME", home.path().toUtf8());
        if (dataHome)
            qputenv("XDG_DATA_HOME", home.filePath(dataHome).toUtf8());
        else
            qunsetenv("XDG_DATA_HOME");
        work();
        qputenv("HOME", oldHome);
        qputenv("XDG_DATA_HOME", fixtureDataHome);
    };
    const QString oldCurrent = QDir::currentPath();
    // The current folder is an empty one of the test's own, so an entry moved by a relative path
    // would show up in it.
    QDir::setCurrent(work.path());
    struct Case {
        const char* what;
        const char* dataHome;  // nullptr: taken from HOME
        const char* entry;
        bool folder;
    } cases[] = {
        {"file, XDG_DATA_HOME a file", "data-file", "keep.txt", false},
        {"folder, XDG_DATA_HOME a file", "data-file", "keepdir", true},
        {"file, ~/.local/share a file", nullptr, "keep.txt", false},
        {"folder, ~/.local/share a file", nullptr, "keepdir", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, since the second half of the loop deletes it for good.
        const QString entry = c.folder ? MakeDir(c.entry) : Make(c.entry, "k");
        if (c.folder)
            Make(QString(c.entry) + "/inner.txt", "i");
        DialogService::BeginScript();
        DialogService::QueueAnswer(mrYes);  // move to the trash?
        DialogService::QueueAnswer(mrNo);   // cannot be moved: delete for good?
        FileOpOutcome r;
        inHome(c.dataHome, [&] { r = ShellFileOperation(FileOp::Delete, {entry}, {}); });
        EXPECT_FALSE(r.ok);
        ASSERT_EQ(Messages(), 2);
        EXPECT_EQ(DialogService::Shown()[1].text,
                  QString("\"%1\" cannot be moved to the trash.\nDelete it permanently?").arg(c.entry));
        EXPECT_TRUE(QFileInfo::exists(entry));
        EXPECT_TRUE(QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
        // The plain file must not have been replaced by a folder to make room for a trash.
        EXPECT_TRUE(QFileInfo(home.filePath(".local/share")).isFile());
        // Yes deletes it for good, and only then is it gone.
        DialogService::BeginScript();
        DialogService::QueueAnswer(mrYes);
        DialogService::QueueAnswer(mrYes);
        inHome(c.dataHome, [&] { r = ShellFileOperation(FileOp::Delete, {entry}, {}); });
        EXPECT_TRUE(r.ok);
        EXPECT_FALSE(QFileInfo::exists(entry));
    }
    // Goes back before the temporary folder is removed at the end of the test, so the process
    // isn't left in a folder that no longer exists.
    QDir::setCurrent(oldCurrent);
}

} // namespace
