#include "platform/InstanceLock.h"
#include "platform/LocalListener.h"
#include "platform/PrivateFolder.h"
#include "platform/SystemReason.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <QTimer>
#include <QVariant>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

QString& FolderForTests()
{
    static QString folder;
    return folder;
}

// A holder writes its process id right after it makes the file; an unreadable file younger than
// this may be one being made by a start running at once, so its text is waited for.
constexpr qint64 FreshLockMs = 1000;

// The longest request line a later start sends: the word, a space, a token and the line end.
constexpr qint64 RequestLineBytes = 1100;

bool Readable(const QString& path)
{
    QLockFile probe(path);
    qint64 pid = 0;
    QString host, app;
    return probe.getLockInfo(&pid, &host, &app);
}

void WaitWhileBeingMade(const QString& path)
{
    for (;;) {
        const QFileInfo info(path);
        if (!info.exists() || Readable(path))
            return;
        const qint64 age = info.lastModified().msecsTo(QDateTime::currentDateTime());
        if (age < 0 || age >= FreshLockMs)
            return;
        QThread::msleep(20);
    }
}

struct Removal {
    enum Kind { Removed, Running, Undecided } kind;
    QString reason;
};

// Removes the lock file unless a running process holds it. A holder keeps a native lock (flock)
// on its file while it runs, and nobody else does, so a free native lock means a file left
// behind, whatever its text says.
Removal RemoveUnheld(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat seen {};
    if (::lstat(name.constData(), &seen) != 0)
        return errno == ENOENT ? Removal {Removal::Removed, {}} : Removal {Removal::Undecided, SystemReason(errno)};
    if (!S_ISREG(seen.st_mode)) // a folder, a link or a pipe in its place is nobody's lock to take
        return {Removal::Undecided, QStringLiteral("not a plain file")};
    // A file another user owns is never this user's instance, whoever holds it: it goes.
    if (seen.st_uid != ::geteuid()) {
        if (::unlink(name.constData()) != 0 && errno != ENOENT)
            return {Removal::Undecided, QStringLiteral("belongs to another user (") + SystemReason(errno) + u')'};
        return {Removal::Removed, {}};
    }
    WaitWhileBeingMade(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0)
        return errno == ENOENT ? Removal {Removal::Removed, {}} : Removal {Removal::Undecided, SystemReason(errno)};
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer {fd};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? Removal {Removal::Running, {}} : Removal {Removal::Undecided, SystemReason(errno)};
    // Another start may have taken the file over and made a new one meanwhile: remove only the
    // file whose lock was found free.
    struct stat held {}, named {};
    if (::fstat(fd, &held) != 0)
        return {Removal::Undecided, SystemReason(errno)};
    if (::stat(name.constData(), &named) != 0 || held.st_dev != named.st_dev || held.st_ino != named.st_ino)
        return {Removal::Removed, {}};
    if (::unlink(name.constData()) != 0 && errno != ENOENT)
        return {Removal::Undecided, SystemReason(errno)};
    return {Removal::Removed, {}};
}

// The system's words of a Qt socket error, without the name of the Qt call in front of them.
QString SocketWords(QString reason)
{
    const qsizetype colon = reason.indexOf(QStringLiteral(": "));
    if (reason.startsWith(QStringLiteral("QLocal")) && colon > 0)
        reason = reason.mid(colon + 2);
    return reason;
}

// Why a later start reached no running instance, in plain words where the error is a usual one.
QString ConnectFailure(const QLocalSocket& socket)
{
    switch (socket.error()) {
    case QLocalSocket::ServerNotFoundError:
        return QStringLiteral("no running program listens on this socket");
    case QLocalSocket::ConnectionRefusedError:
        return QStringLiteral("the socket refused the connection: no running program answers on it");
    case QLocalSocket::SocketTimeoutError:
        return QStringLiteral("the running program did not take the connection");
    default:
        return SocketWords(socket.errorString());
    }
}

