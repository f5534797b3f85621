#include "platform/PrivateFolder.h"
#include "platform/SystemReason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

bool Refused(QString* why, const QString& path, const QString& reason)
{
    if (why)
        *why = QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
    return false;
}

// The folder opened as itself (a link in its place fails), for checks that cannot be fooled by
// a swap between looking and acting. -1 with errno set when it cannot be.
int OpenFolderItself(const QString& path)
{
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

struct FolderHandle {
    int fd;
    ~FolderHandle()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Checks the open folder: the user's, and nobody else may write to it.
bool OwnAndClosed(int fd, const QString& path, struct stat* st, QString* why)
{
    if (::fstat(fd, st) != 0)
        return Refused(why, path, SystemReason(errno));
    if (!S_ISDIR(st->st_mode))
        return Refused(why, path, QStringLiteral("not a folder"));
    if (st->st_uid != ::geteuid())
        return Refused(why, path, QStringLiteral("belongs to another user"));
    if (st->st_mode & (S_IWGRP | S_IWOTH))
        return Refused(why, path, QStringLiteral("others may write to it"));
    return true;
}

// Opens path as the user's own folder, made 0700 when missing and `make` is set.
int OpenOwnFolder(const QString& path, bool make, struct stat* st, QString* why)
{
    const QByteArray name = QFile::encodeName(path);
    int fd = OpenFolderItself(path);
    if (fd < 0 && errno == ENOENT && make) {
        if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) {
            Refused(why, path, SystemReason(errno));
            return -1;
        }
        fd = OpenFolderItself(path);
    }
    if (fd < 0) {
        struct stat seen;
        const int error = errno;
        if (::lstat(name.constData(), &seen) == 0 && S_ISLNK(seen.st_mode))
            Refused(why, path, QStringLiteral("a link, not a folder"));
        else
            Refused(why, path, error == ENOTDIR ? QStringLiteral("not a folder") : SystemReason(error));
        return -1;
    }
    if (!OwnAndClosed(fd, path, st, why)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Makes the missing folders of path, each 0700 (as the desktop makes the cache folder).
bool MakePath(const QString& path, QString* why)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        return S_ISDIR(st.st_mode) || Refused(why, path, QStringLiteral("not a folder"));
    const int error = errno;
    const QString parent = QFileInfo(path).absolutePath();
    if (error != ENOENT || parent == path)
        return Refused(why, path, SystemReason(error));
    if (!MakePath(parent, why))
        return false;
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST)
        return Refused(why, path, SystemReason(errno));
    return true;
}

// The runtime folder the session names: usable only as systemd makes it, the user's alone.
bool SessionRuntimeFolder(const QString& path, QString* why)
{
    struct stat st;
    const FolderHandle folder {OpenOwnFolder(path, false, &st, why)};
    if (folder.fd < 0)
        return false;
    if (st.st_mode & (S_IRWXG | S_IRWXO))
        return Refused(why, path, QStringLiteral("others may reach into it"));
    return true;
}

} // namespace

bool UsersOwnFolder(const QString& path, bool make, QString* why)
{
    struct stat st;
    const FolderHandle folder {OpenOwnFolder(path, make, &st, why)};
    return folder.fd >= 0;
}

QString PrivateRuntimeFolder(QString* why)
{
    QString sessionWhy;
    const QString session = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    if (!session.isEmpty()) {
        const QString path = QDir::cleanPath(session);
        if (QDir::isAbsolutePath(path) && SessionRuntimeFolder(path, &sessionWhy))
            return path;
        if (!QDir::isAbsolutePath(path))
            Refused(&sessionWhy, path, QStringLiteral("not an absolute path"));
    }
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    QString ownWhy;
    const auto none = [&] {
        if (why)
            *why = sessionWhy.isEmpty() ? ownWhy : sessionWhy + QStringLiteral("; ") + ownWhy;
        return QString();
    };
    if (cache.isEmpty()) {
        ownWhy = QStringLiteral("no cache folder");
        return none();
    }
    if (!MakePath(cache, &ownWhy))
        return none();
    const QString own = QDir(cache).filePath(QStringLiteral("torquin"));
    struct stat st;
    const FolderHandle folder {OpenOwnFolder(own, true, &st, &ownWhy)};
    if (folder.fd < 0)
        return none();
    // The user's own folder that others may only read: closed, as it was made.
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) && ::fchmod(folder.fd, 0700) != 0) {
        Refused(&ownWhy, own, SystemReason(errno));
        return none();
    }
    return own;
}

} // namespace platform
