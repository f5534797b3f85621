#pragma once
// The file benchmarks' yardstick: a plain read of a folder, every entry's name, size and time
// straight from the system with nothing in between. Returns milliseconds; aborts when fewer than
// atLeast entries were read (the fixture is broken).
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

inline double PlainDirectoryRead(const QString& folder, int atLeast)
{
    QElapsedTimer t;
    t.start();
    DIR* d = opendir(QFile::encodeName(folder).constData());
    qint64 sum = 0;
    int count = 0;
    while (const dirent* e = readdir(d)) {
        struct stat st;
        if (fstatat(dirfd(d), e->d_name, &st, 0) == 0) {
            sum += st.st_size + st.st_mtim.tv_sec;
            ++count;
        }
    }
    closedir(d);
    const double ms = t.nsecsElapsed() / 1e6;
    if (count < atLeast || sum == 0)
        std::abort();
    return ms;
}
