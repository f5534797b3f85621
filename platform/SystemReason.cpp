/*
 * Decodes strerror's text from the local 8-bit encoding into a QString.
 */
#include "platform/SystemReason.h"

#include <cstring>

namespace platform {

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace platform
