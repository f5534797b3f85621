/*
 * Carries the cause of a serial port failure from where it is raised to the text the user reads.
 * An errno is sorted into a fault kind, and the exception keeps that kind with the path, the
 * reason and, for a lock file, its holder. PortFailureText then picks the advice by kind, looking
 * up the device's group and the user's name at that moment, not when the error was raised.
 */
#include "platform/SerialPortError.h"

#include <QFile>
#include <cerrno>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// Kind stays Failed and the path empty, which is how PortFailureText knows to show the bare
// message.
SerialPortError::SerialPortError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

SerialPortError::SerialPortError(SerialPortFault kind, const QString& message, const QString& path,
                                 int error, const QString& reason)
    : std::runtime_error(message.toStdString()), kind_(kind), path_(path), errno_(error),
      reason_(reason), fromOpen_(true)
{
}

// The errno stays 0, since no system call failed; the reason is built from the holder instead.
SerialPortError::SerialPortError(const QString& message, const QString& path,
                                 const PortLockHolder& holder)
    : std::runtime_error(message.toStdString()), kind_(SerialPortFault::InUse), path_(path),
      reason_(LockHolderReason(holder)), fromOpen_(true), lockHolder_(holder)
{
}

QString LockHolderReason(const PortLockHolder& holder)
{
    // The pid is made a string so that one arg call fills both places; a "%1" inside the program
    // name is then left alone.
    const QString process = holder.Program.isEmpty()
                                ? QStringLiteral("process %1").arg(holder.Pid)
                                : QStringLiteral("process %1 (%2)").arg(QString::number(holder.Pid), holder.Program);
    return QStringLiteral("locked by %1 through the lock file %2 of user %3")
        .arg(process, holder.File, holder.Owner);
}

SerialPortFault FaultOfErrno(int error)
{
    switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return SerialPortFault::NoDevice;
    case EACCES:
    case EPERM:
        return SerialPortFault::NotAllowed;
    case EBUSY:
    // A non-blocking flock on a device locked elsewhere fails with this one, so it counts as in
    // use.
    case EWOULDBLOCK:
        return SerialPortFault::InUse;
    default:
        return SerialPortFault::Failed;
    }
}

namespace {

QString UserName()
{
    // An account without a passwd entry falls back to the environment, and the name may then be
    // empty.
    if (const passwd* pw = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(pw->pw_name);
    return QString::fromLocal8Bit(qgetenv("USER"));
}

// The group whose members may read and write the device; empty when its group may not.
QString DeviceGroup(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    // Both bits are needed: mode 0660 passes, while 0640 gives an empty name, as joining that
    // group would not allow writing.
    if ((st.st_mode & (S_IRGRP | S_IWGRP)) != (S_IRGRP | S_IWGRP))
        return {};
    if (const group* gr = ::getgrgid(st.st_gid))
        return QString::fromLocal8Bit(gr->gr_name);
    // A group without a name is shown by its number.
    return QString::number(st.st_gid);
}

} // namespace

QString PortFailureText(const SerialPortError& error, const QString& noDeviceText)
{
    const QString head = QStringLiteral("Cannot open %1: %2.").arg(error.Path(), error.Reason());
    switch (error.Kind()) {
    case SerialPortFault::NoDevice:
        return noDeviceText;
    case SerialPortFault::NotAllowed: {
        const QString group = DeviceGroup(error.Path());
        if (group.isEmpty())
            return head + QStringLiteral("\nYour user may not use this device.");
        // %1 appears twice: group "dialout" and user "ann" give "sudo adduser ann dialout".
        return head
               + QStringLiteral("\nYour user may not use this device: it belongs to the group "
                                "%1. Add yourself to that group:\n    sudo adduser %2 %1\nthen "
                                "log out and log in again.")
                     .arg(group, UserName());
    }
    case SerialPortFault::InUse:
        // Only an error built from a lock file has a holder; EBUSY or a held flock gets the
        // general advice below.
        if (const auto& holder = error.LockHolder()) {
            // The process runs; yet its pid may have been given to another program since the
            // file was left: the file is named, with how to remove it.
            const QString remove = holder->Owner == UserName() ? QStringLiteral("rm") : QStringLiteral("sudo rm");
            return head
                   + QStringLiteral("\nThe port is in use by that program. Close it, or choose another "
                                    "port. If that program does not use the port, the lock file was "
                                    "left behind; remove it:\n    %1 %2")
                         .arg(remove, holder->File);
        }
        return head
               + QStringLiteral("\nThe port is in use by another program. Close that program, "
                                "or choose another port.");
    case SerialPortFault::Failed:
        break;
    }
    // With no path, the head would read "Cannot open : ." and say nothing.
    return error.Path().isEmpty() ? error.Message() : head;
}

} // namespace platform
