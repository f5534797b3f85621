#pragma once
// Whole files: written whole or not at all, and read whole only from regular files.
#include <QByteArray>
#include <QString>

namespace platform {

// Writes the whole file or nothing: the data goes to a temporary file beside the target, which
// replaces the target only when everything was written. On failure the old file stays and the
// reason is returned in *error (when given).
bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr);

// Reads the whole file when the path names a regular file (a symbolic link is followed). A pipe
// would wait for a writer for ever and a device such as /dev/zero never ends, so a folder, pipe,
// socket or device is refused without waiting on it. On failure *bytes stays as it was and
// *why (when given) says why ("it is a pipe"); the caller names the file.
bool ReadRegularFile(const QString& path, QByteArray* bytes, QString* why = nullptr);

} // namespace platform
