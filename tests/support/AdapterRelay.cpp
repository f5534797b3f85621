#include "support/AdapterRelay.h"

#include "sim/SimFraming.h"

#include <QFile>

#include <algorithm>
#include <utility>
#include <cerrno>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <stdlib.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

namespace {

using Clock = AdapterRelay::Clock;

// A program that has closed its port is looked for again this often.
constexpr auto kAbsentPoll = std::chrono::milliseconds(2);
// A frame the program has begun is held until it is whole; bytes of it that do not come within
// this time end it as it is (a frame the program broke off, or a function whose length the
// relay reads wrongly).
constexpr auto kUnfinishedFrame = std::chrono::milliseconds(200);
// Bytes due this close together are passed in one go: waking for each of them at 115200 baud
// would keep the thread busy for nothing.
constexpr auto kSlack = std::chrono::microseconds(200);

struct SpeedRow {
    speed_t speed;
    int baud;
};

constexpr SpeedRow kSpeeds[] = {
    {B300, 300},     {B600, 600},     {B1200, 1200},     {B2400, 2400},     {B4800, 4800},
    {B9600, 9600},   {B19200, 19200}, {B38400, 38400},   {B57600, 57600},   {B115200, 115200},
    {B230400, 230400},
};

int BaudOf(speed_t speed)
{
    for (const SpeedRow& row : kSpeeds)
        if (row.speed == speed)
            return row.baud;
    return 9600;
}

Clock::duration Milliseconds(double ms)
{
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms));
}

// Whether a request frame (ASCII ":SSFFAAAA...", RTU station, function, address) stores a
// parameter: a write, function 06 or 10, below the command and status registers at 2000h.
bool StoresParameter(const QByteArray& frame)
{
    const QByteArray head = frame.startsWith(':') ? QByteArray::fromHex(frame.mid(1, 8)) : frame.left(4);
    if (head.size() < 4)
        return false;
    const int function = quint8(head[1]);
    return (function == 0x06 || function == 0x10) && quint8(head[2]) < 0x20;
}

// The whole length of a request frame from its first bytes: 0 while it cannot be told yet, -1
// where only a silence ends it. ASCII frames end with CR LF (or at the longest frame).
qsizetype WholeRequestLength(const QByteArray& frame)
{
    if (!frame.startsWith(':'))
        return sim::WholeRtuRequestLength(frame);
    if (frame.endsWith("\r\n") || frame.size() >= sim::RequestParser::MaxFrameLength)
        return frame.size();
    return 0;
}

} // namespace

struct AdapterRelay::State {
    explicit State(const AdapterSettings& s) : settings(s) {}

    void Loop();
    Clock::time_point NextEvent() const;
    void ReadProgram(Clock::time_point now);
    void TakeFromProgram(char byte, Clock::time_point now);
    void EndRequest();
    void PutOnDrivesLine(const QByteArray& bytes, Clock::time_point earliest, bool newFrame);
    qsizetype ClosedRequests() const { return requests.size() - (open == Open::Held ? 1 : 0); }
    Clock::duration FrameGap() const { return Milliseconds(3.5 * 1000.0 * bitsPerChar / baud); }
    void ReadDrive(Clock::time_point now);
    void Advance(Clock::time_point now);
    void FollowProgramsLine();
    void Flush(Clock::time_point now);
    void ScheduleForeign(Clock::time_point now);
    Clock::duration CharTime() const { return Milliseconds(1000.0 * bitsPerChar / baud); }

    AdapterSettings settings;
    mutable std::mutex mutex;
    int program = -1; // the master of the program's pseudo-terminal
    QString programPath;
    int drive = -1;   // the drive's device, as the adapter's line
    int wakeRead = -1;
    int wakeWrite = -1;
    bool stop = false;
    std::thread thread;

    // The line as the program has set it.
    speed_t speed = 0;
    bool twoStopBits = false;
    int baud = 9600;
    int bitsPerChar = 11;

