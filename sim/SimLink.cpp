/*
 * Keeps a symbolic link pointing at a drive's terminal and guards it with an flock on a lock file
 * beside it. Point claims the link name if it is not yet claimed, then swaps the link in; Remove
 * takes the link away but keeps the claim, and Release gives up both, as does the destructor. An
 * open lockFd_ is the claim itself, and path_ and target_ say what it covers.
 */
#include "sim/SimLink.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sim {

namespace {

void SayWhy(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

QString SystemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// What the link at `link` names; empty when it is no link.
QByteArray LinkTarget(const QByteArray& link)
{
    // readlink writes no terminating zero, so the buffer is cut to the length it returns.
    QByteArray target(4096, Qt::Uninitialized);
    const ssize_t n = ::readlink(link.constData(), target.data(), size_t(target.size()));
    return n > 0 ? target.left(n) : QByteArray();
}

QByteArray LockName(const QString& linkPath)
{
    return QFile::encodeName(linkPath) + ".lock";
}

// Tells whether the open descriptor and the name still mean the same file. Inode numbers are
// unique only within one file system, so the device is compared as well.
bool SameFile(int fd, const QByteArray& path)
{
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.constData(), &named) == 0 && held.st_dev == named.st_dev
        && held.st_ino == named.st_ino;
}

} // namespace

DriveLink::~DriveLink()
{
    Release();
}

bool DriveLink::Claim(const QString& linkPath, QString* error)
{
    const QByteArray lockName = LockName(linkPath);
    // A drive that gives its claim up removes the lock file while it still holds the lock: one
    // that opened the old file meanwhile finds its lock on a file no longer there, and tries
    // again on the one that is.
    for (int attempt = 0; attempt < 100; ++attempt) {
        int fd = ::open(lockName.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        // A lock file another user's drive left (a run under sudo) locks as well when read-only.
        if (fd < 0 && errno == EACCES)
            fd = ::open(lockName.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) {
            SayWhy(error, QStringLiteral("cannot lock %1: %2").arg(QFile::decodeName(lockName), SystemReason()));
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // errno is read here, before close and readlink can overwrite it.
            const bool held = errno == EWOULDBLOCK;
            const QString reason = SystemReason();
            ::close(fd);
            const QByteArray named = LinkTarget(QFile::encodeName(linkPath));
            if (!held)
                SayWhy(error, QStringLiteral("cannot lock %1: %2").arg(QFile::decodeName(lockName), reason));
            else if (!named.isEmpty())
                SayWhy(error, QStringLiteral("%1 already names %2, the line of another running drive; stop that "
                                               "drive first or give this one another --link")
                                    .arg(linkPath, QFile::decodeName(named)));
            else
                SayWhy(error, QStringLiteral("%1 is the link of another running drive; stop that drive first or "
                                               "give this one another --link")
                                    .arg(linkPath));
            return false;
        }
        // The descriptor stays open from here on, because closing it would drop the lock.
        if (SameFile(fd, lockName)) {
            lockFd_ = fd;
            path_ = linkPath;
            return true;
        }
        ::close(fd);
    }
    SayWhy(error, QStringLiteral("cannot lock %1: it keeps being replaced").arg(QFile::decodeName(lockName)));
    return false;
}

bool DriveLink::Point(const QString& linkPath, const QString& target, QString* error)
{
    if (Claimed() && path_ != linkPath)
        Release();
    if (!Claimed() && !Claim(linkPath, error))
        return false;
    const QByteArray link = QFile::encodeName(linkPath);
    // symlink fails on an existing name, so a leftover ".new" is removed first. rename then
    // replaces the old link in one step, and a program opening the link meanwhile finds the old
    // target or the new one, but never a missing name.
    const QByteArray temp = link + ".new";
    ::unlink(temp.constData());
    if (::symlink(QFile::encodeName(target).constData(), temp.constData()) != 0
        || std::rename(temp.constData(), link.constData()) != 0) {
        SayWhy(error, QStringLiteral("cannot make the link %1: %2").arg(linkPath, SystemReason()));
        ::unlink(temp.constData());
        return false;
    }
    target_ = target;
    return true;
}

void DriveLink::Remove()
{
    // An empty target_ means that this drive has not pointed the link yet, so whatever stands
    // there is not its own.
    if (!Claimed() || target_.isEmpty())
        return;
    const QByteArray link = QFile::encodeName(path_);
    if (LinkTarget(link) == QFile::encodeName(target_))
        ::unlink(link.constData());
}

void DriveLink::Release()
{
    if (!Claimed())
        return;
    // The order matters: Remove needs the claim and target_, and the lock file must go before
    // close frees the lock. The other way round, another drive could lock the file in between and
    // then lose it to this unlink.
    Remove();
    ::unlink(LockName(path_).constData());
    ::close(lockFd_);
    lockFd_ = -1;
    path_.clear();
    target_.clear();
}

} // namespace sim
