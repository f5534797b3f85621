#pragma once
// One running instance per name, on a lock file and a local socket of the same name in the
// user's private runtime folder (platform/PrivateFolder.h), where no other user can make, hold
// or listen on either: the first start holds the lock and answers later starts; a later start
// finds the lock held and may ask the first to come forward. A lock file another user owns is
// never taken for this user's instance: it is removed and the lock made anew. A lock that cannot be made at all (no
// rights, a full or read-only temporary folder) means "unguarded", never "another instance":
// a program that cannot make its lock still starts; so does one without a private folder.
// A lock file that no running instance holds is taken over, whatever it says: empty or garbled
// (a crash as it was made, a full disk), or naming a process that ended or is another program.
// A running holder keeps a native lock on its file for as long as it runs, so that lock, not the
// file's text, decides. Where even that cannot be found out, the start is unguarded and
// UnguardedReason says why.
#include "platform/ComeForward.h"

#include <QString>
#include <functional>
#include <memory>

class QLockFile;

namespace platform {

class LocalListener;
class SocketAddress;

class InstanceLock {
public:
    enum class Outcome { First, Another, Unguarded };

    explicit InstanceLock(const QString& name);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock if it is free. Asking again after First or Unguarded gives the same answer.
    Outcome Acquire();
    // Why the last Acquire ran unguarded (the lock file's path and the system's reason); empty
    // otherwise.
    const QString& UnguardedReason() const { return unguardedReason_; }
    bool Held() const { return lock_ != nullptr; }
    // Asks the instance holding the lock to come forward, handing over this start's activation
    // token (platform/ComeForward.h); true when the request was delivered. `why` gets the
    // socket's path and the reason it was not.
    bool AskToComeForward(QString* why = nullptr) const;
    // From now on every later start's request runs comeForward with the token it brought (empty
    // for none). Needs the lock. A lock whose socket cannot listen is let go: the start runs
    // unguarded and UnguardedReason says why, since later starts would otherwise find a lock
    // that never answers them.
    void Serve(std::function<void(const QByteArray& token)> comeForward);

    const QString& Name() const { return name_; }
    // The lock file and the socket of the last Acquire; empty before it, or without a folder.
    // The socket is "<name>.socket" beside the lock, or a short name made from a long name. A
    // path too long for a socket's address is bound and reached through a handle on its folder,
    // so the socket works in a folder of any depth.
    QString LockPath() const;
    QString SocketPath() const;
    // Where lock files and sockets are made: the user's private runtime folder, or a folder a
    // test gives (an empty string restores the private folder). Empty when there is none, and
    // `why` says why.
    static QString Folder(QString* why = nullptr);
    static void SetFolderForTests(const QString& folder);

private:
    QString name_;
    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    // The address the server listens on, kept while it serves: the server removes its socket
    // through it when it closes, so it goes after the server.
    std::unique_ptr<SocketAddress> serverAddress_;
    std::unique_ptr<LocalListener> server_;
    QString unguardedReason_;
};

} // namespace platform
