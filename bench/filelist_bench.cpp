// A folder of 20,000 files listed by the file list with the parameter window's mask, then
// sorted by each column. Every figure is printed beside the yardstick measured in the same run:
// a plain read of the same folder (names, sizes and times of every entry, straight from the
// system). Goal: the listing within 3 times the plain read.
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
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr int kFiles = 20000;
constexpr int kRuns = 7;
constexpr double kListBound = 3.0;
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

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::KeepNumbersInC();
    QTemporaryDir dir;
    MakeFolder(dir.path());

    TFbFilelistView28 list;
    list.resize(800, 600);
    list.SetLoading(true);
    list.SetMask(QString::fromLatin1(kMask));
    list.SetShowFolders(false);
    list.SetFileType({ftReadOnly});
    list.SetTimeFormat(tfShortFormat);
    list.SetDirectory(dir.path());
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
    return listing <= bound ? 0 : 1;
}
