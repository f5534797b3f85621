#include "platform/LocalListener.h"
#include "platform/SystemReason.h"

#include <QFile>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

// How long listening rests after an accept that failed for a reason a reserve cannot help.
constexpr int PauseMs = 100;

// As many later starts as could be waiting at once, and more.
constexpr int Backlog = 64;

int OpenReserve()
{
    return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

} // namespace

LocalListener::LocalListener(QObject* parent) : QObject(parent)
{
}

LocalListener::~LocalListener()
{
    Close();
}

QString LocalListener::Listen(const QString& address)
{
    Close();
    const QByteArray path = QFile::encodeName(address);
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof(addr.sun_path)))
        return QStringLiteral("the socket's path is too long");
    std::memcpy(addr.sun_path, path.constData(), path.size());

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return SystemReason(errno);
    // A socket file left by a run that crashed; anything else in its place stays and fails bind.
    struct stat old {};
    if (::lstat(path.constData(), &old) == 0 && S_ISSOCK(old.st_mode))
        ::unlink(path.constData());
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) != 0
        || ::listen(fd, Backlog) != 0) {
        const int error = errno;
        ::close(fd);
        return SystemReason(error);
    }
    struct stat made {};
    if (::stat(path.constData(), &made) == 0) {
        device_ = made.st_dev;
        inode_ = made.st_ino;
    }
    fd_ = fd;
    address_ = address;
    reserve_ = OpenReserve();
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { AcceptWaiting(); });
    return {};
}

void LocalListener::AcceptWaiting()
{
    for (;;) {
        const int peerFd = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (peerFd >= 0) {
            auto* peer = new QLocalSocket(this);
            if (!peer->setSocketDescriptor(peerFd)) {
                ::close(peerFd);
                delete peer;
                continue;
            }
            if (OnConnection)
                OnConnection(peer);
            else
                peer->deleteLater();
            continue;
        }
        switch (errno) {
        case EAGAIN:
#if EAGAIN != EWOULDBLOCK
        case EWOULDBLOCK:
#endif
            return;
        case EINTR:
        case ECONNABORTED:
        case EPROTO:
            continue;
        case EMFILE:
        case ENFILE:
            if (DropOne())
                continue;
            PauseListening();
            return;
        default:
            PauseListening();
            return;
        }
    }
}

// With no descriptor left, the waiting connection is taken with the reserve and closed, so
// that the next one can be answered once descriptors are free again.
bool LocalListener::DropOne()
{
    if (reserve_ < 0)
        return false;
    ::close(reserve_);
    reserve_ = -1;
    const int peerFd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (peerFd >= 0) {
        ::close(peerFd);
        ++dropped_;
    }
    reserve_ = OpenReserve();
    return peerFd >= 0;
}

// The socket keeps listening and its backlog keeps the waiting connections; only the watching
// rests, so that a failure that lasts does not spin the event loop.
void LocalListener::PauseListening()
{
    notifier_->setEnabled(false);
    QTimer::singleShot(PauseMs, this, [this] {
        if (reserve_ < 0)
            reserve_ = OpenReserve();
        if (notifier_)
            notifier_->setEnabled(true);
    });
}

void LocalListener::Close()
{
    delete notifier_;
    notifier_ = nullptr;
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
        // Only the socket this listener made: a later run may have made its own in its place.
        const QByteArray path = QFile::encodeName(address_);
        struct stat now {};
        if (::lstat(path.constData(), &now) == 0 && now.st_dev == device_ && now.st_ino == inode_)
            ::unlink(path.constData());
    }
    if (reserve_ >= 0) {
        ::close(reserve_);
        reserve_ = -1;
    }
    address_.clear();
}

} // namespace platform
