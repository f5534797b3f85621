#include "components/files/Kfiledir.h"

#include "platform/DialogService.h"
#include "platform/FilterComboBox.h"
#include "platform/FolderNameWait.h"
#include "platform/FormatSettings.h"

#include "support/PipeWatchdog.h"
#include "support/EventLoop.h"
#include "support/FolderChurn.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QHeaderView>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <latch>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

TEST(FileListSizeText, OneTruncatedDecimalOfTheFraction)
{
    const struct { quint64 size; const char* text; } cases[] = {
        {0, "0 Bytes"},          {1023, "1023 Bytes"},          {1024, "1 Kb"},
        {1536, "1.5 Kb"},        {2024, "1.9 Kb"},              {1024 * 1024 - 1, "1023.9 Kb"},
        {2 * 1024 * 1024, "2 Mb"}, {3 * 1024 * 1024 / 2, "1.5 Mb"}, {5000ull * 1024 * 1024, "5000 Mb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TFileListView::CalculateSize(c.size), c.text) << c.size;
}

TEST(FileListNaturalOrder, RunsOfDigitsAndNonDigits)
{
    const struct { const char* a; const char* b; int order; } cases[] = {
        {"file2", "file10", -1},   // digit runs by length first
        {"file10", "file09", 1},   // leading zeros count: 10 vs 09 same length, then characters
        {"file9", "file09", -1},   // the shorter digit run is smaller
        {"", "a", -1},             // an empty name first
        {"1abc", "abc", -1},       // a digit run before a non-digit run
        {"B", "a", -1},            // non-digit runs by character code: case-sensitive
        {"a1b2", "a1b2", 0},
        {"a1b10", "a1b2", 1},
        {"ab", "abc", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TFileListView::CompareNames(c.a, c.b), c.order) << c.a << " " << c.b;
        EXPECT_EQ(TFileListView::CompareNames(c.b, c.a), -c.order) << c.b << " " << c.a;
    }
}

class FileListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDefaultFormatSettings(FormatSettings{});
        root_ = dir_.path() + "/";
        QDir().mkpath(root_ + "A/sub10");
        QDir().mkpath(root_ + "A/sub9");
        QDir().mkpath(root_ + "B");
        Write("A/file10.txt", 10);
        Write("A/file2.txt", 3000);
        Write("A/File1.csv", 1);
        Write("A/.hidden.txt", 1);
        Write("A/link.lnk", 5);
        script_ = std::make_unique<ScriptedDialogs>();
        parent_ = std::make_unique<QWidget>();
        list_ = new TFileListView(parent_.get());
        list_->resize(400, 300);
    }
    void TearDown() override
    {
        parent_.reset();
        script_.reset();
        FolderNameWait::SetRefuseWatchesForTests(false);
    }
    void Write(const QString& rel, int bytes)
    {
        QFile f(root_ + rel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(bytes, 'x'));
    }
    QStringList Captions() const
    {
        QStringList out;
        for (int i = 0; i < int(list_->Files().size()); ++i)
            out << list_->Caption(i);
        return out;
    }
    bool Shows(const QString& caption) const { return Captions().contains(caption); }

    QTemporaryDir dir_;
    QString root_;
    std::unique_ptr<ScriptedDialogs> script_;
    std::unique_ptr<QWidget> parent_;
    TFileListView* list_ = nullptr;
};

TEST_F(FileListTest, ColumnsAndFilters)
{
    QHeaderView* h = list_->header();
    EXPECT_EQ(list_->model()->headerData(0, Qt::Horizontal).toString(), "File");
    EXPECT_EQ(list_->model()->headerData(1, Qt::Horizontal).toString(), "Size");
    EXPECT_EQ(h->sectionSize(0), 150);
    EXPECT_EQ(h->sectionSize(1), 150);
    EXPECT_TRUE(list_->Virtual());

    list_->SetDirectory(root_ + "A");
    EXPECT_EQ(list_->GetDirectory(), root_ + "A/");
    EXPECT_EQ(Captions(), (QStringList{"File1.csv", "file2.txt", "file10.txt", "link"}));
    list_->SetShowFolders(true);
    list_->SetShowFolders(true);
    EXPECT_TRUE(list_->ShowFolders());
    EXPECT_EQ(Captions().mid(0, 2), (QStringList{"sub9", "sub10"}));
    list_->SetShowHiddenFiles(true);
    EXPECT_TRUE(Shows(".hidden.txt"));
    list_->SetShowAnyFiles(false);
    EXPECT_FALSE(list_->ShowFolders());
    EXPECT_FALSE(Shows("sub9"));

    TFilterComboBox combo;
    combo.SetFilter("Text|*.txt|Tables|*.csv");
    list_->SetFilterComboBox(&combo);
    EXPECT_EQ(list_->Mask(), "*.txt");
    EXPECT_EQ(Captions(), (QStringList{"file2.txt", "file10.txt"}));
    combo.setCurrentIndex(1);
    EXPECT_EQ(Captions(), QStringList{"File1.csv"});
}

