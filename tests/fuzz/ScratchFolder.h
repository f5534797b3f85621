#pragma once
// The folder a fuzz target writes its files in: in memory where the system has such a folder
// (a save syncs its file, which on a disk would slow every run), else in the temporary folder.
// Made on the first call; it goes when the fuzzer ends. A target that cannot have one aborts.
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <cstdlib>

namespace fuzzsupport {

inline QTemporaryDir& ScratchFolder(const QString& target)
{
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    static QTemporaryDir dir(base + QLatin1Char('/') + target + QStringLiteral("-XXXXXX"));
    if (!dir.isValid())
        std::abort();
    return dir;
}

} // namespace fuzzsupport
