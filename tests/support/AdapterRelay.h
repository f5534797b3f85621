#pragma once
// A USB serial adapter, its cable and the drive's pace, between the program and the simulated
// drive, on two pseudo-terminals: the program opens ProgramPath() (the relay's own) as its serial
// device, and the relay opens the drive's device as the adapter's line.
//
// - Every byte takes its character time on the line, both ways, at the baud rate and stop bits
//   the program has put on its port; the drive's line is set to the same, so a drive at another
//   baud rate hears nothing. A Linux pseudo-terminal keeps neither the data bits nor the parity:
//   those are the relay's settings. A request the program writes reaches the drive whole, once
//   its last byte has crossed the line: its bytes back to back from when its first came, and in
//   RTU after the silence of 3.5 characters that ends the request before it, as a master keeps.
// - Toward the program the bytes are held as an FTDI adapter's latency timer holds them: they
//   are passed on LatencyMs after the first byte held, or at once when a USB packet's
//   PacketBytes are held. Bytes held when the program closes its port are lost.
// - The drive answers a read or a command ReadTurnaroundMs after the request's last byte has
//   crossed the line (in RTU after the silence that ends the frame), and a parameter write
//   (function 06 or 10 below the command registers at 2000h, which it stores first) StoreMs
//   after it. The simulated drive answers at once; its reply is
//   put on the line no earlier than that, so a thread of the drive held back by a busy machine
//   does not move the answer, as long as it answers within that time.
// - The requests are logged as they cross toward the drive, with the times they began and ended,
//   so that a test can count a request sent twice, and the packets passed to the program
//   likewise. A request is one whole frame, however the pseudo-terminal handed its bytes over:
//   in ASCII from its colon to CR LF or the next colon, in RTU as long as its function makes it
//   (sim::WholeRtuRequestLength); a function of no known length ends at a silence of 3.5
//   characters.
//
// The relay serves on a thread of its own, so that the test's event loop stays free to run the
// program; where the system allows, that thread runs before ordinary ones, so that a loaded
// machine does not stretch the times it keeps. Every public member may be called from any
// thread.
#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <memory>

namespace testsupport {

// Traffic on the line that is not the drive's answer to the program: noise picked up from a
// motor cable, or another master polling the drive. Every PeriodMs the frames reach the adapter
// one character time a byte, 3.5 characters of silence between two frames, mixed with whatever
// the drive sends then (a byte of it that falls inside an answer breaks that answer, as on a real
// line). With BurstMs above 0 the traffic comes in bursts: BurstMs of it, then GapMs of quiet.
struct ForeignTraffic {
    QList<QByteArray> Frames;
    int PeriodMs = 40;
    int BurstMs = 0;
    int GapMs = 0;
};

struct AdapterSettings {
    int LatencyMs = 16;     // the adapter's latency timer (1 for a lowered one)
    int PacketBytes = 62;   // bytes that fill one USB packet and leave at once
    int DataBits = 8;
    bool Parity = false;
    int ReadTurnaroundMs = 3;
    int StoreMs = 60;
};

class AdapterRelay {
public:
    using Clock = std::chrono::steady_clock;

    struct Passed {
        QByteArray Bytes;
        Clock::time_point Began; // a request: read from the program; a packet: passed on
        Clock::time_point Ended; // a request: its last byte at the drive
        Clock::time_point Answered {}; // a request: when the drive's first reply byte came
    };

    explicit AdapterRelay(const AdapterSettings& settings = {});
    ~AdapterRelay(); // stops serving
    AdapterRelay(const AdapterRelay&) = delete;
    AdapterRelay& operator=(const AdapterRelay&) = delete;

    // Opens a pseudo-terminal of its own for the program and the drive's device `drivePath`, and
    // starts serving; false with the reason otherwise.
    bool Start(const QString& drivePath, QString* error = nullptr);
    void Stop();
    QString ProgramPath() const; // the device the program opens

    void SetStoreMs(int ms);
    void SetReadTurnaroundMs(int ms);
    // The reply to the next request leaves the drive `ms` after it instead, whatever it asked.
    void DelayNextReply(int ms);
    // The reply to the next request stops on the line after its first `bytes` for `ms`, as a
    // gateway that passes a frame on in two pieces would, then comes whole.
    void PauseNextReply(int bytes, int ms);
    // With the reply to the next request, `frame` comes first: it reaches the line as soon as the
    // request has crossed it, ahead of the drive's turnaround, as a late answer to an earlier
    // request or another station's frame would. The reply follows at its own time.
    void SendAheadOfNextReply(const QByteArray& frame);

    // From now on the drive's answers never reach the program (its receive pair cut, an adapter
    // whose receiver failed), while the drive still hears every request; until called with false.
    void CutAnswers(bool cut = true);

    // Foreign traffic from now on, until StopForeignTraffic; and how many of its bytes have
    // reached the adapter so far.
    void SetForeignTraffic(const ForeignTraffic& traffic);
    void StopForeignTraffic();
    qsizetype ForeignBytesSent() const;

    // The requests passed toward the drive and the packets passed to the program, oldest first.
    QList<Passed> Requests() const;
    QList<Passed> Packets() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace testsupport