TEST_F(FileListTest, SizesAreReadWhenShownAndShortcutsKeepTheirExtension)
{
    list_->SetDirectory(root_ + "A");
    const int row = int(Captions().indexOf("file2.txt"));
    EXPECT_TRUE(list_->Files()[row].SizeText.isEmpty());  // not read before it is shown
    EXPECT_EQ(list_->model()->data(list_->model()->index(row, 1)).toString(), "2.9 Kb");
    EXPECT_EQ(list_->Files()[row].Size, 3000u);

    const int link = int(Captions().indexOf("link"));
    ASSERT_GE(link, 0);
    EXPECT_TRUE(list_->IsShortcut(link));
    list_->selectionModel()->select(list_->model()->index(link, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(list_->GetSelectedFile(), "link.lnk");
    EXPECT_EQ(list_->GetSelectedFiles(), QStringList{root_ + "A/link.lnk"});

    EXPECT_EQ(TFileListView::CalculateFileSize(root_ + "A/missing"), ~quint64(0));
}

TEST_F(FileListTest, SortsFoldersFirstBySizeAndKeepsTheSelection)
{
    list_->SetShowFolders(true);
    list_->SetDirectory(root_ + "A");
    const int f2 = int(Captions().indexOf("file2.txt"));
    list_->setCurrentIndex(list_->model()->index(f2, 0));
    list_->ColClick(1);  // first click: direction -1, so the smaller first
    EXPECT_EQ(list_->SortDirection(), -1);
    EXPECT_EQ(Captions(), (QStringList{"sub9", "sub10", "File1.csv", "link", "file10.txt", "file2.txt"}));
    EXPECT_EQ(list_->currentIndex().row(), 5);
    list_->ColClick(1);
    EXPECT_EQ(Captions().mid(0, 3), (QStringList{"sub9", "sub10", "file2.txt"}));
    list_->ColClick(0);  // names, direction -1: folders still first
    EXPECT_EQ(Captions(), (QStringList{"sub10", "sub9", "link", "file10.txt", "file2.txt", "File1.csv"}));
    EXPECT_EQ(list_->Caption(list_->currentIndex().row()), "file2.txt");
}

TEST_F(FileListTest, RenameThatFailsKeepsTheCaption)
{
    list_->SetDirectory(root_ + "A");
    const int row = int(Captions().indexOf("file2.txt"));
    EXPECT_FALSE(list_->Edited(row, ""));
    EXPECT_FALSE(list_->Edited(row, "no/such/folder/x.txt"));
    EXPECT_EQ(list_->Caption(row), "file2.txt");
    EXPECT_TRUE(QFile::exists(root_ + "A/file2.txt"));
    const int link = int(Captions().indexOf("link"));
    EXPECT_TRUE(list_->Edited(link, "other"));
    EXPECT_TRUE(QFile::exists(root_ + "A/other.lnk"));
}

TEST_F(FileListTest, ANewFileRefreshesTheListWithANewWatcherOnTheSameFolder)
{
    parent_->show();
    list_->SetDirectory(root_ + "A");
    ASSERT_EQ(list_->ThreadCount(), 1);
    Write("A/new.txt", 1);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return Shows("new.txt"); }, 5000));
    ASSERT_EQ(list_->ThreadCount(), 1);
    EXPECT_EQ(list_->GetThread(0)->Directory, root_ + "A/");
    EXPECT_TRUE(testsupport::WaitUntil([] { return DirScanThreadNew::Alive() == 1; }, 5000));
    Write("A/second.txt", 1);  // the new watcher sees the next change too
    EXPECT_TRUE(testsupport::WaitUntil([&] { return Shows("second.txt"); }, 5000));
}

// Nobody sees the list: a change is noted, nothing is read again and no timer runs until it shows.
TEST_F(FileListTest, AChangeWhileHiddenIsReadWhenTheListShows)
{
    list_->SetDirectory(root_ + "A");
    ASSERT_TRUE(testsupport::WaitUntil([] { return DirScanThreadNew::Alive() == 1; }, 5000));
    Write("A/new.txt", 1);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return list_->RefreshPending(); }, 5000));
    EXPECT_TRUE(testsupport::RunningTimers(parent_.get()).isEmpty());
    EXPECT_FALSE(Shows("new.txt"));

    parent_->show();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return Shows("new.txt"); }, 5000));
    EXPECT_FALSE(list_->RefreshPending());
}

