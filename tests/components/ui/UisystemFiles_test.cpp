/*
 * Runs TUiCopyFile and TUiDirScan against real files in a temporary folder and checks what reaches
 * the disk and what reaches their handlers. Both fixtures work alike: SetUp fills in the
 * component's public fields, a test adjusts them and calls Execute, and the handlers record totals
 * or events to compare afterwards. The event interval is a static of TUiCopyFile that the scan
 * tests set too, so each TearDown puts 10 back. The copy tests also look for stray files beside
 * the target, since a failed or cancelled copy must leave the folder as it was.
 */
#include "components/ui/UisystemFiles.h"
#include "platform/AppQuit.h"
#include "support/PipeWatchdog.h"
#include "support/TempProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <unistd.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Holds one copy object per test, with source.bin and target.bin in the temporary folder. A test
// that replaces OnProgress must push into totals itself if it wants to check them.
class CopyFile : public testsupport::TempFolderTest {
protected:
    TUiCopyFile copy;
    std::vector<qint64> totals;
    int afterCopy = 0;

    void SetUp() override
    {
        TUiCopyFile::SetEventIntervalForTests(0);
        copy.SourceFile = Path("source.bin");
        copy.DestFile = Path("target.bin");
        copy.OnProgress = [this](QObject*, qint64 total, bool&) { totals.push_back(total); };
        copy.AfterCopy = [this](QObject*) { ++afterCopy; };
    }
    void TearDown() override { TUiCopyFile::SetEventIntervalForTests(10); }
    void Write(const QString& name, const QByteArray& bytes)
    {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened reads as "<missing>", so an absent target is told apart from an
    // empty one. The zero-byte copy case depends on that difference.
    QByteArray Read(const QString& name)
    {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Byte i is (i * 7 + 3) modulo 256, giving 3, 10, 17 and so on; at i = 37 the value 262 wraps
    // to 6. Since 7 is odd, the pattern repeats after 256 bytes.
    static QByteArray Bytes(int n)
    {
        QByteArray b(n, Qt::Uninitialized);
        for (int i = 0; i < n; ++i)
            b[i] = char(i * 7 + 3);
        return b;
    }
};

} // namespace

TEST_F(CopyFile, ProgressTotalsByBlock)
{
    // A read shorter than the 1024-byte block ends the copy: 2500 gives two full blocks and then
    // 452 bytes, so three reports. 3072 gives three full blocks, and the empty read that follows
    // reports 3072 again. An empty source still reports once, with 0.
    const struct { int size; std::vector<qint64> totals; } cases[] = {
        {0, {0}},
        {1, {1}},
        {1023, {1023}},
        {1024, {1024, 1024}}, // a whole last block ends with one more read of nothing
        {3072, {1024, 2048, 3072, 3072}},
        {2500, {1024, 2048, 2500}},
    };
    for (const auto& c : cases) {
        totals.clear();
        Write("source.bin", Bytes(c.size));
        copy.Execute();
        EXPECT_EQ(totals, c.totals) << c.size;
        EXPECT_EQ(Read("target.bin"), Bytes(c.size)) << c.size;
    }
    // The counter is not cleared between cases, so 6 means one AfterCopy for each row of the
    // table.
    EXPECT_EQ(afterCopy, 6);
}

TEST_F(CopyFile, CancelLeavesTheOldTargetIntactAndUnstamped)
{
    Write("source.bin", Bytes(5000));
    Write("target.bin", "old");
    const QDateTime oldTime = QFileInfo(Path("target.bin")).lastModified();
    copy.OnProgress = [this](QObject*, qint64 total, bool& cancel) {
        totals.push_back(total);
        // Left alone, 5000 bytes would report 1024, 2048, 3072, 4096 and 5000. Setting cancel at
        // the second report must stop the copy before a third.
        cancel = total >= 2048;
    };
    copy.Execute();
    EXPECT_EQ(totals, (std::vector<qint64>{1024, 2048}));
    EXPECT_EQ(Read("target.bin"), "old");
    EXPECT_EQ(QFileInfo(Path("target.bin")).lastModified(), oldTime);
    // The two entries are source.bin and target.bin. Hidden files are listed as well, so a
    // temporary file with a leading dot would raise the count.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no leftover part file
    EXPECT_EQ(afterCopy, 1);

    totals.clear();
    // Terminate called from inside the handler has to work like the cancel argument, which stays
    // untouched here: the block in progress is the last one reported.
    copy.OnProgress = [this](QObject*, qint64 total, bool&) {
        totals.push_back(total);
        copy.Terminate();
    };
    copy.Execute();
    EXPECT_EQ(totals, (std::vector<qint64>{1024}));
    EXPECT_EQ(Read("target.bin"), "old");
}

TEST_F(CopyFile, OverwriteModes)
{
    Write("source.bin", "new");
    Write("target.bin", "old");
    copy.Overwrite = omEvent; // without a handler: overwrite
    copy.Execute();
    EXPECT_EQ(Read("target.bin"), "new");

    Write("target.bin", "old");
    int asked = 0;
    // The handler declines by setting overwrite to false, and asked counts how often the question
    // is put. Both stay in place for the rest of the test, so the later steps show when the
    // question is skipped.
    copy.BeforeOverwrite = [&](QObject*, bool& overwrite) { ++asked, overwrite = false; };
    copy.Execute();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Read("target.bin"), "old");
    EXPECT_EQ(afterCopy, 2); // also when declined

