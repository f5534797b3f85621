#pragma once
// The simulated drive's link: the fixed name (scripts/run's build/bin/sim-com1) that ports.map
// binds and that names the drive's pseudo-terminal. A running drive is known by the lock it holds
// on a file beside its link (`<link>.lock`) for as long as it runs, never by what the link names:
// a drive that ended without its handlers (killed, crashed) leaves its link behind, and the kernel
// gives that pseudo-terminal's number to the next terminal opened, so the stale link may well
// name a live device, a user's shell among them. A link that no running drive holds is taken
// over; a link another running drive holds is never touched.
#include <QString>

namespace sim {

class DriveLink {
public:
    DriveLink() = default;
    ~DriveLink();
    DriveLink(const DriveLink&) = delete;
    DriveLink& operator=(const DriveLink&) = delete;

    // Claims `linkPath` for this drive (the lock beside it, kept until Release) and points it at
    // `target`, replacing an older link atomically. Fails, saying which device the link names,
    // when another running drive holds the claim; the link is then left as it is. A claim on
    // another name is given up first.
    bool Point(const QString& linkPath, const QString& target, QString* error);
    // Removes the link while it still names the device it was last pointed at (a link put there
    // since stays); the claim is kept, so that the device can come back behind the same name.
    void Remove();
    // Removes the link as Remove does, then gives the claim up (the lock file goes with it).
    void Release();
    bool Claimed() const { return lockFd_ >= 0; }

private:
    bool Claim(const QString& linkPath, QString* error);

    QString path_;
    QString target_;
    int lockFd_ = -1;
};

} // namespace sim
