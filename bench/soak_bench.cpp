// A day of faults: the program's main window, offscreen, keeps its link to the simulated drive
// (in this process, on a pseudo-terminal at the line's pace) while the drive, at random
// intervals, falls silent, breaks its checks, splits, pads, cuts and lengthens its replies,
// refuses requests and text reads, and its port vanishes and comes back. Every message the
// link shows is answered Retry, as a patient user would. After each fault the drive's status
// values change, and the fault counts as recovered once the status poll brings the new values
// and the link shows on line again.
//
//   soak_bench (--minutes N | --seconds N) [--seed S] [--mode ascii|rtu] [--baud B]
//
// Figures: faults (and per kind), recoveries, max_recovery_s (from the end of a fault, when the
// drive has sent its last faulty byte or the port is back, to the fresh values), requests (received by the drive), lost_or_duplicated (status replies taken
// out of order: an older reply accepted after a newer one), rss_start_mb (after every kind of
// fault has run once, so that what the first of each allocates is in the baseline) and
// rss_end_mb. Exit code 1 when a fault was not recovered from within 10 s, a reply was taken as
// another's, or the memory grew by more than 10 %; 2 for a bad command line.
#include "LinkBenchSupport.h"

#include "app/MainForm.h"
#include "platform/DialogService.h"
#include "project/Message.h"
#include "sim/SimulatedDrive.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <random>

namespace {

using namespace benchlink;
using platform::DialogService;

constexpr double kRecoveryLimitS = 10.0;
constexpr double kGrowthLimitPct = 10.0;
// How long a fault may take to play out, and a recovery to be waited for before the run gives
// up on the link altogether.
constexpr int kFaultEndLimitMs = 60000;
constexpr int kRecoveryWaitMs = 30000;
// The status value the drive changes after each fault, and where the link keeps it: register
// 2104h of the Harrow's status block, the fifth value of the status poll.
constexpr int kSeries = 0;
constexpr quint16 kStampRegister = 0x2104;
constexpr int kStampValue = 4;
constexpr quint16 kTextBlock = 0x3300; // the exception texts, one register block per code

enum class Fault { Silence, BadCheck, Split, GarbageBefore, ShortReply, Overlong, Exception,
                   RefusedText, PortGone };

struct FaultKind {
    Fault fault;
    const char* name;
};

constexpr std::array<FaultKind, 9> kFaults {{
    {Fault::Silence, "silence"},
    {Fault::BadCheck, "bad_check"},
    {Fault::Split, "split"},
    {Fault::GarbageBefore, "garbage_before"},
    {Fault::ShortReply, "short_reply"},
    {Fault::Overlong, "overlong_reply"},
    {Fault::Exception, "exception"},
    {Fault::RefusedText, "refused_text_read"},
    {Fault::PortGone, "port_gone"},
}};

struct Options {
    double seconds = 60;
    quint32 seed = 1;
    bool rtu = true;
    int baud = 9600;
};

bool Parse(const QStringList& args, Options& o, QString& error)
{
    bool haveLength = false;
    bool haveSeed = false;
    const auto length = [&](double perUnit) {
        return [&, perUnit](const QString& value) {
            bool ok = false;
            const double n = value.toDouble(&ok);
            o.seconds = n * perUnit;
            haveLength = true;
            return ok && n > 0;
        };
    };
    const bool parsed = ParseCommandLine(
        args, nullptr,
        {{"--minutes", false, length(60)},
         {"--seconds", false, length(1)},
         {"--seed", false, [&](const QString& value) {
              bool ok = false;
              o.seed = value.toUInt(&ok);
              haveSeed = true;
              return ok;
          }},
         {"--mode", false, [&](const QString& value) {
              o.rtu = value == QLatin1String("rtu");
              return value == QLatin1String("ascii") || value == QLatin1String("rtu");
          }},
         {"--baud", false, [&](const QString& value) {
              bool ok = false;
              o.baud = value.toInt(&ok);
              return ok && o.baud >= 1200;
          }}},
        error);
    if (!parsed)
        return false;
    if (!haveLength) {
        error = QStringLiteral("--minutes or --seconds is required");
        return false;
    }
    if (!haveSeed)
        o.seed = std::random_device {}();
    return true;
}

// The drive's reply frame `bytes` (as logged) is an exception reply.
bool IsExceptionReply(const QByteArray& bytes, sim::Framing framing)
{
    if (framing == sim::Framing::Rtu)
        return bytes.size() >= 2 && (static_cast<quint8>(bytes[1]) & 0x80);
    return bytes.size() >= 5 && (bytes.mid(3, 2).toUInt(nullptr, 16) & 0x80);
}

// A request frame (as logged) reads the register block at `address`.
bool Reads(const QByteArray& bytes, sim::Framing framing, quint16 address)
{
    const QByteArray message =
        framing == sim::Framing::Rtu ? bytes : QByteArray::fromHex(bytes.mid(1, bytes.size() - 3));
    return message.size() >= 4 && static_cast<quint8>(message[1]) == 0x03
           && ((static_cast<quint8>(message[2]) << 8) | static_cast<quint8>(message[3])) == address;
}

class Soak {
public:
    Soak(const Options& options, sim::SimulatedDrive& drive, TMainForm* form)
        : options_(options), drive_(drive), form_(form), random_(options.seed)
    {
        ticker_.setInterval(5); // wakes the waits below; the link runs on its own timers
        ticker_.start();
    }

