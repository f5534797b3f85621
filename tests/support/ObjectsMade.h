#pragma once
// Which Qt objects a piece of work made and left alive: an ObjectsMade notes every QObject
// constructed, on any thread, while it exists, and forgets each one destroyed. A test makes one,
// runs the work and ends what it owns, and then Alive() names what is left: a worker thread or
// a helper nobody owns shows here at once, before any event loop had the chance to free it
// (a thread that deletes itself when it ends is still there until the loop runs its
// deleteLater), so the check needs no wait and no timing.
//
// It uses the object hooks QtCore exports for debugging tools (qtHookData, the layout its
// version 1 and later keep: slot 3 is called on every QObject construction, slot 4 on every
// destruction). Only one ObjectsMade may exist at a time; where the hooks are missing or taken by
// a tool, Usable() is false and the caller skips.
#include <QObject>
#include <QString>
#include <QStringList>

#include <mutex>
#include <set>

extern quintptr Q_CORE_EXPORT qtHookData[];

namespace testsupport {

class ObjectsMade {
public:
    ObjectsMade()
    {
        if (qtHookData[HookDataVersion] < 1 || qtHookData[HookDataSize] <= RemoveQObject
            || qtHookData[AddQObject] != 0 || qtHookData[RemoveQObject] != 0)
            return;
        {
            std::lock_guard lock(Lock());
            if (Current() != nullptr)
                return;
            Current() = this;
        }
        qtHookData[AddQObject] = reinterpret_cast<quintptr>(&Added);
        qtHookData[RemoveQObject] = reinterpret_cast<quintptr>(&Removed);
        FUsable = true;
    }
    ~ObjectsMade()
    {
        if (!FUsable)
            return;
        qtHookData[AddQObject] = 0;
        qtHookData[RemoveQObject] = 0;
        std::lock_guard lock(Lock());
        Current() = nullptr;
    }
    ObjectsMade(const ObjectsMade&) = delete;
    ObjectsMade& operator=(const ObjectsMade&) = delete;

    bool Usable() const { return FUsable; }

    // The classes of the objects made since construction and not destroyed yet.
    QStringList Alive() const
    {
        std::lock_guard lock(Lock());
        QStringList names;
        for (const QObject* object : FAlive)
            names << QString::fromLatin1(object->metaObject()->className());
        return names;
    }

private:
    enum { HookDataVersion = 0, HookDataSize = 1, AddQObject = 3, RemoveQObject = 4 };

    static ObjectsMade*& Current()
    {
        static ObjectsMade* current = nullptr;
        return current;
    }
    // Taken by the hooks on any thread, so that an ObjectsMade ending meanwhile is never seen.
    static std::mutex& Lock()
    {
        static std::mutex lock;
        return lock;
    }
    static void Added(QObject* Object)
    {
        std::lock_guard lock(Lock());
        if (ObjectsMade* made = Current())
            made->FAlive.insert(Object);
    }
    static void Removed(QObject* Object)
    {
        std::lock_guard lock(Lock());
        if (ObjectsMade* made = Current())
            made->FAlive.erase(Object);
    }

    std::set<const QObject*> FAlive;
    bool FUsable = false;
};

} // namespace testsupport
