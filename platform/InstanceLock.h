#pragma once
// One running instance per name, on a lock file in the temporary folder and a local socket of
// the same name: the first start holds the lock and answers later starts; a later start finds
// the lock held and may ask the first to come forward. A lock that cannot be made at all (no
// rights, a full or read-only temporary folder) means "unguarded", never "another instance":
// a program that cannot make its lock still starts.
// A lock file that no running instance holds is taken over, whatever it says: empty or garbled
// (a crash as it was made, a full disk), or naming a process that ended or is another program.
// A running holder keeps a native lock on its file for as long as it runs, so that lock, not the
// file's text, decides. Where even that cannot be found out, the start is unguarded and
// UnguardedReason says why.
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;
class QWidget;

namespace platform {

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
    // Asks the instance holding the lock to come forward; true when the request was delivered.
    bool AskToComeForward() const;
    // From now on every later start's request runs comeForward. Needs the lock.
    void Serve(std::function<void()> comeForward);

    const QString& Name() const { return name_; }
    // Where lock files are made: the temporary folder, or a folder a test gives (an empty string
    // restores the temporary folder).
    static QString Folder();
    static void SetFolderForTests(const QString& folder);

private:
    QString name_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
    QString unguardedReason_;
};

// Restores a minimised window, else raises it, and gives it the focus.
void BringForward(QWidget* window);

} // namespace platform