    int Run();

private:
    // Runs the event loop until `condition` holds or `ms` pass, watching the link meanwhile.
    bool WaitFor(const std::function<bool()>& condition, int ms);
    void Observe();
    void AnswerRetry();
    void SetStamp(quint16 value);
    // The link shows on line with status values the drive had at stamp `from` or later.
    bool FreshValues(quint16 from) const;
    // Injects one fault and returns once it has played out (false when it never did).
    bool Inject(Fault fault);
    // Counts the drive's log entries (since the last look) whose note has `word`.
    int Noted(const char* word);
    void TakeLog();
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    QByteArray RandomBytes(int count);

    const Options& options_;
    sim::SimulatedDrive& drive_;
    TMainForm* form_;
    std::mt19937 random_;
    QTimer ticker_;
    QList<sim::LoggedFrame> log_; // the drive's log since the fault began
    qint64 requests_ = 0;
    quint16 stamp_ = 1;
    quint16 lastSeen_ = 0;
    bool seenAny_ = false;
    qint64 lostOrDuplicated_ = 0;
    int answersQueued_ = 0;
    int modalsQueued_ = 0;
    qint64 messagesAnswered_ = 0;
};

bool Soak::WaitFor(const std::function<bool()>& condition, int ms)
{
    QDeadlineTimer deadline(ms);
    for (;;) {
        Observe();
        if (condition())
            return true;
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

// The drive's stamp grows as soon as the link has seen it, so nearly every status reply carries
// a new one; a status reply the link takes must never be older than the one before it (an older
// one is a reply taken for a later request). Compared modulo 2^16: a run sees far fewer than
// 32768 polls between two looks.
void Soak::Observe()
{
    AnswerRetry();
    if (form_->AddressInfo.NewStatus == 0)
        return;
    const quint16 seen = quint16(form_->AddressInfo.RawValues[kStampValue]);
    if (seen == stamp_)
        SetStamp(quint16(stamp_ + 1));
    if (seenAny_ && seen == lastSeen_)
        return;
    if (seenAny_ && qint16(seen - lastSeen_) < 0) {
        ++lostOrDuplicated_;
        std::fprintf(stderr, "soak_bench: status value %u taken after %u\n", seen, lastSeen_);
    }
    seenAny_ = true;
    lastSeen_ = seen;
}

// Keeps a Retry ready for the next message box and the next Retry/Ignore/Abort window.
void Soak::AnswerRetry()
{
    for (const platform::ShownDialog& shown : DialogService::Shown()) {
        ++messagesAnswered_;
        if (shown.kind == platform::ShownDialog::Kind::Message)
            --answersQueued_;
        else
            --modalsQueued_;
    }
    DialogService::ClearShown();
    for (; answersQueued_ < 2; ++answersQueued_)
        DialogService::QueueAnswer(platform::mrRetry);
    for (; modalsQueued_ < 2; ++modalsQueued_)
        DialogService::QueueModal([](QDialog* dialog) {
            MessageForm->RetryBitBtnClick(nullptr);
            return dialog->result();
        });
}

void Soak::SetStamp(quint16 value)
{
    stamp_ = value;
    drive_.SetRegister(kStampRegister, value);
}

bool Soak::FreshValues(quint16 from) const
{
    const quint16 seen = quint16(form_->AddressInfo.RawValues[kStampValue]);
    return form_->AddressInfo.NewStatus == 1 && qint16(seen - from) >= 0 && form_->IsOnLine();
}

void Soak::TakeLog()
{
    // Taken in one step: the drive's thread logs a frame at any moment, and one logged between a
    // read of the log and its clearing was lost, and with it the note a fault waits for.
    const QList<sim::LoggedFrame> frames = drive_.TakeLog();
    for (const sim::LoggedFrame& frame : frames)
        if (frame.direction == sim::LoggedFrame::Direction::Received)
            ++requests_;
    log_ += frames;
}

int Soak::Noted(const char* word)
{
    TakeLog();
    return int(std::count_if(log_.cbegin(), log_.cend(), [word](const sim::LoggedFrame& frame) {
        return frame.note.contains(QLatin1String(word));
    }));
}

QByteArray Soak::RandomBytes(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes.append(char(Uniform(0, 255)));
    return bytes;
}

bool Soak::Inject(Fault fault)
{
    TakeLog();
    log_.clear();
    const sim::Framing framing = drive_.config().framing;
    switch (fault) {
    case Fault::Silence: {
        const int times = Uniform(1, 7); // five or more reach the Retry/Ignore/Abort window
        drive_.SetSilence(times);
        return WaitFor([&] { return Noted("silenced") >= times; }, kFaultEndLimitMs);
    }
    case Fault::BadCheck: {
        const int times = Uniform(1, 6); // five in a row count as the fifth time-out
        drive_.SetBadChecksum(times);
        return WaitFor([&] { return Noted("bad check") >= times; }, kFaultEndLimitMs);
    }
    case Fault::Split: {
        const int times = Uniform(1, 3);
        // Gaps within and beyond the silence that ends a reply.
        const int chunk = Uniform(1, 6);
        const int gapMs = Uniform(1, 120);
        drive_.SetSplitReply(chunk, gapMs, times);
        if (!WaitFor([&] { return Noted("split") >= times; }, kFaultEndLimitMs))
            return false;
        // The fault lasts until the last split reply has left the drive: its chunks trickle
        // out for a while after it was logged.
        const auto last = std::find_if(log_.crbegin(), log_.crend(), [](const sim::LoggedFrame& frame) {
            return frame.direction == sim::LoggedFrame::Direction::Sent && frame.note.contains(QLatin1String("split"));
        });
        const qsizetype bytes = last == log_.crend() ? 0 : last->bytes.size();
        const double characterMs = 11 * 1000.0 / options_.baud;
        const int trickleMs = int((bytes + chunk - 1) / chunk * gapMs + bytes * characterMs) + 1;
        WaitFor([] { return false; }, trickleMs);
        return true;
    }
    case Fault::GarbageBefore:
    case Fault::Overlong:
        drive_.SetGarbage(RandomBytes(Uniform(1, 8)),
                          fault == Fault::Overlong ? sim::GarbagePlacement::After
                                                   : sim::GarbagePlacement::Before,
                          1);
        return WaitFor([&] { return Noted("garbage") >= 1; }, kFaultEndLimitMs);
    case Fault::ShortReply:
        drive_.SetShortReply(Uniform(1, 4), 1);
        return WaitFor([&] { return Noted("short by") >= 1; }, kFaultEndLimitMs);
    case Fault::Exception:
    case Fault::RefusedText: {
        // The status poll is refused until the link has had its refusal (and, for a refused
        // text read, has asked for the code's text and been refused that too).
        const quint8 code = quint8(Uniform(1, 4));
        const quint16 textBlock = quint16(kTextBlock | code);
        const bool refuseText = fault == Fault::RefusedText;
        drive_.SetException(kStampRegister, code);
        if (refuseText)
            drive_.SetException(textBlock, 2);
        const bool ended = WaitFor([&] {
            TakeLog();
            for (qsizetype i = 0; i + 1 < log_.size(); ++i) {
                const bool received = log_[i].direction == sim::LoggedFrame::Direction::Received;
                if (received && (!refuseText || Reads(log_[i].bytes, framing, textBlock))
                    && log_[i + 1].direction == sim::LoggedFrame::Direction::Sent
                    && IsExceptionReply(log_[i + 1].bytes, framing))
                    return true;
            }
            return false;
        }, kFaultEndLimitMs);
        drive_.ClearException(kStampRegister);
        drive_.ClearException(textBlock);
        return ended;
    }
    case Fault::PortGone: {
        drive_.Disappear();
        // Long enough, now and then, for the link to run through its time-outs to the window.
        const int awayMs = Uniform(0, 3) == 0 ? Uniform(4000, 16000) : Uniform(100, 3000);
        WaitFor([] { return false; }, awayMs);
        QString error;
        if (!drive_.Reappear(&error)) {
            std::fprintf(stderr, "soak_bench: the drive's port did not come back: %s\n", qPrintable(error));
            return false;
        }
        return true;
    }
    }
    return false;
}

int Soak::Run()
{
    QElapsedTimer clock;
    clock.start();
    SetStamp(stamp_);
    if (!WaitFor([this] { return FreshValues(1); }, 60000)) {
        std::fprintf(stderr, "soak_bench: the link did not come on line with the drive's status\n");
        return 1;
    }
    std::array<int, kFaults.size()> counts {};
    std::vector<int> order(kFaults.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::shuffle(order.begin(), order.end(), random_);
    int faults = 0;
    int recoveries = 0;
    int unrecovered = 0;
    int unfinished = 0;
    double maxRecovery = 0;
    double rssStart = -1;
    double baselineAt = 0;
    bool linkDead = false;
    while (clock.elapsed() < options_.seconds * 1000 && !linkDead) {
        // Plain polling between faults.
        WaitFor([] { return false; }, Uniform(200, 2000));
        // Every kind once (in a random order) before any repeats: the baseline of the memory
        // figure is taken when that first round ends.
        const int kind = faults < int(order.size()) ? order[size_t(faults)] : Uniform(0, int(kFaults.size()) - 1);
        ++faults;
        ++counts[size_t(kind)];
        if (!Inject(kFaults[size_t(kind)].fault)) {
            ++unfinished;
            std::fprintf(stderr, "soak_bench: fault %d (%s) did not play out\n", faults, kFaults[size_t(kind)].name);
        }
        QElapsedTimer recovery;
        recovery.start();
        const quint16 fresh = quint16(stamp_ + 1);
        SetStamp(fresh);
        const bool back = WaitFor([&] { return FreshValues(fresh); }, kRecoveryWaitMs);
        const double seconds = recovery.nsecsElapsed() / 1e9;
        if (back && seconds <= kRecoveryLimitS) {
            ++recoveries;
        } else {
            ++unrecovered;
            std::fprintf(stderr, "soak_bench: fault %d (%s) %s after %.1f s; history:\n%s\n", faults,
                         kFaults[size_t(kind)].name, back ? "recovered only" : "not recovered", seconds,
                         qPrintable(form_->MessageMemo->toPlainText().right(2000)));
            linkDead = !back;
        }
        if (back)
            maxRecovery = std::max(maxRecovery, seconds);
        std::fprintf(stderr, "soak_bench: %7.1f s  fault %d %-18s recovered in %.3f s\n",
                     clock.elapsed() / 1000.0, faults, kFaults[size_t(kind)].name, seconds);
        if (faults == int(order.size())) {
            rssStart = RssMb();
            baselineAt = clock.elapsed() / 1000.0;
        }
    }
    TakeLog();
    const double rssEnd = RssMb();
    if (rssStart < 0) {
        rssStart = rssEnd;
        baselineAt = clock.elapsed() / 1000.0;
    }
    const double growth = rssStart > 0 ? (rssEnd - rssStart) * 100.0 / rssStart : 0;
    std::printf("seed=%u\n", options_.seed);
    std::printf("mode=%s\n", options_.rtu ? "rtu" : "ascii");
    std::printf("baud=%d\n", options_.baud);
    std::printf("seconds=%.1f\n", clock.elapsed() / 1000.0);
    std::printf("faults=%d\n", faults);
    for (size_t i = 0; i < kFaults.size(); ++i)
        std::printf("faults_%s=%d\n", kFaults[i].name, counts[i]);
    std::printf("faults_not_played_out=%d\n", unfinished);
    std::printf("recoveries=%d\n", recoveries);
    std::printf("unrecovered=%d\n", unrecovered);
    std::printf("max_recovery_s=%.3f\n", maxRecovery);
    std::printf("max_recovery_s_max=%.3f\n", kRecoveryLimitS);
    std::printf("messages_answered_retry=%lld\n", static_cast<long long>(messagesAnswered_));
    std::printf("requests=%lld\n", static_cast<long long>(requests_));
    std::printf("lost_or_duplicated=%lld\n", static_cast<long long>(lostOrDuplicated_));
    std::printf("lost_or_duplicated_max=0\n");
    std::printf("rss_baseline_at_s=%.1f\n", baselineAt);
    std::printf("rss_start_mb=%.1f\n", rssStart);
    std::printf("rss_end_mb=%.1f\n", rssEnd);
    std::printf("rss_growth_pct=%.1f\n", growth);
    std::printf("rss_growth_pct_max=%.1f\n", kGrowthLimitPct);
    std::fflush(stdout);
    const bool clean = unrecovered == 0 && unfinished == 0 && lostOrDuplicated_ == 0 && growth <= kGrowthLimitPct;
    return clean ? 0 : 1;
}

int Main(const Options& options)
{
    QTemporaryDir folder;
    sim::DriveConfig config;
    config.series = kSeries;
    config.framing = options.rtu ? sim::Framing::Rtu : sim::Framing::Ascii;
    config.baud = options.baud;
    config.lineTiming = true;
    sim::SimulatedDrive drive(config);
    QString error;
    const QString link = folder.filePath(QStringLiteral("drive-link"));
    if (!drive.Start(&error) || !drive.SetLink(link, &error)) {
        std::fprintf(stderr, "soak_bench: the simulated drive did not start: %s\n", qPrintable(error));
        return 1;
    }
    // The program's windows the link needs, set up as the set-up dialog's Accept does.
    ProgramWindows windows(link, {},
                           {static_cast<const void*>(&MainForm), static_cast<const void*>(&MessageForm)});
    if (!windows.Ready()) {
        std::fprintf(stderr, "soak_bench: cannot write ports.map\n");
        return 1;
    }
    TMainForm* form = MainForm;
    LineOptions line;
    line.port = link;
    line.rtu = options.rtu;
    line.baud = options.baud;
    StartLikeAccept(form, line);

    Soak soak(options, drive, form);
    return soak.Run();
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    return BenchMain(argc, argv, "soak_bench",
                     "soak_bench (--minutes N | --seconds N) [--seed S] [--mode ascii|rtu] [--baud B]",
                     [&](const QStringList& args, QString& error) { return Parse(args, options, error); },
                     [&] { return Main(options); });
}
