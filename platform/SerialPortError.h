#pragma once
// Why a serial port did not open, and what the user is told. A port number that leads to no
// device is the dialog's own "doesn't exist" message; a device that exists but does not open is
// named with its path and the system's reason, with the way out where there is one (the device's
// group and a new login when the user may not open it; the other program when one holds it).
// A lock file in the shared lock folder that names a running process is named with that process,
// the file and its owner. The serial port raises it; Com Setup's Test, the link start and the
// advanced tool show it.
#include "platform/PortLockFile.h"

#include <QString>
#include <optional>
#include <stdexcept>

namespace platform {

enum class SerialPortFault {
    NoDevice,   // the number leads to no device, or the device is gone
    NotAllowed, // the user may not open the device (EACCES, EPERM)
    InUse,      // another program holds it (EBUSY, its flock, a lock file naming it)
    Failed,     // any other reason the system gives (EIO ...), or a refused write
};

class SerialPortError : public std::runtime_error {
public:
    // A failure with no device behind it (a refused write, say): shown as its text.
    explicit SerialPortError(const QString& message);
    // A port that did not open. `error` is the system's errno (0 when there is none); `reason`
    // what the system says of it.
    SerialPortError(SerialPortFault kind, const QString& message, const QString& path, int error,
                    const QString& reason);
    // A port that a lock file of a running process keeps (in use; no errno).
    SerialPortError(const QString& message, const QString& path, const PortLockHolder& holder);

    QString Message() const { return QString::fromUtf8(what()); }
    SerialPortFault Kind() const { return kind_; }
    QString Path() const { return path_; }
    int Errno() const { return errno_; }
    // Whether the port did not open (else it refused a write).
    bool FromOpen() const { return fromOpen_; }
    QString Reason() const { return reason_; }
    // The lock file that keeps the port, where one does.
    const std::optional<PortLockHolder>& LockHolder() const { return lockHolder_; }

private:
    SerialPortFault kind_ = SerialPortFault::Failed;
    QString path_;
    int errno_ = 0;
    QString reason_;
    bool fromOpen_ = false;
    std::optional<PortLockHolder> lockHolder_;
};

// What a lock file that keeps a port is called in the reason: the process, its name, the file
// and the file's owner.
QString LockHolderReason(const PortLockHolder& holder);

// The kind of an open() failure's errno.
SerialPortFault FaultOfErrno(int error);

// What the user is told: `noDeviceText` (the dialog's "Com port doesn't exist!") for a number
// that leads to no device, else the device's path, the system's reason and the way out.
QString PortFailureText(const SerialPortError& error, const QString& noDeviceText);

} // namespace platform
