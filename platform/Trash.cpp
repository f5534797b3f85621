#include "platform/Trash.h"
#include "platform/PrivateFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

QByteArray Encoded(const QString& path)
{
    return QFile::encodeName(path);
}

bool LStat(const QString& path, struct stat* st)
{
    return ::lstat(Encoded(path).constData(), st) == 0;
}

// A real folder (not a link to one), made with mode when missing.
bool RealFolder(const QString& path, mode_t mode)
{
    struct stat st;
    if (!LStat(path, &st)) {
        if (errno != ENOENT || ::mkdir(Encoded(path).constData(), mode) != 0)
            return false;
        return LStat(path, &st) && S_ISDIR(st.st_mode);
    }
    return S_ISDIR(st.st_mode);
}

// A folder made as a real folder from the first missing part of its path on. The folders above
// it may be links to folders (a data folder kept on another disk); so may path itself unless
// `real` asks for a real folder there.
bool FolderPath(const QString& path, bool real)
{
    struct stat st;
    const QByteArray name = Encoded(path);
    if ((real ? ::lstat(name.constData(), &st) : ::stat(name.constData(), &st)) == 0)
        return S_ISDIR(st.st_mode);
    const int error = errno;
    const QString parent = QFileInfo(path).absolutePath();
    if (error != ENOENT || parent == path || !FolderPath(parent, false))
        return false;
    return RealFolder(path, 0700);
}

// path with the folder holding it as the system finds it, links resolved: the volume and the
// place its trash records are those of the entry itself, not of a link on the way.
QString ResolvedEntry(const QString& path)
{
    const QFileInfo entry(QDir::cleanPath(path));
    const QString folder = QFileInfo(entry.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? entry.absoluteFilePath() : QDir(folder).filePath(entry.fileName());
}

// The device of path, or of its nearest existing ancestor.
dev_t DeviceOf(QString path)
{
    struct stat st;
    while (::stat(Encoded(path).constData(), &st) != 0) {
        const QString parent = QFileInfo(path).absolutePath();
        if (parent == path)
            return 0;
        path = parent;
    }
    return st.st_dev;
}

// The top folder of the volume holding path: the highest ancestor on the same device as the
// folder holding it. Not the entry's own device: a folder that is a mount point, or a file an
// overlay shows from its lower layer, reports another one.
QString VolumeTop(const QString& path)
{
    QString top = QFileInfo(path).absolutePath();
    const dev_t dev = DeviceOf(top);
    for (;;) {
        const QString parent = QFileInfo(top).absolutePath();
        struct stat st;
        if (parent == top || ::stat(Encoded(parent).constData(), &st) != 0 || st.st_dev != dev)
            return top;
        top = parent;
    }
}

QString HomeTrash()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : data + QStringLiteral("/Trash");
}

// A volume trash the user alone may write to: the folder, its files/ and info/ each a real
// folder the user owns with no write access for others (made 0700 when missing). Another user
// who made them first would otherwise read, rename or remove what this user deletes.
bool OwnTrash(const QString& trash)
{
    return UsersOwnFolder(trash, true) && UsersOwnFolder(trash + QStringLiteral("/files"), true)
           && UsersOwnFolder(trash + QStringLiteral("/info"), true);
}

QString VolumeTrash(const QString& top)
{
    const QString uid = QString::number(::getuid());
    const QString shared = top + QStringLiteral("/.Trash");
    struct stat st;
    // The administrator's shared trash counts only as the desktop demands: a real folder with
    // the sticky bit, so that nobody else can take away the user's folder in it.
    if (LStat(shared, &st) && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) && OwnTrash(shared + u'/' + uid))
        return shared + u'/' + uid;
    const QString own = top + QStringLiteral("/.Trash-") + uid;
    return OwnTrash(own) ? own : QString();
}

bool Usable(const QString& trash)
{
    return !trash.isEmpty() && RealFolder(trash + QStringLiteral("/files"), 0700)
           && RealFolder(trash + QStringLiteral("/info"), 0700);
}

} // namespace

QString TrashFolderFor(const QString& path)
{
    const QString absolute = ResolvedEntry(path);
    const QString home = HomeTrash();
    if (!home.isEmpty() && DeviceOf(home) == DeviceOf(QFileInfo(absolute).absolutePath())) {
        // A data folder that is a plain file leaves no home trash; the volume's trash is not
        // the desktop's place for home files either.
        return FolderPath(home, true) && Usable(home) ? home : QString();
    }
    return VolumeTrash(VolumeTop(absolute));
}

bool ClaimTrashEntry(const QString& path, TrashEntry* entry)
{
    const QString absolute = ResolvedEntry(path);
    const QString trash = TrashFolderFor(absolute);
    if (trash.isEmpty())
        return false;
    const QString name = QFileInfo(absolute).fileName();
    const QString stamp = QDateTime::currentDateTime().toString(Qt::ISODate).left(19);
    const bool home = trash == HomeTrash();
    const QString recorded = home ? absolute
                                  : QDir(VolumeTop(absolute)).relativeFilePath(absolute);
    const QByteArray info = "[Trash Info]\nPath="
                            + QUrl::toPercentEncoding(recorded, "/") + "\nDeletionDate="
                            + stamp.toLatin1() + "\n";
    for (int n = 1; n < 10000; ++n) {
        const QString entryName = n == 1 ? name : QStringLiteral("%1.%2").arg(name).arg(n);
        const QString infoPath = trash + QStringLiteral("/info/") + entryName + QStringLiteral(".trashinfo");
        const QString target = trash + QStringLiteral("/files/") + entryName;
        // The record is claimed first: two programs trashing the same name never meet.
        const int fd = ::open(Encoded(infoPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        const bool written = ::write(fd, info.constData(), size_t(info.size())) == info.size();
        ::close(fd);
        struct stat st;
        const bool taken = LStat(target, &st);
        if (written && !taken) {
            *entry = {target, infoPath};
            return true;
        }
        ::unlink(Encoded(infoPath).constData());
        if (!written)
            return false;
    }
    return false;
}

void ReleaseTrashEntry(const TrashEntry& entry)
{
    ::unlink(Encoded(entry.info).constData());
}

} // namespace platform
