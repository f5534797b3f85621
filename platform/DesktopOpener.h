#pragma once
// Opening a link or a file with the desktop's handler. Tests replace the opener to see what
// would have been opened.
#include <QString>
#include <functional>

namespace platform {

using OpenerFunction = std::function<bool(const QString& urlOrPath)>;

// Opens a URL ("http://...", "mailto:...") or a local file with the desktop; false on failure.
bool OpenWithDesktop(const QString& urlOrPath);

// Replaces the opener (tests); an empty function restores the desktop's.
void SetDesktopOpenerForTests(OpenerFunction opener);

} // namespace platform
