#pragma once
// Moving a file or folder to the desktop's trash, the way the desktop's file managers do it:
// the home trash (Trash under the user's data folder) for entries on the home volume, the
// volume's own ".Trash/<uid>" or ".Trash-<uid>" at the volume's top for entries elsewhere. The
// volume is the one the entry really lies on, whatever links the path to it passes, and the
// data folder may be a link to a folder kept elsewhere. The trash folder is made when missing,
// but an entry is moved only into a trash that is a real folder; a volume's trash only into one
// that is the user's own (the folder, files/ and info/ owned by the user, no link, nobody else
// may write to them; the shared ".Trash" only as a real folder with the sticky bit): when none
// can be had (the data folder is a plain file, the volume is read-only) nothing moves and the
// caller asks whether to delete for good. An entry never ends up anywhere but in a trash. The
// caller claims a place and moves the entry there itself (platform/FileOperations), so that an
// entry the system will not move in one step is copied there as any move copies.
#include <QString>

namespace platform {

// The trash folder (holding files/ and info/) an entry would go to, made when missing; empty
// when there is none that can be used.
QString TrashFolderFor(const QString& path);

// A place claimed in the trash for one entry: its record, which the desktop needs to restore
// it, is written, and its name under files/ is free.
struct TrashEntry {
    QString files;  // where the entry goes
    QString info;   // its record
};

// Claims the place for path in its trash. False when there is no usable trash or the record
// cannot be written; nothing is left behind then.
bool ClaimTrashEntry(const QString& path, TrashEntry* entry);

// Gives back a place the entry never reached: its record goes.
void ReleaseTrashEntry(const TrashEntry& entry);

} // namespace platform
