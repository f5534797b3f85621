#pragma once
// Mounted volumes stand where the earlier program had drive letters: "My Computer" lists them by
// their mount root, and a volume root plays the part of a drive root.
#include <QString>
#include <QtGlobal>
#include <vector>

namespace platform {

// Numbered as the earlier system numbered its drive types.
enum class DriveType : int {
    Unknown = 0, NoRootDir = 1, Removable = 2, Fixed = 3, Remote = 4, CdRom = 5, RamDisk = 6
};

struct Volume {
    QString root;        // mount root, always with a trailing "/"
    QString name;        // volume label, or the device's own name when it has none
    QString fileSystem;  // "ext4", "vfat", "nfs4", ...
    DriveType type = DriveType::Unknown;
};

// The volumes a user would call drives, in order of their roots; system mounts (/proc, /sys,
// /dev, /run, snaps, ...) are left out.
std::vector<Volume> MountedVolumes();

// The listed volume whose root holds path (the longest matching root); type NoRootDir and an
// empty root when there is none.
Volume VolumeOf(const QString& path);

// True when path (with or without its trailing "/") is the root of a listed volume.
bool IsVolumeRoot(const QString& path);

// Size and free space in bytes of the volume holding path; -1 when it cannot be read.
qint64 VolumeTotalBytes(const QString& path);
qint64 VolumeFreeBytes(const QString& path);

// The label of the volume holding path; empty when it has none.
QString VolumeLabel(const QString& path);

// Tests replace the mounted volumes with a fixed list; an empty optional list restores the real
// ones. Sizes of replaced volumes are read from their roots as usual.
void SetVolumesForTests(const std::vector<Volume>* volumes);

} // namespace platform
