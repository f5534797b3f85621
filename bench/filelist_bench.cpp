// A folder of 20,000 files listed by the file list with the parameter window's mask, then
// sorted by each column. Every figure is printed beside the yardstick measured in the same run:
// a plain read of the same folder (names, sizes and times of every entry, straight from the
// system). Goal: the listing within 3 times the plain read.
//
// Then the first opening of a folder of --large-files (100,000) files by a new list, the one an
// engineer waits for: its records are not there yet, so their growth is part of the figure. Goal:
// within 4 times the plain read of that folder plus the list's own sorting of those rows.
#include "components/files/Riredavevirazu28.h"

#include "bench/PlainRead.h"
#include "platform/NumericLocale.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kFiles = 20000;
constexpr int kRuns = 7;
constexpr double kListBound = 3.0;
constexpr int kLargeFiles = 100000;
constexpr double kFirstOpenBound = 4.0;
const char* const kMask = "*.txt;*.xls;*.csv;*.xlsx";

void MakeFolder(const QString& folder)
{
    const char* const kinds[] = {".txt", ".csv", ".xls", ".xlsx", ".dat"};
    const QDateTime base = QDateTime::currentDateTime().addYears(-1);
    for (int i = 0; i < kFiles; ++i) {
        // Names, sizes and times in an order of their own, so no column comes presorted.
        const int scrambled = int((qint64(i) * 7919) % kFiles);
        const QString name = QStringLiteral("%1/Param_%2%3").arg(folder)
                                 .arg(scrambled, 5, 10, QLatin1Char('0')).arg(kinds[i % 5]);
        QFile f(name);
        if (!f.open(QIODevice::WriteOnly))
            std::abort();
        f.write(QByteArray((i * 37) % 3000, 'p'));
        f.flush();
        f.setFileTime(base.addSecs((qint64(i) * 104729) % (365 * 86400)),
                      QFileDevice::FileModificationTime);
    }
}

double PlainRead(const QString& folder)
{
    return PlainDirectoryRead(folder, kFiles);
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <typename F>
double Measure(F&& f, const std::function<void()>& before = {})
{
    std::vector<double> runs;
    for (int i = 0; i < kRuns; ++i) {
        if (before)
            before();
        QElapsedTimer t;
        t.start();
        f();
        runs.push_back(t.nsecsElapsed() / 1e6);
    }
    return Median(runs);
}

void MakeEmptyFiles(const QString& folder, int count)
{
    const char* const kinds[] = {".txt", ".csv", ".xls", ".xlsx", ".dat"};
    for (int i = 0; i < count; ++i) {
        const QByteArray name = QFile::encodeName(
            QStringLiteral("%1/Big_%2%3").arg(folder).arg((qint64(i) * 7919) % count, 6, 10,
                                                          QLatin1Char('0')).arg(kinds[i % 5]));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0)
            std::abort();
        ::close(fd);
    }
}

void ListLike(TFbFilelistView28& list, const QString& folder)
{
    list.resize(800, 600);
    list.SetLoading(true);
    list.SetMask(QString::fromLatin1(kMask));
    list.SetShowFolders(false);
    list.SetFileType({ftReadOnly});
    list.SetTimeFormat(tfShortFormat);
    list.SetDirectory(folder);
}

// The first opening of a large folder by a list that never listed before.
bool FirstOpening(int files)
{
    QTemporaryDir dir;
    MakeEmptyFiles(dir.path(), files);
    PlainDirectoryRead(dir.path(), files);  // the folder's entries in the system's caches
    const double plain = Measure([&] { PlainDirectoryRead(dir.path(), files); });

    TFbFilelistView28 list;
    ListLike(list, dir.path());
    QElapsedTimer t;
    t.start();
    list.Loaded();
    const double first = t.nsecsElapsed() / 1e6;
    // The list's own sorting of the same rows: two clicks leave the order as the opening did.
    const double sort = Measure([&] { list.ColumnClick(0); });
    const double bound = kFirstOpenBound * plain + sort;
    std::printf("large_files=%d large_rows=%d\n", files, list.Count());
    std::printf("large_plain_read_ms=%.2f\n", plain);
    std::printf("large_sort_name_ms=%.2f\n", sort);
    std::printf("first_open_ms=%.2f\n", first);
    std::printf("first_open_bound_ms=%.2f\n", bound);
    std::printf("first_open_bound_rule=%.1f x large_plain_read_ms + large_sort_name_ms\n",
                kFirstOpenBound);
    std::printf("first_open_ok=%d\n", first <= bound ? 1 : 0);
    return first <= bound;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::KeepNumbersInC();
    int largeFiles = kLargeFiles;
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "--large-files") == 0)
            largeFiles = std::max(1000, std::atoi(argv[i + 1]));
    QTemporaryDir dir;
    MakeFolder(dir.path());

    // The first opening first, before anything of the program has warmed up.
    const bool firstOk = FirstOpening(largeFiles);

    TFbFilelistView28 list;
    ListLike(list, dir.path());
    list.Loaded();  // warms the caches once

    const double plain = Measure([&] { PlainRead(dir.path()); });
    const double listing = Measure([&] { list.UpdateFileList(); });
    const double bound = kListBound * plain;

    std::printf("files=%d rows=%d mask=%s\n", kFiles, list.Count(), kMask);
    std::printf("plain_read_ms=%.2f\n", plain);
    std::printf("list_ms=%.2f bound_ms=%.2f (%.1f x plain_read_ms) ratio=%.2f %s\n", listing,
                bound, kListBound, listing / plain, listing <= bound ? "ok" : "OVER");
    const char* const names[] = {"name", "size", "type", "date", "attr"};
    for (int column = 0; column < 5; ++column) {
        const double sort = Measure([&] { list.ColumnClick(column); });
        std::printf("sort_%s_ms=%.2f plain_read_ms=%.2f ratio=%.2f\n", names[column], sort, plain,
                    sort / plain);
    }
    // What the first screen costs: icons, type names and date texts of its rows.
    const double screen = Measure([&] {
        for (int row = 0; row < 40; ++row)
            list.Items(row);
    }, [&] { list.UpdateFileList(); });
    std::printf("first_screen_fetch_ms=%.2f plain_read_ms=%.2f\n", screen, plain);
    return listing <= bound && firstOk ? 0 : 1;
}