    struct Timed {
        Clock::time_point at;
        char byte;
    };
    struct Chunk {
        Clock::time_point at;
        QByteArray bytes;
    };
    // What the program wrote, when its last byte has crossed the line to the drive. A real line
    // delivers a frame's bytes back to back; passed on one by one, a thread woken late could cut
    // an RTU frame in two with a silence the line never had.
    std::deque<Chunk> toDrive;
    // The request under way: Held until it is whole, then put on the drive's line in one piece;
    // Streaming (a function of no known length) passed on as it comes, until a silence.
    enum class Open { None, Held, Streaming };
    Open open = Open::None;
    QByteArray unsent; // bytes of the request under way not yet on the drive's line
    Clock::time_point lastFromProgram {};
    std::deque<Timed> fromDrive; // each byte when it has crossed the line to the adapter
    Clock::time_point driveLineEnd {};
    Clock::time_point programLineEnd {};
    QByteArray held;
    Clock::time_point holdEnds {};
    bool programAbsent = true;
    qsizetype answered = 0; // requests whose reply has begun to come back
    int nextReplyDelayMs = -1;
    int nextPauseAfter = -1; // bytes of the next reply before its pause
    int nextPauseMs = 0;
    qsizetype pauseAfter = -1; // bytes of the reply coming now still ahead of its pause
    int pauseMs = 0;
    QByteArray aheadOfNextReply;
    bool answersCut = false;
    ForeignTraffic foreign;
    bool foreignOn = false;
    Clock::time_point foreignStart {};
    Clock::time_point nextForeign {};
    std::deque<Timed> foreignBytes; // each foreign byte when it reaches the adapter
    qsizetype foreignSent = 0;
    QList<Passed> requests;
    QList<Passed> packets;
};

AdapterRelay::AdapterRelay(const AdapterSettings& settings)
    : state_(std::make_unique<State>(settings))
{
}

AdapterRelay::~AdapterRelay()
{
    Stop();
}

bool AdapterRelay::Start(const QString& drivePath, QString* error)
{
    State& s = *state_;
    if (s.thread.joinable())
        return true;
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        Stop();
        return false;
    };
    s.program = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (s.program < 0 || grantpt(s.program) != 0 || unlockpt(s.program) != 0)
        return fail(QStringLiteral("cannot open a pseudo-terminal for the program"));
    if (const char* name = ptsname(s.program))
        s.programPath = QString::fromLocal8Bit(name);
    s.drive = ::open(QFile::encodeName(drivePath).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (s.drive < 0)
        return fail(QStringLiteral("cannot open the drive's device %1").arg(drivePath));
    termios line {};
    tcgetattr(s.drive, &line);
    cfmakeraw(&line);
    tcsetattr(s.drive, TCSANOW, &line);
    int fds[2];
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0)
        return fail(QStringLiteral("cannot make the wake-up pipe"));
    s.wakeRead = fds[0];
    s.wakeWrite = fds[1];
    s.stop = false;
    s.thread = std::thread([&s] { s.Loop(); });
    return true;
}

