/*
 * Opens a pseudo-terminal, prepares its slave side in raw mode and reads back the line settings
 * from the master side. Open must succeed before master, slavePath or ReadLine give anything
 * useful, and Close returns the object to its unopened state. One table translates between baud
 * numbers and termios speeds in both directions.
 */
#include "sim/SimPty.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace sim {

namespace {

struct SpeedEntry {
    int baud;
    speed_t speed;
};

// The speed constants are not the baud numbers themselves on every system, so they are looked up
// rather than cast. A rate missing here is reported as 0 both ways.
constexpr SpeedEntry kSpeeds[] = {
    {300, B300},       {600, B600},       {1200, B1200},     {2400, B2400},
    {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600},   {115200, B115200}, {230400, B230400},
};

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

int Pty::SpeedToBaud(unsigned speed)
{
    for (const SpeedEntry& entry : kSpeeds)
        if (entry.speed == speed)
            return entry.baud;
    return 0;
}

unsigned Pty::BaudToSpeed(int baud)
{
    for (const SpeedEntry& entry : kSpeeds)
        if (entry.baud == baud)
            return entry.speed;
    return 0;
}

bool Pty::Open(int baud, int stopBits, QString* error)
{
    // Opening again drops the earlier terminal first, so a failed Open leaves the object closed
    // and not on its old terminal.
    Close();
    // O_NOCTTY keeps the terminal from becoming the process's controlling terminal, and O_NONBLOCK
    // makes reads on the master return at once when nothing has come.
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master < 0) {
        SetError(error, QStringLiteral("cannot open a pseudo-terminal: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    char name[128] = {};
    if (grantpt(master) != 0 || unlockpt(master) != 0 || ptsname_r(master, name, sizeof name) != 0) {
        SetError(error, QStringLiteral("cannot unlock the pseudo-terminal: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        ::close(master);
        return false;
    }
    // Raw mode at our own speed, so that nothing is echoed or translated before the program
    // puts its settings on the line.
    const int slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave >= 0) {
        termios tio {};
        if (tcgetattr(slave, &tio) == 0) {
            cfmakeraw(&tio);
            // A rate outside the table gives 0 and leaves the terminal's own speed as it was.
            if (const speed_t speed = BaudToSpeed(baud)) {
                cfsetispeed(&tio, speed);
                cfsetospeed(&tio, speed);
            }
            if (stopBits == 2)
                tio.c_cflag |= CSTOPB;
            else
                tio.c_cflag &= ~CSTOPB;
            tcsetattr(slave, TCSANOW, &tio);
        }
        ::close(slave);
    }
    // The members are set only now that nothing can fail any more, so IsOpen is true only with a
    // usable path.
    master_ = master;
    slavePath_ = QString::fromLocal8Bit(name);
    return true;
}

void Pty::Close()
{
    if (master_ >= 0)
        ::close(master_);
    master_ = -1;
    slavePath_.clear();
}

PtyLine Pty::ReadLine() const
{
    PtyLine line;
    termios tio {};
    // Without a terminal, or when its settings cannot be read, the caller gets the defaults: baud
    // 0 and one stop bit.
    if (master_ < 0 || tcgetattr(master_, &tio) != 0)
        return line;
    line.baud = SpeedToBaud(cfgetospeed(&tio));
    line.stopBits = (tio.c_cflag & CSTOPB) ? 2 : 1;
    return line;
}

} // namespace sim
