#pragma once
// Binds port numbers to device paths in a program folder's ports.map, as the program reads it
// (one "number=path" a line), and makes that folder the program folder. Tests that reach a
// pseudo-terminal through a port number use this instead of writing the file themselves. Also
// a ports.map that is there but cannot be read for a while, in ways that fail for root too.
#include "platform/ProgramFolder.h"
#include "support/NoDescriptorsLeft.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>

namespace testsupport {

// Writes (or, with append, adds) one binding; false when the file cannot be written.
inline bool BindPort(const QString& folder, int number, const QString& path, bool append = false)
{
    QFile map(QDir(folder).filePath(QStringLiteral("ports.map")));
    if (!map.open(append ? QIODevice::Append : QIODevice::WriteOnly))
        return false;
    map.write(QStringLiteral("%1=%2\n").arg(number).arg(path).toUtf8());
    return true;
}

// Binds one port in the folder and makes the folder the program folder.
inline void UseFolderWithPort(const QString& folder, int number, const QString& path)
{
    EXPECT_TRUE(BindPort(folder, number, path));
    platform::SetProgramFolderForTests(folder);
}

// How a ports.map that is there cannot be read: something else in its place (a folder, a pipe
// that would wait for a writer), a read that fails (a link to /proc/self/mem, whose first page
// is no memory: EIO), or the process out of descriptors (EMFILE).
enum class UnreadableMap { Folder, Pipe, ReadError, NoDescriptors };

struct UnreadableMapWay {
    UnreadableMap way;
    const char* what;
};
inline constexpr UnreadableMapWay kUnreadableMapWays[] = {
    {UnreadableMap::Folder, "a folder in its place"},
    {UnreadableMap::Pipe, "a pipe in its place"},
    {UnreadableMap::ReadError, "a read that fails"},
    {UnreadableMap::NoDescriptors, "no descriptor left"},
};

// The folder's ports.map unreadable for as long as this object lives, then as it was (a map
// that was not there gets the stand-in all the same, and is not there after). Made() says
// whether the way could be set up.
class PortsMapUnreadable {
public:
    PortsMapUnreadable(const QString& folder, UnreadableMap way)
        : FMap(QDir(folder).filePath(QStringLiteral("ports.map"))),
          FAside(QDir(folder).filePath(QStringLiteral("ports.map.aside")))
    {
        if (way == UnreadableMap::NoDescriptors) {
            FFlood = std::make_unique<NoDescriptorsLeft>();
            FMade = FFlood->Exhausted();
            return;
        }
        FMoved = QFile::rename(FMap, FAside);
        if (!FMoved && QFile::exists(FMap))
            return;
        const QByteArray map = QFile::encodeName(FMap);
        switch (way) {
        case UnreadableMap::Folder:
            FStandIn = ::mkdir(map.constData(), 0755) == 0;
            break;
        case UnreadableMap::Pipe:
            FStandIn = ::mkfifo(map.constData(), 0644) == 0;
            break;
        case UnreadableMap::ReadError:
            FStandIn = ::symlink("/proc/self/mem", map.constData()) == 0;
            break;
        case UnreadableMap::NoDescriptors:
            break;
        }
        FMade = FStandIn;
    }
    ~PortsMapUnreadable()
    {
        FFlood.reset();
        const QByteArray map = QFile::encodeName(FMap);
        if (FStandIn && ::unlink(map.constData()) != 0)
            ::rmdir(map.constData());
        if (FMoved)
            QFile::rename(FAside, FMap);
    }
    PortsMapUnreadable(const PortsMapUnreadable&) = delete;
    PortsMapUnreadable& operator=(const PortsMapUnreadable&) = delete;

    bool Made() const { return FMade; }

private:
    QString FMap, FAside;
    std::unique_ptr<NoDescriptorsLeft> FFlood;
    bool FMoved = false;
    bool FStandIn = false;
    bool FMade = false;
};

} // namespace testsupport
