#include "sim/SimulatedDrive.h"
#include "sim/SimDriveModel.h"
#include "sim/SimFaults.h"
#include "sim/SimLink.h"

#include <QFile>
#include <cerrno>
#include <chrono>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <utility>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace sim {

namespace {

using Clock = std::chrono::steady_clock;
constexpr qsizetype kLogLimit = 100000;
constexpr int kAbsentPollMs = 3; // how often a pty without a client is looked at again
constexpr quint8 kStation = 0xFF;

double CharTimeMs(const DriveConfig& config)
{
    const int bits = 1 + config.dataBits + (config.parity == 'N' ? 0 : 1) + config.stopBits;
    return 1000.0 * bits / config.baud;
}

Clock::duration Milliseconds(double ms)
{
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms));
}

// The silence that ends an RTU frame (3.5 characters), with a millisecond to spare for the
// scheduler.
Clock::duration SilenceGap(const DriveConfig& config)
{
    return Milliseconds(3.5 * CharTimeMs(config) + 1);
}

} // namespace

struct SimulatedDrive::State {
    explicit State(const DriveConfig& c) : config(c) {}

    // Serving thread.
    void Loop();
    Clock::duration PollTimeout(Clock::time_point now) const; // negative: wait for input only
    Clock::time_point NextWrite() const;
    void ReadInput(int fd, Clock::time_point now);
    void FeedAtLinePace(const char* data, qsizetype size, Clock::time_point now);
    // `earliest`: no reply byte leaves before then.
    void Answer(const QList<ParsedRequest>& requests, Clock::time_point earliest);
    QString Refusal(const ParsedRequest& request) const;
    void WriteDue(int fd, Clock::time_point now);
    void Wake() const;
    void Log(LoggedFrame::Direction direction, const QByteArray& bytes, const QString& note);
    void DropOutput();

    const DriveConfig config;
    mutable std::mutex mutex;
    std::unique_ptr<DriveModel> model;
    std::unique_ptr<RequestParser> parser;
    Pty pty;
    QString linkPath;
    DriveLink link; // claimed while the drive serves behind linkPath
    FaultSet faults;
    QList<LoggedFrame> log;
    int repliesSent = 0;
    PtyLine observed;
    struct Pending {
        Clock::time_point due;
        QByteArray bytes;
    };
    std::deque<Pending> output;
    // The last write found no room for bytes that were due: the client is not reading. Trying
    // again at once would spin, and this thread runs before ordinary ones.
    bool lineFull = false;
    // Replies answered while held stay in `output`, in order, until released.
    bool held = false;
    Clock::time_point lastInput;
    // Line timing: when the last byte read so far has fully arrived at the line's pace. The pty
    // hands over a request at once; a real line takes its characters one after the other.
    Clock::time_point inputLineEnd;
    bool clientAbsent = false;
    bool stop = false;
    int wakeRead = -1;
    int wakeWrite = -1;
    std::thread thread;
};

SimulatedDrive::SimulatedDrive(const DriveConfig& config) : state_(std::make_unique<State>(config))
{
    if (const SeriesTable* table = SeriesTableFor(config.series))
        state_->model = std::make_unique<DriveModel>(*table, config.modelCode, config.reserved);
    state_->parser = std::make_unique<RequestParser>(config.framing);
}

SimulatedDrive::~SimulatedDrive()
{
    Stop();
}

DriveConfig SimulatedDrive::config() const
{
    return state_->config;
}

bool SimulatedDrive::Start(QString* error)
{
    State& s = *state_;
    if (s.thread.joinable())
        return true;
    if (!s.model) {
        if (error)
            *error = QStringLiteral("no drive series %1 (the series are 0-6, 8 and 9)").arg(s.config.series);
        return false;
    }
    if (Pty::BaudToSpeed(s.config.baud) == 0) {
        if (error)
            *error = QStringLiteral("%1 is not a baud rate of the line").arg(s.config.baud);
        return false;
    }
    std::lock_guard lock(s.mutex);
    if (!s.pty.Open(s.config.baud, s.config.stopBits, error))
        return false;
    // A drive that does not start holds no name.
    if (!s.linkPath.isEmpty() && !s.link.Point(s.linkPath, s.pty.slavePath(), error)) {
        s.link.Release();
        s.pty.Close();
        return false;
    }
    int fds[2];
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
        if (error)
            *error = QStringLiteral("cannot make the wake-up pipe");
        s.link.Release();
        s.pty.Close();
        return false;
    }
    s.wakeRead = fds[0];
    s.wakeWrite = fds[1];
    s.stop = false;
    s.thread = std::thread([&s] { s.Loop(); });
    return true;
}

