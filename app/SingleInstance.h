#pragma once
// One running program per user: the first start holds a lock and answers later starts by
// bringing its main window forward; a later start asks it to, then ends before it builds
// anything or writes a file. A later start that cannot reach the first within a few seconds
// (it hangs, or waits at a question of its own start) ends as well, and RefusedReason says why,
// for the start to tell the user. Lock and socket live in the user's private runtime folder. The lock itself is the platform's instance lock, which the Ui
// family's run-once guard shares.
#include <QString>
#include <memory>

class QWidget;
namespace platform {
class InstanceLock;
}

class TSingleInstance {
public:
    // The name is the user's program name unless a test gives its own.
    explicit TSingleInstance(const QString& name = QString());
    ~TSingleInstance();
    TSingleInstance(const TSingleInstance&) = delete;
    TSingleInstance& operator=(const TSingleInstance&) = delete;

    // True when this is the only instance (the lock is held from now on); false when another
    // runs, which has then been asked to come forward.
    bool Acquire();
    // After an Acquire that found another instance it could not reach: the message that says
    // so, naming the lock and the reason. Empty when the other came forward or none ran.
    QString RefusedReason() const;
    // Why this start runs without the lock (no lock could be made or decided); empty when it
    // holds the lock. The main window says so once in its history.
    QString UnguardedReason() const;
    // From now on a later start brings `window` forward. Needs Acquire first.
    void Serve(QWidget* window);

    // Tests give the default name of their own, so a program running beside them does not
    // count as the first instance. An empty name restores the user's program name.
    static void SetDefaultNameForTests(const QString& name);

private:
    std::unique_ptr<platform::InstanceLock> Lock;
    QString Refusal;
};
