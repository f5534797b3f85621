#include "platform/PortLockFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// A lock file holds a pid and a few short lines; anything longer is read only this far.
constexpr qsizetype kLockFileBytes = 512;

QMutex foldersMutex;
QStringList foldersForTests;

// Four bytes are the pid in binary unless they read as text: digits, blanks, a line end. A
// binary pid always holds a NUL (pids stay far below 2^24), which text never does.
bool IsAsciiPidText(const QByteArray& bytes)
{
    for (const char c : bytes)
        if (!(c >= '0' && c <= '9') && c != ' ' && c != '\n' && c != '\r' && c != '\t')
            return false;
    return true;
}

// The first line of a file of this system (host name, machine id, boot id), trimmed.
QByteArray FirstLineOf(const char* path)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readLine(256).trimmed();
}

QByteArray HostName()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return QByteArray(name);
}

// Whether the file was made on another machine or before this boot: its process is not ours to
// see, or has ended whatever pid runs now.
bool FromElsewhere(const PortLockFileText& text)
{
    if (!text.Host.isEmpty() && text.Host != HostName())
        return true;
    if (!text.MachineId.isEmpty()) {
        const QByteArray ours = FirstLineOf("/etc/machine-id");
        if (!ours.isEmpty() && text.MachineId != ours)
            return true;
    }
    if (!text.BootId.isEmpty()) {
        const QByteArray ours = FirstLineOf("/proc/sys/kernel/random/boot_id");
        if (!ours.isEmpty() && text.BootId != ours)
            return true;
    }
    return false;
}

bool ProcessRuns(qint64 pid)
{
    if (pid <= 0 || pid > INT_MAX)
        return false;
    // A process of another user answers EPERM: it runs all the same.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

QString ProgramOf(qint64 pid)
{
    return QString::fromLocal8Bit(FirstLineOf(QByteArray("/proc/" + QByteArray::number(pid) + "/comm").constData()));
}

QString OwnerName(uid_t uid)
{
    if (const passwd* pw = ::getpwuid(uid))
        return QString::fromLocal8Bit(pw->pw_name);
    return QString::number(uid);
}

// The file's text and owner: only a regular file is read (a pipe or device put there is never
// waited on), and only its first bytes.
bool ReadLockFile(const QString& path, QByteArray* bytes, uid_t* owner)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        bytes->resize(kLockFileBytes);
        qsizetype got = 0;
        while (got < kLockFileBytes) {
            const ssize_t n = ::read(fd, bytes->data() + got, size_t(kLockFileBytes - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        bytes->resize(got);
        *owner = st.st_uid;
    }
    ::close(fd);
    return ok;
}

// The name a lock file of the device at path carries: its path below /dev with "/" written "_"
// (ttyUSB0, pts_3, serial_by-id_usb-...), the file name of a device elsewhere.
QString LockNameOf(const QString& path)
{
    static const QString dev = QStringLiteral("/dev/");
    if (path.startsWith(dev) && path.size() > dev.size())
        return path.mid(dev.size()).replace(QLatin1Char('/'), QLatin1Char('_'));
    return QFileInfo(path).fileName();
}

// The names a lock file of this device may carry: the one the path gives, and the one of the
// device it leads to (ports.map may bind a number through a link such as /dev/serial/by-id/...).
QStringList DeviceNames(const QString& devicePath)
{
    QStringList names;
    const QString given = LockNameOf(QDir::cleanPath(devicePath));
    if (!given.isEmpty())
        names << given;
    const QString canonical = QFileInfo(devicePath).canonicalFilePath();
    const QString target = canonical.isEmpty() ? QString() : LockNameOf(canonical);
    if (!target.isEmpty() && !names.contains(target))
        names << target;
    return names;
}

} // namespace

PortLockFileText ReadPortLockFileText(const QByteArray& bytes)
{
    PortLockFileText text;
    if (bytes.size() == 4 && !IsAsciiPidText(bytes)) {
        qint32 pid = 0;
        std::memcpy(&pid, bytes.constData(), sizeof pid);
        text.Pid = pid;
        return text;
    }
    const QList<QByteArray> lines = bytes.split('\n');
    const QList<QByteArray> first = lines.value(0).simplified().split(' ');
    bool ok = false;
    const qint64 pid = first.value(0).toLongLong(&ok);
    if (ok && pid > 0)
        text.Pid = pid;
    text.Host = lines.value(2).trimmed();
    text.MachineId = lines.value(3).trimmed();
    text.BootId = lines.value(4).trimmed();
    return text;
}

std::optional<PortLockHolder> PortLockHolderOf(const QString& devicePath)
{
    QStringList seen;
    const QStringList names = DeviceNames(devicePath);
    for (const QString& folder : PortLockFolders()) {
        const QString real = QFileInfo(folder).canonicalFilePath();
        if (real.isEmpty() || seen.contains(real))
            continue;
        seen << real;
        for (const QString& name : names) {
            const QString path = folder + QStringLiteral("/LCK..") + name;
            QByteArray bytes;
            uid_t owner = 0;
            if (!ReadLockFile(path, &bytes, &owner))
                continue;
            const PortLockFileText text = ReadPortLockFileText(bytes);
            // This program takes no lock file: one naming its own process is left from an
            // earlier boot whose pid it happens to have.
            if (text.Pid == qint64(::getpid()) || FromElsewhere(text) || !ProcessRuns(text.Pid))
                continue;
            return PortLockHolder {path, text.Pid, ProgramOf(text.Pid), OwnerName(owner)};
        }
    }
    return std::nullopt;
}

QStringList PortLockFolders()
{
    {
        QMutexLocker lock(&foldersMutex);
        if (!foldersForTests.isEmpty())
            return foldersForTests;
    }
    return {QStringLiteral("/run/lock"), QStringLiteral("/var/lock")};
}

void SetPortLockFoldersForTests(const QStringList& folders)
{
    QMutexLocker lock(&foldersMutex);
    foldersForTests = folders;
}

} // namespace platform
