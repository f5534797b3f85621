#include "platform/AtomicFile.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    if (file.write(data) != data.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    return true;
}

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

bool Refuse(const QString& reason, QString* why)
{
    if (why)
        *why = reason;
    return false;
}

} // namespace

bool ReadRegularFile(const QString& path, QByteArray* bytes, QString* why)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    // Looked at before the open, so that a device is never opened; checked again on the open
    // descriptor, in case the name was given to something else in between. O_NONBLOCK keeps the
    // open of a pipe put there meanwhile from waiting for a writer.
    if (::stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return Refuse(KindText(st.st_mode), why);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Refuse(QString::fromLocal8Bit(std::strerror(errno)), why);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Refuse(KindText(st.st_mode), why);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Refuse(file.errorString(), why);
    }
    QByteArray read = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Refuse(file.errorString(), why);
    *bytes = std::move(read);
    return true;
}

} // namespace platform