void SimulatedDrive::Stop()
{
    State& s = *state_;
    if (!s.thread.joinable())
        return;
    {
        std::lock_guard lock(s.mutex);
        s.stop = true;
    }
    s.Wake();
    s.thread.join();
    std::lock_guard lock(s.mutex);
    s.link.Release();
    s.pty.Close();
    ::close(s.wakeRead);
    ::close(s.wakeWrite);
    s.wakeRead = s.wakeWrite = -1;
}

void SimulatedDrive::State::Wake() const
{
    if (wakeWrite >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(wakeWrite, &byte, 1);
    }
}

void SimulatedDrive::State::Loop()
{
    // Where the system allows it, before ordinary threads: a drive answers from hardware of its
    // own, whatever else the machine runs. Held back by a busy machine, this thread would answer
    // late, and would read a request's line settings only after the master had moved the line on.
    // At that priority a loop that tried again at once would take a whole core from the machine:
    // every wait here is in ppoll, for input, a byte's time, or room on the line.
    sched_param param {};
    param.sched_priority = 1;
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
    pthread_setname_np(pthread_self(), kServingThreadName);

    std::unique_lock lock(mutex);
    while (!stop) {
        const int fd = pty.master();
        const bool watchPty = fd >= 0 && !clientAbsent;
        const Clock::time_point before = Clock::now();
        Clock::duration timeout = PollTimeout(before);
        if (fd >= 0 && clientAbsent) {
            const Clock::duration absent = std::chrono::milliseconds(kAbsentPollMs);
            timeout = timeout < Clock::duration::zero() ? absent : std::min(timeout, absent);
        }
        // Bytes the line had no room for leave when it has room again (POLLOUT); their time is
        // past, so a timed wait would end at once, and this thread, which runs before ordinary
        // ones, would spin while the client does not read. Room is asked for only then: a pty
        // that always has room would otherwise wake the loop at once for the whole of a paced
        // reply. (A pty tells its master of room late, once the client has nearly drained it,
        // so the client finds bytes waiting all the while it reads.)
        const bool waitsForRoom = lineFull && !held && !output.empty();
        pollfd fds[2] = {{wakeRead, POLLIN, 0}, {fd, static_cast<short>(POLLIN | (waitsForRoom ? POLLOUT : 0)), 0}};
        lock.unlock();
        // Below a millisecond: at 115200 baud a character takes 95 µs, and a reply's last byte
        // held back to the next whole millisecond would be most of the link's time.
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(timeout).count();
        const timespec wait {static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
        ::ppoll(fds, watchPty ? 2 : 1, timeout < Clock::duration::zero() ? nullptr : &wait, nullptr);
        char drain[64];
        while (::read(wakeRead, drain, sizeof drain) > 0) {
        }
        lock.lock();
        if (stop || pty.master() != fd || fd < 0)
            continue; // the pty went away or was replaced while we waited
        const Clock::time_point now = Clock::now();
        ReadInput(fd, now);
        if (parser->AwaitsSilence() && now - lastInput >= SilenceGap(config)) {
            QList<ParsedRequest> requests;
            parser->LineSilent(requests);
            Answer(requests, now);
        }
        WriteDue(fd, Clock::now());
    }
}

Clock::duration SimulatedDrive::State::PollTimeout(Clock::time_point now) const
{
    Clock::time_point next = Clock::time_point::max();
    if (!output.empty() && !held)
        next = lineFull ? Clock::time_point::max() : NextWrite(); // else POLLOUT says when
    if (parser->AwaitsSilence())
        next = std::min(next, lastInput + SilenceGap(config));
    if (next == Clock::time_point::max())
        return Clock::duration(-1);
    return std::max(Clock::duration::zero(), next - now);
}

// When the loop next wakes to write. A paced reply is one byte every character time (95 µs at
// 115200 baud); waking for each would keep the serving thread busy and late on a loaded machine.
// Bytes that follow one another at the line's pace within a millisecond leave together when the
// last of them is due: none arrives before its time, and a reply's last byte is never held
// back. A longer pause (a split reply's gap) is kept.
Clock::time_point SimulatedDrive::State::NextWrite() const
{
    Clock::time_point at = output.front().due;
    if (!config.lineTiming)
        return at;
    const Clock::duration pace = Milliseconds(1.5 * CharTimeMs(config));
    const Clock::time_point window = at + std::chrono::milliseconds(1);
    for (auto it = output.begin() + 1; it != output.end() && it->due <= window && it->due - at <= pace; ++it)
        at = it->due;
    return at;
}

void SimulatedDrive::State::ReadInput(int fd, Clock::time_point now)
{
    pollfd probe {fd, POLLIN, 0};
    ::poll(&probe, 1, 0);
    QList<ParsedRequest> requests;
    char buffer[4096];
    bool gotData = false;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        // The settings the bytes came in at: by the time a frame is complete (an RTU frame only
        // after the silence that ends it) the master may have moved the line on.
        if (!gotData)
            observed = pty.ReadLine();
        gotData = true;
        if (config.lineTiming)
            FeedAtLinePace(buffer, n, now);
        else
            parser->Feed(buffer, n, requests);
    }
    if (gotData) {
        lastInput = config.lineTiming ? inputLineEnd : now;
        clientAbsent = false;
    } else if (probe.revents & POLLHUP) {
        // Nobody has the device open: what a real line would lose is dropped.
        if (!clientAbsent)
            DropOutput();
        clientAbsent = true;
    } else {
        clientAbsent = false;
    }
    Answer(requests, now);
}

