#pragma once
// Icons and type names as the desktop shows them. The icons form one process-wide list that is
// addressed by index, so that many rows share one icon and a row stores only a number.
#include <QIcon>
#include <QString>

namespace platform {

enum class DriveType : int;

struct ShellFileInfo {
    int iconIndex = -1;
    QString typeName;     // "plain text document", "folder", ...
    QString displayName;  // the name the desktop shows (the file name)
};

// Icon index, type name and display name of a file or folder. isFolder saves a look at the
// disk; the file itself need not exist (its name decides).
ShellFileInfo ShellInfoOf(const QString& path, bool isFolder);
// The same, looking at the disk to tell a folder from a file.
ShellFileInfo ShellInfoOf(const QString& path);

// Icon index of a file or folder; openFolder gives the picture of an opened folder.
int SystemIconIndex(const QString& path, bool isFolder, bool openFolder = false);
// Icon index of a volume of the given type.
int DriveIconIndex(DriveType type);

// The icons of the list. An index outside the list gives a null icon.
QIcon SystemIcon(int index);
int SystemIconCount();
// Appends a picture of one's own; returns its index.
int AddSystemIcon(const QIcon& icon);

} // namespace platform
