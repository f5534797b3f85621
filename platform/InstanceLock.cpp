#include "platform/InstanceLock.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QWidget>

namespace platform {

namespace {

QString& FolderForTests()
{
    static QString folder;
    return folder;
}

} // namespace

InstanceLock::InstanceLock(const QString& name) : name_(name)
{
}

QString InstanceLock::Folder()
{
    return FolderForTests().isEmpty() ? QDir::tempPath() : FolderForTests();
}

void InstanceLock::SetFolderForTests(const QString& folder)
{
    FolderForTests() = folder;
}

InstanceLock::~InstanceLock() = default;

InstanceLock::Outcome InstanceLock::Acquire()
{
    if (lock_)
        return Outcome::First;
    auto lock = std::make_unique<QLockFile>(QDir(Folder()).filePath(name_ + QStringLiteral(".lock")));
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        lock_ = std::move(lock);
        return Outcome::First;
    }
    // Only a lock held by a running instance means "another one runs".
    return lock->error() == QLockFile::LockFailedError ? Outcome::Another : Outcome::Unguarded;
}

bool InstanceLock::AskToComeForward() const
{
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(1000))
        return false;
    socket.write("raise\n");
    return socket.waitForBytesWritten(1000);
}

void InstanceLock::Serve(std::function<void()> comeForward)
{
    if (!lock_ || server_)
        return;
    server_ = std::make_unique<QLocalServer>();
    QLocalServer::removeServer(name_); // a server left by a crashed run
    server_->listen(name_);
    QLocalServer* server = server_.get();
    QObject::connect(server, &QLocalServer::newConnection, server, [server, comeForward] {
        while (QLocalSocket* peer = server->nextPendingConnection()) {
            QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            if (comeForward)
                comeForward();
        }
    });
}

void BringForward(QWidget* window)
{
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

} // namespace platform
