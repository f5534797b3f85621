#pragma once
// A pseudo-terminal opened by the test itself: the code under test opens SlavePath() like a
// serial device, the test talks on the master side. Reads and writes never block. And one that
// never opens (LockedPseudoTerminal), and a look at what waits to be read on a device without
// taking it (BytesWaitingOn).
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

class PseudoTerminal {
public:
    PseudoTerminal()
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
            Close();
            return;
        }
        if (const char* name = ptsname(master_))
            slavePath_ = QString::fromLocal8Bit(name);
    }
    ~PseudoTerminal() { Close(); }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool IsOpen() const { return master_ >= 0; }
    QString SlavePath() const { return slavePath_; }

    // Bytes as the device would send them to the program.
    bool Write(const QByteArray& bytes)
    {
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(master_, bytes.constData() + done, size_t(bytes.size() - done));
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                return false;
            if (n > 0)
                done += n;
        }
        return true;
    }

    // Whatever the program has written so far (appended to Received()).
    QByteArray Read()
    {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0)
                break;
            received_.append(buffer, qsizetype(n));
        }
        return received_;
    }
    const QByteArray& Received() const { return received_; }
    void ClearReceived() { received_.clear(); }

    // The line settings the program has put on the device (Linux answers for the other side).
    termios LineSettings() const
    {
        termios tio{};
        tcgetattr(master_, &tio);
        return tio;
    }

    // Puts line settings on the device as another program would have left them.
    bool SetLineSettings(const termios& tio) { return tcsetattr(master_, TCSANOW, &tio) == 0; }
    // The master side, for what the other calls do not ask (the line speed of a speed of its own).
    int Handle() const { return master_; }

    // Closing the master makes the device disappear.
    void Close()
    {
        if (master_ >= 0)
            ::close(master_);
        master_ = -1;
    }

private:
    int master_ = -1;
    QString slavePath_;
    QByteArray received_;
};

// A pseudo-terminal whose slave side nobody may open: its master was never unlocked, so opening
// the slave fails with EIO, even for root. The device stands for one that exists but does not
// open.
class LockedPseudoTerminal {
public:
    LockedPseudoTerminal() : master_(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC))
    {
        if (master_ >= 0)
            if (const char* name = ::ptsname(master_))
                slave_ = QString::fromLocal8Bit(name);
    }
    ~LockedPseudoTerminal()
    {
        if (master_ >= 0)
            ::close(master_);
    }
    LockedPseudoTerminal(const LockedPseudoTerminal&) = delete;
    LockedPseudoTerminal& operator=(const LockedPseudoTerminal&) = delete;
    const QString& SlavePath() const { return slave_; }

private:
    int master_;
    QString slave_;
};

// Waits, without running the event loop, until `count` bytes can be read from the device at
// `path` (a pseudo-terminal's slave that the program has open): what a program whose event loop
// is held up has on its port. It looks through a descriptor of its own and reads nothing, so the
// program's is left as it was for its notifier.
inline bool BytesWaitingOn(const QString& path, int count, int timeoutMs)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    QElapsedTimer clock;
    clock.start();
    pollfd readable {fd, POLLIN, 0};
    int waiting = 0;
    if (::poll(&readable, 1, timeoutMs) == 1) {
        // Bytes written at once arrive at once; the loop covers a pseudo-terminal that passes
        // them on in two pieces.
        while (::ioctl(fd, FIONREAD, &waiting) == 0 && waiting < count && !clock.hasExpired(timeoutMs))
            std::this_thread::yield();
    }
    ::close(fd);
    return waiting >= count;
}

} // namespace testsupport