TEST_F(FileListTest, ChangingTheFolderStopsTheOldWatcherWithoutACallback)
{
    list_->SetDirectory(root_ + "A");
    ASSERT_TRUE(testsupport::WaitUntil([] { return DirScanThreadNew::Alive() == 1; }, 5000));
    list_->SetDirectory(root_ + "B");
    EXPECT_LE(DirScanThreadNew::Alive(), 1);
    Write("A/late.txt", 1);
    testsupport::Pump(100);
    EXPECT_EQ(list_->GetDirectory(), root_ + "B/");
    EXPECT_TRUE(Captions().isEmpty());
    // A folder that does not exist empties the list and leaves no watcher.
    list_->SetDirectory(root_ + "none");
    EXPECT_EQ(list_->GetDirectory(), "");
    EXPECT_EQ(list_->ThreadCount(), 0);
    EXPECT_TRUE(testsupport::WaitUntil([] { return DirScanThreadNew::Alive() == 0; }, 5000));
}

TEST_F(FileListTest, DestroyedWhileWatchingLeavesNoThread)
{
    list_->SetDirectory(root_ + "A");
    ASSERT_TRUE(testsupport::WaitUntil([] { return DirScanThreadNew::Alive() == 1; }, 5000));
    parent_.reset();
    EXPECT_EQ(DirScanThreadNew::Alive(), 0);
    Write("A/after.txt", 1);
    testsupport::Pump(50);  // no callback reaches the deleted list
}

TEST_F(FileListTest, ABurstOfNewFilesIsShownWhole)
{
    parent_->show();
    list_->SetDirectory(root_ + "B");
    int most = 0;
    for (int i = 0; i < 1000; ++i) {
        Write(QStringLiteral("B/f%1.dat").arg(i), 0);
        if (i % 50 == 0)
            QCoreApplication::processEvents();
        most = std::max(most, DirScanThreadNew::Alive());
    }
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        most = std::max(most, DirScanThreadNew::Alive());
        return list_->Files().size() == 1000;
    }, 10000));
    EXPECT_LE(most, 1);
    EXPECT_LE(list_->ThreadCount(), 1);
}

TEST_F(FileListTest, WithoutAWatchTheListStillShowsTheFolder)
{
    FolderNameWait::SetRefuseWatchesForTests(true);
    list_->SetDirectory(root_ + "A");
    EXPECT_EQ(Captions().size(), 4);
    Write("A/unseen.txt", 1);
    testsupport::Pump(100);
    EXPECT_FALSE(Shows("unseen.txt"));
    list_->RefreshView();
    EXPECT_TRUE(Shows("unseen.txt"));
}

} // namespace

namespace {

// A rename gives a new name and never moves the file: a name holding "/" is refused with the
// folder trees' message, and nothing changes.
TEST_F(FileListTest, RenameWithASlashIsRefused)
{
    list_->SetDirectory(root_ + "A");
    const int row = int(Captions().indexOf("file2.txt"));
    for (const char* name : {"sub9/file2.txt", "../file2.txt"}) {
        DialogService::ClearShown();
        EXPECT_FALSE(list_->Edited(row, name)) << name;
        EXPECT_EQ(list_->Caption(row), "file2.txt");
        EXPECT_TRUE(QFile::exists(root_ + "A/file2.txt"));
        ASSERT_EQ(DialogService::Shown().size(), 1u);
        EXPECT_EQ(DialogService::Shown()[0].text, QString("Error - Invalid Directory Name\r") + name);
    }
    EXPECT_FALSE(QFile::exists(root_ + "A/sub9/file2.txt"));
    EXPECT_FALSE(QFile::exists(root_ + "file2.txt"));
}

// A named pipe in the folder shown is listed with its size from its status: it is never opened,
// so the list never waits for a writer.
TEST_F(FileListTest, APipeShownIsNeverOpened)
{
    const QByteArray pipe = QFile::encodeName(root_ + "A/pipe");
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    // Should the list open the pipe after all, a writer comes and goes after a while, so the
    // test ends and says so.
    testsupport::PipeWatchdog watchdog(QFile::decodeName(pipe));
    list_->SetShowAnyFiles(true);
    list_->SetDirectory(root_ + "A");
    const int row = int(Captions().indexOf("pipe"));
    QString size;
    if (row >= 0)
        size = list_->model()->data(list_->model()->index(row, 1)).toString();
    list_->ColClick(1);  // sorting by size reads every size
    const bool freed = watchdog.Stop();
    EXPECT_FALSE(freed) << "the pipe was opened";
    ASSERT_GE(row, 0);
    EXPECT_EQ(size, "0 Bytes");
}

} // namespace

