#pragma once
// Binds port numbers to device paths in a program folder's ports.map, as the program reads it
// (one "number=path" a line), and makes that folder the program folder. Tests that reach a
// pseudo-terminal through a port number use this instead of writing the file themselves.
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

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

} // namespace testsupport
