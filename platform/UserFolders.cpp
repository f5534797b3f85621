/*
 * Maps each folder the program asks for to a path from QStandardPaths or QDir, looked up again at
 * each call; nothing is created here.
 */
#include "platform/UserFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

QString UserFolderPath(UserFolder folder)
{
    switch (folder) {
    case UserFolder::Desktop:
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    case UserFolder::Documents:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case UserFolder::Home:
        return QDir::homePath();
    case UserFolder::Applications:
        return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    case UserFolder::Autostart: {
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        // An empty config path must stay empty: with the suffix added it would name /autostart at
        // the file system's root.
        return config.isEmpty() ? QString() : config + QStringLiteral("/autostart");
    }
    }
    return {};
}

} // namespace platform
