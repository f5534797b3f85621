#pragma once
// Another user of the machine, for tests of what one user must not be able to do to another:
// work done in a forked child under uid and gid 65534 ("nobody"). Tests run as root; where the
// system refuses the change of ids (not root, no CAP_SETUID) the helper says why and the test
// skips:
//     testsupport::AnotherUser other;
//     if (!other.Run([&] { return ::mkdir(path, 0777) == 0; })) GTEST_SKIP() << other.Why();
// The work runs in a child of a threaded program: keep it to plain system calls.
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

class AnotherUser {
public:
    static constexpr uid_t Uid = 65534;
    static constexpr gid_t Gid = 65534;

    // Runs work in a child under the other user's ids (umask 0, so modes are as given). True
    // when the ids changed and work returned true; Why() says which failed.
    bool Run(const std::function<bool()>& work)
    {
        return Child([&](int report) {
            const char said = work() ? 'Y' : 'N';
            WriteAll(report, &said, 1);
        }, false);
    }
    const QString& Why() const { return FWhy; }

protected:
    // Forks a child that takes the other user's ids and runs body, which reports a byte on its
    // pipe ('Y' for done). With `stay`, the child lives on until Release; else it is reaped.
    bool Child(const std::function<void(int report)>& body, bool stay, const std::function<bool()>& asRoot = {})
    {
        int report[2], release[2];
        if (::pipe2(report, O_CLOEXEC) != 0 || ::pipe2(release, O_CLOEXEC) != 0)
            return Fail(QStringLiteral("pipe: ") + QString::fromLocal8Bit(std::strerror(errno)));
        const pid_t pid = ::fork();
        if (pid < 0)
            return Fail(QStringLiteral("fork: ") + QString::fromLocal8Bit(std::strerror(errno)));
        if (pid == 0) {
            // Only its own ends of the pipes stay open: a child that kept another child's release
            // end would keep that one alive.
            for (int fd = 3; fd < 1024; ++fd)
                if (fd != report[1] && fd != release[0])
                    ::close(fd);
            ::umask(0);
            if (asRoot && !asRoot()) {
                const char said[2] = {'R', char(errno)};
                WriteAll(report[1], said, 2);
                ::_exit(0);
            }
            if (::setgroups(0, nullptr) != 0 || ::setresgid(Gid, Gid, Gid) != 0 || ::setresuid(Uid, Uid, Uid) != 0) {
                const char said[2] = {'S', char(errno)};
                WriteAll(report[1], said, 2);
                ::_exit(0);
            }
            body(report[1]);
            if (stay) {
                char byte;
                while (::read(release[0], &byte, 1) != 0 && errno == EINTR) {
                }
            }
            ::_exit(0);
        }
        ::close(report[1]);
        ::close(release[0]);
        FPid = pid;
        FRelease = release[1];
        char said[2] = {0, 0};
        ssize_t got = 0;
        while ((got = ::read(report[0], said, 2)) < 0 && errno == EINTR) {
        }
        ::close(report[0]);
        if (!stay)
            Release();
        if (got >= 1 && said[0] == 'Y')
            return true;
        if (got == 2 && said[0] == 'S')
            return Fail(QStringLiteral("cannot act as uid %1 (setresuid/setresgid: %2)")
                            .arg(Uid)
                            .arg(QString::fromLocal8Bit(std::strerror(said[1]))));
        if (got == 2 && said[0] == 'R')
            return Fail(QStringLiteral("preparing as root: ") + QString::fromLocal8Bit(std::strerror(said[1])));
        return Fail(QStringLiteral("the other user's work failed"));
    }
    void Release()
    {
        if (FRelease >= 0)
            ::close(FRelease);
        FRelease = -1;
        if (FPid > 0) {
            int status = 0;
            while (::waitpid(FPid, &status, 0) < 0 && errno == EINTR) {
            }
        }
        FPid = -1;
    }
    bool Fail(const QString& why)
    {
        FWhy = why;
        Release();
        return false;
    }
    static void WriteAll(int fd, const char* bytes, size_t size)
    {
        while (size > 0) {
            const ssize_t n = ::write(fd, bytes, size);
            if (n <= 0 && errno != EINTR)
                return;
            if (n > 0) {
                bytes += n;
                size -= size_t(n);
            }
        }
    }

private:
    QString FWhy;
    pid_t FPid = -1;
    int FRelease = -1;
};

