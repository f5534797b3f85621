#pragma once
#include <QByteArray>
#include <QString>

namespace platform {

// Writes the whole file or nothing: the data goes to a temporary file beside the target, which
// replaces the target only when everything was written. On failure the old file stays and the
// reason is returned in *error (when given).
bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr);

} // namespace platform
