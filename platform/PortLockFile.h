#pragma once
// Lock files of serial devices in the system's shared lock folder (`/run/lock/LCK..ttyUSB0`, the
// old UUCP convention that some serial tools still follow). Such a folder is shared by every user
// and a file there outlives the program that made it: an empty one, one left by a program that
// was killed, one another user made, or one from another machine would otherwise keep the user
// from their adapter until the next boot. So a lock file counts only while the process it names
// runs on this machine; then the user is told that process, the file and its owner. The serial
// port asks this before it opens a device, and takes no lock file of its own there: its own lock
// is the flock on the device.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// What a lock file says: the process it names (0 when it names none that can be read), and, in
// the layout that Qt's lock files use (pid, program, host, machine id, boot id a line each), the
// machine it was made on and the boot it was made in (empty where the file does not say).
struct PortLockFileText {
    qint64 Pid = 0;
    QByteArray Host;
    QByteArray MachineId;
    QByteArray BootId;
};

// Reads a lock file's bytes: ten ASCII digits (padded with blanks, a line end after them) or
// four bytes holding the pid in the machine's own order, as the convention has it.
PortLockFileText ReadPortLockFileText(const QByteArray& bytes);

// A lock file that keeps a device: the process it names runs on this machine.
struct PortLockHolder {
    QString File;    // the lock file's path
    qint64 Pid = 0;  // the process the file names
    QString Program; // that process's name (/proc/<pid>/comm), empty when it cannot be read
    QString Owner;   // the user who owns the file
};

// The lock file in the shared lock folders that keeps `devicePath` from being opened, if any:
// `LCK..<name>`, the name being the device's path below /dev with "/" written "_" (`ttyUSB0`,
// `pts_3`) or the file name of a device elsewhere, for the path given and for the device it
// leads to. Files that name no running process, a process of another machine or of an earlier
// boot, this program's own process, or nothing readable, keep nothing.
std::optional<PortLockHolder> PortLockHolderOf(const QString& devicePath);

// The folders looked in: `/run/lock` and `/var/lock` (the same folder on most systems).
QStringList PortLockFolders();
// Tests look in folders of their own, never the system's (an empty list gives the system's back).
void SetPortLockFoldersForTests(const QStringList& folders);

} // namespace platform
