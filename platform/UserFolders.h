#pragma once
// The user's own folders as the desktop names them (XDG user directories).
#include <QString>

namespace platform {

enum class UserFolder {
    Desktop,
    Documents,
    Home,
    Applications,  // where the desktop keeps program launchers
    Autostart,     // launchers started at log-in
};

// The folder's path without a trailing "/"; empty when the desktop has none.
QString UserFolderPath(UserFolder folder);

} // namespace platform