// Each byte counts as arrived one character time after the one before it (or after it was read,
// when the line was idle), so a request is answered no earlier than a real line would have
// delivered it, and in RTU after the silence that ends it as well. The characters cross the line
// at the speed the master has set: a frame sent at another speed than the drive's takes its own
// time, not the drive's, and is not understood.
void SimulatedDrive::State::FeedAtLinePace(const char* data, qsizetype size, Clock::time_point now)
{
    DriveConfig line = config;
    if (observed.baud > 0)
        line.baud = observed.baud;
    const double characterMs = CharTimeMs(line);
    const Clock::duration endGap = config.framing == Framing::Rtu ? Milliseconds(3.5 * characterMs)
                                                                  : Clock::duration::zero();
    const Clock::time_point start = std::max(now, inputLineEnd);
    QList<ParsedRequest> taken;
    for (qsizetype i = 0; i < size; ++i) {
        inputLineEnd = start + Milliseconds(double(i + 1) * characterMs);
        parser->Feed(data + i, 1, taken);
        if (!taken.isEmpty()) {
            Answer(taken, inputLineEnd + endGap);
            taken.clear();
        }
    }
}

void SimulatedDrive::State::DropOutput()
{
    output.clear();
    parser->Reset();
    // Replies still queued for the departed client would reach the next one; a real port
    // loses them. Only the slave side can discard them.
    const int slave = ::open(QFile::encodeName(pty.slavePath()).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slave >= 0) {
        tcflush(slave, TCIFLUSH);
        ::close(slave);
    }
}

QString SimulatedDrive::State::Refusal(const ParsedRequest& request) const
{
    if (!request.problem.isEmpty())
        return request.problem;
    if (observed.baud != config.baud)
        return QStringLiteral("line at %1 baud, drive at %2").arg(observed.baud).arg(config.baud);
    if (config.checksStopBits && observed.stopBits != config.stopBits)
        return QStringLiteral("line at %1 stop bits, drive at %2").arg(observed.stopBits).arg(config.stopBits);
    if (request.message.size() < 2)
        return QStringLiteral("frame too short");
    if (static_cast<quint8>(request.message[0]) != kStation)
        return QStringLiteral("station %1").arg(static_cast<quint8>(request.message[0]), 2, 16, QLatin1Char('0'));
    return {};
}

