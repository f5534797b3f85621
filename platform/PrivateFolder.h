#pragma once
// Folders that belong to the user alone, for what must stay out of every other user's reach on
// a machine shared with others: the single-instance lock and socket and the run-once guard live
// in the user's private runtime folder, and a trash folder is used only when it is the user's
// own. A folder counts only as itself: a link in its place, a folder another user owns or one
// that others may write to is refused, never followed, taken over or loosened.
#include <QString>

namespace platform {

// True when path is a real folder (not a link to one) that this user owns and that nobody else
// may write to (no group or other write bit). With `make`, a missing folder is made, mode 0700.
// `why` gets the reason of a refusal ("<path>: belongs to another user").
bool UsersOwnFolder(const QString& path, bool make, QString* why = nullptr);

// The user's private runtime folder: $XDG_RUNTIME_DIR when it is set to a real folder the user
// owns with no group or other access at all; else "torquin" in the user's cache folder
// ($XDG_CACHE_HOME, else ~/.cache), made 0700 when missing (and the cache folder with it),
// owned by the user, tightened to 0700 when it lets others read it, and refused when it is a
// link, another user's, or others may write to it. Empty when there is none; `why` then says why.
QString PrivateRuntimeFolder(QString* why = nullptr);

} // namespace platform