    QFile::remove(Path("target.bin")); // no target: not asked
    copy.Execute();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Read("target.bin"), "new");

    Write("target.bin", "old");
    // The declining handler is still attached, so an unchanged count together with new contents
    // proves that omAlways does not consult it.
    copy.Overwrite = omAlways;
    copy.Execute();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Read("target.bin"), "new");
}

// The copy is made beside the target and put in its place: the usual rights for a new file, the
// old target's rights when it replaces one.
TEST_F(CopyFile, RightsOfTheTarget)
{
    Write("source.bin", "data");
    // A new file asks for 0666, and a mask of 022 leaves 0644. The mask belongs to the whole
    // process, so the old one is kept and put back before the last check.
    const mode_t mask = ::umask(022);
    copy.Execute();
    // The structure starts zeroed, so if stat fails the mode reads 0 and the comparison fails
    // instead of using leftover memory.
    const auto mode = [this] {
        struct stat st {};
        ::stat(QFile::encodeName(Path("target.bin")).constData(), &st);
        return st.st_mode & 07777;
    };
    EXPECT_EQ(mode(), 0644u);
    // 0600 differs from the 0644 the mask would give, so finding it after the second copy shows
    // that the rights came from the replaced target.
    ASSERT_EQ(::chmod(QFile::encodeName(Path("target.bin")).constData(), 0600), 0);
    copy.Execute();
    ::umask(mask);
    EXPECT_EQ(mode(), 0600u);
}