// A native lock (flock) another user holds: a child opens the file with `open` while it is still
// root (so the file can lie where only root reaches), takes the other user's ids and holds an
// exclusive flock on it until this object goes. `open` gives the descriptor, or -1.
class ForeignFlock : public AnotherUser {
public:
    ForeignFlock(const ForeignFlock&) = delete;
    ForeignFlock& operator=(const ForeignFlock&) = delete;
    bool Held() const { return FHeld; }

protected:
    explicit ForeignFlock(const std::function<int()>& open)
    {
        int fd = -1;
        FHeld = Child(
            [&fd](int report) {
                const char said = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'Y' : 'N';
                WriteAll(report, &said, 1);
            },
            true,
            [&fd, &open] {
                fd = open();
                return fd >= 0;
            });
    }
    ~ForeignFlock() { Release(); }

private:
    bool FHeld = false;
};

// A lock file another user holds: made at path when missing and given to the other user.
class ForeignLock : public ForeignFlock {
public:
    explicit ForeignLock(const QString& path)
        : ForeignFlock([name = QFile::encodeName(path)] {
              const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
              return fd >= 0 && ::fchown(fd, Uid, Gid) == 0 ? fd : -1;
          })
    {
    }
};

// A serial device another program holds, with the exclusive flock serial tools take on it.
class ForeignDeviceLock : public ForeignFlock {
public:
    explicit ForeignDeviceLock(const QString& device)
        : ForeignFlock([name = QFile::encodeName(device)] {
              return ::open(name.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
          })
    {
    }
};

// This test program acting as the other user for a while: its effective ids (and no
// supplementary groups) are the other user's until this object goes, so the code under test, in
// its own windows, meets what that user would meet (a device the user may not open). The real
// ids stay root's, which gives the ids back. Where they cannot change, Acting() is false and
// Why() says why.
class ActingAsAnotherUser {
public:
    ActingAsAnotherUser()
    {
        FGroupCount = ::getgroups(int(sizeof FGroups / sizeof FGroups[0]), FGroups);
        if (FGroupCount < 0 || ::setgroups(0, nullptr) != 0) {
            FWhy = Reason("setgroups");
            FGroupCount = -1;
            return;
        }
        if (::setegid(AnotherUser::Gid) != 0) {
            FWhy = Reason("setegid");
            Restore();
            return;
        }
        if (::seteuid(AnotherUser::Uid) != 0) {
            FWhy = Reason("seteuid");
            Restore();
            return;
        }
        FActing = true;
    }
    ~ActingAsAnotherUser() { Restore(); }
    ActingAsAnotherUser(const ActingAsAnotherUser&) = delete;
    ActingAsAnotherUser& operator=(const ActingAsAnotherUser&) = delete;
    bool Acting() const { return FActing; }
    const QString& Why() const { return FWhy; }

private:
    static QString Reason(const char* call)
    {
        return QStringLiteral("cannot act as uid %1 (%2: %3)")
            .arg(AnotherUser::Uid)
            .arg(QString::fromLatin1(call), QString::fromLocal8Bit(std::strerror(errno)));
    }
    void Restore()
    {
        if (FActing && ::seteuid(0) != 0)
            return; // nothing else can be given back
        FActing = false;
        if (FGroupCount >= 0) {
            (void)::setegid(0);
            (void)::setgroups(size_t(FGroupCount), FGroups);
            FGroupCount = -1;
        }
    }

    gid_t FGroups[256] {};
    int FGroupCount = -1;
    bool FActing = false;
    QString FWhy;
};

// The owner of path itself (a link is not followed); -1 when it cannot be read.
inline uid_t OwnerOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_uid : uid_t(-1);
}

// Makes a folder with exactly this mode (the umask aside), given to owner (uid and gid alike).
inline bool MakeFolder(const QString& path, mode_t mode, uid_t owner = ::geteuid())
{
    const QByteArray name = QFile::encodeName(path);
    return ::mkdir(name.constData(), mode) == 0 && ::chmod(name.constData(), mode) == 0
           && (owner == ::geteuid() || ::chown(name.constData(), owner, owner) == 0);
}

} // namespace testsupport