void SimulatedDrive::State::Answer(const QList<ParsedRequest>& requests, Clock::time_point earliest)
{
    for (const ParsedRequest& request : requests) {
        // A drive on a two-wire line does not hear while it transmits: a request that arrives
        // while an earlier reply is still leaving is lost, not answered after it. Queuing it would
        // hand the master a burst of stale replies once a slow reply has trickled out.
        if (!output.empty() && output.back().due > earliest) {
            Log(LoggedFrame::Direction::Received, request.raw, QStringLiteral("not heard: still sending"));
            continue;
        }
        const QString refusal = Refusal(request);
        if (!refusal.isEmpty()) {
            Log(LoggedFrame::Direction::Received, request.raw, refusal);
            continue;
        }
        const QByteArray pdu = request.message.mid(1);
        if (faults.SilenceFor(pdu)) {
            Log(LoggedFrame::Direction::Received, request.raw, QStringLiteral("silenced"));
            continue;
        }
        QByteArray replyPdu;
        if (const quint8 code = faults.ExceptionFor(pdu))
            replyPdu = QByteArray(1, static_cast<char>(static_cast<quint8>(pdu[0]) | 0x80)) + QByteArray(1, static_cast<char>(code));
        else if (const QByteArray echo = faults.WrongEchoFor(pdu); !echo.isEmpty())
            replyPdu = echo;
        else
            replyPdu = model->Handle(pdu);
        if (faults.ReplyLostFor(pdu)) {
            Log(LoggedFrame::Direction::Received, request.raw, QStringLiteral("carried out, reply lost"));
            continue;
        }
        const ShapedReply reply = faults.Shape(config.framing, QByteArray(1, static_cast<char>(kStation)) + replyPdu,
                                               config.lineTiming ? CharTimeMs(config) : 0.0);
        Log(LoggedFrame::Direction::Received, request.raw, reply.chunks.isEmpty() ? reply.note : QString());
        if (reply.chunks.isEmpty())
            continue;
        Clock::time_point base = std::max(earliest, output.empty() ? earliest : output.back().due);
        for (const ReplyChunk& chunk : reply.chunks)
            output.push_back({base + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double, std::milli>(chunk.offsetMs)),
                              chunk.bytes});
        Log(LoggedFrame::Direction::Sent, reply.wire, reply.note);
        ++repliesSent;
    }
}

void SimulatedDrive::State::WriteDue(int fd, Clock::time_point now)
{
    lineFull = false;
    while (!held && !output.empty() && output.front().due <= now && !clientAbsent) {
        Pending& front = output.front();
        const ssize_t n = ::write(fd, front.bytes.constData(), front.bytes.size());
        if (n < 0) {
            lineFull = true; // EAGAIN: the client is not reading (an ending client shows as POLLHUP)
            return;
        }
        if (n < front.bytes.size()) {
            front.bytes.remove(0, n);
            lineFull = true;
            return;
        }
        output.pop_front();
    }
}

void SimulatedDrive::State::Log(LoggedFrame::Direction direction, const QByteArray& bytes, const QString& note)
{
    if (log.size() >= kLogLimit)
        log.removeFirst();
    log.append({direction, bytes, note});
}

QString SimulatedDrive::SlavePath() const
{
    std::lock_guard lock(state_->mutex);
    return state_->pty.slavePath();
}

bool SimulatedDrive::SetLink(const QString& path, QString* error)
{
    std::lock_guard lock(state_->mutex);
    state_->linkPath = path;
    if (!state_->pty.IsOpen())
        return true;
    return state_->link.Point(path, state_->pty.slavePath(), error);
}

QString SimulatedDrive::LinkPath() const
{
    std::lock_guard lock(state_->mutex);
    return state_->linkPath;
}

void SimulatedDrive::Disappear()
{
    std::lock_guard lock(state_->mutex);
    state_->link.Remove();
    state_->pty.Close();
    state_->output.clear();
    state_->parser->Reset();
    state_->Wake();
}

bool SimulatedDrive::Reappear(QString* error)
{
    std::lock_guard lock(state_->mutex);
    State& s = *state_;
    if (s.pty.IsOpen())
        return true;
    if (!s.pty.Open(s.config.baud, s.config.stopBits, error))
        return false;
    s.clientAbsent = false;
    if (!s.linkPath.isEmpty() && !s.link.Point(s.linkPath, s.pty.slavePath(), error)) {
        s.pty.Close();
        return false;
    }
    s.Wake();
    return true;
}