// Another program makes or removes a name every 6 ms (10,000 changes a minute) in a large folder
// for 15 s: the changes are merged into a few re-reads, so the list's event loop stays free most
// of the time (measured by the CPU time of the thread it runs on, which a machine busy with other
// work does not inflate, unlike how late a timer fires), no watcher or descriptor piles up, and
// once the changes stop the list shows the folder as it is.
TEST_F(FileListTest, AFolderThatKeepsChangingLeavesTheListFreeAndEndsRight)
{
    parent_->show();
    constexpr int kFiles = 20000;
    QDir().mkpath(root_ + "C");
    for (int i = 0; i < kFiles; ++i) {
        const int fd = ::open(QFile::encodeName(root_ + QStringLiteral("C/f%1.dat").arg(i)).constData(),
                              O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    // The open descriptors, each with what it refers to, so that one left over names itself.
    const auto descriptors = [] {
        QStringList open;
        const QDir fds(QStringLiteral("/proc/self/fd"));
        for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
            open << fd + QStringLiteral(" -> ") + QFile::symLinkTarget(fds.filePath(fd));
        return open;
    };
    list_->SetDirectory(root_ + "C");
    ASSERT_EQ(list_->Files().size(), size_t(kFiles));
    ASSERT_TRUE(testsupport::WaitUntil([] { return DirScanThreadNew::Alive() == 1; }, 5000));
    // The MIME database opens its cache file once for the whole process, when the list first
    // asks for a type: opened now, it is counted on both sides. (The list asks for the churned
    // names' types or not depending on what it showed meanwhile, which a loaded machine changes.)
    QMimeDatabase().mimeTypeForFile(QStringLiteral("churn0"), QMimeDatabase::MatchExtension);
    // So does Qt's own thread pool, which converts large images while the shown list paints and
    // grows to one thread a core as the machine's load has it, each thread with a descriptor of
    // its own: started whole now and kept till the end, it is counted alike on both sides.
    // (Its waitForDone would end the threads, so the wait is for all of them to run.)
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setExpiryTimeout(-1);
    const auto allRunning = std::make_shared<std::latch>(pool->maxThreadCount());
    for (int i = 0; i < pool->maxThreadCount(); ++i)
        pool->start([allRunning] { allRunning->arrive_and_wait(); });
    allRunning->wait();
    const QStringList descriptorsBefore = descriptors();

    // The other program: a name made or removed every 6 ms.
    testsupport::FolderChurn churn(root_ + "C", 6);
    int mostThreads = 0;
    const testsupport::EventLoopBusy busy = testsupport::MeasureEventLoopBusy(15000, [&] {
        mostThreads = std::max({mostThreads, list_->ThreadCount(), DirScanThreadNew::Alive()});
    });
    const qint64 busyMs = busy.busyMs, totalMs = busy.totalMs;
    churn.Stop();

    EXPECT_LT(busyMs * 2, totalMs) << "busy " << busyMs << " ms of " << totalMs << " ms";
    std::printf("event loop busy %lld ms of %lld ms (its thread's CPU time; timer lateness %lld ms)\n",
                static_cast<long long>(busyMs), static_cast<long long>(totalMs),
                static_cast<long long>(busy.lateMs));
    EXPECT_LE(mostThreads, 1);
    // The folder as it is now that nothing changes it any more.
    QStringList expected = QDir(root_ + "C").entryList(QDir::Files | QDir::Hidden | QDir::System);
    expected.sort();
    ASSERT_GE(expected.size(), kFiles + 1);
    ASSERT_TRUE(expected.contains(churn.LastName()));
    const auto shown = [&] {
        QStringList names;
        for (const TFileRecord& r : list_->Files())
            names << r.Name;
        names.sort();
        return names;
    };
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        return !list_->RefreshPending() && list_->Files().size() == size_t(expected.size())
            && shown() == expected;
    }, 10000)) << list_->Files().size() << " rows of " << expected.size();
    EXPECT_TRUE(testsupport::WaitUntil([&] { return DirScanThreadNew::Alive() == 1; }, 5000));
    EXPECT_EQ(list_->ThreadCount(), 1);
    const QStringList descriptorsAfter = descriptors();
    EXPECT_LE(descriptorsAfter.size(), descriptorsBefore.size())
        << "before: " << descriptorsBefore.join(", ").toStdString()
        << "\nafter: " << descriptorsAfter.join(", ").toStdString();
}