TEST_F(CopyFile, DateKeptOrNot)
{
    Write("source.bin", Bytes(100));
    const QDateTime past = QDateTime::currentDateTime().addDays(-30);
    {
        // setFileTime needs an open file, and the inner block closes it again before the copy
        // reads the source.
        QFile f(Path("source.bin"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(past, QFileDevice::FileModificationTime));
    }
    qint64 size = -1;
    platform::TDateTime date = 0, time = 0;
    // The two date arguments differ in meaning: the third parameter is checked against today's
    // date, the fourth against the source's full modification time, 30 days back.
    copy.BeforeOpen = [&](QObject*, qint64 s, platform::TDateTime d, platform::TDateTime t) { size = s, date = d, time = t; };
    copy.Execute();
    EXPECT_EQ(size, 100);
    EXPECT_EQ(date, platform::Date());
    // TDateTime counts in days, so 1.0 / 86400 is a tolerance of one second.
    EXPECT_NEAR(time, platform::DateTimeFromQDateTime(past), 1.0 / 86400);
    EXPECT_LT(std::abs(QFileInfo(Path("target.bin")).lastModified().secsTo(past)), 2);
    copy.CopyDateTime = false;
    copy.Execute();
    // secsTo is positive for a stamp in the past, so this bound rejects a stamp five seconds or
    // more ahead of the clock. The next check shows that the stamp is more than a day away from
    // the source's.
    EXPECT_GT(QFileInfo(Path("target.bin")).lastModified().secsTo(QDateTime::currentDateTime()), -5);
    EXPECT_GT(std::abs(QFileInfo(Path("target.bin")).lastModified().secsTo(past)), 86400);
}

TEST_F(CopyFile, ErrorsReachTheCallerAndTouchNothing)
{
    // A missing source: the open error, and no target made.
    EXPECT_THROW(copy.Execute(), EFOpenError);
    EXPECT_FALSE(QFile::exists(Path("target.bin")));

    // A target folder that cannot be written (a file stands where the folder should be).
    Write("source.bin", "data");
    Write("notafolder", "x");
    copy.DestFile = Path("notafolder/target.bin");
    EXPECT_THROW(copy.Execute(), EFCreateError);

    // The same file under two names: refused, the file unchanged.
    ASSERT_TRUE(QFile::link(Path("source.bin"), Path("alias.bin")));
    // The three names are the very same path, a symbolic link to the source, and a path with a
    // redundant "." step. Comparing path strings would catch just the first. The contents are read
    // after each attempt because opening the source for writing could have emptied it.
    for (const QString& dest : {Path("source.bin"), Path("alias.bin"), dir.path() + "/./source.bin"}) {
        copy.DestFile = dest;
        EXPECT_THROW(copy.Execute(), EFCreateError) << dest.toStdString();
        EXPECT_EQ(Read("source.bin"), "data");
    }
}

TEST_F(CopyFile, WriteFailureMidCopyKeepsTheOldTarget)
{
    Write("source.bin", Bytes(256 * 1024));
    Write("target.bin", "old");
    // With 4096-byte blocks, the 256 KB source takes 64 writes, and the 16 KB limit set below is
    // reached after four of them, so the failure comes with part of the data already written.
    copy.SetBufferSize(4096);
    // Files may not grow beyond 16 KB for a moment: the write fails part-way, as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Just the soft limit is lowered. The hard limit stays as it was, which lets an unprivileged
    // process raise the soft one again afterwards.
    rlimit small = saved;
    small.rlim_cur = 16 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The outcome is kept in a flag so that the limit, which applies to whatever file this process
    // writes, is lifted before the checks run.
    bool threw = false;
    try {
        copy.Execute();
    } catch (const EWriteError&) {
        threw = true;
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_TRUE(threw);
    EXPECT_EQ(Read("target.bin"), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(CopyFile, SizesAboveTwoGigabytesAreReportedWhole)
{
    {
        QFile f(Path("source.bin"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 3 << 30 is 3221225472, above the signed 32-bit maximum of 2147483647. The shift is done
        // in qint64 because it would overflow an int.
        ASSERT_TRUE(f.resize(qint64(3) << 30)); // sparse: takes no room
    }
    qint64 size = 0;
    copy.BeforeOpen = [&](QObject*, qint64 s, platform::TDateTime, platform::TDateTime) { size = s; };
    // Cancelling at the first report keeps the test from really copying three gigabytes; the size
    // has already been given to BeforeOpen by then.
    copy.OnProgress = [](QObject*, qint64, bool& cancel) { cancel = true; };
    copy.Execute();
    EXPECT_EQ(size, qint64(3) << 30);
    EXPECT_FALSE(QFile::exists(Path("target.bin")));
}

TEST_F(CopyFile, FreedFromItsOwnProgressHandler)
{
    Write("source.bin", Bytes(5000));
    auto* owned = new TUiCopyFile;
    owned->SourceFile = Path("source.bin");
    owned->DestFile = Path("target.bin");
    int calls = 0;
    // The handler belongs to the object it deletes, so calls is raised first, while the captured
    // references still exist. After the delete, Execute must return without using its members, yet
    // still clear away the partial copy.
    owned->OnProgress = [&](QObject*, qint64, bool&) {
        ++calls;
        delete owned;
    };
    owned->Execute();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(QFile::exists(Path("target.bin")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"source.bin"});
}

// ---- directory scan ----

namespace {

// Builds a small tree with a hidden file, nested folders and a link that forms a cycle, then
// records what the scan reports as text lines in events. Tests that compare files go through
// Files, and those that check order read events directly.
class DirScan : public testsupport::TempFolderTest {
protected:
    TUiDirScan scan;
    QStringList events; // "path <folder>" and "file <folder><name>"
    int notified = 0;

    void SetUp() override
    {
        TUiCopyFile::SetEventIntervalForTests(0);
        for (const char* folder : {"sub1", "sub2", "sub2/deeper"})
            QDir(dir.path()).mkpath(folder);
        for (const char* file : {"a.txt", "b.log", ".hidden.txt", "sub1/c.txt", "sub2/d.txt", "sub2/deeper/e.txt"})
            Touch(file);
        QFile::link(dir.path(), Path("sub2/loop")); // a link back to the top
        scan.Path = dir.path(); // without the final separator
        scan.OnPathChange = [this](QObject*, const QString& p) { events << "path " + Rel(p); };
        scan.OnLocate = [this](QObject*, const QString& p, const platform::DirEntry& e, bool&) {
            events << "file " + Rel(p) + e.name;
        };
        scan.OnNotify = [this](QObject*) { ++notified; };
    }
    void TearDown() override
    {
        TUiCopyFile::SetEventIntervalForTests(10);
        platform::ResetApplicationTerminatingForTests();
    }
    void Touch(const QString& name)
    {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Cuts off the temporary folder's own path, so reports read "/sub2/" or "/a.txt" whatever that
    // folder is called.
    QString Rel(const QString& p) const { return p.mid(dir.path().size()); }
    // Drops the five characters of "file " and sorts, because the order in which a folder lists
    // its entries is not fixed.
    QStringList Files() const
    {
        QStringList files;
        for (const QString& e : events)
            if (e.startsWith("file "))
                files << e.mid(5);
        files.sort();
        return files;
    }
};

} // namespace

TEST_F(DirScan, FilesOfAFolderComeBeforeItsSubFolders)
{
    scan.Execute();
    EXPECT_EQ(notified, 1);
    EXPECT_FALSE(scan.Scanning());
    EXPECT_EQ(Files(), (QStringList{"/a.txt", "/b.log", "/sub1/c.txt", "/sub2/d.txt", "/sub2/deeper/e.txt"}));
    // Each folder's files are reported after its own path change and before any sub-folder's.
    for (const char* folder : {"/", "/sub2/"}) {
        const int entered = events.indexOf(QString("path ") + folder);
        ASSERT_GE(entered, 0) << folder;
        // If no later path change exists, the limit is the end of the list, so files of the last
        // folder entered still count as in range.
        int firstSub = events.size();
        for (int i = entered + 1; i < events.size(); ++i)
            if (events[i].startsWith("path ")) {
                firstSub = i;
                break;
            }
        // section with 0 and -2 removes the last part of the path: "/sub2/d.txt" becomes "/sub2",
        // and with the slash added it equals the folder "/sub2/". For "/a.txt" the result is "/",
        // and a file in a deeper folder does not match.
        for (int i = 0; i < events.size(); ++i)
            if (events[i].startsWith("file ") && events[i].mid(5).section('/', 0, -2) + "/" == folder) {
                EXPECT_TRUE(i > entered && i < firstSub) << events[i].toStdString();
            }
    }
    // The link back to the top is never entered, so the scan ends.
    EXPECT_FALSE(events.contains("path /sub2/loop/"));
}

TEST_F(DirScan, MaskAndAttributes)
{
    // Attributes add to the ordinary files instead of selecting alone: with fatHidden, a.txt is
    // still found beside .hidden.txt. "?.txt" allows one character before the dot, so .hidden.txt
    // stays out there. A blank mask matches everything, semicolons separate masks, and case is
    // ignored.
    const struct { QString mask; TFileAttributes attrs; bool recursive; QStringList files; } cases[] = {
        {"*.txt", FileAttrBit(fatArchive), true, {"/a.txt", "/sub1/c.txt", "/sub2/d.txt", "/sub2/deeper/e.txt"}},
        {"   ", FileAttrBit(fatArchive), false, {"/a.txt", "/b.log"}},
        {"*.TXT; *.log", FileAttrBit(fatArchive), false, {"/a.txt", "/b.log"}},
        {"?.txt", FileAttrBit(fatHidden), false, {"/a.txt"}},
        {"*.txt", FileAttrBit(fatHidden), false, {"/.hidden.txt", "/a.txt"}},
        {"sub*", FileAttrBit(fatDirectory), false, {"/sub1", "/sub2"}},
    };
    for (const auto& c : cases) {
        events.clear();
        scan.Mask = c.mask;
        scan.Attributes = c.attrs;
        scan.Recursive = c.recursive;
        scan.Execute();
        EXPECT_EQ(Files(), c.files) << c.mask.toStdString();
    }
    scan.Attributes = FileAttrBit(fatArchive) | FileAttrBit(fatHidden) | FileAttrBit(fatDirectory);
    scan.Execute();
    // 0x32 has three bits set, one for each of the three attributes requested above.
    EXPECT_EQ(scan.FindAttributes(), 0x32u);
}

TEST_F(DirScan, CancellingEndsSilently)
{
    // Three ways to stop, each used from within OnLocate: the handler's own argument, a call on
    // the scan, and a quit event delivered synchronously to the application.
    const std::vector<std::pair<const char*, std::function<void(bool&)>>> ways = {
        {"the Cancel argument", [](bool& cancel) { cancel = true; }},
        {"Cancel", [this](bool&) { scan.Cancel(); }},
        {"application quit", [](bool&) {
             QEvent quit(QEvent::Quit);
             QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
         }},
    };
    for (const auto& [name, how] : ways) {
        int located = 0;
        notified = 0;
        // how is a structured binding, which lambdas could not capture by reference before C++20,
        // so it is copied in under the same name.
        scan.OnLocate = [&, how = how](QObject*, const QString&, const platform::DirEntry&, bool& cancel) {
            ++located;
            how(cancel);
        };
        scan.Execute();
        EXPECT_EQ(located, 1) << name;
        // OnNotify marks a completed scan, so a cancelled one must end without it.
        EXPECT_EQ(notified, 0) << name;
        EXPECT_FALSE(scan.Scanning()) << name;
        platform::ResetApplicationTerminatingForTests();
    }
}

TEST_F(DirScan, AFolderThatCannotBeReadIsSkipped)
{
    // The other sub-folder disappears after the top folder was read: it cannot be read when
    // its turn comes.
    QString first;
    scan.OnPathChange = [&](QObject*, const QString& p) {
        events << "path " + Rel(p);
        if (first.isEmpty() && Rel(p).startsWith("/sub")) {
            first = Rel(p);
            // Whichever sub-folder is entered first, the other is removed, so the test does not
            // depend on listing order. The loop entry in sub2 is removed as a link, so the top
            // folder it points to survives.
            QDir(Path(first == "/sub1/" ? "sub2" : "sub1")).removeRecursively();
        }
    };
    scan.Execute();
    EXPECT_EQ(notified, 1);
    const QStringList want = first == "/sub1/" ? QStringList{"/a.txt", "/b.log", "/sub1/c.txt"}
                                               : QStringList{"/a.txt", "/b.log", "/sub2/d.txt", "/sub2/deeper/e.txt"};
    EXPECT_EQ(Files(), want) << Files().join(' ').toStdString();
}

TEST_F(DirScan, AFailingHandlerReachesTheCallerAndScanningEnds)
{
    scan.OnLocate = [](QObject*, const QString&, const platform::DirEntry&, bool&) {
        throw std::runtime_error("handler failed");
    };
    EXPECT_THROW(scan.Execute(), std::runtime_error);
    EXPECT_FALSE(scan.Scanning());
    EXPECT_EQ(notified, 0);
}

TEST_F(DirScan, FreedFromItsOwnHandlers)
{
    // Round 0 deletes the scan from OnLocate and round 1 from OnPathChange. The count is raised
    // before the delete because the captures belong to the handler being destroyed.
    for (int handler = 0; handler < 2; ++handler) {
        auto* owned = new TUiDirScan;
        owned->Path = dir.path();
        int calls = 0;
        if (handler == 0)
            owned->OnLocate = [&](QObject*, const QString&, const platform::DirEntry&, bool&) { ++calls, delete owned; };
        else
            owned->OnPathChange = [&](QObject*, const QString&) { ++calls, delete owned; };
        owned->Execute(); // returns at once; no wait for itself
        EXPECT_EQ(calls, 1);
    }
}

// The target as cp treats it: a link is written through (the file it names gets the bytes, the
// link stays a link), a file with a second name keeps both names on the new bytes, and a name
// of all the bytes a name can have is written like any other.
TEST_F(CopyFile, TargetsWrittenThroughLinksAndUnderLongNames)
{
    // Each of the 120 characters takes two bytes in UTF-8, 240 in total. With the usual limit of
    // 255 bytes per name, just 15 remain, so a temporary name made by adding a long suffix would
    // not fit.
    const QString longName = QString(120, QChar(0x00E9));
    const struct Case {
        const char* what;
        std::function<void()> prepare;
        QString dest;       // relative to the folder
        QString readBack;   // names that must all read the new bytes
        QString linkStays;  // must still be a link afterwards
    } cases[] = {
        {"symbolic link", [this] { Write("real.bin", "old"); QFile::link(Path("real.bin"), Path("link.bin")); },
         "link.bin", "real.bin", "link.bin"},
        {"relative link to a link", [this] { Write("real.bin", "old"); QFile::link("real.bin", Path("mid.bin")); QFile::link("mid.bin", Path("link.bin")); },
         "link.bin", "real.bin", "mid.bin"},
        {"hard link", [this] { Write("real.bin", "old"); ::link(QFile::encodeName(Path("real.bin")).constData(), QFile::encodeName(Path("second.bin")).constData()); },
         "real.bin", "second.bin", ""},
        {"long name", [] {}, longName, longName, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is emptied and made anew for each case, because links and files of the
        // previous case would otherwise change what the copy finds.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        Write("source.bin", "new bytes");
        c.prepare();
        copy.DestFile = Path(c.dest);
        copy.Execute();
        EXPECT_EQ(Read(c.dest), "new bytes");
        EXPECT_EQ(Read(c.readBack), "new bytes");
        if (!c.linkStays.isEmpty()) {
            EXPECT_TRUE(QFileInfo(Path(c.linkStays)).isSymLink());
        }
        if (!c.linkStays.isEmpty()) {
            EXPECT_TRUE(QFileInfo(Path(c.dest)).isSymLink());
        }
        // Nothing is left beside it.
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(".torquin").isEmpty());
    }
}

// A pipe as the source is never opened to wait for a writer: the copy is refused at once.
TEST_F(CopyFile, APipeIsNoSource)
{
    const QByteArray pipe = QFile::encodeName(Path("source.bin"));
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    // Should the copy open the pipe after all, a writer comes and goes after a while, so the
    // test ends and says so.
    testsupport::PipeWatchdog watchdog(QFile::decodeName(pipe));
    EXPECT_THROW(copy.Execute(), EFOpenError);
    // The watchdog is stopped before its result is checked, so it is finished whatever the checks
    // say. True would mean it had to step in because the copy was waiting on the pipe.
    const bool freed = watchdog.Stop();
    EXPECT_FALSE(freed) << "the pipe was opened";
    EXPECT_FALSE(QFileInfo::exists(Path("target.bin")));
}