bool SimulatedDrive::IsPresent() const
{
    std::lock_guard lock(state_->mutex);
    return state_->pty.IsOpen();
}

bool SimulatedDrive::HasClient() const
{
    std::lock_guard lock(state_->mutex);
    return state_->pty.IsOpen() && !state_->clientAbsent;
}

// ---- faults ----------------------------------------------------------------------------------

void SimulatedDrive::SetSilence(int times)
{
    std::lock_guard lock(state_->mutex);
    state_->faults.silence.remaining = times;
}

void SimulatedDrive::SetReplyDelay(int milliseconds, int times)
{
    std::lock_guard lock(state_->mutex);
    state_->faults.delayMs = qMax(0, milliseconds);
    state_->faults.delay.remaining = times;
}

void SimulatedDrive::SetBadChecksum(int times)
{
    std::lock_guard lock(state_->mutex);
    state_->faults.badChecksum.remaining = times;
}

void SimulatedDrive::SetSplitReply(int chunkBytes, int gapMilliseconds, int times)
{
    std::lock_guard lock(state_->mutex);
    state_->faults.splitChunkBytes = qMax(1, chunkBytes);
    state_->faults.splitGapMs = qMax(0, gapMilliseconds);
    state_->faults.split.remaining = times;
}

void SimulatedDrive::SetShortReply(int missingBytes, int times)
{
    std::lock_guard lock(state_->mutex);
    state_->faults.missingBytes = qMax(1, missingBytes);
    state_->faults.shortReply.remaining = times;
}

void SimulatedDrive::SetGarbage(const QByteArray& bytes, GarbagePlacement where, int times)
{
    std::lock_guard lock(state_->mutex);
    state_->faults.garbageBytes = bytes;
    state_->faults.garbageWhere = where;
    state_->faults.garbage.remaining = times;
}

void SimulatedDrive::SetStrayByte(int position, char byte, int every, int times)
{
    std::lock_guard lock(state_->mutex);
    FaultSet& f = state_->faults;
    f.strayPosition = qMax(0, position);
    f.strayByte = byte;
    f.strayEvery = qMax(1, every);
    f.strayCounted = 0; // the every-th counts from now
    f.stray.remaining = times;
}

void SimulatedDrive::SetWrongRegisterCount(int fewer, int times)
{
    std::lock_guard lock(state_->mutex);
    state_->faults.fewerRegisters = qMax(1, fewer);
    state_->faults.wrongCount.remaining = times;
}

void SimulatedDrive::SetException(quint16 address, quint8 code)
{
    std::lock_guard lock(state_->mutex);
    state_->faults.exceptions[address] = code;
}

void SimulatedDrive::SetWrongEcho(quint16 address, quint16 echoAddress, quint16 echoValue, int times)
{
    std::lock_guard lock(state_->mutex);
    state_->faults.wrongEchoes[address] = {echoAddress, echoValue, times};
}

void SimulatedDrive::ClearException(quint16 address)
{
    std::lock_guard lock(state_->mutex);
    state_->faults.exceptions.remove(address);
}

void SimulatedDrive::SetBlockException(quint8 highByte, quint8 code)
{
    std::lock_guard lock(state_->mutex);
    state_->faults.blockExceptions[highByte] = code;
}

void SimulatedDrive::SetBlockSilence(quint8 highByte, int times)
{
    std::lock_guard lock(state_->mutex);
    state_->faults.blockSilence[highByte] = times;
}

void SimulatedDrive::HoldReplies()
{
    std::lock_guard lock(state_->mutex);
    state_->held = true;
}

void SimulatedDrive::ReleaseReplies()
{
    std::lock_guard lock(state_->mutex);
    State& s = *state_;
    s.held = false;
    if (s.config.lineTiming && !s.output.empty()) {
        // The first byte leaves one character time from now, the rest at their pace after it.
        const Clock::time_point first = Clock::now() + Milliseconds(CharTimeMs(s.config));
        const Clock::duration late = first - s.output.front().due;
        if (late > Clock::duration::zero())
            for (auto& pending : s.output)
                pending.due += late;
    }
    s.Wake();
}

