#pragma once
// A listening local (Unix domain) socket that keeps listening for as long as it lives. Qt's
// QLocalServer closes itself, and removes its socket, when one accept fails (no descriptor left
// in the process, for one), and says so to nobody: every later connection then finds no server.
// Here a connection that cannot be accepted for want of descriptors is taken with a descriptor
// held in reserve for that and closed at once, so the backlog never wedges the socket; any other
// failed accept pauses the listening for a moment and it goes on. Callers get each accepted
// connection as a QLocalSocket, owned by the listener until they take it over (deleteLater or a
// new parent).
#include <QObject>
#include <QString>
#include <functional>

class QLocalSocket;
class QSocketNotifier;

namespace platform {

class LocalListener : public QObject {
public:
    explicit LocalListener(QObject* parent = nullptr);
    ~LocalListener() override;
    LocalListener(const LocalListener&) = delete;
    LocalListener& operator=(const LocalListener&) = delete;

    // Binds and listens on `address` (a path that fits a socket address), replacing a socket file
    // left there by a run that crashed. Empty on success, else the system's reason.
    QString Listen(const QString& address);
    bool Listening() const { return fd_ >= 0; }

    // Each accepted connection, as a connected socket.
    std::function<void(QLocalSocket* peer)> OnConnection;

    // How many connections were dropped because no descriptor was left to take them.
    quint64 Dropped() const { return dropped_; }

private:
    void AcceptWaiting();
    bool DropOne();
    void PauseListening();
    void Close();

    int fd_ = -1;
    int reserve_ = -1;
    quint64 dropped_ = 0;
    QString address_;
    // The socket file this listener made, so that only that one is removed when it closes.
    quint64 device_ = 0;
    quint64 inode_ = 0;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace platform
