#pragma once
// The simulated drive: a Modbus slave at station FFh on its own pseudo-terminal, serving on its
// own thread (poll()), so that a test's Qt event loop stays free to run the program's link.
// Every public member may be called from any thread.
#include "sim/SimFraming.h"
#include "sim/SimPty.h"
#include "sim/SimTuning.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace sim {

struct DriveConfig {
    int series = 0;          // 0-6, 8 or 9
    int modelCode = -1;      // -1: the series' default model code; otherwise 0-255
    Framing framing = Framing::Ascii;
    int baud = 9600;         // a request that arrives at another baud is not answered
    int dataBits = 8;        // with parity and stop bits: the character time of line timing
    char parity = 'N';       // 'N', 'E' or 'O'
    int stopBits = 2;
    // Line timing: a request counts as arrived once its characters would have crossed the line
    // (and in RTU the 3.5-character silence after it), and each reply byte leaves after its
    // character time.
    bool lineTiming = false;
    // A drive whose receiver checks the stop bits as well: a request that arrives at other stop
    // bits than its own is not answered either.
    bool checksStopBits = false;
    bool reserved = false;   // status word bit 5: the drive offers its reserved group
};

struct LoggedFrame {
    enum class Direction { Received, Sent };
    Direction direction;
    QByteArray bytes;
    // Received: why the frame was not answered (empty when it was; "silenced" under that fault).
    // Sent: the faults applied. A Sent entry is logged when the reply is scheduled; with a delay,
    // a split or line timing its bytes leave later.
    QString note;
};

// A logged frame as a line of a report: "heard" or "sent", its bytes in hex, its note after them.
QString DescribeFrame(const LoggedFrame& frame);

enum class GarbagePlacement { Instead, Before, After };

// The serving thread's name as the system shows it (top, /proc): its CPU time can be told from
// the rest of the process's.
inline constexpr char kServingThreadName[] = "sim-drive";

class SimulatedDrive {
public:
    explicit SimulatedDrive(const DriveConfig& config);
    ~SimulatedDrive(); // stops serving and removes its link while that still names its device
    SimulatedDrive(const SimulatedDrive&) = delete;
    SimulatedDrive& operator=(const SimulatedDrive&) = delete;

    // Opens the pseudo-terminal and starts serving. False (with the reason) for a series the
    // drive cannot be or a pty that cannot be opened.
    bool Start(QString* error = nullptr);
    void Stop();
    DriveConfig config() const;

    QString SlavePath() const; // the device the program opens; empty while the drive is away
    // Makes `path` a symbolic link to the slave device, kept across Disappear/Reappear, and holds
    // the lock beside it (`<path>.lock`) while it runs. A link another running drive holds is
    // never taken over: Start, SetLink and Reappear then fail and say so; a link no running drive
    // holds gives way, whatever it names. The drive removes the link only while it names its
    // device.
    bool SetLink(const QString& path, QString* error = nullptr);
    QString LinkPath() const;

    // Faults. Each applies to the next `times` replies (-1: until ClearFaults).
    void SetSilence(int times = -1);
    void SetReplyDelay(int milliseconds, int times = -1);
    void SetBadChecksum(int times = -1);
    void SetSplitReply(int chunkBytes, int gapMilliseconds, int times = -1);
    void SetShortReply(int missingBytes, int times = -1);
    void SetGarbage(const QByteArray& bytes, GarbagePlacement where = GarbagePlacement::Instead, int times = -1);
    // A spike on the line: every `every`-th reply from now (the 3rd, 6th, ... for 3) gets `byte`
    // inserted after its `position`-th wire character (ASCII: 7 is after ":FF0306"; RTU: after
    // that many bytes), its check left as it was. `times` counts the replies so broken.
    void SetStrayByte(int position, char byte, int every = 1, int times = -1);
    // A read (function 03) is answered with `fewer` registers less than it asked for, its byte
    // count and check fitting what is sent: a drive that answers with the wrong length. `times`
    // counts the reads so answered.
    void SetWrongRegisterCount(int fewer, int times = -1);
    // Every request that reads or writes `address` gets the exception `code` (until cleared).
    void SetException(quint16 address, quint8 code);
    void ClearException(quint16 address);
    // Every request that starts at an address hhxxh, hh = `highByte`, gets the exception `code`
    // (33h: the exception-text reads; 32h: the fault-text reads).
    void SetBlockException(quint8 highByte, quint8 code);
    // The next `times` requests that start at an address hhxxh go unanswered (-1: until cleared).
    void SetBlockSilence(quint8 highByte, int times = -1);
    // The next `times` writes to `address` are not carried out and are answered with the echo of
    // a write of `echoValue` to `echoAddress` (-1: until cleared), as a drive that answers
    // another request, or one that reports a value it did not take, would.
    void SetWrongEcho(quint16 address, quint16 echoAddress, quint16 echoValue, int times = -1);
    // The next `times` requests that start at `address` are carried out, but their replies are
    // lost on the way (-1: until cleared): a write the drive took without the master hearing so.
    void SetLostReplies(quint16 address, int times = -1);
    void ClearFaults(); // all of the above
    // Replies are answered and logged as usual but leave only once released, in their order, so
    // that a test can act while a reply is surely on its way. With line timing a reply released
    // after its time leaves from the release on, at the line's pace, as a drive that was slow to
    // answer would send it.
    void HoldReplies();
    void ReleaseReplies();
    // Whether replies are held and one of them (whole or in part) waits for the release.
    bool HoldsReply() const;

    // The device disappears (pty closed, link removed) and comes back (a new pty, link renewed).
    void Disappear();
    bool Reappear(QString* error = nullptr);
    bool IsPresent() const;
    // False once the last client has closed the device (what it had not read is then dropped).
    bool HasClient() const;

    // Every frame received and sent, oldest first.
    QList<LoggedFrame> Log() const;
    void ClearLog();
    // The log so far, which is then empty: a frame the serving thread logs meanwhile is in the
    // one or the other, never lost between a Log and a ClearLog.
    QList<LoggedFrame> TakeLog();
    int RepliesSent() const;
    // Takes in what is on the line now, as the serving thread does when it next wakes: a loaded
    // machine can hold that thread back past the master's reply wait. True while an RTU frame
    // still waits for the silence that ends it; once false, every frame written is in the log.
    bool TakeInput();
    // The line settings last read from the pty (baud and stop bits survive on a Linux pty).
    PtyLine ObservedLine() const;

    // Drive state.
    std::optional<quint16> ReadRegister(quint16 address) const;
    bool SetRegister(quint16 address, quint16 value); // status block, display, command registers
    std::optional<quint16> ParameterValue(int group, int index) const;
    bool SetParameterValue(int group, int index, quint16 value);
    void SetFaultCode(quint8 code); // low byte of 2100h
    // The fault code that the n-th status-block read from now (1: the next) starts to report.
    void ScheduleFaultCode(int pollsFromNow, quint8 code);
    int StatusReads() const; // status-block reads answered so far
    // How a tuning run behaves (running polls, a drive that never starts or never stops it).
    void SetTuningOptions(const TuningOptions& options);
    int GroupCount() const;
    int GroupSize(int group) const; // parameters in the group

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace sim
