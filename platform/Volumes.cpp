/*
 * Lists the mounts that count as the user's drives and finds the one a path lies on. ReadMounts
 * filters and classifies what QStorageInfo reports, anew at each call; MountedVolumes returns the
 * replacement list instead when one is set, and VolumeOf and IsVolumeRoot work on its result.
 * Those two compare path text and do not resolve links. Sizes and labels bypass the list and ask
 * QStorageInfo about the path itself, so they also answer for mounts the list leaves out.
 */
#include "platform/Volumes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <optional>

namespace platform {
namespace {

// The optional tells a replacement by an empty list, which means no volumes at all, from no
// replacement.
std::optional<std::vector<Volume>>& Replacement()
{
    static std::optional<std::vector<Volume>> volumes;
    return volumes;
}

// Mount points under these folders belong to the system, not to the user's drives.
constexpr const char* kSystemPrefixes[] = {"/proc/", "/sys/", "/dev/", "/run/", "/snap/",
                                           "/var/lib/", "/boot/efi/"};
// Where the desktop mounts removable media (the first one lies under a system folder).
constexpr const char* kMediaPrefixes[] = {"/run/media/", "/media/"};

constexpr const char* kRemoteFs[] = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs",
                                     "fuse.sshfs", "9p", "afs", "ceph", "glusterfs", "davfs"};
constexpr const char* kOpticalFs[] = {"iso9660", "udf"};
constexpr const char* kRamFs[] = {"tmpfs", "ramfs"};
constexpr const char* kPseudoFs[] = {"squashfs", "autofs", "overlay.snap", "fuse.portal",
                                     "fuse.gvfsd-fuse", "devtmpfs"};

template <size_t N>
bool OneOf(const QByteArray& value, const char* const (&list)[N])
{
    return std::any_of(std::begin(list), std::end(list),
                       [&](const char* s) { return value == s; });
}

template <size_t N>
bool StartsWithOneOf(const QString& value, const char* const (&list)[N])
{
    return std::any_of(std::begin(list), std::end(list),
                       [&](const char* s) { return value.startsWith(QLatin1String(s)); });
}

// Prefix tests need the slash on both sides: without it a root "/media/usb" would also hold
// "/media/usb2/file".
QString WithSlash(const QString& path)
{
    return path.endsWith(u'/') ? path : path + u'/';
}

// Block devices that the kernel marks removable (USB sticks, card readers).
bool KernelSaysRemovable(const QByteArray& device)
{
    if (!device.startsWith("/dev/"))
        return false;
    // Resolving links turns a device alias into the kernel's own name. A device that does not
    // resolve gives an empty name, which skips the loop and counts as not removable.
    QString name = QFileInfo(QFile::decodeName(device)).canonicalFilePath().section(u'/', -1);
    // A partition's own folder has no "removable" file; its disk's has.
    for (int i = 0; i < 2 && !name.isEmpty(); ++i) {
        QFile f(QStringLiteral("/sys/class/block/%1/removable").arg(name));
        if (f.open(QIODevice::ReadOnly))
            return f.readAll().trimmed() == "1";
        // The class entry is a link into the device tree, where a partition lies inside its disk:
        // for sdb1 the parent is the folder sdb, whose file the second pass reads.
        const QString parent =
            QFileInfo(QStringLiteral("/sys/class/block/%1/..").arg(name)).canonicalFilePath();
        name = parent.section(u'/', -1);
    }
    return false;
}

// The file system is judged before the place, so a network share or a disc mounted under /media/
// is Remote or CdRom, not Removable.
DriveType TypeOf(const QStorageInfo& s, const QString& root)
{
    const QByteArray fs = s.fileSystemType();
    if (OneOf(fs, kRemoteFs))
        return DriveType::Remote;
    if (OneOf(fs, kOpticalFs))
        return DriveType::CdRom;
    if (OneOf(fs, kRamFs))
        return DriveType::RamDisk;
    if (KernelSaysRemovable(s.device()) || StartsWithOneOf(root, kMediaPrefixes))
        return DriveType::Removable;
    return DriveType::Fixed;
}

bool IsUserVolume(const QStorageInfo& s, const QString& root)
{
    if (!s.isValid() || OneOf(s.fileSystemType(), kPseudoFs))
        return false;
    if (root == u"/")
        return true;
    // The media test must be able to override the system one: /run/media/u/STICK/ also starts with
    // /run/.
    return StartsWithOneOf(root, kMediaPrefixes) || !StartsWithOneOf(root, kSystemPrefixes);
}

std::vector<Volume> ReadMounts()
{
    std::vector<Volume> out;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
        const QString root = WithSlash(s.rootPath());
        if (!IsUserVolume(s, root))
            continue;
        if (std::any_of(out.begin(), out.end(), [&](const Volume& v) { return v.root == root; }))
            continue; // mounted over: the later mount is the one seen
        Volume v;
        v.root = root;
        // Without a label, /dev/sdb1 is named sdb1; a source without a slash is used whole.
        v.name = s.name().isEmpty() ? QFile::decodeName(s.device()).section(u'/', -1) : s.name();
        v.fileSystem = QString::fromLatin1(s.fileSystemType());
        v.type = TypeOf(s, root);
        out.push_back(v);
    }
    std::sort(out.begin(), out.end(), [](const Volume& a, const Volume& b) { return a.root < b.root; });
    return out;
}

} // namespace

std::vector<Volume> MountedVolumes()
{
    if (Replacement())
        return *Replacement();
    return ReadMounts();
}

Volume VolumeOf(const QString& path)
{
    const QString p = WithSlash(QDir::cleanPath(path));
    Volume best;
    best.type = DriveType::NoRootDir;
    // With the roots "/" and "/home/", the path "/home/u" first matches "/" (length 1), then
    // "/home/" (length 6) replaces it; "/homework" stays with "/".
    for (const Volume& v : MountedVolumes())
        if (p.startsWith(v.root) && v.root.size() > best.root.size())
            best = v;
    return best;
}

bool IsVolumeRoot(const QString& path)
{
    // With the slash added, an empty path would become "/" and pass for the root volume.
    if (path.isEmpty())
        return false;
    const QString p = WithSlash(QDir::cleanPath(path));
    const auto volumes = MountedVolumes();
    return std::any_of(volumes.begin(), volumes.end(), [&](const Volume& v) { return v.root == p; });
}

qint64 VolumeTotalBytes(const QString& path)
{
    const QStorageInfo s(path);
    return s.isValid() && s.isReady() ? s.bytesTotal() : -1;
}

qint64 VolumeFreeBytes(const QString& path)
{
    const QStorageInfo s(path);
    // bytesAvailable is what the current user may still fill, which can be less than all the free
    // space.
    return s.isValid() && s.isReady() ? s.bytesAvailable() : -1;
}

QString VolumeLabel(const QString& path)
{
    return QStorageInfo(path).name();
}

void SetVolumesForTests(const std::vector<Volume>* volumes)
{
    // The list is copied, so the caller's vector need not outlive this call.
    if (volumes)
        Replacement() = *volumes;
    else
        Replacement().reset();
}

} // namespace platform
