#include "platform/AtomicFile.h"
#include "platform/BlockCopy.h"
#include "platform/ReplacedFile.h"
#include "platform/SystemReason.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString KindText(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("it is a pipe");
    if (S_ISSOCK(mode))
        return QStringLiteral("it is a socket");
    return QStringLiteral("it is a device");
}

// A large buffer's memory is made present in one call before it is filled: a page met first by a
// copy costs a fault each, which on some machines is most of what reading a file costs. Kernels
// without the call leave the buffer as it is.
void MakePresent(char* data, qsizetype size)
{
#ifdef MADV_POPULATE_WRITE
    constexpr qsizetype kWorthIt = 1 << 20;
    if (size < kWorthIt)
        return;
    const auto page = quintptr(::sysconf(_SC_PAGESIZE));
    const quintptr first = (quintptr(data) + page - 1) & ~(page - 1);
    const quintptr end = (quintptr(data) + quintptr(size)) & ~(page - 1);
    if (end > first)
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}

// The most a read reserves at once from a file's size (a sparse file can claim far more than it
// holds); what lies beyond is read on into a growing buffer.
constexpr qint64 kFirstReadMax = qint64(1) << 30;

// Everything left to read from fd, the file's size taken as a first guess: a file that grows or
// shrinks meanwhile is read to its end all the same. False with errno set on a failed read, and
// with errno EFBIG as soon as more than maxSize bytes (when it is 0 or more) have come.
bool ReadToEnd(int fd, qint64 sizeGuess, qint64 maxSize, QByteArray* out)
{
    const qint64 cap = maxSize >= 0 ? std::min(maxSize, kFirstReadMax) : kFirstReadMax;
    // One byte beyond the guess, so that the end of a file as large as its guess (or a file one
    // byte over the bound) is seen without growing the buffer.
    QByteArray bytes(qsizetype(std::clamp<qint64>(sizeGuess, 0, cap)) + 1, Qt::Uninitialized);
    MakePresent(bytes.data(), bytes.size());
    qsizetype got = 0;
    for (;;) {
        if (maxSize >= 0 && got > maxSize) {
            errno = EFBIG;
            return false;
        }
        if (got == bytes.size()) {
            qsizetype grown = got + std::max<qsizetype>(got / 2, 64 * 1024);
            if (maxSize >= 0)
                grown = qsizetype(std::min<qint64>(grown, maxSize + 1));
            bytes.resize(grown);
        }
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        got += n;
    }
    bytes.truncate(got);
    *out = std::move(bytes);
    return true;
}

bool Refuse(const QString& reason, QString* why)
{
    if (why)
        *why = reason;
    return false;
}

} // namespace

AtomicFileWriter::AtomicFileWriter(const QString& path) : FPath(path) {}

// An unfinished temporary file goes with the QSaveFile.
AtomicFileWriter::~AtomicFileWriter() = default;

QString AtomicFileWriter::Error() const
{
    return QStringLiteral("Cannot write %1: %2").arg(FPath, FReason);
}

int AtomicFileWriter::Handle() const
{
    return FFile && !FFailed ? FFile->handle() : -1;
}

bool AtomicFileWriter::Fail(const QString& reason, int errorNumber)
{
    if (!FFailed) {
        FReason = reason;
        FErrorNumber = errorNumber != 0 ? errorNumber : EIO;
    }
    FFailed = true;
    if (FFile) {
        FFile->cancelWriting();
        FFile.reset(); // removes the temporary file now, not when the caller lets go
    }
    return false;
}

// Qt's text for a failed system call is strerror's; errno still holds the call's number.
bool AtomicFileWriter::FailFromQt()
{
    const int number = errno;
    return Fail(FFile ? FFile->errorString() : SystemReason(number), number);
}