// The longest path a local socket's address holds (sun_path less its closing zero byte).
constexpr qsizetype SocketPathBytes = sizeof(sockaddr_un::sun_path) - 1;

// A socket's file name longer than this (a run-once guard named after a long program name) is
// replaced by a short one made from it, so that the name fits in every folder's handle below.
constexpr qsizetype SocketNameBytes = 64;

QString LockFailure(const QLockFile& lock)
{
    return lock.error() == QLockFile::PermissionError ? QStringLiteral("no permission to make the lock file")
                                                      : QStringLiteral("the lock file cannot be made");
}

// How long a later start has to send its request line: it writes it as it connects, so this is
// only a bound for one that hangs or speaks no request.
constexpr int RequestLineMs = 2000;

// Reads a later start's request and runs comeForward once, with the token of a whole line, or
// without a token where the peer ends, hangs or sends more than a request line holds: every
// later start brings the window forward as far as the platform lets it.
void AnswerRequest(QLocalSocket* peer, const std::function<void(const QByteArray&)>& comeForward)
{
    auto* deadline = new QTimer(peer);
    deadline->setSingleShot(true);
    const auto answer = [peer, deadline, comeForward](const QByteArray& token) {
        if (peer->property("answered").toBool())
            return;
        peer->setProperty("answered", true);
        deadline->stop();
        if (comeForward)
            comeForward(token);
        peer->disconnectFromServer();
    };
    QObject::connect(peer, &QLocalSocket::readyRead, peer, [peer, answer] {
        if (peer->canReadLine()) {
            answer(TokenOfRequest(peer->readLine(RequestLineBytes)));
        } else if (peer->bytesAvailable() > RequestLineBytes) {
            peer->readAll();
            answer({});
        }
    });
    QObject::connect(peer, &QLocalSocket::disconnected, peer, [peer, answer] {
        // A last line without its line end counts as well.
        answer(peer->bytesAvailable() <= RequestLineBytes ? TokenOfRequest(peer->readAll()) : QByteArray());
        peer->deleteLater();
    });
    QObject::connect(deadline, &QTimer::timeout, peer, [answer] { answer({}); });
    deadline->start(RequestLineMs);
    // A request may have arrived with the connection.
    if (peer->canReadLine())
        answer(TokenOfRequest(peer->readLine(RequestLineBytes)));
}

} // namespace

// Where a socket in the lock's folder is bound or reached. A path that fits a socket address is
// used as it is. A longer one (a deep cache folder when the session gives no runtime folder)
// is reached through a handle on the folder itself, "/proc/self/fd/<n>/<name>", which always
// fits: the socket still lies in the same private folder, checked as before, and the handle is
// opened without following a link in the folder's place.
class SocketAddress {
public:
    explicit SocketAddress(const QString& path)
    {
        const QByteArray bytes = QFile::encodeName(path);
        if (bytes.size() <= SocketPathBytes) {
            address_ = path;
            return;
        }
        const QFileInfo info(path);
        folder_ = ::open(QFile::encodeName(info.path()).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder_ < 0) {
            reason_ = SystemReason(errno);
            return;
        }
        address_ = QStringLiteral("/proc/self/fd/%1/").arg(folder_) + info.fileName();
    }
    ~SocketAddress()
    {
        if (folder_ >= 0)
            ::close(folder_);
    }
    SocketAddress(const SocketAddress&) = delete;
    SocketAddress& operator=(const SocketAddress&) = delete;
    // Empty when the folder could not be opened; Reason then says why.
    const QString& Address() const { return address_; }
    const QString& Reason() const { return reason_; }

private:
    int folder_ = -1;
    QString address_;
    QString reason_;
};

InstanceLock::InstanceLock(const QString& name) : name_(name)
{
}

QString InstanceLock::Folder(QString* why)
{
    return FolderForTests().isEmpty() ? PrivateRuntimeFolder(why) : FolderForTests();
}

void InstanceLock::SetFolderForTests(const QString& folder)
{
    FolderForTests() = folder;
}

