#pragma once
// What a file written to replace another keeps of it: its owner, group, mode and names. The
// writers make the new content as a new file beside the old one (the atomic writer, the block
// copy); before it takes the old one's place it is given the old file's owner, group and mode,
// as far as this process may give them (root: all; a member of the file's group: the group). Where
// it may not, or where the old file has other names (hard links) that a new file would leave
// behind with the old content, the finished content is written into the old file in place, so
// that owner, group, mode and every name stay.
//
// What callers rely on:
// - KeepOwnerAndMode is checked after the change (fstat on the new file): true only when owner,
//   group and the whole mode (set-id and sticky bits included) are the old file's.
// - WriteInPlace needs the whole new content at hand first (the finished new file); only then is
//   the old file written. Room for the new size is reserved before a byte of the old content
//   changes, so a full disk fails the write with the old file as it was (on file systems that
//   overwrite in place; a copy-on-write file system may still refuse later, and the write then
//   fails with the system's reason). A name that is no longer the file that was looked at (a link
//   or another file put at it meanwhile) is refused, never written through.
// - Where neither is possible (another user's file, say root's after a start with sudo, that this
//   user may not write) but the folder lets this user replace the name, the new file replaces
//   it and becomes the saver's (MayTakeOver): the user's own folder is never locked by one file.
// - A process of root under sudo gives a file it makes new in a folder of the user who called
//   sudo to that user (GiveNewFileToSudoUser), so one sudo run leaves nothing the user's next run
//   cannot write.
#include <QString>
#include <sys/stat.h>

namespace platform {

// Gives the new file open at fd the owner, group and mode of `old`; true when fstat then shows
// all three equal to the old file's.
bool KeepOwnerAndMode(int fd, const struct stat& old);

// Whether a new file at fd may replace the old file (`old`, what stat gave for it): false when
// the old file has other names or the new file cannot take its owner, group and mode, and then
// the content is to be written in place.
bool MayReplace(int fd, const struct stat& old);

// Writes the whole content of the file open at `source` (read from its start; it must be open
// for reading) over the file at `target` (a path with no link at its end), which must still be
// the file `old` describes. On failure *reason is the system's text for the call that failed and
// *errorNumber its error number.
bool WriteInPlace(int source, const QString& target, const struct stat& old, QString* reason,
                  int* errorNumber);

// Whether a new file may take the name `target` of `old` (what stat gave for it) though it keeps
// neither its owner nor its content in place: old is another user's, and the folder lets this
// process replace names in it (writable and searchable; with the sticky bit, only its owner).
bool MayTakeOver(const QString& target, const struct stat& old);

// Under sudo (root with SUDO_UID and SUDO_GID set): gives the file open at fd, made new for the
// name `target`, to the user who called sudo when that user owns the folder it goes into. Does
// nothing otherwise.
void GiveNewFileToSudoUser(int fd, const QString& target);

} // namespace platform
