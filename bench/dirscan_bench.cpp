// TUiDirScan, recursive with mask "*.*", over a generated tree (default 20,000 files in 2,000
// folders) against a plain recursive read of the same tree (opendir, readdir and fstatat of
// every entry, nothing in between).
// Usage: dirscan_bench [--files N] [--folders N]. Prints name=value lines; exits 1 when the
// bound (3 x the plain read) is missed.
#include "components/ui/UisystemFiles.h"
#include "platform/NumericLocale.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

long long PlainRead(const std::string& folder)
{
    DIR* d = ::opendir(folder.c_str());
    if (!d)
        return 0;
    long long count = 0;
    const int fd = ::dirfd(d);
    while (dirent* e = ::readdir(d)) {
        struct stat st {};
        if (::fstatat(fd, e->d_name, &st, 0) != 0)
            continue;
        ++count;
        if (S_ISDIR(st.st_mode) && std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            count += PlainRead(folder + "/" + e->d_name);
    }
    ::closedir(d);
    return count;
}

double MedianMs(const std::function<void()>& work)
{
    std::vector<double> ms;
    work(); // warm
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    platform::KeepNumbersInC();
    int files = 20000, folders = 2000;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--files")
            files = std::max(1, QByteArray(argv[i + 1]).toInt());
        if (QByteArray(argv[i]) == "--folders")
            folders = std::max(1, QByteArray(argv[i + 1]).toInt());
    }
    QTemporaryDir dir;
    // Folders ten to a parent, files spread evenly over them.
    QStringList paths{dir.path()};
    for (int i = 1; i < folders; ++i) {
        const QString p = paths[(i - 1) / 10] + QStringLiteral("/d%1").arg(i);
        QDir().mkpath(p);
        paths << p;
    }
    for (int i = 0; i < files; ++i) {
        QFile f(paths[i % paths.size()] + QStringLiteral("/file%1.dat").arg(i));
        f.open(QIODevice::WriteOnly);
    }

    long long located = 0;
    TUiDirScan scan;
    scan.Path = dir.path();
    scan.Mask = QStringLiteral("*.*");
    scan.OnLocate = [&](QObject*, const QString&, const platform::DirEntry&, bool&) { ++located; };
    const double scanMs = MedianMs([&] {
        located = 0;
        scan.Execute();
    });
    long long listed = 0;
    const std::string root = QFile::encodeName(dir.path()).toStdString();
    const double plainMs = MedianMs([&] { listed = PlainRead(root); });
    const double ratio = scanMs / plainMs;
    const bool ok = ratio <= 3.0;
    std::printf("files_located=%lld\nentries_read=%lld\nscan_ms=%.1f\nplain_ms=%.1f\nratio=%.2f\nratio_bound=3.0\nratio_ok=%d\n",
                located, listed, scanMs, plainMs, ratio, ok ? 1 : 0);
    return ok && located == files ? 0 : 1;
}