bool AtomicFileWriter::Open()
{
    const QByteArray name = QFile::encodeName(FPath);
    struct stat st {};
    // QSaveFile would put a file in place of a pipe or device, and its own refusal of a file it
    // may not write guesses from the mode ("is not writable" on a read-only volume): the
    // system is asked instead, so that the reason is its own.
    if (::stat(name.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return Fail(KindText(st.st_mode), S_ISDIR(st.st_mode) ? EISDIR : ENODEV);
        // Another user's file the saver may not write still gives way where the folder lets the
        // saver replace the name: the content goes to a fresh name beside it first.
        if (::access(name.constData(), W_OK) != 0) {
            const QString target = BlockCopy::Resolved(FPath);
            if (errno != EACCES || !MayTakeOver(target, st))
                return Fail(SystemReason(errno), errno);
            FTakeOverName = QFileInfo(target).absolutePath() + QStringLiteral("/.torquin-")
                            + QString::number(QRandomGenerator::global()->generate64(), 36);
        }
    }
    FFile = std::make_unique<QSaveFile>(FTakeOverName.isEmpty() ? FPath : FTakeOverName);
    // Unbuffered: each write reaches the system at once, so its error is seen by this writer
    // (Qt 6.4's commit() does not see a failed flush of its buffer and would replace the old
    // file by an empty or cut one).
    if (!FFile->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return FailFromQt();
    return true;
}

bool AtomicFileWriter::Write(QByteArrayView bytes)
{
    if (FFailed || !FFile)
        return false;
    if (bytes.isEmpty())
        return true;
    // A write the disk takes only in part returns short without an error; the next one for the
    // rest gets the system's reason.
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 n = FFile->write(bytes.data() + done, bytes.size() - done);
        if (n <= 0 || FFile->error() != QFileDevice::NoError)
            return n == 0 ? Fail(SystemReason(ENOSPC), ENOSPC) : FailFromQt();
        done += n;
    }
    return true;
}

bool AtomicFileWriter::Commit()
{
    if (FFailed || !FFile)
        return false;
    if (!FFile->flush() || FFile->error() != QFileDevice::NoError)
        return FailFromQt();
    // A file system that allocates late reports a full disk only here; commit() would ignore it.
    if (::fsync(FFile->handle()) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP)
        return Fail(SystemReason(errno), errno);
    // The file that is replaced keeps its owner, group, mode and names: the new file takes them
    // where this process may give them, else the finished content goes into the old file.
    // QSaveFile writes the file a link names, so that is the file looked at.
    const QString target = BlockCopy::Resolved(FPath);
    struct stat old {};
    const bool exists = ::stat(QFile::encodeName(target).constData(), &old) == 0;
    if (!FTakeOverName.isEmpty() && exists) {
        ::fchmod(FFile->handle(), old.st_mode & 0777);
    } else if (exists && S_ISREG(old.st_mode) && !MayReplace(FFile->handle(), old)) {
        QString reason;
        int number = 0;
        if (WriteInPlace(FFile->handle(), target, old, &reason, &number)) {
            FFile->cancelWriting();
            FFile.reset();
            return true;
        }
        // Refused in place (another user's file): the new file takes the name where the folder
        // allows it, with the old file's permissions but the saver as its owner.
        if ((number != EACCES && number != EPERM) || !MayTakeOver(target, old))
            return Fail(reason, number);
        ::fchmod(FFile->handle(), old.st_mode & 0777);
    } else if (!exists) {
        GiveNewFileToSudoUser(FFile->handle(), target);
    }
    if (!FFile->commit())
        return FailFromQt();
    FFile.reset();
    if (!FTakeOverName.isEmpty()) {
        const QByteArray taken = QFile::encodeName(FTakeOverName);
        if (::rename(taken.constData(), QFile::encodeName(target).constData()) != 0) {
            const int number = errno;
            ::unlink(taken.constData());
            return Fail(SystemReason(number), number);
        }
    }
    return true;
}

bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* error, int* errorNumber)
{
    AtomicFileWriter file(path);
    if (file.Open() && file.Write(data) && file.Commit())
        return true;
    if (error)
        *error = file.Error();
    if (errorNumber)
        *errorNumber = file.ErrorNumber();
    return false;
}

static QString TooLargeText(qint64 maxSize)
{
    return QStringLiteral("too large: more than %1 bytes").arg(maxSize);
}

// The regular file at path opened for reading (a pipe, device or folder refused without waiting
// on it) with its status; -1 with *why and *errorNumber set otherwise.
static int OpenRegularFile(const QString& path, struct stat* st, QString* why, int* errorNumber)
{
    const QByteArray name = QFile::encodeName(path);
    const auto refuse = [&](const QString& reason, int number) {
        if (why)
            *why = reason;
        if (errorNumber)
            *errorNumber = number;
        return -1;
    };
    // Looked at before the open, so that a device is never opened; checked again on the open
    // descriptor, in case the name was given to something else in between. O_NONBLOCK keeps the
    // open of a pipe put there meanwhile from waiting for a writer.
    if (::stat(name.constData(), st) == 0 && !S_ISREG(st->st_mode))
        return refuse(KindText(st->st_mode), S_ISDIR(st->st_mode) ? EISDIR : ENODEV);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refuse(SystemReason(errno), errno);
    if (::fstat(fd, st) != 0 || !S_ISREG(st->st_mode)) {
        ::close(fd);
        return refuse(KindText(st->st_mode), S_ISDIR(st->st_mode) ? EISDIR : ENODEV);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool ReadRegularFile(const QString& path, QByteArray* bytes, QString* why, qint64 maxSize, int* errorNumber)
{
    struct stat st {};
    const int fd = OpenRegularFile(path, &st, why, errorNumber);
    if (fd < 0)
        return false;
    const auto refuse = [&](const QString& reason, int number) {
        if (errorNumber)
            *errorNumber = number;
        return Refuse(reason, why);
    };
    // The size of what was opened, not of what the name showed before: a larger file is never
    // read at all.
    if (maxSize >= 0 && st.st_size > maxSize) {
        ::close(fd);
        return refuse(TooLargeText(maxSize), EFBIG);
    }
    QByteArray read;
    bool ok = false;
    try {
        ok = ReadToEnd(fd, st.st_size, maxSize, &read);
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
    }
    const int error = errno;
    ::close(fd);
    if (!ok)
        return refuse(error == EFBIG && maxSize >= 0 ? TooLargeText(maxSize) : SystemReason(error), error);
    *bytes = std::move(read);
    return true;
}

bool ReadFileHead(const QString& path, qsizetype count, QByteArray* bytes, QString* why)
{
    struct stat st {};
    const int fd = OpenRegularFile(path, &st, why, nullptr);
    if (fd < 0)
        return false;
    QByteArray head(count, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < count) {
        const ssize_t n = ::read(fd, head.data() + got, size_t(count - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return Refuse(SystemReason(error), why);
        }
        if (n == 0)
            break;
        got += n;
    }
    ::close(fd);
    head.truncate(got);
    *bytes = std::move(head);
    return true;
}

} // namespace platform
