#pragma once
// The system's own words for a failed call: the text a user is shown where a file or device
// operation failed ("No space left on device", "Read-only file system"), in the language the
// C library is set to.
#include <QString>

namespace platform {

// strerror's text for the error number (errno as the failed call left it).
QString SystemReason(int error);

} // namespace platform
