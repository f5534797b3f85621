#include "platform/BlockCopy.h"
#include "platform/ReplacedFile.h"
#include "platform/SystemReason.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

} // namespace

BlockCopy::~BlockCopy()
{
    Discard();
    if (source_ >= 0)
        ::close(source_);
}

bool BlockCopy::OpenSource(const QString& source)
{
    // Opened without waiting, so that a pipe cannot hold the program: only a regular file is
    // copied.
    source_ = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (source_ < 0) {
        error_ = SystemReason(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(source_, &st) != 0 || !S_ISREG(st.st_mode)) {
        error_ = QStringLiteral("It is not a regular file");
        ::close(source_);
        source_ = -1;
        return false;
    }
    ::fcntl(source_, F_SETFL, ::fcntl(source_, F_GETFL) & ~O_NONBLOCK);
    return true;
}

QString BlockCopy::Resolved(const QString& target)
{
    // The file a link names, at any depth; a link to nothing names the file it would make.
    QString path = QFileInfo(target).absoluteFilePath();
    for (int depth = 0; depth < 40 && QFileInfo(path).isSymLink(); ++depth)
        path = QFileInfo(path).symLinkTarget();
    return path;
}

bool BlockCopy::CreateTarget(const QString& target)
{
    // Written through a link into the file it names, as cp does: the link stays a link.
    target_ = Resolved(target);
    const QByteArray path = QFile::encodeName(target_);
    struct stat old {};
    const bool exists = ::stat(path.constData(), &old) == 0;
    if (exists && ::access(path.constData(), W_OK) != 0 && (errno != EACCES || !MayTakeOver(target_, old))) {
        error_ = SystemReason(errno);
        return false;
    }
    const QFileInfo info(target_);
    // A short name, whatever the length of the target's: the target's own may take all the
    // bytes a name can have.
    QByteArray temp = QFile::encodeName(info.absolutePath() + QStringLiteral("/.torquin-XXXXXX"));
    temp_ = ::mkostemp(temp.data(), O_CLOEXEC);
    if (temp_ < 0) {
        error_ = SystemReason(errno);
        return false;
    }
    tempPath_ = QFile::decodeName(temp);
    // A target with other names (hard links), or whose owner, group and mode the new file cannot
    // take, is rewritten in place once the copy is complete, so that every name and the owner
    // stay.
    if (exists) {
        old_ = old;
        inPlace_ = !MayReplace(temp_, old);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(temp_, 0666 & ~mask);
        GiveNewFileToSudoUser(temp_, target_);
    }
    return true;
}

namespace {
constexpr qint64 SmallBlock = 64 * 1024;
constexpr size_t Chunk = 1 << 20;
}

bool BlockCopy::Flush()
{
    for (size_t written = 0; written < outLen_;) {
        const ssize_t w = ::write(temp_, out_.data() + written, outLen_ - written);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0) {
            error_ = w < 0 ? SystemReason(errno) : QStringLiteral("No space left on device");
            return false;
        }
        written += size_t(w);
    }
    outLen_ = 0;
    return true;
}

qint64 BlockCopy::CopyBuffered(qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        if (inPos_ == inLen_) {
            const ssize_t n = ::read(source_, in_.data(), in_.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                error_ = SystemReason(errno);
                return -1;
            }
            if (n == 0)
                break;
            inPos_ = 0;
            inLen_ = size_t(n);
        }
        const size_t take = std::min({size_t(size - done), inLen_ - inPos_, out_.size() - outLen_});
        std::memcpy(out_.data() + outLen_, in_.data() + inPos_, take);
        inPos_ += take;
        outLen_ += take;
        done += qint64(take);
        if (outLen_ == out_.size() && !Flush())
            return -1;
    }
    return done;
}

qint64 BlockCopy::CopyBlock(qint64 size)
{
    if (mode_ == Mode::Undecided) {
        mode_ = size < SmallBlock ? Mode::Buffered : Mode::InKernel;
        if (mode_ == Mode::Buffered) {
            in_.resize(Chunk);
            out_.resize(Chunk);
        }
    }
    if (mode_ == Mode::Buffered)
        return CopyBuffered(size);
    qint64 done = 0;
    while (done < size) {
        ssize_t n = -1;
        if (inKernel_) {
            n = ::copy_file_range(source_, nullptr, temp_, nullptr, size_t(size - done), 0);
            if (n < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP || errno == EBADF)) {
                inKernel_ = false; // this pair of files cannot: through a buffer from now on
                continue;
            }
        } else {
            buffer_.resize(size_t(std::min<qint64>(size - done, 1 << 20)));
            n = ::read(source_, buffer_.data(), buffer_.size());
            if (n > 0) {
                for (ssize_t written = 0; written < n;) {
                    const ssize_t w = ::write(temp_, buffer_.data() + written, size_t(n - written));
                    if (w < 0 && errno == EINTR)
                        continue;
                    if (w <= 0) {
                        error_ = w < 0 ? SystemReason(errno) : QStringLiteral("No space left on device");
                        return -1;
                    }
                    written += w;
                }
            }
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error_ = SystemReason(errno);
            return -1;
        }
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

bool BlockCopy::Commit()
{
    if (temp_ < 0)
        return false;
    if (!Flush()) {
        Discard();
        return false;
    }
    if (::close(temp_) != 0) { // a delayed write error shows here
        temp_ = -1;
        error_ = SystemReason(errno);
        ::unlink(QFile::encodeName(tempPath_).constData());
        return false;
    }
    temp_ = -1;
    if (inPlace_)
        return CommitInPlace();
    if (::rename(QFile::encodeName(tempPath_).constData(), QFile::encodeName(target_).constData()) != 0) {
        error_ = SystemReason(errno);
        ::unlink(QFile::encodeName(tempPath_).constData());
        return false;
    }
    tempPath_.clear();
    return true;
}

bool BlockCopy::CommitInPlace()
{
    // The whole copy is at hand beside the target: only this last local step writes into it.
    const QByteArray temp = QFile::encodeName(tempPath_);
    const int in = ::open(temp.constData(), O_RDONLY | O_CLOEXEC);
    bool ok = in >= 0;
    int number = 0;
    if (!ok)
        error_ = SystemReason(errno);
    else
        ok = WriteInPlace(in, target_, old_, &error_, &number);
    if (in >= 0)
        ::close(in);
    // Refused in place (another user's file): the copy takes the name where the folder allows
    // it, with the old file's permissions but the copier as its owner.
    if (!ok && (number == EACCES || number == EPERM) && MayTakeOver(target_, old_)) {
        ::chmod(temp.constData(), old_.st_mode & 0777);
        if (::rename(temp.constData(), QFile::encodeName(target_).constData()) == 0) {
            tempPath_.clear();
            return true;
        }
        error_ = SystemReason(errno);
    }
    ::unlink(temp.constData());
    tempPath_.clear();
    return ok;
}

void BlockCopy::Discard()
{
    if (temp_ >= 0) {
        ::close(temp_);
        temp_ = -1;
    }
    if (!tempPath_.isEmpty()) {
        ::unlink(QFile::encodeName(tempPath_).constData());
        tempPath_.clear();
    }
}

} // namespace platform
