#pragma once
// The system's shared lock folder for serial devices (/run/lock), stood in for by a folder of the
// test's own with the same mode (everybody may write, only an owner may remove: 1777), so no
// test leaves anything in the real one; lock files in it as serial tools leave them (ten ASCII
// digits, four binary bytes, Qt's lock-file lines); and processes for them to name: one that
// runs under a name of its own until the test lets it go, or one that has ended.
//     testsupport::SharedLockFolder locks;
//     testsupport::NamedProcess holder("lockholder");
//     locks.Put("ttyUSB0", testsupport::HdbLockText(holder.Pid()));
#include "platform/PortLockFile.h"
#include "support/AnotherUser.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

class SharedLockFolder {
public:
    SharedLockFolder()
    {
        // The other user of AnotherUser.h reaches it through the temporary folder.
        ::chmod(QFile::encodeName(parent_.path()).constData(), 0755);
        path_ = parent_.filePath(QStringLiteral("lock"));
        ok_ = MakeFolder(path_, 01777);
        platform::SetPortLockFoldersForTests({path_});
    }
    ~SharedLockFolder() { platform::SetPortLockFoldersForTests({}); }
    SharedLockFolder(const SharedLockFolder&) = delete;
    SharedLockFolder& operator=(const SharedLockFolder&) = delete;

    bool IsReady() const { return ok_; }
    const QString& Path() const { return path_; }

    // Writes LCK..<deviceName> holding bytes, mode 0644, given to owner; its path, or empty.
    QString Put(const QString& deviceName, const QByteArray& bytes, uid_t owner = ::geteuid()) const
    {
        const QString file = QDir(path_).filePath(QStringLiteral("LCK..") + deviceName);
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
            return {};
        out.close();
        const QByteArray name = QFile::encodeName(file);
        if (::chmod(name.constData(), 0644) != 0)
            return {};
        if (owner != ::geteuid() && ::chown(name.constData(), owner, owner) != 0)
            return {};
        return file;
    }

    // What the folder holds, by name.
    QStringList Entries() const
    {
        return QDir(path_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                     QDir::Name);
    }

private:
    QTemporaryDir parent_;
    QString path_;
    bool ok_ = false;
};

// The ASCII form: the pid in ten characters, right-aligned, and a line end.
inline QByteArray HdbLockText(qint64 pid)
{
    return QByteArray::number(pid).rightJustified(10, ' ') + '\n';
}

// The binary form: the pid in four bytes of the machine's own order.
inline QByteArray BinaryLockText(qint32 pid)
{
    return QByteArray(reinterpret_cast<const char*>(&pid), sizeof pid);
}

// Qt's lock-file lines: pid, program, host name, machine id, boot id.
inline QByteArray QtLockText(qint64 pid, const QByteArray& host, const QByteArray& machineId,
                             const QByteArray& bootId)
{
    return QByteArray::number(pid) + "\nminicom\n" + host + '\n' + machineId + '\n' + bootId + '\n';
}

// This machine's host name, machine id and boot id, as lock files of this machine carry them.
inline QByteArray ThisHostName()
{
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return QByteArray(name);
}
inline QByteArray FirstLineOfFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed() : QByteArray();
}
inline QByteArray ThisMachineId()
{
    return FirstLineOfFile(QStringLiteral("/etc/machine-id"));
}
inline QByteArray ThisBootId()
{
    return FirstLineOfFile(QStringLiteral("/proc/sys/kernel/random/boot_id"));
}

// A process that runs under a name of its own (at most 15 characters, as /proc/<pid>/comm shows
// it) until this object goes. The child only waits on a pipe.
class NamedProcess {
public:
    explicit NamedProcess(const char* name)
    {
        int release[2], named[2];
        if (::pipe2(release, O_CLOEXEC) != 0)
            return;
        if (::pipe2(named, O_CLOEXEC) != 0) {
            ::close(release[0]);
            ::close(release[1]);
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_NAME, name);
            ::close(release[1]);
            ::close(named[0]);
            const char done = 'Y';
            (void)!::write(named[1], &done, 1);
            char byte;
            while (::read(release[0], &byte, 1) < 0 && errno == EINTR) {
            }
            ::_exit(0);
        }
        ::close(release[0]);
        ::close(named[1]);
        release_ = release[1];
        // Back once the child carries its name.
        char byte;
        while (pid_ > 0 && ::read(named[0], &byte, 1) < 0 && errno == EINTR) {
        }
        ::close(named[0]);
    }
    ~NamedProcess() { End(); }
    NamedProcess(const NamedProcess&) = delete;
    NamedProcess& operator=(const NamedProcess&) = delete;

    pid_t Pid() const { return pid_; }
    // Lets the process end and waits until it has.
    void End()
    {
        if (release_ >= 0)
            ::close(release_);
        release_ = -1;
        if (pid_ > 0) {
            int status = 0;
            while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
            }
        }
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
};

// The pid of a process that has ended (started, ended and reaped here).
inline pid_t EndedProcess()
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    int status = 0;
    while (pid > 0 && ::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return pid;
}

} // namespace testsupport