InstanceLock::~InstanceLock()
{
    // The server removes its socket through its address, which may need the folder's handle.
    server_.reset();
}

InstanceLock::Outcome InstanceLock::Acquire()
{
    if (lock_)
        return Outcome::First;
    if (!unguardedReason_.isEmpty())
        return Outcome::Unguarded;
    QString why;
    folder_ = Folder(&why);
    if (folder_.isEmpty()) {
        unguardedReason_ = QStringLiteral("no private folder for the lock: ") + why;
        return Outcome::Unguarded;
    }
    const QString path = LockPath();
    const auto unguarded = [&](const QString& reason) {
        unguardedReason_ = QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
        return Outcome::Unguarded;
    };
    // A few rounds: a file removed here may be made again at once by a start running beside.
    for (int round = 0; round < 3; ++round) {
        auto lock = std::make_unique<QLockFile>(path);
        lock->setStaleLockTime(0); // age says nothing: a program may run for weeks
        if (lock->tryLock(0)) {
            lock_ = std::move(lock);
            return Outcome::First;
        }
        if (lock->error() != QLockFile::LockFailedError)
            return unguarded(LockFailure(*lock));
        // Only a lock held by a running instance means "another one runs".
        const Removal removal = RemoveUnheld(path);
        if (removal.kind == Removal::Running)
            return Outcome::Another;
        if (removal.kind == Removal::Undecided)
            return unguarded(removal.reason);
    }
    return unguarded(QStringLiteral("the lock file keeps changing"));
}

QString InstanceLock::LockPath() const
{
    return folder_.isEmpty() ? QString() : QDir(folder_).filePath(name_ + QStringLiteral(".lock"));
}

QString InstanceLock::SocketPath() const
{
    if (folder_.isEmpty())
        return QString();
    QString file = name_ + QStringLiteral(".socket");
    if (QFile::encodeName(file).size() > SocketNameBytes) {
        const QByteArray digest = QCryptographicHash::hash(name_.toUtf8(), QCryptographicHash::Sha256).toHex();
        file = QStringLiteral("instance-") + QString::fromLatin1(digest.left(32)) + QStringLiteral(".socket");
    }
    return QDir(folder_).filePath(file);
}

bool InstanceLock::AskToComeForward(QString* why) const
{
    const QString path = SocketPath();
    if (path.isEmpty()) {
        if (why)
            *why = QStringLiteral("no lock was looked for");
        return false;
    }
    const SocketAddress address(path);
    if (address.Address().isEmpty()) {
        if (why)
            *why = QDir::toNativeSeparators(path) + QStringLiteral(": ") + address.Reason();
        return false;
    }
    QLocalSocket socket;
    socket.connectToServer(address.Address());
    if (socket.waitForConnected(1000)) {
        socket.write(ComeForwardRequest(OwnActivationToken()));
        if (socket.waitForBytesWritten(1000))
            return true;
    }
    if (why)
        *why = QDir::toNativeSeparators(path) + QStringLiteral(": ") + ConnectFailure(socket);
    return false;
}

void InstanceLock::Serve(std::function<void(const QByteArray&)> comeForward)
{
    if (!lock_ || server_)
        return;
    const QString path = SocketPath();
    auto address = std::make_unique<SocketAddress>(path);
    server_ = std::make_unique<LocalListener>();
    QString failure = address->Reason();
    if (failure.isEmpty())
        failure = server_->Listen(address->Address());
    if (!failure.isEmpty()) {
        // A lock nobody answers for would make every later start wait and give up: this start
        // runs unguarded instead, and says so as one that could not make its lock does.
        server_.reset();
        lock_.reset();
        unguardedReason_ = QDir::toNativeSeparators(path) + QStringLiteral(": ") + failure;
        return;
    }
    serverAddress_ = std::move(address);
    server_->OnConnection = [comeForward](QLocalSocket* peer) { AnswerRequest(peer, comeForward); };
}

} // namespace platform
