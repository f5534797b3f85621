#pragma once
// A serial device on the terminal interface, as the serial port component uses it: opened for
// reading and writing without ever waiting (no controlling terminal, nothing inherited by
// programs the process starts), locked the way serial tools lock a line (an exclusive flock,
// and the terminal's exclusive mode on a real device), and put in raw mode with the speed and
// character frame given. Reads and writes never block: they take and give what the system has
// now. No lock file is made anywhere; lock files of other programs are `PortLockFile`'s concern.
#include <QString>
#include <QtGlobal>

struct termios;

namespace platform {

enum class SerialParity { None, Odd, Even };

struct SerialLineSettings {
    int Baud = 9600;   // any speed the device takes; the standard ones from 50 to 4000000 baud
    int DataBits = 8;  // 5 to 8
    SerialParity Parity = SerialParity::None;
    int StopBits = 1;  // 1 or 2
};

class SerialLine {
public:
    // Where an opening stopped: the device did not open, its lock is held by another open file
    // (another program, or this one through another port), or the line settings were refused.
    enum class Step { None, Open, Lock, Settings };
    struct OpenResult {
        Step Failed = Step::None;
        int Error = 0; // the system's errno
        bool Ok() const { return Failed == Step::None; }
    };

    SerialLine() = default;
    ~SerialLine();
    SerialLine(const SerialLine&) = delete;
    SerialLine& operator=(const SerialLine&) = delete;

    // Opens the device, locks it and applies settings; a failure leaves it closed and the
    // line as it was (nothing is changed on a device whose lock another program holds).
    OpenResult Open(const QString& path, const SerialLineSettings& settings);
    // Puts settings on the open line at once; 0 or the system's errno (EINVAL where the device
    // does not keep the character frame asked for).
    int Apply(const SerialLineSettings& settings);
    // Gives the locks back and closes the device.
    void Close();

    bool IsOpen() const { return fd_ >= 0; }
    int Handle() const { return fd_; }
    // Whether the terminal's exclusive mode is held (a real device; not a pseudo-terminal, whose
    // exclusive mode would outlive a program that was killed for as long as its other side runs).
    bool Exclusive() const { return exclusive_; }

    // What the system holds now, up to size bytes: the count read, 0 when nothing is waiting, -1
    // when the line is gone (hung up, the device removed) or failed; errno tells which.
    qsizetype Read(char* buffer, qsizetype size);
    // As much as the system takes now: the count taken (0 when its buffer is full), -1 when the
    // line is gone or failed; errno tells which.
    qsizetype Write(const char* data, qsizetype size);
    // Drops what the system has received for the line and nobody has read yet.
    void DiscardInput();

private:
    int fd_ = -1;
    bool exclusive_ = false;
    bool pseudoTerminal_ = false;
};

// Whether the speed has a standard line-speed code (else it is set as a speed of its own).
bool IsStandardSpeed(int baud);

// Turns what the device had into the line the settings ask for: raw bytes both ways (no echo,
// no line editing, no translation of CR and LF, no software or hardware flow control, bytes with
// a parity error passed on as they came: the frame check sees them), the modem lines not waited
// on, the character frame, and the speed where it has a standard code (false: the speed is set
// on its own afterwards). Reads that find nothing say so at once.
bool MakeRawLine(termios* tio, const SerialLineSettings& settings);

} // namespace platform
