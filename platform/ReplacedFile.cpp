#include "platform/ReplacedFile.h"
#include "platform/SystemReason.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

constexpr mode_t kOwnerModeBits = 07777;

bool SameOwnerAndMode(const struct stat& a, const struct stat& b)
{
    return a.st_uid == b.st_uid && a.st_gid == b.st_gid && (a.st_mode & kOwnerModeBits) == (b.st_mode & kOwnerModeBits);
}

// A sync that the file system cannot do is no failure of the write.
bool SyncedOrCannot(int result)
{
    return result == 0 || errno == EINVAL || errno == EROFS || errno == ENOTSUP;
}

// Copies `length` bytes at `offset` of `in` to the same offset of `out`. False with errno set;
// a source that ends early is an I/O error (the finished content is not all there).
bool CopyRangeInPlace(int in, int out, off_t offset, off_t length)
{
    std::vector<char> buffer(size_t(std::min<off_t>(length, off_t(1) << 20)));
    while (length > 0) {
        const ssize_t n = ::pread(in, buffer.data(), size_t(std::min<off_t>(length, off_t(buffer.size()))), offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::pwrite(out, buffer.data() + done, size_t(n - done), offset + done);
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                if (w == 0)
                    errno = ENOSPC;
                return false;
            }
            done += w;
        }
        offset += n;
        length -= n;
    }
    return true;
}

bool InPlaceFail(int number, QString* reason, int* errorNumber)
{
    *reason = SystemReason(number);
    *errorNumber = number;
    return false;
}

// The user id or group id sudo put in the environment; false when it is missing or no number.
bool SudoId(const char* name, unsigned* id)
{
    bool ok = false;
    const unsigned value = qEnvironmentVariable(name).toUInt(&ok);
    if (ok)
        *id = value;
    return ok;
}

} // namespace

bool KeepOwnerAndMode(int fd, const struct stat& old)
{
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return false;
    // Only what differs is changed: a member of the old file's group may give the new file that
    // group though it may not give it the owner.
    if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) {
        const uid_t uid = now.st_uid != old.st_uid ? old.st_uid : uid_t(-1);
        const gid_t gid = now.st_gid != old.st_gid ? old.st_gid : gid_t(-1);
        if (::fchown(fd, uid, gid) != 0)
            return false;
    }
    // After the owner: a change of owner clears the set-id bits.
    ::fchmod(fd, old.st_mode & kOwnerModeBits);
    return ::fstat(fd, &now) == 0 && SameOwnerAndMode(now, old);
}

bool MayReplace(int fd, const struct stat& old)
{
    return old.st_nlink <= 1 && KeepOwnerAndMode(fd, old);
}

bool WriteInPlace(int source, const QString& target, const struct stat& old, QString* reason,
                  int* errorNumber)
{
    struct stat in {};
    if (::fstat(source, &in) != 0)
        return InPlaceFail(errno, reason, errorNumber);
    // No link at the end of the name, and the very file that was looked at: a link or another
    // file put at the name meanwhile is never written through.
    const int out = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (out < 0)
        return InPlaceFail(errno, reason, errorNumber);
    struct stat now {};
    int number = 0;
    if (::fstat(out, &now) != 0) {
        number = errno;
    } else if (!S_ISREG(now.st_mode) || now.st_dev != old.st_dev || now.st_ino != old.st_ino) {
        ::close(out);
        *reason = QStringLiteral("it was replaced by another file meanwhile");
        *errorNumber = ESTALE;
        return false;
    }
    const off_t newSize = in.st_size;
    const off_t oldSize = now.st_size;
    // Room first, while the old content is untouched: blocks for the whole new size (a file
    // system without the call skips it), then the part beyond the old end, written and synced.
    // Either failing (a full disk) cuts the file back to its old end and leaves it as it was.
    if (number == 0 && newSize > 0 && ::fallocate(out, FALLOC_FL_KEEP_SIZE, 0, newSize) != 0
        && errno != EOPNOTSUPP && errno != ENOSYS)
        number = errno;
    if (number == 0 && newSize > oldSize
        && (!CopyRangeInPlace(source, out, oldSize, newSize - oldSize) || !SyncedOrCannot(::fdatasync(out)))) {
        number = errno;
        if (::ftruncate(out, oldSize) != 0) {
            // The old content is whole; only the extra end could not be cut off again.
        }
    }
    // Then the old bytes are overwritten (they need no new room) and the end cut where the new
    // content is shorter.
    if (number == 0 && !CopyRangeInPlace(source, out, 0, std::min(oldSize, newSize)))
        number = errno;
    if (number == 0 && newSize < oldSize && ::ftruncate(out, newSize) != 0)
        number = errno;
    if (number == 0 && !SyncedOrCannot(::fsync(out)))
        number = errno;
    if (::close(out) != 0 && number == 0)
        number = errno;
    return number == 0 || InPlaceFail(number, reason, errorNumber);
}

bool MayTakeOver(const QString& target, const struct stat& old)
{
    if (old.st_uid == ::geteuid())
        return false; // the saver's own file that it may not write is kept from it on purpose
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    struct stat dir {};
    if (::stat(folder.constData(), &dir) != 0 || ::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return false;
    return !(dir.st_mode & S_ISVTX) || dir.st_uid == ::geteuid();
}

void GiveNewFileToSudoUser(int fd, const QString& target)
{
    unsigned uid = 0;
    unsigned gid = 0;
    if (::geteuid() != 0 || !SudoId("SUDO_UID", &uid) || !SudoId("SUDO_GID", &gid) || uid == 0)
        return;
    struct stat dir {};
    if (::stat(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), &dir) != 0 || dir.st_uid != uid)
        return;
    if (::fchown(fd, uid_t(uid), gid_t(gid)) != 0) {
        // The file stays root's, as it would have without sudo's ids; the save itself went well.
    }
}

} // namespace platform
