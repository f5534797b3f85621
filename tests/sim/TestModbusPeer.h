#pragma once
// A Modbus master for the simulated drive's tests: opens the pty slave like a serial port
// (termios), writes frames with its own LRC/CRC and reads replies with poll() deadlines.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace testpeer {

enum class Mode { Ascii, Rtu };

inline quint8 Lrc(const QByteArray& bytes)
{
    int sum = 0;
    for (char c : bytes)
        sum += static_cast<quint8>(c);
    return static_cast<quint8>((0x100 - (sum & 0xFF)) & 0xFF);
}

inline quint16 Crc(const QByteArray& bytes) // returned as sent: low byte first in the high byte
{
    quint16 crc = 0xFFFF;
    for (char c : bytes) {
        crc ^= static_cast<quint8>(c);
        for (int i = 0; i < 8; ++i) {
            const bool carry = crc & 1;
            crc >>= 1;
            if (carry)
                crc ^= 0xA001;
        }
    }
    return crc;
}

inline QByteArray Frame(Mode mode, const QByteArray& message)
{
    if (mode == Mode::Ascii) {
        QByteArray body = message + QByteArray(1, static_cast<char>(Lrc(message)));
        return ":" + body.toHex().toUpper() + "\r\n";
    }
    const quint16 crc = Crc(message);
    return message + QByteArray(1, static_cast<char>(crc & 0xFF)) + QByteArray(1, static_cast<char>(crc >> 8));
}

inline speed_t Speed(int baud)
{
    switch (baud) {
    case 300: return B300;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    default: return B115200;
    }
}

class Peer {
public:
    ~Peer() { Close(); }

    bool Open(const QString& path, int baud, int stopBits = 2, int dataBits = 8)
    {
        Close();
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0)
            return false;
        termios tio {};
        tcgetattr(fd_, &tio);
        cfmakeraw(&tio);
        tio.c_cflag &= ~(CSIZE | CSTOPB);
        tio.c_cflag |= (dataBits == 7 ? CS7 : CS8) | CREAD | CLOCAL | (stopBits == 2 ? CSTOPB : 0);
        cfsetispeed(&tio, Speed(baud));
        cfsetospeed(&tio, Speed(baud));
        return tcsetattr(fd_, TCSANOW, &tio) == 0;
    }

    void Close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

    bool WriteRaw(const QByteArray& bytes) { return ::write(fd_, bytes.constData(), bytes.size()) == bytes.size(); }

    // Reads until `complete` says the bytes form a frame, or the deadline passes.
    template <typename Complete>
    QByteArray ReadUntil(Complete complete, int timeoutMs)
    {
        QByteArray got;
        QElapsedTimer timer;
        timer.start();
        while (!complete(got)) {
            const int left = timeoutMs - static_cast<int>(timer.elapsed());
            if (left <= 0)
                break;
            pollfd p {fd_, POLLIN, 0};
            if (::poll(&p, 1, left) <= 0)
                break;
            char buffer[512];
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n > 0)
                got.append(buffer, n);
            else if (n == 0 || (errno != EAGAIN && errno != EINTR))
                break;
        }
        return got;
    }

    // Length of an RTU reply to `request` once its first two bytes are known.
    static qsizetype RtuLength(const QByteArray& request, const QByteArray& got)
    {
        if (got.size() < 2)
            return -1;
        if (static_cast<quint8>(got[1]) & 0x80)
            return 5;
        if (request.size() >= 6 && request[1] == 0x03)
            return 5 + 2 * ((static_cast<quint8>(request[4]) << 8) | static_cast<quint8>(request[5]));
        return 8;
    }

    QByteArray ReadReply(Mode mode, const QByteArray& request, int timeoutMs)
    {
        if (mode == Mode::Ascii)
            return ReadUntil([](const QByteArray& b) { return b.endsWith("\r\n"); }, timeoutMs);
        return ReadUntil([&](const QByteArray& b) {
            const qsizetype need = RtuLength(request, b);
            return need > 0 && b.size() >= need;
        }, timeoutMs);
    }

    // Writes `request` framed and reads its whole reply; `firstByteMs` is when the reply's first
    // byte came, counted from the write (-1 when none came).
    QByteArray Exchange(Mode mode, const QByteArray& request, int timeoutMs, double* firstByteMs)
    {
        QElapsedTimer timer;
        timer.start();
        *firstByteMs = -1;
        if (!WriteRaw(Frame(mode, request)))
            return QByteArray();
        const auto whole = [&](const QByteArray& b) {
            if (!b.isEmpty() && *firstByteMs < 0)
                *firstByteMs = timer.nsecsElapsed() / 1e6;
            const qsizetype need = RtuLength(request, b);
            return mode == Mode::Ascii ? b.endsWith("\r\n") : need > 0 && b.size() >= need;
        };
        return ReadUntil(whole, timeoutMs);
    }

    // Decodes and checks a reply frame; nullopt when the check fails or the frame is malformed.
    static std::optional<QByteArray> Decode(Mode mode, const QByteArray& frame)
    {
        if (mode == Mode::Ascii) {
            if (frame.size() < 9 || frame[0] != ':' || !frame.endsWith("\r\n"))
                return std::nullopt;
            const QByteArray bytes = QByteArray::fromHex(frame.mid(1, frame.size() - 3));
            if (bytes.size() * 2 != frame.size() - 3 || bytes.size() < 3)
                return std::nullopt;
            const QByteArray message = bytes.left(bytes.size() - 1);
            if (Lrc(message) != static_cast<quint8>(bytes.back()))
                return std::nullopt;
            return message;
        }
        if (frame.size() < 4)
            return std::nullopt;
        const QByteArray message = frame.left(frame.size() - 2);
        const quint16 crc = Crc(message);
        if (static_cast<quint8>(frame[frame.size() - 2]) != (crc & 0xFF) || static_cast<quint8>(frame.back()) != (crc >> 8))
            return std::nullopt;
        return message;
    }

    // One request given as hex text ("FF0321100003"): the decoded reply message, or nullopt.
    std::optional<QByteArray> Ask(Mode mode, const char* hexText, int timeoutMs = 2000)
    {
        const QByteArray request = QByteArray::fromHex(hexText);
        WriteRaw(Frame(mode, request));
        return Decode(mode, ReadReply(mode, request, timeoutMs));
    }

    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

// Register r (from 1) of a read reply message (station, function, count, data).
inline quint16 Register(const QByteArray& reply, int r)
{
    return static_cast<quint16>((static_cast<quint8>(reply[2 * r + 1]) << 8) | static_cast<quint8>(reply[2 * r + 2]));
}

} // namespace testpeer
