// The parameter window's file list opening a large folder for the first time: about the time of a
// plain read of the folder and the sort of its rows, and work in proportion to its entries, not
// to their square.
#include "components/files/Riredavevirazu28.h"

#include "support/AddressSanitized.h"
#include "support/TempProgramFolder.h"
#include "support/ThreadCpuTime.h"

#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

// What this program allocates through operator new (the record array's blocks among it), so
// that the work of growing the array shows without a clock.
namespace {
std::atomic<long long> gNewBytes{0};
}

void* operator new(std::size_t n)
{
    gNewBytes.fetch_add(static_cast<long long>(n), std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kFiles = 100000;

// Names, sizes and times of every entry straight from the system: the yardstick of a listing.
void PlainRead(const QString& folder)
{
    DIR* d = opendir(QFile::encodeName(folder).constData());
    ASSERT_NE(d, nullptr);
    int count = 0;
    while (const dirent* e = readdir(d)) {
        struct stat st;
        count += fstatat(dirfd(d), e->d_name, &st, 0) == 0;
    }
    closedir(d);
    EXPECT_GE(count, kFiles);
}

// Times are the thread's own CPU time (the list does its work on the calling thread), so that
// other work on a loaded machine slows neither side.
template <typename F>
double BestOfThreeMs(F&& run)
{
    double best = 1e300;
    for (int i = 0; i < 3; ++i)
        best = std::min(best, testsupport::ThreadCpuMs(run));
    return best;
}

class LargeFolderTest : public testsupport::TempFolderTest {
protected:
    void SetUp() override
    {
        const char* const kinds[] = {".txt", ".csv", ".xls"};
        for (int i = 0; i < kFiles; ++i) {
            const QByteArray name = QFile::encodeName(dir.filePath(
                QStringLiteral("P%1%2").arg(qint64(i) * 7919 % kFiles, 6, 10, QLatin1Char('0'))
                    .arg(kinds[i % 3])));
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            ASSERT_GE(fd, 0);
            ::close(fd);
        }
    }

    // A new list set up as the parameter window sets up its own.
    std::unique_ptr<TFbFilelistView28> ParameterWindowList()
    {
        auto list = std::make_unique<TFbFilelistView28>();
        list->resize(400, 300);
        list->SetLoading(true);
        list->SetMask(QStringLiteral("*.txt;*.xls;*.csv"));
        list->SetFileType({ftReadOnly});
        list->SetShowFolders(false);
        list->SetTimeFormat(tfShortFormat);
        list->SetDirectory(dir.path());
        return list;
    }
};

} // namespace

// Each time is the best of three of the thread's CPU time, so a busy machine slows neither side;
// the bound leaves the list room for its records and its sort beside the read.
TEST_F(LargeFolderTest, FirstOpeningTakesAboutAPlainReadAndWorkInProportion)
{
    const double plain = BestOfThreeMs([&] { PlainRead(dir.path()); });
    double first = 1e300;
    double sort = 1e300;
    long long allocated = 0;
    for (int run = 0; run < 3; ++run) {
        const std::unique_ptr<TFbFilelistView28> list = ParameterWindowList();
        const long long before = gNewBytes.load();
        first = std::min(first, testsupport::ThreadCpuMs([&] { list->Loaded(); }));
        allocated = gNewBytes.load() - before;
        ASSERT_EQ(list->Count(), kFiles);
        sort = std::min(sort, BestOfThreeMs([&] { list->ColumnClick(0); }));
    }
    const double bound = 4 * plain + 2 * sort;
    // Instrumented, the list's own code is several times slower and the plain read is not: there
    // the allocations below show the growth in proportion, without a clock.
    if (!testsupport::kAddressSanitized) {
        EXPECT_LE(first, bound) << "plain read " << plain << " ms, sort " << sort << " ms";
    }
    // A few blocks of records (a record is well under 200 bytes) and the read's own entries: a
    // couple of kilobytes a file. Growing the records by a fixed step moves them all at each step,
    // hundreds of times the array.
    const long long perFile = allocated / kFiles;
    EXPECT_LE(perFile, 2048) << "bytes allocated per file while opening";
    std::printf("first opening %.0f ms (bound %.0f: plain read %.0f ms, sort %.0f ms), "
                "%lld bytes allocated a file\n", first, bound, plain, sort, perFile);
}
