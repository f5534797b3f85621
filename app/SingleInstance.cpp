#include "app/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QWidget>

namespace {

QString& DefaultNameForTests()
{
    static QString name;
    return name;
}

QString DefaultName()
{
    if (!DefaultNameForTests().isEmpty())
        return DefaultNameForTests();
    return QStringLiteral("torquin-") + qEnvironmentVariable("USER", QStringLiteral("user"));
}

} // namespace

void TSingleInstance::SetDefaultNameForTests(const QString& name)
{
    DefaultNameForTests() = name;
}

TSingleInstance::TSingleInstance(const QString& name)
    : Name(name.isEmpty() ? DefaultName() : name)
{
}

TSingleInstance::~TSingleInstance() = default;

bool TSingleInstance::Acquire()
{
    if (Lock)
        return true;
    auto lock = std::make_unique<QLockFile>(QDir::temp().filePath(Name + QStringLiteral(".lock")));
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        Lock = std::move(lock);
        return true;
    }
    // Only a lock held by a running instance means "another one runs". A lock file that cannot
    // be made at all (no rights, a full or read-only temporary folder) must not keep the
    // program from starting: it runs unguarded.
    if (lock->error() != QLockFile::LockFailedError)
        return true;
    QLocalSocket socket;
    socket.connectToServer(Name);
    if (socket.waitForConnected(1000)) {
        socket.write("raise\n");
        socket.waitForBytesWritten(1000);
    }
    return false;
}

void TSingleInstance::Serve(QWidget* window)
{
    if (!Lock || Server)
        return;
    Server = std::make_unique<QLocalServer>();
    QLocalServer::removeServer(Name); // a server left by a crashed run
    Server->listen(Name);
    QLocalServer* server = Server.get();
    QPointer<QWidget> target(window);
    QObject::connect(server, &QLocalServer::newConnection, server, [server, target] {
        while (QLocalSocket* peer = server->nextPendingConnection()) {
            QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            if (!target)
                continue;
            if (target->isMinimized())
                target->showNormal();
            target->raise();
            target->activateWindow();
        }
    });
}