void AdapterRelay::Stop()
{
    State& s = *state_;
    if (s.thread.joinable()) {
        {
            std::lock_guard lock(s.mutex);
            s.stop = true;
        }
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = ::write(s.wakeWrite, &byte, 1);
        s.thread.join();
    }
    for (int* fd : {&s.program, &s.drive, &s.wakeRead, &s.wakeWrite}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

QString AdapterRelay::ProgramPath() const
{
    std::lock_guard lock(state_->mutex);
    return state_->programPath;
}

void AdapterRelay::SetStoreMs(int ms)
{
    std::lock_guard lock(state_->mutex);
    state_->settings.StoreMs = ms;
}

void AdapterRelay::SetReadTurnaroundMs(int ms)
{
    std::lock_guard lock(state_->mutex);
    state_->settings.ReadTurnaroundMs = ms;
}

void AdapterRelay::DelayNextReply(int ms)
{
    std::lock_guard lock(state_->mutex);
    state_->nextReplyDelayMs = ms;
}

void AdapterRelay::PauseNextReply(int bytes, int ms)
{
    std::lock_guard lock(state_->mutex);
    state_->nextPauseAfter = bytes;
    state_->nextPauseMs = ms;
}

void AdapterRelay::SendAheadOfNextReply(const QByteArray& frame)
{
    std::lock_guard lock(state_->mutex);
    state_->aheadOfNextReply = frame;
}

void AdapterRelay::CutAnswers(bool cut)
{
    std::lock_guard lock(state_->mutex);
    state_->answersCut = cut;
}

void AdapterRelay::SetForeignTraffic(const ForeignTraffic& traffic)
{
    {
        std::lock_guard lock(state_->mutex);
        state_->foreign = traffic;
        state_->foreignOn = !traffic.Frames.isEmpty() && traffic.PeriodMs > 0;
        state_->foreignStart = Clock::now();
        state_->nextForeign = state_->foreignStart;
    }
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(state_->wakeWrite, &byte, 1);
}

void AdapterRelay::StopForeignTraffic()
{
    std::lock_guard lock(state_->mutex);
    state_->foreignOn = false;
}

qsizetype AdapterRelay::ForeignBytesSent() const
{
    std::lock_guard lock(state_->mutex);
    return state_->foreignSent;
}

QList<AdapterRelay::Passed> AdapterRelay::Requests() const
{
    std::lock_guard lock(state_->mutex);
    return state_->requests;
}

QList<AdapterRelay::Passed> AdapterRelay::Packets() const
{
    std::lock_guard lock(state_->mutex);
    return state_->packets;
}

// ---- the serving thread -------------------------------------------------------------------

void AdapterRelay::State::Loop()
{
    // Where the system allows it, before ordinary threads: the times kept here are the line's.
    sched_param param {};
    param.sched_priority = 1;
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);

    std::unique_lock lock(mutex);
    while (!stop) {
        const Clock::time_point now = Clock::now();
        Clock::duration timeout = Clock::duration(-1);
        const Clock::time_point next = NextEvent();
        if (next != Clock::time_point::max())
            timeout = std::max(Clock::duration::zero(), next - now);
        if (programAbsent)
            timeout = timeout < Clock::duration::zero() ? Clock::duration(kAbsentPoll)
                                                        : std::min<Clock::duration>(timeout, kAbsentPoll);
        pollfd fds[3] = {{wakeRead, POLLIN, 0}, {drive, POLLIN, 0}, {program, POLLIN, 0}};
        // A program that has closed its port leaves the master hung up: polled, it would wake
        // the loop at once, again and again.
        const nfds_t count = programAbsent ? 2 : 3;
        lock.unlock();
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(timeout).count();
        const timespec wait {static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
        ::ppoll(fds, count, timeout < Clock::duration::zero() ? nullptr : &wait, nullptr);
        char drain[64];
        while (::read(wakeRead, drain, sizeof drain) > 0) {
        }
        lock.lock();
        if (stop)
            break;
        ReadProgram(Clock::now());
        ReadDrive(Clock::now());
        Advance(Clock::now());
    }
}

Clock::time_point AdapterRelay::State::NextEvent() const
{
    Clock::time_point next = Clock::time_point::max();
    if (!toDrive.empty())
        next = toDrive.front().at;
    if (!fromDrive.empty())
        next = std::min(next, fromDrive.front().at);
    if (!held.isEmpty())
        next = std::min(next, holdEnds);
    if (!foreignBytes.empty())
        next = std::min(next, foreignBytes.front().at);
    if (foreignOn)
        next = std::min(next, nextForeign);
    if (open == Open::Held)
        next = std::min(next, lastFromProgram + kUnfinishedFrame);
    return next;
}

void AdapterRelay::State::FollowProgramsLine()
{
    termios programs {};
    if (tcgetattr(program, &programs) != 0)
        return;
    const speed_t newSpeed = cfgetospeed(&programs);
    const bool two = (programs.c_cflag & CSTOPB) != 0;
    if (newSpeed == speed && two == twoStopBits)
        return;
    speed = newSpeed;
    twoStopBits = two;
    baud = BaudOf(speed);
    bitsPerChar = 1 + settings.DataBits + (settings.Parity ? 1 : 0) + (two ? 2 : 1);
    termios line {};
    tcgetattr(drive, &line);
    cfmakeraw(&line);
    cfsetispeed(&line, speed);
    cfsetospeed(&line, speed);
    if (two)
        line.c_cflag |= CSTOPB;
    else
        line.c_cflag &= ~tcflag_t(CSTOPB);
    tcsetattr(drive, TCSANOW, &line);
}

void AdapterRelay::State::ReadProgram(Clock::time_point now)
{
    if (programAbsent) {
        pollfd probe {program, POLLIN, 0};
        ::poll(&probe, 1, 0);
        if (probe.revents & POLLHUP)
            return;
        programAbsent = false;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(program, buffer, sizeof buffer);
        if (n < 0 && errno == EIO) {
            // The program has closed its port: what the adapter held for it is lost.
            programAbsent = true;
            held.clear();
            fromDrive.clear();
            EndRequest();
            return;
        }
        if (n <= 0)
            return;
        // The settings the program wrote these bytes at; the drive hears the line at them.
        FollowProgramsLine();
        for (ssize_t i = 0; i < n; ++i)
            TakeFromProgram(buffer[i], now);
        if (open == Open::Streaming && !unsent.isEmpty())
            PutOnDrivesLine(std::exchange(unsent, QByteArray()), now, false);
        lastFromProgram = now;
    }
}

// Requests are told apart by their own length, not by when their bytes reached the relay: a
// loaded machine may hand a frame over in two reads far apart, or two frames in one.
void AdapterRelay::State::TakeFromProgram(char byte, Clock::time_point now)
{
    if (open == Open::Held && byte == ':' && requests.back().Bytes.startsWith(':'))
        EndRequest(); // an ASCII frame cut off by a new start
    else if (open == Open::Streaming && now >= driveLineEnd + FrameGap())
        EndRequest();
    if (open == Open::None) {
        requests.append({QByteArray(), now, now, {}});
        open = Open::Held;
    }
    Passed& request = requests.back();
    request.Bytes.append(byte);
    unsent.append(byte);
    const qsizetype whole = WholeRequestLength(request.Bytes);
    if (whole > 0 && request.Bytes.size() >= whole) {
        EndRequest();
    } else if (whole < 0 && open == Open::Held) {
        open = Open::Streaming;
        PutOnDrivesLine(std::exchange(unsent, QByteArray()), request.Began, true);
    }
}

void AdapterRelay::State::EndRequest()
{
    if (open == Open::Held && !unsent.isEmpty())
        PutOnDrivesLine(unsent, requests.back().Began, true);
    else if (!unsent.isEmpty())
        PutOnDrivesLine(unsent, Clock::now(), false);
    unsent.clear();
    open = Open::None;
}

// A frame's bytes cross back to back from when its first byte came, after the frame before it
// and, in RTU, the silence that ends that one: a master keeps it, and the drive would otherwise
// hear the two as one frame.
void AdapterRelay::State::PutOnDrivesLine(const QByteArray& bytes, Clock::time_point earliest, bool newFrame)
{
    Clock::time_point start = std::max(earliest, driveLineEnd);
    if (newFrame && requests.size() > 1 && !bytes.startsWith(':'))
        start = std::max(start, driveLineEnd + FrameGap());
    driveLineEnd = start + CharTime() * bytes.size();
    toDrive.push_back({driveLineEnd, bytes});
    requests.back().Ended = driveLineEnd;
}

void AdapterRelay::State::ReadDrive(Clock::time_point now)
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(drive, buffer, sizeof buffer);
        if (n <= 0)
            return;
        const qsizetype closed = ClosedRequests();
        if (answersCut) {
            answered = closed; // answered on a line that no longer reaches the program
            continue;
        }
        Clock::time_point start = std::max(now, programLineEnd);
        if (answered < closed) {
            // The first bytes of the answer to the latest request: the drive's turnaround, counted
            // from the request's end on the line (in RTU from the silence that ends it).
            Passed& request = requests[closed - 1];
            request.Answered = now;
            int turnaround = StoresParameter(request.Bytes) ? settings.StoreMs : settings.ReadTurnaroundMs;
            if (nextReplyDelayMs >= 0)
                turnaround = std::exchange(nextReplyDelayMs, -1);
            const Clock::duration endGap = request.Bytes.startsWith(':') ? Clock::duration::zero() : FrameGap();
            const Clock::duration character = CharTime();
            if (!aheadOfNextReply.isEmpty()) {
                // The frame ahead goes on the line at once, then a silence that ends it.
                Clock::time_point at = std::max(start, request.Ended);
                for (char byte : std::exchange(aheadOfNextReply, QByteArray())) {
                    at += character;
                    fromDrive.push_back({at, byte});
                }
                programLineEnd = at + FrameGap();
                start = std::max(start, programLineEnd);
            }
            start = std::max(start, request.Ended + endGap + std::chrono::milliseconds(turnaround));
            answered = closed;
            pauseAfter = std::exchange(nextPauseAfter, -1);
            pauseMs = nextPauseMs;
        }
        const Clock::duration character = CharTime();
        for (ssize_t i = 0; i < n; ++i) {
            if (pauseAfter == 0)
                start = programLineEnd + std::chrono::milliseconds(pauseMs);
            else
                start = std::max(start, programLineEnd);
            if (pauseAfter >= 0)
                --pauseAfter;
            programLineEnd = start + character;
            fromDrive.push_back({programLineEnd, buffer[i]});
        }
    }
}

