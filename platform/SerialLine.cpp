#include "platform/SerialLine.h"
#include "platform/SerialSpeed.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

namespace platform {

namespace {

struct SpeedCode {
    int baud;
    speed_t code;
};

constexpr SpeedCode kSpeedCodes[] = {
    {50, B50},         {75, B75},         {110, B110},       {134, B134},       {150, B150},
    {200, B200},       {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
    {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600},   {115200, B115200}, {230400, B230400}, {460800, B460800}, {500000, B500000},
    {576000, B576000}, {921600, B921600}, {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
};

speed_t SpeedCodeOf(int baud)
{
    for (const SpeedCode& s : kSpeedCodes)
        if (s.baud == baud)
            return s.code;
    return 0;
}

// The slaves of pseudo-terminals: the simulated drive's line, and terminal windows.
bool IsPseudoTerminal(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode))
        return false;
    const unsigned int kind = major(st.st_rdev);
    return (kind >= 136 && kind <= 143) || kind == 3;
}

tcflag_t CharacterSize(int dataBits)
{
    switch (dataBits) {
    case 5:
        return CS5;
    case 6:
        return CS6;
    case 7:
        return CS7;
    default:
        return CS8;
    }
}

} // namespace

bool IsStandardSpeed(int baud)
{
    return SpeedCodeOf(baud) != 0;
}

SerialLine::~SerialLine()
{
    Close();
}

SerialLine::OpenResult SerialLine::Open(const QString& path, const SerialLineSettings& settings)
{
    Close();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {Step::Open, errno};
    // The lock serial tools take: a program that holds it believes the line is its own, so
    // nothing, the line settings included, is changed on a device whose lock is held.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return {Step::Lock, error};
    }
    fd_ = fd;
    pseudoTerminal_ = IsPseudoTerminal(fd);
    // Other openings of a real device are refused while this one holds it (except root's).
    exclusive_ = !pseudoTerminal_ && ::ioctl(fd, TIOCEXCL) == 0;
    if (const int error = Apply(settings)) {
        Close();
        return {Step::Settings, error};
    }
    return {};
}

bool MakeRawLine(termios* tio, const SerialLineSettings& settings)
{
    ::cfmakeraw(tio);
    tio->c_iflag &= ~(IXON | IXOFF | IXANY | INPCK | IGNPAR | PARMRK);
    tio->c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    tio->c_cflag |= CREAD | CLOCAL | CharacterSize(settings.DataBits);
    if (settings.Parity != SerialParity::None)
        tio->c_cflag |= PARENB | (settings.Parity == SerialParity::Odd ? PARODD : 0);
    if (settings.StopBits == 2)
        tio->c_cflag |= CSTOPB;
    // A read takes what has come and never waits: with no byte waiting it says so (the line is
    // opened without waiting), and a line that hung up reads as its end.
    tio->c_cc[VMIN] = 1;
    tio->c_cc[VTIME] = 0;
    const speed_t code = SpeedCodeOf(settings.Baud);
    if (code == 0)
        return false;
    ::cfsetispeed(tio, code);
    ::cfsetospeed(tio, code);
    return true;
}

int SerialLine::Apply(const SerialLineSettings& settings)
{
    if (fd_ < 0)
        return EBADF;
    termios tio {};
    if (::tcgetattr(fd_, &tio) != 0)
        return errno;
    const bool standardSpeed = MakeRawLine(&tio, settings);
    // A pseudo-terminal carries whole bytes and no parity, whatever it is asked; the C library
    // reports a frame it did not keep as refused. Its other side reads the bytes as they are.
    if (pseudoTerminal_)
        tio.c_cflag = (tio.c_cflag & ~(CSIZE | PARENB | PARODD)) | CS8;
    if (::tcsetattr(fd_, TCSANOW, &tio) != 0)
        return errno;
    return standardSpeed ? 0 : SetSpeedOfItsOwn(fd_, settings.Baud);
}

void SerialLine::Close()
{
    if (fd_ < 0)
        return;
    // A terminal keeps its exclusive mode past the last close while anything else holds it
    // open: given back, so that the next opening (this program's too) is not refused.
    if (exclusive_)
        ::ioctl(fd_, TIOCNXCL);
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
    exclusive_ = false;
    pseudoTerminal_ = false;
}

void SerialLine::DiscardInput()
{
    if (fd_ >= 0)
        ::tcflush(fd_, TCIFLUSH);
}

qsizetype SerialLine::Read(char* buffer, qsizetype size)
{
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, size_t(size));
        if (n > 0)
            return qsizetype(n);
        if (n == 0) {
            // The end of a terminal: it hung up (a USB adapter pulled out).
            errno = EIO;
            return -1;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;
        return -1;
    }
}

qsizetype SerialLine::Write(const char* data, qsizetype size)
{
    for (;;) {
        const ssize_t n = ::write(fd_, data, size_t(size));
        if (n >= 0)
            return qsizetype(n);
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;
        return -1;
    }
}

} // namespace platform
