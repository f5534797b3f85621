#pragma once
// The simulated drive's end of a pseudo-terminal. The program opens the slave side like a serial
// device; the line settings it puts there are read back from the master side. On a Linux pty the
// baud rate and the stop bits survive; the character size always reads 8 and parity is cleared.
#include <QString>

namespace sim {

struct PtyLine {
    int baud = 0;     // 0 when the speed is not a standard rate
    int stopBits = 1;
};

class Pty {
public:
    Pty() = default;
    ~Pty() { Close(); }
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    // Opens a new pty in raw mode at the given speed and stop bits.
    bool Open(int baud, int stopBits, QString* error);
    void Close();
    bool IsOpen() const { return master_ >= 0; }
    int master() const { return master_; }
    QString slavePath() const { return slavePath_; }
    PtyLine ReadLine() const;

    static int SpeedToBaud(unsigned speed);
    static unsigned BaudToSpeed(int baud); // 0 when not a standard rate

private:
    int master_ = -1;
    QString slavePath_;
};

} // namespace sim