void AdapterRelay::State::ScheduleForeign(Clock::time_point now)
{
    while (foreignOn && nextForeign <= now + kSlack) {
        const Clock::time_point at = nextForeign;
        nextForeign += std::chrono::milliseconds(foreign.PeriodMs);
        if (foreign.BurstMs > 0) {
            const auto cycle = std::chrono::milliseconds(foreign.BurstMs + std::max(foreign.GapMs, 0));
            if ((at - foreignStart) % cycle >= std::chrono::milliseconds(foreign.BurstMs))
                continue; // the quiet part of the cycle
        }
        // A thread woken late puts the traffic where it would have been, not all at once.
        Clock::time_point byteAt = std::max(at, foreignBytes.empty() ? at : foreignBytes.back().at);
        const Clock::duration character = CharTime();
        for (const QByteArray& frame : foreign.Frames) {
            for (char byte : frame) {
                byteAt += character;
                foreignBytes.push_back({byteAt, byte});
            }
            byteAt += FrameGap();
        }
    }
}

void AdapterRelay::State::Advance(Clock::time_point now)
{
    ScheduleForeign(now);
    if (open == Open::Held && now >= lastFromProgram + kUnfinishedFrame)
        EndRequest();
    QByteArray out;
    while (!toDrive.empty() && toDrive.front().at <= now + kSlack) {
        out.append(toDrive.front().bytes);
        toDrive.pop_front();
    }
    for (qsizetype done = 0; done < out.size();) {
        const ssize_t n = ::write(drive, out.constData() + done, size_t(out.size() - done));
        if (n <= 0)
            break; // the drive is gone: the line loses the bytes
        done += n;
    }
    // Each byte reaches the adapter in its turn; a held packet leaves when its time is up or when
    // it is full.
    for (;;) {
        // The drive's bytes and the foreign ones reach the adapter in the order of their times.
        const bool driveDue = !fromDrive.empty() && fromDrive.front().at <= now + kSlack;
        const bool foreignDue = !foreignBytes.empty() && foreignBytes.front().at <= now + kSlack;
        if (!driveDue && !foreignDue)
            break;
        const bool takeForeign = foreignDue && (!driveDue || foreignBytes.front().at < fromDrive.front().at);
        std::deque<Timed>& from = takeForeign ? foreignBytes : fromDrive;
        const Timed arrived = from.front();
        from.pop_front();
        if (takeForeign)
            ++foreignSent;
        if (!held.isEmpty() && holdEnds <= arrived.at)
            Flush(now);
        if (held.isEmpty())
            holdEnds = arrived.at + std::chrono::milliseconds(settings.LatencyMs);
        held.append(arrived.byte);
        if (held.size() >= settings.PacketBytes)
            Flush(now);
    }
    if (!held.isEmpty() && holdEnds <= now + kSlack)
        Flush(now);
}

void AdapterRelay::State::Flush(Clock::time_point now)
{
    if (!programAbsent) {
        for (qsizetype done = 0; done < held.size();) {
            const ssize_t n = ::write(program, held.constData() + done, size_t(held.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        packets.append({held, now, now});
    }
    held.clear();
}

} // namespace testsupport
