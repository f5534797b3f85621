#pragma once
// Moving a file or folder to the desktop's trash, the way the desktop's file managers do it:
// the home trash (Trash under the user's data folder) for entries on the home volume, the
// volume's own ".Trash/<uid>" or ".Trash-<uid>" for entries elsewhere. The trash folder is
// made when missing, but an entry is moved only into a trash that is a real folder: when none
// can be had (the data folder is a plain file, the volume is read-only) nothing moves and the
// caller asks whether to delete for good. An entry never ends up anywhere but in a trash.
#include <QString>

namespace platform {

// The trash folder (holding files/ and info/) an entry would go to, made when missing; empty
// when there is none that can be used.
QString TrashFolderFor(const QString& path);

// Moves path into its trash with the record the desktop needs to restore it. False when there
// is no usable trash or the move failed; the entry is then where it was.
bool MoveToTrash(const QString& path);

} // namespace platform
