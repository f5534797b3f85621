#include "platform/SerialSpeed.h"

#include <asm/ioctls.h>
#include <asm/termbits.h>
#include <cerrno>

// The declaration alone: the C library's ioctl header would bring its own terminal structures.
extern "C" int ioctl(int fd, unsigned long request, ...);

namespace platform {

int SetSpeedOfItsOwn(int fd, int baud)
{
    if (baud <= 0)
        return EINVAL;
    struct termios2 tio {};
    if (ioctl(fd, TCGETS2, &tio) != 0)
        return errno;
    tio.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));
    tio.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
    tio.c_ispeed = speed_t(baud);
    tio.c_ospeed = speed_t(baud);
    if (ioctl(fd, TCSETS2, &tio) != 0)
        return errno;
    // A device sets the nearest speed its clock gives: read back, it must be as near as a
    // receiver at the asked speed still reads (3 %).
    const long long off = (long long)LineSpeedOf(fd) - baud;
    return (off < 0 ? -off : off) * 100 <= 3LL * baud ? 0 : EINVAL;
}

int LineSpeedOf(int fd)
{
    struct termios2 tio {};
    if (ioctl(fd, TCGETS2, &tio) != 0)
        return 0;
    return int(tio.c_ospeed);
}

} // namespace platform