bool SimulatedDrive::HoldsReply() const
{
    std::lock_guard lock(state_->mutex);
    return state_->held && !state_->output.empty();
}

void SimulatedDrive::SetLostReplies(quint16 address, int times)
{
    std::lock_guard lock(state_->mutex);
    state_->faults.lostReplies[address] = times;
}

void SimulatedDrive::ClearFaults()
{
    std::lock_guard lock(state_->mutex);
    state_->faults = FaultSet();
}

// ---- log and state ---------------------------------------------------------------------------

QString DescribeFrame(const LoggedFrame& frame)
{
    const QString line = (frame.direction == LoggedFrame::Direction::Received ? QStringLiteral("heard ")
                                                                              : QStringLiteral("sent "))
                       + QString::fromLatin1(frame.bytes.toHex()).toUpper();
    return frame.note.isEmpty() ? line : line + QStringLiteral(" (%1)").arg(frame.note);
}

QList<LoggedFrame> SimulatedDrive::Log() const
{
    std::lock_guard lock(state_->mutex);
    return state_->log;
}

void SimulatedDrive::ClearLog()
{
    std::lock_guard lock(state_->mutex);
    state_->log.clear();
}

QList<LoggedFrame> SimulatedDrive::TakeLog()
{
    std::lock_guard lock(state_->mutex);
    return std::exchange(state_->log, {});
}

int SimulatedDrive::RepliesSent() const
{
    std::lock_guard lock(state_->mutex);
    return state_->repliesSent;
}

bool SimulatedDrive::TakeInput()
{
    State& s = *state_;
    std::lock_guard lock(s.mutex);
    const int fd = s.pty.master();
    if (fd < 0)
        return false;
    // A read on the master hands over what the client wrote even while the kernel's own
    // delivery is still queued; the size of the master's input queue does not.
    s.ReadInput(fd, Clock::now());
    s.Wake(); // replies to write, a silence to time
    return s.parser->AwaitsSilence();
}

PtyLine SimulatedDrive::ObservedLine() const
{
    std::lock_guard lock(state_->mutex);
    return state_->pty.IsOpen() ? state_->pty.ReadLine() : state_->observed;
}

std::optional<quint16> SimulatedDrive::ReadRegister(quint16 address) const
{
    std::lock_guard lock(state_->mutex);
    return state_->model ? state_->model->ReadRegister(address) : std::nullopt;
}

bool SimulatedDrive::SetRegister(quint16 address, quint16 value)
{
    std::lock_guard lock(state_->mutex);
    return state_->model && state_->model->SetRegister(address, value);
}

std::optional<quint16> SimulatedDrive::ParameterValue(int group, int index) const
{
    std::lock_guard lock(state_->mutex);
    return state_->model ? state_->model->ParameterValue(group, index) : std::nullopt;
}

bool SimulatedDrive::SetParameterValue(int group, int index, quint16 value)
{
    std::lock_guard lock(state_->mutex);
    return state_->model && state_->model->SetParameterValue(group, index, value);
}

void SimulatedDrive::SetFaultCode(quint8 code)
{
    std::lock_guard lock(state_->mutex);
    if (state_->model)
        state_->model->SetFaultCode(code);
}

void SimulatedDrive::SetTuningOptions(const TuningOptions& options)
{
    std::lock_guard lock(state_->mutex);
    if (state_->model)
        state_->model->tuning().options = options;
}

void SimulatedDrive::ScheduleFaultCode(int pollsFromNow, quint8 code)
{
    std::lock_guard lock(state_->mutex);
    if (state_->model)
        state_->model->ScheduleFaultCode(pollsFromNow, code);
}

int SimulatedDrive::StatusReads() const
{
    std::lock_guard lock(state_->mutex);
    return state_->model ? state_->model->StatusReads() : 0;
}

int SimulatedDrive::GroupCount() const
{
    std::lock_guard lock(state_->mutex);
    return state_->model ? state_->model->groupCount() : -1;
}

int SimulatedDrive::GroupSize(int group) const
{
    std::lock_guard lock(state_->mutex);
    return state_->model ? state_->model->groupSize(group) : 0;
}

} // namespace sim
